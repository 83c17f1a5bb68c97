#include "platform/chart/SegmentPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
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

}  // namespace

Crossing Cross(const Columns& cells, const double* x, const double* y, std::size_t i, double ui, std::size_t j, double uj) {
    // A segment reaching beyond the cells starts where it enters them.
    const double xi = cells.Inside(x[i]), xj = cells.Inside(x[j]);
    const double ya = xi == x[i] ? y[i] : ValueAt(x[i], y[i], x[j], y[j], xi);
    const double yb = xj == x[j] ? y[j] : ValueAt(x[i], y[i], x[j], y[j], xj);
    const bool forward = ui < uj;
    const double a = forward ? ui : uj, b = forward ? uj : ui;
    return Crossing{{a, forward ? ya : yb, forward ? yb : ya, 1 / (b - a)},
                    std::max(1, int(std::ceil(a))),
                    std::min(cells.Count() - 1, int(std::floor(b)))};
}

SegmentPass::SegmentPass(const SegmentInputs& in)
    : m_in(in),
      m_edgeLow(std::size_t(in.cells.Count()) + 1, kInf),
      m_edgeHigh(std::size_t(in.cells.Count()) + 1, -kInf),
      m_lower(in.lower),
      m_upper(in.upper),
      m_bounds(in.bounds) {}

void SegmentPass::TakeLong(const Crossing& c, bool lowers, bool raises) {
    if (lowers && m_bounds.MayPass(c.s, c.first, c.last, false, m_work)) {
        m_lower.Insert(c.s, c.first, c.last, m_work);
        m_inserted = true;
    }
    if (raises && m_bounds.MayPass(c.s, c.first, c.last, true, m_work)) {
        m_upper.Insert(c.s, c.first, c.last, m_work);
        m_inserted = true;
    }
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
    // The edges from the first one after position a to the last one before b.
    auto edges = [count](double a, double b) {
        const int first = std::max(1, int(a) + (double(int(a)) < a)), last = std::min(count - 1, int(b));
        return std::pair(first, last);
    };
    std::size_t refreshed = from;
    // The long segments are taken a batch at a time: first where they lie, fetching the bounds
    // they are checked against, then each in turn.
    struct Long {
        Crossing c;
        bool lowers, raises;  // whether it may pass a low (high) bound
        std::size_t at;       // the sample it ends at
    };
    std::array<Long, 32> batch;
    std::size_t pending = 0;
    auto settle = [&] {
        for (std::size_t k = 0; k < pending; ++k) {
            TakeLong(batch[k].c, batch[k].lowers, batch[k].raises);
            if (m_inserted && batch[k].at - refreshed >= std::max(kRefreshPerEdge * std::size_t(count), refreshed - from)) {
                m_bounds.Refresh(m_lower, m_upper, m_edgeLow, m_edgeHigh, m_work);
                m_inserted = false, refreshed = batch[k].at;
            }
        }
        pending = 0;
    };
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
                const auto [first, last] = edges(cells.Position(xLow), cells.Position(xHigh));
                if (last < first || m_bounds.Hold(first, last, yLow, yHigh, m_work)) {
                    previous = any, h = lastFinite, runFrom = runTo, missed = 0;
                    continue;
                }
            }
            unchecked = missed = std::min(missed + 1, kMostUnchecked);
        }
        for (std::size_t i : m_work.Over(runFrom, runTo)) {
            if (!FiniteSample(x, y, i)) continue;
            const std::size_t g = h;
            const bool joined = previous;
            previous = true, h = i;
            // Values within every edge's bounds change nothing, wherever the segment lies.
            const double lo = std::min(y[g], y[i]), hi = std::max(y[g], y[i]);
            if (!joined || (lo >= m_bounds.LowestLow() && hi <= m_bounds.HighestHigh())) continue;
            const double pg = cells.Position(x[g]), u = cells.Position(x[i]);
            if (u == pg) continue;
            const auto [first, last] = edges(std::min(pg, u), std::max(pg, u));
            if (last < first) continue;  // within one cell, whose samples hold it
            // Where it enters the cells, its values lie between those of its two samples too.
            if (last - first < kEdgeByEdge) {
                if (m_bounds.Hold(first, last, lo, hi, m_work)) continue;
                const Segment s = Cross(cells, x, y, g, pg, i, u).s;
                for (std::size_t k : m_work.Over(std::size_t(first), std::size_t(last) + 1)) {
                    const int e = int(k);
                    const double v = s.At(e);
                    if (v < m_bounds.Low(e)) m_edgeLow[k] = v, m_bounds.LowerAt(e, v);
                    if (v > m_bounds.High(e)) m_edgeHigh[k] = v, m_bounds.RaiseAt(e, v);
                }
                continue;
            }
            if (i % m_in.sampled == 0 && g + 1 == i) continue;  // taken before the pass
            bool holdsLow = false, holdsHigh = false;
            m_bounds.GroupsHold(first, last, lo, hi, holdsLow, holdsHigh);
            m_work.Step();
            if (holdsLow && holdsHigh) continue;
            // Where the bounds slope with the curve, their convex pieces may still hold it.
            const Crossing c = Cross(cells, x, y, g, pg, i, u);
            holdsLow = holdsLow || m_bounds.HullsHold(c.s, c.first, c.last, false, m_work);
            holdsHigh = holdsHigh || m_bounds.HullsHold(c.s, c.first, c.last, true, m_work);
            if (holdsLow && holdsHigh) continue;
            batch[pending] = {c, !holdsLow, !holdsHigh, i};
            m_bounds.Fetch(first, last);
            if (++pending == batch.size()) settle();
        }
        runFrom = runTo;
    }
    settle();
}

}  // namespace chart::reduction
