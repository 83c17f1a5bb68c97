/*
 * Turns a caught exception into text and shows it in a message box, falling back to the standard
 * error when the report itself throws. The functions that take no text rethrow the exception in
 * flight to read it, so they need an active catch handler. Repeating work is told once per kind
 * through a flag table, by way of a queued timer call. The running command's name comes from
 * scopes chained through one unsynchronised global, and ExecDialog gives a Qt dialog a local event
 * loop that an exception can leave.
 */
#include "platform/ui/Failures.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QDialog>

#include <cstdio>
#include <exception>
#include <new>

#include "platform/ui/Services.h"
#include "platform/ui/Types.h"

namespace ui::detail {

namespace {

// Head of a chain of live scopes, each holding the previous head, so entering a command allocates
// nothing. Scopes must end in reverse order of their start.
const CommandScope* g_command = nullptr;

// Writes to the standard error without allocating (it is unbuffered).
void WriteError(const char* what, const char* text) noexcept {
    if (what && *what) {
        std::fputs(what, stderr);
        std::fputs(" failed: ", stderr);
    }
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
}

struct RecurringWork {
    const char* what;
    bool told;
};
// Indexed by the numeric value of Recurring, so the rows must keep the enumerators' order:
// GridDrawing is 1 and finds "Drawing the grid".
RecurringWork g_recurring[] = {
    {"Drawing the chart", false},
    {"Drawing the grid", false},
    {"Drawing the window", false},
    {"Updating the toolbar", false},
};

}  // namespace

CommandScope::CommandScope(const std::string& name) noexcept : m_name(name), m_outer(g_command) { g_command = this; }

CommandScope::~CommandScope() { g_command = m_outer; }

const std::string& CommandScope::Current() noexcept {
    static const std::string none;
    return g_command ? g_command->m_name : none;
}

std::string CurrentExceptionText() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "Not enough memory.";
    } catch (const std::exception& e) {
        // An empty text leaves the handler and reaches the shared fallback below.
        if (e.what() && *e.what()) return e.what();
    } catch (...) {
    }
    return "Unknown error.";
}

void ReportFailure(const std::string& text, const std::string& what) noexcept {
    const char* shown = text.empty() ? "Unknown error." : text.c_str();
    try {
        AfxMessageBox(what.empty() ? std::string(shown) : what + " failed: " + shown, MB_ICONERROR | MB_OK);
    } catch (...) {
        // Nothing could be shown (memory again): the failure is at least written down.
        WriteError(what.c_str(), shown);
    }
}

void ReportCurrentException() noexcept {
    try {
        ReportFailure(CurrentExceptionText(), {});
    } catch (...) {
        WriteError(nullptr, "Not enough memory.");
    }
}

void ReportRecurringFailure(Recurring work) noexcept {
    RecurringWork& recurring = g_recurring[static_cast<int>(work)];
    if (recurring.told) return;
    // Set before anything that can throw, so a report that fails is not tried again at the next
    // repaint.
    recurring.told = true;
    const char* what = recurring.what;
    try {
        std::string text = CurrentExceptionText();
        if (!QCoreApplication::instance()) return ReportFailure(text, what);
        // The text is moved into the callback because the exception is gone by then; `what` points
        // to a string literal and stays valid.
        QTimer::singleShot(0, QCoreApplication::instance(), [what, text = std::move(text)] { ReportFailure(text, what); });
    } catch (...) {
        WriteError(what, "Not enough memory.");
    }
}

void ReportEventFailure(const QEvent* event) noexcept {
    if (event && (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest))
        ReportRecurringFailure(Recurring::WindowDrawing);
    else
        ReportCurrentException();
}

SavedPainter::SavedPainter(QPainter& painter) : m_painter(painter) { m_painter.save(); }

SavedPainter::~SavedPainter() { m_painter.restore(); }

namespace {

// Ends a dialog's loop when the dialog is hidden by the program (not when the window system
// hides it, as it does a minimised window).
class EndOnHide final : public QObject {
public:
    explicit EndOnHide(QEventLoop& loop) : m_loop(loop) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous()) m_loop.quit();
        return false;
    }

private:
    QEventLoop& m_loop;
};

}  // namespace

int ExecDialog(QDialog& dialog) {
    // The loop ends as QDialog::exec's does: when the dialog is done, hidden or destroyed.
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    EndOnHide endOnHide(loop);
    const QPointer<QDialog> guard = &dialog;
    dialog.installEventFilter(&endOnHide);
    dialog.setResult(0);
    dialog.setAttribute(Qt::WA_ShowModal, true);
    try {
        dialog.show();
        // A dialog already closed during show() has sent its quit before the loop runs, where it
        // has no effect; entering the loop then would wait for a signal that has passed.
        if (dialog.isVisible()) loop.exec(QEventLoop::DialogExec);
    } catch (...) {
        if (guard) {
            try {
                dialog.hide();
            } catch (...) {
                // The caller's dialog object takes its window away when it goes.
            }
        }
        // The inner handler has ended by here, so this rethrows the failure from the loop, not one
        // from hide().
        throw;
    }
    return guard ? dialog.result() : int(QDialog::Rejected);
}

}  // namespace ui::detail
