// Dialog templates: the dialog's caption, size, style and font, and its controls in the order the
// program lists them (which is also the tab order). Positions and sizes are in dialog units. The
// program keeps its templates and hands one to each dialog it builds.
#pragma once

#include <span>

namespace ui {

enum class ControlKind {
    Static,      // text
    Picture,     // the picture `image`
    GroupBox,
    Edit,
    PushButton,
    CheckBox,
    RadioButton,
    ComboBox,
    ListBox,
    Tree,        // a tree of items
    Custom,      // an empty place that a later layer fills (grid, chart, ...)
    UpDown,      // a pair of arrow buttons that steps a position within a range
    // Kinds that a layer above adds register their factory (platform/ui/ControlKinds.h) with
    // values from here on.
    FirstUserKind = 100,
};

// Control styles.
namespace cs {
constexpr unsigned Hidden = 1u << 0;       // not visible
constexpr unsigned Disabled = 1u << 1;
constexpr unsigned TabStop = 1u << 2;      // in addition to the kind's default
constexpr unsigned NoTabStop = 1u << 3;
constexpr unsigned Group = 1u << 4;        // starts a group: the radio buttons up to the next such control
constexpr unsigned Default = 1u << 5;      // the default push button
constexpr unsigned Multiline = 1u << 6;
constexpr unsigned ReadOnly = 1u << 7;
constexpr unsigned VScroll = 1u << 8;
constexpr unsigned HScroll = 1u << 9;
constexpr unsigned Border = 1u << 10;
constexpr unsigned AutoVScroll = 1u << 11;
constexpr unsigned AutoHScroll = 1u << 12;
constexpr unsigned WantReturn = 1u << 13;  // Enter inserts a line break
constexpr unsigned Password = 1u << 14;
constexpr unsigned Number = 1u << 15;
constexpr unsigned Center = 1u << 16;      // centred text
constexpr unsigned Right = 1u << 17;       // right-aligned text
constexpr unsigned Sunken = 1u << 18;      // sunken static edge
constexpr unsigned Notify = 1u << 19;      // a static that reports clicks
constexpr unsigned DropDown = 1u << 20;    // combo box with an edit field
constexpr unsigned DropDownList = 1u << 21;  // combo box without an edit field
constexpr unsigned Sort = 1u << 22;
constexpr unsigned Uppercase = 1u << 23;
constexpr unsigned ThreeState = 1u << 24;
constexpr unsigned Horizontal = 1u << 25;  // up-down: left and right arrows
constexpr unsigned ArrowKeys = 1u << 26;   // up-down: the arrow keys step it
constexpr unsigned Wrap = 1u << 27;        // up-down: past one end of the range to the other
constexpr unsigned NoPrefix = 1u << 28;    // a static shows "&" as it stands, with no mnemonic
}  // namespace cs

// Dialog styles.
namespace ds {
constexpr unsigned Caption = 1u << 0;
constexpr unsigned SysMenu = 1u << 1;
constexpr unsigned ModalFrame = 1u << 2;
constexpr unsigned Resizable = 1u << 3;    // a sizing border
constexpr unsigned MinimizeBox = 1u << 4;
constexpr unsigned MaximizeBox = 1u << 5;
constexpr unsigned Child = 1u << 6;        // a page or bar inside another window
constexpr unsigned ClipChildren = 1u << 7;
constexpr unsigned SystemModal = 1u << 8;  // stays on top of other windows
}  // namespace ds

struct ControlTemplate {
    int id;                 // -1: a static without an id
    ControlKind kind;
    int x, y, cx, cy;       // dialog units
    const char* text;
    unsigned style = 0;
    const char* image = nullptr;  // a Picture's image: a Qt resource path (":/...") or a file
};

struct DialogTemplate {
    unsigned id;
    const char* caption;    // nullptr: none in the resource
    int cx, cy;             // client size in dialog units
    unsigned style;
    const char* font;
    int pointSize;
    std::span<const ControlTemplate> controls;
};

}  // namespace ui
