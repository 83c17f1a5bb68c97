// The Internet session, HTTP connection and HTTP file the web agent talks through, over libcurl.
//
// One session owns one libcurl handle; its connection and the request files opened on it share
// that handle, one request at a time. A request file does the whole transfer in SendRequest and
// then answers the status, header and body questions from what it received. Redirects are never
// followed; connect and receive timeouts are always finite; a body is kept up to a fixed size.
// Proxies come from the environment (http_proxy, https_proxy, no_proxy, ...).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace net {

// Session access types.
inline constexpr std::uint32_t INTERNET_OPEN_TYPE_PRECONFIG = 0;

// Session, connection and request flags. Nothing is ever cached here, so the cache flags only
// make requests ask proxies for a fresh answer; redirects are not followed with or without
// INTERNET_FLAG_NO_AUTO_REDIRECT.
inline constexpr std::uint32_t INTERNET_FLAG_RELOAD = 0x80000000u;
inline constexpr std::uint32_t INTERNET_FLAG_EXISTING_CONNECT = 0x20000000u;
inline constexpr std::uint32_t INTERNET_FLAG_DONT_CACHE = 0x04000000u;
inline constexpr std::uint32_t INTERNET_FLAG_NO_CACHE_WRITE = 0x04000000u;
inline constexpr std::uint32_t INTERNET_FLAG_SECURE = 0x00800000u;
inline constexpr std::uint32_t INTERNET_FLAG_NO_AUTO_REDIRECT = 0x00200000u;

// Session options (values in milliseconds).
inline constexpr std::uint32_t INTERNET_OPTION_CONNECT_TIMEOUT = 2;
// How long a transfer may go without receiving anything, counted from the request being sent or
// the last byte received.
inline constexpr std::uint32_t INTERNET_OPTION_RECEIVE_TIMEOUT = 6;

// Header queries of a request file.
inline constexpr std::uint32_t HTTP_QUERY_CONTENT_TYPE = 1;
inline constexpr std::uint32_t HTTP_QUERY_CONTENT_LENGTH = 5;
inline constexpr std::uint32_t HTTP_QUERY_RAW_HEADERS_CRLF = 22;

// Status codes handed to the status callback. Only the points libcurl lets us see are reported.
inline constexpr std::uint32_t INTERNET_STATUS_RESOLVING_NAME = 10;
inline constexpr std::uint32_t INTERNET_STATUS_NAME_RESOLVED = 11;
inline constexpr std::uint32_t INTERNET_STATUS_CONNECTING_TO_SERVER = 20;
inline constexpr std::uint32_t INTERNET_STATUS_CONNECTED_TO_SERVER = 21;
inline constexpr std::uint32_t INTERNET_STATUS_SENDING_REQUEST = 30;
inline constexpr std::uint32_t INTERNET_STATUS_REQUEST_SENT = 31;
inline constexpr std::uint32_t INTERNET_STATUS_RECEIVING_RESPONSE = 40;
inline constexpr std::uint32_t INTERNET_STATUS_RESPONSE_RECEIVED = 41;
inline constexpr std::uint32_t INTERNET_STATUS_CLOSING_CONNECTION = 50;
inline constexpr std::uint32_t INTERNET_STATUS_CONNECTION_CLOSED = 51;

// The information of INTERNET_STATUS_REQUEST_COMPLETE.
struct INTERNET_ASYNC_RESULT {
    std::uintptr_t dwResult;
    std::uint32_t dwError;
};

// Error numbers of Internet exceptions.
inline constexpr std::uint32_t ERROR_INTERNET_TIMEOUT = 12002;
inline constexpr std::uint32_t ERROR_INTERNET_INTERNAL_ERROR = 12004;
inline constexpr std::uint32_t ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
inline constexpr std::uint32_t ERROR_INTERNET_CANNOT_CONNECT = 12029;

// The most body bytes a request file keeps; a longer answer is cut there.
inline constexpr std::size_t kMaxResponseBytes = std::size_t{256} * 1024 * 1024;

// A failure of the transport: an error number of the list above and libcurl's text for it.
class CInternetException : public std::exception {
public:
    CInternetException(std::uint32_t error, std::string message)
        : m_dwError(error), m_message(std::move(message)) {}

    std::uint32_t GetErrorCode() const { return m_dwError; }
    // Copies at most max - 1 characters of the message and a terminating zero into `buffer`;
    // false when there is no message.
    bool GetErrorMessage(char* buffer, std::size_t max) const;
    const char* what() const noexcept override { return m_message.c_str(); }

    std::uint32_t m_dwError;

private:
    std::string m_message;
};

enum class ServiceType { Unknown, Http, Https };

// Splits an absolute URL into its service type, server, object (the path and query, "/" when
// none) and port (the scheme's default when none is given). User name and password parts are
// dropped. False for an empty text, one without "scheme://", a scheme other than http and https,
// an empty server or a port that is not a number from 1 to 65535.
bool AfxParseURL(const std::string& url, ServiceType& serviceType, std::string& server,
                 std::string& object, unsigned short& port);

// For tests that stand in for the service inside their own process: while a path is set, every
// transfer goes to the local stream socket at that path instead of to the server (request and
// answer stay those of the URL). The program never sets one; empty restores the network. Set it
// before any transfer starts.
void SetLocalSocketPath(const std::string& path);

class CInternetSession;
class CHttpConnection;

// One request: opened by a connection, transferred by SendRequest.
class CHttpFile {
public:
    ~CHttpFile();
    CHttpFile(const CHttpFile&) = delete;
    CHttpFile& operator=(const CHttpFile&) = delete;

    // Sends the request and receives the answer. False when the file has been closed. Throws
    // CInternetException when no answer came (name not resolved, no connection, timeout, ...).
    // A failure after the answer's headers came in shows when the body is read.
    bool SendRequest();

    // The answer's status code; false before an answer came.
    bool QueryInfoStatusCode(std::uint32_t& status) const;
    // The value of a header (HTTP_QUERY_CONTENT_TYPE, HTTP_QUERY_CONTENT_LENGTH) as sent, without
    // the blanks around it, or all header lines with CR LF (HTTP_QUERY_RAW_HEADERS_CRLF); false when
    // there is no such header or no answer.
    bool QueryInfo(std::uint32_t level, std::string& value) const;

    bool SetReadBufferSize(std::size_t size);
    // Copies up to `count` body bytes from where the last read ended and answers how many it
    // copied (fewer at the end of the body). Throws CInternetException when the transfer failed
    // before the bytes asked for came in; a body that merely ended early is no failure here.
    std::size_t Read(void* buffer, std::size_t count);

    void Close();
    // The full URL of the request.
    const std::string& GetFileURL() const { return m_url; }
    std::uintptr_t GetContext() const { return m_context; }

private:
    friend class CHttpConnection;
    friend struct SessionHooks;
    CHttpFile(CInternetSession& session, std::string url, std::string host, std::uintptr_t context,
              std::uint32_t flags);

    const std::string* FindHeader(const std::string& name) const;

    CInternetSession* m_session;
    std::string m_url;
    std::string m_host;
    std::uintptr_t m_context;
    std::uint32_t m_flags;
    bool m_open = true;
    bool m_sent = false;
    bool m_headersDone = false;
    bool m_receiving = false;
    bool m_overflow = false;
    long m_status = 0;
    std::vector<std::string> m_headerLines;   // of the last answer, each without its line end
    std::string m_body;
    std::size_t m_readPos = 0;
    std::unique_ptr<CInternetException> m_pendingError;   // met after the headers were in
};

// The connection to one server and port. Nothing goes over the network until a request is sent.
class CHttpConnection {
public:
    ~CHttpConnection() = default;
    CHttpConnection(const CHttpConnection&) = delete;
    CHttpConnection& operator=(const CHttpConnection&) = delete;

    // Opens a request for `object` ("path?query"; a missing leading '/' is supplied). Only the
    // verb "GET" is supported: any other gives no file.
    std::unique_ptr<CHttpFile> OpenRequest(const char* verb, const std::string& object,
                                           const char* referer = nullptr, std::uintptr_t context = 1,
                                           const char** acceptTypes = nullptr,
                                           const char* version = nullptr, std::uint32_t flags = 0);
    void Close() {}

    const std::string& GetServerName() const { return m_server; }
    unsigned short GetPort() const { return m_port; }
    bool IsSecure() const { return m_secure; }

private:
    friend class CInternetSession;
    CHttpConnection(CInternetSession& session, std::string server, unsigned short port, bool secure)
        : m_session(&session), m_server(std::move(server)), m_port(port), m_secure(secure) {}

    CInternetSession* m_session;
    std::string m_server;
    unsigned short m_port;
    bool m_secure;
};

// The session: owns the libcurl handle and reports the steps of a transfer to OnStatusCallback
// once the callback is enabled. Connections and files must not outlive it.
class CInternetSession {
public:
    explicit CInternetSession(const char* agent = nullptr, std::uintptr_t context = 1,
                              std::uint32_t accessType = INTERNET_OPEN_TYPE_PRECONFIG,
                              const char* proxy = nullptr, const char* proxyBypass = nullptr,
                              std::uint32_t flags = 0);
    virtual ~CInternetSession();
    CInternetSession(const CInternetSession&) = delete;
    CInternetSession& operator=(const CInternetSession&) = delete;

    // A connection to `server` on `port`; https when flags hold INTERNET_FLAG_SECURE (with the
    // server's certificate verified), http otherwise. User name and password are not supported.
    std::unique_ptr<CHttpConnection> GetHttpConnection(const std::string& server, std::uint32_t flags,
                                                       unsigned short port,
                                                       const char* user = nullptr,
                                                       const char* password = nullptr);

    // INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT in milliseconds (0 is taken
    // as 1). False for another option.
    bool SetOption(std::uint32_t option, std::uint32_t value);

    bool EnableStatusCallback(bool enable = true);
    // Called during a transfer with the context of the request file (the session's own context
    // outside requests), the status code and its information: the host name (char text) for
    // INTERNET_STATUS_RESOLVING_NAME, a std::uint32_t byte count for INTERNET_STATUS_REQUEST_SENT
    // and INTERNET_STATUS_RESPONSE_RECEIVED, nothing for the others.
    virtual void OnStatusCallback(std::uintptr_t context, std::uint32_t status, const void* info,
                                  std::uint32_t length);

    void Close();
    std::uintptr_t GetContext() const { return m_context; }

private:
    friend class CHttpFile;
    friend class CHttpConnection;
    friend struct SessionHooks;
    void Report(std::uint32_t status, const void* info = nullptr, std::uint32_t length = 0);

    void* m_curl = nullptr;
    std::uintptr_t m_context;
    std::uintptr_t m_activeContext;
    std::string m_activeHost;
    bool m_callbackEnabled = false;
    bool m_openedSocket = false;
    long m_connectTimeoutMs = 10000;
    long m_receiveTimeoutMs = 60000;
    // The receive clock of the transfer under way: running once the request goes out, restarted
    // by every byte that comes in; `m_stalled` once it ran past the receive timeout.
    bool m_receiveClockRuns = false;
    bool m_stalled = false;
    std::chrono::steady_clock::time_point m_lastReceipt;
};

}  // namespace net
