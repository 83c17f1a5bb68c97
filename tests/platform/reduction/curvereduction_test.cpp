#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/reduction/CurveReduction.h"
#include "platform/reduction/ReductionWork.h"
#include "tests/support/CurveCells.h"
#include "tests/support/HostileCurves.h"
#include "tests/support/UniformDraws.h"

namespace {

using testsupport::HostileCurve;
using testsupport::Uniform;

// What a polyline inks in each of `columns` pixel columns over [from, to], each column widened by
// `widen` of a column on both sides: the lowest and highest value of its samples in the column and
// of its segments where they cross it. The first and the last column reach on beyond the others:
// what lies outside [from, to] is drawn in the nearer one. Samples with a non-finite value are
// left out, the line joining their finite neighbours. Worked in long double, whose range holds the
// differences of any two doubles.
struct Span {
    long double lo = std::numeric_limits<long double>::infinity(), hi = -lo;
    bool Empty() const { return !(lo <= hi); }
    void Add(long double v) { lo = std::min(lo, v), hi = std::max(hi, v); }
};
std::vector<Span> InkedSpans(const std::vector<double>& x, const std::vector<double>& y, double from, double to,
                             int columns, long double widen = 0) {
    std::vector<Span> spans(static_cast<std::size_t>(columns));
    constexpr long double inf = std::numeric_limits<long double>::infinity();
    auto position = [&](double v) { return (static_cast<long double>(v) - from) / (static_cast<long double>(to) - from) * columns; };
    auto window = [&](int c) {
        return std::pair(c == 0 ? -inf : c - widen, c == columns - 1 ? inf : c + 1 + widen);
    };
    // The columns whose windows may reach [a, b].
    auto reach = [&](long double a, long double b) {
        const long double first = std::clamp(std::floor(a - 1 - widen), 0.0L, static_cast<long double>(columns - 1));
        const long double last = std::clamp(std::ceil(b + widen), 0.0L, static_cast<long double>(columns - 1));
        return std::pair(int(first), int(last));
    };
    bool previous = false;
    long double pu = 0, py = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
        const long double u = position(x[i]), v = y[i];
        for (auto [c, last] = reach(u, u); c <= last; ++c)
            if (const auto [l, r] = window(c); l <= u && u <= r) spans[std::size_t(c)].Add(v);
        if (previous && u != pu) {
            const long double a = std::min(u, pu), b = std::max(u, pu);
            const long double ya = u < pu ? v : py, yb = u < pu ? py : v;
            for (auto [c, last] = reach(a, b); c <= last; ++c) {
                const auto [wl, wr] = window(c);
                const long double l = std::max(a, wl), r = std::min(b, wr);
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

// Whatever the curve, what it is reduced to inks each column at least from the lowest to the
// highest value the whole curve takes there, and nothing the curve does not take within a quarter
// of a column of it (of a column as wide as the columns would be over the curve's X range, where
// they span less); in at most sixteen points a column and no non-finite value.
void ExpectSameColumns(const HostileCurve& c, double from, double to, int columns) {
    const std::string what = c.name + " in " + std::to_string(columns) + " columns";
    const Reduced r = Reduce(c, from, to, columns);
    EXPECT_LE(r.x.size(), 16 * std::size_t(columns)) << what;
    ASSERT_EQ(r.x.size(), r.y.size()) << what;
    for (std::size_t i = 0; i < r.x.size(); ++i)
        ASSERT_TRUE(std::isfinite(r.x[i]) && std::isfinite(r.y[i])) << what << ": point " << i;
    const std::vector<Span> whole = InkedSpans(c.x, c.y, from, to, columns);
    const HostileCurve::Range xs = c.XRange();
    const long double part = xs.Empty() ? 1.0L : (static_cast<long double>(xs.hi) - xs.lo) / (static_cast<long double>(to) - from);
    const std::vector<Span> near = InkedSpans(c.x, c.y, from, to, columns, 0.25L * std::max(1.0L, part));
    const std::vector<Span> drawn = InkedSpans(r.x, r.y, from, to, columns);
    // Rounding apart: a millionth of the span and a few units in the last place.
    auto tolerance = [](const Span& s) {
        const double magnitude = double(std::max(std::abs(s.lo), std::abs(s.hi)));
        return 1e-6L * (s.hi - s.lo) + 8 * (std::nextafter(magnitude, HUGE_VAL) - magnitude);
    };
    for (int k = 0; k < columns; ++k) {
        const Span& w = whole[std::size_t(k)];
        const Span& d = drawn[std::size_t(k)];
        if (w.Empty()) {
            EXPECT_TRUE(near[std::size_t(k)].Empty() || d.Empty() || (d.lo >= near[std::size_t(k)].lo && d.hi <= near[std::size_t(k)].hi)) << what << ": column " << k;
            continue;
        }
        ASSERT_FALSE(d.Empty()) << what << ": column " << k;
        EXPECT_LE(double(d.lo), double(w.lo + tolerance(w))) << what << ": lowest in column " << k;
        EXPECT_GE(double(d.hi), double(w.hi - tolerance(w))) << what << ": highest in column " << k;
        const Span& n = near[std::size_t(k)];
        EXPECT_GE(double(d.lo), double(n.lo - tolerance(n))) << what << ": below the curve near column " << k;
        EXPECT_LE(double(d.hi), double(n.hi + tolerance(n))) << what << ": above the curve near column " << k;
    }
}

// A curve whose X goes back and forth over the first 1024 of 1600 columns, between -1 and 1 in
// each, then rises on one segment over two columns far to the right where its samples lie at 0:
// every column keeps the curve's own lowest and highest value, the rise included, though it lies
// within the values every column to its left holds (between 16 and 32 samples a column, the
// columns drawn as the spans of the segments through them).
TEST(CurveReductionTest, ARiseOnOneSegmentPastTheFirstThousandColumnsIsKept) {
    constexpr int kColumns = 1600;
    // The X of a column position, a multiple of 2^-20, whose position is exact.
    auto at = [](double u) { return std::round(u / kColumns * 1048576.0) / 1048576.0; };
    Uniform random{17u};
    std::vector<double> x, y;
    std::vector<int> order(1024);
    for (int round = 0; round <= 22; ++round) {
        for (int c = 0; c < 1024; ++c) order[std::size_t(c)] = c;
        if (round < 22)
            for (std::size_t k = order.size(); k > 1; --k) std::swap(order[k - 1], order[std::size_t(random() * double(k))]);
        for (int c : order) x.push_back(at(c + 0.25)), y.push_back(-1), x.push_back(at(c + 0.75)), y.push_back(1);
    }
    for (int k = 0; k < 4; ++k) {
        const double u[] = {1200.5, 1203.5, 1203.75, 1202.5, 1201.5}, v[] = {0, 0.9, 0, 0, 0};
        for (int i = 0; i < 5; ++i) x.push_back(at(u[i])), y.push_back(v[i]);
    }
    ASSERT_EQ(x.size(), 47124u);
    std::vector<double> rx, ry;
    chart::ReduceCurve(x.data(), y.data(), x.size(), 0, 1, kColumns, rx, ry);
    const std::vector<testsupport::CellValues> want = testsupport::CurveCells(x, y, 0, 1, kColumns);
    const std::vector<testsupport::CellValues> got = testsupport::CurveCells(rx, ry, 0, 1, kColumns);
    ASSERT_GT(double(want[1202].high), 0.7);  // the rise, as the samples give it
    for (std::size_t c = 0; c < want.size(); ++c)
        EXPECT_TRUE(testsupport::SameCell(want[c], got[c])) << testsupport::DescribeCell(c, want[c], got[c]);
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
    Uniform random{7u};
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
    // Y a function of X, X in random order: each column's samples reach only near the curve, and
    // every segment is a chord across many columns.
    HostileCurve shuffled{"a shuffled time series", {}, {}};
    for (int i = 0; i < 5000; ++i) {
        shuffled.x.push_back(random());
        shuffled.y.push_back(500 * std::sin(6.283185307179586 * 5 * shuffled.x.back()) + random());
    }
    cases.push_back(shuffled);
    HostileCurve steps{"a random walk", {}, {}};
    for (int i = 0; i < 20000; ++i) {
        steps.x.push_back((steps.x.empty() ? 0.5 : steps.x.back()) + (random() - 0.5) / 256);
        steps.y.push_back(std::sin(i / 3000.0) + 0.1 * random());
    }
    cases.push_back(steps);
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

// Curves long enough for their segments to be taken in parts at once keep each column's extremes
// as a curve taken whole does.
TEST(CurveReductionTest, LongCurvesTakenInPartsKeepEachColumnsExtremes) {
    Uniform random{11u};
    constexpr std::size_t kSamples = 1100000;
    HostileCurve jumps{"random X and Y", {}, {}}, walk{"a walk with rare long jumps", {}, {}};
    for (std::size_t i = 0; i < kSamples; ++i) {
        jumps.x.push_back(random()), jumps.y.push_back(1000 * random() - 500);
        const double last = walk.x.empty() ? 0.5 : walk.x.back();
        walk.x.push_back(i % 97 == 0 ? random() : std::clamp(last + (random() - 0.5) / 512, 0.0, 1.0));
        // Its lowest and highest values come late, in the last part.
        walk.y.push_back(std::sin(double(i) / 3000.0) * (1 + double(i) / double(kSamples)) + 0.1 * random());
    }
    ExpectSameColumns(jumps, 0.0, 1.0, 16);
    ExpectSameColumns(walk, 0.0, 1.0, 64);
    ExpectSameColumns(walk, 0.25, 0.75, 300);

    // The segment into the first sample of a part is taken too: X goes back and forth at Y 0, but
    // for a spike at each sample where one of two, three or four parts begins (none of them a
    // sample whose segment goes into the envelopes first), rising over a column that no other
    // segment reaches above 0.
    constexpr std::size_t kLong = (std::size_t(1) << 21) + 7;
    HostileCurve seams{"spikes where the parts meet", std::vector<double>(kLong), std::vector<double>(kLong, 0.0)};
    for (std::size_t i = 0; i < kLong; ++i) seams.x[i] = double(i % 2);
    const std::size_t starts[] = {kLong / 4, kLong / 3, kLong / 2, kLong / 3 * 2, kLong / 4 * 3};
    for (std::size_t k = 0; k < std::size(starts); ++k) {
        const std::size_t b = starts[k];
        seams.x[b - 1] = double(2 * k) / 16, seams.x[b] = seams.x[b + 1] = double(2 * k + 1) / 16;
        seams.y[b] = 100.0 * double(k + 1);
    }
    const Reduced r = Reduce(seams, 0, 1, 16);
    const std::vector<Span> drawn = InkedSpans(r.x, r.y, 0, 1, 16);
    for (std::size_t k = 0; k < std::size(starts); ++k)
        EXPECT_GE(double(drawn[2 * k].hi), 99.0 * double(k + 1)) << "the spike at sample " << starts[k];
}

// A curve whose Y follows X in random order (each segment a chord across the columns) and a random
// walk in small steps, both long enough for each part of their segments to tighten what it
// checks the segments against as it goes: they keep each column's extremes, in a few steps a
// sample.
TEST(CurveReductionTest, ChordsAcrossTheColumnsAndAWalkKeepEachColumnsExtremesInAFewStepsASample) {
    Uniform random{5u};
    constexpr std::size_t kSamples = 2500000;
    struct Case {
        HostileCurve curve;
        std::uint64_t stepsPerSample;
        int columns;  // few where each segment crosses many, which the reference takes one by one
    };
    Case shuffled{{"a shuffled time series", std::vector<double>(kSamples), std::vector<double>(kSamples)}, 16, 16};
    Case walk{{"a random walk", std::vector<double>(kSamples), std::vector<double>(kSamples)}, 8, 64};
    for (std::size_t i = 0; i < kSamples; ++i) {
        const double x = 1e12 * random();
        shuffled.curve.x[i] = x, shuffled.curve.y[i] = 500 * std::sin(6.283185307179586 * 5 * x / 1e12) + random();
        walk.curve.x[i] = (i ? walk.curve.x[i - 1] : 0.0) + random() - 0.5;
        walk.curve.y[i] = 100 * std::sin(12.0 * double(i) / double(kSamples)) + 25 * random();
    }
    for (const Case* c : {&shuffled, &walk}) {
        const HostileCurve::Range xs = c->curve.XRange();
        const chart::CurveSummary summary(c->curve.x.data(), c->curve.y.data(), kSamples);
        EXPECT_LE(summary.Steps(), c->stepsPerSample * kSamples) << c->curve.name;
        ExpectSameColumns(c->curve, xs.lo, xs.hi, c->columns);
        ExpectSameColumns(c->curve, xs.lo + (xs.hi - xs.lo) / 4, xs.hi - (xs.hi - xs.lo) / 4, 3 * c->columns);
    }
    // On one core, in one part, few of the shuffled series' segments cost more than a step.
    cpu_set_t all, one;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const chart::CurveSummary alone(shuffled.curve.x.data(), shuffled.curve.y.data(), kSamples);
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_LE(alone.Steps(), 15 * kSamples / 2);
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

// Each column of a time series keeps its first finite sample, its first smallest, its first
// largest and its last, in their order, whether it holds a few samples or many: the values repeat
// (the first of equal ones is kept) and some samples are NaN, whole columns of them in places.
TEST(CurveReductionTest, EachColumnOfATimeSeriesKeepsItsFirstExtremesAndLast) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr int kColumns = 64;
    Uniform random{7u};
    for (const std::size_t perColumn : {3u, 40u, 128u, 129u, 700u}) {
        HostileCurve c{"a time series", {}, {}};
        // Each sample well inside its column of [0, kColumns].
        for (int column = 0; column < kColumns; ++column)
            for (std::size_t j = 0; j < perColumn; ++j) {
                c.x.push_back(column + (double(j) + 0.5) / double(perColumn + 1));
                c.y.push_back(column % 9 == 4 || random() < 0.05 ? nan : double(int(random() * 4)));
            }
        std::vector<double> expectedX, expectedY;
        for (int column = 0; column < kColumns; ++column) {
            std::size_t first = 0, low = 0, high = 0, last = 0;
            bool any = false;
            for (std::size_t i = std::size_t(column) * perColumn; i < std::size_t(column + 1) * perColumn; ++i) {
                if (std::isnan(c.y[i])) continue;
                if (!any) first = low = high = i, any = true;
                if (c.y[i] < c.y[low]) low = i;
                if (c.y[i] > c.y[high]) high = i;
                last = i;
            }
            if (!any) continue;
            for (std::size_t i : {first, std::min(low, high), std::max(low, high), last})
                if (expectedX.empty() || expectedX.back() != c.x[i]) expectedX.push_back(c.x[i]), expectedY.push_back(c.y[i]);
        }
        const Reduced r = Reduce(c, 0, kColumns, kColumns);
        EXPECT_EQ(r.x, expectedX) << perColumn << " samples a column";
        EXPECT_EQ(r.y, expectedY) << perColumn << " samples a column";
    }
}

}  // namespace

namespace {

// The count of a piece of work takes each index a loop reaches once: up to where it breaks off,
// or all of them at once for a loop that takes them all.
TEST(CurveReductionTest, AWorkCountTakesEachIndexALoopReachesOnce) {
    chart::WorkCount work;
    std::size_t reached = 0;
    for (std::size_t i : work.Over(3, 10)) {
        if (i == 6) break;
        ++reached;
    }
    EXPECT_EQ(work.Steps(), 4u);
    for (std::size_t i : work.OverWhole(3, 10)) reached += i;
    EXPECT_EQ(work.Steps(), 11u);
    for ([[maybe_unused]] std::size_t i : work.OverWhole(10, 3)) ++reached;
    EXPECT_EQ(work.Steps(), 11u);
    EXPECT_EQ(reached, 3u + (3 + 4 + 5 + 6 + 7 + 8 + 9));
}

// A Plot reads a curve's samples a few times to summarise them; each width is then drawn from the
// summary, at a cost of the columns, whatever the order of X and however long the curve.
TEST(CurveReductionTest, APlotReadsTheSamplesAFewTimesAndEachWidthCostsItsColumns) {
    constexpr std::size_t kSamples = 1000000;
    Uniform random{99u};
    struct Order {
        const char* name;
        double (*x)(std::size_t i, double previous, double random);
        bool oneWay;
    };
    const Order orders[] = {
        {"a time series", [](std::size_t i, double, double) { return double(i); }, true},
        {"descending", [](std::size_t i, double, double) { return -1e-3 * double(i); }, true},
        {"alternating 0 and 1e12", [](std::size_t i, double, double) { return i % 2 ? 1e12 : 0.0; }, false},
        {"random", [](std::size_t, double, double r) { return 1e12 * r; }, false},
        {"a loop of 100 turns", [](std::size_t i, double, double) { return std::cos(100 * 6.283185307179586 * double(i) / 1e6); }, false},
        {"a random walk", [](std::size_t, double previous, double r) { return std::fmod(previous + 0.01 * r, 1.0); }, false},
    };
    std::vector<double> x(kSamples), y(kSamples), rx, ry;
    for (const Order& order : orders) {
        for (std::size_t i = 0; i < kSamples; ++i) {
            x[i] = order.x(i, i ? x[i - 1] : 0.0, random());
            y[i] = 500.0 * std::sin(6.283185307179586 * double(i) / double(kSamples)) + random();
        }
        const chart::CurveSummary summary(x.data(), y.data(), kSamples);
        // The range is every sample's, also where X turns too often for its stretches to be kept.
        EXPECT_EQ(summary.XMin(), *std::min_element(x.begin(), x.end())) << order.name;
        EXPECT_EQ(summary.XMax(), *std::max_element(x.begin(), x.end())) << order.name;
        EXPECT_EQ(summary.YMin(), *std::min_element(y.begin(), y.end())) << order.name;
        EXPECT_EQ(summary.YMax(), *std::max_element(y.begin(), y.end())) << order.name;
        // One pass for X one way; for X back and forth a second, with a few steps a sample for the
        // segments that cross many buckets.
        EXPECT_LE(summary.Steps(), (order.oneWay ? 2 : 32) * kSamples) << order.name;
        // Given the range beforehand, the summary draws the same.
        const chart::CurveSummary::Range range{summary.XMin(), summary.XMax(), summary.YMin(), summary.YMax()};
        const chart::CurveSummary known(x.data(), y.data(), kSamples, &range);
        std::vector<double> kx, ky;
        for (int columns : {1600, 1200, 800, 1900, 333, 2000, 1000}) {
            const std::uint64_t before = summary.Steps();
            summary.Reduce(summary.XMin(), summary.XMax(), columns, rx, ry);
            EXPECT_LE(summary.Steps() - before, 256u * std::uint64_t(columns)) << order.name << " in " << columns << " columns";
            EXPECT_GT(rx.size(), std::size_t(columns)) << order.name;
            known.Reduce(range.xMin, range.xMax, columns, kx, ky);
            EXPECT_TRUE(kx == rx && ky == ry) << order.name << " in " << columns << " columns, the range given";
        }
    }
}

}  // namespace

namespace {

// Two threads reducing one summary at once each get what a Reduce alone gives, and every step of
// both is counted.
TEST(CurveReductionTest, TwoThreadsReduceOneSummaryAtOnce) {
    constexpr std::size_t kSamples = 200000;
    std::vector<double> x(kSamples), y(kSamples);
    std::uint32_t seed = 3;
    for (std::size_t i = 0; i < kSamples; ++i) {
        seed = seed * 1664525u + 1013904223u;
        x[i] = double(seed >> 8), y[i] = std::sin(double(i) / 1000.0);
    }
    const chart::CurveSummary summary(x.data(), y.data(), kSamples);
    std::vector<double> aloneX, aloneY;
    std::uint64_t before = summary.Steps();
    summary.Reduce(summary.XMin(), summary.XMax(), 1000, aloneX, aloneY);
    const std::uint64_t stepsAlone = summary.Steps() - before;
    ASSERT_FALSE(aloneX.empty());

    constexpr int kRounds = 200;
    before = summary.Steps();
    auto reduce = [&](std::vector<double>& rx, std::vector<double>& ry, int& same) {
        for (int k = 0; k < kRounds; ++k) {
            summary.Reduce(summary.XMin(), summary.XMax(), 1000, rx, ry);
            same += rx == aloneX && ry == aloneY;
        }
    };
    std::vector<double> ax, ay, bx, by;
    int sameA = 0, sameB = 0;
    std::thread other([&] { reduce(bx, by, sameB); });
    reduce(ax, ay, sameA);
    other.join();
    EXPECT_EQ(sameA, kRounds);
    EXPECT_EQ(sameB, kRounds);
    EXPECT_EQ(summary.Steps() - before, 2 * kRounds * stepsAlone);
}

}  // namespace
