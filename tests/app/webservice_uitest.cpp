/*
 * Checks how ConnectWebAgent turns the profile's "Installation" entries into an agent's service
 * root and timeouts, with defaults for timeouts that are not set and a std::logic_error when there
 * is no root.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "agents/DataAgentWeb.h"
#include "app/WebService.h"
#include "tests/support/UiFixture.h"

namespace {

class WebServiceTest : public testsupport::UiTest {};

TEST_F(WebServiceTest, AgentTakesTheInstallationSettings) {
    app.WriteProfileString("Installation", kWebServiceRootKey, "http://127.0.0.1:8081/quarv/");
    app.WriteProfileInt("Installation", kWebConnectTimeoutKey, 3);
    // A stored 0 comes back as 1, while the 3 above comes back unchanged.
    app.WriteProfileInt("Installation", kWebTransferTimeoutKey, 0);
    const auto agent = ConnectWebAgent(app);
    EXPECT_EQ(agent->GetServiceRoot(), "http://127.0.0.1:8081/quarv/");
    EXPECT_EQ(agent->GetConnectTimeout(), 3);
    EXPECT_EQ(agent->GetTransferTimeout(), 1);   // never without a limit
}

TEST_F(WebServiceTest, DefaultsAndAMissingRoot) {
    try {
        ConnectWebAgent(app);
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "URL is empty or does not contain a known Internet service type");
    }
    // Just the root is written, after the failing call, so the 10 and 60 below are defaults.
    app.WriteProfileString("Installation", kWebServiceRootKey, "https://quarv.example/");
    const auto agent = ConnectWebAgent(app);
    EXPECT_EQ(agent->GetConnectTimeout(), 10);
    EXPECT_EQ(agent->GetTransferTimeout(), 60);
}

}  // namespace
