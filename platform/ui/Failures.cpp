#include "platform/ui/Failures.h"

#include <QtCore/QEventLoop>
#include <QtWidgets/QDialog>

#include <cstdio>
#include <exception>
#include <new>

#include "platform/ui/Services.h"
#include "platform/ui/Types.h"

namespace ui::detail {

namespace {
const CommandScope* g_command = nullptr;

// Writes to the standard error without allocating (it is unbuffered).
void WriteError(const char* text) noexcept {
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
}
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
        if (e.what() && *e.what()) return e.what();
    } catch (...) {
    }
    return "Unknown error.";
}

void ReportFailure(const std::string& text, const std::string& command) noexcept {
    const char* shown = text.empty() ? "Unknown error." : text.c_str();
    try {
        AfxMessageBox(command.empty() ? std::string(shown) : command + " failed: " + shown, MB_ICONERROR | MB_OK);
    } catch (...) {
        // Nothing could be shown (memory again): the failure is at least written down.
        if (!command.empty()) {
            std::fputs(command.c_str(), stderr);
            std::fputs(" failed: ", stderr);
        }
        WriteError(shown);
    }
}

void ReportCurrentException() noexcept {
    try {
        ReportFailure(CurrentExceptionText(), CommandScope::Current());
    } catch (...) {
        WriteError("Not enough memory.");
    }
}

void ReportException(const char* what) noexcept {
    try {
        ReportFailure(what ? std::string(what) : std::string(), CommandScope::Current());
    } catch (...) {
        WriteError(what && *what ? what : "Unknown error.");
    }
}

int ExecDialog(QDialog& dialog) {
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.setResult(0);
    dialog.setAttribute(Qt::WA_ShowModal, true);
    try {
        dialog.show();
        if (dialog.isVisible()) loop.exec(QEventLoop::DialogExec);
    } catch (...) {
        try {
            dialog.hide();
        } catch (...) {
            // The caller's dialog object takes its window away when it goes.
        }
        throw;
    }
    return dialog.result();
}

}  // namespace ui::detail
