// A system object for tests: fixed user name, working directory, time and version information.
#pragma once

#include "platform/os/System.h"

namespace os {

class FakeSystem : public System {
public:
    std::string userName = "tester";
    std::string workingDirectory = "/tmp/";
    std::chrono::system_clock::time_point now{};
    std::optional<VersionInfo> version = BuiltVersion();
    // The network state: connected, or not with the text of the failed check.
    bool networkConnected = true;
    std::string networkFailure;

    std::string UserName() const override { return userName; }
    std::string WorkingDirectory() const override { return workingDirectory; }
    std::chrono::system_clock::time_point Now() const override { return now; }
    std::optional<VersionInfo> ProgramVersion() const override { return version; }
    bool IsNetworkConnected(std::string& reason) const override {
        reason = networkConnected ? std::string() : networkFailure;
        return networkConnected;
    }
};

}  // namespace os
