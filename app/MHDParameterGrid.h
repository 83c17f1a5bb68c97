// The grid of the MHD parameter dialog: one line per sensor record with a tick for Remove, the
// model, the serial number and F1 to F4 and KW with six decimals.
#pragma once

#include "platform/grid/UGCtrl.h"

class CMHDParameterGrid : public grid::CUGCtrl {
public:
    // Columns of a line.
    enum Column : int { kTick = 0, kModel = 1, kSerial = 2, kF1 = 3, kF2 = 4, kF3 = 5, kF4 = 6, kKW = 7, kColumns = 8 };

    void OnSetup() override;
    // Starts editing the current cell (read-only cells refuse, so only the ticks change).
    void OnDClicked(int col, long row, ui::CRect* rect, ui::CPoint* point, bool processed) override;
    // Every hint is an empty text.
    int OnHint(int col, long row, int section, std::string* text) override;

    // Whether line `row` is ticked for Remove.
    bool IsTicked(long row) const;

private:
    int m_font = -1;
};
