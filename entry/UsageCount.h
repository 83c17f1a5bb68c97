// The usage count: every start of the program adds one row to the crash-test database, through a
// worker thread that logs on with an account of its own, calls the counting function once and ends.
// No failure of it ever reaches the user. The account comes from the "Installation" settings: its
// user, its service and the libpq password file that holds its password (the password is never a
// setting); without a password the thread ends quietly.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/db/Database.h"

namespace ui {
class CWinApp;
}

namespace tqres {

inline constexpr const char* kUsageUserEntry = "UsageCountUser";
inline constexpr const char* kUsageServiceEntry = "UsageCountService";
inline constexpr const char* kUsagePasswordFileEntry = "UsageCountPasswordFile";
inline constexpr const char* kUsageConnectTimeoutEntry = "UsageCountConnectTimeout";
inline constexpr const char* kDefaultUsageUser = "www_user";
inline constexpr int kDefaultUsageConnectTimeout = 10;

struct UsageAccount {
    std::string user = kDefaultUsageUser;
    std::string service;
    std::string passwordFile;
    int connectTimeoutSeconds = kDefaultUsageConnectTimeout;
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

// Runs the count on a thread of its own from Start; the destructor (or Join) waits for its end,
// which the connect timeout bounds.
class CUsageCounter {
public:
    CUsageCounter() = default;
    ~CUsageCounter() { Join(); }
    CUsageCounter(const CUsageCounter&) = delete;
    CUsageCounter& operator=(const CUsageCounter&) = delete;

    // Takes the title, the user of the process and the time now, and starts the thread.
    void Start(const UsageAccount& account, const std::string& title);
    void Join();
    // The exit code of the last run, -1 while none ended.
    int GetExitCode() const { return m_exitCode; }

private:
    std::thread m_thread;
    std::atomic<int> m_exitCode{-1};
};

}  // namespace tqres
