#include "entry/UsageCount.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <locale>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "entry/Secret.h"
#include "entry/SourceSelection.h"
#include "entry/UsageCountTesting.h"
#include "entry/WebAgentSettings.h"
#include "platform/os/System.h"
#include "platform/ui/App.h"

namespace tqres {

// The exit code of a run, -1 until its thread has done its database work.
struct UsageRun {
    std::mutex mutex;
    std::condition_variable ended;
    int exitCode = -1;

    void End(int code) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            exitCode = code;
        }
        ended.notify_all();
    }
    // Whether its thread still runs its logon or its call.
    bool Working() {
        std::lock_guard<std::mutex> lock(mutex);
        return exitCode == -1;
    }
};

namespace {

// The count threads of the process, each with its run, and the seams the threads started next
// take. Made once and never destroyed, so that the exit handlers never destroy a thread that still
// runs.
struct CountThreads {
    struct Entry {
        std::thread thread;
        std::shared_ptr<UsageRun> run;
    };
    std::mutex mutex;
    std::vector<Entry> entries;
    UsageThreadHooks hooks;

    // With the mutex held.
    bool AnyWorking() const {
        return std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.run->Working(); });
    }
};

CountThreads& Threads() {
    static CountThreads* const threads = new CountThreads;
    return *threads;
}

}  // namespace

UsageAccount UsageAccountFromSettings(const ui::CWinApp& app) {
    UsageAccount account;
    account.user = app.GetProfileString(kInstallationSection, kUsageUserEntry, kDefaultUsageUser);
    account.service = app.GetProfileString(
        kInstallationSection, kUsageServiceEntry,
        app.GetProfileString(kInstallationSection, kServiceNameEntry, kDefaultServiceName));
    account.passwordFile = app.GetProfileString(kInstallationSection, kUsagePasswordFileEntry, "");
    account.connectTimeoutSeconds =
        app.GetProfileInt(kInstallationSection, kUsageConnectTimeoutEntry, kDefaultUsageConnectTimeout);
    account.statementTimeoutSeconds =
        app.GetProfileInt(kInstallationSection, kUsageStatementTimeoutEntry, kDefaultUsageStatementTimeout);
    return account;
}

std::string UsageLabel(const std::string& title) { return "Track Application: " + title; }

std::string UsageRecord(const std::string& title, const std::string& user,
                        std::chrono::system_clock::time_point when) {
    std::string time;
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    if (localtime_r(&t, &local)) {
        // In the C locale whatever the user's: AM and PM, never the user's words (or none).
        std::ostringstream text;
        text.imbue(std::locale::classic());
        text << std::put_time(&local, "%m/%d/%Y %I:%M:%S %p");
        time = text.str();
    }
    return title + "|" + user + "|" + time;
}

COTLLogin::COTLLogin() = default;

COTLLogin::~COTLLogin() {
    WipeText(userName);
    WipeText(password);
    WipeText(serviceName);
    connection.Logoff();
}

int TrackApplicationThread(const UsageAccount& account, const std::string& label, const std::string& record) {
    // Without a password file there is no password to log on with.
    if (account.passwordFile.empty()) return 1;
    try {
        COTLLogin login;
        login.userName = account.user;
        login.serviceName = account.service;
        db::LogonOptions options;
        options.passwordFile = account.passwordFile;
        options.timeoutSeconds = account.connectTimeoutSeconds > 0 ? account.connectTimeoutSeconds
                                                                   : kDefaultUsageConnectTimeout;
        options.statementTimeoutSeconds = account.statementTimeoutSeconds > 0 ? account.statementTimeoutSeconds
                                                                               : kDefaultUsageStatementTimeout;
        // The account may do nothing but count.
        options.readPasswordState = false;
        login.connection.Logon(login.userName, login.password, login.serviceName, options);
        db::CStream call(1, "SELECT oracletracker.counter(:LABEL<char[1024]>, :RECORD<char[2048]>)",
                         login.connection);
        call << label << record;
        call.close();
        return 0;
    } catch (...) {
        return 1;
    }
}

void CUsageCounter::Start(const UsageAccount& account, const std::string& title) {
    const os::System& system = os::CurrentSystem();
    auto run = std::make_shared<UsageRun>();
    m_run = run;
    std::string label = UsageLabel(title);
    std::string record = UsageRecord(title, system.UserName(), system.Now());
    CountThreads& threads = Threads();
    std::lock_guard<std::mutex> lock(threads.mutex);
    CountThreads::Entry& entry = threads.entries.emplace_back();
    entry.run = run;
    try {
        // The thread owns its copies and shares only `run`; EndProcess joins it.
        entry.thread = std::thread([run, account, label = std::move(label), record = std::move(record),
                                    hooks = threads.hooks] {
            if (hooks.beforeLogon) hooks.beforeLogon();
            run->End(TrackApplicationThread(account, label, record));
            if (hooks.afterEnd) hooks.afterEnd();
        });
    } catch (const std::system_error&) {
        threads.entries.pop_back();
        run->End(1);
    }
}

int CUsageCounter::GetExitCode() const {
    if (!m_run) return -1;
    std::lock_guard<std::mutex> lock(m_run->mutex);
    return m_run->exitCode;
}

int CUsageCounter::WaitForExitCode(std::chrono::milliseconds timeout) const {
    if (!m_run) return -1;
    std::unique_lock<std::mutex> lock(m_run->mutex);
    m_run->ended.wait_for(lock, timeout, [&] { return m_run->exitCode != -1; });
    return m_run->exitCode;
}

void CUsageCounter::EndProcess(int code) {
    {
        CountThreads& threads = Threads();
        // Held to the end, so that no count starts meanwhile.
        std::lock_guard<std::mutex> lock(threads.mutex);
        if (threads.AnyWorking()) {
            // Only the program's own output, and only while no one holds it: a count's thread holds
            // the lock of a stream it reads (libpq's service file) for as long as the read blocks.
            if (ftrylockfile(stdout) == 0) {
                fflush_unlocked(stdout);
                funlockfile(stdout);
            }
            std::_Exit(code);
        }
        // Each has only its own end left.
        for (CountThreads::Entry& entry : threads.entries) entry.thread.join();
        threads.entries.clear();
    }
    std::exit(code);
}

void SetUsageThreadHooks(UsageThreadHooks hooks) {
    CountThreads& threads = Threads();
    std::lock_guard<std::mutex> lock(threads.mutex);
    threads.hooks = std::move(hooks);
}

bool AnyUsageCountRunning() {
    CountThreads& threads = Threads();
    std::lock_guard<std::mutex> lock(threads.mutex);
    return threads.AnyWorking();
}

}  // namespace tqres
