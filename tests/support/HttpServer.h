// HTTP servers for the web tests, inside the test process on 127.0.0.1 and a free port.
//
// HttpServer answers each request target (path and query, as on the request line) with what a test
// set for it, and 404 for any other. RawServer writes one fixed byte string to every connection
// and closes it, for answers a well-behaved server never gives. ClosedPort gives a port nobody
// listens on. Link cpp-httplib.
#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

// No request of the tests may leave the machine or go through a proxy.
inline void ClearProxies() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                             "ALL_PROXY"})
        unsetenv(name);
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    setenv("NO_PROXY", "127.0.0.1,localhost", 1);
}

struct HttpAnswer {
    HttpAnswer() = default;
    HttpAnswer(int status_, std::string contentType_, std::string body_, bool chunked_ = false,
               std::vector<std::pair<std::string, std::string>> headers_ = {})
        : status(status_), contentType(std::move(contentType_)), body(std::move(body_)),
          chunked(chunked_), headers(std::move(headers_)) {}

    int status = 200;
    std::string contentType;   // cpp-httplib sends "text/plain" when empty: use RawServer for none
    std::string body;
    bool chunked = false;      // sent without Content-Length
    std::vector<std::pair<std::string, std::string>> headers;
};

class HttpServer {
public:
    HttpServer() {
        ClearProxies();
        m_server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Serve(request, response);
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0) std::abort();
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HttpServer() {
        m_server.stop();
        m_thread.join();
    }
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>/" followed by `path`.
    std::string Root(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/" + path;
    }

    void Answer(const std::string& target, HttpAnswer answer) {
        std::lock_guard lock(m_mutex);
        m_answers[target] = std::move(answer);
    }
    // The request targets received so far, in order.
    std::vector<std::string> Targets() const {
        std::lock_guard lock(m_mutex);
        return m_targets;
    }
    // The headers of the last request.
    httplib::Headers LastHeaders() const {
        std::lock_guard lock(m_mutex);
        return m_lastHeaders;
    }

private:
    void Serve(const httplib::Request& request, httplib::Response& response) {
        HttpAnswer answer;
        {
            std::lock_guard lock(m_mutex);
            m_targets.push_back(request.target);
            m_lastHeaders = request.headers;
            const auto it = m_answers.find(request.target);
            if (it == m_answers.end()) {
                response.status = 404;
                return;
            }
            answer = it->second;
        }
        response.status = answer.status;
        for (const auto& [name, value] : answer.headers) response.set_header(name, value);
        if (answer.chunked) {
            auto body = std::make_shared<std::string>(answer.body);
            response.set_chunked_content_provider(
                answer.contentType, [body](std::size_t offset, httplib::DataSink& sink) {
                    if (offset < body->size()) sink.write(body->data() + offset, body->size() - offset);
                    else sink.done();
                    return true;
                });
        } else if (answer.contentType.empty()) {
            response.body = answer.body;
        } else {
            response.set_content(answer.body, answer.contentType.c_str());
        }
    }

    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<std::string, HttpAnswer> m_answers;
    std::vector<std::string> m_targets;
    httplib::Headers m_lastHeaders;
};

// Answers every connection with `raw` once the request's headers are in, then closes it; with
// `hold` it sends nothing more after `raw` and holds the connection until the server stops (an
// empty `raw` then never answers). The second form sends `pieces` one after the other with
// `pause` between them.
class RawServer {
public:
    explicit RawServer(std::string raw, bool hold = false)
        : RawServer(std::vector<std::string>{std::move(raw)}, std::chrono::milliseconds(0), hold) {}
    RawServer(std::vector<std::string> pieces, std::chrono::milliseconds pause, bool hold = false)
        : m_pieces(std::move(pieces)), m_pause(pause), m_hold(hold) {
        ClearProxies();
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_listener, 8) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            std::abort();
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~RawServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    int port() const { return m_port; }
    std::string Root(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/" + path;
    }

private:
    bool Wait(int fd) const {
        pollfd p{fd, POLLIN, 0};
        while (!m_stop) {
            if (::poll(&p, 1, 50) > 0) return true;
        }
        return false;
    }
    static bool Send(int client, const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    void Run() {
        while (Wait(m_listener)) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos && Wait(client)) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            for (std::size_t i = 0; i < m_pieces.size() && !m_stop; ++i) {
                if (i > 0) std::this_thread::sleep_for(m_pause);
                if (!Send(client, m_pieces[i])) break;
            }
            if (m_hold) {
                while (!m_stop) ::usleep(20000);
            }
            ::close(client);
        }
    }

    std::vector<std::string> m_pieces;
    std::chrono::milliseconds m_pause;
    bool m_hold;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A loopback port that nothing listens on (taken free, then released).
inline int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace testsupport
