// The Data button of the MHD parameter dialog against a web service on the loopback interface.
#include "app/ParameterDlg.h"
#include "entry/WebAgentSettings.h"
#include "records/quarvdb/MHD.h"
#include "res/Resource.h"
#include "tests/support/HttpServer.h"
#include "tests/support/UiFixture.h"

namespace {

// Serves both to register the server's answers and to check what it was asked for; the path is the
// same under the root with svc/ and under the bare one.
const std::string kMhdPath = "/database/JEX/values.asmx/getmhd";

std::string MhdXml() {
    tq::quarvdb::CMHDFile file;
    auto a = std::make_shared<tq::quarvdb::CMHD>();
    a->SetModel("ARS-06");
    a->SetMhdsn("14420");
    a->SetF1(1.5);
    auto b = std::make_shared<tq::quarvdb::CMHD>();
    b->SetModel("ARS-12");
    b->SetMhdsn("14421");
    // The first record leaves Kw unset, and the grid is expected to show 1.000000 for it and not
    // 0; this one's digits are rounded to the six decimals 0.987654.
    b->SetKw(0.987654321);
    file.SetRecords({a, b});
    std::ostringstream out;
    file.WriteXml(out);
    return out.str();
}

class ParameterDlgWeb : public testsupport::UiTest {
protected:
    testsupport::HttpServer server;

    // Presses Data in a dialog that holds one typed line and answers the grid's lines.
    std::vector<std::string> PressData() {
        std::vector<std::string> lines;
        // A new dialog for each call, so a line from an earlier press cannot linger. No agent
        // factory is set, so Data connects by the dialog's own means, from the profile entry the
        // tests write.
        CParameterDlg dlg;
        desktop().ExpectDialog([&](ui::CDialog& d) {
            auto& p = static_cast<CParameterDlg&>(d);
            ui::testing::TypeText(p, IDC_MHD_MODEL, "Typed");
            ui::testing::TypeText(p, IDC_MHD_SN, "T1");
            ui::testing::Click(p, IDC_MHD_ADD);
            ui::testing::Click(p, IDC_MHD_DATA);
            // Gathered while the dialog is still up: serial number from column 2 and Kw from
            // column 7, as in 14420 1.000000.
            for (long r = 0; r < p.Grid().GetNumberRows(); ++r)
                lines.push_back(p.Grid().QuickGetText(2, r) + " " + p.Grid().QuickGetText(7, r));
        }, IDD_PARAMETER_DIALOG);
        dlg.DoModal();
        return lines;
    }
};

TEST_F(ParameterDlgWeb, DataFetchesTheServicesParametersInPlaceOfTheLines) {
    app.WriteProfileString(tqres::kInstallationSection, tqres::kWebServiceRootEntry, server.Root("svc/"));
    server.Answer(kMhdPath, {200, "text/xml; charset=utf-8", MhdXml()});
    EXPECT_EQ(PressData(), (std::vector<std::string>{"14420 1.000000", "14421 0.987654"}));
    EXPECT_TRUE(desktop().messages.empty());
    EXPECT_EQ(server.Targets(), std::vector<std::string>{kMhdPath});
}

TEST_F(ParameterDlgWeb, FailuresKeepTheLinesAndSayWhy) {
    // No service root: the agent cannot connect.
    EXPECT_EQ(PressData(), std::vector<std::string>{"T1 0.000000"});
    ASSERT_EQ(desktop().messages.size(), 1u);
    // rfind from position 0 can match at the very start or not at all, so 0 means the text begins
    // with this heading.
    EXPECT_EQ(desktop().messages[0].text.rfind("QUARV Web Connection Error: \n", 0), 0u);
    EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONERROR);

    // Nobody listens: the values do not load.
    desktop().messages.clear();
    app.WriteProfileString(tqres::kInstallationSection, tqres::kWebServiceRootEntry,
                           "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/");
    EXPECT_EQ(PressData(), std::vector<std::string>{"T1 0.000000"});
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].text.rfind("Failure to load MHD Parameters: \n", 0), 0u);
    // A reason must follow the heading; its wording is left open.
    EXPECT_GT(desktop().messages[0].text.size(), std::string("Failure to load MHD Parameters: \n").size());

    // The service answers with its error.
    desktop().messages.clear();
    app.WriteProfileString(tqres::kInstallationSection, tqres::kWebServiceRootEntry, server.Root());
    // The HTTP status is 200; the failure is told by the content type ERROR, and the body is the
    // text the user gets to see.
    server.Answer(kMhdPath, {200, "ERROR", "MHD table is locked."});
    EXPECT_EQ(PressData(), std::vector<std::string>{"T1 0.000000"});
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].text, "Failure to load MHD Parameters: \nMHD table is locked.");
}

}  // namespace
