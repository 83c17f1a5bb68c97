// An empty place that a later layer fills (grid, chart, ...): a plain window over a frame.
#include <QtWidgets/QFrame>

#include "platform/ui/ControlKinds.h"

namespace ui {
namespace {

std::unique_ptr<CWnd> CreateCustom(ControlSite& site) {
    auto* frame = new QFrame(site.window);
    if (site.control.style & cs::Border) frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto wrapper = std::make_unique<CWnd>();
    site.Place(frame, *wrapper);
    return wrapper;
}

const bool kCustomRegistered = RegisterControlKind(ControlKind::Custom, {CreateCustom, false});
}  // namespace
}  // namespace ui
