/*
 * Sets up a plain list of sensor parameters in which the tick box is the only column left
 * editable. OnSetup starts it with zero rows, and IsTicked reads the choice back line by line.
 */
#include "app/MHDParameterGrid.h"

void CMHDParameterGrid::OnSetup() {
    m_font = AddFont("Arial", 14, 400);
    SetDefFont(m_font);
    SetNumberCols(kColumns);
    SetNumberRows(0);
    // Zero height and width leave the list without top or side headings.
    SetTH_Height(0);
    SetSH_Width(0);
    SetDefRowHeight(15);
    SetVScrollMode(grid::UG_SCROLLTRACKING);
    SetHScrollMode(grid::UG_SCROLLTRACKING);
    UseHints(true);
    EnableMenu(false);

    // One width per column; a column added without an entry would silently get width 0.
    static constexpr int kWidths[kColumns] = {50, 111, 120, 70, 69, 69, 69, 69};
    for (int col = 0; col < kColumns; ++col) {
        grid::CUGCell cell;
        GetColDefault(col, &cell);
        cell.SetBackColor(gfx::RGB(255, 255, 255));
        cell.SetFont(m_font);
        if (col == kTick) {
            cell.SetCellType(grid::UGCT_CHECKBOX);
            cell.SetCellTypeEx(grid::UGCT_CHECKBOXCHECKMARK | grid::UGCT_CHECKBOX3DRECESS);  // 0x900
            cell.SetAlignment(grid::UG_ALIGNCENTER | grid::UG_ALIGNVCENTER);
        } else {
            cell.SetReadOnly(true);
            cell.SetAlignment(col <= kSerial ? grid::UG_ALIGNCENTER : grid::UG_ALIGNRIGHT);
        }
        SetColDefault(col, &cell);
        SetColWidth(col, kWidths[col]);
    }
}

void CMHDParameterGrid::OnDClicked(int, long, ui::CRect*, ui::CPoint*, bool) { StartEdit(); }

// Hints are switched on in OnSetup, but the text handed back is empty for every cell.
int CMHDParameterGrid::OnHint(int, long, int, std::string* text) {
    text->clear();
    return true;
}

// A row that doesn't exist reads as unticked if GetCell fails for it.
bool CMHDParameterGrid::IsTicked(long row) const {
    grid::CUGCell cell;
    return GetCell(kTick, row, &cell) == grid::UG_SUCCESS && cell.GetBool();
}
