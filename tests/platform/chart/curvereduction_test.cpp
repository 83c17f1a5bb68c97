#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/chart/CurveReduction.h"
#include "tests/support/HostileCurves.h"

namespace {

using testsupport::HostileCurve;

// What a polyline inks in each of `columns` pixel columns over [from, to]: the lowest and highest
// value of its samples in the column (a sample on an edge in the column right of it) and of its
// segments where they cross the column. Samples with a non-finite value are left out, the line
// joining their finite neighbours. Worked in long double, whose range holds the differences of
// any two doubles.
struct Span {
    long double lo = std::numeric_limits<long double>::infinity(), hi = -lo;
    bool Empty() const { return !(lo <= hi); }
    void Add(long double v) { lo = std::min(lo, v), hi = std::max(hi, v); }
};
std::vector<Span> InkedSpans(const std::vector<double>& x, const std::vector<double>& y, double from, double to,
                             int columns) {
    std::vector<Span> spans(static_cast<std::size_t>(columns));
    auto position = [&](double v) {
        const long double u = (static_cast<long double>(v) - from) / (static_cast<long double>(to) - from) * columns;
        return std::clamp(u, 0.0L, static_cast<long double>(columns));
    };
    bool previous = false;
    long double pu = 0, py = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
        const long double u = position(x[i]), v = y[i];
        spans[std::size_t(std::min(int(u), columns - 1))].Add(v);
        if (previous && u != pu) {
            const long double a = std::min(u, pu), b = std::max(u, pu);
            const long double ya = u < pu ? v : py, yb = u < pu ? py : v;
            for (int c = std::max(0, int(a) - 1); c < columns && c <= int(b); ++c) {
                const long double l = std::max(a, static_cast<long double>(c)), r = std::min(b, c + 1.0L);
                if (l > r) continue;
                spans[std::size_t(c)].Add(ya + (yb - ya) * (l - a) / (b - a));
                spans[std::size_t(c)].Add(ya + (yb - ya) * (r - a) / (b - a));
            }
        }
        previous = true, pu = u, py = v;
    }
    return spans;
}

struct Reduced {
    std::vector<double> x, y;
};
Reduced Reduce(const HostileCurve& c, double from, double to, int columns) {
    Reduced r;
    chart::ReduceCurve(c.x.data(), c.y.data(), c.Size(), from, to, columns, r.x, r.y);
    return r;
}

// Whatever the curve, what it is reduced to inks each column from the same lowest to the same
// highest value as the whole curve, in at most sixteen points a column and no non-finite value.
void ExpectSameColumns(const HostileCurve& c, double from, double to, int columns) {
    const std::string what = c.name + " in " + std::to_string(columns) + " columns";
    const Reduced r = Reduce(c, from, to, columns);
    EXPECT_LE(r.x.size(), 16 * std::size_t(columns)) << what;
    ASSERT_EQ(r.x.size(), r.y.size()) << what;
    for (std::size_t i = 0; i < r.x.size(); ++i)
        ASSERT_TRUE(std::isfinite(r.x[i]) && std::isfinite(r.y[i])) << what << ": point " << i;
    const std::vector<Span> whole = InkedSpans(c.x, c.y, from, to, columns);
    const std::vector<Span> drawn = InkedSpans(r.x, r.y, from, to, columns);
    for (int k = 0; k < columns; ++k) {
        const Span& w = whole[std::size_t(k)];
        const Span& d = drawn[std::size_t(k)];
        ASSERT_EQ(w.Empty(), d.Empty()) << what << ": column " << k;
        if (w.Empty()) continue;
        // Rounding apart: a millionth of the column's span and a few units in the last place.
        const double magnitude = double(std::max(std::abs(w.lo), std::abs(w.hi)));
        const long double tolerance = 1e-6L * (w.hi - w.lo) + 8 * (std::nextafter(magnitude, HUGE_VAL) - magnitude);
        EXPECT_NEAR(double(d.lo), double(w.lo), double(tolerance)) << what << ": lowest in column " << k;
        EXPECT_NEAR(double(d.hi), double(w.hi), double(tolerance)) << what << ": highest in column " << k;
    }
}

// Each hostile curve, in fewer columns than it has samples and in more, over its finite X range.
TEST(CurveReductionTest, EveryHostileCurveKeepsEachColumnsExtremesInBoundedPoints) {
    for (const HostileCurve& c : testsupport::HostileCurves()) {
        const HostileCurve::Range xs = c.XRange();
        const double from = xs.Empty() ? 0.0 : xs.lo, to = xs.Empty() || xs.hi == xs.lo ? from + 1.0 : xs.hi;
        for (int columns : {1, 7, 40, 150, 1600, 2500}) ExpectSameColumns(c, from, to, columns);
        if (!c.HasFiniteSample()) {
            EXPECT_TRUE(Reduce(c, from, to, 150).x.empty()) << c.name;
        }
    }
}

// Further curves: long segments and short ones mixed, columns over part of the curve, samples on
// the column edges. Their X values are multiples of a power of two, whose column positions are
// exact, so that no sample lies on another side of an edge by a rounding.
TEST(CurveReductionTest, CurvesOfEveryOrderKeepEachColumnsExtremes) {
    std::uint32_t seed = 7;
    auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    };
    std::vector<HostileCurve> cases;
    HostileCurve jumps{"random X and Y", {}, {}};
    for (int i = 0; i < 5000; ++i) jumps.x.push_back(random()), jumps.y.push_back(1000 * random() - 500);
    cases.push_back(jumps);
    HostileCurve walk{"a walk with rare long jumps", {}, {}};
    for (int i = 0; i < 20000; ++i) {
        const double last = walk.x.empty() ? 0.5 : walk.x.back();
        walk.x.push_back(i % 97 == 0 ? random() : std::clamp(last + (random() - 0.5) / 512, 0.0, 1.0));
        walk.y.push_back(std::sin(i / 300.0) + 0.1 * random());
    }
    cases.push_back(walk);
    // Sixty-fourths, which lie on the edges of 64 columns, and of 3 and 100 columns too.
    HostileCurve edges{"samples on the column edges", {}, {}};
    for (int i = 0; i < 4000; ++i) edges.x.push_back(double((i * 37) % 65) / 64.0), edges.y.push_back(double(i % 13));
    cases.push_back(edges);
    HostileCurve zigzag{"a zigzag over the whole width, each sweep its own height", {}, {}};
    for (int i = 0; i < 3000; ++i) zigzag.x.push_back(i % 2), zigzag.y.push_back(std::sin(i * 0.37) * (1 + i % 11));
    cases.push_back(zigzag);
    for (const HostileCurve& c : cases) {
        for (int columns : {3, 64, 100, 1000}) {
            ExpectSameColumns(c, 0.0, 1.0, columns);
            ExpectSameColumns(c, 0.25, 0.75, columns);  // samples outside go to the nearest column
        }
    }
}

// A time series longer than the columns keeps of each column its first, smallest, largest and
// last sample, in their order; so does a curve that passes each column twice. One no longer than
// the columns is kept whole but for its non-finite samples.
TEST(CurveReductionTest, ATimeSeriesKeepsItsOwnSamplesInTheirOrder) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    HostileCurve c{"ten columns of four samples", {}, {}};
    for (int i = 0; i < 40; ++i) c.x.push_back(i), c.y.push_back(double((i * 7) % 11));
    c.y[4] = nan;  // the second column's first sample
    const Reduced r = Reduce(c, 0, 40, 10);
    std::vector<double> expectedX, expectedY;
    for (int col = 0; col < 10; ++col) {
        std::vector<int> kept;
        int first = -1, low = -1, high = -1, last = -1;
        for (int i = 4 * col; i < 4 * col + 4; ++i) {
            if (std::isnan(c.y[std::size_t(i)])) continue;
            if (first < 0) first = low = high = i;
            if (c.y[std::size_t(i)] < c.y[std::size_t(low)]) low = i;
            if (c.y[std::size_t(i)] > c.y[std::size_t(high)]) high = i;
            last = i;
        }
        for (int i : {first, std::min(low, high), std::max(low, high), last})
            if (kept.empty() || kept.back() != i) kept.push_back(i);
        for (int i : kept) expectedX.push_back(c.x[std::size_t(i)]), expectedY.push_back(c.y[std::size_t(i)]);
    }
    EXPECT_EQ(r.x, expectedX);
    EXPECT_EQ(r.y, expectedY);

    // A loading and unloading curve passes each column twice: it keeps its own samples in their
    // order, and so the room between its two branches stays blank.
    HostileCurve loop{"loading and unloading", {}, {}};
    for (int i = 0; i <= 2000; ++i) {
        const double d = i <= 1000 ? i / 1000.0 : (2000 - i) / 1000.0;
        loop.x.push_back(d), loop.y.push_back(i <= 1000 ? 50 * d * d : 50 * d);
    }
    const Reduced branches = Reduce(loop, 0, 1, 100);
    EXPECT_LT(branches.x.size(), loop.Size() / 2);
    std::size_t next = 0;
    for (std::size_t k = 0; k < branches.x.size(); ++k) {
        while (next < loop.Size() && (loop.x[next] != branches.x[k] || loop.y[next] != branches.y[k])) ++next;
        ASSERT_LT(next, loop.Size()) << "(" << branches.x[k] << ", " << branches.y[k] << ") is not the next sample kept";
    }

    const Reduced whole = Reduce(c, 0, 40, 40);
    std::vector<double> finiteY = c.y;
    finiteY.erase(finiteY.begin() + 4);
    EXPECT_EQ(whole.y, finiteY);
    EXPECT_EQ(whole.x.size(), 39u);
}

}  // namespace
