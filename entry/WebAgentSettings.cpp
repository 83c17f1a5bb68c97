/*
 * Creates the web data agent and, when an application object exists, copies the profile's service
 * root and timeouts into it.
 */
#include "entry/WebAgentSettings.h"

#include "agents/DataAgentWeb.h"
#include "platform/ui/App.h"

namespace tqres {

std::shared_ptr<tq::CDataAgentWeb> MakeWebAgent() {
    auto agent = std::make_shared<tq::CDataAgentWeb>();
    // Without an application there is no profile to read, so the agent keeps the settings it was
    // constructed with.
    if (ui::CWinApp* app = ui::AfxGetApp()) {
        agent->SetServiceRoot(app->GetProfileString(kInstallationSection, kWebServiceRootEntry));
        agent->SetConnectTimeout(app->GetProfileInt(kInstallationSection, kWebConnectTimeoutEntry,
                                                    tq::CDataAgentWeb::kDefaultConnectTimeout));
        agent->SetTransferTimeout(app->GetProfileInt(kInstallationSection, kWebTransferTimeoutEntry,
                                                     tq::CDataAgentWeb::kDefaultTransferTimeout));
    }
    return agent;
}

}  // namespace tqres
