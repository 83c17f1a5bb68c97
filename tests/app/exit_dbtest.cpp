// The end of the program while its usage count still waits for the database: the exit never waits
// for it, whether the database host accepts the connection and answers nothing or the usage table
// is locked. The count then ends by itself (or with the process).
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <utility>

#include "app/TorvelApp.h"
#include "entry/UsageCount.h"
#include "entry/UsageCountTesting.h"
#include "entry/WebAgentSettings.h"
#include "platform/db/Database.h"
#include "tests/support/PgTestServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiFixture.h"

namespace {

namespace pg = testsupport::pg;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A loopback TCP port that accepts a connection and never answers.
class SilentHost {
public:
    SilentHost() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_listener, 4) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            ADD_FAILURE() << "no loopback listener";
        m_port = ntohs(address.sin_port);
    }
    ~SilentHost() { Close(); }
    SilentHost(const SilentHost&) = delete;
    SilentHost& operator=(const SilentHost&) = delete;

    int Port() const { return m_port; }
    // Accepts the first connection that comes within `timeout`; false when none came.
    bool Accept(std::chrono::milliseconds timeout) {
        pollfd fd{m_listener, POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(timeout.count())) != 1) return false;
        m_accepted = ::accept(m_listener, nullptr, nullptr);
        return m_accepted >= 0;
    }
    void Close() {
        for (int* fd : {&m_accepted, &m_listener}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
    }

private:
    int m_listener = -1;
    int m_accepted = -1;
    int m_port = 0;
};

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds timeout) {
    const auto end = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

class ExitWithUsageCount : public testsupport::UiTest {
protected:
    void SetUp() override {
        pg::ClearClientEnvironment();
        if (const char* file = std::getenv("PGSERVICEFILE")) m_serviceFile = file;
        // The record names the user; this one belongs to this test only.
        env.system.userName = "exit-test-" + std::to_string(::getpid());
        const std::string passwords = tmp.write("pgpass", std::string("*:*:*:") + pg::kUsage.user + ":" + pg::kUsage.password + "\n");
        std::filesystem::permissions(passwords, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        Setting(tqres::kUsagePasswordFileEntry, passwords);
    }
    void TearDown() override {
        tqres::SetUsageThreadHooks({});
        if (torvel) torvel->ExitInstance();
        torvel.reset();
        // The count ends by itself before the next test changes what it may still read.
        EXPECT_TRUE(WaitFor([] { return !tqres::AnyUsageCountRunning(); }, 30s));
        if (m_serviceFile) setenv("PGSERVICEFILE", m_serviceFile->c_str(), 1);
        else unsetenv("PGSERVICEFILE");
    }

    void Setting(const char* entry, const std::string& value) {
        app.WriteProfileString(tqres::kInstallationSection, entry, value);
    }

    // Starts the program, waits until `waiting` sees its usage count waiting for the database and
    // ends the program: the time the end took.
    Clock::duration StartAndExit(const std::function<bool()>& waiting) {
        torvel = std::make_unique<CTorvelApp>();
        EXPECT_TRUE(torvel->InitInstance());
        ui::testing::ProcessEvents();  // the File Open posted at start (no script: cancelled)
        EXPECT_TRUE(waiting()) << "the usage count did not reach the database";
        EXPECT_TRUE(tqres::AnyUsageCountRunning());
        const auto start = Clock::now();
        EXPECT_EQ(torvel->ExitInstance(), 0);
        torvel.reset();
        return Clock::now() - start;
    }

    testsupport::TempDir tmp;
    std::unique_ptr<CTorvelApp> torvel;

private:
    std::optional<std::string> m_serviceFile;
};

TEST_F(ExitWithUsageCount, DoesNotWaitForAHostThatAnswersNothing) {
    SilentHost host;
    setenv("PGSERVICEFILE",
           tmp.write("pg_service.conf", "[silent]\nhost=127.0.0.1\nport=" + std::to_string(host.Port()) + "\ndbname=torvel\n")
               .c_str(),
           1);
    Setting(tqres::kUsageServiceEntry, "silent");
    EXPECT_LT(StartAndExit([&] { return host.Accept(15s); }), 1s);
    host.Close();
}

TEST_F(ExitWithUsageCount, DoesNotWaitWhileTheUsageTableIsLocked) {
    Setting(tqres::kUsageServiceEntry, pg::kService);
    Setting(tqres::kUsageStatementTimeoutEntry, "2");
    // The server's superuser holds the lock in a transaction of its own.
    db::CConnection admin;
    db::LogonOptions options;
    options.passwordFile = std::string(TORVEL_BINARY_DIR) + "/pgserver/superuser.pgpass";
    admin.Logon("postgres", "", pg::kService, options);
    db::CStream(1, "BEGIN", admin);
    db::CStream(1, "LOCK TABLE oracletracker.usage IN EXCLUSIVE MODE", admin);
    // The activity is read on a connection of its own, one statement per transaction: a transaction
    // sees the activity as its first look found it.
    db::CConnection observer;
    observer.Logon("postgres", "", pg::kService, options);
    // The count logs on only once the first look has found it not yet waiting, as on a busy machine.
    std::promise<void> lookedOnce;
    bool looked = false;
    tqres::SetUsageThreadHooks({[firstLook = lookedOnce.get_future().share()] { firstLook.wait_for(30s); }, {}});
    auto waitsForTheLock = [&] {
        return WaitFor([&] {
            db::CStream s(1, "SELECT count(*) FROM pg_stat_activity WHERE usename = :U<char[64]> AND wait_event_type = 'Lock'", observer);
            s << std::string(pg::kUsage.user);
            int n = 0;
            s >> n;
            if (!std::exchange(looked, true)) lookedOnce.set_value();
            return n > 0;
        }, 15s);
    };
    EXPECT_LT(StartAndExit(waitsForTheLock), 1s);

    // With the lock still held, the call gives up after its statement timeout: nothing counted.
    EXPECT_TRUE(WaitFor([] { return !tqres::AnyUsageCountRunning(); }, 15s));
    db::CStream counted(1, "SELECT count(*) FROM oracletracker.usage WHERE record LIKE :R<char[200]>", admin);
    counted << "%|" + env.system.userName + "|%";
    int n = -1;
    counted >> n;
    EXPECT_EQ(n, 0);
}

}  // namespace
