// The usage count: every start of the program adds one row to the crash-test database, through a
// worker thread that logs on with an account of its own, calls the counting function once and ends.
// No failure of it ever reaches the user, and nothing waits for it: the program may end while the
// thread still waits for the database (EndProcess). The account comes from the "Installation"
// settings: its user, its service, the libpq password file that holds its password (the password
// is never a setting) and the seconds its logon and its call may take; without a password the
// thread ends quietly.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/db/Database.h"

namespace ui {
class CWinApp;
}

namespace tqres {

inline constexpr const char* kUsageUserEntry = "UsageCountUser";
inline constexpr const char* kUsageServiceEntry = "UsageCountService";
inline constexpr const char* kUsagePasswordFileEntry = "UsageCountPasswordFile";
inline constexpr const char* kUsageConnectTimeoutEntry = "UsageCountConnectTimeout";
inline constexpr const char* kUsageStatementTimeoutEntry = "UsageCountStatementTimeout";
inline constexpr const char* kDefaultUsageUser = "www_user";
inline constexpr int kDefaultUsageConnectTimeout = 10;
inline constexpr int kDefaultUsageStatementTimeout = 10;

struct UsageAccount {
    std::string user = kDefaultUsageUser;
    std::string service;
    std::string passwordFile;
    int connectTimeoutSeconds = kDefaultUsageConnectTimeout;
    int statementTimeoutSeconds = kDefaultUsageStatementTimeout;
};

// The account of the installation's settings; the service defaults to the database service of the
// entry dialog.
UsageAccount UsageAccountFromSettings(const ui::CWinApp& app);

// "Track Application: " and the title.
std::string UsageLabel(const std::string& title);
// Title, "|", user, "|", the local time as "%m/%d/%Y %I:%M:%S %p".
std::string UsageRecord(const std::string& title, const std::string& user,
                        std::chrono::system_clock::time_point when);

// The connection of the usage count and its account texts, wiped when it goes.
class COTLLogin {
public:
    COTLLogin();
    ~COTLLogin();
    COTLLogin(const COTLLogin&) = delete;
    COTLLogin& operator=(const COTLLogin&) = delete;

    db::CConnection connection;
    std::string userName;
    std::string password;
    std::string serviceName;
};

// Logs on, counts one start with the label and the record as bound texts and logs off: 0 after the
// call, 1 after any failure (nothing is shown, logged or retried).
int TrackApplicationThread(const UsageAccount& account, const std::string& label, const std::string& record);

// What a run of the count shares with its thread (UsageCount.cpp).
struct UsageRun;

// Runs the count on a thread of its own from Start. Nothing waits for its database work: the thread
// works only on copies it takes at the start and on a small state it shares with the counter, so it
// may outlive the counter and the application (the thread itself is kept for EndProcess).
class CUsageCounter {
public:
    CUsageCounter() = default;
    CUsageCounter(const CUsageCounter&) = delete;
    CUsageCounter& operator=(const CUsageCounter&) = delete;

    // Takes the title, the user of the process and the time now, and starts the thread.
    void Start(const UsageAccount& account, const std::string& title);
    // The exit code of the last run, -1 while it runs or when none was started.
    int GetExitCode() const;
    // Waits at most `timeout` for the last run to end and answers GetExitCode.
    int WaitForExitCode(std::chrono::milliseconds timeout) const;

    // Ends the process with `code` whatever its count threads do. While one still runs its logon
    // or its call, at once and without the exit handlers, which would tear down the database
    // client's libraries under it; the end then takes no lock that thread may hold (it flushes the
    // standard output only when that is free). Otherwise after joining every count thread, so that
    // no thread still releases its per-thread state of those libraries while the exit handlers run.
    [[noreturn]] static void EndProcess(int code);

private:
    std::shared_ptr<UsageRun> m_run;
};

}  // namespace tqres
