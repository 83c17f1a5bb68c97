// Up-down controls: CSpinButtonCtrl and its factory. The control is a pair of arrow buttons
// (left and right, or up and down) without a buddy window; each click asks the dialog first
// (UDN_DELTAPOS) and then moves the position within the range.
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "platform/ui/ControlKinds.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Detail.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Failures.h"

namespace ui {

// Leaves m_pos alone even if it now lies outside the range; the next SetPos or accepted Step
// brings it back in. The bounds keep the order given, because Step takes its direction from it.
void CSpinButtonCtrl::SetRange(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    lower = m_lower;
    upper = m_upper;
}

int CSpinButtonCtrl::SetPos(int pos) {
    const int previous = m_pos;
    // The range may run backward, while std::clamp needs the smaller bound first. With lower 10
    // and upper 0, SetPos(15) stores 10.
    const int lo = std::min(m_lower, m_upper), hi = std::max(m_lower, m_upper);
    m_pos = std::clamp(pos, lo, hi);
    return previous;
}

int CSpinButtonCtrl::GetPos() const { return m_pos; }

void CSpinButtonCtrl::Step(int delta) {
    // Up (right) moves toward the upper end of the range, whichever way round the range is.
    const int step = m_upper >= m_lower ? delta : -delta;
    NMUPDOWN info;
    info.hdr.hwndFrom = this;
    info.hdr.idFrom = GetDlgCtrlID();
    info.hdr.code = UDN_DELTAPOS;
    info.iPos = m_pos;
    info.iDelta = step;
    auto* dialog = dynamic_cast<CDialog*>(GetParent());
    // A nonzero answer cancels the move. If the parent is not a CDialog, nobody is asked and the
    // move goes ahead.
    if (dialog && dialog->DispatchNotify(&info.hdr) != 0) return;
    const int lo = std::min(m_lower, m_upper), hi = std::max(m_lower, m_upper);
    // The dialog received a pointer to info and may have changed iDelta, so the delta is read back
    // after the call, not taken from step.
    int next = m_pos + info.iDelta;
    // In the range 0..10, a step of 1 from 10 gives 11, which becomes 0 with wrapping and 10
    // without. Wrapping lands on the opposite end itself, however far the step overshot.
    if (next < lo) next = m_wrap ? hi : lo;
    if (next > hi) next = m_wrap ? lo : hi;
    m_pos = next;
}

// --- factory

namespace {

class UpDownWidget : public QWidget {
public:
    UpDownWidget(QWidget* parent, bool horizontal, bool arrowKeys)
        : QWidget(parent), m_horizontal(horizontal), m_arrowKeys(arrowKeys) {}
    // Not owned: the wrapper must live as long as this widget can receive input. Null until
    // CreateUpDown sets it.
    CSpinButtonCtrl* spin = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (m_arrowKeys && spin) {
            const int key = event->key();
            const bool up = m_horizontal ? key == Qt::Key_Right : key == Qt::Key_Up;
            const bool down = m_horizontal ? key == Qt::Key_Left : key == Qt::Key_Down;
            if (up || down) {
                detail::Guarded([&] { spin->Step(up ? 1 : -1); });
                // Skipping the base class leaves the event accepted, so the key does not travel on
                // to the parent widget.
                return;
            }
        }
        QWidget::keyPressEvent(event);
    }

private:
    bool m_horizontal;
    bool m_arrowKeys;
};

std::unique_ptr<CWnd> CreateUpDown(ControlSite& site) {
    const unsigned style = site.control.style;
    const bool horizontal = (style & cs::Horizontal) != 0;
    auto* widget = new UpDownWidget(site.window, horizontal, (style & cs::ArrowKeys) != 0);
    QBoxLayout* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(widget))
                                    : static_cast<QBoxLayout*>(new QVBoxLayout(widget));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto wrapper = std::make_unique<CSpinButtonCtrl>();
    CSpinButtonCtrl* spin = wrapper.get();
    widget->spin = spin;
    spin->SetWrap((style & cs::Wrap) != 0);
    // The first button steps down (left or lower), the second up (right or upper).
    for (const int delta : {horizontal ? -1 : 1, horizontal ? 1 : -1}) {
        auto* button = new QToolButton(widget);
        // Horizontally the deltas run -1, 1, so the left arrow is added first; vertically they run
        // 1, -1, so the up arrow comes first.
        button->setArrowType(horizontal ? (delta < 0 ? Qt::LeftArrow : Qt::RightArrow)
                                        : (delta > 0 ? Qt::UpArrow : Qt::DownArrow));
        // A held button emits clicked repeatedly, and each repeat asks the dialog again.
        button->setAutoRepeat(true);
        // Focus stays off the buttons so that arrow keys reach the widget's keyPressEvent.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setProperty("torvelStep", delta);
        // With the widget as context, the connection ends when the widget is destroyed.
        QObject::connect(button, &QToolButton::clicked, widget, [spin, delta] {
            detail::Guarded([&] { spin->Step(delta); });
        });
        layout->addWidget(button);
    }
    widget->setFocusPolicy(Qt::StrongFocus);
    site.Place(widget, *wrapper);
    return wrapper;
}

const bool kUpDownRegistered = RegisterControlKind(ControlKind::UpDown, {CreateUpDown, false});
}  // namespace

}  // namespace ui
