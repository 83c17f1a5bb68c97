// A vehicle test picked from the database's test list and loaded through the data selection, with
// the database agent against the throwaway test server.
#include "agents/DataAgentOtl.h"
#include "app/DocumentSelection.h"
#include "platform/ui/App.h"
#include "records/VehicleTest.h"
#include "records/values/Database.h"
#include "res/Resource.h"
#include "tests/support/PgTestServer.h"
#include "tests/support/UiFixture.h"

namespace pg = testsupport::pg;

namespace {

using ui::CDialog;

// The entry dialog's part: the database source with an agent logged on to the test server.
class DatabaseEntry : public tqres::SourceSelectionRun {
public:
    explicit DatabaseEntry(std::shared_ptr<tq::CDataAgent> agent) : m_agent(std::move(agent)) {}
    void SetDatabase(std::shared_ptr<tq::CDatabase> database) override { m_database = std::move(database); }
    void SetAllowedKinds(int kinds) override { m_kinds = kinds; }
    void SetSelection(int) override {}
    void SetDirectory(std::shared_ptr<tq::CDirectory>) override {}
    int DoModal() override { return ui::IDOK; }
    std::shared_ptr<tq::CDataAgent> GetDataAgent() const override { return m_agent; }
    std::shared_ptr<tq::CDatabase> GetDatabase() const override { return m_database; }
    int GetAllowedKinds() const override { return m_kinds; }
    int GetSelection() const override { return tqres::SS_DB; }
    std::shared_ptr<tq::CDirectory> GetDirectory() const override { return nullptr; }

private:
    std::shared_ptr<tq::CDataAgent> m_agent;
    std::shared_ptr<tq::CDatabase> m_database;
    int m_kinds = 0;
};

class DataSelectionDb : public testsupport::UiTest {};

}  // namespace

TEST_F(DataSelectionDb, AVehicleTestPickedFromTheDatabasesListIsLoaded) {
    pg::ClearClientEnvironment();
    auto agent = std::make_shared<tq::CDataAgentOtl>();
    agent->SetServiceName(pg::kService);
    ASSERT_TRUE(agent->Connect(pg::kUser.user, pg::kUser.password)) << agent->GetErrorText();

    app.WriteProfileString("Settings", "Selection", "SS_DB");
    app.WriteProfileString("Settings", "Database", "vehdb");
    CDocumentDataSelection selection([agent] { return std::make_unique<DatabaseEntry>(agent); });
    selection.SetDatabaseKinds(260);
    desktop().ExpectDialog(
        [this](CDialog& d) {
            EXPECT_EQ(d.GetWindowText(), "QUARV Database Selection");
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
            for (const auto& message : desktop().messages) ADD_FAILURE() << message.text;
        },
        IDD_DATA_SELECTION);
    ASSERT_TRUE(selection.Run());
    ASSERT_TRUE(selection.GetVehicleTest());
    EXPECT_EQ(selection.GetVehicleTest()->GetTestNumber(), 1001);
    EXPECT_EQ(selection.GetSourceSelection(), kSourceDatabase);
}
