// The grid of the channel grid view: one line per shown channel row with its plot tick, curve
// number, sensor attachment and location, units, data status, MHD sensor parameters, the minima
// and maxima of each processing step and the commentary. Edits of the parameters, the model, the
// serial number and the commentary reach the row when the grid ends them with a move to another
// cell; the right-click menu copies lines as text.
#pragma once

#include <string>

#include "platform/grid/UGCtrl.h"

class CTorvelDoc;

class CMHDGrid : public grid::CUGCtrl {
public:
    enum Column : int {
        kX = 0, kPlot = 1, kPairs = 2, kCurno = 3, kSenatt = 4, kSenloc = 5, kYunits = 6, kDastat = 7,
        kF1 = 8, kF2 = 9, kF3 = 10, kF4 = 11, kKW = 12, kModel = 13, kModelSN = 14,
        kPreMin = 15, kPreMax = 16, kPostMin = 17, kPostMax = 18, kRotMin = 19, kRotMax = 20, kInscom = 21,
        kColumns = 22,
    };
    // Context-menu commands.
    enum Command : int { kClearSelection = 1000, kCopyRow = 1001, kCopyAll = 1002 };

    // The heading, base width and hint of each column.
    struct ColumnInfo {
        const char* heading;
        int width;
        const char* hint;
    };
    static const ColumnInfo kColumnInfo[kColumns];

    // The document whose rows the edits reach (the view's).
    void SetDocument(CTorvelDoc* document) { m_document = document; }
    CTorvelDoc* GetDocument() const { return m_document; }

    // Sets the base widths of the columns, then fits them to the grid window.
    void SetColumnWidths();
    // Writes the edit of (col, row) into the row with the line's curve number; false when there is
    // no document or no such row.
    bool CommitEdit(int col, long row);
    // The text of one line: every column's text, each but the last followed by "\t ".
    std::string LineText(long row) const;
    bool IsPlotTicked(long row) const;

    void OnSetup() override;
    void OnDClicked(int col, long row, ui::CRect* rect, ui::CPoint* point, bool processed) override;
    void OnTH_DClicked(int col, long row, ui::CRect* rect, ui::CPoint* point, bool processed) override;
    int OnEditContinue(int oldCol, long oldRow, int* newCol, long* newRow) override;
    int OnMenuStart(int col, long row, int section) override;
    void OnMenuCommand(int col, long row, int section, int item) override;
    int OnHint(int col, long row, int section, std::string* text) override;
    void OnDrawFocusRect(ui::CRect* rect) override;

private:
    CTorvelDoc* m_document = nullptr;
    int m_cellFont = -1;
    int m_defaultFont = -1;
};
