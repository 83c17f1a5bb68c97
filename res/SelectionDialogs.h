// The templates of the test-selection, data-selection and filter-class dialogs (found through
// res::Dialog like every other template).
#pragma once

#include "res/DialogTemplate.h"

namespace res {

extern const DialogTemplate kVehTestSelectDialog;
extern const DialogTemplate kComTestSelectDialog;
extern const DialogTemplate kBioTestSelectDialog;
extern const DialogTemplate kDataSelectionDialog;
extern const DialogTemplate kFilterClassDialog;

}  // namespace res
