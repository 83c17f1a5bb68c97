/*
 * Turns a curve into few enough points to draw, by one of two routes. ReduceSamples walks the
 * samples once and keeps up to four of them for each run that stays in one column. Once the output
 * outgrows its limit, it drops those points, has CellSpans gather the columns' lows and highs from
 * the samples again, and passes them to EmitSpans, which draws each non-empty column as a vertical
 * stroke.
 */
#include "platform/reduction/SampleReduction.h"

#include <algorithm>

#include "platform/reduction/CellSpans.h"

namespace chart::reduction {

void EmitSpans(const std::vector<double>& low, const std::vector<double>& high, const Columns& columns,
               std::vector<double>& outX, std::vector<double>& outY, WorkCount& work) {
    const int count = columns.Count();
    auto add = [&](double ax, double ay) {
        if (!outX.empty() && outX.back() == ax && outY.back() == ay) return;
        outX.push_back(ax);
        outY.push_back(ay);
    };
    auto empty = [&](int c) { return low[std::size_t(c)] > high[std::size_t(c)]; };
    work.Add(std::uint64_t(count));
    int c = 0;
    while (c < count && empty(c)) ++c;
    if (c == count) return;
    // Entering at the low end makes enter - lo zero, so the first stroke runs upwards.
    double enter = low[std::size_t(c)];
    while (c < count) {
        int next = c + 1;
        while (next < count && empty(next)) ++next;
        const double lo = low[std::size_t(c)], hi = high[std::size_t(c)];
        // Through the end nearer the entry first, out at the value nearest the other end that the
        // next column holds too: a band of columns is drawn in one stroke a column.
        const bool downFirst = enter - lo <= hi - enter;
        const double last = downFirst ? hi : lo;
        double exit = last;
        if (next < count) {
            const double shared = std::max(lo, low[std::size_t(next)]), sharedTo = std::min(hi, high[std::size_t(next)]);
            // Spans 0..10 then 4..6 share 4..6, so a stroke ending at 10 comes back to 6. Spans
            // 0..2 then 5..7 share nothing: the exit is 2, and the next stroke starts from there,
            // below its own span.
            exit = shared <= sharedTo ? std::clamp(last, shared, sharedTo) : std::clamp(low[std::size_t(next)], lo, hi);
        }
        const double at = columns.At(c + 0.5);
        add(at, enter);
        add(at, downFirst ? lo : hi);
        add(at, last);
        add(at, exit);
        enter = exit;
        c = next;
    }
}

void ReduceSamples(const double* x, const double* y, std::size_t n, const Columns& columns, std::size_t runsPerColumn,
                   std::vector<double>& outX, std::vector<double>& outY, WorkCount& work) {
    const std::size_t limit = runsPerColumn * 4 * std::size_t(columns.Count());
    auto emitRun = [&](std::size_t first, std::size_t low, std::size_t high, std::size_t last) {
        // In index order the points follow the curve, and repeats are adjacent, so a run of one
        // sample gives one point.
        const std::size_t kept[4] = {first, std::min(low, high), std::max(low, high), last};
        for (std::size_t k = 0; k < 4; ++k) {
            if (k > 0 && kept[k] == kept[k - 1]) continue;
            outX.push_back(x[kept[k]]);
            outY.push_back(y[kept[k]]);
        }
        return outX.size() <= limit;
    };
    bool open = false, full = false;
    std::size_t first = 0, low = 0, high = 0, last = 0;
    int column = 0;
    for (std::size_t i : work.Over(0, n)) {
        if (!FiniteSample(x, y, i)) continue;
        const int c = columns.Of(x[i]);
        if (open && c == column) {
            if (y[i] < y[low]) low = i;
            if (y[i] > y[high]) high = i;
            last = i;
            continue;
        }
        if (open && !emitRun(first, low, high, last)) {
            full = true;
            break;
        }
        open = true;
        first = low = high = last = i;
        column = c;
    }
    if (!open) return;
    // The last run is still open after the loop and can itself exceed the limit.
    if (!full && emitRun(first, low, high, last)) return;
    outX.clear();
    outY.clear();
    std::vector<double> lows, highs;
    CellSpans(x, y, n, columns, lows, highs, work);
    EmitSpans(lows, highs, columns, outX, outY, work);
}

}  // namespace chart::reduction
