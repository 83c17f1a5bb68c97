// The document's data selection over the real dialog: File Open runs it and takes agent and test.
#include <memory>

#include "agents/DataAgent.h"
#include "app/DocumentSelection.h"
#include "platform/ui/App.h"
#include "records/values/Database.h"
#include "res/Resource.h"
#include "tests/support/AnsweredEntry.h"
#include "tests/support/UiFixture.h"

namespace {

using ui::CDialog;

class DocumentSelectionTest : public testsupport::UiTest {};

TEST_F(DocumentSelectionTest, TheDocumentsSelectionRunsTheDialogAndHandsOverAgentAndTest) {
    auto agent = std::make_shared<tq::CDataAgent>();
    app.WriteProfileString("Settings", "Selection", "SS_WEB");
    // The factory captures the shared pointer by value, so the agent that the selection hands over
    // can be compared by pointer with the one made above.
    CDocumentDataSelection selection([agent] { return std::make_unique<testsupport::AnsweredEntry>(agent, tqres::SS_WEB); });
    selection.SetDatabaseKinds(260);
    desktop().ExpectDialog(
        [](CDialog& d) {
            // The number is typed, not picked from a list, and must have arrived in the agent as
            // 4321 after OK.
            ui::testing::TypeText(d, IDC_DS_TESTNO, "4321");
            ui::testing::Click(d, ui::IDOK);
        },
        IDD_DATA_SELECTION);
    ASSERT_TRUE(selection.Run());
    EXPECT_EQ(selection.GetDatabaseKind(), tq::VEHDB);
    EXPECT_EQ(selection.GetSourceSelection(), kSourceWeb);
    EXPECT_EQ(selection.GetAgent(), agent);
    EXPECT_EQ(agent->GetTestNumber(), 4321);
    // With the kind VEHDB the vehicle test is filled and the biomechanics test stays null.
    EXPECT_TRUE(selection.GetVehicleTest());
    EXPECT_FALSE(selection.GetBioTest());
    // The first script served the first run, so the second run needs its own; Cancel makes Run
    // return false.
    desktop().ExpectDialog([](CDialog& d) { ui::testing::Click(d, ui::IDCANCEL); }, IDD_DATA_SELECTION);
    EXPECT_FALSE(selection.Run());
}

}  // namespace
