// Where a failure goes: the user's command that runs at the moment, the text a failure is told by,
// the message box that tells it, the guards of the layer's event handlers and of the user's
// commands, the catch of every event Qt delivers, and the modal run of a Qt dialog. Only the
// layer's own sources (and the painted items of the grid and the chart) include it.
#pragma once

#include <string>

class QDialog;

namespace ui::detail {

// The user's command that runs at the moment (a menu item, a toolbar button, an accelerator), by
// name, while the scope lives; nested scopes stack. A failure reported meanwhile names the
// innermost one. The scope refers to `name`, which outlives it.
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

// Reports a failure in an error message box, named after `command` when it is not empty ("<command>
// failed: <text>"). Never throws: a report that cannot be shown goes to the standard error.
void ReportFailure(const std::string& text, const std::string& command) noexcept;
// Reports the exception being handled (only inside a catch handler), named after the running
// command. Never throws.
void ReportCurrentException() noexcept;
// Reports `what` ("Unknown error." when empty), named after the running command. Never throws.
void ReportException(const char* what) noexcept;

// Calls `f`, reporting an exception that escapes it in an error message box. Nothing escapes.
template <class F>
void Guarded(F&& f) noexcept {
    try {
        f();
    } catch (...) {
        ReportCurrentException();
    }
}

// Runs the user's command `f` named by what `name()` answers: a failure is reported naming it, and
// so are the failures reported while it runs (in the dialogs it opens). Nothing escapes.
template <class Name, class F>
void GuardedCommand(Name&& name, F&& f) noexcept {
    std::string command;
    try {
        command = name();
        CommandScope scope(command);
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

// Delivers an event by `deliver` (Qt's own delivery), reporting what escapes the event's handler
// instead of letting it go on into Qt, which does not let exceptions pass through its event loops.
// Answers what `deliver` answers, false after a failure.
template <class F>
bool GuardedEvent(F&& deliver) noexcept {
    try {
        return deliver();
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

// Runs a Qt dialog modally until it is done, in a loop of its own, and answers its
// result, as QDialog::exec does. A failure that leaves the loop hides the dialog and goes on to
// the caller: QDialog::exec would leave the dialog pointing at its ended loop, which the dialog's
// destructor then quits.
int ExecDialog(QDialog& dialog);

}  // namespace ui::detail
