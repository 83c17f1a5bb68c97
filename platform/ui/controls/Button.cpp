// Buttons: CButton and the factories of push buttons, check boxes, radio buttons and group boxes.
#include <algorithm>

#include <QtGui/QPainter>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/qdrawutil.h>

#include "platform/ui/ControlKinds.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Detail.h"

namespace ui {

int CButton::GetCheck() const {
    if (auto* check = qobject_cast<QCheckBox*>(GetSafeHwnd())) {
        switch (check->checkState()) {
        case Qt::Checked: return BST_CHECKED;
        case Qt::PartiallyChecked: return BST_INDETERMINATE;
        default: return BST_UNCHECKED;
        }
    }
    auto* button = qobject_cast<QAbstractButton*>(GetSafeHwnd());
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int state) {
    if (auto* check = qobject_cast<QCheckBox*>(GetSafeHwnd())) {
        check->setCheckState(state == BST_CHECKED         ? Qt::Checked
                             : state == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                          : Qt::Unchecked);
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(GetSafeHwnd())) {
        if (!button->isCheckable()) return;
        // An exclusive group would refuse to clear its checked button.
        QButtonGroup* group = button->group();
        const bool exclusive = group && group->exclusive();
        if (exclusive && state != BST_CHECKED) group->setExclusive(false);
        button->setChecked(state == BST_CHECKED);
        if (exclusive && state != BST_CHECKED) group->setExclusive(true);
    }
}

// --- factories

namespace {

// Check boxes and radio buttons take a click anywhere in their rectangle, as the desktop's do,
// not only on the indicator and the text.
template <class Base>
class WholeRectButton : public Base {
public:
    using Base::Base;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

std::unique_ptr<CWnd> CreatePushButton(ControlSite& site) {
    auto* button = new QPushButton(detail::TextOf(site.control), site.window);
    button->setAutoDefault(false);
    button->setDefault(site.control.style & cs::Default);
    QObject::connect(button, &QPushButton::clicked, site.window, site.Command(BN_CLICKED));
    auto wrapper = std::make_unique<CButton>();
    site.Place(button, *wrapper);
    return wrapper;
}

std::unique_ptr<CWnd> CreateCheckBox(ControlSite& site) {
    auto* box = new WholeRectButton<QCheckBox>(detail::TextOf(site.control), site.window);
    box->setTristate(site.control.style & cs::ThreeState);
    QObject::connect(box, &QCheckBox::clicked, site.window, site.Command(BN_CLICKED));
    auto wrapper = std::make_unique<CButton>();
    site.Place(box, *wrapper);
    return wrapper;
}

// A radio button joins the open radio group of the dialog: the one that began with the first radio
// button after the last control with the Group style (the dialog ends the open group at every such
// control). Other controls between two radio buttons leave them in one group, as in a dialog
// template.
std::unique_ptr<CWnd> CreateRadioButton(ControlSite& site) {
    auto* radio = new WholeRectButton<QRadioButton>(detail::TextOf(site.control), site.window);
    radio->setAutoExclusive(false);
    if (!site.radioGroup || (site.control.style & cs::Group)) {
        site.radioGroup = new QButtonGroup(site.window);
        site.radioGroup->setExclusive(true);
    }
    site.radioGroup->addButton(radio);
    QObject::connect(radio, &QRadioButton::clicked, site.window, site.Command(BN_CLICKED));
    auto wrapper = std::make_unique<CButton>();
    // Every button of a group keeps its focus: the arrow keys move between them.
    site.Place(radio, *wrapper, true);
    return wrapper;
}

// A group box drawn as dialog templates mean it: an etched frame over the whole rectangle whose top
// line runs through the middle of the title's line, the title on that line near its left end with
// the line broken behind it. (Styles that put the top line under the title would run it through
// the first row of controls the templates place inside.) The box draws nothing else: the controls
// and the dialog's background show through it.
class FrameGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        constexpr int kTitleLeft = 8;  // pixels from the box's left edge to its title
        constexpr int kTitleGap = 2;   // the line stops this many pixels before and after the title
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const int lineHeight = metrics.height();
        const QString text = title();
        QRect label;
        QRegion frameClip(rect());
        if (!text.isEmpty()) {
            const int width = std::min(metrics.size(Qt::TextShowMnemonic, text).width(),
                                       std::max(0, this->width() - 2 * kTitleLeft));
            label = QRect(kTitleLeft, 0, width, lineHeight);
            frameClip -= label.adjusted(-kTitleGap, 0, kTitleGap, 0);
        }
        painter.setClipRegion(frameClip);
        QRect frame = rect();
        frame.setTop(std::min(lineHeight / 2, std::max(0, height() - 2)));
        qDrawShadeRect(&painter, frame, palette(), true, 1, 0);
        if (label.isEmpty()) return;
        painter.setClipRect(label);
        const int mnemonic =
            style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
        style()->drawItemText(&painter, label, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | mnemonic, palette(),
                              isEnabled(), text, QPalette::WindowText);
    }
};

std::unique_ptr<CWnd> CreateGroupBox(ControlSite& site) {
    auto* box = new FrameGroupBox(detail::TextOf(site.control), site.window);
    box->setFocusPolicy(Qt::NoFocus);
    // A group box is a frame: a click inside it reaches the control under it, wherever the box
    // stands in the template (and so in the stacking order).
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The controls of a group box are not its children: its mnemonic moves on to the control
    // after it, as a static's does.
    detail::MnemonicMovesFocusOn(box, site.dialog);
    auto wrapper = std::make_unique<CButton>();
    site.Place(box, *wrapper);
    return wrapper;
}

const bool kButtonRegistered = RegisterControlKind(ControlKind::PushButton, {CreatePushButton, true}) &&
                               RegisterControlKind(ControlKind::CheckBox, {CreateCheckBox, true}) &&
                               RegisterControlKind(ControlKind::RadioButton, {CreateRadioButton, false}) &&
                               RegisterControlKind(ControlKind::GroupBox, {CreateGroupBox, false});
}  // namespace

}  // namespace ui
