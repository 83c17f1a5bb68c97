// Static texts and pictures: CStatic and the factories of the Static and Picture kinds.
#include <QtCore/QEvent>
#include <QtGui/QBitmap>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSizeGrip>

#include "platform/ui/ControlKinds.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Detail.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Failures.h"

namespace ui {

using detail::Q;

namespace {
constexpr const char* kImageProperty = "torvelImage";
constexpr const char* kKeyProperty = "torvelTransparent";
constexpr const char* kPictureProperty = "torvelPicture";

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

void ShowImage(QLabel* label) {
    QPixmap pixmap = label->property(kImageProperty).value<QPixmap>();
    if (pixmap.isNull()) return;
    const QVariant key = label->property(kKeyProperty);
    if (key.isValid()) {
        // Every pixel of the key colour is left out, so the dialog shows through.
        const QBitmap mask = pixmap.createMaskFromColor(ToQColor(key.toUInt()), Qt::MaskInColor);
        pixmap.setMask(mask);
    }
    label->setPixmap(pixmap);
}
}  // namespace

bool CStatic::SetBitmap(const std::string& image) {
    auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
    if (!label) return false;
    QPixmap pixmap;
    if (image.empty() || !pixmap.load(Q(image))) return false;
    label->setProperty(kImageProperty, pixmap);
    label->resize(pixmap.size());
    ShowImage(label);
    return true;
}

bool CStatic::HasBitmap() const {
    auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
    return label && !label->property(kImageProperty).value<QPixmap>().isNull();
}

void CStatic::SetTransparentColor(COLORREF color) {
    auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
    if (!label) return;
    label->setProperty(kKeyProperty, static_cast<unsigned>(color));
    label->setAttribute(Qt::WA_TranslucentBackground);
    ShowImage(label);
}

void CStatic::SetTextColor(COLORREF color) {
    QWidget* w = GetSafeHwnd();
    if (!w) return;
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    w->setPalette(palette);
}

COLORREF CStatic::GetTextColor() const {
    QWidget* w = GetSafeHwnd();
    if (!w) return 0;
    const QColor c = w->palette().color(QPalette::WindowText);
    return RGB(c.red(), c.green(), c.blue());
}

void CStatic::SetUnderline(bool underline) {
    QWidget* w = GetSafeHwnd();
    if (!w) return;
    QFont font = w->font();
    font.setUnderline(underline);
    w->setFont(font);
}

bool CStatic::IsUnderlined() const {
    QWidget* w = GetSafeHwnd();
    return w && w->font().underline();
}

void CStatic::SetHandCursor(bool hand) {
    QWidget* w = GetSafeHwnd();
    if (!w) return;
    if (hand)
        w->setCursor(Qt::PointingHandCursor);
    else
        w->unsetCursor();
}

bool CStatic::HasHandCursor() const {
    QWidget* w = GetSafeHwnd();
    return w && w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
}

bool CStatic::IsTextStatic() const {
    auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
    return label && label->property(kImageProperty).value<QPixmap>().isNull() &&
           !label->property(kPictureProperty).toBool();
}

bool CStatic::CreateSizeGrip(CDialog* parent, int id) {
    QWidget* host = parent ? parent->GetSafeHwnd() : nullptr;
    if (!host) return false;
    auto* grip = new QSizeGrip(host);
    const QSize size = grip->sizeHint();
    grip->setGeometry(host->width() - size.width(), host->height() - size.height(), size.width(), size.height());
    grip->setProperty(detail::kIdProperty, id);
    grip->raise();
    grip->show();
    Attach(grip, id, parent);
    RegisterWithParent();
    return true;
}

// --- mnemonics

namespace {

// Moves the dialog's focus on from its widget when the widget's mnemonic key is pressed.
class MnemonicFilter : public QObject {
public:
    MnemonicFilter(QWidget* widget, CDialog& dialog) : QObject(widget), m_widget(widget), m_dialog(&dialog) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Shortcut) return false;
        detail::Guarded([this] { MoveOn(); });
        return true;
    }

private:
    void MoveOn() const {
        QWidget* window = m_widget->window();
        for (QWidget* w = m_widget->nextInFocusChain(); w && w != m_widget; w = w->nextInFocusChain()) {
            if (w == window || w->window() != window) continue;
            if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(window)) continue;
            CWnd* wnd = m_dialog->GetDlgItem(w->property(detail::kIdProperty).toInt());
            if (!wnd || wnd->GetSafeHwnd() != w) {
                w->setFocus(Qt::ShortcutFocusReason);
                return;
            }
            // As with the tab key, an edit reached this way has its text selected.
            if (auto* edit = dynamic_cast<CEdit*>(wnd)) edit->SetSel(0, -1);
            wnd->SetFocus();
            return;
        }
    }

    QWidget* m_widget;
    CDialog* m_dialog;
};

}  // namespace

void detail::MnemonicMovesFocusOn(QWidget* widget, CDialog& dialog) {
    widget->installEventFilter(new MnemonicFilter(widget, dialog));
}

// --- factories

namespace {

// A notifying static reports clicks as STN_CLICKED.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> clicked) : QObject(parent), m_clicked(std::move(clicked)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) m_clicked();
        return false;
    }

private:
    std::function<void()> m_clicked;
};

QLabel* NewLabel(ControlSite& site) {
    auto* label = new QLabel(site.window);
    label->setTextFormat(Qt::PlainText);
    if (site.control.style & cs::Sunken) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

void Finish(ControlSite& site, QLabel* label) {
    if (site.control.style & cs::Notify) label->installEventFilter(new ClickFilter(label, site.Command(STN_CLICKED)));
}

// A text static marks its mnemonic as the dialogs of the desktop do: one "&" underlines the
// character after it and is not shown, "&&" shows one "&"; with NoPrefix the text shows as it
// stands. QLabel reads the marks once it has a buddy; the static is its own buddy, and its key
// moves the focus on to the control after it, as the tab key would. The text as set stays the
// label's text (the window text).
std::unique_ptr<CWnd> CreateStatic(ControlSite& site) {
    QLabel* label = NewLabel(site);
    if (!(site.control.style & cs::NoPrefix)) {
        label->setBuddy(label);
        detail::MnemonicMovesFocusOn(label, site.dialog);
    }
    label->setText(detail::TextOf(site.control));
    label->setWordWrap(true);
    label->setAlignment(detail::HorizontalAlignment(site.control.style) | Qt::AlignTop);
    auto wrapper = std::make_unique<CStatic>();
    site.Place(label, *wrapper, true);
    Finish(site, label);
    return wrapper;
}

std::unique_ptr<CWnd> CreatePicture(ControlSite& site) {
    QLabel* label = NewLabel(site);
    label->setProperty(kPictureProperty, true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto wrapper = std::make_unique<CStatic>();
    site.Place(label, *wrapper, true);
    if (site.control.image) wrapper->SetBitmap(site.control.image);
    Finish(site, label);
    return wrapper;
}

const bool kStaticRegistered = RegisterControlKind(ControlKind::Static, {CreateStatic, false}) &&
                               RegisterControlKind(ControlKind::Picture, {CreatePicture, false});
}  // namespace

}  // namespace ui
