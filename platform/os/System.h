// What the program asks of the operating system: the user name, the working directory, the clock and
// the program's version information. Tests replace the system object with one of their own.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>

namespace os {

// The version resource of the program: the fixed part (file and product version, four numbers
// each) and the product version text.
struct VersionInfo {
    std::array<unsigned, 4> fileVersion{};
    std::array<unsigned, 4> productVersion{};
    std::string productVersionText;

    // "%u,%u,%u,%u" of the four numbers, e.g. "1,0,0,3".
    std::string FileVersionNumbers() const;
    std::string ProductVersionNumbers() const;
};

// "%u,%u,%u,%u" of four numbers.
std::string FormatVersionNumbers(const std::array<unsigned, 4>& numbers);

class System {
public:
    virtual ~System();
    // The login name of the user running the program; empty when it cannot be had.
    virtual std::string UserName() const;
    // The process's working directory, ending in '/'.
    virtual std::string WorkingDirectory() const;
    virtual std::chrono::system_clock::time_point Now() const;
    // The program's version information; none when the program carries none.
    virtual std::optional<VersionInfo> ProgramVersion() const;
    // Whether the machine has a network connection beyond the loopback: a network interface that is
    // up and running with an address. False fills `reason` with the text of the failed check.
    virtual bool IsNetworkConnected(std::string& reason) const;
};

// The system object in use: the real one unless a test installed another.
const System& CurrentSystem();
// Installs `system` (not owned; nullptr restores the real one) and returns the one it replaces.
const System* SetSystem(const System* system);

// Installs a system object for the lifetime of this guard.
class ScopedSystem {
public:
    explicit ScopedSystem(const System& system) : m_previous(SetSystem(&system)) {}
    ~ScopedSystem() { SetSystem(m_previous); }
    ScopedSystem(const ScopedSystem&) = delete;
    ScopedSystem& operator=(const ScopedSystem&) = delete;

private:
    const System* m_previous;
};

// The version numbers this program was built with.
VersionInfo BuiltVersion();

}  // namespace os
