/*
 * Checks that MakeWebAgent carries the profile entries of the installation section into a web
 * agent, with timeouts of 10 and 60 where none is written. Entries are written before the agent is
 * made. A missing service root does not stop MakeWebAgent; it shows up as a logic_error from
 * Connect.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "agents/DataAgentWeb.h"
#include "entry/WebAgentSettings.h"
#include "tests/support/UiFixture.h"

namespace {

using namespace tqres;

class WebAgentSettingsTest : public testsupport::UiTest {};

TEST_F(WebAgentSettingsTest, AgentTakesTheInstallationSettings) {
    app.WriteProfileString(kInstallationSection, kWebServiceRootEntry, "http://127.0.0.1:8081/quarv/");
    app.WriteProfileInt(kInstallationSection, kWebConnectTimeoutEntry, 3);
    app.WriteProfileInt(kInstallationSection, kWebTransferTimeoutEntry, 0);
    const auto agent = MakeWebAgent();
    EXPECT_EQ(agent->GetServiceRoot(), "http://127.0.0.1:8081/quarv/");
    EXPECT_EQ(agent->GetConnectTimeout(), 3);
    EXPECT_EQ(agent->GetTransferTimeout(), 1);  // never without a limit
    EXPECT_NO_THROW(agent->Connect());
}

TEST_F(WebAgentSettingsTest, DefaultsAndAMissingRoot) {
    auto agent = MakeWebAgent();
    EXPECT_EQ(agent->GetConnectTimeout(), 10);
    EXPECT_EQ(agent->GetTransferTimeout(), 60);
    try {
        agent->Connect();
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "URL is empty or does not contain a known Internet service type");
    }
    app.WriteProfileString(kInstallationSection, kWebServiceRootEntry, "https://quarv.example/");
    // The root was written after the first agent was made, so a second agent is made to pick it
    // up.
    agent = MakeWebAgent();
    EXPECT_EQ(agent->GetServiceRoot(), "https://quarv.example/");
    EXPECT_NO_THROW(agent->Connect());
}

}  // namespace
