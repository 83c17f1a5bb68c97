// The side effects of the user interface that a test cannot observe on a headless machine go
// through one desktop object: message boxes, modal runs, the wait cursor, shell open, clipboard,
// beep and file dialogs. The program uses the Qt desktop; tests install a recording one (the
// test-support target, tests/support/Testing.h).
#pragma once

#include <string>

#include "platform/ui/Types.h"

class QImage;

namespace ui {

class CWnd;
class CDialog;
struct FileDialogRequest;

class Desktop {
public:
    virtual ~Desktop();
    // Shows a message box; answers IDOK, IDCANCEL, IDYES or IDNO.
    virtual int MessageBox(CWnd* owner, const std::string& text, const std::string& caption,
                           UINT type) = 0;
    // Called by DoModal once OnInitDialog has run and the dialog is still open: true when the
    // desktop ran the dialog itself (a test's script), false to run the modal loop.
    virtual bool RunModal(CDialog& dialog) = 0;
    virtual void SetWaitCursor(bool on) = 0;
    // Opens an address or a local file already checked by ShellOpen (a local file is given as a
    // "file://" address). Returns "" on success, else the reason of the failure.
    virtual std::string OpenUrl(const std::string& url) = 0;
    virtual void Beep() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string GetClipboardText() = 0;
    virtual void SetClipboardImage(const QImage& image) = 0;
    // Runs an open or save file dialog (FileDialog.h); answers the chosen full path (UTF-8), ""
    // when the user cancels. The default shows the Qt file dialog.
    virtual std::string ChooseFile(CWnd* owner, const FileDialogRequest& request);
};

// The desktop in use (the Qt desktop unless a test installed another).
Desktop& CurrentDesktop();
// Installs `desktop` (not owned; nullptr restores the Qt desktop); returns the one it replaces.
Desktop* SetDesktop(Desktop* desktop);

// The application's title, as the application object holds it ("" without one).
std::string AfxGetAppName();

// A message box with the application title as caption.
int AfxMessageBox(const std::string& text, UINT type = MB_OK);

void MessageBeep();

// Shows the wait cursor while it lives; nested ones count.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // Shows the wait cursor again after something (a message box) reset it.
    void Restore();
};

struct ShellOpenResult {
    bool ok = false;
    std::string error;  // the reason, for the caller to show
};

// The shell's "open": an http, https or mailto address, or an existing regular local file with
// the desktop's default application. Never executes anything: a file with an execute bit, or of
// a program or desktop-entry type, is refused.
ShellOpenResult ShellOpen(const std::string& target);

// Clipboard texts are UTF-8.
void SetClipboardText(const std::string& text);
std::string GetClipboardText();

}  // namespace ui
