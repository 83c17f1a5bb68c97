#include "platform/chart/CurveReduction.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace chart {

void ReduceCurve(const double* x, const double* y, std::size_t n, double xMin, double xMax, int columns,
                 std::vector<double>& outX, std::vector<double>& outY) {
    outX.clear();
    outY.clear();
    if (n == 0) return;
    if (columns < 1) columns = 1;
    if (n <= std::size_t(columns)) {
        outX.assign(x, x + n);
        outY.assign(y, y + n);
        return;
    }
    outX.reserve(std::size_t(columns) * 4);
    outY.reserve(std::size_t(columns) * 4);
    const double span = xMax - xMin;
    const double scale = span > 0 ? columns / span : 0.0;
    auto columnOf = [&](double v) {
        if (!(scale > 0) || !std::isfinite(v)) return 0;
        const double c = std::floor((v - xMin) * scale);
        return c < 0 ? 0 : c >= columns ? columns - 1 : int(c);
    };
    auto emitRun = [&](std::size_t first, std::size_t low, std::size_t high, std::size_t last) {
        std::size_t kept[4] = {first, std::min(low, high), std::max(low, high), last};
        std::size_t previous = std::numeric_limits<std::size_t>::max();
        for (std::size_t i : kept) {
            if (i == previous) continue;
            outX.push_back(x[i]);
            outY.push_back(y[i]);
            previous = i;
        }
    };
    std::size_t first = 0, low = 0, high = 0;
    int column = columnOf(x[0]);
    for (std::size_t i = 1; i < n; ++i) {
        const int c = columnOf(x[i]);
        if (c != column) {
            emitRun(first, low, high, i - 1);
            first = low = high = i;
            column = c;
            continue;
        }
        if (y[i] < y[low]) low = i;
        if (y[i] > y[high]) high = i;
    }
    emitRun(first, low, high, n - 1);
}

}  // namespace chart
