#include "platform/ui/ControlKinds.h"

#include <map>

#include "platform/ui/Detail.h"
#include "platform/ui/Dialog.h"

namespace ui {

namespace {
std::map<ControlKind, ControlKindInfo>& Registry() {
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
    return it == Registry().end() || !it->second.create ? nullptr : &it->second;
}

bool IsTabStop(const ControlTemplate& c) {
    if (c.style & cs::NoTabStop) return false;
    if (c.style & cs::TabStop) return true;
    const ControlKindInfo* kind = FindControlKind(c.kind);
    return kind && kind->tabStop;
}

std::function<void()> ControlSite::Command(UINT code) const {
    return [d = &dialog, id = control.id, code] { d->DispatchCommand(id, code); };
}

void ControlSite::Place(QWidget* widget, CWnd& wrapper, bool keepFocusPolicy) const {
    const ControlTemplate& c = control;
    widget->setGeometry(detail::DluX(c.x), detail::DluY(c.y), detail::DluX(c.cx), detail::DluY(c.cy));
    widget->setProperty(detail::kIdProperty, c.id);
    if (!keepFocusPolicy && !IsTabStop(c)) widget->setFocusPolicy(Qt::ClickFocus);
    if (c.style & cs::Hidden) widget->setVisible(false);
    if (c.style & cs::Disabled) widget->setEnabled(false);
    wrapper.Attach(widget, c.id, &dialog);
}

}  // namespace ui
