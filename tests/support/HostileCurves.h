// Curves that a signal or point file can hold besides plain time series: non-finite samples, values
// from denormals to the largest double, X in any order. Tests of the chart and of Plot run each of
// them through what they test. Every case is made here from its own numbers; what a test expects of
// it comes from these samples, never from the code under test.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct HostileCurve {
    std::string name;
    std::vector<double> x, y;

    std::size_t Size() const { return x.size(); }
    // The finite samples' range of each axis; lo > hi where a curve holds no finite sample. A
    // sample counts when both its values are finite.
    struct Range {
        double lo = std::numeric_limits<double>::infinity(), hi = -std::numeric_limits<double>::infinity();
        bool Empty() const { return !(lo <= hi); }
    };
    Range XRange() const { return RangeOf(true); }
    Range YRange() const { return RangeOf(false); }
    bool HasFiniteSample() const { return !XRange().Empty(); }

private:
    Range RangeOf(bool ofX) const {
        Range r;
        for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
            if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
            const double v = ofX ? x[i] : y[i];
            r.lo = std::min(r.lo, v), r.hi = std::max(r.hi, v);
        }
        return r;
    }
};

// A time series of n samples from t0 in steps of dt, with the values f(i).
template <class F>
HostileCurve TimeSeries(std::string name, std::size_t n, double t0, double dt, F f) {
    HostileCurve c{std::move(name), {}, {}};
    c.x.reserve(n), c.y.reserve(n);
    for (std::size_t i = 0; i < n; ++i) c.x.push_back(t0 + double(i) * dt), c.y.push_back(f(i));
    return c;
}

// The cases. `samples` sets the length of the long ones (the time series and the X orders), so
// that a benchmark or a test of bounded work can ask for millions.
inline std::vector<HostileCurve> HostileCurves(std::size_t samples = 2000) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double big = std::numeric_limits<double>::max();
    constexpr double denormal = 3e-319;
    const std::size_t n = samples < 4 ? 4 : samples;
    auto swing = [n](std::size_t i) { return 500.0 * std::sin(6.283185307179586 * double(i) / double(n)); };
    std::vector<HostileCurve> cases;

    // Non-finite samples: first, last, inside, every other one.
    {
        HostileCurve c = TimeSeries("NaN first", n, 0.0, 1e-4, swing);
        c.y[0] = nan;
        cases.push_back(c);
        c = TimeSeries("NaN last", n, 0.0, 1e-4, swing);
        c.y[n - 1] = nan;
        cases.push_back(c);
        // A column's first sample NaN, its extremes 100 and -100 after it.
        c = HostileCurve{"NaN before a column's extremes", {0, 1, 2, 3}, {nan, 100, -100, 0}};
        cases.push_back(c);
        c = TimeSeries("NaN every other sample", n, 0.0, 1e-4, swing);
        for (std::size_t i = 0; i < n; i += 2) c.y[i] = nan;
        cases.push_back(c);
        c = TimeSeries("infinities inside", n, 0.0, 1e-4, swing);
        c.y[n / 3] = inf, c.y[2 * n / 3] = -inf;
        cases.push_back(c);
        c = TimeSeries("NaN X inside", n, 0.0, 1e-4, swing);
        c.x[n / 2] = nan;
        cases.push_back(c);
    }
    // Nothing finite to draw.
    cases.push_back(TimeSeries("all Y infinite", 300, 0.0, 1e-4, [](std::size_t i) { return i % 2 ? inf : -inf; }));
    cases.push_back(TimeSeries("all Y NaN", 300, 0.0, 1e-4, [](std::size_t) { return nan; }));
    {
        HostileCurve c = TimeSeries("all X infinite", 300, 0.0, 1e-4, swing);
        for (double& v : c.x) v = inf;
        cases.push_back(c);
    }
    // Magnitudes.
    cases.push_back(TimeSeries("Y alternating +-1e308", 400, 0.0, 1e-4, [](std::size_t i) { return i % 2 ? 1e308 : -1e308; }));
    cases.push_back(TimeSeries("Y alternating +-DBL_MAX", 400, 0.0, 1e-4, [big](std::size_t i) { return i % 2 ? big : -big; }));
    cases.push_back(TimeSeries("Y from -1.7e308 to 0", 400, 0.0, 1e-4, [](std::size_t i) { return -1.7e308 * (double(399 - i) / 399.0); }));
    {
        HostileCurve c = TimeSeries("X alternating +-1e308", 400, 0.0, 0.0, swing);
        for (std::size_t i = 0; i < c.x.size(); ++i) c.x[i] = i % 2 ? 1e308 : -1e308;
        cases.push_back(c);
    }
    cases.push_back(TimeSeries("denormal Y", 300, 0.0, 1e-4, [denormal](std::size_t i) { return denormal * double(i % 7); }));
    cases.push_back(TimeSeries("denormal X", 300, 0.0, denormal, swing));
    cases.push_back(TimeSeries("X spanning 1e-15", 300, 1.0, 1e-15 / 299.0, swing));
    cases.push_back(TimeSeries("X spanning 1e-12 near zero", 300, 0.0, 1e-12 / 299.0, swing));
    cases.push_back(TimeSeries("Y spanning 1e-15", 300, 0.0, 1e-4, [](std::size_t i) { return 1.0 + 1e-15 * double(i % 5) / 4.0; }));
    cases.push_back(TimeSeries("all equal", 300, 0.0, 1e-4, [](std::size_t) { return -2.27; }));
    // Lengths too short for a line.
    cases.push_back(HostileCurve{"one sample", {0.0}, {-2.27}});
    cases.push_back(HostileCurve{"two samples", {0.0, 1e-4}, {-2.27, 3.5}});
    // X in any order.
    {
        HostileCurve c = TimeSeries("descending X", n, 0.0, 1e-4, swing);
        for (std::size_t i = 0; i < n; ++i) c.x[i] = double(n - 1 - i) * 1e-4;
        cases.push_back(c);
        c = TimeSeries("repeated X", n, 0.0, 0.0, swing);
        for (std::size_t i = 0; i < n; ++i) c.x[i] = double(i / 10) * 1e-3;
        cases.push_back(c);
        c = TimeSeries("X alternating 0 and 1e12", n, 0.0, 0.0, swing);
        for (std::size_t i = 0; i < n; ++i) c.x[i] = i % 2 ? 1e12 : 0.0;
        cases.push_back(c);
        c = TimeSeries("X alternating 0 and 0.03", n, 0.0, 0.0, swing);
        for (std::size_t i = 0; i < n; ++i) c.x[i] = i % 2 ? 0.03 : 0.0;
        cases.push_back(c);
        // A smooth loop: a hundred turns of a circle.
        c = TimeSeries("a smooth loop", n, 0.0, 0.0, swing);
        for (std::size_t i = 0; i < n; ++i) {
            const double a = 6.283185307179586 * 100.0 * double(i) / double(n);
            c.x[i] = 0.05 + 0.05 * std::cos(a), c.y[i] = 500.0 * std::sin(a);
        }
        cases.push_back(c);
    }
    return cases;
}

}  // namespace testsupport
