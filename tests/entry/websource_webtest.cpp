// The web source of the entry dialog against a web service on the loopback interface.
#include "agents/DataAgentWeb.h"
#include "entry/WebAgentSettings.h"
#include "tests/entry/SourceFixture.h"
#include "tests/support/HttpServer.h"

namespace {

using tqres::CSourceSelection;

class WebSource : public testsupport::SourceSelectionTest {
protected:
    // As a fixture member the server is new for each test and outlives the dialog, which is local
    // to the test body.
    testsupport::HttpServer server;
    void SetUp() override { Installation(false); }
};

TEST_F(WebSource, OkConnectsTheWebAgentOfTheInstallation) {
    app.WriteProfileString(tqres::kInstallationSection, tqres::kWebServiceRootEntry, server.Root("svc/"));
    CSourceSelection dlg;
    const int result = Run(dlg, [](CSourceSelection& d) {
        EXPECT_EQ(d.GetSelection(), tqres::SS_WEB);
        ui::testing::Click(d, ui::IDOK);
    });
    EXPECT_EQ(result, ui::IDOK);
    // The streamed text is evaluated only when the check fails, so messages[0] is not read from an
    // empty list.
    EXPECT_TRUE(desktop().messages.empty()) << desktop().messages[0].text;
    auto agent = std::dynamic_pointer_cast<tq::CDataAgentWeb>(dlg.GetDataAgent());
    ASSERT_TRUE(agent);
    EXPECT_EQ(agent, dlg.GetWebAgent());
    EXPECT_EQ(agent->GetServiceRoot(), server.Root("svc/"));
    EXPECT_EQ(dlg.GetSelection(), tqres::SS_WEB);
    EXPECT_EQ(app.GetProfileString("Settings", "Selection", ""), "SS_WEB");
}

TEST_F(WebSource, AFailedConnectionKeepsTheDialogOpenAndEachOkBuildsANewAgent) {
    CSourceSelection dlg;  // no service root
    std::shared_ptr<tq::CDataAgent> first;
    Run(dlg, [&](CSourceSelection& d) {
        ui::testing::Click(d, ui::IDOK);
        EXPECT_FALSE(d.HasEnded());
        // Holding the first agent keeps it alive, so the second one cannot reuse its address and
        // the comparison of pointers after the run is meaningful.
        first = d.GetWebAgent();
        ui::testing::Click(d, ui::IDOK);
        EXPECT_FALSE(d.HasEnded());
    });
    ASSERT_EQ(desktop().messages.size(), 2u);
    EXPECT_EQ(desktop().messages[0].text.rfind("QUARV Web Connection Error: \n", 0), 0u);
    // Longer than the prefix alone, so the message also gives a reason.
    EXPECT_GT(desktop().messages[0].text.size(), std::string("QUARV Web Connection Error: \n").size());
    EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONERROR);
    EXPECT_TRUE(first);
    EXPECT_NE(dlg.GetWebAgent(), first);
    EXPECT_FALSE(dlg.GetDataAgent());
    // The default comes back, which shows that a failed connection stores no selection; a
    // successful OK stores SS_WEB.
    EXPECT_EQ(app.GetProfileString("Settings", "Selection", "<none>"), "<none>");
}

}  // namespace
