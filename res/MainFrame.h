// The main window's resources: menu, toolbar, accelerators and dialog bar (IDR_MAINFRAME), the
// tooltips of the dialog bar's controls, the window icon and the help page.
#pragma once

#include <span>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Frame.h"

namespace res {

std::span<const ui::MenuEntry> MainMenu();
std::span<const ui::ToolbarButton> MainToolbar();
std::span<const ui::Accelerator> MainAccelerators();
const ui::DialogTemplate& MainDialogBar();

// The dialog bar's tooltips (in the tooltip kit's colour markup), in the bar's order.
struct BarTip {
    int id;
    const char* text;
};
std::span<const BarTip> MainDialogBarTips();

// The window icon and the help page, as Qt resource paths (call InitImages first).
inline constexpr char kMainIcon[] = ":/res/128.png";
inline constexpr char kHelpPage[] = ":/res/help.html";

}  // namespace res
