#include "entry/UsageCount.h"

#include <ctime>
#include <exception>

#include "entry/Secret.h"
#include "entry/SourceSelection.h"
#include "entry/WebAgentSettings.h"
#include "platform/os/System.h"
#include "platform/ui/App.h"

namespace tqres {

UsageAccount UsageAccountFromSettings(const ui::CWinApp& app) {
    UsageAccount account;
    account.user = app.GetProfileString(kInstallationSection, kUsageUserEntry, kDefaultUsageUser);
    account.service = app.GetProfileString(
        kInstallationSection, kUsageServiceEntry,
        app.GetProfileString(kInstallationSection, kServiceNameEntry, kDefaultServiceName));
    account.passwordFile = app.GetProfileString(kInstallationSection, kUsagePasswordFileEntry, "");
    account.connectTimeoutSeconds =
        app.GetProfileInt(kInstallationSection, kUsageConnectTimeoutEntry, kDefaultUsageConnectTimeout);
    return account;
}

std::string UsageLabel(const std::string& title) { return "Track Application: " + title; }

std::string UsageRecord(const std::string& title, const std::string& user,
                        std::chrono::system_clock::time_point when) {
    std::string time;
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    if (localtime_r(&t, &local)) {
        char text[64];
        if (std::strftime(text, sizeof text, "%m/%d/%Y %I:%M:%S %p", &local) > 0) time = text;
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
    Join();
    const os::System& system = os::CurrentSystem();
    const std::string label = UsageLabel(title);
    const std::string record = UsageRecord(title, system.UserName(), system.Now());
    m_exitCode = -1;
    m_thread = std::thread([this, account, label, record] { m_exitCode = TrackApplicationThread(account, label, record); });
}

void CUsageCounter::Join() {
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace tqres
