/*
 * Keeps the table of control factories that dialogs look up by kind, and gives a factory its means
 * to place a new widget, bind it to its wrapper and route its signals to the dialog as commands.
 */
#include "platform/ui/ControlKinds.h"

#include <map>

#include "platform/ui/Detail.h"
#include "platform/ui/Dialog.h"

namespace ui {

namespace {
std::map<ControlKind, ControlKindInfo>& Registry() {
    // A local static is built at the first call, so a file may register from the initializer of a
    // constant whatever order the files are initialized in.
    static std::map<ControlKind, ControlKindInfo> kinds;
    return kinds;
}
}  // namespace

bool RegisterControlKind(ControlKind kind, ControlKindInfo info) {
    Registry()[kind] = info;
    return true;
}

const ControlKindInfo* FindControlKind(ControlKind kind) {
    const auto it = Registry().find(kind);
    // An entry without a factory counts as unregistered. The pointer stays good while other kinds
    // are added, since map nodes do not move; registering the same kind again overwrites what it
    // points to.
    return it == Registry().end() || !it->second.create ? nullptr : &it->second;
}

bool IsTabStop(const ControlTemplate& c) {
    // NoTabStop wins when both styles are set.
    if (c.style & cs::NoTabStop) return false;
    if (c.style & cs::TabStop) return true;
    const ControlKindInfo* kind = FindControlKind(c.kind);
    return kind && kind->tabStop;
}

std::function<void()> ControlSite::Command(UINT code) const {
    // Captures the dialog's address and the id, not the site, so the call may outlive the site but
    // not the dialog.
    return [d = &dialog, id = control.id, code] { d->DispatchCommand(id, code); };
}

void ControlSite::Place(QWidget* widget, CWnd& wrapper, bool keepFocusPolicy) const {
    const ControlTemplate& c = control;
    const detail::DialogUnits units = detail::UnitsOf(dialog.GetTemplate());
    // The edges are converted, not the sizes: a control that ends where the dialog ends in the
    // template ends there on the screen too.
    const int left = units.X(c.x), top = units.Y(c.y);
    widget->setGeometry(left, top, units.X(c.x + c.cx) - left, units.Y(c.y + c.cy) - top);
    widget->setProperty(detail::kIdProperty, c.id);
    // ClickFocus takes the widget out of the Tab order while a click still focuses it.
    if (!keepFocusPolicy && !IsTabStop(c)) widget->setFocusPolicy(Qt::ClickFocus);
    if (c.style & cs::Hidden) widget->setVisible(false);
    if (c.style & cs::Disabled) widget->setEnabled(false);
    wrapper.Attach(widget, c.id, &dialog);
}

}  // namespace ui
