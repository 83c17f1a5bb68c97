// The installation's web service: the web agent with the service root and timeouts of the
// "Installation" settings, which the data layer never reads itself.
#pragma once

#include <memory>

namespace tq {
class CDataAgentWeb;
}
namespace ui {
class CWinApp;
}

// Keys of the "Installation" section: the service root (an http or https URL ending in "/"), the
// connect timeout and the time a transfer may go without receiving anything, in seconds.
inline constexpr const char* kWebServiceRootKey = "WebServiceRoot";
inline constexpr const char* kWebConnectTimeoutKey = "WebConnectTimeout";
inline constexpr const char* kWebTransferTimeoutKey = "WebTransferTimeout";

// A web agent set up from the settings and connected. Throws Connect's std::logic_error when the
// root is missing or names no known service.
std::shared_ptr<tq::CDataAgentWeb> ConnectWebAgent(const ui::CWinApp& app);
