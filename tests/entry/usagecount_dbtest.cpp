// The usage count against the test server: one row per start under the counting account, nothing
// without its password file, and a process that ends as its count ends waits for the whole end of
// the count's thread.
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "entry/UsageCount.h"
#include "entry/UsageCountTesting.h"
#include "platform/db/Database.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/PgTestServer.h"
#include "tests/support/TempDir.h"

namespace {

namespace pg = testsupport::pg;

// The end of a process whose count has just counted itself done, run in a child of the test
// below: the thread's last step, the teardown of its per-thread state, is held for a second (at a
// key made before the thread starts), and the first exit handler records whether that step had
// finished. Exit status 0 when it had and the count was made.
namespace ending {

pthread_key_t heldEnd;
std::atomic<bool> finished{false};

[[noreturn]] void EndAsTheCountEnds(const tqres::UsageAccount& account, const std::string& title) {
    pthread_key_create(&heldEnd, [](void*) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        finished = true;
    });
    tqres::SetUsageThreadHooks({{}, [] { pthread_setspecific(heldEnd, &heldEnd); }});
    tqres::CUsageCounter counter;
    counter.Start(account, title);
    const int code = counter.WaitForExitCode(std::chrono::seconds(30));
    // Made after the client libraries' own, so it runs before them.
    std::atexit([] {
        if (finished) return;
        std::fputs("the exit handlers began while the count's thread was still ending\n", stderr);
        std::_Exit(3);
    });
    tqres::CUsageCounter::EndProcess(code == 0 ? 0 : 4);
}

}  // namespace ending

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

// A process that ends as its count's thread ends waits for the whole of that thread's end before
// its exit handlers tear down the libraries the thread's state belongs to.
TEST_F(UsageCount, AProcessThatEndsAsItsCountEndsRunsItsExitHandlersAfterTheThreadsEnd) {
    tqres::UsageAccount account;
    account.service = pg::kService;
    account.passwordFile = PasswordFile(pg::kUsage.password);
    const std::string title = "Torvel ending " + RunName();
    EXPECT_EXIT(ending::EndAsTheCountEnds(account, title), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Counted("Track Application: " + title).size(), std::size_t{1});
}

}  // namespace
