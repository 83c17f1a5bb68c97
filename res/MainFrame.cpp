/*
 * Holds the main window's menu, toolbar, keys and dialog bar as constant tables and hands out
 * read-only views of them. Nothing here acts on a command: an entry carries just an id, which the
 * code that receives it must handle. The same id can appear in several tables, as cmd::FileOpen
 * does in the menu, the toolbar and the accelerators, so one handler can serve all three.
 */
#include "res/MainFrame.h"

#include "platform/ui/View.h"
#include "res/Resource.h"

namespace res {
namespace {

using ui::MenuKind;
namespace cmd = ui::cmd;

// The nesting is written flat: a Popup opens a level and the next unmatched End closes it. "&Save"
// opens inside "&File", so the first End closes "&Save" and the second closes "&File". Text after
// \t is only the displayed shortcut; the key itself comes from kAccelerators, so change both
// together.
constexpr ui::MenuEntry kMenu[] = {
    {MenuKind::Popup, "&File"},
    {MenuKind::Item, "&Open...\tCtrl+O", cmd::FileOpen},
    {MenuKind::Popup, "&Save"},
    {MenuKind::Item, "New UDS Files", ID_SAVE_NEW_UDS_FILES},
    {MenuKind::Item, "New ASCII X-Y Files", ID_SAVE_NEW_ASCII_XY_FILES},
    {MenuKind::Item, "New EV5 File", ID_SAVE_NEW_EV5_FILE},
    {MenuKind::End},
    {MenuKind::Separator},
    {MenuKind::Item, "&Print...\tCtrl+P", ID_FILE_PRINT},
    {MenuKind::Item, "Print Pre&view", ui::ID_FILE_PRINT_PREVIEW},
    {MenuKind::Item, "P&rint Setup...", ui::ID_FILE_PRINT_SETUP},
    {MenuKind::Separator},
    {MenuKind::Item, "E&xit", ID_APP_EXIT},
    {MenuKind::End},
    {MenuKind::Popup, "&Edit"},
    {MenuKind::Item, "&Load Parameters", ID_EDIT_LOAD_PARAMETERS},
    {MenuKind::End},
    {MenuKind::Popup, "&View"},
    {MenuKind::Item, "&Toolbar", cmd::ViewToolbar},
    {MenuKind::Item, "&Status Bar", cmd::ViewStatusBar},
    {MenuKind::Item, "S&plit", cmd::WindowSplit},
    {MenuKind::Separator},
    {MenuKind::Item, "&UDS Specification", ID_VIEW_UDS_SPECIFICATION},
    {MenuKind::Item, "T&est Specification", ID_VIEW_TEST_SPECIFICATION},
    {MenuKind::End},
    {MenuKind::Popup, "&Help"},
    {MenuKind::Item, "&Help Topics", cmd::HelpIndex},
    {MenuKind::Separator},
    {MenuKind::Item, "&About Torvel...", ID_APP_ABOUT},
    {MenuKind::End},
};

// Entries with id 0 have no picture and divide the buttons into groups. The two specification
// buttons send ID_TOOL_ ids, not the ID_VIEW_ ids of the matching menu items, so each pair needs
// both ids handled.
constexpr ui::ToolbarButton kToolbar[] = {
    {cmd::FileOpen, ":/res/tool-open.png"},
    {0},
    {ID_FILE_PRINT, ":/res/tool-print.png"},
    {cmd::HelpIndex, ":/res/tool-help.png"},
    {0},
    {ID_TOOL_UDS_SPECIFICATION, ":/res/tool-uds-specification.png"},
    {ID_TOOL_TEST_SPECIFICATION, ":/res/tool-test-specification.png"},
};

// F1 and F6 appear twice and differ only by FSHIFT. Plain F1 sends cmd::Help, whereas the menu and
// toolbar send cmd::HelpIndex.
constexpr ui::Accelerator kAccelerators[] = {
    {ui::VK_F1, ui::FSHIFT, cmd::ContextHelp},
    {'O', ui::FCONTROL, cmd::FileOpen},
    {'P', ui::FCONTROL, ID_FILE_PRINT},
    {ui::VK_F1, 0, cmd::Help},
    {ui::VK_F6, 0, cmd::NextPane},
    {ui::VK_F6, ui::FSHIFT, cmd::PrevPane},
};

using K = ui::ControlKind;
namespace cs = ui::cs;

// After id and kind come x, y, width and height. The last button ends at 332 + 50 = 382, inside
// the bar's width of 386, and buttons reach 1 + 14 = 15, its full height.
constexpr ui::ControlTemplate kBarControls[] = {
    {IDC_BAR_ENABLE_BWFILTER, K::CheckBox, 0, 3, 77, 10, "Eable BwFilter CFC:", cs::TabStop},
    {IDC_BAR_CFC, K::Edit, 80, 2, 32, 12, "", cs::ReadOnly | cs::Center | cs::Border | cs::AutoHScroll},
    {IDC_BAR_BWFILTER, K::PushButton, 115, 1, 50, 14, "BwFilter"},
    {IDC_BAR_RESET, K::PushButton, 173, 1, 50, 14, "Reset"},
    {IDC_BAR_FILTER_DATA, K::CheckBox, 227, 3, 48, 10, "Filter Data", cs::TabStop},
    {IDC_BAR_PROCESS, K::PushButton, 278, 1, 50, 14, "Process"},
    {IDC_BAR_PLOT, K::PushButton, 332, 1, 50, 14, "Plot"},
};

constexpr ui::DialogTemplate kBar{IDR_MAINFRAME, nullptr, 386, 15, ui::ds::Child, "MS Shell Dlg", 8, kBarControls};

// Tips are tied to controls by id, so a control added to kBarControls needs its own row here.
constexpr BarTip kBarTips[] = {
    {IDC_BAR_ENABLE_BWFILTER, "<ct=0x0000FF>To enable or disable BwFilter algorithm.</ct>"},
    {IDC_BAR_CFC, "<ct=0x0000FF>CFC Value which BwFilter will use</ct>"},
    {IDC_BAR_BWFILTER, "<ct=0x0000FF>To change the BwFilter CFC Value, Default is 180</ct>"},
    {IDC_BAR_RESET, "<ct=0x0000FF>To reset the data in grid.</ct>"},
    {IDC_BAR_FILTER_DATA, "<ct=0x0000FF>Check to show only Angular Velocity Data</ct>"},
    {IDC_BAR_PROCESS, "<ct=0x0000FF>To run the Torvel on Angular Velocity Data</ct>"},
    {IDC_BAR_PLOT, "<ct=0x0000FF>To plot a checked signal</ct>"},
};

}  // namespace

// These views point at arrays with static storage, so they stay valid for the whole run and
// callers free nothing. Lengths come from the arrays, so a new row needs no count changed.
std::span<const ui::MenuEntry> MainMenu() { return kMenu; }
std::span<const ui::ToolbarButton> MainToolbar() { return kToolbar; }
std::span<const ui::Accelerator> MainAccelerators() { return kAccelerators; }
const ui::DialogTemplate& MainDialogBar() { return kBar; }
std::span<const BarTip> MainDialogBarTips() { return kBarTips; }

}  // namespace res
