/*
 * Builds a web agent in a fixed order: the service root and both timeouts go from the settings
 * into the agent first, and only then does it connect.
 */
#include "app/WebService.h"

#include "agents/DataAgentWeb.h"
#include "platform/ui/App.h"

std::shared_ptr<tq::CDataAgentWeb> ConnectWebAgent(const ui::CWinApp& app) {
    auto agent = std::make_shared<tq::CDataAgentWeb>();
    agent->SetServiceRoot(app.GetProfileString("Installation", kWebServiceRootKey, ""));
    agent->SetConnectTimeout(app.GetProfileInt("Installation", kWebConnectTimeoutKey,
                                               tq::CDataAgentWeb::kDefaultConnectTimeout));
    agent->SetTransferTimeout(app.GetProfileInt("Installation", kWebTransferTimeoutKey,
                                                tq::CDataAgentWeb::kDefaultTransferTimeout));
    // If this throws, the agent is released and the caller gets none.
    agent->Connect();
    return agent;
}
