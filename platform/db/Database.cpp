/*
 * Logs on to a PostgreSQL server through libpq, runs statements with bound variables and hands
 * their results out value by value. A connection owns its libpq handle; a stream refers to a
 * connection and owns one result at a time. Variables are bound in order with <<, and the last one
 * bound runs the statement, or the constructor does where there are none. After that >> walks the
 * result column by column, then row by row, until eof. Values travel as text in both directions,
 * so each operator does its own conversion, and the date reader relies on the date style that the
 * logon sets. Failures are thrown as CException, which carries the code, statement and SQLSTATE
 * where they are known.
 */
#include "platform/db/Database.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace db {

namespace {

// Type OIDs of the columns the streams read.
constexpr Oid kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;
constexpr Oid kText = 25, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184;

// What a read asks of a column.
enum TypeClass : unsigned { kNumberClass = 1, kTextClass = 2, kDateClass = 3 };

// OIDs are unsigned and may exceed an int; such a column still passes here, and the int reader's
// range check refuses the large values.
bool IsNumberType(Oid t) {
    return t == kInt8 || t == kInt2 || t == kInt4 || t == kOid || t == kFloat4 || t == kFloat8 || t == kNumeric;
}

bool IsDateType(Oid t) { return t == kDate || t == kTimestamp || t == kTimestampTz; }

// Used for error messages alone: a type outside the number and date lists, a boolean for instance,
// is reported as TEXT.
std::string TypeName(Oid t) {
    if (t == kInt2 || t == kInt4 || t == kInt8 || t == kOid) return "INT";
    if (t == kFloat4 || t == kFloat8 || t == kNumeric) return "NUMBER";
    if (IsDateType(t)) return "DATE";
    return "TEXT";
}

// Seconds a logon may take before the server counts as unreachable.
constexpr int kLogonTimeoutSeconds = 30;

// Where libpq looks for a password file when none is configured: a path that cannot exist, so that
// no file the machine happens to have is read.
constexpr const char* kNoPasswordFile = "/dev/null/no-password-file";

// The SQLSTATE in a connection error message written with the SQLSTATE verbosity ("FATAL:  28P01"),
// or empty.
std::string SqlStateOf(const char* message) {
    if (!message) return {};
    const std::string m(message);
    for (const char* severity : {"FATAL:  ", "ERROR:  ", "PANIC:  "}) {
        const auto at = m.find(severity);
        if (at == std::string::npos) continue;
        // An SQLSTATE is five digits or capitals. "FATAL:  28P01" gives "28P01", while "FATAL:
        // password ..." fails the check on its lower-case letters and the search goes on with the
        // next severity.
        const std::string code = m.substr(at + std::strlen(severity), 5);
        bool ok = code.size() == 5;
        for (char c : code) ok = ok && (std::isdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)));
        if (ok) return code;
    }
    return {};
}

// Sorts a failed logon into three cases: bad credentials, no answer from a server (no SQLSTATE in
// the message), and 0 for a refusal of some other kind. It must run before PQfinish, which frees
// the message it reads.
int LogonCode(PGconn* conn) {
    if (!conn) return kNoService;
    const std::string state = SqlStateOf(PQerrorMessage(conn));
    if (state == "28P01" || state == "28000") return kInvalidLogon;
    // The server asked for a password and libpq had none to send (an empty password).
    if (PQconnectionNeedsPassword(conn)) return kInvalidLogon;
    if (state.empty()) return kNoService;
    return 0;
}

// Connects and waits for the end of the logon. Throws the logon error of a failure.
PGconn* Connect(const std::string& user, const std::string& password, const std::string& service,
                const LogonOptions& options = {}) {
    // The arrays hold bare pointers into the caller's strings, which outlive the call to
    // PQconnectStartParams that reads them.
    std::vector<const char*> keys;
    std::vector<const char*> values;
    auto add = [&](const char* k, const char* v) {
        keys.push_back(k);
        values.push_back(v);
    };
    // An empty service is left out, so libpq falls back on its environment and defaults.
    if (!service.empty()) add("service", service.c_str());
    add("user", user.c_str());
    add("password", password.c_str());
    // A configured password file comes first. Otherwise a non-empty PGPASSFILE is left for libpq
    // to pick up by itself, and without either the path that cannot exist is passed.
    const char* passfile = std::getenv("PGPASSFILE");
    if (!options.passwordFile.empty())
        add("passfile", options.passwordFile.c_str());
    else if (!passfile || !*passfile)
        add("passfile", kNoPasswordFile);
    add("client_encoding", "WIN1252");
    add("fallback_application_name", "torvel");
    // libpq takes no count: it stops at the null key, so these must be the last entries.
    keys.push_back(nullptr);
    values.push_back(nullptr);

    PGconn* conn = PQconnectStartParams(keys.data(), values.data(), 0);
    // A null handle means libpq could not even allocate the connection, so there is no message to
    // read a code from.
    if (!conn) throw CException("", kNoService);
    // Failed logons report the server's SQLSTATE instead of texts that name the user.
    PQsetErrorVerbosity(conn, PQERRORS_SQLSTATE);
    auto fail = [&]() {
        // The code is worked out first, because PQfinish frees the connection it is read from.
        const int code = LogonCode(conn);
        PQfinish(conn);
        throw CException("", code);
    };
    if (PQstatus(conn) == CONNECTION_BAD) fail();

    // One deadline covers the whole logon, however many exchanges it takes. A timeout of zero or
    // less selects the default of 30 seconds.
    const auto deadline = std::chrono::steady_clock::now() + 
        std::chrono::seconds(options.timeoutSeconds > 0 ? options.timeoutSeconds : kLogonTimeoutSeconds);
    // libpq asks callers to behave at first as if PQconnectPoll had answered WRITING, so the loop
    // begins by waiting until the socket can be written.
    PostgresPollingStatusType poll = PGRES_POLLING_WRITING;
    for (;;) {
        if (poll == PGRES_POLLING_OK) break;
        if (poll == PGRES_POLLING_FAILED) fail();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            PQfinish(conn);
            throw CException("", kNoService);
        }
        // The socket is asked for again on each round, since libpq may open another one when it
        // moves on to a further address of the host.
        pollfd fd{PQsocket(conn), static_cast<short>(poll == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        if (fd.fd < 0) fail();
        const int r = ::poll(&fd, 1, static_cast<int>(left));
        if (r < 0 && errno != EINTR) fail();
        // The wait ran out: the next round finds no time left, closes the connection and throws.
        if (r == 0) continue;
        poll = PQconnectPoll(conn);
    }
    // From here on messages go to the caller of a statement, who needs their text and not just the
    // SQLSTATE.
    PQsetErrorVerbosity(conn, PQERRORS_DEFAULT);
    return conn;
}

// The primary message of a failed result, else the connection's message without its line end.
std::string MessageOf(PGconn* conn, PGresult* res) {
    // libpq can answer a null result, for example when it runs out of memory; the connection's
    // message then stands in.
    const char* m = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string text = m ? m : (conn ? PQerrorMessage(conn) : "");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

std::string SqlStateOf(PGresult* res) {
    const char* s = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    return s ? s : "";
}

// Runs a statement without parameters and answers its result, or throws.
void Run(PGconn* conn, const char* sql) {
    PGresult* res = PQexec(conn, sql);
    if (PQresultStatus(res) != PGRES_COMMAND_OK && PQresultStatus(res) != PGRES_TUPLES_OK) {
        // The exception copies its texts out of the result, so it is built before PQclear frees
        // them and thrown after.
        CException e(MessageOf(conn, res), 0, sql, {}, SqlStateOf(res));
        PQclear(res);
        throw e;
    }
    PQclear(res);
}

}  // namespace

CException::CException(const std::string& message, int code, const std::string& statement,
                       const std::string& variable, const std::string& sqlState)
    : std::runtime_error(message),
      m_message(message),
      m_code(code),
      m_statement(statement),
      m_variable(variable),
      m_sqlState(sqlState) {}

CConnection::CConnection() = default;

CConnection::~CConnection() { Logoff(); }

// PQstatus tells the last state libpq noticed and sends nothing, so a connection the server has
// dropped can count as open until the next statement fails.
bool CConnection::IsOpen() const { return m_conn && PQstatus(m_conn) == CONNECTION_OK; }

// Clearing the pointer lets this be called repeatedly, as the destructor does after an explicit
// logoff.
void CConnection::Logoff() {
    if (m_conn) PQfinish(m_conn);
    m_conn = nullptr;
}

std::optional<CException> CConnection::Logon(const std::string& user, const std::string& password,
                                             const std::string& service) {
    return Logon(user, password, service, LogonOptions{});
}

// Answers nothing for a plain success and a warning for a password about to expire; every refusal
// is thrown. The old connection is closed first and m_conn is set last, so after a failed logon
// the object holds no connection.
std::optional<CException> CConnection::Logon(const std::string& user, const std::string& password,
                                             const std::string& service, const LogonOptions& options) {
    Logoff();
    PGconn* conn = Connect(user, password, service, options);
    // The new handle belongs to this function until m_conn takes it, so a refusal has to close it
    // here.
    auto refuse = [&](int code) {
        PQfinish(conn);
        throw CException("", code);
    };
    try {
        // The CDateTime reader parses the ISO form, year first; another date style would leave its
        // values at their default.
        Run(conn, "SET DateStyle TO ISO");
        if (options.statementTimeoutSeconds > 0) {
            // In milliseconds, at most the server's largest value.
            const long long ms = std::min<long long>(options.statementTimeoutSeconds * 1000LL,
                                                     std::numeric_limits<int>::max());
            // 30 seconds become 30000 ms. 3,000,000 seconds would be 3,000,000,000 ms and are cut
            // to 2,147,483,647; the multiplication is done in long long so that it does not
            // overflow an int first.
            Run(conn, ("SET statement_timeout TO " + std::to_string(ms)).c_str());
        }
    } catch (const CException&) {
        refuse(0);
    }
    if (!options.readPasswordState) {
        m_conn = conn;
        return std::nullopt;
    }

    // Password ageing: kept in the code-table schema, read through a function that answers for the
    // calling account only. A database without it has no ageing.
    PGresult* res = PQexec(conn, "SELECT state, days_left FROM quarvdb.password_state()");
    std::optional<CException> warning;
    if (PQresultStatus(res) == PGRES_TUPLES_OK) {
        // Both values are copied before PQclear frees them. An answer without rows leaves the
        // state empty, which counts as neither expired nor in grace.
        const std::string state = PQntuples(res) > 0 ? PQgetvalue(res, 0, 0) : "";
        const int days = PQntuples(res) > 0 && !PQgetisnull(res, 0, 1) ? std::atoi(PQgetvalue(res, 0, 1)) : 0;
        PQclear(res);
        // The refusal throws, so the result must have been cleared by now.
        if (state == "EXPIRED") refuse(kPasswordExpired);
        if (state == "GRACE")
            warning.emplace("ORA-28002: the password will expire within " + std::to_string(days) + " days",
                            kPasswordWillExpire);
    } else {
        const std::string state = SqlStateOf(res);
        PQclear(res);
        // 3F000: no such schema, 42883: no such function.
        if (state != "3F000" && state != "42883") refuse(0);
    }
    m_conn = conn;
    return warning;
}

// Works on a connection of its own, opened with the old password, so the server's check of that
// logon is the check of the old password. The ageing state is not read here, which lets a user
// whose password has expired still change it.
void ChangePassword(const std::string& user, const std::string& password, const std::string& newPassword,
                    const std::string& service) {
    PGconn* conn = Connect(user, password, service);
    // The SCRAM verifier is computed on the client, so the statement carries the verifier and not
    // the new password itself.
    char* verifier = PQencryptPasswordConn(conn, newPassword.c_str(), user.c_str(), "scram-sha-256");
    if (!verifier) {
        const std::string message = MessageOf(conn, nullptr);
        PQfinish(conn);
        throw CException(message, 0);
    }
    static const char* kChange = "SELECT quarvdb.change_password($1)";
    const char* params[1] = {verifier};
    PGresult* res = PQexecParams(conn, kChange, 1, nullptr, params, nullptr, nullptr, 0);
    // PQexecParams has finished with the parameter once it returns, so the verifier can be wiped
    // and freed before the result is examined.
    std::memset(verifier, 0, std::strlen(verifier));
    PQfreemem(verifier);
    if (PQresultStatus(res) != PGRES_TUPLES_OK) {
        CException e(MessageOf(conn, res), 0, "SELECT quarvdb.change_password(:VERIFIER<char[256]>)", {},
                     SqlStateOf(res));
        PQclear(res);
        PQfinish(conn);
        throw e;
    }
    PQclear(res);
    PQfinish(conn);
}

// The whole result is fetched at once, so the row buffer size has no effect. If execution throws
// here, the destructor does not run, but m_result is set only after a success and nothing is left
// to free.
CStream::CStream(int /*bufferRows*/, const std::string& statement, CConnection& connection)
    : m_connection(connection) {
    try {
        m_statement = ParseStatement(statement);
    } catch (const std::invalid_argument& e) {
        throw CException(e.what(), 0, statement);
    }
    if (m_statement.variables.empty()) Execute();
}

CStream::~CStream() { close(); }

// Leaves the stream at its end: with no result eof is true. The bound values stay.
void CStream::close() {
    if (m_result) PQclear(m_result);
    m_result = nullptr;
    m_rows = m_row = m_columns = m_column = 0;
}

// Matches the next value to the next variable by position. An int may fill a double variable, and
// a text variable takes anything but a timestamp; other mismatches throw before the value is
// stored. Once all variables are filled, one value more is refused and does not start a second
// run.
void CStream::Bind(VarType kind, std::string value, const char* what) {
    const std::size_t index = m_values.size();
    if (index >= m_statement.variables.size())
        throw CException("Too many variables bound", 0, m_statement.text);
    const VarType want = m_statement.variables[index].kind;
    const bool fits = want == kind || (want == VarType::Double && kind == VarType::Int) ||
                      (want == VarType::Text && kind != VarType::Timestamp);
    if (!fits)
        throw CException("Incompatible data types in stream operation", kIncompatibleTypes, m_statement.text,
                         m_statement.Describe(index) + ", datatype in operator <<: " + what);
    m_values.push_back(std::move(value));
    if (m_values.size() == m_statement.variables.size()) Execute();
}

CStream& CStream::operator<<(int value) {
    Bind(VarType::Int, std::to_string(value), "INT");
    return *this;
}

CStream& CStream::operator<<(double value) {
    char buf[64];
    // Writes the shortest text that reads back as the same double, whatever the locale: 0.1
    // becomes "0.1". Such a text has at most 24 characters, well within the buffer.
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    Bind(VarType::Double, std::string(buf, r.ptr), "DOUBLE");
    return *this;
}

CStream& CStream::operator<<(const std::string& value) {
    Bind(VarType::Text, value, "CHAR");
    return *this;
}

// Needs one value for each variable, which both callers ensure: the constructor runs it when there
// are none, Bind when the last has arrived. A previous result is freed first, so a failure leaves
// the stream empty.
void CStream::Execute() {
    close();
    PGconn* conn = m_connection.Handle();
    if (!conn) throw CException("not connected to the database", 0, m_statement.text);
    std::vector<Oid> types;
    std::vector<const char*> values;
    for (std::size_t i = 0; i < m_statement.variables.size(); ++i) {
        switch (m_statement.variables[i].kind) {
            case VarType::Int: types.push_back(kInt4); break;
            case VarType::Double: types.push_back(kFloat8); break;
            case VarType::Text: types.push_back(kText); break;
            case VarType::Timestamp: types.push_back(kTimestamp); break;
        }
        // Points into m_values, which must not change until PQexecParams has returned.
        values.push_back(m_values[i].c_str());
    }
    // The null formats and the final 0 ask for text both ways; the >> operators could not parse
    // binary results.
    PGresult* res = PQexecParams(conn, m_statement.sql.c_str(), static_cast<int>(values.size()), types.data(),
                                 values.data(), nullptr, nullptr, 0);
    const auto status = PQresultStatus(res);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        CException e(MessageOf(conn, res), 0, m_statement.text, {}, SqlStateOf(res));
        PQclear(res);
        throw e;
    }
    m_result = res;
    // A command that returns no rows gives 0 here, so the stream is at its end at once.
    m_rows = PQntuples(res);
    m_columns = PQnfields(res);
    m_row = m_column = 0;
}

bool CStream::eof() const { return !m_result || m_row >= m_rows; }

std::size_t CStream::RowCount() const { return static_cast<std::size_t>(m_rows); }

// Answers the current value and steps on. The type is checked against the column's declared type,
// before the null test, so a mismatch shows even on a null. A throw leaves the position as it was.
// The pointer belongs to the result and is valid until close.
const char* CStream::Next(unsigned typeClass, const char* what, bool& isNull) {
    if (eof()) throw CException("Trying to read past the end of the stream", 0, m_statement.text);
    const int column = m_column;
    const Oid type = PQftype(m_result, column);
    const bool fits = typeClass == kTextClass || (typeClass == kNumberClass && IsNumberType(type)) ||
                      (typeClass == kDateClass && IsDateType(type));
    if (!fits)
        throw CException("Incompatible data types in stream operation", kIncompatibleTypes, m_statement.text,
                         "Column: " + std::to_string(column + 1) + "<" + TypeName(type) +
                             ">, datatype in operator >>: " + what);
    isNull = PQgetisnull(m_result, m_row, column);
    const char* value = isNull ? nullptr : PQgetvalue(m_result, m_row, column);
    // After the last column the position moves to the next row: with three columns, reading column
    // index 2 leads to index 0 one row on. So eof turns true only after the last column of the
    // last row.
    if (++m_column >= m_columns) {
        m_column = 0;
        ++m_row;
    }
    return value;
}

CStream& CStream::operator>>(int& value) {
    bool isNull = false;
    const char* text = Next(kNumberClass, "INT", isNull);
    // A null reads as 0, which the caller cannot tell from a stored zero.
    value = 0;
    if (isNull) return *this;
    const char* end = text + std::strlen(text);
    long long whole = 0;
    auto r = std::from_chars(text, end, whole);
    // The whole text must be consumed: "12" ends here, while "12.75" stops at the point and goes
    // on to the double conversion below. So does a number too large for long long, which is then
    // refused as out of range.
    if (r.ec == std::errc() && r.ptr == end) {
        if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
            throw CException("Integer value out of range: " + std::string(text), kIncompatibleTypes,
                             m_statement.text);
        value = static_cast<int>(whole);
        return *this;
    }
    // A column with a fraction: its fraction is lost.
    double d = 0.0;
    auto rd = std::from_chars(text, end, d);
    // NaN and infinities are refused too. The check comes before truncation, so 2147483647.5 is
    // refused although its whole part would fit.
    if (rd.ec != std::errc() || !std::isfinite(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        throw CException("Integer value out of range: " + std::string(text), kIncompatibleTypes, m_statement.text);
    // Truncation goes towards zero: 12.75 gives 12 and -3.9 gives -3.
    value = static_cast<int>(std::trunc(d));
    return *this;
}

CStream& CStream::operator>>(double& value) {
    bool isNull = false;
    const char* text = Next(kNumberClass, "DOUBLE", isNull);
    value = 0.0;
    if (isNull) return *this;
    const char* end = text + std::strlen(text);
    // These three are the spellings PostgreSQL uses for the special float values.
    if (std::strcmp(text, "NaN") == 0) {
        value = std::numeric_limits<double>::quiet_NaN();
    } else if (std::strcmp(text, "Infinity") == 0) {
        value = std::numeric_limits<double>::infinity();
    } else if (std::strcmp(text, "-Infinity") == 0) {
        value = -std::numeric_limits<double>::infinity();
    } else {
        std::from_chars(text, end, value);
    }
    return *this;
}

// Accepts a column of any type, as the text the server sent. A null and an empty text both read as
// an empty string.
CStream& CStream::operator>>(std::string& value) {
    bool isNull = false;
    const char* text = Next(kTextClass, "CHAR", isNull);
    if (isNull) {
        value.clear();
    } else {
        value.assign(text);
    }
    return *this;
}

CStream& CStream::operator>>(CDateTime& value) {
    bool isNull = false;
    const char* text = Next(kDateClass, "TIMESTAMP", isNull);
    value = CDateTime{};
    if (isNull) return *this;
    // ISO form: "YYYY-MM-DD", then " HH:MM:SS", fractions, a zone and " BC" as the server writes them.
    const char* p = text;
    const char* end = text + std::strlen(text);
    // Reads digits at p and moves p past them; on failure p stays where it was.
    auto number = [&](int& out) {
        auto r = std::from_chars(p, end, out);
        if (r.ec != std::errc()) return false;
        p = r.ptr;
        return true;
    };
    auto expect = [&](char c) {
        if (p < end && *p == c) {
            ++p;
            return true;
        }
        return false;
    };
    CDateTime d;
    // Filled in a separate object, so a text that does not begin with a date, such as "infinity",
    // leaves the default value. A date alone keeps the default time fields. Seconds stop at the
    // first non-digit: "12:30:45.678+02" gives 45, with neither fraction nor zone applied.
    if (number(d.year) && expect('-') && number(d.month) && expect('-') && number(d.day)) {
        if (expect(' ') && number(d.hour) && expect(':') && number(d.minute) && expect(':')) number(d.second);
        // Years before Christ are counted with a year 0, as there is none between 1 BC and 1 AD: 1
        // BC becomes 0 and 44 BC becomes -43.
        if (std::strstr(text, " BC")) d.year = 1 - d.year;
        value = d;
    }
    return *this;
}

}  // namespace db
