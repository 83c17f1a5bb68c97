// The reduction of a curve to what the plot's pixel columns can show.
#pragma once

#include <cstddef>
#include <vector>

namespace chart {

// Reduces one curve of n points to the first, smallest, largest and last point of each of
// `columns` pixel columns over [xMin, xMax] (points outside go to the nearest column). The kept
// points stay in their order; a curve of at most `columns` points is kept whole.
void ReduceCurve(const double* x, const double* y, std::size_t n, double xMin, double xMax, int columns,
                 std::vector<double>& outX, std::vector<double>& outY);

}  // namespace chart
