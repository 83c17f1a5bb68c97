// The template of the Test Specification dialog (found through res::Dialog like every other
// template).
#pragma once

#include "res/DialogTemplate.h"

namespace res {

extern const DialogTemplate kSpecificationDialog;

}  // namespace res
