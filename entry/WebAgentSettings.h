// The web agent as the installation configures it: the service root and the timeouts come from the
// profile's section "Installation" (entries "WebServiceRoot", "WebConnectTimeout" and
// "WebTransferTimeout", in seconds).
#pragma once

#include <memory>

namespace tq {
class CDataAgentWeb;
}

namespace tqres {

inline constexpr const char* kInstallationSection = "Installation";
inline constexpr const char* kWebServiceRootEntry = "WebServiceRoot";
inline constexpr const char* kWebConnectTimeoutEntry = "WebConnectTimeout";
inline constexpr const char* kWebTransferTimeoutEntry = "WebTransferTimeout";

// A new web agent with the installation's settings, not connected yet.
std::shared_ptr<tq::CDataAgentWeb> MakeWebAgent();

}  // namespace tqres
