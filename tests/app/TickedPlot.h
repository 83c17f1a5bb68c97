// Plot as a user starts it: the grid view filled from the document's rows, the "P" box of each line
// of these curve numbers clicked, then the Plot button.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MHDGrid.h"
#include "app/Plot.h"
#include "app/TorvelDoc.h"
#include "app/TorvelView.h"
#include "tests/support/GridInput.h"

namespace testsupport {

inline void PlotTicked(CTorvelDoc& doc, CTorvelView& grid, DocumentViews& views, const std::vector<int>& ticked) {
    grid.FillSignalGrid();
    for (long line = 0; line < grid.Grid().GetNumberRows(); ++line) {
        const int number = std::stoi(grid.Grid().QuickGetText(CMHDGrid::kCurno, line));
        if (std::find(ticked.begin(), ticked.end(), number) != ticked.end()) {
            ASSERT_TRUE(ClickCell(grid.Grid(), CMHDGrid::kPlot, line));
        }
    }
    OnPlot(&doc, &grid, &views, nullptr);
}

}  // namespace testsupport
