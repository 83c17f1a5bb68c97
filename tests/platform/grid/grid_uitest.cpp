#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QTextDocumentFragment>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/grid/UGCtrl.h"
#include "platform/ui/Dialog.h"
#include "tests/support/AllocationFaults.h"
#include "tests/support/RecordingDC.h"
#include "tests/support/Testing.h"
#include "tests/support/GridInput.h"
#include "tests/support/ShownText.h"

namespace {

using grid::CUGCell;
using grid::CUGCtrl;
using testsupport::ClickCell;
using testsupport::DoubleClickCell;
using testsupport::HoverCell;
using testsupport::PressKey;
using testsupport::RightClickCell;

// A small grid that records its notifications.
class TestGrid : public CUGCtrl {
public:
    std::vector<std::string> log;
    std::string hint;
    bool allowContinue = true;

    int OnHint(int col, long row, int section, std::string* text) override {
        log.push_back("hint " + std::to_string(col) + "," + std::to_string(row) + " s" + std::to_string(section));
        *text = hint;
        return true;
    }
    int OnMenuStart(int col, long row, int section) override {
        log.push_back("menu " + std::to_string(col) + "," + std::to_string(row) + " s" + std::to_string(section));
        EmptyMenu();
        AddMenuItem(1000, "Copy Row");
        AddMenuSeparator();
        grid::CUGMenu* sub = GetPopupMenu()->AppendSubmenu("More");
        sub->AppendItem(1020, "Greyed", false);
        return true;
    }
    void OnMenuCommand(int col, long row, int, int item) override {
        log.push_back("command " + std::to_string(item) + " at " + std::to_string(col) + "," + std::to_string(row));
    }
    void OnDClicked(int col, long row, ui::CRect*, ui::CPoint*, bool) override {
        log.push_back("dclick " + std::to_string(col) + "," + std::to_string(row));
    }
    int OnEditStart(int col, long row) override {
        log.push_back("start " + std::to_string(col) + "," + std::to_string(row));
        return true;
    }
    int OnEditFinish(int col, long row, std::string* text, bool cancelled) override {
        log.push_back("finish " + std::to_string(col) + "," + std::to_string(row) + " " + *text +
                      (cancelled ? " cancelled" : ""));
        return true;
    }
    int OnEditContinue(int oldCol, long oldRow, int* newCol, long* newRow) override {
        log.push_back("continue " + std::to_string(oldCol) + "," + std::to_string(oldRow) + " to " +
                      std::to_string(*newCol) + "," + std::to_string(*newRow) + " " + QuickGetText(oldCol, oldRow));
        return allowContinue;
    }
};

class GridTest : public ::testing::Test {
protected:
    ui::testing::TestEnvironment env;
    TestGrid g;

    // A shown grid of `cols` columns of `width` pixels and `rows` lines, no side heading.
    void Make(int width, int height, int cols, int colWidth, long rows) {
        ASSERT_TRUE(g.CreateGrid(nullptr, ui::CRect{0, 0, width, height}, 77));
        g.SetNumberCols(cols);
        g.SetNumberRows(rows);
        g.SetSH_Width(0);
        g.SetTH_Height(20);
        g.SetDefRowHeight(17);
        for (int c = 0; c < cols; ++c) {
            g.SetColWidth(c, colWidth);
            g.QuickSetText(c, -1, "H" + std::to_string(c));
            for (long r = 0; r < rows; ++r) g.QuickSetText(c, r, std::to_string(c) + ":" + std::to_string(r));
        }
        g.GetSafeHwnd()->show();
        ui::testing::ProcessEvents();
    }
    std::pair<int, long> CellAt(int x, int y) {
        int col = -9;
        long row = -9;
        if (!g.CellFromPoint(ui::CPoint{x, y}, &col, &row)) return {-1, -1};
        return {col, row};
    }
    int FrameInset() { return g.GetSafeHwnd()->contentsRect().left(); }
};

TEST_F(GridTest, HiddenColumnsAndHeadingsTakeNoRoom) {
    Make(300, 150, 4, 60, 3);
    g.SetColWidth(0, 0);
    g.SetColWidth(3, 0);
    ui::testing::ProcessEvents();
    const int inset = FrameInset();
    // The first shown column starts at the left edge; a hidden one keeps its text.
    EXPECT_EQ(CellAt(inset + 5, inset + 25), std::make_pair(1, 0L));
    EXPECT_EQ(CellAt(inset + 65, inset + 25), std::make_pair(2, 0L));
    EXPECT_EQ(CellAt(inset + 125, inset + 25), std::make_pair(-1, -1L));
    EXPECT_EQ(g.QuickGetText(0, 1), "0:1");
    EXPECT_EQ(g.GetColWidth(3), 0);
    // The heading row holds the top 20 pixels until its height is 0.
    EXPECT_EQ(CellAt(inset + 5, inset + 5), std::make_pair(1, -1L));
    g.SetTH_Height(0);
    ui::testing::ProcessEvents();
    EXPECT_EQ(CellAt(inset + 5, inset + 5), std::make_pair(1, 0L));
    EXPECT_EQ(CellAt(inset + 5, inset + 17 + 5), std::make_pair(1, 1L));
}

TEST_F(GridTest, FrozenColumnsStayWhileTheOthersScrollSideways) {
    Make(300, 150, 10, 80, 3);
    g.LockColumns(2);
    ui::testing::ProcessEvents();
    const int inset = FrameInset();
    const int y = inset + 30;
    EXPECT_EQ(CellAt(inset + 170, y).first, 2);
    EXPECT_GT(g.SetHScrollPos(100000), 0);
    ui::testing::ProcessEvents();
    EXPECT_EQ(CellAt(inset + 10, y).first, 0);
    EXPECT_EQ(CellAt(inset + 90, y).first, 1);
    const int right = g.GetSafeHwnd()->contentsRect().right() - 5;
    EXPECT_EQ(CellAt(right, y).first, 9);
    const int next = CellAt(inset + 170, y).first;
    EXPECT_GT(next, 2);
    // The cell rectangles say the same.
    ui::CRect r;
    g.GetCellRect(0, 0, &r);
    EXPECT_EQ(r.left, inset);
    // Going to a column hidden behind the frozen ones brings it out next to them.
    g.GotoCell(2, 0);
    ui::testing::ProcessEvents();
    g.GetCellRect(2, 0, &r);
    EXPECT_GE(r.left, inset + 160);
}

TEST_F(GridTest, FittingFillsTheVisibleWidthInTheRatioOfTheWidths) {
    struct Case {
        std::vector<int> widths;
        int first, last;
        std::vector<int> expected;
    };
    Make(302, 150, 4, 10, 2);
    const int visible = g.GetVisibleWidth();
    ASSERT_GT(visible, 0);
    const std::vector<Case> cases = {
        // Two visible columns between hidden ones: the first truncated, the second the rest.
        {{0, 25, 125, 0}, 1, 2, {0, visible * 25 / 150, visible - visible * 25 / 150, 0}},
        {{0, 40, 125, 0}, 0, 3, {0, visible * 40 / 165, visible - visible * 40 / 165, 0}},
        // Three equal columns; the range leaves column 3 alone.
        {{10, 10, 10, 50}, 0, 2, {visible / 3, visible / 3, visible - 2 * (visible / 3), 50}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) g.SetColWidth(i, c.widths[i]);
        EXPECT_EQ(g.FitToWindow(c.first, c.last), grid::UG_SUCCESS);
        std::vector<int> got;
        for (int i = 0; i < 4; ++i) got.push_back(g.GetColWidth(i));
        EXPECT_EQ(got, c.expected);
    }
    // Lines taller than the window leave room for the vertical scroll bar.
    g.SetNumberRows(100);
    EXPECT_LT(g.GetVisibleWidth(), visible);
}

TEST_F(GridTest, CheckBoxesToggleUnlessReadOnlyAndReadAsBooleans) {
    Make(300, 150, 3, 60, 2);
    CUGCell box;
    box.SetCellType(grid::UGCT_CHECKBOX);
    box.SetCellTypeEx(0x900);
    box.SetAlignment(grid::UG_ALIGNCENTER | grid::UG_ALIGNVCENTER);
    g.SetColDefault(0, &box);
    g.QuickSetText(0, 0, "");
    g.QuickSetText(0, 1, "");
    g.QuickSetReadOnly(0, 1, true);

    ASSERT_TRUE(ClickCell(g, 0, 0));
    EXPECT_EQ(g.QuickGetText(0, 0), "1");
    ClickCell(g, 0, 0);
    EXPECT_EQ(g.QuickGetText(0, 0), "0");
    ClickCell(g, 0, 1);
    EXPECT_EQ(g.QuickGetText(0, 1), "");
    CUGCell cell;
    g.GetCell(0, 1, &cell);
    EXPECT_EQ(cell.GetCellTypeEx(), 0x900);
    EXPECT_TRUE(cell.GetReadOnly());
    // A check box opens no editor.
    g.GotoCell(0, 0);
    EXPECT_EQ(g.StartEdit(), grid::UG_ERROR);

    struct Reading {
        const char* text;
        double number;
        bool boolean;
    };
    for (const Reading& r : std::vector<Reading>{{"", 0, false},
                                                 {"1", 1, true},
                                                 {"0", 0, false},
                                                 {"True", 0, true},
                                                 {"t", 0, true},
                                                 {"-1", -1, false},
                                                 {" 1.234568", 1.234568, true},
                                                 {"12abc", 12, true},
                                                 {"abc", 0, false},
                                                 {"nan", 0, false},
                                                 {"-0.5e1", -5, false}}) {
        CUGCell c;
        c.SetText(r.text);
        EXPECT_DOUBLE_EQ(c.GetNumber(), r.number) << r.text;
        EXPECT_EQ(c.GetBool(), r.boolean) << r.text;
    }
}

// A check box is drawn whole inside its cell, with room to spare above and below, also in rows as
// low as the 15 pixels of the program's parameter grid.
TEST_F(GridTest, ACheckBoxIsDrawnWholeInsideItsCell) {
    for (int rowHeight : {15, 17, 24}) {
        SCOPED_TRACE(rowHeight);
        CUGCtrl g;
        ASSERT_TRUE(g.CreateGrid(nullptr, ui::CRect{0, 0, 200, 120}, 78));
        g.SetNumberCols(2);
        g.SetNumberRows(2);
        g.SetSH_Width(0);
        g.SetDefRowHeight(rowHeight);
        CUGCell box;
        box.SetCellType(grid::UGCT_CHECKBOX);
        g.SetColDefault(0, &box);
        g.GetSafeHwnd()->show();
        ui::testing::ProcessEvents();
        ui::CRect r;
        // The second line: the first holds the current cell's focus frame.
        ASSERT_EQ(g.GetCellRect(0, 1, &r), grid::UG_SUCCESS);
        const QImage image = g.GetSafeHwnd()->grab().toImage();
        const QRgb background = image.pixel(r.left + 2, r.top + rowHeight / 2);
        // The rows that show something of the box (the cell's rectangle leaves out its grid line).
        int first = -1, last = -1;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left + 1; x < r.right - 2; ++x)
                if (image.pixel(x, y) != background) {
                    if (first < 0) first = y;
                    last = y;
                }
        ASSERT_GE(first, 0) << "no box drawn";
        EXPECT_GT(first, r.top);
        EXPECT_LT(last, r.bottom - 1);
    }
}

// Each allocation of the program's code while the grid is drawn refused in turn: nothing leaves
// the drawing into Qt, every painter is ended, the user is told once what failed, and the grid
// draws whole again once the memory is there.
TEST_F(GridTest, ADrawingThatRunsOutOfMemoryIsToldOnceAndLeavesNoPainterOpen) {
    namespace alloc = testsupport::alloc;
    Make(300, 150, 3, 90, 4);
    // Texts too long to be held without an allocation of their own.
    for (int c = 0; c < 3; ++c) {
        g.QuickSetText(c, -1, "The heading of column " + std::to_string(c));
        for (long r = 0; r < 4; ++r) g.QuickSetText(c, r, "The text of cell " + std::to_string(c) + ":" + std::to_string(r));
    }
    ui::testing::ProcessEvents();
    QWidget* window = g.GetSafeHwnd();
    const QImage whole = window->grab().toImage();
    env.desktop.messages.clear();
    long long refusals = 0;
    for (long long k = 1;; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k));
        alloc::RefuseNth(k);
        window->grab();
        const bool refused = alloc::Refused();
        alloc::Disarm();
        for (QWidget* w : window->findChildren<QWidget*>()) EXPECT_FALSE(w->paintingActive());
        EXPECT_TRUE(env.desktop.messages.empty()) << "a message box while the grid was drawn";
        if (!refused) break;
        ++refusals;
    }
    EXPECT_GT(refusals, 0);
    ui::testing::ProcessEvents();
    std::vector<std::string> told;
    for (const auto& m : env.desktop.messages) told.push_back(m.text);
    EXPECT_EQ(told, std::vector<std::string>{"Drawing the grid failed: Not enough memory."});
    EXPECT_EQ(window->grab().toImage(), whole);
}

TEST_F(GridTest, CellsTakeTheirColumnDefaultsUnderTheirOwnProperties) {
    Make(300, 150, 2, 60, 2);
    CUGCell def;
    def.SetBackColor(grid::RGB(255, 255, 255));
    def.SetAlignment(grid::UG_ALIGNRIGHT);
    def.SetReadOnly(true);
    g.SetColDefault(1, &def);
    g.QuickSetBackColor(1, 0, grid::RGB(255, 255, 0));
    g.QuickSetReadOnly(1, 1, false);
    CUGCell a, b;
    g.GetCell(1, 0, &a);
    g.GetCell(1, 1, &b);
    EXPECT_EQ(a.GetBackColor(), grid::RGB(255, 255, 0));
    EXPECT_EQ(a.GetAlignment(), grid::UG_ALIGNRIGHT);
    EXPECT_TRUE(a.GetReadOnly());
    EXPECT_FALSE(b.GetReadOnly());
    EXPECT_EQ(b.GetText(), "1:1");
    // Lines are appended and deleted; the texts of the others move with them.
    g.DeleteRow(0);
    EXPECT_EQ(g.GetNumberRows(), 1);
    EXPECT_EQ(g.QuickGetText(1, 0), "1:1");
    g.AppendRow();
    EXPECT_EQ(g.QuickGetText(1, 1), "");
    EXPECT_EQ(g.DeleteRow(5), grid::UG_ERROR);
    EXPECT_EQ(g.GetCell(2, 0, &a), grid::UG_ERROR);
}

TEST_F(GridTest, EditingAsksTheGridAtItsStartEndAndContinuation) {
    Make(300, 150, 3, 60, 2);
    g.QuickSetReadOnly(0, 0, true);
    // A read-only cell refuses the edit before the grid is asked.
    g.GotoCell(0, 0);
    EXPECT_EQ(g.StartEdit(), grid::UG_ERROR);
    EXPECT_TRUE(g.log.empty());

    g.GotoCell(1, 0);
    ASSERT_EQ(g.StartEdit(), grid::UG_SUCCESS);
    QLineEdit* edit = g.GetSafeHwnd()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setText("4.5");
    g.allowContinue = false;
    PressKey(g, Qt::Key_Tab);
    // The cell holds the new text when the grid hears of the move; refused, the edit ends.
    EXPECT_EQ(g.log, (std::vector<std::string>{"start 1,0", "finish 1,0 4.5", "continue 1,0 to 2,0 4.5"}));
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(g.QuickGetText(1, 0), "4.5");

    // Allowed, the edit goes on in the next cell; Esc ends it without a change.
    g.log.clear();
    g.allowContinue = true;
    g.GotoCell(2, 0);
    g.StartEdit();
    g.GetSafeHwnd()->findChild<QLineEdit*>()->setText("x");
    PressKey(g, Qt::Key_Tab);
    EXPECT_TRUE(g.IsEditing());
    EXPECT_EQ(g.GetCurrentCol(), 0);
    EXPECT_EQ(g.GetCurrentRow(), 1);
    for (QLineEdit* e : g.GetSafeHwnd()->findChildren<QLineEdit*>())
        if (e->isVisible()) e->setText("lost");
    PressKey(g, Qt::Key_Escape);
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(g.QuickGetText(0, 1), "0:1");
    EXPECT_EQ(g.log.back(), "finish 0,1 lost cancelled");
}

TEST_F(GridTest, HintsAreShownAsPlainText) {
    Make(300, 150, 2, 60, 2);
    g.hint = "a < b & <b>c</b>";
    ASSERT_TRUE(HoverCell(g, 1, 1));
    EXPECT_TRUE(g.log.empty()) << "hints are off";
    g.UseHints(true);
    HoverCell(g, 1, 1);
    ASSERT_EQ(g.log, std::vector<std::string>{"hint 1,1 s1"});
    EXPECT_EQ(QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText().toStdString(), g.hint);
    QToolTip::hideText();
}

TEST_F(GridTest, MenuAndDoubleClickReachTheGridWithTheirCell) {
    Make(300, 150, 3, 60, 3);
    testsupport::ScriptedMenu menu;
    menu.answers = {1000};
    ASSERT_TRUE(RightClickCell(g, 2, 1));
    EXPECT_TRUE(menu.shown.empty()) << "the menu is off";
    g.EnableMenu(true);
    RightClickCell(g, 2, 1);
    ASSERT_EQ(menu.shown.size(), 1u);
    const grid::CUGMenu& shown = menu.shown[0];
    ASSERT_EQ(shown.GetCount(), 3);
    EXPECT_TRUE(shown.Items()[1].separator);
    ASSERT_NE(shown.Find(1020), nullptr);
    EXPECT_FALSE(shown.Find(1020)->enabled);
    // No item chosen: no command.
    RightClickCell(g, 0, 0);
    EXPECT_EQ(g.log, (std::vector<std::string>{"menu 2,1 s1", "command 1000 at 2,1", "menu 0,0 s1"}));

    g.log.clear();
    DoubleClickCell(g, 1, 2);
    EXPECT_EQ(g.log, std::vector<std::string>{"dclick 1,2"});
    EXPECT_EQ(g.GetCurrentCol(), 1);
    EXPECT_EQ(g.GetCurrentRow(), 2);
}

TEST_F(GridTest, PrintsItsLinesPageByPageWithTheHeading) {
    Make(300, 150, 4, 50, 30);
    g.SetColWidth(0, 0);
    g.PrintSetOption(grid::UG_PRINT_TOPHEADING, 1);
    // A 96-dpi page 120 pixels wide and 200 high: two columns across, (200 - 20) / 17 = 10 lines down.
    print::CRecordingDC dc(96, 96, 120, 200);
    const int pages = g.PrintInit(&dc, 0, 0, 3, 29);
    EXPECT_EQ(pages, 3 * 2);
    auto texts = [&] {
        std::vector<std::string> t;
        for (const print::DrawRecord& r : dc.Records(print::DrawRecord::Text)) t.push_back(r.text);
        return t;
    };
    ASSERT_EQ(g.PrintPage(&dc, 1), grid::UG_SUCCESS);
    std::vector<std::string> first = texts();
    ASSERT_EQ(first.size(), 2u + 10u * 2u);
    EXPECT_EQ(first[0], "H1");
    EXPECT_EQ(first[1], "H2");
    EXPECT_EQ(first[2], "1:0");
    EXPECT_EQ(first.back(), "2:9");
    dc.Clear();
    g.PrintPage(&dc, 3);  // the third page down the first two columns
    EXPECT_EQ(texts()[2], "1:20");
    dc.Clear();
    g.PrintPage(&dc, 4);  // the next column across
    EXPECT_EQ(texts()[0], "H3");
    EXPECT_EQ(texts()[1], "3:0");
    EXPECT_EQ(g.PrintPage(&dc, 7), grid::UG_ERROR);
}

TEST_F(GridTest, ATextTooWideForItsCellIsElidedOnScreenAndPrintedWhole) {
    Make(400, 120, 3, 120, 2);
    const std::vector<std::vector<std::string>> texts = {
        {"-572.278300", "1234.500000"}, {"ARS-06 PRO", "SN 4711-B"}, {"head left rear", "x"}};
    const int alignments[] = {grid::UG_ALIGNRIGHT, grid::UG_ALIGNCENTER, grid::UG_ALIGNLEFT};
    std::vector<std::string> values = {"ROT-MINIMUM", "MODEL", "COMMENT"};
    for (int c = 0; c < 3; ++c) {
        g.QuickSetText(c, -1, values[c]);
        for (long r = 0; r < 2; ++r) {
            g.QuickSetText(c, r, texts[c][r]);
            g.QuickSetAlignment(c, r, alignments[c]);
            values.push_back(texts[c][r]);
        }
    }
    // Wide columns show every text whole, once.
    std::vector<std::string> shown;
    for (const testsupport::ShownText& t : testsupport::ShownTexts(g.GetSafeHwnd())) shown.push_back(t.shown);
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(shown, sorted);

    // Columns narrower than their texts: nothing is cut, so nothing reads as another value; a text
    // that does not fit is its beginning and an ellipsis.
    for (int c = 0; c < 3; ++c) g.SetColWidth(c, 40);
    ui::testing::ProcessEvents();
    const testsupport::ShownCheck check = testsupport::CheckShownTexts(g.GetSafeHwnd(), values);
    EXPECT_EQ(check.faults, std::vector<std::string>{});
    EXPECT_EQ(check.elided, 8);  // all but "x"
    // The cells keep their whole texts.
    EXPECT_EQ(g.QuickGetText(0, 0), "-572.278300");

    // On paper every text is printed whole inside its cell.
    print::CRecordingDC dc(96, 96, 1000, 400);
    ASSERT_EQ(g.PrintInit(&dc, 0, 0, 2, 1), 1);
    ASSERT_EQ(g.PrintPage(&dc, 1), grid::UG_SUCCESS);
    std::vector<std::string> printed;
    for (const print::DrawRecord& r : dc.Records(print::DrawRecord::Text)) {
        printed.push_back(r.text);
        const int width = static_cast<int>(r.text.size()) * print::CRecordingDC::CharWidth(r.pixelSize);
        if (r.clipped) {
            EXPECT_GE(r.x, r.clip.left) << r.text;
            EXPECT_LE(r.x + width, r.clip.right) << r.text;
        }
    }
    std::sort(printed.begin(), printed.end());
    EXPECT_EQ(printed, sorted);
}

// A dialog whose one control is the placeholder (1050) a grid attaches to.
constexpr ui::ControlTemplate kGridPlaceholder[] = {{1050, ui::ControlKind::Custom, 5, 5, 200, 100, "", 0}};
constexpr ui::DialogTemplate kGridDialog{3999, "Grid", 220, 120, 0, "MS Shell Dlg", 8, kGridPlaceholder};

// A grid on a dialog's placeholder that goes before its dialog: the placeholder stays, empty, and
// a later resize of it reaches nothing of the grid.
TEST(GridOnDialog, APlaceholderOutlivingItsGridIsLeftAlone) {
    ui::testing::TestEnvironment env;
    ui::CDialog dialog(kGridDialog);
    ASSERT_TRUE(dialog.Create(nullptr));
    auto grid = std::make_unique<TestGrid>();
    ASSERT_TRUE(grid->AttachGrid(&dialog, 1050));
    grid->SetNumberCols(2);
    grid->SetNumberRows(3);
    QWidget* place = grid->GetSafeHwnd();
    grid.reset();
    EXPECT_EQ(dialog.GetDlgItem(1050), nullptr);  // the dialog does not answer the gone grid
    EXPECT_TRUE(place->findChildren<QWidget*>().isEmpty());
    place->resize(300, 150);
    place->show();
    ui::testing::ProcessEvents();
    EXPECT_EQ(place->size(), QSize(300, 150));
}

// A grid on a dialog takes its column widths in the dialog's template units and answers them in the
// same units: a width read and set back leaves the column as it is drawn.
TEST(GridOnDialog, AnswersItsColumnWidthsInTheUnitsItTakesThem) {
    ui::testing::TestEnvironment env;
    ui::CDialog dialog(kGridDialog);
    ASSERT_TRUE(dialog.Create(nullptr));
    TestGrid grid;
    ASSERT_TRUE(grid.AttachGrid(&dialog, 1050));
    const std::vector<int> widths = {0, 25, 90, 125};
    grid.SetNumberCols(static_cast<int>(widths.size()));
    grid.SetNumberRows(2);
    for (int c = 0; c < int(widths.size()); ++c) grid.SetColWidth(c, widths[c]);
    dialog.GetSafeHwnd()->show();
    ui::testing::ProcessEvents();
    QHeaderView* heading = nullptr;
    for (QTableView* view : grid.GetSafeHwnd()->findChildren<QTableView*>())
        if (view->isVisible()) heading = view->horizontalHeader();
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(heading->sectionSize(3), 125) << "the dialog's units are pixels here; nothing to tell apart";
    for (int c = 0; c < int(widths.size()); ++c) {
        SCOPED_TRACE(c);
        const int drawn = heading->sectionSize(c);
        EXPECT_EQ(grid.GetColWidth(c), widths[c]);
        grid.SetColWidth(c, grid.GetColWidth(c));
        ui::testing::ProcessEvents();
        EXPECT_EQ(heading->sectionSize(c), drawn);
    }
}

}  // namespace
