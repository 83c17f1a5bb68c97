/*
 * Sends the user interface's outside effects (message boxes, cursor, beep, clipboard, opening
 * addresses) through one replaceable Desktop. The free functions ask CurrentDesktop() at each
 * call, so a desktop put in with SetDesktop takes effect from the next call on. Wait cursors are
 * counted here, and the desktop hears only of the first and the last, apart from Restore.
 * ShellOpen classifies and encodes its target before the desktop sees an address. The shared
 * pointer and counter are plain variables without a lock.
 */
#include "platform/ui/Services.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QDesktopServices>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include "platform/os/ShellTarget.h"
#include "platform/ui/App.h"
#include "platform/ui/Detail.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Failures.h"
#include "platform/ui/Wnd.h"

namespace ui {

using detail::Q;
using detail::S;

Desktop::~Desktop() = default;

namespace {

class QtDesktop final : public Desktop {
public:
    int MessageBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type) override {
        QWidget* parent = detail::TopLevelOf(owner);
        QMessageBox box(parent);
        box.setWindowTitle(Q(caption));
        box.setText(Q(text));
        box.setTextFormat(Qt::PlainText);
        // The icon and button fields of `type` are each masked out and compared as whole values; a
        // value not listed gives no icon here and a lone OK button below.
        switch (type & MB_ICONMASK) {
        case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        struct Choice {
            QMessageBox::StandardButton button;
            int result;
        };
        std::vector<Choice> choices;
        switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
        case MB_YESNOCANCEL:
            choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
            break;
        case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
        default: choices = {{QMessageBox::Ok, IDOK}}; break;
        }
        for (const Choice& c : choices) box.addButton(c.button);
        // MB_YESNO with MB_DEFBUTTON2 gives index 1, the No button. With a single choice the flag
        // is ignored, since choices[1] would lie past the end.
        const size_t def = (type & MB_DEFBUTTON2) && choices.size() > 1 ? 1 : 0;
        box.setDefaultButton(choices[def].button);
        if ((type & MB_TYPEMASK) == MB_YESNO) box.setEscapeButton(QMessageBox::NoButton);
        // Qt keeps override cursors as a stack: the arrow covers a wait cursor while the box is
        // up, and the destructor uncovers it again, also when ExecDialog throws.
        struct ArrowCursor {
            ArrowCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
            ~ArrowCursor() { QApplication::restoreOverrideCursor(); }
        } arrow;
        detail::ExecDialog(box);
        // Without a clicked button this is NoButton, which matches no choice, so the fallback
        // after the loop answers. That is IDNO for a Yes/No box, which has no Cancel, and IDCANCEL
        // for the others, a plain OK box included.
        const auto clicked = box.standardButton(box.clickedButton());
        for (const Choice& c : choices)
            if (c.button == clicked) return c.result;
        return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
    }

    bool RunModal(CDialog&) override { return false; }

    // At most one override cursor is pushed, however often `on` arrives as true
    // (CWaitCursor::Restore repeats it), so a single false pops it. A false without an earlier
    // true must not pop, or it would take away a cursor that someone else set.
    void SetWaitCursor(bool on) override {
        if (on) {
            if (!m_waitShown) QApplication::setOverrideCursor(Qt::WaitCursor);
            m_waitShown = true;
        } else if (m_waitShown) {
            QApplication::restoreOverrideCursor();
            m_waitShown = false;
        }
    }

    std::string OpenUrl(const std::string& url) override {
        if (QDesktopServices::openUrl(QUrl(Q(url), QUrl::StrictMode))) return {};
        return "No application could be started for " + url;
    }

    void Beep() override { QApplication::beep(); }

    void SetClipboardText(const std::string& text) override {
        if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(Q(text));
    }
    std::string GetClipboardText() override {
        auto* clipboard = QGuiApplication::clipboard();
        return clipboard ? S(clipboard->text()) : std::string();
    }
    void SetClipboardImage(const QImage& image) override {
        if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setImage(image);
    }

private:
    bool m_waitShown = false;
};

QtDesktop& TheQtDesktop() {
    static QtDesktop desktop;
    return desktop;
}

// nullptr stands for the Qt desktop. An installed desktop is not owned, so it must outlive its
// time here.
Desktop* g_desktop = nullptr;
// Number of CWaitCursor objects alive.
int g_waitDepth = 0;

// Types a desktop would run rather than show: programs, scripts, libraries and desktop entries.
bool IsRunnableType(const QMimeType& type) {
    static const char* const kRunnable[] = {
        "application/x-executable",      "application/x-pie-executable",
        "application/x-sharedlib",       "application/x-shellscript",
        "application/x-desktop",         "application/x-ms-dos-executable",
        "application/x-msdownload",      "application/x-msi",
        "application/vnd.microsoft.portable-executable",
        "application/x-java-archive",    "application/x-executable-script",
        "application/x-perl",            "application/x-python",
        "text/x-python",                 "application/x-ruby",
        "application/x-csh",             "application/x-appimage",
        "application/vnd.appimage",      "application/x-bat",
    };
    // inherits also accepts ancestors in the MIME database, so a type derived from a listed one
    // matches without an entry of its own.
    for (const char* name : kRunnable)
        if (type.inherits(QLatin1String(name))) return true;
    return false;
}

}  // namespace

Desktop& CurrentDesktop() { return g_desktop ? *g_desktop : TheQtDesktop(); }

// Returns nullptr, not the Qt desktop's address, when none was installed; passing the result back
// therefore restores either state. Swap desktops while no CWaitCursor lives, otherwise the closing
// SetWaitCursor(false) reaches a desktop that never got the true.
Desktop* SetDesktop(Desktop* desktop) {
    Desktop* previous = g_desktop;
    g_desktop = desktop;
    return previous;
}

std::string AfxGetAppName() {
    if (CWinApp* app = AfxGetApp()) return app->GetAppName();
    return {};
}

int AfxMessageBox(const std::string& text, UINT type) {
    // Owned by the dialog that runs at the moment, else by the main window.
    CWnd* owner = CDialog::ActiveModal() ? static_cast<CWnd*>(CDialog::ActiveModal()) : AfxGetMainWnd();
    return CurrentDesktop().MessageBox(owner, text, AfxGetAppName(), type);
}

void MessageBeep() { CurrentDesktop().Beep(); }

// Two nested cursors take the depth 0, 1, 2, 1, 0: the desktop is called on the step from 0 to 1
// and on the step back to 0, and not in between.
CWaitCursor::CWaitCursor() {
    if (g_waitDepth++ == 0) CurrentDesktop().SetWaitCursor(true);
}

CWaitCursor::~CWaitCursor() {
    if (--g_waitDepth == 0) CurrentDesktop().SetWaitCursor(false);
}

// Leaves the depth alone, so the destructors still balance.
void CWaitCursor::Restore() {
    if (g_waitDepth > 0) CurrentDesktop().SetWaitCursor(true);
}

// Each kind of target either returns with a reason or fills `url`; the desktop is called in one
// place, after the switch. Messages made here quote the caller's own text, not the classified
// form.
ShellOpenResult ShellOpen(const std::string& target) {
    const os::ShellTarget checked = os::ClassifyShellTarget(target);
    std::string url;
    switch (checked.kind) {
    case os::ShellTargetKind::Refused: return {false, checked.error};
    case os::ShellTargetKind::WebAddress:
    case os::ShellTargetKind::MailAddress: {
        // Parsed strictly, so a malformed address is refused rather than repaired. The fully
        // encoded form then passes the strict parse in QtDesktop::OpenUrl as well.
        const QUrl parsed(Q(checked.target), QUrl::StrictMode);
        if (!parsed.isValid()) return {false, "The address is not valid: " + target};
        url = S(parsed.toString(QUrl::FullyEncoded));
        break;
    }
    case os::ShellTargetKind::LocalFile: {
        const QMimeDatabase mimes;
        if (IsRunnableType(mimes.mimeTypeForFile(Q(checked.target))))
            return {false, "A program file is not opened: " + target};
        // A desktop resolves no relative file address: the file is named by its absolute path.
        url = S(QUrl::fromLocalFile(QFileInfo(Q(checked.target)).absoluteFilePath()).toString(QUrl::FullyEncoded));
        break;
    }
    }
    // An empty string means success, so a desktop that fails must give a non-empty reason.
    std::string error = CurrentDesktop().OpenUrl(url);
    if (!error.empty()) return {false, error};
    return {true, {}};
}

void SetClipboardText(const std::string& text) { CurrentDesktop().SetClipboardText(text); }
std::string GetClipboardText() { return CurrentDesktop().GetClipboardText(); }

}  // namespace ui
