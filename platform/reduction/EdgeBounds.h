// How low and how high a segment must reach at a column edge to change what the cells show.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/reduction/EdgeHulls.h"
#include "platform/reduction/Envelope.h"
#include "platform/reduction/ReductionWork.h"

namespace chart::reduction {

// For each column edge 1..count-1 (edge e is cell e's left edge), the value a segment through it
// must go below to lower a cell beside it (and above to raise one): the lower of the higher low
// of the two cells' samples and the lowest value already found at the edge (and likewise above).
// A segment that stays within the bounds at every edge it crosses can change no cell. The bounds
// of runs of 1, 2, 4, ... edges from every edge are kept too (a run's highest low bound and lowest
// high bound), and of runs of groups of edges: a run of any length is checked in a step, a long
// segment in a few; and the bounds' hulls (EdgeHulls, WholeHulls), by which a long segment is
// checked where the bounds slope.
class EdgeBounds {
public:
    EdgeBounds(const std::vector<Span>& cells, WorkCount& work);

    // The highest low bound and the lowest high bound over every edge of the row, as the last
    // Refresh left them: any value a segment takes at or above the one and at or below the other
    // changes no cell.
    double HighestLowBound() const { return m_row.low; }
    double LowestHighBound() const { return m_row.high; }
    // The bounds at one edge.
    double Low(int edge) const { return m_runs[0][std::size_t(edge)].low; }
    double High(int edge) const { return m_runs[0][std::size_t(edge)].high; }
    // A value found at an edge: the edge's bound follows it at once, the runs' bounds at the next
    // Refresh (until then they are looser than they could be, never tighter).
    void LowerAt(int edge, double v) { m_runs[0][std::size_t(edge)].low = v; }
    void RaiseAt(int edge, double v) { m_runs[0][std::size_t(edge)].high = v; }

    // Whether the values lo..hi are within the bounds of every edge from `first` to `last`.
    bool Hold(int first, int last, double lo, double hi, WorkCount& work) const {
        work.Step();
        const Span run = Run(first, last);
        return lo >= run.low && hi <= run.high;
    }
    // Whether the values lo..hi are within the low bounds (holdsLow) and within the high bounds
    // (holdsHigh) of every edge from `first` to `last`, from the bounds of groups of edges: a
    // table small enough to stay at hand, which may find a bound passed that is not.
    void GroupsHold(int first, int last, double lo, double hi, bool& holdsLow, bool& holdsHigh) const {
        const std::size_t a = std::size_t(first) / kGroup, b = std::size_t(last) / kGroup + 1;
        const int level = std::bit_width(b - a) - 1;
        const Span* runs = m_groups[std::size_t(level)].data();
        const Span& l = runs[a];
        const Span& r = runs[b - (std::size_t(1) << level)];
        holdsLow = lo >= std::max(l.low, r.low), holdsHigh = hi <= std::min(l.high, r.high);
    }

    // The bounds' hulls, by which the two checks below hold a segment, are made when first asked
    // for after the bounds change: by MakeHulls, or by HullsHold itself.
    void MakeHulls(WorkCount& work) {
        if (m_hullsMade) return;
        m_lowHulls.Build(m_runs[0], m_count, false, work);
        m_highHulls.Build(m_runs[0], m_count, true, work);
        m_wholeHulls.Build(m_runs[0], m_count, work);
        m_hullsMade = true;
    }
    // Whether the segment s stays within the low (upper: the high) bound of every edge from `first`
    // to `last`, by the bounds' convex pieces; false may also be where it does.
    bool HullsHold(const Segment& s, int first, int last, bool upper, WorkCount& work) {
        MakeHulls(work);
        return (upper ? m_highHulls : m_lowHulls).Hold(s, first, last, work);
    }
    // Whether the segment from (a, ya) to (b, yb) (the column positions of its samples, a <= b,
    // both within the cells) stays within the low bounds (holdsLow) and within the high bounds
    // (holdsHigh) of every edge it crosses, by the hulls of the whole row as the last MakeHulls
    // made them; false may also be where it does.
    [[gnu::always_inline]] void WholeHold(double a, double ya, double b, double yb, bool& holdsLow, bool& holdsHigh) const {
        m_wholeHulls.Hold(a, ya, b, yb, holdsLow, holdsHigh);
    }

    // Whether the segment s may pass the low (upper: the high) bound of an edge from `first` to
    // `last`, in a few steps: false where it passes none (true may also be where it passes none).
    bool MayPass(const Segment& s, int first, int last, bool upper, WorkCount& work) const {
        const auto [level, width] = Windows(first, last);
        const Span* runs = m_runs[std::size_t(level)].data();
        for (int start = first;; start += width) {
            work.Step();
            start = std::min(start, last - width + 1);
            const double a = s.At(start), b = s.At(start + width - 1);
            const Span& bound = runs[start];
            if (upper ? std::max(a, b) > bound.high : std::min(a, b) < bound.low) return true;
            if (start + width > last) return false;
        }
    }
    // Asks the memory for what MayPass reads, ahead of it.
    [[gnu::always_inline]] void Fetch(int first, int last) const {
        const auto [level, width] = Windows(first, last);
        const Span* runs = m_runs[std::size_t(level)].data();
        for (int start = first; start <= last; start += width) __builtin_prefetch(runs + std::min(start, last - width + 1), 0, 3);
    }

    // Every edge's bounds taken down (up) to the values at its edge of `lower` and `upper` and of
    // the values found edge by edge, then the runs' bounds from them.
    void Refresh(const Envelope& lower, const Envelope& upper, const std::vector<double>& edgeLow,
                 const std::vector<double>& edgeHigh, WorkCount& work);

private:
    // Edges a group of GroupsHold (a power of two).
    static constexpr std::size_t kGroup = 64;
    // MayPass checks a run of edges by windows of a quarter to a half of its length.
    static constexpr int kWindowLevels = 1;

    // The level and width of the windows MayPass checks first..last by: a few, side by side.
    static std::pair<int, int> Windows(int first, int last) {
        const int width = std::max(1, int(std::bit_floor(unsigned(last - first + 1))) >> kWindowLevels);
        return {std::countr_zero(unsigned(width)), width};
    }
    // The bounds of the run of edges first..last: two runs of a width that fits, which cover it.
    struct Cover {
        const Span *left, *right;
        int width;
    };
    Cover Ends(int first, int last) const {
        const std::size_t a = std::size_t(first), b = std::size_t(last) + 1;
        const int level = std::bit_width(b - a) - 1;
        const Span* runs = m_runs[std::size_t(level)].data();
        return {runs + a, runs + (b - (std::size_t(1) << level)), 1 << level};
    }
    Span Run(int first, int last) const {
        const auto [l, r, width] = Ends(first, last);
        return {std::max(l->low, r->low), std::min(l->high, r->high)};
    }
    void BuildRuns(WorkCount& work);

    int m_count;
    std::vector<Span> m_cells;  // each edge's bounds from the samples alone
    // [w][e]: the bounds of the 2^w edges from e, over whole groups of edges from 0 (those past
    // count - 1 bound nothing).
    std::vector<std::vector<Span>> m_runs;
    // [w][g]: the bounds of the 2^w groups of kGroup edges from group g.
    std::vector<std::vector<Span>> m_groups;
    // The bounds of the whole row: the highest low bound and the lowest high bound of all edges.
    Span m_row{kInf, -kInf};
    EdgeHulls m_lowHulls, m_highHulls;
    WholeHulls m_wholeHulls;
    bool m_hullsMade = false;
};

}  // namespace chart::reduction
