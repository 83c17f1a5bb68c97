// The whole program from start to save over the web service: a service on the loopback interface
// serves the sample test as the web agent asks for it (the test as a compressed EV5 Extension text,
// each channel as a UDS-1992 file, the MHD parameters as XML), the user chooses the service in the
// entry dialog and types the test number in the data selection.

#include "entry/WebAgentSettings.h"
#include "records/EV5VehExt.h"
#include "tests/support/Deflate.h"
#include "tests/support/HttpServer.h"
#include "tests/support/WholeProgram.h"

namespace {

using testsupport::Compress;
using namespace testsupport::whole;

constexpr int kTestNumber = 4711;

std::string CurveTarget(int curve) {
    return "/database/JEX/transfer.aspx?DATABASE=vehdb&TSTNO=" + std::to_string(kTestNumber) +
           "&CURNO=" + std::to_string(curve) + "&FORMAT=UDS_SINGLE";
}

class WebService : public Source {
public:
    std::string Name() const override { return "web service"; }
    void Install(testsupport::UiTest&, ui::CWinApp& app, const Sample& sample) override {
        // The test as the service keeps it: its number, and each channel's signal file named.
        auto test = std::make_shared<tq::CVehicleTest>(*sample.test);
        test->SetTestNumber(kTestNumber);
        for (std::size_t i = 0; i < test->GetInstrumentation().size(); ++i)
            test->GetInstrumentation()[i]->SetSignalname(
                std::filesystem::path(sample.written.udsFiles[i]).filename().string());
        tq::CEV5VehExt writer;
        writer.SetTest(test);
        std::string text;
        ASSERT_TRUE(writer.WriteToString(text)) << writer.GetErrorText();
        m_server.Answer("/database/JEX/transfer.aspx?DATABASE=vehdb&TSTNO=" + std::to_string(kTestNumber) +
                            "&FORMAT=EXT",
                        {200, "TEXT/PLAIN", Compress(text)});
        for (std::size_t i = 0; i < sample.written.udsFiles.size(); ++i)
            m_server.Answer(CurveTarget(static_cast<int>(i) + 1),
                            {200, "APPLICATION/X-VND.QUARV.UDS1992", ReadBytes(sample.written.udsFiles[i])});
        m_server.Answer("/database/JEX/values.asmx/getmhd", {200, "text/xml", ReadBytes(sample.written.mhdFile)});
        app.WriteProfileString(tqres::kInstallationSection, tqres::kWebServiceRootEntry, m_server.Root());
        app.WriteProfileString("Settings", "Database", "vehdb");
    }
    void AnswerEntry(ui::CDialog& d) override {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_SOURCE_WEB), 1);
        ui::testing::Click(d, ui::IDOK);
    }
    int TestNumber() const override { return kTestNumber; }
    void Break(int curve) override { m_server.Answer(CurveTarget(curve), {404, "text/plain", ""}); }

private:
    testsupport::HttpServer m_server;
};

class WholeProgramWeb : public WholeProgramTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(work.path() / "work");
        env.system.workingDirectory = work.dir() + "work/";
    }
    testsupport::TempDir work;
};

TEST_F(WholeProgramWeb, TheSampleTestOpensProcessesAndSavesFromTheWebService) {
    WebService source;
    Scenario(source);
}

}  // namespace
