// Where a failure goes: the user's command that runs, the text a failure is told by, the message
// box that tells it, the guards of the layer's event handlers and of the user's commands, the catch
// of every event Qt delivers, the entry catch of what Qt calls while it draws, and the modal run
// of a Qt dialog. Only the layer's own sources (and the painted items of the grid and the chart)
// include it.
//
// A failure is told by the step that failed. The user's command that fails is told by its name
// ("<command> failed: <text>"), and the command has stopped. A failure that ends no command (an
// event's handler, a button of a dialog that stays open) is told by its text alone, and what was
// running goes on. Work that Qt runs again by itself (a drawing, the idle update) tells its first
// failure of the run by what it is, and no more.
#pragma once

#include <string>

class QDialog;
class QEvent;
class QPainter;

namespace ui::detail {

// The user's command that runs at the moment (a menu item, a toolbar button, an accelerator), by
// name, while the scope lives; nested scopes stack. The scope refers to `name`, which outlives it.
class CommandScope {
public:
    explicit CommandScope(const std::string& name) noexcept;
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;
    // The innermost running command's name, "" when none runs.
    static const std::string& Current() noexcept;

private:
    const std::string& m_name;
    const CommandScope* m_outer;
};

// The text of the exception being handled, as the user reads it: "Not enough memory." for a
// refused allocation, a standard exception's own text, else "Unknown error.". Only inside a
// catch handler.
std::string CurrentExceptionText();

// Reports a failure in an error message box, as the failure of `what` when it is not empty
// ("<what> failed: <text>"). Never throws: a report that cannot be shown goes to the standard
// error.
void ReportFailure(const std::string& text, const std::string& what) noexcept;
// Reports the exception being handled (only inside a catch handler) by its text. Never throws.
void ReportCurrentException() noexcept;

// Calls `f`, reporting an exception that escapes it in an error message box. Nothing escapes.
template <class F>
void Guarded(F&& f) noexcept {
    try {
        f();
    } catch (...) {
        ReportCurrentException();
    }
}

// Runs the user's command `f` named by what `name()` answers: a failure that escapes it ends it and
// is reported naming it. Nothing escapes.
template <class Name, class F>
void GuardedCommand(Name&& name, F&& f) noexcept {
    std::string command;
    try {
        command = name();
        const CommandScope scope(command);
        f();
    } catch (...) {
        std::string text;
        try {
            text = CurrentExceptionText();
        } catch (...) {
        }
        ReportFailure(text, command);
    }
}

// Work that Qt runs again by itself, by what it is.
enum class Recurring {
    ChartDrawing,   // "Drawing the chart"
    GridDrawing,    // "Drawing the grid"
    WindowDrawing,  // "Drawing the window": a window's own painting
    IdleUpdate,     // "Updating the toolbar": the toolbar's and the status bar's idle update
};
// Reports the exception being handled (only inside a catch handler) as the failure of `work`, the
// first time in the run that `work` fails: it runs again at each repaint or idle time, and what it
// could not do shows as it is. The message box comes once the event loop takes its next events:
// what Qt calls while it paints may not run a loop of its own. Never throws.
void ReportRecurringFailure(Recurring work) noexcept;

// Delivers `event` by `deliver` (Qt's own delivery), reporting what escapes the event's handler
// instead of letting it go on into Qt, which does not let exceptions pass through its event loops:
// a failure of a window's painting as such, any other by its text. Answers what `deliver`
// answers, false after a failure.
void ReportEventFailure(const QEvent* event) noexcept;
template <class F>
bool GuardedEvent(const QEvent* event, F&& deliver) noexcept {
    try {
        return deliver();
    } catch (...) {
        ReportEventFailure(event);
        return false;
    }
}

// Saves a painter's state and restores it when it goes, also when a failure leaves the drawing
// part way: the painter Qt lends a callback is given back as it came.
class SavedPainter {
public:
    explicit SavedPainter(QPainter& painter);
    ~SavedPainter();
    SavedPainter(const SavedPainter&) = delete;
    SavedPainter& operator=(const SavedPainter&) = delete;

private:
    QPainter& m_painter;
};

// Runs a Qt dialog modally in a loop of its own until it is done, hidden or destroyed, and answers
// its result (Rejected for a dialog that is gone), as QDialog::exec does. A failure that leaves the
// loop hides the dialog and goes on to the caller: QDialog::exec would leave the dialog pointing
// at its ended loop, which the dialog's destructor then quits.
int ExecDialog(QDialog& dialog);

}  // namespace ui::detail
