#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/chart/EdgeHulls.h"

namespace edgehulls_test {
namespace {

using chart::reduction::EdgeHulls;
using chart::reduction::Segment;
using chart::reduction::Span;

struct Uniform {
    std::uint32_t seed;
    double operator()() {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    }
};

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
// takes no other with it.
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
}

}  // namespace
}  // namespace edgehulls_test
