// The program's dialog templates. The template types are the user-interface layer's; the names
// under res:: are kept for the program's tables.
#pragma once

#include "platform/ui/DialogTemplate.h"

namespace res {

using ui::ControlKind;
using ui::ControlTemplate;
using ui::DialogTemplate;
namespace cs = ui::cs;
namespace ds = ui::ds;

// The template `id`, or nullptr.
const DialogTemplate* FindDialog(unsigned id);

// The template `id` for a dialog of the program; throws std::logic_error when there is none.
// Makes the pictures the templates show available.
const DialogTemplate& Dialog(unsigned id);

}  // namespace res
