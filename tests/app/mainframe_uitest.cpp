// The program started in-process as the executable starts it: start-up, the filter bar, the
// menus' enable rules, the menus, toolbar and accelerators, and a picture of the main window.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "app/GridData.h"
#include "app/MainFrame.h"
#include "app/PlotView.h"
#include "app/TorvelApp.h"
#include "app/TorvelDoc.h"
#include "app/TorvelView.h"
#include "platform/chart/Chart.h"
#include "platform/chart/ChartTesting.h"
#include "platform/os/Drives.h"
#include "platform/print/PreviewFrame.h"
#include "records/VehicleTest.h"
#include "records/quarvdb/MHD.h"
#include "res/Resource.h"
#include "res/SelectionResource.h"
#include "res/SpecificationResource.h"
#include "signal/File.h"
#include "tests/support/GridInput.h"
#include "tests/support/LocalSelection.h"
#include "tests/support/LocaleEnvironment.h"
#include "tests/support/ScriptedPrintDialog.h"
#include "tests/support/ShownText.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiFixture.h"
#include "tools/SampleTest.h"

namespace {

using ui::CCmdUI;
namespace cmd = ui::cmd;

class MainFrameTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        torvel = std::make_unique<CTorvelApp>();
        ASSERT_TRUE(torvel->InitInstance());
        ui::testing::ProcessEvents();  // the File Open posted at start (no script: cancelled)
        ASSERT_NE(torvel->GetMainFrame(), nullptr);
    }
    void TearDown() override {
        if (torvel) {
            EXPECT_EQ(torvel->ExitInstance(), 0);
        }
    }

    CMainFrame& frame() { return *torvel->GetMainFrame(); }
    CTorvelDoc& doc() { return *torvel->GetDocument(); }
    ui::CDialogBar& bar() { return frame().GetDialogBar(); }

    // A sample test of 12 channels (or as many as told) opened through File Open.
    void OpenSample(int channels = 12, int samples = 300) {
        sample::Options options;
        options.channels = channels;
        options.samples = samples;
        written = sample::WriteSampleTest(folder.dir(), options);
        auto selection = testsupport::SelectLocalTest(folder.dir());
        ASSERT_NE(selection, nullptr);
        doc().SetDataSelection(std::move(selection));
        tq::quarvdb::CMHDFile mhd;
        tq::CFile file;
        file.SetPathAndFileName(written.mhdFile);
        mhd.ReadFromFile(file);
        doc().MhdParameters = mhd.GetRecords();
        ASSERT_TRUE(frame().SendCommand(cmd::FileOpen));
        ASSERT_EQ(doc().Rows.size(), std::size_t(channels));
        ui::testing::ProcessEvents();
        desktop().messages.clear();
    }

    int ComputedRows() const {
        int n = 0;
        for (const auto& row : torvel->GetDocument()->Rows) n += row->GetStatus() == kRowComputedByProcess;
        return n;
    }
    bool Checked(int id) { return bar().IsDlgButtonChecked(id) == ui::BST_CHECKED; }

    std::unique_ptr<CTorvelApp> torvel;
    testsupport::TempDir folder;
    sample::Written written;
};

TEST_F(MainFrameTest, StartsMaximisedWithTheFilterBarSetAndOpensTheDataSelectionAtOnce) {
    QWidget* window = frame().GetSafeHwnd();
    EXPECT_TRUE(window->isMaximized());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(frame().GetWindowText(), "Torvel");
    EXPECT_EQ(ui::AfxGetMainWnd(), &frame());
    EXPECT_TRUE(Checked(IDC_BAR_ENABLE_BWFILTER));
    EXPECT_TRUE(Checked(IDC_BAR_FILTER_DATA));
    EXPECT_EQ(bar().GetDlgItemText(IDC_BAR_CFC), "180");
    EXPECT_TRUE(bar().GetDlgItem(IDC_BAR_BWFILTER)->IsWindowEnabled());

    // The posted File Open ran the entry dialog of the data selection without a user action.
    ASSERT_FALSE(desktop().unexpectedDialogs.empty());
    EXPECT_EQ(desktop().unexpectedDialogs.front(), unsigned(IDD_SOURCE_SELECTION));
    EXPECT_TRUE(doc().Rows.empty());  // cancelled: the window stays with an empty grid

    // The grid pane has a third of the client height it was made for (kept in proportion while the
    // window was maximised); the chart the rest. A smaller window keeps that proportion.
    ui::CSplitterWnd& splitter = frame().GetSplitterWnd();
    const int third = frame().GetCreationClientRect().Height() / 3;
    EXPECT_NEAR(splitter.GetRowHeight(0), third, third / 100.0 + 1);
    EXPECT_GT(splitter.GetRowHeight(1), splitter.GetRowHeight(0));
    const double share = double(splitter.GetRowHeight(0)) / (splitter.GetRowHeight(0) + splitter.GetRowHeight(1));
    window->showNormal();
    window->resize(800, 570);
    ui::testing::ProcessEvents();
    EXPECT_NEAR(splitter.GetRowHeight(0), share * (splitter.GetRowHeight(0) + splitter.GetRowHeight(1)), 1.5);
    window->showMaximized();
    ui::testing::ProcessEvents();
    EXPECT_EQ(frame().GetActiveView(), frame().GetGridView());
    EXPECT_EQ(frame().GetSplitterWnd().GetPane(1, 0), frame().GetPlotView());

    // Without a usage account the count ends quietly.
    EXPECT_EQ(torvel->GetUsageCounter().WaitForExitCode(std::chrono::seconds(10)), 1);
    EXPECT_TRUE(desktop().messages.empty());

    // Help opens our page in the read-only help window.
    ASSERT_TRUE(frame().SendCommand(cmd::HelpIndex));
    ASSERT_NE(frame().GetHelpWindow(), nullptr);
    EXPECT_TRUE(frame().GetHelpWindow()->IsReadOnly());
    EXPECT_NE(frame().GetHelpWindow()->GetPageText().find("Channel grid"), std::string::npos);
}

TEST_F(MainFrameTest, DrivesComeFromTheInstallationSettingsUnlessATableIsSet) {
    const os::ScopedDriveTable none({});
    app.WriteProfileString("Installation", "Drive Q", "/srv/uds");
    app.WriteProfileString("Installation", "Drive r", "/srv/r");
    app.WriteProfileString("Installation", "Drive 1", "/srv/bad");
    app.WriteProfileString("Installation", "Drive S", "");
    torvel->FillDriveTable();
    EXPECT_EQ(os::GetDriveTable(), (os::DriveTable{{'Q', "/srv/uds"}, {'R', "/srv/r"}}));
    const os::ScopedDriveTable set({{'Z', "/z"}});
    torvel->FillDriveTable();
    EXPECT_EQ(os::GetDriveTable(), (os::DriveTable{{'Z', "/z"}}));
}

TEST_F(MainFrameTest, FilterBarBoxesFollowTheirRules) {
    // Unchecking the Butterworth box empties the edit and disables BwFilter; checking it again
    // shows the document's class, whatever it is now.
    ui::testing::Click(bar(), IDC_BAR_ENABLE_BWFILTER);
    EXPECT_FALSE(Checked(IDC_BAR_ENABLE_BWFILTER));
    EXPECT_FALSE(doc().CfcFilterOn);
    EXPECT_EQ(bar().GetDlgItemText(IDC_BAR_CFC), "");
    EXPECT_FALSE(bar().GetDlgItem(IDC_BAR_BWFILTER)->IsWindowEnabled());
    doc().Cfc = 60;
    ui::testing::Click(bar(), IDC_BAR_ENABLE_BWFILTER);
    EXPECT_TRUE(doc().CfcFilterOn);
    EXPECT_EQ(bar().GetDlgItemText(IDC_BAR_CFC), "60");
    EXPECT_TRUE(bar().GetDlgItem(IDC_BAR_BWFILTER)->IsWindowEnabled());

    // "Filter Data" without a test changes only the box.
    ui::testing::Click(bar(), IDC_BAR_FILTER_DATA);
    EXPECT_FALSE(Checked(IDC_BAR_FILTER_DATA));
    EXPECT_TRUE(doc().FilterData);
    EXPECT_TRUE(doc().Rows.empty());

    // BwFilter runs the filter-class dialog; Cancel changes nothing, OK takes its class.
    ui::testing::Click(bar(), IDC_BAR_BWFILTER);
    EXPECT_EQ(doc().Cfc, 60);
    desktop().ExpectDialog([](ui::CDialog& d) { ui::testing::Click(d, ui::IDOK); });
    ui::testing::Click(bar(), IDC_BAR_BWFILTER);
    EXPECT_EQ(bar().GetDlgItemText(IDC_BAR_CFC), std::to_string(doc().Cfc));
}

TEST_F(MainFrameTest, FilterDataAndResetAfterProcess) {
    OpenSample();
    ui::testing::Click(bar(), IDC_BAR_PROCESS);
    ASSERT_TRUE(doc().Processed);
    const int computed = ComputedRows();
    ASSERT_EQ(computed, int(written.angularCurves.size()));
    EXPECT_TRUE(frame().QueryCommand(ID_SAVE_NEW_UDS_FILES).enabled);

    // Reset removes the computed rows and disables the Save commands.
    ui::testing::Click(bar(), IDC_BAR_RESET);
    EXPECT_FALSE(doc().Processed);
    EXPECT_EQ(ComputedRows(), 0);
    EXPECT_EQ(doc().Rows.size(), 12u);
    for (ui::UINT id : {ID_SAVE_NEW_UDS_FILES, ID_SAVE_NEW_ASCII_XY_FILES, ID_SAVE_NEW_EV5_FILE})
        EXPECT_FALSE(frame().QueryCommand(id).enabled) << id;

    // Filter Data after Process: computed rows become rows of status 2 and nothing is left to save.
    ui::testing::Click(bar(), IDC_BAR_PROCESS);
    ASSERT_EQ(ComputedRows(), computed);
    ui::testing::Click(bar(), IDC_BAR_FILTER_DATA);  // off: every row shown
    EXPECT_FALSE(doc().FilterData);
    EXPECT_EQ(ComputedRows(), 0);
    std::vector<int> numbers;
    for (const auto& row : doc().Rows)
        if (row->GetCurno() > 12) {
            EXPECT_EQ(row->GetStatus(), 2) << row->GetCurno();
            numbers.push_back(row->GetCurno());
        }
    EXPECT_EQ(int(numbers.size()), computed);
    for (ui::UINT id : {ID_SAVE_NEW_UDS_FILES, ID_SAVE_NEW_ASCII_XY_FILES, ID_SAVE_NEW_EV5_FILE})
        EXPECT_TRUE(frame().QueryCommand(id).enabled) << id;  // still Processed, but nothing to save

    // The next Process keeps those rows and asks the source for their curve numbers, which it
    // does not hold: one message each.
    desktop().messages.clear();
    ui::testing::Click(bar(), IDC_BAR_PROCESS);
    ASSERT_EQ(desktop().messages.size(), numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(desktop().messages[i].text.rfind("Error with curve number: " + std::to_string(numbers[i]), 0), 0u)
            << desktop().messages[i].text;
    EXPECT_EQ(std::count_if(doc().Rows.begin(), doc().Rows.end(), [](const auto& r) { return r->GetCurno() > 12; }),
              std::ptrdiff_t(2 * computed));
}

TEST_F(MainFrameTest, EnableRulesOfTheMenusAndTheToolbar) {
    struct Case {
        const char* name;
        bool test, processed, ticked, chart;
        bool save, uds, spec, printSetup;
    };
    const Case cases[] = {
        {"no test", false, false, false, false, false, false, false, true},
        {"no test, chart pane", false, false, false, true, false, false, false, false},
        {"test", true, false, false, false, false, false, true, true},
        {"test, ticked", true, false, true, false, false, true, true, true},
        {"test, processed", true, true, false, false, true, false, true, true},
        {"test, processed, ticked, chart pane", true, true, true, true, true, true, true, false},
    };
    bool opened = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.test && !opened) {
            OpenSample();
            // Lines can be ticked once Process has loaded their channels.
            ui::testing::Click(bar(), IDC_BAR_PROCESS);
            opened = true;
        }
        doc().Processed = c.processed;
        CTorvelView& grid = *frame().GetGridView();
        const bool ticked = !grid.GetCheckedCurveNumbers().empty();
        if (ticked != c.ticked) {
            ASSERT_TRUE(testsupport::ClickCell(grid.Grid(), CMHDGrid::kPlot, 0));
        }
        frame().SetActiveView(c.chart ? static_cast<ui::CView*>(frame().GetPlotView()) : frame().GetGridView());

        frame().UpdateMenu();
        frame().OnIdle();
        for (ui::UINT id : {ID_SAVE_NEW_UDS_FILES, ID_SAVE_NEW_ASCII_XY_FILES, ID_SAVE_NEW_EV5_FILE})
            EXPECT_EQ(frame().IsMenuItemEnabled(id), c.save) << id;
        EXPECT_EQ(frame().IsMenuItemEnabled(ID_VIEW_UDS_SPECIFICATION), c.uds);
        EXPECT_EQ(frame().GetToolBar().IsButtonEnabled(ID_TOOL_UDS_SPECIFICATION), c.uds);
        EXPECT_EQ(frame().IsMenuItemEnabled(ID_VIEW_TEST_SPECIFICATION), c.spec);
        EXPECT_EQ(frame().GetToolBar().IsButtonEnabled(ID_TOOL_TEST_SPECIFICATION), c.spec);
        EXPECT_EQ(frame().IsMenuItemEnabled(ui::ID_FILE_PRINT_SETUP), c.printSetup);
        // Always there, whichever pane is active.
        for (ui::UINT id : {ui::cmd::FileOpen, ui::UINT(ID_FILE_PRINT), ui::ID_FILE_PRINT_PREVIEW,
                            ui::UINT(ID_EDIT_LOAD_PARAMETERS), ui::UINT(ID_APP_ABOUT), ui::UINT(ID_APP_EXIT),
                            cmd::ViewToolbar, cmd::ViewStatusBar, cmd::WindowSplit, cmd::HelpIndex})
            EXPECT_TRUE(frame().IsMenuItemEnabled(id)) << id;
        EXPECT_TRUE(frame().GetToolBar().IsButtonEnabled(cmd::FileOpen));
        EXPECT_TRUE(frame().GetToolBar().IsButtonEnabled(ID_FILE_PRINT));
    }
}

TEST_F(MainFrameTest, MenusToolbarAcceleratorsAndTips) {
    EXPECT_EQ(frame().GetMenuTitles(), (std::vector<std::string>{"&File", "&Edit", "&View", "&Help"}));
    const std::vector<std::vector<std::string>> items = {
        {"&Open...\tCtrl+O", "&Save", "", "&Print...\tCtrl+P", "Print Pre&view", "P&rint Setup...", "", "E&xit"},
        {"&Load Parameters"},
        {"&Toolbar", "&Status Bar", "S&plit", "", "&UDS Specification", "T&est Specification"},
        {"&Help Topics", "", "&About Torvel..."},
    };
    const std::vector<std::vector<ui::UINT>> ids = {
        {57601, 32790, 32791, 32792, 0, 57607, 57609, 57606, 0, 57665},
        {32799},
        {59392, 59393, 57653, 0, 32795, 32796},
        {57667, 0, 57664},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frame().GetPopupItemTexts(i), items[i]) << i;
        EXPECT_EQ(frame().GetPopupItemIds(i), ids[i]) << i;
    }
    EXPECT_EQ(frame().GetMenuItemText(32790), "New UDS Files");
    EXPECT_EQ(frame().GetMenuItemText(32791), "New ASCII X-Y Files");
    EXPECT_EQ(frame().GetMenuItemText(32792), "New EV5 File");

    struct Key {
        ui::UINT key;
        unsigned modifiers;
        ui::UINT id;
    };
    const Key keys[] = {{ui::VK_F1, ui::FSHIFT, 57669}, {'O', ui::FCONTROL, 57601}, {'P', ui::FCONTROL, 57607},
                        {ui::VK_F1, 0, 57670},          {ui::VK_F6, 0, 57680},      {ui::VK_F6, ui::FSHIFT, 57681}};
    ASSERT_EQ(frame().GetAccelerators().size(), std::size(keys));
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(frame().GetAccelerators()[i].key, keys[i].key) << i;
        EXPECT_EQ(frame().GetAccelerators()[i].modifiers, keys[i].modifiers) << i;
        EXPECT_EQ(frame().GetAccelerators()[i].id, keys[i].id) << i;
    }
    // F6 moves to the chart pane, Shift+F6 back.
    EXPECT_TRUE(frame().TranslateAccelerator(ui::VK_F6, 0));
    EXPECT_EQ(frame().GetActiveView(), frame().GetPlotView());
    EXPECT_TRUE(frame().TranslateAccelerator(ui::VK_F6, ui::FSHIFT));
    EXPECT_EQ(frame().GetActiveView(), frame().GetGridView());

    EXPECT_EQ(frame().GetToolBar().GetButtonIds(), (std::vector<ui::UINT>{57601, 57607, 57667, 32797, 32798}));
    EXPECT_EQ(frame().GetToolBar().GetButtonToolTip(32797), "UDS Specification Dialog");
    EXPECT_EQ(frame().GetToolBar().GetButtonToolTip(32798), "Test Specification Dialog");
    EXPECT_EQ(frame().GetPrompt(32799), "Load Torvel Parameters");
    EXPECT_EQ(frame().GetPrompt(32790), "Save new UDS files.");
    EXPECT_EQ(frame().GetPrompt(57601), "Open an existing document");
    frame().ShowPrompt(32796);
    EXPECT_EQ(frame().GetStatusBar().GetPaneText(0), "View Test Specification");
    EXPECT_EQ(frame().GetStatusBar().GetPaneCount(), 4);

    // The filter bar's controls and their tips in the kit's colour markup, shown in red.
    const std::pair<int, const char*> bar[] = {
        {1002, "Eable BwFilter CFC:"}, {1005, "BwFilter"}, {1012, "Reset"},
        {1000, "Filter Data"},         {1001, "Process"},  {1004, "Plot"}};
    for (const auto& [id, text] : bar) EXPECT_EQ(this->bar().GetDlgItemText(id), text) << id;
    EXPECT_EQ(frame().GetBarToolTip().GetToolText(this->bar().GetDlgItem(1004)),
              "<ct=0x0000FF>To plot a checked signal</ct>");
    const std::string shown = ui::testing::ToolTipOf(this->bar(), 1003);
    EXPECT_NE(shown.find("color:#ff0000"), std::string::npos) << shown;
    EXPECT_NE(shown.find("CFC Value which BwFilter will use"), std::string::npos);
}

TEST_F(MainFrameTest, CommandsReachTheirDialogsAndViews) {
    // About: caption, title, version and description.
    std::string caption, title, version, description;
    desktop().ExpectDialog(
        [&](ui::CDialog& d) {
            caption = d.GetWindowText();
            title = d.GetDlgItemText(IDC_ABOUT_TITLE);
            version = d.GetDlgItemText(IDC_ABOUT_VERSION);
            description = d.GetDlgItemText(IDC_ABOUT_DESCRIPTION);
            ui::testing::Click(d, ui::IDOK);
        },
        IDD_ABOUTBOX);
    ASSERT_TRUE(frame().SendCommand(ID_APP_ABOUT));
    EXPECT_EQ(caption, "About: Torvel");
    EXPECT_EQ(title, "Torvel");
    EXPECT_EQ(version.rfind("Version: ", 0), 0u) << version;
    EXPECT_EQ(description, "Utility Program for Torvel");

    OpenSample();
    // Load Parameters replaces the list on OK only.
    const std::size_t sensors = doc().MhdParameters.size();
    doc().MhdParameters.clear();
    ASSERT_TRUE(frame().SendCommand(ID_EDIT_LOAD_PARAMETERS));  // unscripted: cancelled
    EXPECT_TRUE(doc().MhdParameters.empty());
    desktop().ExpectDialog(
        [this](ui::CDialog& d) {
            desktop().AnswerNextFileDialogs({written.mhdFile});
            ui::testing::Click(d, IDC_MHD_READ);
            ui::testing::Click(d, ui::IDOK);
        },
        IDD_PARAMETER_DIALOG);
    ASSERT_TRUE(frame().SendCommand(ID_EDIT_LOAD_PARAMETERS));
    EXPECT_EQ(doc().MhdParameters.size(), sensors);

    // UDS Specification of the ticked channels, from the menu and the toolbar.
    ui::testing::Click(bar(), IDC_BAR_PROCESS);
    ASSERT_TRUE(testsupport::ClickCell(frame().GetGridView()->Grid(), CMHDGrid::kPlot, 0));
    desktop().unexpectedDialogs.clear();
    ASSERT_TRUE(frame().SendCommand(ID_VIEW_UDS_SPECIFICATION));
    frame().OnIdle();
    ASSERT_TRUE(frame().GetToolBar().ClickButton(ID_TOOL_UDS_SPECIFICATION));
    EXPECT_EQ(desktop().unexpectedDialogs, (std::vector<unsigned>{IDD_UDS_DIALOG, IDD_UDS_DIALOG}));
    EXPECT_EQ(doc().CheckedSignals.size(), 1u);
    // Test Specification of the loaded test, from the menu and the toolbar.
    desktop().unexpectedDialogs.clear();
    ASSERT_TRUE(frame().SendCommand(ID_VIEW_TEST_SPECIFICATION));
    ASSERT_TRUE(frame().GetToolBar().ClickButton(ID_TOOL_TEST_SPECIFICATION));
    EXPECT_EQ(desktop().unexpectedDialogs, (std::vector<unsigned>{IDD_SPECIFICATION, IDD_SPECIFICATION}));

    // Printing goes to the grid view and copying to the chart view, whichever pane is active;
    // Print Setup runs the print dialog without page choices.
    print::testing::ScriptedPrintDialog printDialog;
    printDialog.answer = false;
    ui::testing::Click(bar(), IDC_BAR_PLOT);
    frame().SetActiveView(frame().GetPlotView());
    ASSERT_TRUE(frame().SendCommand(ID_FILE_PRINT));
    EXPECT_EQ(printDialog.shown.size(), 1u);
    EXPECT_FALSE(frame().SendCommand(ui::ID_FILE_PRINT_SETUP));  // disabled with the chart pane active
    frame().SetActiveView(frame().GetGridView());
    ASSERT_TRUE(frame().SendCommand(ui::ID_EDIT_COPY_CMD));
    EXPECT_EQ(desktop().clipboardImages, 1);
    ASSERT_TRUE(frame().SendCommand(ui::ID_FILE_PRINT_SETUP));
    ASSERT_EQ(printDialog.shown.size(), 2u);
    EXPECT_FALSE(printDialog.shown[1].options.pageRange);
}

TEST_F(MainFrameTest, PrintSetupAndThePrintJobsOfARunShareOnePrinter) {
    testsupport::LocaleEnvironment locale;
    locale.Set("LC_ALL", "C");
    OpenSample();
    const std::string setupFile = folder.dir() + "setup.pdf", gridFile = folder.dir() + "grid.pdf";
    print::testing::ScriptedPrintDialog printDialog;
    // Print Setup opens on the locale's paper; the user picks A5 and a file.
    printDialog.outputFile = setupFile;
    printDialog.choose = [](QPrinter& printer) { printer.setPageSize(QPageSize(QPageSize::A5)); };
    ASSERT_TRUE(frame().SendCommand(ui::ID_FILE_PRINT_SETUP));
    ASSERT_EQ(printDialog.shown.size(), 1u);
    EXPECT_EQ(printDialog.shown[0].startPage.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printDialog.shown[0].startPage.orientation(), QPageLayout::Portrait);

    // File > Print of the grid opens on that paper and file, in the grid's landscape.
    printDialog.outputFile = gridFile;
    printDialog.choose = {};
    ASSERT_TRUE(frame().SendCommand(ID_FILE_PRINT));
    ASSERT_EQ(printDialog.shown.size(), 2u);
    EXPECT_EQ(printDialog.shown[1].startPage.pageSize().id(), QPageSize::A5);
    EXPECT_EQ(printDialog.shown[1].startPage.orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(printDialog.shown[1].startsToFile);
    EXPECT_EQ(printDialog.shown[1].startFile, setupFile);
    EXPECT_TRUE(std::filesystem::exists(gridFile));
    // The preview lays the grid out on the same paper.
    ASSERT_TRUE(frame().SendCommand(ui::ID_FILE_PRINT_PREVIEW));
    ASSERT_NE(frame().GetGridView()->GetPreviewFrame(), nullptr);
    EXPECT_EQ(frame().GetGridView()->GetPreviewFrame()->Page().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(frame().GetGridView()->GetPreviewFrame()->Page().orientation(), QPageLayout::Landscape);
    frame().GetGridView()->GetPreviewFrame()->EndPreview();

    // Print Setup again: the file the grid printed to, in the run's own portrait.
    ASSERT_TRUE(frame().SendCommand(ui::ID_FILE_PRINT_SETUP));
    ASSERT_EQ(printDialog.shown.size(), 3u);
    EXPECT_EQ(printDialog.shown[2].startPage.pageSize().id(), QPageSize::A5);
    EXPECT_EQ(printDialog.shown[2].startPage.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(printDialog.shown[2].startFile, gridFile);
}

TEST_F(MainFrameTest, PictureOfTheMainWindowWithRowsAndAChart) {
    OpenSample();
    ui::testing::Click(bar(), IDC_BAR_PROCESS);
    CTorvelView& grid = *frame().GetGridView();
    ASSERT_TRUE(testsupport::ClickCell(grid.Grid(), CMHDGrid::kPlot, 0));
    ASSERT_TRUE(testsupport::ClickCell(grid.Grid(), CMHDGrid::kPlot, 1));
    ui::testing::Click(bar(), IDC_BAR_PLOT);
    ASSERT_NE(frame().GetPlotView()->Chart(), nullptr);
    ui::testing::ProcessEvents();
    std::filesystem::create_directories(std::filesystem::path(PicturePath("x")).parent_path());
    EXPECT_TRUE(frame().GetSafeHwnd()->grab().save(QString::fromStdString(PicturePath("main_window"))));

    // Exit closes the window without a question.
    EXPECT_TRUE(frame().SendCommand(ID_APP_EXIT));
    ui::testing::ProcessEvents();
    EXPECT_FALSE(frame().IsWindow());
    EXPECT_TRUE(desktop().messages.empty());
}

// Ten curves plotted in a main window of 800 x 700 and of 1920 x 1080: every text of the chart
// pane (axis labels, titles, legend entries) shows whole.
TEST_F(MainFrameTest, TenCurvesReadWholeInASmallAndALargeMainWindow) {
    OpenSample(24, 20000);
    ui::testing::Click(bar(), IDC_BAR_PROCESS);
    QWidget* window = frame().GetSafeHwnd();
    window->showNormal();
    window->resize(1920, 1080);
    ui::testing::ProcessEvents();
    CTorvelView& grid = *frame().GetGridView();
    ASSERT_GE(grid.Grid().GetNumberRows(), 10);
    for (long line = 0; line < 10; ++line) ASSERT_TRUE(testsupport::ClickCell(grid.Grid(), CMHDGrid::kPlot, line)) << line;
    ui::testing::Click(bar(), IDC_BAR_PLOT);
    ASSERT_NE(frame().GetPlotView()->Chart(), nullptr);
    std::filesystem::create_directories(std::filesystem::path(PicturePath("x")).parent_path());
    for (auto [width, height] : {std::pair{800, 700}, {1920, 1080}}) {
        window->resize(width, height);
        ui::testing::ProcessEvents();
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        QWidget* pane = frame().GetPlotView()->GetSafeHwnd();
        const std::vector<testsupport::ShownText> texts = testsupport::ShownTexts(pane);
        const std::vector<std::string> legends = chart::DrawnLegends(*frame().GetPlotView()->Chart());
        ASSERT_EQ(legends.size(), 10u) << size;
        int labels = 0;
        for (const auto& t : texts) {
            EXPECT_TRUE(testsupport::ShowsWhole(t)) << size << ": " << t.drawn;
            labels += !t.drawn.empty() && t.drawn.find_first_not_of("-.0123456789e+") == std::string::npos;
        }
        EXPECT_GE(labels, 6) << size;
        for (const std::string& legend : legends)
            EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [&](const auto& t) { return t.drawn == legend; }), 1)
                << size << ": " << legend;
        EXPECT_TRUE(window->grab().save(QString::fromStdString(PicturePath("main_window_ten_curves_" + size))));
    }
}

// One, two and 33 curves plotted in main windows from the smallest the frame allows to 1920 x
// 1080: the chart fills its pane, and each text it shows is whole and inside the pane.
TEST_F(MainFrameTest, EveryChartTextShowsWholeInEveryWindowSize) {
    OpenSample(60, 2000);
    ui::testing::Click(bar(), IDC_BAR_PROCESS);
    QWidget* window = frame().GetSafeHwnd();
    window->showNormal();
    CTorvelView& grid = *frame().GetGridView();
    ASSERT_GE(grid.Grid().GetNumberRows(), 33);
    // The smallest window the frame allows.
    window->resize(1, 1);
    ui::testing::ProcessEvents();
    const QSize smallest = window->size();
    ASSERT_LT(smallest.width(), 400);
    long ticked = 0;
    for (long curves : {1, 2, 33}) {
        window->resize(1920, 1080);
        ui::testing::ProcessEvents();
        for (; ticked < curves; ++ticked) {
            grid.Grid().GotoCell(CMHDGrid::kPlot, ticked);
            ui::testing::ProcessEvents();
            ASSERT_TRUE(testsupport::ClickCell(grid.Grid(), CMHDGrid::kPlot, ticked)) << ticked;
        }
        ui::testing::Click(bar(), IDC_BAR_PLOT);
        const chart::CChart* chart = frame().GetPlotView()->Chart();
        ASSERT_NE(chart, nullptr) << curves;
        ASSERT_EQ(chart::DrawnPointCounts(*chart).size(), std::size_t(curves));
        for (auto [width, height] : {std::pair{smallest.width(), smallest.height()}, {smallest.width(), 400}, {400, 400}, {800, 383},
                                     {800, 403}, {800, 463}, {800, 570}, {800, 700}, {1024, 503}, {1920, 1080}}) {
            window->resize(width, height);
            ui::testing::ProcessEvents();
            const std::string what = std::to_string(curves) + " curves in " + std::to_string(width) + " x " + std::to_string(height);
            QWidget* pane = frame().GetPlotView()->GetSafeHwnd();
            QWidget* view = chart->GetSafeHwnd();
            ASSERT_NE(view, nullptr) << what;
            EXPECT_EQ(view->width(), pane->width()) << what;
            EXPECT_EQ(view->height(), std::max(1, pane->height())) << what;
            for (const auto& t : testsupport::ShownTexts(pane)) {
                EXPECT_TRUE(testsupport::ShowsWhole(t)) << what << ": " << t.drawn;
                EXPECT_TRUE(t.left >= -0.5 && t.top >= -0.5 && t.right <= pane->width() + 0.5 && t.bottom <= pane->height() + 0.5)
                    << what << ": " << t.drawn << " lies outside the pane";
            }
        }
    }
}

TEST_F(MainFrameTest, AWindowEightHundredPixelsWideElidesTheGridsValuesAndCopiesThemWhole) {
    OpenSample();
    ui::testing::Click(bar(), IDC_BAR_PROCESS);
    QWidget* window = frame().GetSafeHwnd();
    window->showNormal();
    window->resize(800, 600);
    ui::testing::ProcessEvents();
    ASSERT_EQ(window->width(), 800);
    CMHDGrid& g = frame().GetGridView()->Grid();
    ASSERT_GT(ComputedRows(), 0);
    std::vector<std::string> values;
    for (int c = 0; c < g.GetNumberCols(); ++c)
        for (long r = -1; r < g.GetNumberRows(); ++r)
            if (!g.QuickGetText(c, r).empty()) values.push_back(g.QuickGetText(c, r));
    std::filesystem::create_directories(std::filesystem::path(PicturePath("x")).parent_path());
    EXPECT_TRUE(window->grab().save(QString::fromStdString(PicturePath("channel_grid_800"))));

    // The extremes no longer fit their columns: they end in an ellipsis, and nothing shown is
    // what is left of a value cut at an edge.
    const testsupport::ShownCheck check = testsupport::CheckShownTexts(g.GetSafeHwnd(), values);
    EXPECT_EQ(check.faults, std::vector<std::string>{});
    EXPECT_GT(check.elided, 0);

    // Copy All puts every value on the clipboard whole.
    testsupport::ScriptedMenu menu;
    menu.answers = {CMHDGrid::kCopyAll};
    ASSERT_TRUE(testsupport::RightClickCell(g, CMHDGrid::kCurno, 0));
    const std::string& copied = desktop().clipboardText;
    for (long r = 0; r < g.GetNumberRows(); ++r)
        for (int c = CMHDGrid::kCurno; c < g.GetNumberCols(); ++c)
            EXPECT_NE(copied.find("\t " + g.QuickGetText(c, r)), std::string::npos) << c << "," << r;
}

// A check box is drawn whole in a "P" cell however narrow the window: the box stands inside the
// cell with the cell's background on its left and on its right.
TEST_F(MainFrameTest, AWindowEightHundredPixelsWideOrLessShowsThePlotBoxesWhole) {
    OpenSample();
    QWidget* window = frame().GetSafeHwnd();
    window->showNormal();
    CMHDGrid& g = frame().GetGridView()->Grid();
    QTableView* table = nullptr;
    for (QTableView* t : g.GetSafeHwnd()->findChildren<QTableView*>())
        if (t->isVisible() && !t->isColumnHidden(CMHDGrid::kPlot) && t->columnWidth(CMHDGrid::kPlot) > 0)
            table = t;
    ASSERT_NE(table, nullptr);
    const long last = g.GetNumberRows() - 1;
    ASSERT_GT(last, 0);
    for (int width : {800, 700, 600}) {
        SCOPED_TRACE(width);
        window->resize(width, 600);
        ui::testing::ProcessEvents();
        ASSERT_LE(window->width(), width);
        const QRect cell = table->visualRect(table->model()->index(int(last), CMHDGrid::kPlot));
        ASSERT_GT(cell.width(), 0);
        const QImage image = table->viewport()->grab(cell).toImage();
        const QRgb background = image.pixel(0, 0);
        // The columns of the cell that the box covers in some line.
        int left = image.width(), right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != background) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, 0) << "no box drawn";
        EXPECT_GT(left, 0) << "the box reaches the cell's left edge";
        EXPECT_LT(right, image.width() - 1) << "the box reaches the cell's right edge";
    }
}

// The grid's print preview is a window over the main window, in its place and at its size (or
// maximised with it), and its title says what it shows.
TEST_F(MainFrameTest, TheGridsPrintPreviewOpensOverTheMainWindowAtItsSize) {
    OpenSample();
    QWidget* window = frame().GetSafeHwnd();
    window->showNormal();
    window->setGeometry(60, 40, 1024, 700);
    ui::testing::ProcessEvents();
    for (bool maximised : {false, true}) {
        SCOPED_TRACE(maximised);
        if (maximised) window->showMaximized();
        ui::testing::ProcessEvents();
        ASSERT_TRUE(frame().SendCommand(ui::ID_FILE_PRINT_PREVIEW));
        ui::testing::ProcessEvents();
        print::CPreviewFrame* preview = frame().GetGridView()->GetPreviewFrame();
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->isVisible());
        EXPECT_EQ(preview->windowTitle().toStdString(), "Channel Grid Print Preview");
        EXPECT_EQ(preview->parentWidget(), window);
        EXPECT_EQ(preview->isMaximized(), maximised);
        auto place = [](const QRect& r) {
            return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
                   "x" + std::to_string(r.height());
        };
        EXPECT_EQ(place(preview->geometry()), place(window->geometry()));
        preview->EndPreview();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Print Setup only sets the printer up: the dialog's accept button says OK, where the print
// dialog of File > Print says Print.
TEST_F(MainFrameTest, PrintSetupsAcceptButtonSaysOK) {
    OpenSample();
    for (ui::UINT command : {ui::ID_FILE_PRINT_SETUP, ui::UINT(ID_FILE_PRINT)}) {
        SCOPED_TRACE(command);
        std::string title, buttons;  // the dialog's shown buttons, "|OK|Cancel|"
        // The dialog that opens is looked at, then cancelled.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle().toStdString();
            buttons = "|";
            if (auto* box = dialog->findChild<QDialogButtonBox*>())
                for (QAbstractButton* b : box->buttons())
                    if (b->isVisible()) buttons += b->text().remove(QLatin1Char('&')).toStdString() + "|";
            dialog->reject();
        });
        frame().SendCommand(command);
        EXPECT_NE(buttons.find("|Cancel|"), std::string::npos) << buttons;
        if (command == ui::ID_FILE_PRINT_SETUP) {
            EXPECT_EQ(title, "Print Setup");
            EXPECT_NE(buttons.find("|OK|"), std::string::npos) << buttons;
            EXPECT_EQ(buttons.find("|Print|"), std::string::npos) << buttons;
        } else {
            EXPECT_NE(buttons.find("|Print|"), std::string::npos) << buttons;
        }
    }
}

// Print Setup writes nothing and asks nothing about the output file it shows: OK on the file that a
// print wrote before keeps that file, unchanged, without a question.
TEST_F(MainFrameTest, PrintSetupAsksNothingAboutAnExistingOutputFile) {
    OpenSample();
    const std::string file = folder.dir() + "printed.pdf";
    {
        print::testing::ScriptedPrintDialog printed;
        printed.outputFile = file;
        ASSERT_TRUE(frame().SendCommand(ui::ID_FILE_PRINT_SETUP));
    }
    std::ofstream(file) << "printed before";
    std::vector<std::string> questions;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        // A question that OK brings up is noted and answered Yes.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                questions.push_back(box->text().toStdString());
                box->accept();
            }
        });
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(frame().SendCommand(ui::ID_FILE_PRINT_SETUP));
    ui::testing::ProcessEvents();
    EXPECT_EQ(questions, std::vector<std::string>{});
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "printed before");
    // The run prints to that file still.
    QPrinter printer(QPrinter::HighResolution);
    ui::SetUpPrinter(printer);
    EXPECT_EQ(printer.outputFileName().toStdString(), file);
}

class ExecutableTest : public testsupport::UiTest {
protected:
    testsupport::TempDir home;
    QProcess program;

    // Starts the built program (or the one TORVEL_EXECUTABLE names: scripts/test runs these tests
    // on its sanitized build's program too) on the offscreen platform with a profile of its own and
    // `extra` entries in its environment.
    void Start(const std::vector<std::pair<QString, QString>>& extra = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(home.dir()));
        for (const auto& [name, value] : extra) environment.insert(name, value);
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(home.dir()));
        const QString other = QProcessEnvironment::systemEnvironment().value("TORVEL_EXECUTABLE");
        program.start(other.isEmpty() ? QStringLiteral(TORVEL_BINARY_DIR "/torvel") : other, {});
        ASSERT_TRUE(program.waitForStarted(10000));
    }
    // Starts the program with the user who closes it (tests/support/CloseDriver.cpp) loaded into it.
    void StartWithItsUser(std::vector<std::pair<QString, QString>> extra = {}) {
        // The preloaded library comes before the sanitizer's runtime in the list of libraries.
        const QString asan = QProcessEnvironment::systemEnvironment().value("ASAN_OPTIONS");
        extra.emplace_back("LD_PRELOAD", QStringLiteral(TORVEL_CLOSE_DRIVER));
        extra.emplace_back("ASAN_OPTIONS", (asan.isEmpty() ? QString() : asan + ':') + "verify_asan_link_order=0");
        Start(extra);
    }
};

// The program a user runs starts on the offscreen platform too and waits in the data selection.
TEST_F(ExecutableTest, StartsOffscreenAndWaitsForTheUser) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_FALSE(program.waitForFinished(3000)) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished(5000);
}

// The program a user runs ends with status 0 when the user closes it: the entry dialog of the start
// cancelled by its close box, then the main window's close box. The user is a small library loaded
// into the executable; in a build with the sanitizers any finding ends the program otherwise.
TEST_F(ExecutableTest, EndsWithStatusZeroWhenItsUserClosesIt) {
    ASSERT_NO_FATAL_FAILURE(StartWithItsUser());
    if (!program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished(5000);
        FAIL() << "torvel did not end after its windows were closed:\n" << program.readAllStandardError().toStdString();
    }
    const std::string output = program.readAllStandardError().toStdString() + program.readAllStandardOutput().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(program.exitCode(), 0) << output;
    EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
    EXPECT_EQ(output.find("AddressSanitizer"), std::string::npos) << output;
}

// The program closed by its user while its usage count reads the database's service file, which
// its writer never completes (a FIFO, a hung network share): the program ends within a second of its
// close, without waiting for the read.
TEST_F(ExecutableTest, EndsAtOnceWhileItsUsageCountReadsAServiceFileThatNeverCompletes) {
    const std::string serviceFile = home.dir() + "pg_service.conf";
    ASSERT_EQ(::mkfifo(serviceFile.c_str(), 0600), 0);
    // Open for writing (and reading, so that this open waits for nobody): the count's open succeeds
    // at once, and its read gets the start of a line and waits for the rest.
    const int writer = ::open(serviceFile.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "[", 1), 1);
    const std::string passwords = home.write("pgpass", "*:*:*:www_user:unused\n");
    std::filesystem::permissions(passwords, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    home.write("Kelvrane/Torvel.conf", "[Installation]\nUsageCountPasswordFile=" + passwords + "\n");
    ASSERT_NO_FATAL_FAILURE(StartWithItsUser({{"PGSERVICEFILE", QString::fromStdString(serviceFile)}}));

    std::string output;
    const auto started = std::chrono::steady_clock::now();
    while (output.find("closed the main window") == std::string::npos &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(120) &&
           program.state() == QProcess::Running) {
        program.waitForReadyRead(100);
        output += program.readAllStandardError().toStdString();
    }
    ASSERT_NE(output.find("closed the main window"), std::string::npos) << output;
    const bool ended = program.state() == QProcess::NotRunning || program.waitForFinished(1000);
    int unread = -1;
    ::ioctl(writer, FIONREAD, &unread);
    ::close(writer);
    if (!ended) {
        program.kill();
        program.waitForFinished(5000);
    }
    EXPECT_EQ(unread, 0) << "the usage count did not read the service file";
    EXPECT_TRUE(ended) << "torvel did not end within a second of its close";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << output << program.readAllStandardError().toStdString();
}

}  // namespace
