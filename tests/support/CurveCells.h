// The lowest and highest value a curve takes in each cell of a row, by brute force over every
// sample and every segment, for the tests and the fuzz target of the curve reduction: what they
// expect of a reduction comes from here, never from the code under test.
//
// The cells are `count` equal parts of [from, to]; what lies beyond them belongs to the nearer end
// cell. A sample is in the cell its X lies in (a sample on an edge in the cell to the right of it,
// one at `to` in the last); a segment between two consecutive finite samples at different X takes,
// at each cell edge it reaches (its ends included), its value there, and that value lies in the
// cells on both sides of the edge. A sample whose X or Y is NaN or infinite is left out: the segment
// joins the finite samples on either side of it.
//
// Worked in long double, whose range holds the difference of any two doubles and whose rounding is
// far below what a reduction in doubles may round. Where from, to and the samples' X are multiples
// of a power of two small enough that every X's position among the cells is a double (as in the
// cases the tests make), the positions are exact, and so is every cell's truth but for a rounding
// of its values.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct CellValues {
    long double low = std::numeric_limits<long double>::infinity(), high = -low;
    // The largest magnitude of any value that went into the cell, its segments' ends included: a
    // value computed from them in doubles is good to a few units of its last place.
    long double magnitude = 0;
    bool Empty() const { return !(low <= high); }
    void Add(long double v, long double of) {
        low = std::min(low, v), high = std::max(high, v);
        magnitude = std::max({magnitude, std::fabs(v), of});
    }
};

// The reach of cell c widened by `widen` cells on both sides; the end cells reach on without end.
inline std::pair<long double, long double> Reach(long double c, int count, long double widen) {
    constexpr long double inf = std::numeric_limits<long double>::infinity();
    return {c == 0 ? -inf : c - widen, c == count - 1 ? inf : c + 1 + widen};
}

// The cell nearest to c.
inline long double Clamp(long double c, int count) { return std::clamp(c, 0.0L, static_cast<long double>(count - 1)); }

// Each cell's values; `widen` widens each cell by that many cells on both sides (a cell then also
// takes what the curve does within that reach of it).
inline std::vector<CellValues> CurveCells(const double* x, const double* y, std::size_t n, double from, double to,
                                          int count, long double widen = 0) {
    std::vector<CellValues> cells(std::size_t(std::max(count, 0)));
    if (count <= 0) return cells;
    // The values of the segments at each edge, into the cells beside it at the end.
    std::vector<CellValues> edges(widen == 0 ? cells.size() : 0);
    const long double lo = from, span = static_cast<long double>(to) - lo;
    auto position = [&](double v) { return span > 0 ? (static_cast<long double>(v) - lo) / span * count : 0.0L; };
    auto cellOf = [&](long double u) {
        return std::size_t(std::clamp(std::floor(u), 0.0L, static_cast<long double>(count - 1)));
    };
    bool previous = false;
    long double pu = 0, py = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
        const long double u = position(x[i]), v = y[i];
        if (widen == 0) {
            cells[cellOf(u)].Add(v, 0);
        } else {
            // Every cell whose widened reach holds the sample.
            const long double first = Clamp(std::floor(u - widen - 1), count), last = Clamp(std::ceil(u + widen), count);
            for (long double c = first; c <= last; ++c)
                if (Reach(c, count, widen).first <= u && u <= Reach(c, count, widen).second) cells[std::size_t(c)].Add(v, 0);
        }
        if (previous && u != pu) {
            const bool forward = pu < u;
            const long double a = forward ? pu : u, b = forward ? u : pu, ya = forward ? py : v, yb = forward ? v : py;
            const long double of = std::max(std::fabs(ya), std::fabs(yb));
            auto at = [&](long double e) { return ya + (yb - ya) * ((e - a) / (b - a)); };
            if (widen == 0) {
                // The segment's value at every edge from the first at or after a to the last at or
                // before b, into the cells on both sides.
                const long double first = std::max(std::ceil(a), 1.0L);
                const long double last = std::min(std::floor(b), static_cast<long double>(count - 1));
                for (long double e = first; e <= last; ++e) edges[std::size_t(e)].Add(at(e), of);
            } else {
                // In each widened cell it reaches, its values at the ends of the part within it.
                const long double first = Clamp(std::floor(a - widen - 1), count), last = Clamp(std::ceil(b + widen), count);
                for (long double c = first; c <= last; ++c) {
                    const auto [l, r] = Reach(c, count, widen);
                    const long double pl = std::max(a, l), pr = std::min(b, r);
                    if (pl > pr) continue;
                    cells[std::size_t(c)].Add(at(pl), of);
                    cells[std::size_t(c)].Add(at(pr), of);
                }
            }
        }
        previous = true, pu = u, py = v;
    }
    for (std::size_t e = 1; e < edges.size(); ++e) {
        if (edges[e].Empty()) continue;
        for (CellValues* c : {&cells[e - 1], &cells[e]})
            c->Add(edges[e].low, edges[e].magnitude), c->Add(edges[e].high, edges[e].magnitude);
    }
    return cells;
}

inline std::vector<CellValues> CurveCells(const std::vector<double>& x, const std::vector<double>& y, double from,
                                          double to, int count, long double widen = 0) {
    return CurveCells(x.data(), y.data(), std::min(x.size(), y.size()), from, to, count, widen);
}

// How far a reduction in doubles may round a cell's value: a share of the magnitude of the values
// it came from, far above their rounding and far below any value a cell could lose or gain; and
// among denormal values, whose steps are coarser than that, a few of their steps.
inline long double CellTolerance(const CellValues& truth) {
    return 1e-12L * truth.magnitude + 8 * static_cast<long double>(std::numeric_limits<double>::denorm_min());
}

// Whether `got` is `want` in a cell: both empty, or the same low and high but for rounding.
inline bool SameCell(const CellValues& want, const CellValues& got) {
    if (want.Empty() || got.Empty()) return want.Empty() == got.Empty();
    const long double tolerance = CellTolerance(want);
    return std::fabs(got.low - want.low) <= tolerance && std::fabs(got.high - want.high) <= tolerance;
}

// Whether `got` holds all of `want` and nothing beyond `reach` in a cell (but for rounding).
inline bool CellBetween(const CellValues& want, const CellValues& got, const CellValues& reach) {
    if (want.Empty()) return got.Empty() || (!reach.Empty() && got.low >= reach.low - CellTolerance(reach) &&
                                             got.high <= reach.high + CellTolerance(reach));
    if (got.Empty()) return false;
    return got.low <= want.low + CellTolerance(want) && got.high >= want.high - CellTolerance(want) &&
           got.low >= reach.low - CellTolerance(reach) && got.high <= reach.high + CellTolerance(reach);
}

// A cell found wrong, in words, for a failure's message.
inline std::string DescribeCell(std::size_t cell, const CellValues& want, const CellValues& got) {
    auto text = [](const CellValues& c) {
        if (c.Empty()) return std::string("nothing");
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "%.17Lg to %.17Lg", c.low, c.high);
        return std::string(buffer);
    };
    return "cell " + std::to_string(cell) + ": " + text(got) + " where the curve takes " + text(want);
}

}  // namespace testsupport
