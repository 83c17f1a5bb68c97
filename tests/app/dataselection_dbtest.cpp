// A vehicle test picked from the database's test list and loaded through the data selection, with
// the database agent against the throwaway test server.
#include "agents/DataAgentOtl.h"
#include "app/DocumentSelection.h"
#include "platform/ui/App.h"
#include "records/VehicleTest.h"
#include "records/values/Database.h"
#include "res/Resource.h"
#include "tests/support/AnsweredEntry.h"
#include "tests/support/PgTestServer.h"
#include "tests/support/UiFixture.h"

namespace pg = testsupport::pg;

namespace {

using ui::CDialog;

class DataSelectionDb : public testsupport::UiTest {};

TEST_F(DataSelectionDb, AVehicleTestPickedFromTheDatabasesListIsLoaded) {
    // Comes before the agent connects, because the database client library reads its environment
    // variables when a connection is made.
    pg::ClearClientEnvironment();
    auto agent = std::make_shared<tq::CDataAgentOtl>();
    agent->SetServiceName(pg::kService);
    ASSERT_TRUE(agent->Connect(pg::kUser.user, pg::kUser.password)) << agent->GetErrorText();

    app.WriteProfileString("Settings", "Selection", "SS_DB");
    app.WriteProfileString("Settings", "Database", "vehdb");
    // The lambda keeps a share of the agent, so an entry made by it works with this connected
    // agent and not with a new one.
    CDocumentDataSelection selection([agent] { return std::make_unique<testsupport::AnsweredEntry>(agent, tqres::SS_DB); });
    selection.SetDatabaseKinds(260);
    desktop().ExpectDialog(
        [this](CDialog& d) {
            EXPECT_EQ(d.GetWindowText(), "QUARV Database Selection");
            // The inner script has to be in place before the click on IDC_DS_PICK: that click
            // opens the test list and returns once the list is closed, so the picked 1001 can be
            // read from the outer dialog straight after it.
            desktop().ExpectDialog(
                [](CDialog& t) {
                    EXPECT_EQ(t.GetDlgItemText(IDC_VEH_MAKE), "MAKED");
                    EXPECT_EQ(t.GetDlgItemText(IDC_VEH_TESTNO), "1001");
                    ui::testing::Click(t, ui::IDOK);
                },
                IDD_VEH_TEST_SELECT);
            ui::testing::Click(d, IDC_DS_PICK);
            EXPECT_EQ(d.GetDlgItemText(IDC_DS_TESTNO), "1001");
            ui::testing::Click(d, ui::IDOK);
            // Each recorded message becomes a failure with its own text; with none the loop does
            // nothing.
            for (const auto& message : desktop().messages) ADD_FAILURE() << message.text;
        },
        IDD_DATA_SELECTION);
    ASSERT_TRUE(selection.Run());
    ASSERT_TRUE(selection.GetVehicleTest());
    EXPECT_EQ(selection.GetVehicleTest()->GetTestNumber(), 1001);
    EXPECT_EQ(selection.GetSourceSelection(), kSourceDatabase);
}

}  // namespace
