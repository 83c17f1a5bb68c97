// The lowest and highest value a curve takes in each of a row of cells.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/reduction/Columns.h"
#include "platform/reduction/ReductionWork.h"

namespace chart::reduction {

// The cores the process may run on (at least 1).
std::size_t Cores();

// The lowest and highest value the curve takes in each of the cells: its samples in the cell,
// and each segment between consecutive finite samples where it crosses the cell (the part of the
// curve beyond the cells lies in the nearer end cell); low > high in a cell it does not reach.
void CellSpans(const double* x, const double* y, std::size_t n, const Columns& cells, std::vector<double>& low,
               std::vector<double>& high, WorkCount& work);

}  // namespace chart::reduction
