// Test doubles of the user-interface layer: a desktop that records message boxes, opened
// addresses, beeps and the wait cursor, answers message boxes as scripted and runs each modal
// dialog through a script instead of a modal loop; a test environment that installs it with a
// private profile folder; and helpers that act on a dialog as a user would.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FakeSystem.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Services.h"

class QPoint;
class QWidget;

namespace ui {
class CDialog;
}

namespace ui::testing {

struct RecordedMessage {
    std::string text;
    std::string caption;
    UINT type = 0;
    UINT Icon() const { return type & MB_ICONMASK; }
    UINT Buttons() const { return type & MB_TYPEMASK; }
};

class FakeDesktop : public Desktop {
public:
    using Script = std::function<void(CDialog&)>;

    // The answers of the next message boxes, in order; without one, the first button's answer.
    void AnswerNextMessages(std::initializer_list<int> answers) { m_answers.insert(m_answers.end(), answers); }
    // The script of the next modal dialog (of template `templateId` when not 0). The script acts on
    // the dialog after OnInitDialog; a dialog it leaves open ends with IDCANCEL.
    void ExpectDialog(Script script, unsigned templateId = 0);

    // True: dialogs run the layer's real modal loop (a test then ends them from timers).
    bool useModalLoop = false;

    std::vector<RecordedMessage> messages;
    std::vector<unsigned> ranDialogs;      // templates of the dialogs a script ran
    std::vector<unsigned> unexpectedDialogs;  // dialogs that found no script (ended with IDCANCEL)
    std::vector<std::string> openedUrls;
    std::string openFailure;               // "" opens successfully, else the failure text
    int beeps = 0;
    int waitCursorOn = 0;                  // times the wait cursor was turned on
    bool waitCursorShown = false;
    std::string clipboardText;
    int clipboardImages = 0;
    int clipboardImageWidth = 0;  // of the last picture put on the clipboard
    int clipboardImageHeight = 0;
    // Every file dialog asked for, and the answers of the next ones in order ("" cancels; without
    // an answer the dialog is cancelled).
    std::vector<FileDialogRequest> fileDialogs;
    void AnswerNextFileDialogs(std::initializer_list<std::string> paths) {
        m_fileAnswers.insert(m_fileAnswers.end(), paths);
    }

    int MessageBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type) override;
    bool RunModal(CDialog& dialog) override;
    void SetWaitCursor(bool on) override;
    std::string OpenUrl(const std::string& url) override;
    void Beep() override { ++beeps; }
    void SetClipboardText(const std::string& text) override { clipboardText = text; }
    std::string GetClipboardText() override { return clipboardText; }
    void SetClipboardImage(const QImage& image) override;
    std::string ChooseFile(CWnd*, const FileDialogRequest& request) override {
        fileDialogs.push_back(request);
        if (m_fileAnswers.empty()) return {};
        std::string answer = m_fileAnswers.front();
        m_fileAnswers.pop_front();
        return answer;
    }

private:
    std::deque<int> m_answers;
    std::deque<std::string> m_fileAnswers;
    std::deque<std::pair<unsigned, Script>> m_scripts;
};

// Makes sure a Qt application exists (on the offscreen platform unless one was chosen).
void EnsureApplication();

// For one test: the Qt application, a fake desktop, a fake system and a profile in a private
// folder that the environment removes again.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    FakeDesktop desktop;
    os::FakeSystem system;
    const std::string& ProfileFolder() const { return m_folder; }

private:
    std::string m_folder;
    Desktop* m_previousDesktop;
    const os::System* m_previousSystem;
};

// Pixels of dialog units of an 8-point template, measured here from the dialog face's stand-in
// (Liberation Sans, 11 pixels): a horizontal unit is a quarter of the average width of the 52
// letters, a vertical unit an eighth of the line height.
int PixelsX(int dialogUnits);
int PixelsY(int dialogUnits);

// Acting on a dialog as the user would. A click goes to the middle of the control through the
// top-level window's hit test, as a mouse click does: whatever is found there gets it.
void Click(CDialog& dialog, int id);
void PressEscape(CDialog& dialog);
void PressEnter(CDialog& dialog);
void CloseBox(CDialog& dialog);
// A left click in the middle of a control of any kind.
void ClickControl(CDialog& dialog, int id);
// A left click, or a double click, at `local` in `w`, through the top-level window's hit test.
void ClickAt(QWidget* w, const QPoint& local);
void DoubleClickAt(QWidget* w, const QPoint& local);
// Chooses item `index` of a combo box as the user would.
void ChooseItem(CDialog& dialog, int id, int index);
// The texts of a combo box's items as the program reads them, in their order (none if the control
// is no combo box).
std::vector<std::string> ComboItems(CDialog& dialog, int id);
void TypeText(CDialog& dialog, int id, const std::string& text);
// Delivers the events that are waiting (window system, queued calls).
void ProcessEvents();
// Shows the dialog (off screen) as the modal loop would.
void Show(CDialog& dialog);
// Drags the dialog's window edges: the outer rectangle moves by the given amounts per edge.
void DragEdges(CDialog& dialog, int dLeft, int dTop, int dRight, int dBottom);
// Maximises or restores the window as its title bar would.
void Maximize(CDialog& dialog);
void Restore(CDialog& dialog);
// Shows the dialog off screen, lets it paint and saves it as a PNG; false on failure.
bool SavePicture(CDialog& dialog, const std::string& path);
// The tooltip text (rich text) of a control.
std::string ToolTipOf(CDialog& dialog, int id);
// Whether push button `id` is the default button.
bool IsDefaultButton(CDialog& dialog, int id);
// Whether static `id` draws the same pixels as a plain label (same font, palette, wrapping,
// alignment, frame and geometry) that shows `shown` as it stands; mnemonics are drawn without their
// underline for the comparison.
bool ShowsAsPlain(CDialog& dialog, int id, const std::string& shown);

}  // namespace ui::testing
