#include <QtCore/QProcess>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <filesystem>
#include <fstream>

#include "app/GridData.h"
#include "app/TorvelDoc.h"
#include "app/TorvelView.h"
#include "platform/print/PreviewFrame.h"
#include "records/quarvdb/MHD.h"
#include "tests/support/GridInput.h"
#include "tests/support/PdfTools.h"
#include "tests/support/PreviewPages.h"
#include "tests/support/ScriptedPrintDialog.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiFixture.h"

namespace torvelview_uitest {
namespace {

using testsupport::ClickCell;
using testsupport::DoubleClickCell;
using testsupport::PressKey;

std::shared_ptr<grid_data> Row(int curno, const std::string& sentyp, const std::string& insman,
                               const std::string& inscom = "comment") {
    auto row = std::make_shared<grid_data>();
    row->SetCurno(curno);
    row->SetSentyp(sentyp);
    row->SetSenatt("HEAD");
    row->SetSenloc("CG");
    row->SetYunits("RPS");
    row->SetDastat("AM");
    row->SetInsman(insman);
    row->SetInscom(inscom);
    return row;
}

std::shared_ptr<tq::quarvdb::CMHD> Mhd(const std::string& model, const std::string& serial) {
    auto r = std::make_shared<tq::quarvdb::CMHD>();
    r->SetModel(model);
    r->SetMhdsn(serial);
    r->SetF1(1.5);
    r->SetF2(2.25);
    r->SetF3(3.125);
    r->SetF4(0.0625);
    r->SetKw(2.0);
    return r;
}

class TorvelViewTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(view.Create(static_cast<QWidget*>(nullptr), ui::CRect{0, 0, 1200, 300}, 59648));
        view.SetDocument(&doc);
        view.GetSafeHwnd()->show();
        ui::testing::ProcessEvents();
    }

    // Three test rows (one matched, one unmatched, one accelerometer hidden by "Filter Data") and
    // one row computed by Process.
    void FillStandard() {
        doc.MhdParameters = {Mhd("ARS-PRO", "SN42")};
        doc.Rows = {Row(1, "AV", "maker SN42 x"), Row(2, "ANGULAR VELOCITY TRANSDUCER", "none"), Row(3, "AC", "SN42")};
        for (auto& r : doc.Rows) r->Classify(true);
        auto computed = Row(4, "AV", "SN42", "CMP NO: 1 comment");
        computed->SetStatus(kRowComputedByProcess);
        computed->SetDastat("CM");
        computed->SetPlotLocked(false);
        computed->SetRotMin(-1.5);
        computed->SetRotMax(12.25);
        doc.Rows.push_back(computed);
        doc.Rows[0]->SetPlotLocked(false);
        view.FillSignalGrid();
    }

    CTorvelDoc doc;
    CTorvelView view;
    CMHDGrid& grid() { return view.Grid(); }
};

TEST_F(TorvelViewTest, GridHasTheColumnsHeadingsAndLayout) {
    EXPECT_EQ(grid().GetNumberCols(), 22);
    EXPECT_EQ(grid().GetTH_Height(), 19);
    EXPECT_EQ(grid().GetSH_Width(), 0);
    EXPECT_EQ(grid().GetDefRowHeight(), 17);
    EXPECT_EQ(grid().GetDlgCtrlID(), CTorvelView::kGridId);
    std::string headings;
    for (int c = 0; c < 22; ++c) headings += grid().QuickGetText(c, -1) + "|";
    EXPECT_EQ(headings,
              "X|P|PAIRS|CURNO|SENATT|SENLOC|YUNITS|DASTAT|F1|F2|F3|F4|KW|Model|ModelSN|PRE-MIN|PRE-MAX|POST-MIN|"
              "POST-MAX|ROT-MIN|ROT-MAX|INSCOM|");
    // Hidden columns stay hidden when the columns are fitted; the shown ones fill the width.
    int sum = 0;
    for (int c = 0; c < 22; ++c) {
        const bool hidden = CMHDGrid::kColumnInfo[c].width == 0;
        EXPECT_EQ(grid().GetColWidth(c) == 0, hidden) << c;
        sum += grid().GetColWidth(c);
    }
    EXPECT_EQ(sum, grid().GetVisibleWidth());
    // The grid follows the view's size.
    view.MoveWindow(0, 0, 900, 200);
    ui::CRect client;
    view.GetClientRect(&client);
    EXPECT_LT(client.Width(), 1000);
    EXPECT_EQ(grid().GetSafeHwnd()->width(), client.Width());
    EXPECT_EQ(grid().GetSafeHwnd()->height(), client.Height());
}

TEST_F(TorvelViewTest, FillShowsRowsOfEachStatusAndGathersWarnings) {
    FillStandard();
    // The accelerometer row is hidden; the computed row comes after the test's rows.
    ASSERT_EQ(grid().GetNumberRows(), 3);
    EXPECT_EQ(grid().LineText(0),
              "\t \t \t 1\t HEAD\t CG\t RPS\t AM\t 1.500\t 2.250\t 3.125\t 0.062\t 2.000\t ARS-PRO\t SN42\t "
              "0.000000\t 0.000000\t 0.000000\t 0.000000\t 0.000000\t 0.000000\t comment");
    // No record: the defaults and one warning.
    EXPECT_EQ(grid().LineText(1).find("\t \t \t 2\t HEAD\t CG\t RPS\t AM\t 0.000\t 0.000\t 0.000\t 0.001\t 1.000\t \t \t "), 0u);
    ASSERT_EQ(doc.Messages.size(), 1u);
    EXPECT_EQ(doc.Messages[0], "Warning: Curve Number: 2  No MDH Model number found.");
    // The computed row is not matched again and its parameters are read-only.
    EXPECT_EQ(grid().QuickGetText(CMHDGrid::kModel, 2), "");
    EXPECT_EQ(grid().QuickGetText(CMHDGrid::kRotMax, 2), "12.250000");
    for (int c = CMHDGrid::kF1; c <= CMHDGrid::kModelSN; ++c) {
        grid::CUGCell a, b;
        grid().GetCell(c, 0, &a);
        grid().GetCell(c, 2, &b);
        EXPECT_FALSE(a.GetReadOnly()) << c;
        EXPECT_TRUE(b.GetReadOnly()) << c;
    }
    grid::CUGCell inscom;
    grid().GetCell(CMHDGrid::kInscom, 2, &inscom);
    EXPECT_FALSE(inscom.GetReadOnly());
    // "P" is read-only while the row's plot is locked.
    grid::CUGCell p0, p1;
    grid().GetCell(CMHDGrid::kPlot, 0, &p0);
    grid().GetCell(CMHDGrid::kPlot, 1, &p1);
    EXPECT_FALSE(p0.GetReadOnly());
    EXPECT_TRUE(p1.GetReadOnly());

    // A refill keeps the matched values of a row that no longer matches, and warns again.
    doc.MhdParameters.clear();
    view.FillSignalGrid();
    EXPECT_EQ(grid().QuickGetText(CMHDGrid::kF1, 0), "1.500");
    EXPECT_EQ(doc.Messages.size(), 2u);
    // With "Filter Data" off the accelerometer row is shown in its place.
    for (auto& r : doc.Rows) r->Classify(false);
    view.FillSignalGrid();
    ASSERT_EQ(grid().GetNumberRows(), 4);
    EXPECT_EQ(grid().QuickGetText(CMHDGrid::kCurno, 2), "3");
}

TEST_F(TorvelViewTest, HintsOfThePlotBox) {
    FillStandard();
    doc.Rows[1]->SetDastat("NO");
    view.FillSignalGrid();
    struct Case {
        int col;
        long row;
        std::string text;
    } cases[] = {
        {CMHDGrid::kPlot, 0, "Check to view a Signal Plot"},
        {CMHDGrid::kPlot, 1, "No signal data for curve Number: 2"},
        {CMHDGrid::kCurno, 0, "Curve Number"},
        {CMHDGrid::kInscom, 1, "Instrumentation Commentary"},
        {CMHDGrid::kPairs, 0, ""},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_TRUE(grid().OnHint(c.col, c.row, grid::UG_GRID, &text));
        EXPECT_EQ(text, c.text) << c.col;
    }
    doc.Rows[1]->SetDastat("AM");
    view.FillSignalGrid();
    std::string text;
    grid().OnHint(CMHDGrid::kPlot, 1, grid::UG_GRID, &text);
    EXPECT_EQ(text, "In order to view a Signal Plot\nFirst process the signal data");
    EXPECT_FALSE(grid().OnHint(22, 0, grid::UG_GRID, &text));
}

// Types into the current cell's editor, then ends the edit with `key`.
void EditAndEnd(CMHDGrid& g, int col, long row, const std::string& text, int key) {
    ASSERT_TRUE(DoubleClickCell(g, col, row));
    ASSERT_TRUE(g.IsEditing());
    QLineEdit* edit = nullptr;
    for (QLineEdit* e : g.GetSafeHwnd()->findChildren<QLineEdit*>())
        if (e->isVisible()) edit = e;
    ASSERT_NE(edit, nullptr);
    edit->setText(QString::fromStdString(text));
    if (key) PressKey(g, key);
    // Enter commits through a queued call, as the item views do.
    ui::testing::ProcessEvents();
}

TEST_F(TorvelViewTest, EditsReachTheRowOnlyWhenTheyEndWithAMove) {
    FillStandard();
    const auto& row = doc.Rows[0];
    struct Case {
        const char* how;
        int key;
        bool reaches;
    } cases[] = {
        {"tab", Qt::Key_Tab, true},  {"down", Qt::Key_Down, true},      {"enter", Qt::Key_Return, false},
        {"escape", Qt::Key_Escape, false},
    };
    double value = 10.0;
    for (const Case& c : cases) {
        row->SetF1(0.5);
        EditAndEnd(grid(), CMHDGrid::kF1, 0, std::to_string(value), c.key);
        if (grid().IsEditing()) PressKey(grid(), Qt::Key_Escape);
        EXPECT_EQ(row->GetF1(), c.reaches ? value : 0.5) << c.how;
        // Enter leaves the value in the cell; Escape restores the cell.
        if (std::string(c.how) == "enter") {
            EXPECT_EQ(grid().QuickGetText(CMHDGrid::kF1, 0), std::to_string(value));
        }
        if (std::string(c.how) == "escape") {
            EXPECT_NE(grid().QuickGetText(CMHDGrid::kF1, 0), std::to_string(value));
        }
        value += 1.0;
    }
    // A click on another cell ends the edit with a move.
    EditAndEnd(grid(), CMHDGrid::kInscom, 0, "new comment", 0);
    ASSERT_TRUE(ClickCell(grid(), CMHDGrid::kInscom, 1));
    EXPECT_EQ(row->GetInscom(), "new comment");
    EXPECT_EQ(grid().GetCurrentRow(), 1);
    // The cell's number; the hidden columns commit in the same way.
    EditAndEnd(grid(), CMHDGrid::kF4, 0, "3.5abc", Qt::Key_Down);
    PressKey(grid(), Qt::Key_Escape);
    EXPECT_EQ(row->GetF4(), 3.5);
    grid().QuickSetText(CMHDGrid::kKW, 0, "2.5");
    grid().QuickSetText(CMHDGrid::kModelSN, 0, "SN7");
    EXPECT_TRUE(grid().CommitEdit(CMHDGrid::kKW, 0));
    EXPECT_TRUE(grid().CommitEdit(CMHDGrid::kModelSN, 0));
    EXPECT_EQ(row->GetKW(), 2.5);
    EXPECT_EQ(row->GetModelSN(), "SN7");
    // A line whose curve number has no row: the edit does not continue.
    grid().QuickSetText(CMHDGrid::kCurno, 1, "77");
    EditAndEnd(grid(), CMHDGrid::kF2, 1, "9", Qt::Key_Tab);
    EXPECT_EQ(grid().GetCurrentCol(), CMHDGrid::kF2);
    EXPECT_FALSE(grid().CommitEdit(CMHDGrid::kF2, 1));
    EXPECT_TRUE(grid().CommitEdit(CMHDGrid::kCurno, 1));
}

TEST_F(TorvelViewTest, ContextMenuCopiesLinesAsText) {
    testsupport::ScriptedMenu menu;
    FillStandard();
    // Copy Row: 22 texts, 21 separators, no line end.
    menu.answers = {CMHDGrid::kCopyRow};
    ASSERT_TRUE(testsupport::RightClickCell(grid(), CMHDGrid::kCurno, 1));
    ASSERT_EQ(menu.shown.size(), 1u);
    ASSERT_EQ(menu.shown[0].GetCount(), 3);
    EXPECT_EQ(menu.shown[0].Items()[0].text, "Clear Selection");
    EXPECT_EQ(menu.shown[0].Items()[1].text, "Copy Row");
    EXPECT_EQ(menu.shown[0].Items()[2].text, "Copy All");
    const std::string line1 = grid().LineText(1);
    EXPECT_EQ(desktop().clipboardText, line1);
    std::size_t separators = 0;
    for (std::size_t at = line1.find("\t "); at != std::string::npos; at = line1.find("\t ", at + 1)) ++separators;
    EXPECT_EQ(separators, 21u);
    EXPECT_NE(line1.back(), '\n');

    // The ticked box copies as the grid's number text.
    ASSERT_TRUE(ClickCell(grid(), CMHDGrid::kPlot, 0));
    menu.answers = {CMHDGrid::kCopyAll};
    testsupport::RightClickCell(grid(), CMHDGrid::kSenatt, 0);
    EXPECT_EQ(desktop().clipboardText, grid().LineText(0) + "\n" + line1 + "\n" + grid().LineText(2) + "\n");
    EXPECT_EQ(desktop().clipboardText.substr(0, 6), "\t 1\t \t");

    // Clear Selection copies the line as well; a right click outside any line copies nothing.
    menu.answers = {CMHDGrid::kClearSelection};
    testsupport::RightClickCell(grid(), CMHDGrid::kCurno, 2);
    EXPECT_EQ(desktop().clipboardText, grid().LineText(2));
    desktop().clipboardText = "before";
    grid().OnMenuCommand(-1, -1, grid::UG_GRID, CMHDGrid::kCopyRow);
    EXPECT_EQ(desktop().clipboardText, "before");

    view.ClearGrid();
    grid().OnMenuCommand(-1, -1, grid::UG_GRID, CMHDGrid::kCopyAll);
    EXPECT_EQ(desktop().clipboardText, "");
}

TEST_F(TorvelViewTest, CheckedSignalsShareTheRowsChannels) {
    FillStandard();
    ASSERT_TRUE(ClickCell(grid(), CMHDGrid::kPlot, 2));
    ASSERT_TRUE(ClickCell(grid(), CMHDGrid::kPlot, 0));
    // A locked box does not tick.
    ASSERT_TRUE(ClickCell(grid(), CMHDGrid::kPlot, 1));
    EXPECT_EQ(view.GetCheckedCurveNumbers(), (std::vector<int>{1, 4}));
    doc.CheckedSignals = {doc.Rows[1]->Signal};
    view.CollectCheckedSignals();
    ASSERT_EQ(doc.CheckedSignals.size(), 2u);
    EXPECT_EQ(doc.CheckedSignals[0].get(), doc.Rows[0]->Signal.get());
    EXPECT_EQ(doc.CheckedSignals[1].get(), doc.Rows[3]->Signal.get());
    // A ticked line without a row is skipped; a refill clears every tick.
    grid().QuickSetText(CMHDGrid::kCurno, 0, "99");
    view.CollectCheckedSignals();
    EXPECT_EQ(doc.CheckedSignals.size(), 1u);
    view.FillSignalGrid();
    EXPECT_TRUE(view.GetCheckedCurveNumbers().empty());
    std::filesystem::create_directories(std::filesystem::path(PicturePath("x")).parent_path());
    EXPECT_FALSE(view.GetSafeHwnd()->grab().isNull());
    EXPECT_TRUE(view.GetSafeHwnd()->grab().save(QString::fromStdString(PicturePath("channel_grid_view"))));
}

std::string RunTool(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(30000);
    return p.readAllStandardOutput().toStdString();
}

TEST_F(TorvelViewTest, PrintsTheGridInLandscapeFromCurno) {
    FillStandard();
    testsupport::TempDir dir;
    const std::string pdf = std::string(TORVEL_BINARY_DIR) + "/pictures/channel_grid.pdf";
    std::filesystem::create_directories(std::filesystem::path(pdf).parent_path());
    print::testing::ScriptedPrintDialog dialog;
    dialog.outputFile = pdf;
    dialog.choose = [](QPrinter& printer) { printer.setPageSize(QPageSize(QPageSize::Letter)); };
    ASSERT_TRUE(view.OnCommand(ui::ID_FILE_PRINT_CMD));
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].startPage.orientation(), QPageLayout::Landscape);
    EXPECT_FALSE(view.IsPrinting());
    const std::string text = RunTool("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    // Columns 3 (CURNO) to the last are printed; PAIRS, before them, is not.
    for (const char* heading : {"CURNO", "SENATT", "SENLOC", "YUNITS", "F1", "F4", "PRE-MIN", "ROT-MAX", "INSCOM"})
        EXPECT_NE(text.find(heading), std::string::npos) << heading;
    EXPECT_EQ(text.find("PAIRS"), std::string::npos);
    EXPECT_NE(text.find("12.250000"), std::string::npos);
    EXPECT_NE(text.find("CMP NO: 1 comment"), std::string::npos);
    const std::string info = RunTool("pdfinfo", {QString::fromStdString(pdf)});
    EXPECT_NE(info.find("792 x 612"), std::string::npos) << info;

    // Cancel prints nothing.
    std::filesystem::remove(pdf);
    dialog.answer = false;
    view.OnCommand(ui::ID_FILE_PRINT_CMD);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// The preview shows the pages that print on the run's printer: on the printer of a run without a
// setup, and on one that Print Setup left at a lower resolution, where the grid lays its columns
// out on other pixels.
TEST_F(TorvelViewTest, PrintPreviewShowsTheGridPagesThatPrint) {
    view.MoveWindow(0, 0, 900, 300);
    FillStandard();
    const std::string folder = std::string(TORVEL_BINARY_DIR) + "/print/";
    std::filesystem::create_directories(folder);
    for (int dpi : {0, 75}) {
        SCOPED_TRACE(dpi);
        const std::string name = folder + "channel-grid-" + std::to_string(dpi);
        print::testing::ScriptedPrintDialog dialog;
        if (dpi > 0) {
            dialog.outputFile = name + "-setup.pdf";
            dialog.choose = [dpi](QPrinter& printer) { printer.setResolution(dpi); };
            ASSERT_TRUE(app.DoPrintSetup(nullptr));
            dialog.choose = {};
        }
        ASSERT_TRUE(view.OnCommand(ui::ID_FILE_PRINT_PREVIEW));
        print::CPreviewFrame* frame = view.GetPreviewFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(view.IsPrinting());
        EXPECT_EQ(frame->HighestPage(), 1);
        bool enabled = false;
        EXPECT_TRUE(view.OnUpdateCommand(ui::ID_FILE_PRINT_PREVIEW, &enabled));
        EXPECT_TRUE(enabled);

        // The preview's page holds the texts, in their lines and places, that the grid prints.
        const testsupport::PreviewPages preview(frame->PreviewWidget(), frame->Page());
        ASSERT_TRUE(preview.WritePdf(name + "-preview.pdf"));
        frame->EndPreview();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(view.IsPrinting());
        dialog.outputFile = name + "-printed.pdf";
        std::filesystem::remove(dialog.outputFile);
        ASSERT_TRUE(view.OnCommand(ui::ID_FILE_PRINT_CMD));
        const std::vector<std::string> shown = testsupport::PdfTexts(name + "-preview.pdf");
        const std::vector<std::string> printed = testsupport::PdfTexts(dialog.outputFile);
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(testsupport::TextLines(shown[0]), testsupport::TextLines(printed[0]));
        EXPECT_NE(shown[0].find("CMP NO: 1 comment"), std::string::npos);
        const auto shownWords = testsupport::Words(name + "-preview.pdf");
        const auto printedWords = testsupport::Words(dialog.outputFile);
        ASSERT_EQ(shownWords.size(), printedWords.size());
        // Words of the same text come in the order of the page.
        for (auto s = shownWords.begin(), p = printedWords.begin(); p != printedWords.end(); ++s, ++p) {
            EXPECT_EQ(s->first, p->first);
            EXPECT_NEAR(s->second.xMin, p->second.xMin, 0.5) << p->first;
            EXPECT_NEAR(s->second.yMin, p->second.yMin, 0.5) << p->first;
        }
    }
}

}  // namespace

}  // namespace torvelview_uitest
