// The stretch path of a curve summary: the stretches of X one way, the extremes of blocks of
// samples and of runs of blocks, and a stretch's samples in each column found from them.
#include <algorithm>
#include <limits>

#include "platform/reduction/Columns.h"
#include "platform/reduction/CurveReduction.h"

namespace chart {

namespace {

using reduction::FiniteSample;
using reduction::kInf;

// Samples a block of the summary.
constexpr std::size_t kBlock = 32;
// Samples a column at most, on the average, for a curve's stretches to be read whole.
constexpr std::size_t kReadPerColumn = 128;
// The stretches of X one way a summary keeps; a curve of more is drawn as spans.
constexpr std::size_t kMostRuns = std::size_t(1) << 16;

}  // namespace

void CurveSummary::Merge(Extremes& into, const Extremes& e, WorkCount& work) const {
    if (e.low == kNone) return;
    work.Step();
    if (into.low == kNone) {
        into = e;
        return;
    }
    const double l = m_y[e.low], il = m_y[into.low], h = m_y[e.high], ih = m_y[into.high];
    if (l < il || (l == il && e.low < into.low)) into.low = e.low;
    if (h > ih || (h == ih && e.high < into.high)) into.high = e.high;
}

// One pass: the finite range, the stretches of X one way, each block's extremes; then the levels
// above the blocks.
void CurveSummary::Summarise(const Range* known, WorkCount& work) {
    const std::size_t blocks = (m_n + kBlock - 1) / kBlock;
    m_firstFinite.assign(blocks, kNone);
    m_lastFinite.assign(blocks, kNone);
    std::vector<Extremes> blockExtremes(blocks, Extremes{kNone, kNone});
    int direction = 0;
    std::size_t previous = 0, runFirst = 0;
    auto endRun = [&](std::size_t last) {
        if (++m_runCount <= kMostRuns) m_runs.push_back({std::uint32_t(runFirst), std::uint32_t(last)});
    };
    m_xMin = m_yMin = kInf, m_xMax = m_yMax = -kInf;
    for (std::size_t b = 0; b < blocks; ++b) {
        Extremes e{kNone, kNone};
        const std::size_t end = std::min(m_n, (b + 1) * kBlock);
        for (std::size_t i : work.Over(b * kBlock, end)) {
            if (!FiniteSample(m_x, m_y, i)) continue;
            const double xi = m_x[i], yi = m_y[i];
            m_xMin = std::min(m_xMin, xi), m_xMax = std::max(m_xMax, xi);
            m_yMin = std::min(m_yMin, yi), m_yMax = std::max(m_yMax, yi);
            if (e.low == kNone) {
                e = {std::uint32_t(i), std::uint32_t(i)};
                m_firstFinite[b] = std::uint32_t(i);
            } else {
                if (yi < m_y[e.low]) e.low = std::uint32_t(i);
                if (yi > m_y[e.high]) e.high = std::uint32_t(i);
            }
            m_lastFinite[b] = std::uint32_t(i);
            if (m_finite) {
                const double xp = m_x[previous];
                if ((xi > xp && direction < 0) || (xi < xp && direction > 0)) {
                    endRun(previous);
                    runFirst = previous;
                    direction = -direction;
                } else if (direction == 0 && xi != xp) {
                    direction = xi > xp ? 1 : -1;
                }
            } else {
                runFirst = i;
            }
            m_finite = true;
            previous = i;
        }
        blockExtremes[b] = e;
        if (m_runCount > kMostRuns) {
            // X goes back and forth too often for its stretches to be drawn: the rest of the pass
            // only finds the finite range, where it is not known.
            if (known && known->xMin <= known->xMax && known->yMin <= known->yMax) {
                m_xMin = known->xMin, m_xMax = known->xMax, m_yMin = known->yMin, m_yMax = known->yMax;
                break;
            }
            for (std::size_t i : work.Over(end, m_n)) {
                if (!FiniteSample(m_x, m_y, i)) continue;
                const double xi = m_x[i], yi = m_y[i];
                m_xMin = std::min(m_xMin, xi), m_xMax = std::max(m_xMax, xi);
                m_yMin = std::min(m_yMin, yi), m_yMax = std::max(m_yMax, yi);
            }
            break;
        }
    }
    if (!m_finite) {
        m_xMin = m_xMax = m_yMin = m_yMax = 0;
        return;
    }
    endRun(previous);
    if (m_runCount > kMostRuns) {
        m_runs = {}, m_firstFinite = {}, m_lastFinite = {};
        return;
    }
    // A block without a finite sample takes the next block's first and the last block's last.
    std::uint32_t next = std::uint32_t(m_n), last = kNone;
    for (std::size_t b = blocks; b-- > 0;) {
        if (m_firstFinite[b] == kNone) m_firstFinite[b] = next;
        next = m_firstFinite[b];
    }
    for (std::size_t b = 0; b < blocks; ++b) {
        if (m_lastFinite[b] == kNone) m_lastFinite[b] = last;
        last = m_lastFinite[b];
    }
    m_levels.push_back(std::move(blockExtremes));
    while (m_levels.back().size() > 1) {
        const std::vector<Extremes>& below = m_levels.back();
        std::vector<Extremes> level((below.size() + 1) / 2, Extremes{kNone, kNone});
        for (std::size_t k = 0; k < below.size(); ++k) Merge(level[k / 2], below[k], work);
        m_levels.push_back(std::move(level));
    }
}

CurveSummary::Extremes CurveSummary::Scan(std::size_t from, std::size_t to, WorkCount& work) const {
    Extremes e{kNone, kNone};
    for (std::size_t i : work.Over(from, to + 1)) {
        if (!FiniteSample(m_x, m_y, i)) continue;
        if (e.low == kNone) {
            e = {std::uint32_t(i), std::uint32_t(i)};
        } else {
            if (m_y[i] < m_y[e.low]) e.low = std::uint32_t(i);
            if (m_y[i] > m_y[e.high]) e.high = std::uint32_t(i);
        }
    }
    return e;
}

// The first smallest and first largest finite sample from `from` to `to`: the samples of the end
// blocks, and the levels for the blocks between.
CurveSummary::Extremes CurveSummary::RangeExtremes(std::size_t from, std::size_t to, WorkCount& work) const {
    if (to - from < 2 * kBlock) return Scan(from, to, work);
    const std::size_t first = from / kBlock, last = to / kBlock;
    Extremes e = Scan(from, (first + 1) * kBlock - 1, work);
    std::size_t l = first + 1, r = last;
    for (std::size_t level = 0; l < r; l >>= 1, r >>= 1, ++level) {
        if (l & 1) Merge(e, m_levels[level][l++], work);
        if (r & 1) Merge(e, m_levels[level][--r], work);
    }
    Merge(e, Scan(last * kBlock, to, work), work);
    return e;
}

// The last finite sample before k (there is one: the stretch's first).
std::size_t CurveSummary::LastFiniteBefore(std::size_t k, WorkCount& work) const {
    const std::size_t blockStart = (k - 1) / kBlock * kBlock;
    for (std::size_t back : work.Over(0, k - blockStart))
        if (FiniteSample(m_x, m_y, k - 1 - back)) return k - 1 - back;
    work.Step();
    return m_lastFinite[blockStart / kBlock - 1];
}

// The first finite sample after `from`, up to `last`, that lies past `column` in the stretch's
// direction; last + 1 where none does. The rest of from's block is read, then the blocks' first
// samples are searched, from near to far.
std::size_t CurveSummary::NextColumn(std::size_t from, std::size_t last, int direction, int column,
                                     const Columns& columns, WorkCount& work) const {
    auto past = [&](std::size_t i) { return direction * columns.Of(m_x[i]) > direction * column; };
    auto scan = [&](std::size_t a, std::size_t b) {  // a to b, both in one block
        for (std::size_t i : work.Over(a, b + 1))
            if (FiniteSample(m_x, m_y, i) && past(i)) return i;
        return last + 1;
    };
    const std::size_t block = from / kBlock, lastBlock = last / kBlock;
    if (std::size_t i = scan(from + 1, std::min(last, (block + 1) * kBlock - 1)); i <= last || block == lastBlock) return i;
    // A block is past when its first finite sample is (or lies beyond `last`).
    auto blockPast = [&](std::size_t b) {
        work.Step();
        const std::size_t f = m_firstFinite[b];
        return f > last || past(f);
    };
    std::size_t lo = block, hi = block + 1;
    for (std::size_t step = 1; hi <= lastBlock && !blockPast(hi); step *= 2) lo = hi, hi = block + 2 * step;
    hi = std::min(hi, lastBlock + 1);
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        (blockPast(mid) ? hi : lo) = mid;
    }
    if (lo > block) {
        const std::size_t f = m_firstFinite[lo];
        if (std::size_t i = scan(f + 1, std::min(last, (lo + 1) * kBlock - 1)); i <= last) return i;
    }
    if (hi > lastBlock) return last + 1;
    const std::size_t f = m_firstFinite[hi];
    return f <= last ? f : last + 1;
}

// Of each stretch's samples in each column: the first, smallest, largest and last, in their order.
// A curve of at most kReadPerColumn samples a column has them read one after another, a column's
// ending at the first sample that lies in another (X runs one way in a stretch): cheaper than
// finding each column's ends and extremes from the blocks, which read most of its samples anyway.
void CurveSummary::ReduceRuns(const Columns& columns, std::vector<double>& outX, std::vector<double>& outY,
                              WorkCount& work) const {
    std::size_t emitted = std::size_t(kNone);
    auto keep = [&](std::size_t i) {
        if (i == emitted) return;
        outX.push_back(m_x[i]);
        outY.push_back(m_y[i]);
        emitted = i;
    };
    if (m_n <= kReadPerColumn * std::size_t(columns.Count())) {
        // The extremes' values held beside their indices; the columns' one factor where it gives
        // every position, the columns' own mapping elsewhere.
        auto read = [&](auto columnOf) {
            for (const Run& run : m_runs) {
                std::size_t first = run.first, low = first, high = first, last = first;
                double lowest = m_y[first], highest = lowest;
                int column = columnOf(m_x[first]);
                for (std::size_t i : work.OverWhole(run.first + 1, run.last + 1)) {
                    const double xi = m_x[i], yi = m_y[i];
                    if (!std::isfinite(xi) || !std::isfinite(yi)) continue;
                    if (const int c = columnOf(xi); c != column) {
                        keep(first), keep(std::min(low, high)), keep(std::max(low, high)), keep(last);
                        first = low = high = i, lowest = highest = yi, column = c;
                    } else if (yi < lowest) {
                        low = i, lowest = yi;
                    } else if (yi > highest) {
                        high = i, highest = yi;
                    }
                    last = i;
                }
                keep(first), keep(std::min(low, high)), keep(std::max(low, high)), keep(last);
            }
        };
        double from = 0, to = 0, perUnit = 0;
        if (columns.Affine(from, to, perUnit)) {
            const int count = columns.Count();
            read([from, perUnit, count](double x) {
                const double u = (x - from) * perUnit;
                return std::min(int(u < 0 ? 0 : u > count ? count : u), count - 1);  // as Columns::Of
            });
        } else {
            read([&columns](double x) { return columns.Of(x); });
        }
        return;
    }
    for (const Run& run : m_runs) {
        const int direction = m_x[run.last] >= m_x[run.first] ? 1 : -1;
        for (std::size_t i = run.first; i <= run.last;) {
            const std::size_t next = NextColumn(i, run.last, direction, columns.Of(m_x[i]), columns, work);
            const std::size_t end = next > run.last ? run.last : LastFiniteBefore(next, work);
            const Extremes e = RangeExtremes(i, end, work);
            keep(i);
            keep(std::min(e.low, e.high));
            keep(std::max(e.low, e.high));
            keep(end);
            i = next;
        }
    }
}

}  // namespace chart
