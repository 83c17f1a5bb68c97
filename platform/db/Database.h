// The database layer over libpq: a connection (logon with user, password and service, password
// ageing, password change), select streams with typed input variables and typed column reads, and
// the one error object every failure raises.
//
// Logon errors carry the codes the program knows from its database (1017 wrong user or password,
// 12560 server or service not reachable, 28001 password expired, 28002 password about to expire, 0
// any other failure) and, because libpq's own texts name the user and the service, an empty message.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/Statement.h"

struct pg_conn;
struct pg_result;

namespace db {

// Codes of failed logons.
inline constexpr int kInvalidLogon = 1017;
inline constexpr int kNoService = 12560;
inline constexpr int kPasswordExpired = 28001;
inline constexpr int kPasswordWillExpire = 28002;
// A column read with a type it cannot be converted to.
inline constexpr int kIncompatibleTypes = 32000;

// One database error: the server's message (may be empty), a numeric code, the statement in the
// program's form and the description of the variable or column involved (each may be empty), and
// the server's SQLSTATE when it sent one.
class CException : public std::runtime_error {
public:
    CException(const std::string& message, int code, const std::string& statement = {},
               const std::string& variable = {}, const std::string& sqlState = {});

    const std::string& GetMessage() const { return m_message; }
    int GetCode() const { return m_code; }
    const std::string& GetStatement() const { return m_statement; }
    const std::string& GetVariable() const { return m_variable; }
    const std::string& GetSqlState() const { return m_sqlState; }

private:
    std::string m_message;
    int m_code;
    std::string m_statement;
    std::string m_variable;
    std::string m_sqlState;
};

// A date column: all zero for NULL.
struct CDateTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// How a logon reaches the server beyond user, password and service: the libpq password file that
// holds the password (used when the password given is empty; none means no file is read), the
// seconds the logon may take, the seconds any statement of the session may run before the server
// cancels it (0: the server's own setting), and whether the logon reads the account's password
// state (an account that may do nothing but one call has no ageing to ask for).
struct LogonOptions {
    std::string passwordFile;
    int timeoutSeconds = 30;
    int statementTimeoutSeconds = 0;
    bool readPasswordState = true;
};

class CConnection {
public:
    CConnection();
    ~CConnection();
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    // Logs on to the libpq service with the user and password (passed to libpq separately; an empty
    // service uses libpq's defaults). An open connection is closed first. Every connection uses ISO
    // dates and the Windows-1252 client encoding, and the statement timeout of the options. Then
    // reads the account's password state (unless the options say not to): an expired password
    // closes the connection again and throws code 28001; a password in its grace period answers the
    // warning (code 28002, message "ORA-28002: the password will expire within N days"). Throws
    // CException with the codes above and an empty message when the logon fails.
    std::optional<CException> Logon(const std::string& user, const std::string& password,
                                     const std::string& service);
    std::optional<CException> Logon(const std::string& user, const std::string& password,
                                     const std::string& service, const LogonOptions& options);
    void Logoff();
    bool IsOpen() const;

    pg_conn* Handle() const { return m_conn; }

private:
    pg_conn* m_conn = nullptr;
};

// Changes the password of `user` from `password` to `newPassword` on the service, whatever the
// state of the old password (expired included), and starts its lifetime again. The new password
// leaves the program only as a SCRAM-SHA-256 verifier made here. Logon failures throw as
// CConnection::Logon does; a refused change throws with the server's message.
void ChangePassword(const std::string& user, const std::string& password, const std::string& newPassword,
                    const std::string& service);

// One SELECT (or any statement that answers rows) on an open connection. The input variables are
// bound in order with <<; the statement runs once the last one is bound (at construction when it
// has none). Columns are read in SELECT order with >>, row after row; NULL reads as empty text, 0,
// 0.0 or the all-zero date, and an integer read from a column with a fraction is truncated.
class CStream {
public:
    // `bufferRows` is the number of rows the caller expects per fetch; the whole result is fetched
    // at once.
    CStream(int bufferRows, const std::string& statement, CConnection& connection);
    ~CStream();
    CStream(const CStream&) = delete;
    CStream& operator=(const CStream&) = delete;

    CStream& operator<<(int value);
    CStream& operator<<(double value);
    CStream& operator<<(const std::string& value);

    // True when every row has been read (or before the statement has run).
    bool eof() const;
    std::size_t RowCount() const;

    CStream& operator>>(int& value);
    CStream& operator>>(double& value);
    CStream& operator>>(std::string& value);
    CStream& operator>>(CDateTime& value);

    void close();

private:
    void Bind(VarType kind, std::string value, const char* what);
    void Execute();
    // The current column's text, or null for NULL; moves to the next column (and row).
    const char* Next(unsigned typeClass, const char* what, bool& isNull);

    CConnection& m_connection;
    CStatement m_statement;
    std::vector<std::string> m_values;
    pg_result* m_result = nullptr;
    int m_rows = 0;
    int m_columns = 0;
    int m_row = 0;
    int m_column = 0;
};

}  // namespace db
