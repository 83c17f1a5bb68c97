// The web agent's handling of the service's answers: the input after its first byte is the whole
// answer (status line, headers, body) as the server sends it, from a peer inside the process; the first byte picks the request (a test of each kind, a test list of each kind, the
// MHD parameters, the filter classes or a curve).
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "agents/DataAgentWeb.h"
#include "records/values/Database.h"
#include "signal/UDSFile.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The service as a local stream socket in the scratch folder, which every transfer of the process
// is sent to. It writes the answer of the moment to every connection, all of it at once, then ends
// its side of the stream, and reads what the client sends until the client closes. One connection
// at a time, in the order they come. (A local socket leaves nothing behind on the machine, where a
// million loopback connections would leave as many waiting out their time.)
class Peer {
public:
    Peer() : m_path((tq::fuzz::ScratchFolder() / "service.sock").string()) {
        m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (m_listener < 0 || m_path.size() >= sizeof address.sun_path) std::abort();
        std::memcpy(address.sun_path, m_path.c_str(), m_path.size() + 1);
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 16) != 0)
            std::abort();
        net::SetLocalSocketPath(m_path);
        std::thread([this] { Run(); }).detach();
    }

    void SetAnswer(std::string answer) {
        std::lock_guard lock(m_mutex);
        m_answer = std::move(answer);
    }

private:
    static bool Readable(int fd, int milliseconds) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, milliseconds) > 0;
    }

    void Run() {
        for (;;) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            std::string answer;
            {
                std::lock_guard lock(m_mutex);
                answer = m_answer;
            }
            std::size_t sent = 0;
            while (sent < answer.size()) {
                const ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::shutdown(client, SHUT_WR);
            char buffer[4096];
            while (Readable(client, 5000) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
            }
            ::close(client);
        }
    }

    std::string m_path;
    int m_listener = -1;
    std::mutex m_mutex;
    std::string m_answer;
};

Peer& ThePeer() {
    static Peer* const peer = [] {
        // No request may go through a proxy.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        return new Peer;
    }();
    return *peer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Peer& peer = ThePeer();
    peer.SetAnswer(tq::fuzz::AsText(data + 1, size - 1));
    try {
        tq::CDataAgentWeb agent;
        agent.SetServiceRoot("http://torvel-service.invalid/");
        agent.SetConnectTimeout(2);
        agent.SetTransferTimeout(2);
        agent.Connect();
        agent.SetTestNumber(123);
        tq::CUDSFile file;
        switch (data[0] % 9) {
            case 0: agent.LoadTest(tq::VEHDB); break;
            case 1: agent.LoadTest(tq::BIODB); break;
            case 2: agent.LoadTest(tq::COMDB); break;
            case 3: agent.LoadSelection(tq::VEHDB); break;
            case 4: agent.LoadSelection(tq::BIODB); break;
            case 5: agent.LoadSelection(tq::COMDB); break;
            case 6: agent.LoadValues(tq::VK_MHD); break;
            case 7: agent.LoadValues(tq::VK_FILTERCLASS); break;
            default:
                agent.SetCurveNumber(5);
                agent.LoadCurve(file);
                break;
        }
    } catch (const std::exception&) {
    }
    return 0;
}
