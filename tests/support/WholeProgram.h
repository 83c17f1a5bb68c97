// The whole program from start to save, driven by a scripted user: start-up, File Open of a sample
// test through the real entry dialog, data selection and MHD parameter dialog, Process with and
// without the Butterworth filter, the three Save commands through the folder browser, and the saved
// files read back. One scenario; the data source (local folder, web service, database) is a
// parameter that installs its side and answers the entry and selection dialogs.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "agents/DataAgent.h"
#include "app/GridData.h"
#include "app/MainFrame.h"
#include "app/TorvelApp.h"
#include "app/TorvelDoc.h"
#include "app/TorvelView.h"
#include "entry/SourceSelection.h"
#include "entry/UsageCount.h"
#include "platform/ui/App.h"
#include "platform/ui/FolderBrowser.h"
#include "platform/ui/Frame.h"
#include "records/EV5Veh.h"
#include "records/VehicleTest.h"
#include "records/quarvdb/MHD.h"
#include "records/veh/Instrumentation.h"
#include "res/Resource.h"
#include "signal/File.h"
#include "signal/NSignal.h"
#include "signal/UDSFile.h"
#include "tests/support/ProcessCheck.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiFixture.h"
#include "tools/SampleTest.h"

namespace testsupport::whole {

using testsupport::ReadBytes;

// The sample test a run opens: the generator's folder, and its test and MHD records read back.
struct Sample {
    TempDir dir;
    sample::Written written;
    std::shared_ptr<tq::CVehicleTest> test;
    std::vector<std::shared_ptr<tq::quarvdb::CMHD>> sensors;

    explicit Sample(const sample::Options& options) {
        written = sample::WriteSampleTest(dir.dir(), options);
        test = std::make_shared<tq::CVehicleTest>();
        tq::CEV5Veh reader;
        reader.SetTest(test);
        if (!reader.Read(ReadBytes(written.ev5File))) ADD_FAILURE() << reader.GetErrorText();
        tq::quarvdb::CMHDFile mhd;
        tq::CFile file;
        file.SetPathAndFileName(written.mhdFile);
        mhd.ReadFromFile(file);
        sensors = mhd.GetRecords();
    }
    std::string Folder() const { return dir.dir(); }
    int Channels() const { return static_cast<int>(written.pointFiles.size()); }
};

// One data source: what it installs, how the user answers the entry dialog and the data selection,
// and how one channel is made unreachable.
class Source {
public:
    virtual ~Source() = default;
    virtual std::string Name() const = 0;
    // Installation, profile and servers, before the program starts.
    virtual void Install(testsupport::UiTest& test, ui::CWinApp& app, const Sample& sample) = 0;
    // The user's part in the entry dialog, up to OK.
    virtual void AnswerEntry(ui::CDialog& dialog) = 0;
    // The test number the user types in the data selection; 0 for a source without it (local
    // files end it at once).
    virtual int TestNumber() const = 0;
    // Local folders ask for the MHD parameter file; the services deliver the parameters.
    virtual bool ReadsMhdFile() const { return false; }
    // Makes curve `curve` unreachable through the source.
    virtual void Break(int curve) = 0;
};

// The program run in-process as the executable runs it: the application's start-up (usage count,
// document, main window with both views, File Open posted), then the user's commands through the
// main frame: the filter bar's "Eable BwFilter CFC:" check box and "Process" button, and the three
// File > Save commands.
class Program {
public:
    // Starts the program; the File Open posted at start runs with the dialogs scripted before.
    void Start(ui::testing::FakeDesktop& desktop) {
        ASSERT_TRUE(m_app.InitInstance());
        ASSERT_NE(m_app.GetMainFrame(), nullptr);
        EXPECT_TRUE(desktop.ranDialogs.empty()) << "File Open is posted, not run during start-up";
        ui::testing::ProcessEvents();
    }
    void Process(bool butterworth) {
        ui::CDialogBar& bar = Frame().GetDialogBar();
        if ((bar.IsDlgButtonChecked(IDC_BAR_ENABLE_BWFILTER) == 1) != butterworth)
            ui::testing::Click(bar, IDC_BAR_ENABLE_BWFILTER);
        EXPECT_EQ(Document().CfcFilterOn, butterworth);
        ui::testing::Click(bar, IDC_BAR_PROCESS);
    }
    void SaveNewUdsFiles() { EXPECT_TRUE(Frame().SendCommand(ID_SAVE_NEW_UDS_FILES)); }
    void SaveNewAsciiXyFiles() { EXPECT_TRUE(Frame().SendCommand(ID_SAVE_NEW_ASCII_XY_FILES)); }
    void SaveNewEv5File() { EXPECT_TRUE(Frame().SendCommand(ID_SAVE_NEW_EV5_FILE)); }
    // Ends the program; the usage count's exit code (the exit does not wait for it; this does).
    int Exit() {
        EXPECT_EQ(m_app.ExitInstance(), 0);
        return m_app.GetUsageCounter().WaitForExitCode(std::chrono::seconds(10));
    }

    CMainFrame& Frame() { return *m_app.GetMainFrame(); }
    CTorvelDoc& Document() { return *m_app.GetDocument(); }
    CTorvelView& Grid() { return *Frame().GetGridView(); }

private:
    CTorvelApp m_app;
};

class WholeProgramTest : public testsupport::UiTest {
protected:
    // 24 channels of 600 samples: 8 angular rates of MHD sensors.
    static sample::Options SampleOptions() {
        sample::Options options;
        options.channels = 24;
        options.samples = 600;
        options.udsFiles = true;  // the services serve the channels as UDS-1992 files
        return options;
    }

    std::vector<std::shared_ptr<grid_data>> Computed(CTorvelDoc& doc) const {
        std::vector<std::shared_ptr<grid_data>> rows;
        for (const auto& row : doc.Rows)
            if (row->GetStatus() == kRowComputedByProcess) rows.push_back(row);
        return rows;
    }

    // The computed samples Process should give for the source row of `curve`.
    static std::vector<double> Expected(CTorvelDoc& doc, int curve, bool butterworth) {
        for (const auto& row : doc.Rows)
            if (row->GetCurno() == curve && row->GetStatus() != kRowComputedByProcess)
                return testsupport::ExpectedComputedSamples(doc, row, butterworth);
        ADD_FAILURE() << "no row of curve " << curve;
        return {};
    }

    // The folder browser of the next Save command answered with `folder`.
    void ChooseSaveFolder(const std::string& folder) {
        desktop().ExpectDialog(
            [folder](ui::CDialog& d) {
                dynamic_cast<ui::CFolderBrowserDlg&>(d).SetSelection(folder);
                ui::testing::Click(d, ui::IDOK);
            },
            ui::IDD_FOLDER_BROWSER);
    }

    void ExpectNoMessages(const char* when) {
        for (const auto& m : desktop().messages) ADD_FAILURE() << when << ": " << m.text;
        for (unsigned id : desktop().unexpectedDialogs) ADD_FAILURE() << when << ": unscripted dialog " << id;
        desktop().messages.clear();
        desktop().unexpectedDialogs.clear();
    }

    // Start-up and File Open: the scripted user answers the entry dialog, the data selection and,
    // for a local folder, the MHD parameter dialog by reading the sample's parameter file.
    void StartAndOpen(Program& program, Source& source, const Sample& sample) {
        desktop().ExpectDialog([&source](ui::CDialog& d) { source.AnswerEntry(d); }, IDD_SOURCE_SELECTION);
        if (source.TestNumber() > 0) {
            desktop().ExpectDialog(
                [&source](ui::CDialog& d) {
                    ui::testing::TypeText(d, IDC_DS_TESTNO, std::to_string(source.TestNumber()));
                    ui::testing::Click(d, ui::IDOK);
                },
                IDD_DATA_SELECTION);
        }
        if (source.ReadsMhdFile()) {
            desktop().ExpectDialog(
                [this, &sample](ui::CDialog& d) {
                    desktop().AnswerNextFileDialogs({sample.written.mhdFile});
                    ui::testing::Click(d, IDC_MHD_READ);
                    ui::testing::Click(d, ui::IDOK);
                },
                IDD_PARAMETER_DIALOG);
        }
        program.Start(desktop());
        ExpectNoMessages("File Open");
    }

    // The scenario.
    void Scenario(Source& source) {
        SCOPED_TRACE(source.Name());
        Sample sample(SampleOptions());
        source.Install(*this, app, sample);
        Program program;
        StartAndOpen(program, source, sample);
        CTorvelDoc& doc = program.Document();

        // The test and its MHD parameters.
        ASSERT_TRUE(doc.DataAgent);
        ASSERT_TRUE(doc.VehicleTest);
        EXPECT_EQ(doc.SourceType, 256);
        ASSERT_EQ(static_cast<int>(doc.Rows.size()), sample.Channels());
        ASSERT_EQ(doc.MhdParameters.size(), sample.written.serialNumbers.size());
        for (std::size_t i = 0; i < sample.written.angularCurves.size(); ++i) {
            const auto& row = doc.Rows[sample.written.angularCurves[i] - 1];
            EXPECT_EQ(row->GetStatus(), kRowToProcess);
            EXPECT_EQ(row->GetModelSN(), sample.written.serialNumbers[i]);
        }
        const int total = doc.VehicleTest->GetTotcrv();
        EXPECT_EQ(total, sample.Channels());

        // Process with and without the Butterworth filter; twice gives the same rows.
        std::vector<std::vector<double>> filtered;
        for (const bool butterworth : {true, true, false}) {
            SCOPED_TRACE(butterworth ? "Butterworth on" : "Butterworth off");
            program.Process(butterworth);
            ExpectNoMessages("Process");
            EXPECT_TRUE(doc.Processed);
            const auto computed = Computed(doc);
            ASSERT_EQ(computed.size(), sample.written.angularCurves.size());
            ASSERT_EQ(doc.Rows.size(), sample.written.pointFiles.size() + computed.size());
            for (std::size_t i = 0; i < computed.size(); ++i) {
                const int curve = sample.written.angularCurves[i];
                EXPECT_EQ(computed[i]->GetCurno(), total + static_cast<int>(i) + 1);
                EXPECT_EQ(computed[i]->GetDastat(), "CM");
                const auto expected = Expected(doc, curve, butterworth);
                EXPECT_EQ(computed[i]->Signal->GetYValues(), expected) << "curve " << curve;
                if (butterworth) {
                    if (filtered.size() <= i) filtered.push_back(expected);
                    else EXPECT_EQ(expected, filtered[i]);
                } else {
                    EXPECT_NE(expected, filtered[i]);
                }
            }
        }

        // The three Save commands into a folder of their own.
        TempDir out;
        const std::string base = doc.VehicleTest->GetTestNumber() >= 1
                                     ? "v" + std::to_string(doc.VehicleTest->GetTestNumber())
                                     : doc.VehicleTest->GetTstref();
        const auto original = doc.VehicleTest->GetInstrumentation();
        const double premax = original.front()->GetPremax();
        ChooseSaveFolder(out.path().string());
        program.SaveNewUdsFiles();
        ChooseSaveFolder(out.path().string());
        program.SaveNewAsciiXyFiles();
        ChooseSaveFolder(out.path().string());
        program.SaveNewEv5File();
        ExpectNoMessages("Save");
        EXPECT_EQ(app.GetProfileString("Settings", "SavePath", ""), out.path().string());

        const auto computed = Computed(doc);
        for (const auto& row : computed) {
            char nnn[8];
            std::snprintf(nnn, sizeof nnn, "%03d", row->GetCurno());
            SCOPED_TRACE(nnn);
            const auto expected = Expected(doc, std::stoi(row->GetInscom().substr(8)), false);
            // UDS-1992: the samples of filtering and correcting the loaded channel, as floats.
            tq::CUDSFile uds;
            uds.ReadFile(out.dir() + base + "_uds." + nnn);
            tq::CNSignal back;
            back.CopyFromUDSFile(uds);
            ASSERT_EQ(back.GetSampleCount(), expected.size());
            for (std::size_t k = 0; k < expected.size(); ++k)
                ASSERT_FLOAT_EQ(back.GetYValues()[k], expected[k]) << "sample " << k;
            EXPECT_EQ(back.GetCurno(), row->GetCurno());
            EXPECT_EQ(back.GetYunits(), "DEGREES/SEC");
            // X-Y: "x TAB y" with six decimals, CR LF, one line per sample.
            std::string lines;
            const auto& x = row->Signal->GetXValues();
            for (std::size_t k = 0; k < expected.size(); ++k) {
                char line[96];
                std::snprintf(line, sizeof line, "%.6f\t%.6f\r\n", x[k], expected[k]);
                lines += line;
            }
            EXPECT_EQ(ReadBytes(out.dir() + base + "." + nnn), lines);
        }
        // EV5: every row listed; the loaded test exactly as before.
        auto readBack = std::make_shared<tq::CVehicleTest>();
        tq::CEV5Veh reader;
        reader.SetTest(readBack);
        ASSERT_TRUE(reader.Read(ReadBytes(out.dir() + base + "_new.ev5"))) << reader.GetErrorText();
        ASSERT_EQ(readBack->GetInstrumentation().size(), doc.Rows.size());
        EXPECT_EQ(readBack->GetTotcrv(), static_cast<int>(doc.Rows.size()));
        for (std::size_t i = 0; i < doc.Rows.size(); ++i) {
            EXPECT_EQ(readBack->GetInstrumentation()[i]->GetCurno(), doc.Rows[i]->GetCurno());
            EXPECT_EQ(readBack->GetInstrumentation()[i]->GetDastat(), doc.Rows[i]->GetDastat());
        }
        EXPECT_EQ(doc.VehicleTest->GetInstrumentation(), original);
        EXPECT_EQ(doc.VehicleTest->GetTotcrv(), total);
        EXPECT_EQ(doc.VehicleTest->GetInstrumentation().front()->GetPremax(), premax);
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(out.path())) ++files;
        EXPECT_EQ(files, 2 * computed.size() + 1);

        // A channel the source cannot deliver: one message naming its curve, the others numbered
        // without a gap.
        const int broken = sample.written.angularCurves[1];
        source.Break(broken);
        program.Process(true);
        ASSERT_EQ(desktop().messages.size(), 1u);
        EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONINFORMATION);
        const std::string first = "Error with curve number: " + std::to_string(broken) + "\n";
        EXPECT_EQ(desktop().messages[0].text.rfind(first, 0), 0u) << desktop().messages[0].text;
        EXPECT_GT(desktop().messages[0].text.size(), first.size());
        desktop().messages.clear();
        const auto after = Computed(doc);
        ASSERT_EQ(after.size(), sample.written.angularCurves.size() - 1);
        for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i]->GetCurno(), total + static_cast<int>(i) + 1);

        // The grid lists the shown rows, computed ones included; the program ends cleanly, the
        // usage count having ended quietly without an account.
        long shown = 0;
        for (const auto& row : doc.Rows) shown += row->GetRowState() != kRowHidden;
        EXPECT_EQ(program.Grid().Grid().GetNumberRows(), shown);
        EXPECT_EQ(program.Exit(), 1);
    }
};

}  // namespace testsupport::whole
