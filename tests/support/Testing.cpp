/*
 * Plays the user and the desktop for dialogs under test. FakeDesktop records message boxes, links
 * and wait cursors and answers from queues, while the free functions click, type and resize
 * through Qt's events, signals and native windows. A TestEnvironment comes first: it makes the
 * application, a profile folder of its own and installs the fakes until it ends. Scripts queued
 * with ExpectDialog run inside RunModal and can drive the dialog they are given with those same
 * functions.
 */
#include "tests/support/Testing.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/ui/App.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Detail.h"
#include "platform/ui/Dialog.h"

namespace ui::testing {

// Keeps the count and the size of the latest image, not its pixels.
void FakeDesktop::SetClipboardImage(const QImage& image) {
    ++clipboardImages;
    clipboardImageWidth = image.width();
    clipboardImageHeight = image.height();
}

// Queued answers are used up first, in order and whatever the box's type. With none left, a box
// with a Yes button gets Yes and any other gets OK; the mask strips the icon and other flags from
// the type before that choice.
int FakeDesktop::MessageBox(CWnd*, const std::string& text, const std::string& caption, UINT type) {
    messages.push_back({text, caption, type});
    if (!m_answers.empty()) {
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    default: return IDOK;
    }
}

// A template id of 0 matches whichever dialog comes next.
void FakeDesktop::ExpectDialog(Script script, unsigned templateId) {
    m_scripts.emplace_back(templateId, std::move(script));
}

// Only the front script is considered: with scripts queued for 10 and then 20, a dialog 20 that
// opens first is noted as unexpected and both scripts stay queued. Returning false means the
// dialog was not handled here.
bool FakeDesktop::RunModal(CDialog& dialog) {
    if (useModalLoop) return false;
    if (m_scripts.empty() || (m_scripts.front().first != 0 && m_scripts.front().first != dialog.GetTemplateId())) {
        unexpectedDialogs.push_back(dialog.GetTemplateId());
        return true;  // DoModal ends it with IDCANCEL
    }
    // Taken off the queue before it runs, since a script may open another dialog, which comes back
    // here and needs the next entry.
    Script script = std::move(m_scripts.front().second);
    m_scripts.pop_front();
    ranDialogs.push_back(dialog.GetTemplateId());
    script(dialog);
    return true;
}

// Counts changes from off to on, so on, on, off, on makes two.
void FakeDesktop::SetWaitCursor(bool on) {
    if (on && !waitCursorShown) ++waitCursorOn;
    waitCursorShown = on;
}

// An empty result means success; a link that fails is not recorded.
std::string FakeDesktop::OpenUrl(const std::string& url) {
    if (!openFailure.empty()) return openFailure;
    openedUrls.push_back(url);
    return {};
}

void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    // The platform is chosen when the application is made, so this must come before it; a platform
    // already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because Qt keeps referring to argc and argv for as long as the application lives.
    static int argc = 1;
    static char name[] = "torvel-tests";
    static char* argv[] = {name, nullptr};
    // The program's own application, which reports what escapes an event's handler.
    CWinApp::InitQt(argc, argv);
}

TestEnvironment::TestEnvironment() {
    EnsureApplication();
    std::string pattern = (std::filesystem::temp_directory_path() / "torvel-ui-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards `pattern` holds the path of the real
    // folder.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    m_folder = pattern;
    SetProfileFolder(m_folder);
    m_previousDesktop = SetDesktop(&desktop);
    m_previousSystem = os::SetSystem(&system);
}

// Puts back whatever was installed before, so environments can nest if they end in reverse order.
TestEnvironment::~TestEnvironment() {
    SetDesktop(m_previousDesktop);
    os::SetSystem(m_previousSystem);
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
}

namespace {
// Delivers what the window system and the layer have queued.
void Flush() {
    // Handling one event may post another, so a single pass could leave work behind; three rounds
    // deliver short chains of them.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

// Shows a window (off screen) as the modal loop would.
void ShowWindow(QWidget* w) {
    if (!w || w->isVisible()) return;
    {
        // The block ends `byCode` before Flush runs, so it covers show() alone.
        detail::CodeResize byCode;
        w->show();
    }
    Flush();
}

// Throws on an unknown id or a control without a window, so a mistaken id fails the test with its
// number instead of crashing on a null pointer.
QWidget* ItemWidget(CDialog& dialog, int id) {
    CWnd* wnd = dialog.GetDlgItem(id);
    if (!wnd || !wnd->GetSafeHwnd()) throw std::logic_error("no control " + std::to_string(id));
    return wnd->GetSafeHwnd();
}

void SendKey(CDialog& dialog, int key) {
    QWidget* w = dialog.GetSafeHwnd();
    if (!w) return;
    // The focused widget gets the key first, as with a real keyboard; Qt passes a key press it
    // does not accept up through its parents. No release follows.
    QWidget* target = w->focusWidget() ? w->focusWidget() : w;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}
}  // namespace

// A click as a mouse gives it: press and release go to the top-level window, shown as a mouse
// needs it, whose hit test decides which widget gets them (a control stacked above `w`, or none
// where `w` is hidden), with the focus and the button grab of a real click.
void ClickAt(QWidget* w, const QPoint& local) {
    QWidget* top = w->window();
    // Showing comes before the click because a top-level widget may have no native window handle
    // until then.
    ShowWindow(top);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(top, local));
}

void DoubleClickAt(QWidget* w, const QPoint& local) {
    QWidget* top = w->window();
    ShowWindow(top);
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(top, local));
}

namespace {
void MouseClick(QWidget* w) { ClickAt(w, w->rect().center()); }
}  // namespace

namespace {
// A fixed face and size, so the conversions below do not depend on the application's font.
QFontMetricsF DialogFaceMetrics() {
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPixelSize(11);
    return QFontMetricsF(face);
}
}  // namespace

// A horizontal dialog unit is a quarter of the average character width, taken over the 52 letters.
// With an average of 6 pixels, 50 units make 75.
int PixelsX(int dialogUnits) {
    const double average =
        DialogFaceMetrics().horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    return static_cast<int>(std::lround(dialogUnits * average / 4));
}

// A vertical unit is an eighth of the character height, rounded up to a whole pixel first: a
// height of 12.3 counts as 13, so 40 units make 65.
int PixelsY(int dialogUnits) {
    return static_cast<int>(std::lround(dialogUnits * std::ceil(DialogFaceMetrics().height()) / 8));
}

// Insists on a button, while ClickControl takes any control. The click is a real mouse click, so a
// disabled button does not react.
void Click(CDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(ItemWidget(dialog, id));
    if (!button) throw std::logic_error("control " + std::to_string(id) + " is no button");
    MouseClick(button);
}

void ClickControl(CDialog& dialog, int id) { MouseClick(ItemWidget(dialog, id)); }

void ChooseItem(CDialog& dialog, int id, int index) {
    auto* combo = qobject_cast<QComboBox*>(ItemWidget(dialog, id));
    if (!combo) throw std::logic_error("control " + std::to_string(id) + " is no combo box");
    combo->setCurrentIndex(index);
    // Qt sends activated only for a user's choice, not for setCurrentIndex, so it is emitted by
    // hand, even when the item was already current.
    emit combo->activated(index);
}

// Gives an empty list when the control is missing or no CComboBox, instead of throwing.
std::vector<std::string> ComboItems(CDialog& dialog, int id) {
    auto* box = dynamic_cast<CComboBox*>(dialog.GetDlgItem(id));
    std::vector<std::string> items;
    for (int i = 0; box && i < box->GetCount(); ++i) items.push_back(box->GetLBText(i));
    return items;
}

void PressEscape(CDialog& dialog) { SendKey(dialog, Qt::Key_Escape); }
void PressEnter(CDialog& dialog) { SendKey(dialog, Qt::Key_Return); }

void CloseBox(CDialog& dialog) {
    // Sends a close event, which the dialog may still refuse.
    if (QWidget* w = dialog.GetSafeHwnd()) w->close();
}

void TypeText(CDialog& dialog, int id, const std::string& text) {
    QWidget* w = ItemWidget(dialog, id);
    // The text of an editable combo box lives in its inner line edit, so that is the widget to
    // type into.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) w = combo->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->setText(detail::Q(text));
        // setText reports textChanged but not textEdited, which Qt keeps for typing; handlers of
        // the latter would otherwise miss the change.
        emit line->textEdited(line->text());
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        plain->setPlainText(detail::Q(text));
    }
}

void ProcessEvents() { Flush(); }

void Show(CDialog& dialog) { ShowWindow(dialog.GetSafeHwnd()); }

void DragEdges(CDialog& dialog, int dLeft, int dTop, int dRight, int dBottom) {
    // As the window system reports a drag: one geometry change of the native window.
    QWidget* w = dialog.GetSafeHwnd();
    if (!w || !w->windowHandle()) return;
    QRect g = w->windowHandle()->geometry();
    g.adjust(dLeft, dTop, dRight, dBottom);
    const QSize min = w->minimumSize(), max = w->maximumSize();
    // The window system keeps the window within its size limits, moving the dragged edges only.
    const int width = std::clamp(g.width(), min.width(), max.width());
    const int height = std::clamp(g.height(), min.height(), max.height());
    // A drag of the left edge alone must leave the right one in place. QRect::right() is left +
    // width - 1, hence the + 1: a window from 100 to 399 whose left edge is dragged by 250 would
    // be 50 wide; with a minimum of 200 its left edge goes to 200. In the other cases the right
    // edge gives way.
    if (dLeft != 0 && dRight == 0) g.setLeft(g.right() - width + 1); else g.setWidth(width);
    if (dTop != 0 && dBottom == 0) g.setTop(g.bottom() - height + 1); else g.setHeight(height);
    w->windowHandle()->setGeometry(g);
    Flush();
}

void Maximize(CDialog& dialog) {
    if (QWidget* w = dialog.GetSafeHwnd()) w->showMaximized();
    Flush();
}

void Restore(CDialog& dialog) {
    if (QWidget* w = dialog.GetSafeHwnd()) w->showNormal();
    Flush();
}

// Shows the dialog first, so it is laid out before it is grabbed. A folder that cannot be made is
// not reported by itself; the result tells whether the picture was saved.
bool SavePicture(CDialog& dialog, const std::string& path) {
    QWidget* w = dialog.GetSafeHwnd();
    if (!w) return false;
    Show(dialog);
    const QPixmap picture = w->grab();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return picture.save(detail::Q(path), "PNG");
}

std::string ToolTipOf(CDialog& dialog, int id) { return detail::S(ItemWidget(dialog, id)->toolTip()); }

// False for a control that is no push button; a missing one throws.
bool IsDefaultButton(CDialog& dialog, int id) {
    auto* button = qobject_cast<QPushButton*>(ItemWidget(dialog, id));
    return button && button->isDefault();
}

namespace {
// Draws mnemonics without their underline.
class NoUnderlineStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        if (hint == SH_UnderlineShortcut) return 0;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};
}  // namespace

// Compares pixels: a plain-text label with the same font, colours, frame and geometry draws
// `shown`, and the two pictures must be equal. Any property that affects drawing has to be copied
// here, or equal texts would compare as different.
bool ShowsAsPlain(CDialog& dialog, int id, const std::string& shown) {
    auto* label = qobject_cast<QLabel*>(ItemWidget(dialog, id));
    if (!label) return false;
    // Declared before `plain` so that it outlives it; a widget does not own the style set on it.
    NoUnderlineStyle style;
    // The same parent gives it the same inherited surroundings as the label.
    QLabel plain(label->parentWidget());
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(label->font());
    plain.setPalette(label->palette());
    plain.setWordWrap(label->wordWrap());
    plain.setAlignment(label->alignment());
    plain.setFrameStyle(label->frameStyle());
    plain.setLineWidth(label->lineWidth());
    plain.setMargin(label->margin());
    plain.setIndent(label->indent());
    plain.setGeometry(label->geometry());
    plain.setText(detail::Q(shown));
    // A mnemonic's underline would set the label apart from the plain text, so both draw without
    // it.
    label->setStyle(&style);
    plain.setStyle(&style);
    const bool same = label->grab().toImage() == plain.grab().toImage();
    // The label outlives the local style and must let go of it before returning.
    label->setStyle(nullptr);
    return same;
}

}  // namespace ui::testing
