#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <vector>

#include "app/MhdCompensation.h"

namespace {

// A time step at which a corner frequency of F hertz gives the discrete pole or zero 2^-F:
// 1 Hz -> 1/2, 2 Hz -> 1/4, 3 Hz -> 1/8, 0 Hz -> 1.
const double kHalvingDt = std::log(2.0) / (2.0 * std::numbers::pi);

std::vector<double> Filter(const CMhdCompensation& filter, const std::vector<double>& x) {
    std::vector<double> y(x.begin(), x.begin() + std::min<std::size_t>(2, x.size()));
    filter.Run(
        x.size(), [&](std::size_t i) { return x[i]; },
        [&](std::size_t i, double value) {
            EXPECT_EQ(i, y.size());
            y.push_back(value);
        });
    return y;
}

void ExpectSamples(const std::vector<double>& got, const std::vector<double>& want,
                   double tolerance) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tolerance) << "sample " << i;
}

TEST(MhdFilter, FirstOrderModelByHand) {
    // Zero 1/2 (F2 = 1 Hz), pole 1/4 (F4 = 2 Hz), gain 1/2; F1 and F3 take no part.
    CMhdCompensation filter("ARS-06", 7.0, 1.0, 5.0, 2.0, kHalvingDt);
    ASSERT_TRUE(filter.IsFirstOrder());
    EXPECT_NEAR(filter.GetE2(), 0.5, 1e-15);
    EXPECT_NEAR(filter.GetE4(), 0.25, 1e-15);
    EXPECT_NEAR(filter.GetGain(), 0.5, 1e-15);
    // y[n] = 1/4 y[n-1] + 1/2 (x[n] - 1/2 x[n-1])
    ExpectSamples(Filter(filter, {2, 4, 8, 0, 0}), {2, 4, 4, -1, -0.25}, 1e-14);
    // A unit step settles at H(1) = 1/2 * (1 - 1/2) / (1 - 1/4) = 1/3.
    ExpectSamples(Filter(filter, {1, 1, 1, 1, 1}), {1, 1, 0.5, 0.375, 0.34375}, 1e-14);
    EXPECT_NEAR(Filter(filter, std::vector<double>(60, 1.0)).back(), 1.0 / 3.0, 1e-14);
}

TEST(MhdFilter, SecondOrderModelByHand) {
    // Zeros 1/2 and 1/4 (F1 = 1, F2 = 2 Hz), poles 1/8 and 1/2 (F3 = 3, F4 = 1 Hz):
    // S12 = 3/4, P12 = 1/8, S34 = 5/8, P34 = 1/16, g = 1/2.
    CMhdCompensation filter("ARS-05", 1.0, 2.0, 3.0, 1.0, kHalvingDt);
    ASSERT_FALSE(filter.IsFirstOrder());
    EXPECT_NEAR(filter.GetE1(), 0.5, 1e-15);
    EXPECT_NEAR(filter.GetE3(), 0.125, 1e-15);
    EXPECT_NEAR(filter.GetGain(), 0.5, 1e-14);
    ExpectSamples(Filter(filter, {0, 0, 8, 0, 0, 0}), {0, 0, 4, -0.5, -0.0625, -0.0078125},
                  1e-14);
    // The first two samples are the initial conditions of both delays.
    ExpectSamples(Filter(filter, {4, 2, 8, 0, 0}), {4, 2, 4.5, -0.1875, 0.1015625}, 1e-14);
}

TEST(MhdFilter, ModelIsChosenByTheExactText) {
    for (const char* model : {"ars-06", "ARS-06 ", " ARS-06", "ARS-6", "", "ARS-06A"})
        EXPECT_FALSE(CMhdCompensation(model, 1, 2, 3, 4, 1e-4).IsFirstOrder()) << model;
    EXPECT_TRUE(CMhdCompensation("ARS-06", 1, 2, 3, 4, 1e-4).IsFirstOrder());
}

TEST(MhdFilter, GuardsTestTheComputedValues) {
    // A corner frequency whose exponent underflows gives exactly 0.0.
    const double huge = 1e9;
    {
        // First order, e2 = 0: the gain is e4 itself and e2 stays 0 in the recursion,
        // so y[n] = e4 y[n-1] + e4 x[n].
        CMhdCompensation filter("ARS-06", 0, huge, 0, 2.0, kHalvingDt);
        EXPECT_EQ(filter.GetE2(), 0.0);
        EXPECT_NEAR(filter.GetGain(), 0.25, 1e-15);
        ExpectSamples(Filter(filter, {4, 4, 4, 0}), {4, 4, 2, 0.5}, 1e-14);
    }
    {
        // Second order, e1 = 0 is taken as 1.0: zeros 1 and 1/2, poles 1/2 and 1/4, g = 1/4.
        CMhdCompensation filter("", huge, 1.0, 1.0, 2.0, kHalvingDt);
        EXPECT_EQ(filter.GetE1(), 0.0);
        EXPECT_NEAR(filter.GetGain(), 0.25, 1e-15);
        // D = x[n] - 3/2 x[n-1] + 1/2 x[n-2]; y[n] = D/4 + 3/4 y[n-1] - 1/8 y[n-2]
        ExpectSamples(Filter(filter, {0, 0, 8, 0, 0}), {0, 0, 2, -1.5, -0.375}, 1e-14);
    }
    {
        // Second order, e2 = 0 is taken as 1.0 as well; e3 and e4 are never replaced.
        CMhdCompensation filter("X", 0, huge, huge, huge, kHalvingDt);
        EXPECT_EQ(filter.GetE3(), 0.0);
        EXPECT_EQ(filter.GetE4(), 0.0);
        EXPECT_EQ(filter.GetGain(), 0.0);
        ExpectSamples(Filter(filter, {3, 5, 7, 9}), {3, 5, 0, 0}, 0.0);
    }
}

TEST(MhdFilter, UnmatchedRowDefaultsAndZeroTimeStep) {
    // No parameter record: e1' = e2' = e3 = 1 and e4 = exp(-2 pi 0.001 dt).
    const double dt = 1e-4;
    CMhdCompensation filter("", 0.0, 0.0, 0.0, 0.001, dt);
    EXPECT_EQ(filter.GetE1(), 1.0);
    EXPECT_EQ(filter.GetE2(), 1.0);
    EXPECT_EQ(filter.GetE3(), 1.0);
    EXPECT_EQ(filter.GetE4(), std::exp((0.001 * -6.283185307179586) * dt));
    EXPECT_EQ(filter.GetGain(), filter.GetE4());
    // A time step of 0 makes every pole and zero 1.0: H(z) = 1 for either model.
    for (const char* model : {"ARS-06", "ARS-05"}) {
        CMhdCompensation flat(model, 3, 30, 300, 3000, 0.0);
        EXPECT_EQ(flat.GetE1(), 1.0);
        EXPECT_EQ(flat.GetE4(), 1.0);
        ExpectSamples(Filter(flat, {1, -2, 3, 5, -8, 13}), {1, -2, 3, 5, -8, 13}, 1e-12);
    }
}

TEST(MhdFilter, FirstOrderWithEqualCornersPassesTheInput) {
    CMhdCompensation filter("ARS-06", 0, 12.5, 0, 12.5, 1e-4);
    EXPECT_EQ(filter.GetGain(), 1.0);
    std::vector<double> x;
    for (int i = 0; i < 500; ++i) x.push_back(std::sin(i * 0.37) * 250.0 + i);
    ExpectSamples(Filter(filter, x), x, 1e-9);
}

TEST(MhdFilter, FewerThanThreeSamplesRunNothing) {
    CMhdCompensation filter("ARS-05", 1, 2, 3, 4, 1e-4);
    int calls = 0;
    for (std::size_t n : {0, 1, 2}) {
        filter.Run(
            n,
            [&](std::size_t i) {
                ADD_FAILURE() << "read sample " << i << " of " << n;
                return 0.0;
            },
            [&](std::size_t, double) { ++calls; });
    }
    EXPECT_EQ(calls, 0);
}

// The frequency response of the sensor model, evaluated from its poles and zeros on the unit
// circle, independently of the recursion.
std::complex<double> Response(bool firstOrder, double f1, double f2, double f3, double f4,
                              double dt, double omega) {
    auto e = [dt](double f) { return std::exp(-2.0 * std::numbers::pi * f * dt); };
    const std::complex<double> zinv = std::polar(1.0, -omega);
    if (firstOrder) return e(f4) / e(f2) * (1.0 - e(f2) * zinv) / (1.0 - e(f4) * zinv);
    return e(f3) * e(f4) / (e(f1) * e(f2)) * (1.0 - e(f1) * zinv) * (1.0 - e(f2) * zinv) /
           ((1.0 - e(f3) * zinv) * (1.0 - e(f4) * zinv));
}

TEST(MhdFilter, SteadyStateMatchesTheTransferFunction) {
    struct Case {
        const char* model;
        double f1, f2, f3, f4;
        double dt;
        double hz;  // frequency of the test sinusoid
    };
    const Case cases[] = {
        {"ARS-06", 0.0, 0.8, 0.0, 15.0, 1e-4, 2.0},
        {"ARS-06", 0.0, 0.8, 0.0, 15.0, 1e-4, 120.0},
        {"ARS-06", 0.0, 40.0, 0.0, 4.0, 5e-5, 25.0},
        {"ATA-MHD", 1.5, 6.0, 20.0, 60.0, 1e-4, 10.0},
        {"ATA-MHD", 1.5, 6.0, 20.0, 60.0, 1e-4, 400.0},
        {"", 0.3, 3.0, 8.0, 30.0, 2e-5, 50.0},
    };
    for (const Case& c : cases) {
        CMhdCompensation filter(c.model, c.f1, c.f2, c.f3, c.f4, c.dt);
        const double omega = 2.0 * std::numbers::pi * c.hz * c.dt;
        // Long enough for the slowest pole to settle far below the tolerance.
        const double slowest = filter.IsFirstOrder() ? c.f4 : std::min(c.f3, c.f4);
        const std::size_t settle =
            static_cast<std::size_t>(40.0 / (2.0 * std::numbers::pi * slowest * c.dt));
        const std::size_t n = settle + 2000;
        std::vector<double> x(n);
        for (std::size_t i = 0; i < n; ++i) x[i] = std::cos(omega * static_cast<double>(i));
        const std::vector<double> y = Filter(filter, x);
        const std::complex<double> h =
            Response(filter.IsFirstOrder(), c.f1, c.f2, c.f3, c.f4, c.dt, omega);
        double worst = 0.0;
        for (std::size_t i = settle; i < n; ++i) {
            const double want = std::abs(h) * std::cos(omega * static_cast<double>(i) + std::arg(h));
            worst = std::max(worst, std::abs(y[i] - want));
        }
        EXPECT_LT(worst, 1e-10 * std::max(1.0, std::abs(h)))
            << c.model << " at " << c.hz << " Hz, |H| = " << std::abs(h);
    }
}

TEST(MhdFilter, RadiansPerSecondUnits) {
    struct Case {
        const char* units;
        bool radians;
    };
    const Case cases[] = {
        {"RADIANS/SEC", true}, {"RPS", true},          {"radians/sec", false},
        {"rps", false},        {"RPS ", false},        {"RAD/SEC", false},
        {"RADIANS/SECOND", false}, {"DEGREES/SEC", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsRadiansPerSecond(c.units), c.radians) << c.units;
}

TEST(MhdFilter, ScaleYTouchesOnlyYOfTheRange) {
    tq::PointList points;
    for (int i = 0; i < 4; ++i)
        points.push_back(std::make_shared<tq::CPoint>(i * 0.001, i + 1.0, -i * 2.0));
    points[1]->SetText("kept");
    ScaleY(points.begin() + 1, points.end(), kRadiansToDegrees);
    EXPECT_EQ(points[0]->GetY(), 1.0);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(points[i]->GetY(), (i + 1.0) * 57.29577951308232);
        EXPECT_EQ(points[i]->GetX(), i * 0.001);
        EXPECT_EQ(points[i]->GetZ(), -i * 2.0);
    }
    EXPECT_EQ(points[1]->GetText(), "kept");
    ScaleY(points.begin(), points.begin(), 0.0);  // an empty range changes nothing
    EXPECT_EQ(points[0]->GetY(), 1.0);
}

}  // namespace
