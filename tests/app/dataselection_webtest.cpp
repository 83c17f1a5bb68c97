// A vehicle test picked from the service's test list and loaded through the data selection, with
// the web agent against a service on the loopback interface.

#include <fstream>
#include <sstream>

#include "agents/DataAgentWeb.h"
#include "app/DocumentSelection.h"
#include "platform/ui/App.h"
#include "records/VehicleTest.h"
#include "records/values/Database.h"
#include "res/Resource.h"
#include "tests/support/AnsweredEntry.h"
#include "tests/support/Deflate.h"
#include "tests/support/HttpServer.h"
#include "tests/support/UiFixture.h"

namespace {

using testsupport::Compress;

using ui::CDialog;

// Reads in binary mode so that the bytes reach the server unchanged. A file that cannot be opened
// gives an empty string, with no failure reported here.
std::string VehicleText() {
    std::ifstream in(std::string(TORVEL_SOURCE_DIR) + "/tests/fixtures/ev5/vehicle.e5x", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DataSelectionWeb : public testsupport::UiTest {};

TEST_F(DataSelectionWeb, AVehicleTestPickedFromTheServicesListIsLoaded) {
    testsupport::HttpServer server;
    // Test 123 stands before 78 in the reply, and the script below confirms the list without
    // choosing a row, so the values it expects are those of the first row, not of the lowest
    // number.
    server.Answer("/database/JEX/transfer.aspx?DATABASE=vehdb&FORMAT=DFL",
                  {200, "text/plain",
                   Compress("123|NCA|New car|0|VTB|56.3|1|1998|Ford|Taurus|4S|VIN1|1650.5|1520|5019|1854|2756\n"
                            "78|NCA|New car|15|VTB|48|2|2001|Opel|Astra|3H|VIN2|1300|4110|1709|2606\n")});
    // The query carries TSTNO=123, the number picked from the list, so this answer is meant for
    // the load that follows the pick.
    server.Answer("/database/JEX/transfer.aspx?DATABASE=vehdb&TSTNO=123&FORMAT=EXT",
                  {200, "text/plain", Compress(VehicleText())});
    auto agent = std::make_shared<tq::CDataAgentWeb>();
    agent->SetServiceRoot(server.Root("svc/"));
    agent->Connect();

    app.WriteProfileString("Settings", "Selection", "SS_WEB");
    CDocumentDataSelection selection([agent] { return std::make_unique<testsupport::AnsweredEntry>(agent, tqres::SS_WEB); });
    selection.SetDatabaseKinds(260);
    desktop().ExpectDialog(
        [this](CDialog& d) {
            EXPECT_EQ(d.GetWindowText(), "QUARV Web Selection");
            desktop().ExpectDialog(
                [](CDialog& t) {
                    EXPECT_EQ(t.GetDlgItemText(IDC_VEH_MAKE), "Ford");
                    EXPECT_EQ(t.GetDlgItemText(IDC_VEH_TESTNO), "123");
                    EXPECT_EQ(t.GetDlgItemText(IDC_VEH_VIN), "VIN1");
                    ui::testing::Click(t, ui::IDOK);
                },
                IDD_VEH_TEST_SELECT);
            ui::testing::Click(d, IDC_DS_PICK);
            EXPECT_EQ(d.GetDlgItemText(IDC_DS_TESTNO), "123");
            ui::testing::Click(d, ui::IDOK);
            // The message text is evaluated only when the expectation fails, so messages[0] is not
            // read from an empty list.
            EXPECT_TRUE(desktop().messages.empty()) << desktop().messages[0].text;
        },
        IDD_DATA_SELECTION);
    ASSERT_TRUE(selection.Run());
    // A null test ends the run here, before the next line dereferences it.
    ASSERT_TRUE(selection.GetVehicleTest());
    EXPECT_EQ(selection.GetVehicleTest()->GetTestNumber(), 123);
    // The default "0" would come back if no number had been stored, so 123 shows that the
    // selection wrote the picked test to the profile.
    EXPECT_EQ(app.GetProfileString("TestNumber", "0"), "123");
}

}  // namespace
