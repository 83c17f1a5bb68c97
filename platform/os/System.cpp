/*
 * Answers questions about the host through virtual methods, so that a substitute object can give
 * other answers. Callers reach them through CurrentSystem, which returns the installed object or,
 * when none is installed, one shared real object. SetSystem hands back the pointer it replaces;
 * putting these pointers back in reverse order lets installations nest. A failed query gives an
 * empty string, or false with a reason.
 */
#include "platform/os/System.h"

#include <ifaddrs.h>
#include <sys/socket.h>
#include <net/if.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace os {

std::string FormatVersionNumbers(const std::array<unsigned, 4>& n) {
    // Four 32-bit numbers of up to 10 digits, three commas and the terminator need 44 bytes, so 64
    // hold the longest result.
    char text[64];
    std::snprintf(text, sizeof text, "%u,%u,%u,%u", n[0], n[1], n[2], n[3]);
    return text;
}

std::string VersionInfo::FileVersionNumbers() const { return FormatVersionNumbers(fileVersion); }
std::string VersionInfo::ProductVersionNumbers() const { return FormatVersionNumbers(productVersion); }

System::~System() = default;

bool System::IsNetworkConnected(std::string& reason) const {
    reason.clear();
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    bool connected = false;
    for (const ifaddrs* a = list; a && !connected; a = a->ifa_next) {
        // An interface can be listed without an address, and the family is read through that
        // pointer below.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
        const int family = a->ifa_addr->sa_family;
        // Entries of other families, such as link-level ones, do not count; the loop goes on to
        // the next entry.
        connected = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    if (!connected) reason = "No network interface other than the loopback is up.";
    return connected;
}

std::string System::UserName() const {
    // The account of the process first; the environment only when the password database has none.
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    // A zero return with a null found means there is no such account, and a record too large for
    // the buffer gives an error; both lead on to USER. The name points into the local buffer, so
    // it is copied into the returned string.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name && *found->pw_name)
        return found->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return {};
}

std::string System::WorkingDirectory() const {
    std::error_code ec;
    std::string dir = std::filesystem::current_path(ec).string();
    if (ec) return {};
    // The root directory already ends in a slash and stays "/".
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::chrono::system_clock::time_point System::Now() const { return std::chrono::system_clock::now(); }

std::optional<VersionInfo> System::ProgramVersion() const { return BuiltVersion(); }

VersionInfo BuiltVersion() {
    VersionInfo info;
    info.fileVersion = {TORVEL_VERSION_MAJOR, TORVEL_VERSION_MINOR, TORVEL_VERSION_PATCH,
                        TORVEL_VERSION_TWEAK};
    info.productVersion = info.fileVersion;
    info.productVersionText = TORVEL_VERSION_TEXT;
    return info;
}

namespace {
const System& RealSystem() {
    static const System real;
    return real;
}
const System* g_system = nullptr;
}  // namespace

const System& CurrentSystem() { return g_system ? *g_system : RealSystem(); }

const System* SetSystem(const System* system) {
    // Just the pointer is kept, so the installed object must live until it is replaced.
    const System* previous = g_system;
    g_system = system;
    return previous;
}

}  // namespace os
