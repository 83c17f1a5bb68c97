/*
 * Exercises the database layer against a PostgreSQL test server, from logging on and changing
 * passwords to reading typed query results. Logon tests open their own connections, while the
 * stream tests share a fixture that logs on before each test body. A stream is built from a
 * statement and an open connection, takes its variables through <<, and then gives its columns
 * through >> until eof. Expected values come from seeded rows, such as test 1001, and from seeded
 * accounts, so the tests depend on that data.
 */
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/PgTestServer.h"

namespace pg = testsupport::pg;

namespace {

class Database : public ::testing::Test {
protected:
    void SetUp() override { pg::ClearClientEnvironment(); }

    // Logs on and answers the error, failing the test when the logon succeeds.
    static db::CException FailedLogon(const std::string& user, const std::string& password,
                                      const std::string& service = pg::kService) {
        db::CConnection c;
        try {
            c.Logon(user, password, service);
        } catch (const db::CException& e) {
            // Checked here so that each refused logon also proves that the connection stays closed
            // after the throw.
            EXPECT_FALSE(c.IsOpen());
            return e;
        }
        // FAIL() would not compile here, since it returns without a value; ADD_FAILURE records the
        // failure and lets the function return a placeholder error with code -1.
        ADD_FAILURE() << "logon of " << user << " succeeded";
        return db::CException("", -1);
    }

    // The statement has no variables, so the count can be read straight after construction, with
    // no << before it.
    static int CountRows(db::CConnection& c, const char* sql) {
        db::CStream s(10, sql, c);
        int n = 0;
        s >> n;
        return n;
    }
};

TEST_F(Database, LogsOnOverSocketAndLoopback) {
    for (const char* service : {pg::kService, pg::kTcpService}) {
        SCOPED_TRACE(service);
        db::CConnection c;
        const auto warning = c.Logon(pg::kUser.user, pg::kUser.password, service);
        EXPECT_FALSE(warning.has_value());
        ASSERT_TRUE(c.IsOpen());
        // A real query shows that the session works, beyond what the IsOpen flag says.
        EXPECT_EQ(CountRows(c, "SELECT count(*) FROM VEHDB.TRACK WHERE TSTNO=1001"), 1);
        c.Logoff();
        EXPECT_FALSE(c.IsOpen());
    }
}

// A wrong password, an empty one and an unknown user share one code, so a caller cannot tell them
// apart. Message and what() stay empty, which leaves the wording to the caller, by code.
TEST_F(Database, FailedLogonsCarryOnlyTheirCode) {
    struct Case {
        const char* user;
        const char* password;
        const char* service;
        int code;
    } const cases[] = {
        {pg::kUser.user, "wrong-password", pg::kService, db::kInvalidLogon},
        {pg::kUser.user, "", pg::kService, db::kInvalidLogon},
        {"torvel_nobody", "whatever", pg::kService, db::kInvalidLogon},
        {pg::kUser.user, pg::kUser.password, "torvel_no_such_service", db::kNoService},
        {pg::kExpired.user, pg::kExpired.password, pg::kService, db::kPasswordExpired},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " / " + c.service);
        const auto e = FailedLogon(c.user, c.password, c.service);
        EXPECT_EQ(e.GetCode(), c.code);
        EXPECT_EQ(e.GetMessage(), "");
        EXPECT_EQ(std::string(e.what()), "");
    }
}

// An approaching expiry is returned as a value and not thrown, because the logon has succeeded and
// the connection is usable. The expected text fixes the seeded account at 5 days before its
// expiry.
TEST_F(Database, PasswordInItsGracePeriodLogsOnWithAWarning) {
    db::CConnection c;
    const auto warning = c.Logon(pg::kGrace.user, pg::kGrace.password, pg::kService);
    ASSERT_TRUE(warning.has_value());
    EXPECT_EQ(warning->GetCode(), db::kPasswordWillExpire);
    EXPECT_EQ(warning->GetMessage(), "ORA-28002: the password will expire within 5 days");
    ASSERT_TRUE(c.IsOpen());
    EXPECT_EQ(CountRows(c, "SELECT count(*) FROM VEHDB.TEST WHERE TSTNO=1001"), 1);
}

TEST_F(Database, PasswordChangeWorksForAnExpiredAccountAndRestartsTheAgeing) {
    const std::string newPassword = "changed-Secret-2";
    db::ChangePassword(pg::kChange.user, pg::kChange.password, newPassword, pg::kService);

    db::CConnection c;
    // No warning comes back, so the new password is outside its grace period. These checks are
    // EXPECT and not ASSERT, so that a failed one still goes on to restore the password below.
    EXPECT_FALSE(c.Logon(pg::kChange.user, newPassword, pg::kService).has_value());
    EXPECT_TRUE(c.IsOpen());
    EXPECT_EQ(FailedLogon(pg::kChange.user, pg::kChange.password).GetCode(), db::kInvalidLogon);

    // Back to the seeded password, so that the test can run again on the same server.
    db::ChangePassword(pg::kChange.user, newPassword, pg::kChange.password, pg::kService);
    // Logs on again with the same object and no Logoff in between, which Logon has to accept.
    EXPECT_FALSE(c.Logon(pg::kChange.user, pg::kChange.password, pg::kService).has_value());
}

TEST_F(Database, PasswordChangeWithAWrongPasswordIsALogonFailure) {
    try {
        db::ChangePassword(pg::kUser.user, "wrong-password", "new-Secret-3", pg::kService);
        FAIL() << "changed";
    } catch (const db::CException& e) {
        EXPECT_EQ(e.GetCode(), db::kInvalidLogon);
        EXPECT_EQ(e.GetMessage(), "");
    }
    // The old password still logs on, so the refused change left the account as it was.
    db::CConnection c;
    EXPECT_NO_THROW(c.Logon(pg::kUser.user, pg::kUser.password, pg::kService));
}

class Stream : public Database {
protected:
    void SetUp() override {
        // The base fixture has to clear the client environment before the logon below. If the
        // ASSERT fails, GoogleTest skips the test body.
        Database::SetUp();
        m_c.Logon(pg::kUser.user, pg::kUser.password, pg::kService);
        ASSERT_TRUE(m_c.IsOpen());
    }
    // Outlives the streams, which are locals of the test bodies and are destroyed before the
    // fixture.
    db::CConnection m_c;
};

TEST_F(Stream, ReadsTypedColumnsInSelectOrder) {
    // OFFSET is a reserved word in PostgreSQL and works unquoted here because the statement parser
    // quotes it.
    db::CStream s(500, "SELECT TSTNO, TITLE, TSTDAT, CLSSPD, OFFSET, IMPANG FROM VEHDB.TEST WHERE TSTNO=:TSTNO<int>", m_c);
    s << 1001;
    ASSERT_FALSE(s.eof());
    int tstno = 0, offset = 0, impang = 0;
    std::string title;
    db::CDateTime date;
    double clsspd = 0.0;
    s >> tstno >> title >> date >> clsspd >> offset >> impang;
    // True as soon as the last column of the last row is read, without a further read that fails.
    EXPECT_TRUE(s.eof());
    EXPECT_EQ(tstno, 1001);
    EXPECT_EQ(title, "TITLE");
    const std::tm want = pg::SeedDate("TSTDAT");
    // std::tm counts years from 1900 and months from 0, so tm_year 95 with tm_mon 0 is January
    // 1995.
    EXPECT_EQ(date.year, want.tm_year + 1900);
    EXPECT_EQ(date.month, want.tm_mon + 1);
    EXPECT_EQ(date.day, want.tm_mday);
    EXPECT_EQ(date.hour, want.tm_hour);
    EXPECT_EQ(date.minute, want.tm_min);
    EXPECT_EQ(date.second, want.tm_sec);
    EXPECT_EQ(clsspd, pg::SeedReal("CLSSPD"));
    EXPECT_EQ(offset, pg::SeedInt("OFFSET"));
    EXPECT_EQ(impang, pg::SeedInt("IMPANG"));
}

TEST_F(Stream, ReadsRowsInQueryOrder) {
    db::CStream s(1000, "SELECT CURNO FROM VEHDB.INST WHERE TSTNO=:TSTNO<int> ORDER BY CURNO", m_c);
    s << 1001;
    std::vector<int> curves;
    while (!s.eof()) {
        int c = 0;
        s >> c;
        curves.push_back(c);
    }
    EXPECT_EQ(curves, (std::vector<int>{1, 2, 3}));
    // Reading past the last row throws; it does not hand back a stale or zero value.
    EXPECT_THROW(s >> curves[0], db::CException);
}

TEST_F(Stream, NullReadsAsEmptyZeroOrAllZeroDate) {
    db::CStream s(500, "SELECT TITLE, TEMP, CLSSPD, TSTDAT FROM VEHDB.TEST WHERE TSTNO=:TSTNO<int>", m_c);
    s << 1030;
    // The variables start out non-zero, so a null that left its target untouched would fail the
    // checks.
    std::string title = "x";
    int temp = 5;
    double clsspd = 5.0;
    db::CDateTime date{1, 1, 1, 1, 1, 1};
    s >> title >> temp >> clsspd >> date;
    EXPECT_EQ(title, "");
    EXPECT_EQ(temp, 0);
    EXPECT_EQ(clsspd, 0.0);
    EXPECT_EQ(date.year + date.month + date.day + date.hour + date.minute + date.second, 0);
}

TEST_F(Stream, IntegerFromAColumnWithAFractionIsTruncated) {
    db::CStream s(500, "SELECT VSCFACTOR, VSCFACTOR, -VSCFACTOR FROM VEHDB.VIDEOS WHERE VIDEOTSTNO=:T<int>", m_c);
    s << 1001;
    int truncated = 0, negative = 0;
    double exact = 0.0;
    s >> truncated >> exact >> negative;
    // Truncation goes toward zero: 2.75 gives 2, where rounding would give 3, and -2.75 gives -2,
    // where a floor would give -3.
    EXPECT_EQ(truncated, 2);
    EXPECT_EQ(exact, 2.75);
    EXPECT_EQ(negative, -2);
}

// Covers both directions. The server builds é from its UTF-8 bytes c3 a9 and it arrives as the
// single byte e9; è is sent as e8 and comes back as e8.
TEST_F(Stream, TextIsWindows1252Bytes) {
    db::CStream s(10, "SELECT convert_from('\\xc3a9'::bytea, 'UTF8') || :T<char[10]>", m_c);
    s << std::string("\xe8");
    std::string text;
    s >> text;
    EXPECT_EQ(text, "\xe9\xe8");
}

TEST_F(Stream, ErrorsCarryTheStatementInTheProgramsForm) {
    const std::string missing = "SELECT TSTNO FROM VEHDB.NO_SUCH_TABLE WHERE TSTNO=:TSTNO<int>";
    try {
        db::CStream s(10, missing, m_c);
        s << 1;
        FAIL() << "ran";
    } catch (const db::CException& e) {
        // PostgreSQL folds unquoted names to lower case, so its message has the table in lower
        // case.
        EXPECT_NE(e.GetMessage().find("no_such_table"), std::string::npos) << e.GetMessage();
        EXPECT_EQ(e.GetStatement(), missing);
        // 42P01 is the SQLSTATE for an undefined table.
        EXPECT_EQ(e.GetSqlState(), "42P01");
    }

    db::CStream s(10, "SELECT TSTNO, TITLE FROM VEHDB.TEST WHERE TSTNO=:TSTNO<int>", m_c);
    try {
        s << std::string("1001");
        FAIL() << "bound text to an int";
    } catch (const db::CException& e) {
        EXPECT_EQ(e.GetCode(), db::kIncompatibleTypes);
        EXPECT_EQ(e.GetVariable(), "Variable: :TSTNO<int>, datatype in operator <<: CHAR");
    }
    // The refused text left the stream usable, so the same variable can now be bound with an int.
    s << 1001;
    int tstno = 0, title = 0;
    s >> tstno;
    try {
        s >> title;
        FAIL() << "read text as an int";
    } catch (const db::CException& e) {
        EXPECT_EQ(e.GetCode(), db::kIncompatibleTypes);
        // Columns are numbered from 1 in the message, so TITLE, the second one selected, is column
        // 2.
        EXPECT_EQ(e.GetVariable(), "Column: 2<TEXT>, datatype in operator >>: INT");
        EXPECT_EQ(e.GetStatement(), "SELECT TSTNO, TITLE FROM VEHDB.TEST WHERE TSTNO=:TSTNO<int>");
    }
}

TEST_F(Stream, NeedsAnOpenConnection) {
    db::CConnection closed;
    EXPECT_THROW(db::CStream(10, "SELECT 1", closed), db::CException);
}

}  // namespace
