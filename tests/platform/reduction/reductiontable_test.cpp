#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "platform/reduction/CurveReduction.h"
#include "tests/support/CurveCells.h"
#include "tests/support/ReductionOracle.h"
#include "tests/support/UniformDraws.h"

namespace reductiontable_test {
namespace {

using testsupport::Uniform;

// X on a grid of 2^-20 within [0, 1]: its position among any of the columns below (and among the
// buckets over [0, 1]) is a double, the same for the reduction and for the brute force.
double OnGrid(double x) { return std::round(std::clamp(x, 0.0, 1.0) * 1048576.0) / 1048576.0; }

// Each shape's values are wide over the left three quarters of X and narrow beyond, narrowing on
// to the right end: the right columns' own values lie within those that every column on the left
// holds, and a segment there that passes them shows only where it is taken.
double Width(double x) { return x < 0.75 ? 1.0 : 0.02 + 0.2 * (1 - x); }

struct Shape {
    const char* name;
    // The X and Y of sample i of n.
    void (*make)(std::size_t n, Uniform& random, std::vector<double>& x, std::vector<double>& y);
};

void Walk(std::size_t n, Uniform& random, std::vector<double>& x, std::vector<double>& y, std::size_t jumpEvery) {
    double at = 0.5;
    for (std::size_t i = 0; i < n; ++i) {
        at = jumpEvery && i % jumpEvery == 0 ? random() : at + (random() - 0.5) / 512;
        if (at < 0) at = -at;
        if (at > 1) at = 2 - at;
        x[i] = OnGrid(at);
        y[i] = Width(x[i]) * (std::sin(double(i) / 300.0) * 0.7 + 0.3 * (2 * random() - 1));
    }
}

const Shape kShapes[] = {
    {"random X",
     [](std::size_t n, Uniform& random, std::vector<double>& x, std::vector<double>& y) {
         for (std::size_t i = 0; i < n; ++i) x[i] = OnGrid(random()), y[i] = Width(x[i]) * (2 * random() - 1);
     }},
    {"a walk", [](std::size_t n, Uniform& random, std::vector<double>& x, std::vector<double>& y) { Walk(n, random, x, y, 0); }},
    {"a walk with jumps",
     [](std::size_t n, Uniform& random, std::vector<double>& x, std::vector<double>& y) { Walk(n, random, x, y, 97); }},
    // One and a half loops: three stretches, each one way.
    {"loops",
     [](std::size_t n, Uniform& random, std::vector<double>& x, std::vector<double>& y) {
         for (std::size_t i = 0; i < n; ++i) {
             const double phase = 6.283185307179586 * 1.5 * double(i) / double(n);
             x[i] = OnGrid(0.5 - 0.5 * std::cos(phase));
             y[i] = Width(x[i]) * (0.8 * std::sin(phase) + 0.2 * random());
         }
     }},
    {"alternation between two X",
     [](std::size_t n, Uniform& random, std::vector<double>& x, std::vector<double>& y) {
         for (std::size_t i = 0; i < n; ++i) x[i] = OnGrid(i % 2 ? 0.8 : 0.77), y[i] = Width(x[i]) * (2 * random() - 1);
     }},
    // Rising in 500 steps, then back to the start in one.
    {"a sawtooth",
     [](std::size_t n, Uniform& random, std::vector<double>& x, std::vector<double>& y) {
         for (std::size_t i = 0; i < n; ++i) x[i] = OnGrid(double(i % 500) / 499.0), y[i] = Width(x[i]) * (2 * random() - 1);
     }},
    {"a shuffled time series",
     [](std::size_t n, Uniform& random, std::vector<double>& x, std::vector<double>& y) {
         for (std::size_t i = 0; i < n; ++i) {
             x[i] = OnGrid(random());
             y[i] = Width(x[i]) * (0.9 * std::sin(6.283185307179586 * 5 * x[i]) + 0.1 * random());
         }
     }},
    // Sixteen samples at each X, from bottom to top or back, the X in random order.
    {"runs of equal X",
     [](std::size_t n, Uniform& random, std::vector<double>& x, std::vector<double>& y) {
         double at = 0;
         for (std::size_t i = 0; i < n; ++i) {
             if (i % 16 == 0) at = OnGrid(random());
             const double k = double(i % 16) / 15.0;
             x[i] = at, y[i] = Width(at) * ((i / 16) % 2 ? 1 - 2 * k : 2 * k - 1);
         }
     }},
    // A walk with jumps, one sample in 20 with a NaN or an infinite X or Y.
    {"non-finite samples among finite ones",
     [](std::size_t n, Uniform& random, std::vector<double>& x, std::vector<double>& y) {
         Walk(n, random, x, y, 97);
         constexpr double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
         for (std::size_t i = 1; i + 1 < n; ++i) {
             if (random() >= 0.05) continue;
             const double r = random();
             (r < 0.5 ? y[i] : x[i]) = r < 0.25 ? nan : r < 0.5 ? -inf : r < 0.75 ? inf : nan;
         }
     }},
    {"a time series",
     [](std::size_t n, Uniform& random, std::vector<double>& x, std::vector<double>& y) {
         for (std::size_t i = 0; i < n; ++i) {
             x[i] = OnGrid(double(i) / double(n > 1 ? n - 1 : 1));
             y[i] = Width(x[i]) * (0.8 * std::sin(double(i) / 50.0) + 0.2 * random());
         }
     }},
};

// Column counts just below, at and above powers of two and multiples of 64.
const int kColumnCounts[] = {1, 2, 63, 64, 65, 1023, 1024, 1025, 1600, 2049, 2860, 4097};

// The edges the brute force evaluates, at most, for one curve in one row of columns (a few
// seconds in the sanitized debug build).
constexpr std::uint64_t kMostEdges = 5000000;

// The edges the segments of a curve cross among `columns` columns over [0, 1].
std::uint64_t EdgesCrossed(const std::vector<double>& x, const std::vector<double>& y, int columns) {
    std::uint64_t edges = 0;
    double previous = -1;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
        const double u = std::floor(x[i] * columns);
        if (previous >= 0) edges += std::uint64_t(std::fabs(u - previous));
        previous = u;
    }
    return edges;
}

class ReductionTableTest : public testing::TestWithParam<int> {};

// Every shape in every column count, at lengths on both sides of each path's thresholds: no more
// samples than columns (kept whole), a few a column (each column's first, lowest, highest and last
// samples, or the spans of the segments), up to 32 a column (the spans from the samples), more
// than 32 (the spans from buckets, five a column), beyond the buckets' limit (16384 of them) and
// beyond a million samples (the segments taken in parts on threads). Each curve's row of cells is
// checked in every column count, and what a summary of it (made with its range given, every
// second one) reduces it to over [0, 1] and over its middle half: every cell and column holds the
// curve's own lowest and highest value there, to a rounding of 1e-12 of the values' magnitude.
// A curve whose brute force would cost more than kMostEdges edges in a row of columns is left out
// of that row (random X in thousands of columns, at the longer lengths).
TEST_P(ReductionTableTest, EveryCellHoldsTheCurvesOwnLowestAndHighestValue) {
    const Shape& shape = kShapes[GetParam()];
    Uniform random{std::uint32_t(101 + GetParam())};
    std::size_t cases = 0, left = 0;
    testsupport::OracleTally tally;
    for (const int columns : kColumnCounts) {
        const std::size_t c = std::size_t(columns);
        std::vector<std::size_t> lengths = {std::max<std::size_t>(2, c / 2), 3 * c + 7, 24 * c + 5, 40 * c + 3};
        // The longest curves in one column count a shape, a different one for each.
        const int shapeIndex = GetParam();
        if (columns == kColumnCounts[(3 + 5 * shapeIndex) % std::size(kColumnCounts)]) lengths.push_back(150001);
        if (columns == kColumnCounts[(4 + 7 * shapeIndex) % std::size(kColumnCounts)]) lengths.push_back(1100001);
        for (const std::size_t n : lengths) {
            std::vector<double> x(n), y(n);
            shape.make(n, random, x, y);
            // The X range [0, 1], as the buckets' grid takes it.
            x.front() = 0, x.back() = 1;
            const std::uint64_t edges = EdgesCrossed(x, y, columns);
            const bool fromBuckets = n > chart::CurveSummary::kDirectPerColumn * c;
            // The brute force of a reduction from the buckets takes each segment over a quarter of
            // a column more on both sides, and that of the middle half over twice the edges.
            const std::uint64_t cost = edges + (fromBuckets ? n : 0);
            if (cost > kMostEdges) {
                ++left;
                continue;
            }
            ++cases;
            const std::string what = std::string(shape.name) + ", " + std::to_string(n) + " samples in " +
                                     std::to_string(columns) + " columns";
            const std::vector<testsupport::CellValues> want = testsupport::CurveCells(x, y, 0, 1, columns);
            testsupport::CheckCellSpans(x.data(), y.data(), n, 0, 1, columns, want, what, tally);
            // Every second summary is made as Plot makes one for a curve whose range it knows.
            chart::CurveSummary::Range range{0, 1, INFINITY, -INFINITY};
            for (std::size_t i = 0; i < n; ++i) {
                if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
                range.yMin = std::min(range.yMin, y[i]), range.yMax = std::max(range.yMax, y[i]);
            }
            const chart::CurveSummary summary(x.data(), y.data(), n, cases % 2 ? &range : nullptr);
            testsupport::CheckReduce(summary, x.data(), y.data(), n, 0, 1, columns, want, what, tally);
            if (3 * cost <= kMostEdges) {
                const std::vector<testsupport::CellValues> middle = testsupport::CurveCells(x, y, 0.25, 0.75, columns);
                testsupport::CheckReduce(summary, x.data(), y.data(), n, 0.25, 0.75, columns, middle,
                                         what + " over the middle half", tally);
            }
        }
    }
    std::printf("%s: %zu curves (%zu left out), %zu cells, %zu wrong\n", shape.name, cases, left, tally.cells, tally.wrong);
    EXPECT_EQ(tally.wrong, 0u) << tally.first;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReductionTableTest, testing::Range(0, int(std::size(kShapes))));

}  // namespace
}  // namespace reductiontable_test
