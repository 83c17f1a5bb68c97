// The usage count against the test server: one row per start under the counting account, nothing
// without its password file, and a clean end of a process that leaves as its count ends.
#include <pthread.h>
#include <semaphore.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "entry/UsageCount.h"
#include "platform/db/Database.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/PgTestServer.h"
#include "tests/support/TempDir.h"

namespace {

namespace pg = testsupport::pg;

// A child process of the test below, run in place of the tests when the variable names the password
// file: starts one count with the title of the second variable and ends the process the moment the
// count's thread has counted itself done. The thread's own end is held at its first per-thread
// destructor (a key made before the database client's) until the exit handlers begin, or for at
// most 100 ms when nothing comes to them meanwhile; so the client libraries release the thread's
// state while the exit handlers tear them down, unless the end of the process keeps them apart.
// Exit status 0 when the count was made.
constexpr const char* kChildPasswordFile = "TORVEL_USAGE_CHILD_PASSWORD_FILE";
constexpr const char* kChildTitle = "TORVEL_USAGE_CHILD_TITLE";

sem_t g_ending;
sem_t g_exiting;
sem_t g_resumed;
pthread_key_t g_heldEnd;

void WaitAtMost(sem_t& sem, std::chrono::milliseconds limit) {
    timespec until{};
    clock_gettime(CLOCK_REALTIME, &until);
    const long long ns = until.tv_nsec + std::chrono::nanoseconds(limit).count();
    until.tv_sec += static_cast<time_t>(ns / 1000000000);
    until.tv_nsec = static_cast<long>(ns % 1000000000);
    while (sem_timedwait(&sem, &until) != 0 && errno == EINTR) {
    }
}

const bool g_childRun = [] {
    const char* passwordFile = std::getenv(kChildPasswordFile);
    if (!passwordFile) return false;
    sem_init(&g_ending, 0, 0);
    sem_init(&g_exiting, 0, 0);
    sem_init(&g_resumed, 0, 0);
    pthread_key_create(&g_heldEnd, [](void*) {
        WaitAtMost(g_exiting, std::chrono::milliseconds(100));
        sem_post(&g_resumed);
    });
    tqres::SetUsageThreadHooks({{}, [] {
                                    pthread_setspecific(g_heldEnd, &g_heldEnd);
                                    sem_post(&g_ending);
                                }});
    tqres::UsageAccount account;
    account.service = pg::kService;
    account.passwordFile = passwordFile;
    tqres::CUsageCounter counter;
    counter.Start(account, std::getenv(kChildTitle) ? std::getenv(kChildTitle) : "");
    while (sem_wait(&g_ending) != 0) {
    }
    // Made after the client libraries' own, so it runs before them.
    std::atexit([] {
        sem_post(&g_exiting);
        WaitAtMost(g_resumed, std::chrono::milliseconds(100));
    });
    tqres::CUsageCounter::EndProcess(counter.GetExitCode() == 0 ? 0 : 3);
}();

class UsageCount : public ::testing::Test {
protected:
    testsupport::TempDir tmp;
    os::FakeSystem fakeSystem;
    void SetUp() override { pg::ClearClientEnvironment(); }

    std::string PasswordFile(const std::string& password) {
        const std::string path = tmp.write("pgpass", std::string("*:*:*:") + pg::kUsage.user + ":" + password + "\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        return path;
    }
    // A name of this run of the test, so that rows of earlier runs on the same server do not count.
    static std::string RunName() {
        return std::to_string(::getpid()) + "-" +
               std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
    }
    // The records counted with the label, read as the reading account.
    std::vector<std::string> Counted(const std::string& label) {
        db::CConnection c;
        c.Logon(pg::kUser.user, pg::kUser.password, pg::kService);
        db::CStream s(10, "SELECT record, account FROM oracletracker.usage WHERE label = :L<char[200]> ORDER BY id", c);
        s << label;
        std::vector<std::string> rows;
        while (!s.eof()) {
            std::string record, account;
            s >> record >> account;
            rows.push_back(record + " by " + account);
        }
        return rows;
    }
};

TEST_F(UsageCount, EveryStartAddsOneRowWithItsTextsWhateverTheUsersLocale) {
    fakeSystem.userName = "o'brien";
    std::tm t{};
    t.tm_year = 2011 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_sec = 9;
    t.tm_isdst = -1;
    fakeSystem.now = std::chrono::system_clock::from_time_t(std::mktime(&t));
    os::ScopedSystem scoped(fakeSystem);
    tqres::UsageAccount account;
    account.service = pg::kService;
    account.passwordFile = PasswordFile(pg::kUsage.password);
    // The C locale, and one whose am/pm texts are empty (scripts/install-deps installs it).
    for (const char* timeLocale : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(timeLocale);
        ASSERT_NE(std::setlocale(LC_TIME, timeLocale), nullptr) << "locale " << timeLocale << " is not installed";
        const std::string title = std::string("Torvel's count in ") + timeLocale + " " + RunName();
        tqres::CUsageCounter counter;
        counter.Start(account, title);
        EXPECT_EQ(counter.WaitForExitCode(std::chrono::seconds(30)), 0);
        std::setlocale(LC_TIME, "C");
        EXPECT_EQ(Counted("Track Application: " + title),
                  std::vector<std::string>{title + "|o'brien|03/07/2011 02:05:09 PM by www_user"});
    }
}

TEST_F(UsageCount, WithoutItsPasswordNothingIsCountedAndNothingWaits) {
    tqres::UsageAccount account;
    account.service = pg::kService;
    const std::string label = "Track Application: uncounted";
    // No password file, a file without the account's password, a service nobody answers.
    std::vector<tqres::UsageAccount> accounts(3, account);
    accounts[1].passwordFile = PasswordFile("wrong");
    accounts[2].passwordFile = accounts[1].passwordFile;
    accounts[2].service = "no_such_service";
    for (const auto& a : accounts) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(tqres::TrackApplicationThread(a, label, "record"), 1);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(a.connectTimeoutSeconds + 2));
    }
    EXPECT_TRUE(Counted(label).empty());
}

TEST_F(UsageCount, TheCountingAccountMayDoNothingButCount) {
    db::CConnection c;
    db::LogonOptions options;
    options.readPasswordState = false;
    c.Logon(pg::kUsage.user, pg::kUsage.password, pg::kService, options);
    std::string longestLabel = RunName();
    longestLabel.resize(1024, 'l');
    const std::string longest(2048, 'r');
    db::CStream(1, "SELECT oracletracker.counter(:L<char[1024]>, :R<char[2048]>)", c) << longestLabel << longest;
    for (const char* sql : {"SELECT record FROM oracletracker.usage",
                            "SELECT tstno FROM vehdb.test",
                            "SELECT state FROM quarvdb.password_state()",
                            "CREATE TEMPORARY TABLE scratch (t text)",
                            "CREATE TABLE public.scratch (t text)",
                            "SELECT lo_creat(-1)",
                            "SELECT lo_create(0)",
                            "SELECT lo_from_bytea(0, decode('00', 'hex'))",
                            "SELECT oracletracker.counter(repeat('l', 1025), 'record')",
                            "SELECT oracletracker.counter('label', repeat('r', 2049))"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(db::CStream(1, sql, c), db::CException);
    }
    EXPECT_EQ(Counted(longestLabel), std::vector<std::string>{longest + " by www_user"});
}

// Hundreds of processes that each start a count and end as the count's thread ends: every one ends
// with status 0 (no crash in the exit handlers or in the thread's own end) and every count is made.
TEST_F(UsageCount, AProcessThatEndsAsItsCountEndsExitsCleanly) {
    constexpr int kProcesses = 200;
    constexpr int kAtOnce = 4;
    const std::string title = "Torvel ending " + RunName();
    ::setenv(kChildPasswordFile, PasswordFile(pg::kUsage.password).c_str(), 1);
    ::setenv(kChildTitle, title.c_str(), 1);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    std::map<int, int> statuses;
    int started = 0;
    int running = 0;
    while (started < kProcesses || running > 0) {
        if (started < kProcesses && running < kAtOnce) {
            pid_t pid = -1;
            ASSERT_EQ(posix_spawn(&pid, self, nullptr, nullptr, argv, environ), 0);
            ++started;
            ++running;
            continue;
        }
        int status = 0;
        ASSERT_GT(::wait(&status), 0);
        --running;
        ++statuses[status];
    }
    ::unsetenv(kChildPasswordFile);
    ::unsetenv(kChildTitle);
    EXPECT_EQ(statuses, (std::map<int, int>{{0, kProcesses}})) << "raw wait statuses and how often they came";
    EXPECT_EQ(Counted("Track Application: " + title).size(), std::size_t{kProcesses});
}

}  // namespace
