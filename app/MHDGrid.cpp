/*
 * Shows channel rows as lines of cells and carries edits back to the document. OnSetup builds the
 * columns and their default cells from kColumnInfo and starts with zero lines; no method here adds
 * any. When an edit ends, OnEditContinue passes the cell to CommitEdit, which finds the document
 * row by curve number. SetDocument must come first, or commits to editable columns fail. The
 * context menu runs from OnMenuStart to OnMenuCommand, which builds clipboard text with LineText.
 */
#include "app/MHDGrid.h"

#include "app/GridData.h"
#include "app/TorvelDoc.h"
#include "platform/ui/Services.h"
#include "platform/ui/Text.h"

// Indexed by Column, so the entries must stay in the order of that enum; a swapped pair would put
// headings, widths and hints on the wrong columns.
const CMHDGrid::ColumnInfo CMHDGrid::kColumnInfo[kColumns] = {
    {"X", 0, ""},
    {"P", 15, ""},
    {"PAIRS", 0, ""},
    {"CURNO", 38, "Curve Number"},
    {"SENATT", 38, "Sensor Attachment"},
    {"SENLOC", 38, "Sensor Location"},
    {"YUNITS", 38, "Y Units"},
    {"DASTAT", 0, "Data Status"},
    {"F1", 30, "F1"},
    {"F2", 30, "F2"},
    {"F3", 30, "F3"},
    {"F4", 30, "F4"},
    {"KW", 0, "KW"},
    {"Model", 0, "Model of the MHD"},
    {"ModelSN", 0, "Serial Number of the MHD"},
    {"PRE-MIN", 60, "Pre Minimum"},
    {"PRE-MAX", 60, "Pre Maximum"},
    {"POST-MIN", 60, "Post Minimum"},
    {"POST-MAX", 60, "Post Maximum"},
    {"ROT-MIN", 60, "ROT Minimum"},
    {"ROT-MAX", 60, "ROT Maximum"},
    {"INSCOM", 250, "Instrumentation Commentary"},
};

namespace {

// The range test relies on kF1 to kModelSN (8 to 14) being consecutive; a column inserted between
// them becomes editable too, though CommitEdit would need its own case to store it.
bool IsEditableColumn(int col) {
    return (col >= CMHDGrid::kF1 && col <= CMHDGrid::kModelSN) || col == CMHDGrid::kInscom;
}

// Columns 0 to 6 are centred, 7 to 20 fall through to right alignment, and the commentary, 21, is
// picked out before that to stay left-aligned.
int AlignmentOf(int col) {
    if (col <= CMHDGrid::kYunits) return grid::UG_ALIGNCENTER | grid::UG_ALIGNVCENTER;
    if (col == CMHDGrid::kInscom) return grid::UG_ALIGNLEFT | grid::UG_ALIGNVCENTER;
    return grid::UG_ALIGNRIGHT | grid::UG_ALIGNVCENTER;
}

}  // namespace

void CMHDGrid::OnSetup() {
    m_cellFont = AddFont("Microsoft Sans Serif", 12, 400);
    m_defaultFont = AddFont("Arial", 10, 400);
    SetDefFont(m_defaultFont);

    PrintSetOption(grid::UG_PRINT_TOPHEADING, 1);
    PrintSetOption(grid::UG_PRINT_SIDEHEADING, 0);
    PrintSetOption(grid::UG_PRINT_LEFTMARGIN, 0);
    PrintSetOption(grid::UG_PRINT_RIGHTMARGIN, 0);
    PrintSetOption(grid::UG_PRINT_TOPMARGIN, 10);
    PrintSetOption(grid::UG_PRINT_BOTTOMMARGIN, 10);
    EnableMenu(true);

    SetNumberCols(kColumns);
    SetNumberRows(0);
    SetTH_Height(19);
    SetSH_Width(0);
    SetDefRowHeight(17);
    SetVScrollMode(grid::UG_SCROLLTRACKING);
    SetHScrollMode(grid::UG_SCROLLTRACKING);

    for (int col = 0; col < kColumns; ++col) {
        QuickSetText(col, -1, kColumnInfo[col].heading);
        QuickSetAlignment(col, -1, grid::UG_ALIGNCENTER | grid::UG_ALIGNVCENTER);
        SetColWidth(col, kColumnInfo[col].width);
        grid::CUGCell cell;
        // Starts from the current default so that properties not set below are kept.
        GetColDefault(col, &cell);
        cell.SetBackColor(gfx::RGB(255, 255, 255));
        cell.SetAlignment(AlignmentOf(col));
        cell.SetFont(m_cellFont);
        if (col == kX || col == kPlot) {
            cell.SetCellType(grid::UGCT_CHECKBOX);
            cell.SetCellTypeEx(grid::UGCT_CHECKBOXCHECKMARK | grid::UGCT_CHECKBOX3DRECESS);
        }
        // The plot column is read-only by default although it holds a check box; OnHint reads this
        // flag to choose its text.
        cell.SetReadOnly(col != kX && !IsEditableColumn(col));
        SetColDefault(col, &cell);
    }
    SetColumnWidths();
    SetHighlightRow(true);
    UseHints(true);
}

void CMHDGrid::SetColumnWidths() {
    // Going back to the base widths first keeps repeated calls from fitting widths that an earlier
    // fit had already changed.
    for (int col = 0; col < kColumns; ++col) SetColWidth(col, kColumnInfo[col].width);
    FitToWindow(0, kColumns - 1);
}

bool CMHDGrid::IsPlotTicked(long row) const {
    grid::CUGCell cell;
    // A cell that can't be read counts as unticked.
    return GetCell(kPlot, row, &cell) == grid::UG_SUCCESS && cell.GetBool();
}

std::string CMHDGrid::LineText(long row) const {
    std::string line;
    const int cols = GetNumberCols();
    for (int col = 0; col < cols; ++col) {
        line += QuickGetText(col, row);
        // With 22 columns this gives 21 separators and none at the end.
        if (col + 1 < cols) line += "\t ";
    }
    return line;
}

bool CMHDGrid::CommitEdit(int col, long row) {
    // Columns with nothing to store report success before the document is looked at, so leaving
    // them works without one.
    if (col != kPlot && !IsEditableColumn(col)) return true;
    if (!m_document) return false;
    grid::CUGCell curno;
    if (GetCell(kCurno, row, &curno) != grid::UG_SUCCESS) return false;
    const int number = static_cast<int>(curno.GetNumber());
    std::shared_ptr<grid_data> target;
    // Matching by curve number keeps edits right even when hidden rows make line and row positions
    // differ. If a number occurs twice, the first row in document order takes the edit.
    for (const auto& r : m_document->Rows)
        if (r && r->GetCurno() == number) {
            target = r;
            break;
        }
    if (!target) return false;
    grid::CUGCell cell;
    GetCell(col, row, &cell);
    switch (col) {
    case kPlot: target->SetPlotLocked(cell.GetBool()); break;
    case kF1: target->SetF1(cell.GetNumber()); break;
    case kF2: target->SetF2(cell.GetNumber()); break;
    case kF3: target->SetF3(cell.GetNumber()); break;
    case kF4: target->SetF4(cell.GetNumber()); break;
    case kKW: target->SetKW(cell.GetNumber()); break;
    case kModel: target->SetModel(ui::ToData(cell.GetText())); break;
    case kModelSN: target->SetModelSN(ui::ToData(cell.GetText())); break;
    case kInscom: target->SetInscom(ui::ToData(cell.GetText())); break;
    default: break;
    }
    return true;
}

void CMHDGrid::OnDClicked(int, long, ui::CRect*, ui::CPoint*, bool) { StartEdit(); }

void CMHDGrid::OnTH_DClicked(int, long, ui::CRect*, ui::CPoint*, bool) {
    // Passed on as a left click on the heading, which does nothing.
}

// Commits the cell being left, not the one being entered, and returns the outcome to the grid.
int CMHDGrid::OnEditContinue(int oldCol, long oldRow, int*, long*) { return CommitEdit(oldCol, oldRow); }

int CMHDGrid::OnMenuStart(int, long, int section) {
    if (section == grid::UG_GRID) {
        // Emptied first so that the items don't pile up each time the menu opens.
        EmptyMenu();
        AddMenuItem(kClearSelection, "Clear Selection");
        AddMenuItem(kCopyRow, "Copy Row");
        AddMenuItem(kCopyAll, "Copy All");
    }
    return true;
}

void CMHDGrid::OnMenuCommand(int, long row, int, int item) {
    // Unknown commands leave before the selection is touched; the three known ones all clear it,
    // copying included.
    if (item != kClearSelection && item != kCopyRow && item != kCopyAll) return;
    ui::CWaitCursor wait;
    ClearSelections();
    if (item == kClearSelection) RedrawAll();
    // Handled ahead of the row check because it doesn't depend on where the click fell. Each line
    // ends with a newline here, unlike the single line of Copy Row.
    if (item == kCopyAll) {
        std::string text;
        const long rows = GetNumberRows();
        for (long r = 0; r < rows; ++r) text += LineText(r) + "\n";
        CopyToClipBoard(text);
        return;
    }
    // A right click outside every line has no line to copy.
    if (row < 0 || row >= GetNumberRows()) return;
    CopyToClipBoard(LineText(row));
}

// Columns other than the plot column give their fixed hint for headings and lines alike. The plot
// hint depends on the cell: writable invites a tick, read-only with data status "NO" names the
// curve without data, and any other read-only cell asks for processing first.
int CMHDGrid::OnHint(int col, long row, int, std::string* text) {
    text->clear();
    if (col < 0 || col >= kColumns) return false;
    if (col != kPlot) {
        *text = kColumnInfo[col].hint;
        return true;
    }
    grid::CUGCell cell;
    // Headings have negative row numbers and no plot cell of their own to ask, so the column
    // default stands in.
    if (row >= 0)
        GetCell(kPlot, row, &cell);
    else
        GetColDefault(kPlot, &cell);
    if (!cell.GetReadOnly())
        *text = "Check to view a Signal Plot";
    else if (row >= 0 && QuickGetText(kDastat, row) == "NO")
        *text = "No signal data for curve Number: " + QuickGetText(kCurno, row);
    else
        *text = "In order to view a Signal Plot\nFirst process the signal data";
    return true;
}

void CMHDGrid::OnDrawFocusRect(ui::CRect* rect) {
    rect->right -= 1;
    rect->bottom -= 1;
}
