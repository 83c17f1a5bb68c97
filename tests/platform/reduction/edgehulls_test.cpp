#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/reduction/EdgeHulls.h"
#include "tests/support/UniformDraws.h"

namespace edgehulls_test {
namespace {

using chart::reduction::EdgeHulls;
using chart::reduction::Segment;
using chart::reduction::Span;
using chart::reduction::WholeHulls;

using testsupport::Uniform;

// Low bounds along a sine's one and a half periods, bent both ways, with a jitter of 0.001: the
// bounds a dense curve leaves along its lower edge. The high bounds are the same, raised by 1000.
constexpr int kCount = 4097;
double Curve(double e) { return -500 * std::sin(6.283185307179586 * 1.5 * e / kCount); }

std::vector<Span> Bounds(Uniform& random) {
    std::vector<Span> edges(kCount, Span{0, 0});
    for (int e = 1; e < kCount; ++e) {
        const double low = Curve(e) + 0.001 * random();
        edges[std::size_t(e)] = {low, low + 1000};
    }
    return edges;
}

Segment Between(double a, double ya, double b, double yb) { return {a, ya, yb, 1 / (b - a)}; }

// Whether s stays at or above every low bound (upper: at or below every high bound) it crosses,
// edge by edge.
bool WithinAll(const std::vector<Span>& edges, const Segment& s, int first, int last, bool upper) {
    for (int e = first; e <= last; ++e) {
        const Span& bound = edges[std::size_t(e)];
        if (upper ? s.At(e) > bound.high : s.At(e) < bound.low) return false;
    }
    return true;
}

// A segment held lies within every bound it crosses; one that hugs the bounds where they bend one
// way, a hundredth above them at its ends, is held, on either side of a bend the other way.
TEST(EdgeHullsTest, ASegmentHeldStaysWithinEveryBoundAndOneHuggingABentRowIsHeld) {
    Uniform random{7u};
    const std::vector<Span> edges = Bounds(random);
    chart::WorkCount work;
    EdgeHulls low, high;
    low.Build(edges, kCount, false, work);
    high.Build(edges, kCount, true, work);

    // The curve is convex where it is below 0 (up to kCount / 3, and from 2 kCount / 3) and concave
    // where it is above: chords of its values lie above it there, below it here. The stretches
    // keep clear of where the bend turns, which the pieces may not reach.
    struct Stretch {
        const char* what;
        int from, to;
        bool upper;
    };
    const Stretch stretches[] = {
        {"the low bounds where they bend up, from the row's start", 1, kCount / 4, false},
        {"the low bounds where they bend up, to the row's end", 3 * kCount / 4, kCount - 1, false},
        {"the high bounds where they bend down", 3 * kCount / 8, 5 * kCount / 8, true},
    };
    for (const Stretch& stretch : stretches) {
        SCOPED_TRACE(stretch.what);
        int held = 0, tried = 0;
        for (int k = 0; k < 2000; ++k) {
            const double span = stretch.to - stretch.from;
            double a = stretch.from + span * random(), b = stretch.from + span * random();
            if (b - a < 64) continue;
            ++tried;
            const double sign = stretch.upper ? -1 : 1, raise = stretch.upper ? 1000 : 0;
            const Segment s = Between(a, Curve(a) + raise + sign * 0.011, b, Curve(b) + raise + sign * 0.011);
            const int first = int(std::ceil(a)), last = int(std::floor(b));
            ASSERT_TRUE(WithinAll(edges, s, first, last, stretch.upper)) << a << " " << b;
            held += (stretch.upper ? high : low).Hold(s, first, last, work);
        }
        EXPECT_GE(held, tried * 99 / 100) << held << " of " << tried;
    }

    // Segments anywhere, near the bounds or through them: none that passes a bound is held.
    for (int k = 0; k < 20000; ++k) {
        double a = 1 + (kCount - 2) * random(), b = 1 + (kCount - 2) * random();
        if (b < a) std::swap(a, b);
        if (b - a < 1) continue;
        const bool upper = k % 2 == 1;
        const double raise = upper ? 1000 : 0, near = 0.02 * (random() - 0.5), far = 100 * (random() - 0.5);
        const double ya = Curve(a) + raise + (k % 3 == 0 ? far : near), yb = Curve(b) + raise + near;
        const Segment s = Between(a, ya, b, yb);
        const int first = int(std::ceil(a)), last = int(std::floor(b));
        if ((upper ? high : low).Hold(s, first, last, work)) {
            ASSERT_TRUE(WithinAll(edges, s, first, last, upper)) << a << " " << ya << " " << b << " " << yb;
        }
    }
}

// An edge without a bound (an empty cell's, which any value passes) holds no segment over it, and
// takes no other with it, also where the values lie farther apart than a double reaches.
TEST(EdgeHullsTest, AnEdgeWithoutABoundHoldsNoSegmentOverItAndSpoilsNoOther) {
    const auto bowl = [](double e) { return (e - 2048) * (e - 2048) / 1000; };
    std::vector<Span> edges(kCount, Span{0, 0});
    for (int e = 1; e < kCount; ++e) edges[std::size_t(e)] = {bowl(e), bowl(e) + 1000};
    const double inf = std::numeric_limits<double>::infinity();
    for (int e = 2000; e < 2010; ++e) edges[std::size_t(e)] = {inf, -inf};
    chart::WorkCount work;
    EdgeHulls low;
    low.Build(edges, kCount, false, work);
    const auto above = [&](double a, double b) { return Between(a, bowl(a) + 0.01, b, bowl(b) + 0.01); };
    EXPECT_FALSE(low.Hold(above(1990.5, 2020.5), 1991, 2020, work));
    EXPECT_FALSE(low.Hold(above(2004.5, 2005.5), 2005, 2005, work));
    EXPECT_TRUE(low.Hold(above(100.5, 1999.5), 101, 1999, work));
    EXPECT_TRUE(low.Hold(above(2010.5, 4000.5), 2011, 4000, work));
    // Nor where the bounds lie farther apart than a double reaches: low bounds near the lowest
    // double but for one edge in 50 near the highest, more of them than the row is cut into
    // pieces. A segment between the two passes below every one of those edges it crosses.
    std::vector<Span> far(kCount, Span{-1.5e308, inf});
    for (int e = 50; e < kCount; e += 50) far[std::size_t(e)].low = 1.6e308;
    EdgeHulls farLow;
    farLow.Build(far, kCount, false, work);
    for (int a = 1; a + 60 < kCount; a += 50)
        EXPECT_FALSE(farLow.Hold(Between(a + 0.5, 1.55e308, a + 60.5, 1.55e308), a + 1, a + 60, work)) << a;
}

// The whole row's hulls: a segment between two samples above a row of low bounds bent up (and
// below high bounds bent down), a hundredth clear of them at its samples, is held on that side
// wherever it lies; none held on a side passes a bound of it, near the bounds or far, nor where a
// bound is missing or the values are too large to take apart.
TEST(EdgeHullsTest, TheWholeRowsHullsHoldASegmentClearOfABentRowAndNoneThatPassesABound) {
    Uniform random{11u};
    const auto bowl = [](double u) { return (u - 2048) * (u - 2048) / 4000; };
    std::vector<Span> edges(kCount, Span{0, 0});
    for (int e = 1; e < kCount; ++e) {
        const double jitter = 0.001 * random();
        edges[std::size_t(e)] = {bowl(e) + jitter, 5000 - bowl(e) - jitter};
    }
    chart::WorkCount work;
    WholeHulls hulls;
    hulls.Build(edges, kCount, work);
    // The bounds a segment passes, edge by edge.
    const auto passes = [&](double a, double ya, double b, double yb, bool upper) {
        const Segment s = Between(a, ya, b, yb);
        return !WithinAll(edges, s, std::max(1, int(std::ceil(a))), std::min(kCount - 1, int(std::floor(b))), upper);
    };

    int heldLow = 0, heldHigh = 0, tried = 0;
    for (int k = 0; k < 4000; ++k) {
        double a = kCount * random(), b = kCount * random();
        if (b < a) std::swap(a, b);
        if (b - a < 32) continue;
        ++tried;
        bool low = false, high = false;
        hulls.Hold(a, bowl(a) + 0.011, b, bowl(b) + 0.011, low, high);
        ASSERT_FALSE(low && passes(a, bowl(a) + 0.011, b, bowl(b) + 0.011, false)) << a << " " << b;
        heldLow += low;
        hulls.Hold(a, 5000 - bowl(a) - 0.011, b, 5000 - bowl(b) - 0.011, low, high);
        heldHigh += high;
    }
    EXPECT_GE(heldLow, tried * 99 / 100) << heldLow << " of " << tried;
    EXPECT_GE(heldHigh, tried * 99 / 100) << heldHigh << " of " << tried;

    // Segments near the bounds, through them, and far from them.
    for (int k = 0; k < 40000; ++k) {
        double a = kCount * random(), b = kCount * random();
        if (b < a) std::swap(a, b);
        const double offsets[] = {0.002 * (random() - 0.5), 20 * (random() - 0.5), 5000 * (random() - 0.5)};
        const double ya = (k % 2 ? 5000 - bowl(a) : bowl(a)) + offsets[k % 3];
        const double yb = (k % 4 < 2 ? bowl(b) : 5000 - bowl(b)) + offsets[(k / 3) % 3];
        bool low = false, high = false;
        hulls.Hold(a, ya, b, yb, low, high);
        ASSERT_FALSE(low && passes(a, ya, b, yb, false)) << a << " " << ya << " " << b << " " << yb;
        ASSERT_FALSE(high && passes(a, ya, b, yb, true)) << a << " " << ya << " " << b << " " << yb;
    }

    // Straight segments along a flat row of bounds with a jitter of a hundredth: none within the
    // jitter that passes a bound is held, and those clear of twice the jitter are (the hull may
    // rise by the jitter towards the row's ends, and the bounds lie within the jitter above it).
    std::vector<Span> flat(kCount, Span{0, 0});
    for (int e = 1; e < kCount; ++e) {
        const double jitter = 0.01 * random();
        flat[std::size_t(e)] = {100 + jitter, 200 - jitter};
    }
    WholeHulls flatHulls;
    flatHulls.Build(flat, kCount, work);
    int clearHeld = 0;
    for (int k = 0; k < 2000; ++k) {
        double a = kCount * random(), b = kCount * random();
        if (b < a) std::swap(a, b);
        const double ya = 100 + 0.02 * random(), yb = 100 + 0.02 * random();
        bool low = false, high = false;
        flatHulls.Hold(a, ya, b, yb, low, high);
        const Segment s = Between(a, ya, b, yb);
        ASSERT_FALSE(low && !WithinAll(flat, s, std::max(1, int(std::ceil(a))), std::min(kCount - 1, int(std::floor(b))), false))
            << a << " " << ya << " " << b << " " << yb;
        flatHulls.Hold(a, 100.021, b, 100.021, low, high);
        clearHeld += low && high;
    }
    EXPECT_GE(clearHeld, 2000 * 99 / 100);

    // An edge without bounds (an empty cell's) spoils the segments over its group of edges; bounds
    // beyond what a difference can hold spoil the row, and so do segments reaching the largest
    // values: none of them is held on the side they spoil, nor anything that passes a bound.
    const double inf = std::numeric_limits<double>::infinity(), most = std::numeric_limits<double>::max();
    std::vector<Span> holed = edges, huge = edges;
    holed[2000] = {inf, -inf};
    huge[3000] = {-most, most};
    huge[3001] = {most / 2, -most / 2};
    enum Held { kNo, kYes, kEither };
    struct Case {
        const std::vector<Span>* row;
        double a, ya, b, yb;
        Held low, high;
    };
    const Case cases[] = {
        // From within the first cell, below the line the hull goes on along, down through edge 1.
        {&edges, 0.5, bowl(1) + 0.2, 2048, 0.5, kNo, kYes},
        {&holed, 1990.5, bowl(1990.5) + 1, 2010.5, bowl(2010.5) + 1, kNo, kNo},
        {&holed, 100.5, 2500, 1900.5, 2500, kYes, kYes},
        {&holed, 2100.5, 2500, 4000.5, 2500, kYes, kYes},
        {&holed, 100.5, most, 1900.5, most, kEither, kNo},
        {&holed, 100.5, -most, 1900.5, most, kNo, kNo},
        {&holed, 100.5, most, 1900.5, -most, kNo, kNo},
        {&huge, 100.5, 2500, 1900.5, 2500, kNo, kNo},
        {&huge, 2990.5, 2500, 3010.5, 2500, kNo, kNo},
        {&huge, 100.5, most, 1900.5, most, kEither, kNo},
        {&huge, 100.5, -most, 1900.5, -most, kNo, kEither},
    };
    for (const Case& c : cases) {
        std::vector<Span> row = *c.row;
        WholeHulls hulls;
        hulls.Build(row, kCount, work);
        bool low = false, high = false;
        hulls.Hold(c.a, c.ya, c.b, c.yb, low, high);
        const Segment s = Between(c.a, c.ya, c.b, c.yb);
        const int first = int(std::ceil(c.a)), last = int(std::floor(c.b));
        SCOPED_TRACE(testing::Message() << c.a << " " << c.ya << " " << c.b << " " << c.yb);
        EXPECT_TRUE(c.low == kEither || low == (c.low == kYes));
        EXPECT_TRUE(c.high == kEither || high == (c.high == kYes));
        EXPECT_FALSE(low && !WithinAll(row, s, first, last, false));
        EXPECT_FALSE(high && !WithinAll(row, s, first, last, true));
    }
}

}  // namespace
}  // namespace edgehulls_test
