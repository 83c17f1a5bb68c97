#include "platform/reduction/SegmentPass.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

namespace chart::reduction {

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

// A part refreshes its bounds from its envelopes once it has read this many samples an edge (a
// refresh takes a few dozen steps an edge), and then each time it has read as many again as
// before the last refresh: the bounds tighten early, at a cost that stays a small share of the
// samples read.
constexpr std::size_t kRefreshPerEdge = 32;
// The samples whose segments are first checked together: where they all lie within the bounds of
// the edges they span (X back and forth in small steps), they are passed at once.
constexpr std::size_t kRun = 32;
constexpr std::size_t kMostUnchecked = 16;

// The value of the segment from (xa, ya) to (xb, yb) at `at`, an X between xa and xb.
double ValueAt(double xa, double ya, double xb, double yb, double at) {
    const double t = (at / 2 - xa / 2) / (xb / 2 - xa / 2);
    return Between(ya, yb, std::clamp(std::isnan(t) ? 0.0 : t, 0.0, 1.0));
}

// The edges of `count` cells from the first one after position a to the last one before b.
std::pair<int, int> Edges(int count, double a, double b) {
    return {std::max(1, int(a) + (double(int(a)) < a)), std::min(count - 1, int(b))};
}

}  // namespace

Crossing Cross(const Columns& cells, const double* x, const double* y, std::size_t i, double ui, std::size_t j, double uj) {
    // A segment reaching beyond the cells starts where it enters them.
    const double xi = cells.Inside(x[i]), xj = cells.Inside(x[j]);
    const double ya = xi == x[i] ? y[i] : ValueAt(x[i], y[i], x[j], y[j], xi);
    const double yb = xj == x[j] ? y[j] : ValueAt(x[i], y[i], x[j], y[j], xj);
    const bool forward = ui < uj;
    const double a = forward ? ui : uj, b = forward ? uj : ui;
    const auto [first, last] = Edges(cells.Count(), a, b);
    return Crossing{{a, forward ? ya : yb, forward ? yb : ya, 1 / (b - a)}, first, last};
}

SegmentPass::SegmentPass(const SegmentInputs& in)
    : m_in(in),
      m_edgeLow(std::size_t(in.cells.Count()) + 1, kInf),
      m_edgeHigh(std::size_t(in.cells.Count()) + 1, -kInf),
      m_lower(in.lower),
      m_upper(in.upper),
      m_bounds(in.bounds) {}

void SegmentPass::Settle() {
    const std::size_t count = std::size_t(m_in.cells.Count());
    for (const Long& l : std::span(m_batch.data(), m_pending)) {
        const Crossing& c = l.c;
        if (l.lowers && m_bounds.MayPass(c.s, c.first, c.last, false, m_work)) {
            m_lower.Insert(c.s, c.first, c.last, m_work);
            m_inserted = true;
        }
        if (l.raises && m_bounds.MayPass(c.s, c.first, c.last, true, m_work)) {
            m_upper.Insert(c.s, c.first, c.last, m_work);
            m_inserted = true;
        }
        if (m_inserted && l.at - m_refreshed >= std::max(kRefreshPerEdge * count, m_refreshed - m_from)) {
            m_bounds.Refresh(m_lower, m_upper, m_edgeLow, m_edgeHigh, m_work);
            m_inserted = false, m_refreshed = l.at;
        }
    }
    m_pending = 0;
}

std::uint32_t SegmentPass::Open(std::size_t from, std::size_t to, std::size_t h) {
    const double* x = m_in.x;
    const double* y = m_in.y;
    const Columns& cells = m_in.cells;
    // Where a sample is not finite or lies beyond the cells (where the segment to it starts
    // elsewhere than at it), every segment is left to be taken one by one; so is every one where
    // the cells' positions take more than a factor.
    double left = 0, right = 0, perUnit = 0;
    if (!cells.Affine(left, right, perUnit)) return ~std::uint32_t(0);
    const int count = cells.Count();
    bool plain = true;
    std::array<double, kRun> position;
    for (std::size_t i = from; i < to; ++i) {
        const double xi = x[i];
        plain &= (xi >= left) & (xi <= right) & (std::fabs(y[i]) <= kLargest);
        position[i - from] = std::min((xi - left) * perUnit, double(count));
    }
    if (!plain || !(x[h] >= left && x[h] <= right)) return ~std::uint32_t(0);
    // The others are checked against the bounds as they stand, without a branch on any sample.
    // (A bound only ever moves so as to pass more, so whatever they pass now stays passed.)
    m_bounds.MakeHulls(m_work);
    const double highestLow = m_bounds.HighestLowBound(), lowestHigh = m_bounds.LowestHighBound();
    double pu = cells.Position(x[h]), py = y[h];
    std::uint32_t open = 0;
    for (std::size_t i : m_work.OverWhole(from, to)) {
        const double u = position[i - from], yi = y[i];
        const bool forward = pu < u;
        const double a = forward ? pu : u, b = forward ? u : pu, ya = forward ? py : yi, yb = forward ? yi : py;
        const auto [first, last] = Edges(count, a, b);
        bool holdsLow = false, holdsHigh = false;
        m_bounds.WholeHold(a, ya, b, yb, holdsLow, holdsHigh);
        const double lo = std::min(ya, yb), hi = std::max(ya, yb);
        const bool within = (lo >= highestLow) & (hi <= lowestHigh);
        const bool crosses = (a < b) & (first <= last);
        const bool held = (last - first >= kEdgeByEdge) & holdsLow & holdsHigh;
        open |= std::uint32_t(crosses & !within & !held) << (i - from);
        pu = u, py = yi;
    }
    return open;
}

void SegmentPass::TakeSegment(std::size_t g, std::size_t i) {
    const double* x = m_in.x;
    const double* y = m_in.y;
    const Columns& cells = m_in.cells;
    // Values within every edge's bounds change nothing, wherever the segment lies.
    const double lo = std::min(y[g], y[i]), hi = std::max(y[g], y[i]);
    if (lo >= m_bounds.HighestLowBound() && hi <= m_bounds.LowestHighBound()) return;
    const double pg = cells.Position(x[g]), u = cells.Position(x[i]);
    if (u == pg) return;
    const double a = std::min(pg, u), b = std::max(pg, u);
    const auto [first, last] = Edges(cells.Count(), a, b);
    if (last < first) return;  // within one cell, whose samples hold it
    // Where it enters the cells, its values lie between those of its two samples too.
    if (last - first < kEdgeByEdge) {
        if (m_bounds.Hold(first, last, lo, hi, m_work)) return;
        const Segment s = Cross(cells, x, y, g, pg, i, u).s;
        for (std::size_t k : m_work.Over(std::size_t(first), std::size_t(last) + 1)) {
            const int e = int(k);
            const double v = s.At(e);
            if (v < m_bounds.Low(e)) m_edgeLow[k] = v, m_bounds.LowerAt(e, v);
            if (v > m_bounds.High(e)) m_edgeHigh[k] = v, m_bounds.RaiseAt(e, v);
        }
        return;
    }
    if (i % m_in.sampled == 0 && g + 1 == i) return;  // taken before the pass
    bool holdsLow = false, holdsHigh = false;
    m_bounds.GroupsHold(first, last, lo, hi, holdsLow, holdsHigh);
    m_work.Step();
    if (holdsLow && holdsHigh) return;
    // Where the bounds slope with the curve, their convex pieces may still hold it.
    const Crossing c = Cross(cells, x, y, g, pg, i, u);
    holdsLow = holdsLow || m_bounds.HullsHold(c.s, c.first, c.last, false, m_work);
    holdsHigh = holdsHigh || m_bounds.HullsHold(c.s, c.first, c.last, true, m_work);
    if (holdsLow && holdsHigh) return;
    m_batch[m_pending] = {c, !holdsLow, !holdsHigh, i};
    m_bounds.Fetch(first, last);
    if (++m_pending == m_batch.size()) Settle();
}

// A segment within every edge's bounds is passed; so is a run of segments that all lie within the
// bounds of every edge between the X ends of their samples.
void SegmentPass::Take(std::size_t from, std::size_t to) {
    const double* x = m_in.x;
    const double* y = m_in.y;
    const Columns& cells = m_in.cells;
    const int count = cells.Count();
    bool previous = false;
    std::size_t h = 0;
    for (std::size_t k = from; k-- > 0;) {
        m_work.Step();
        if (FiniteSample(x, y, k)) {
            previous = true, h = k;
            break;
        }
    }
    m_from = m_refreshed = from;
    // Runs found not to lie within the bounds in a row; after such a run, as many runs (at most
    // kMostUnchecked) are taken sample by sample without the check.
    std::size_t missed = 0, unchecked = 0;
    for (std::size_t runFrom = from; runFrom < to;) {
        const std::size_t runTo = std::min(to, runFrom + kRun);
        if (unchecked > 0) {
            --unchecked;
        } else {
            // The samples' extremes (a NaN is passed over; an infinite value reaches every edge).
            double xLow = kInf, xHigh = -kInf, yLow = kInf, yHigh = -kInf;
            if (previous) xLow = xHigh = x[h], yLow = yHigh = y[h];
            std::size_t lastFinite = h;
            bool any = previous;
            for (std::size_t i : m_work.Over(runFrom, runTo)) {
                xLow = std::min(xLow, x[i]), xHigh = std::max(xHigh, x[i]);
                yLow = std::min(yLow, y[i]), yHigh = std::max(yHigh, y[i]);
                const bool finite = FiniteSample(x, y, i);
                lastFinite = finite ? i : lastFinite;
                any = any || finite;
            }
            if (any && yLow >= -kLargest && yHigh <= kLargest) {
                const auto [first, last] = Edges(count, cells.Position(xLow), cells.Position(xHigh));
                if (last < first || m_bounds.Hold(first, last, yLow, yHigh, m_work)) {
                    previous = any, h = lastFinite, runFrom = runTo, missed = 0;
                    continue;
                }
            }
            unchecked = missed = std::min(missed + 1, kMostUnchecked);
        }
        // The run's segments that the bounds may not pass, one by one: those Open finds where
        // every sample of the run is finite and within the cells, else every one.
        const std::uint32_t open = previous ? Open(runFrom, runTo, h) : ~std::uint32_t(0);
        if (open == ~std::uint32_t(0)) {
            for (std::size_t i : m_work.Over(runFrom, runTo)) {
                if (!FiniteSample(x, y, i)) continue;
                if (previous) TakeSegment(h, i);
                previous = true, h = i;
            }
        } else {
            for (std::uint32_t rest = open; rest != 0; rest &= rest - 1) {
                m_work.Step();
                const std::size_t i = runFrom + std::size_t(std::countr_zero(rest));
                TakeSegment(i == runFrom ? h : i - 1, i);
            }
            h = runTo - 1;
        }
        runFrom = runTo;
    }
    Settle();
}

}  // namespace chart::reduction
