// The curve reduction, on a curve and a column count made from the input, against the brute force
// of tests/support/CurveCells.h: every cell of the row and every column of the reduced curve.
//
// The input: two bytes of column count (1 to 4200), a byte of choices (bit 0: the columns over the
// middle half of [0, 1] rather than all of it; bit 1: the summary made with the curve's range
// given, as Plot makes it; bits 2 to 4: the scale of Y; bits 5 to 7: the samples repeated 1 to 32
// times), then three bytes a sample: X in 65536ths of 1 (65535: NaN), and Y, a byte from -126 to
// 126 times the scale (253 to 255: minus infinity, infinity, NaN). X on that grid lies at a double
// position among the columns, the same for the reduction and for the brute force.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/reduction/CurveReduction.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/CurveCells.h"
#include "tests/support/ReductionOracle.h"

namespace {

// The brute force's work for one input, at most: the samples times the columns.
constexpr std::size_t kMostWork = std::size_t(1) << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    constexpr double kInf = std::numeric_limits<double>::infinity(), kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kScales[] = {1.0, 1.0 / 64, 1e-300, 1e300, 1.4e306, std::numeric_limits<double>::denorm_min(), 3.0, 1e-12};
    int columns = 1 + (data[0] | data[1] << 8) % 4200;
    const bool middle = data[2] & 1, known = data[2] & 2;
    const double scale = kScales[(data[2] >> 2) & 7];
    const std::size_t repeats = std::size_t(1) << ((data[2] >> 5) % 6);
    std::vector<double> x, y;
    for (std::size_t r = 0; r < repeats; ++r) {
        for (std::size_t at = 3; at + 3 <= size; at += 3) {
            const unsigned u = data[at] | data[at + 1] << 8, v = data[at + 2];
            x.push_back(u == 65535 ? kNaN : u / 65536.0);
            y.push_back(v == 253 ? -kInf : v == 254 ? kInf : v == 255 ? kNaN : (int(v) - 126) * scale);
        }
    }
    const std::size_t n = x.size();
    if (n > 0 && n * std::size_t(columns) > kMostWork) columns = int(std::max<std::size_t>(1, kMostWork / n));

    testsupport::OracleTally tally;
    const std::vector<testsupport::CellValues> cells = testsupport::CurveCells(x, y, 0, 1, columns);
    testsupport::CheckCellSpans(x.data(), y.data(), n, 0, 1, columns, cells, "the row of cells", tally);
    chart::CurveSummary::Range range{kInf, -kInf, kInf, -kInf};
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
        range = {std::min(range.xMin, x[i]), std::max(range.xMax, x[i]), std::min(range.yMin, y[i]), std::max(range.yMax, y[i])};
    }
    const chart::CurveSummary summary(x.data(), y.data(), n, known ? &range : nullptr);
    const double from = middle ? 0.25 : 0, to = middle ? 0.75 : 1;
    const std::vector<testsupport::CellValues> want =
        middle ? testsupport::CurveCells(x, y, from, to, columns) : cells;
    testsupport::CheckReduce(summary, x.data(), y.data(), n, from, to, columns, want,
                             std::to_string(n) + " samples in " + std::to_string(columns) + " columns", tally);
    if (tally.wrong > 0) tq::fuzz::Fault("a cell of the reduction is not the curve's", tally.first);
    return 0;
}
