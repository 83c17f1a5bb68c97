// How a dialog builds its controls from its template: one factory per control kind, registered by
// the file that holds the kind's wrapper (platform/ui/controls/). A new kind is one new file that
// registers its factory; a layer above may register kinds of its own (ControlKind::FirstUserKind
// and up).
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Wnd.h"

class QButtonGroup;
class QWidget;

namespace ui {

class CDialog;

// What a factory works with while the dialog builds one control.
class ControlSite {
public:
    ControlSite(CDialog& dialog, QWidget* window, const ControlTemplate& control,
                const ControlTemplate* previous, QButtonGroup*& radioGroup)
        : dialog(dialog), window(window), control(control), previous(previous), radioGroup(radioGroup) {}

    CDialog& dialog;
    QWidget* window;                   // the dialog's widget: the parent of the new control
    const ControlTemplate& control;    // the control's template
    const ControlTemplate* previous;   // the control before it in the template, nullptr for the first
    QButtonGroup*& radioGroup;         // the open radio group (none after a control with the Group style)

    // A call that sends the dialog the command (control id, `code`), for the widget's signals.
    std::function<void()> Command(UINT code) const;

    // Puts `widget` where the template says (dialog units to pixels) with the control's id, takes
    // it out of the tab order unless it is a tab stop (`keepFocusPolicy`: leave the widget's own),
    // hides and disables it as the style says, and binds `wrapper` to it.
    void Place(QWidget* widget, CWnd& wrapper, bool keepFocusPolicy = false) const;
};

// Builds the widget of one control and answers its wrapper, bound to the widget (Place).
using ControlFactory = std::unique_ptr<CWnd> (*)(ControlSite& site);

struct ControlKindInfo {
    ControlFactory create = nullptr;
    bool tabStop = false;  // a tab stop unless the control's style says otherwise
};

// Registers the factory of `kind`; a later registration of the same kind replaces the earlier one.
// Answers true, so that a file can register from the initializer of a constant.
bool RegisterControlKind(ControlKind kind, ControlKindInfo info);
// The registration of `kind`, or nullptr.
const ControlKindInfo* FindControlKind(ControlKind kind);

// Whether control `c` is in the tab order: its style, else its kind's default.
bool IsTabStop(const ControlTemplate& c);

}  // namespace ui
