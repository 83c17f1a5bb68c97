// The reduction of a curve to what the plot's pixel columns can show.
#pragma once

#include <cstddef>
#include <vector>

namespace chart {

// Reduces one curve of n samples to what `columns` pixel columns over [xMin, xMax] can show
// (samples outside go to the nearest column). A sample whose X or Y is NaN or infinite is left
// out: the line joins the finite samples on either side of it.
//
// A curve of at most `columns` samples is kept whole. A longer one keeps, of each run of
// consecutive samples in one column, its first, smallest, largest and last sample, in their order:
// a time series passes each column in one run, a loading and unloading curve in two. Where that
// would keep more than four runs a column on the average (X going back and forth), each column is
// drawn instead as the span of the curve's segments through it: a stroke at the column's middle
// from the lowest to the highest value any segment between consecutive samples takes in the
// column, joined to the next column's stroke at a value both strokes hold. Either way the curve
// keeps at most sixteen points a column, and every pixel column shows the extremes of the whole
// curve in it; the work is a few steps a sample and a column, whatever the order of X.
void ReduceCurve(const double* x, const double* y, std::size_t n, double xMin, double xMax, int columns,
                 std::vector<double>& outX, std::vector<double>& outY);

}  // namespace chart
