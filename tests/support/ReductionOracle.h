// The checks of the curve reduction against the brute force of CurveCells.h, shared by its tests
// and its fuzz target: every cell of a row, every column of a reduced curve, compared with what the
// curve itself takes there.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/reduction/CellSpans.h"
#include "platform/reduction/Columns.h"
#include "platform/reduction/CurveReduction.h"
#include "tests/support/CurveCells.h"

namespace testsupport {

// The cells checked, those found wrong, and the first wrong one in words.
struct OracleTally {
    std::size_t cells = 0, wrong = 0;
    std::string first;

    void Check(bool right, const std::string& what, std::size_t cell, const CellValues& want, const CellValues& got) {
        ++cells;
        if (right) return;
        if (++wrong == 1) first = what + ": " + DescribeCell(cell, want, got);
    }
    void Fail(const std::string& what) {
        if (++wrong == 1) first = what;
    }
};

// The lowest and highest value of each of `count` cells over [from, to] as reduction::CellSpans
// gives them: each cell's own, but for rounding.
inline void CheckCellSpans(const double* x, const double* y, std::size_t n, double from, double to, int count,
                           const std::vector<CellValues>& want, const std::string& what, OracleTally& tally) {
    std::vector<double> low, high;
    chart::WorkCount work;
    chart::reduction::CellSpans(x, y, n, chart::reduction::Columns(from, to, count), low, high, work);
    if (low.size() != std::size_t(count) || high.size() != std::size_t(count)) return tally.Fail(what + ": a row of another size");
    for (std::size_t c = 0; c < low.size(); ++c) {
        CellValues got;
        if (low[c] <= high[c]) got.Add(low[c], 0), got.Add(high[c], 0);
        tally.Check(SameCell(want[c], got), what + ", cell spans", c, want[c], got);
    }
}

// What a summary reduces a curve to in `columns` columns over [from, to]: at most sixteen points a
// column, all finite; where the curve has at most kDirectPerColumn samples a column, a line that
// takes in each column the curve's own lowest and highest value there (`want`, the curve's
// CurveCells over those columns), but for rounding; a longer one, drawn from the buckets, takes
// them and nothing of the curve farther than a bucket from the column: more than four buckets a
// column (one for every eight samples), at most 16384 over the curve's X range.
inline void CheckReduce(const chart::CurveSummary& summary, const double* x, const double* y, std::size_t n, double from,
                        double to, int columns, const std::vector<CellValues>& want, const std::string& what,
                        OracleTally& tally) {
    std::vector<double> rx, ry;
    summary.Reduce(from, to, columns, rx, ry);
    if (rx.size() != ry.size() || rx.size() > 16 * std::size_t(columns)) return tally.Fail(what + ": too many points");
    for (std::size_t i = 0; i < rx.size(); ++i)
        if (!std::isfinite(rx[i]) || !std::isfinite(ry[i])) return tally.Fail(what + ": a point not finite");
    const std::vector<CellValues> got = CurveCells(rx, ry, from, to, columns);
    if (n <= chart::CurveSummary::kDirectPerColumn * std::size_t(columns)) {
        for (std::size_t c = 0; c < got.size(); ++c) tally.Check(SameCell(want[c], got[c]), what, c, want[c], got[c]);
        return;
    }
    double xLow = INFINITY, xHigh = -INFINITY;
    for (std::size_t i = 0; i < n; ++i)
        if (std::isfinite(x[i]) && std::isfinite(y[i])) xLow = std::min(xLow, x[i]), xHigh = std::max(xHigh, x[i]);
    const long double part = xHigh > xLow ? (static_cast<long double>(xHigh) - xLow) / (static_cast<long double>(to) - from) : 0;
    const long double bucket = part * std::max(0.25L, static_cast<long double>(columns) / 16384);
    const std::vector<CellValues> reach = CurveCells(x, y, n, from, to, columns, bucket);
    for (std::size_t c = 0; c < got.size(); ++c)
        tally.Check(CellBetween(want[c], got[c], reach[c]), what + ", from the buckets", c, want[c], got[c]);
}

}  // namespace testsupport
