/*
 * Turns a GET request into one blocking curl_easy_perform call and keeps the answer in memory for
 * later queries. A session creates and configures the handle, a connection composes the URL, and a
 * file sets the per-request options and runs the transfer. While libcurl runs, the SessionHooks
 * callbacks fill the file's header and body buffers and set the session's socket, clock and stall
 * flags; SendRequest resets these beforehand and judges the outcome from them. SendRequest
 * therefore has to come before the status, header and body calls, which no longer touch the
 * network.
 */
#include "platform/net/Internet.h"

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>

namespace net {

namespace {

CURL* Handle(void* curl) { return static_cast<CURL*>(curl); }

std::string Lower(std::string text) {
    // tolower is undefined for negative values, which a plain char above 127 can be, hence the
    // cast to unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank or empty text has to leave here, since substr throws for a start of npos. Otherwise "
    // text/html" gives first 1, last 9 and a length of 9.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Folds libcurl's many codes into four numbers. SendRequest puts libcurl's own text into the
// exception as well, so the default case still leaves the cause readable.
std::uint32_t ErrorNumber(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return ERROR_INTERNET_NAME_NOT_RESOLVED;
        case CURLE_COULDNT_CONNECT:
            return ERROR_INTERNET_CANNOT_CONNECT;
        case CURLE_OPERATION_TIMEDOUT:
            return ERROR_INTERNET_TIMEOUT;
        default:
            return ERROR_INTERNET_INTERNAL_ERROR;
    }
}

std::string& LocalSocketPath() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static std::string path;
    return path;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// ---- CInternetException -------------------------------------------------------------------------

bool CInternetException::GetErrorMessage(char* buffer, std::size_t max) const {
    // A max of 0 must not get further: max - 1 would wrap around to a huge count.
    if (!buffer || max == 0) return false;
    // With a message of 10 characters and a max of 8, 7 characters are copied and the zero goes to
    // buffer[7]. A shortened message still counts as success.
    const std::size_t n = std::min(m_message.size(), max - 1);
    std::memcpy(buffer, m_message.data(), n);
    buffer[n] = '\0';
    return !m_message.empty();
}

void SetLocalSocketPath(const std::string& path) { LocalSocketPath() = path; }

// ---- URL ----------------------------------------------------------------------------------------

bool AfxParseURL(const std::string& url, ServiceType& serviceType, std::string& server,
                 std::string& object, unsigned short& port) {
    // Every output is reset first and filled only after the last check, so a failure leaves
    // Unknown, empty texts and port 0, not half a result.
    serviceType = ServiceType::Unknown;
    server.clear();
    object.clear();
    port = 0;

    const auto sep = url.find("://");
    if (sep == std::string::npos) return false;
    const std::string scheme = Lower(url.substr(0, sep));
    ServiceType type;
    unsigned short defaultPort;
    if (scheme == "http") {
        type = ServiceType::Http;
        defaultPort = 80;
    } else if (scheme == "https") {
        type = ServiceType::Https;
        defaultPort = 443;
    } else {
        return false;
    }

    const std::size_t start = sep + 3;
    const std::size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Searching from the right copes with an '@' inside the password: "user:p@ss@host" becomes
    // "host". This also removes the ':' between user and password before the port is looked for.
    const auto at = authority.rfind('@');
    if (at != std::string::npos) authority.erase(0, at + 1);

    // The port follows the last ':' outside an IPv6 literal's brackets.
    std::string host = authority;
    unsigned long number = defaultPort;
    const auto colon = authority.rfind(':');
    const auto bracket = authority.rfind(']');
    // In "[::1]:8080" the last ':' is at 5, after the bracket at 4, so a port follows. In "[::1]"
    // it is at 2, inside the brackets, and the default port stays.
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        host = authority.substr(0, colon);
        const std::string digits = authority.substr(colon + 1);
        // At most five digits keep the number at 99999 or less, so stoul cannot overflow and
        // throw. "host:" with nothing after the colon is refused.
        if (digits.empty() || digits.size() > 5 ||
            !std::all_of(digits.begin(), digits.end(),
                         [](unsigned char c) { return std::isdigit(c) != 0; }))
            return false;
        number = std::stoul(digits);
        if (number == 0 || number > 65535) return false;
    }
    if (host.empty()) return false;

    serviceType = type;
    // An IPv6 server keeps its brackets here; OpenRequest checks for them before adding its own.
    server = host;
    port = static_cast<unsigned short>(number);
    object = end == std::string::npos ? "/" : url.substr(end);
    // A URL that goes straight from server to query gets its slash here: "?x=1" becomes "/?x=1".
    if (object.empty() || object[0] != '/') object.insert(0, "/");
    return true;
}

// ---- libcurl callbacks --------------------------------------------------------------------------

struct SessionHooks {
    static void Received(CInternetSession& session) {
        session.m_lastReceipt = std::chrono::steady_clock::now();
    }

    // libcurl calls this once for each complete header line and aborts the transfer unless the
    // full byte count is returned.
    static std::size_t Header(char* data, std::size_t size, std::size_t count, void* p) {
        auto* file = static_cast<CHttpFile*>(p);
        const std::size_t n = size * count;
        Received(*file->m_session);
        std::string line(data, n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();

        // The first header line is the sign that the request went out. The flag keeps these two
        // reports to one each per transfer, even when interim answers precede the final one.
        if (!file->m_receiving) {
            file->m_receiving = true;
            long requestSize = 0;
            curl_easy_getinfo(Handle(file->m_session->m_curl), CURLINFO_REQUEST_SIZE, &requestSize);
            const auto bytes = static_cast<std::uint32_t>(requestSize);
            file->m_session->Report(INTERNET_STATUS_REQUEST_SENT, &bytes, sizeof bytes);
            file->m_session->Report(INTERNET_STATUS_RECEIVING_RESPONSE);
        }
        if (line.rfind("HTTP/", 0) == 0) {
            // A new answer begins (after an interim one): keep only its headers.
            file->m_headerLines.clear();
            file->m_headersDone = false;
            // The status line is always entry 0; FindHeader relies on that and starts at 1.
            file->m_headerLines.push_back(line);
        } else if (line.empty()) {
            long status = 0;
            curl_easy_getinfo(Handle(file->m_session->m_curl), CURLINFO_RESPONSE_CODE, &status);
            // The blank line after an interim answer such as 100 does not finish the headers; only
            // a final status does. SendRequest uses this flag to choose between returning an
            // answer and throwing.
            if (status >= 200) file->m_headersDone = true;
        } else {
            file->m_headerLines.push_back(line);
        }
        return n;
    }

    static std::size_t Body(char* data, std::size_t size, std::size_t count, void* p) {
        auto* file = static_cast<CHttpFile*>(p);
        const std::size_t n = size * count;
        Received(*file->m_session);
        // The limit is 268435456 bytes. With 268435000 held and 1000 arriving, 456 are kept and
        // the rest dropped. A body of exactly the limit passes. The flag lets SendRequest tell
        // this deliberate stop from a real write error.
        if (file->m_body.size() + n > kMaxResponseBytes) {
            file->m_body.append(data, kMaxResponseBytes - file->m_body.size());
            file->m_overflow = true;
            return 0;   // ends the transfer
        }
        file->m_body.append(data, n);
        return n;
    }

    static int ResolverStart(void*, void*, void* p) {
        auto* session = static_cast<CInternetSession*>(p);
        // The length includes the terminating zero: "example.com" is reported as 12.
        session->Report(INTERNET_STATUS_RESOLVING_NAME, session->m_activeHost.c_str(),
                        static_cast<std::uint32_t>(session->m_activeHost.size() + 1));
        return 0;
    }

    static curl_socket_t OpenSocket(void* p, curlsocktype, curl_sockaddr* address) {
        auto* session = static_cast<CInternetSession*>(p);
        // libcurl may open several sockets while trying a host's addresses, but the steps are
        // reported once. A socket needs an address, so the name is known to be resolved by now. On
        // a reused connection this callback does not run and the flag stays false.
        if (!session->m_openedSocket) {
            session->m_openedSocket = true;
            session->Report(INTERNET_STATUS_NAME_RESOLVED);
            session->Report(INTERNET_STATUS_CONNECTING_TO_SERVER);
        }
        // SOCK_CLOEXEC keeps the descriptor from being inherited by a program started through
        // exec.
        const int fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        return fd < 0 ? CURL_SOCKET_BAD : fd;
    }

    static int CloseSocket(void* p, curl_socket_t fd) {
        auto* session = static_cast<CInternetSession*>(p);
        session->Report(INTERNET_STATUS_CLOSING_CONNECTION);
        // With this callback installed libcurl leaves the closing to it; without this call the
        // descriptor would leak.
        const int result = ::close(fd);
        session->Report(INTERNET_STATUS_CONNECTION_CLOSED);
        return result;
    }

    // Runs when the connection is ready and the request is about to go out. A reused connection
    // opened no socket, so it skips the connected report.
    static int Prereq(void* p, char*, char*, int, int) {
        auto* session = static_cast<CInternetSession*>(p);
        if (session->m_openedSocket) session->Report(INTERNET_STATUS_CONNECTED_TO_SERVER);
        session->Report(INTERNET_STATUS_SENDING_REQUEST);
        // Connecting has a timeout of its own; the receive clock starts with the request.
        session->m_receiveClockRuns = true;
        // Without this stamp the idle time would be measured from an earlier transfer, and
        // Progress could end the new one at once.
        Received(*session);
        return CURL_PREREQFUNC_OK;
    }

    // Called often while bytes flow and about once a second while none do: ends the transfer once
    // nothing has come in for the receive timeout.
    static int Progress(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto* session = static_cast<CInternetSession*>(p);
        if (!session->m_receiveClockRuns) return 0;
        const auto idle = std::chrono::steady_clock::now() - session->m_lastReceipt;
        if (idle < std::chrono::milliseconds(session->m_receiveTimeoutMs)) return 0;
        session->m_stalled = true;
        // A nonzero result makes libcurl abort as if on the callback's wish, which says nothing of
        // a timeout; m_stalled carries that reason to SendRequest.
        return 1;
    }
};

// ---- CHttpFile ----------------------------------------------------------------------------------

CHttpFile::CHttpFile(CInternetSession& session, std::string url, std::string host,
                     std::uintptr_t context, std::uint32_t flags)
    : m_session(&session),
      m_url(std::move(url)),
      m_host(std::move(host)),
      m_context(context),
      m_flags(flags) {}

CHttpFile::~CHttpFile() = default;

// Swapping with an empty string gives the memory back, which clear() need not do. Status and
// headers stay available, but SendRequest refuses from now on.
void CHttpFile::Close() {
    m_open = false;
    std::string().swap(m_body);
    m_readPos = 0;
}

bool CHttpFile::SendRequest() {
    if (!m_open || !m_session->m_curl) return false;
    // The same file can be sent again, so everything left from an earlier answer goes first.
    // m_sent stays false if the transfer throws, which keeps the query methods from answering.
    m_sent = false;
    m_headersDone = false;
    m_receiving = false;
    m_overflow = false;
    m_status = 0;
    m_headerLines.clear();
    m_body.clear();
    m_readPos = 0;
    m_pendingError.reset();

    CURL* curl = Handle(m_session->m_curl);
    // Zeroed so that an empty first character later means libcurl wrote no detail, and the general
    // text for the code is used.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    if (m_flags & INTERNET_FLAG_RELOAD) {
        headers = curl_slist_append(headers, "Cache-Control: no-cache");
        headers = curl_slist_append(headers, "Pragma: no-cache");
    }
    curl_easy_setopt(curl, CURLOPT_URL, m_url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &SessionHooks::Header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &SessionHooks::Body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    const std::string& local = LocalSocketPath();
    // Set for each request because the handle keeps its options: nullptr undoes a path that an
    // earlier transfer used.
    curl_easy_setopt(curl, CURLOPT_UNIX_SOCKET_PATH, local.empty() ? nullptr : local.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_session->m_connectTimeoutMs);

    // Status reports carry the context of the file being transferred; the previous one is put back
    // on both ways out.
    const std::uintptr_t outerContext = m_session->m_activeContext;
    m_session->m_activeContext = m_context;
    m_session->m_activeHost = m_host;
    m_session->m_openedSocket = false;
    m_session->m_receiveClockRuns = false;
    m_session->m_stalled = false;
    // Blocks until the transfer ends; the hooks run inside this call.
    const CURLcode result = curl_easy_perform(curl);
    m_session->m_receiveClockRuns = false;
    // A transfer that the receive clock ended is a timeout, whatever libcurl calls it.
    const auto failure = [&] {
        if (m_session->m_stalled)
            return CInternetException(ERROR_INTERNET_TIMEOUT,
                                      "Nothing received for " + std::to_string(m_session->m_receiveTimeoutMs) +
                                          " milliseconds");
        return CInternetException(ErrorNumber(result),
                                  errorBuffer[0] ? errorBuffer : curl_easy_strerror(result));
    };
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &m_status);
    long headerBytes = 0;
    curl_easy_getinfo(curl, CURLINFO_HEADER_SIZE, &headerBytes);

    // The handle outlives this call, but the header list and errorBuffer do not, and the file may
    // not. Their pointers are taken out before the list is freed, so later use of the handle
    // cannot reach dead memory.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_slist_free_all(headers);

    // Once the final headers are in, the answer counts even if its body broke off. An early end
    // and the size limit are accepted quietly; another failure is kept for Read. A timeout after
    // 1000 body bytes thus returns true here, and Read throws when asked for more than those 1000.
    if (result == CURLE_OK || m_headersDone) {
        if (result != CURLE_OK && result != CURLE_PARTIAL_FILE &&
            !(result == CURLE_WRITE_ERROR && m_overflow)) {
            m_pendingError = std::make_unique<CInternetException>(failure());
        }
        m_sent = true;
        const auto bytes = static_cast<std::uint32_t>(
            std::min<std::size_t>(static_cast<std::size_t>(headerBytes) + m_body.size(), UINT32_MAX));
        // Reported before the context is restored, so that the callback still sees this file's
        // context.
        m_session->Report(INTERNET_STATUS_RESPONSE_RECEIVED, &bytes, sizeof bytes);
        m_session->m_activeContext = outerContext;
        return true;
    }
    m_session->m_activeContext = outerContext;
    m_headerLines.clear();
    m_body.clear();
    throw failure();
}

bool CHttpFile::QueryInfoStatusCode(std::uint32_t& status) const {
    if (!m_sent || !m_headersDone || m_status <= 0) return false;
    status = static_cast<std::uint32_t>(m_status);
    return true;
}

const std::string* CHttpFile::FindHeader(const std::string& name) const {
    // `name` must be lower case already, as only the line's side is lowered. The first of several
    // equal headers wins, and the pointer holds only until the next SendRequest clears the lines.
    for (std::size_t i = 1; i < m_headerLines.size(); ++i) {
        const std::string& line = m_headerLines[i];
        const auto colon = line.find(':');
        if (colon != std::string::npos && Lower(Trim(line.substr(0, colon))) == name) return &line;
    }
    return nullptr;
}

bool CHttpFile::QueryInfo(std::uint32_t level, std::string& value) const {
    if (!m_sent || !m_headersDone) return false;
    const char* name = nullptr;
    switch (level) {
        case HTTP_QUERY_RAW_HEADERS_CRLF: {
            std::string all;
            for (const auto& line : m_headerLines) all += line + "\r\n";
            // Line ends were stripped on arrival and are put back here, with the blank line that
            // closes a header block.
            all += "\r\n";
            value = std::move(all);
            return true;
        }
        case HTTP_QUERY_CONTENT_TYPE:
            name = "content-type";
            break;
        case HTTP_QUERY_CONTENT_LENGTH:
            name = "content-length";
            break;
        default:
            return false;
    }
    const std::string* line = FindHeader(name);
    if (!line) return false;
    // Cutting at the first ':' leaves later colons in the value. FindHeader returns only lines
    // that have one.
    value = Trim(line->substr(line->find(':') + 1));
    return true;
}

// The body is already whole in memory, so the size has no effect; the result only tells whether
// the file is open.
bool CHttpFile::SetReadBufferSize(std::size_t) { return m_open; }

std::size_t CHttpFile::Read(void* buffer, std::size_t count) {
    const std::size_t available = m_body.size() - std::min(m_readPos, m_body.size());
    const std::size_t n = std::min(count, available);
    if (n > 0) std::memcpy(buffer, m_body.data() + m_readPos, n);
    m_readPos += n;
    // Bytes that did arrive can be read without an error: with 1000 of them, two reads of 500
    // succeed and the third throws. The error is thrown as a copy and kept, so further reads past
    // the end throw again.
    if (n < count && m_pendingError) throw *m_pendingError;
    return n;
}

// ---- CHttpConnection ----------------------------------------------------------------------------

std::unique_ptr<CHttpFile> CHttpConnection::OpenRequest(const char* verb, const std::string& object,
                                                        const char*, std::uintptr_t context,
                                                        const char**, const char*,
                                                        std::uint32_t flags) {
    // A null verb counts as GET. The comparison is case-sensitive, so "get" gives no file.
    if (verb && std::strcmp(verb, "GET") != 0) return nullptr;
    if (!m_session->m_curl) return nullptr;
    // A bare "::1" needs brackets, or its colons would run into the port; "[::1]" from AfxParseURL
    // is left alone. front() is reached only when a ':' was found, so the server is not empty.
    const bool literal6 = m_server.find(':') != std::string::npos && m_server.front() != '[';
    std::string url = m_secure ? "https://" : "http://";
    url += literal6 ? "[" + m_server + "]" : m_server;
    url += ":" + std::to_string(m_port);
    if (object.empty() || object.front() != '/') url += '/';
    url += object;
    // make_unique cannot reach the private constructor; this class can, as a friend.
    return std::unique_ptr<CHttpFile>(new CHttpFile(*m_session, std::move(url), m_server, context, flags));
}

// ---- CInternetSession ---------------------------------------------------------------------------

CInternetSession::CInternetSession(const char*, std::uintptr_t context, std::uint32_t,
                                   const char*, const char*, std::uint32_t)
    : m_context(context), m_activeContext(context) {
    GlobalInit();
    CURL* curl = curl_easy_init();
    m_curl = curl;
    // A failed start leaves m_curl null, the same state as after Close: GetHttpConnection then
    // throws, OpenRequest gives nullptr and SendRequest false.
    if (!curl) return;
    // Keeps libcurl from using signals for its timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // This checks the certificate's chain and the next option checks that it names the server; one
    // without the other would not establish who answers.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_RESOLVER_START_FUNCTION, &SessionHooks::ResolverStart);
    curl_easy_setopt(curl, CURLOPT_RESOLVER_START_DATA, this);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &SessionHooks::OpenSocket);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &SessionHooks::CloseSocket);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, &SessionHooks::Prereq);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, this);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &SessionHooks::Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    // Without this libcurl never calls Progress, and the receive timeout would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

CInternetSession::~CInternetSession() { Close(); }

void CInternetSession::Close() {
    m_callbackEnabled = false;   // no callback into a half-destroyed object
    // Cleanup closes connections kept for reuse and so calls CloseSocket with this session, whose
    // members must still exist.
    if (m_curl) curl_easy_cleanup(Handle(m_curl));
    // Makes a second Close harmless, such as the destructor's after an explicit one.
    m_curl = nullptr;
}

std::unique_ptr<CHttpConnection> CInternetSession::GetHttpConnection(const std::string& server,
                                                                     std::uint32_t flags,
                                                                     unsigned short port,
                                                                     const char*, const char*) {
    if (!m_curl)
        throw CInternetException(ERROR_INTERNET_INTERNAL_ERROR, "The Internet session is not open.");
    return std::unique_ptr<CHttpConnection>(
        new CHttpConnection(*this, server, port, (flags & INTERNET_FLAG_SECURE) != 0));
}

bool CInternetSession::SetOption(std::uint32_t option, std::uint32_t value) {
    // For libcurl a connect timeout of 0 means its own default, so 0 becomes 1. A new connect
    // timeout applies from the next SendRequest; Progress reads the receive timeout afresh on each
    // call.
    const long ms = std::max<long>(1, static_cast<long>(value));
    switch (option) {
        case INTERNET_OPTION_CONNECT_TIMEOUT:
            m_connectTimeoutMs = ms;
            return true;
        case INTERNET_OPTION_RECEIVE_TIMEOUT:
            m_receiveTimeoutMs = ms;
            return true;
        default:
            return false;
    }
}

bool CInternetSession::EnableStatusCallback(bool enable) {
    m_callbackEnabled = enable;
    return true;
}

void CInternetSession::OnStatusCallback(std::uintptr_t, std::uint32_t, const void*, std::uint32_t) {}

void CInternetSession::Report(std::uint32_t status, const void* info, std::uint32_t length) {
    if (!m_callbackEnabled) return;
    // Most reports come from inside libcurl's callbacks, and an exception must not unwind through
    // its C code.
    try {
        OnStatusCallback(m_activeContext, status, info, length);
    } catch (...) {
        // A status text must never end a transfer.
    }
}

}  // namespace net
