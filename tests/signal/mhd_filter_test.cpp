// The MHD compensation core on sample arrays: the recursion of both models by hand, the guards
// of the gains, and the steady state against the transfer function.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "signal/filter/Mhd.h"

namespace {

using Design = tq::filter::MhdDesign;

// A time step at which a corner frequency of F hertz gives the discrete pole or zero 2^-F:
// 1 Hz -> 1/2, 2 Hz -> 1/4, 3 Hz -> 1/8, 0 Hz -> 1.
const double kHalvingDt = std::log(2.0) / (2.0 * std::numbers::pi);

std::vector<double> Filter(const Design& design, std::vector<double> x) {
    tq::filter::RunMhd(design, x);
    return x;
}

void ExpectSamples(const std::vector<double>& got, const std::vector<double>& want,
                   double tolerance) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tolerance) << "sample " << i;
}

TEST(MhdFilter, FirstOrderModelByHand) {
    // Zero 1/2 (F2 = 1 Hz), pole 1/4 (F4 = 2 Hz), gain 1/2; F1 and F3 take no part.
    const auto filter = tq::filter::DesignMhd(true, 7.0, 1.0, 5.0, 2.0, kHalvingDt);
    ASSERT_TRUE(filter.firstOrder);
    EXPECT_NEAR(filter.e2, 0.5, 1e-15);
    EXPECT_NEAR(filter.e4, 0.25, 1e-15);
    EXPECT_NEAR(filter.gain, 0.5, 1e-15);
    // y[n] = 1/4 y[n-1] + 1/2 (x[n] - 1/2 x[n-1])
    ExpectSamples(Filter(filter, {2, 4, 8, 0, 0}), {2, 4, 4, -1, -0.25}, 1e-14);
    // A unit step settles at H(1) = 1/2 * (1 - 1/2) / (1 - 1/4) = 1/3.
    ExpectSamples(Filter(filter, {1, 1, 1, 1, 1}), {1, 1, 0.5, 0.375, 0.34375}, 1e-14);
    EXPECT_NEAR(Filter(filter, std::vector<double>(60, 1.0)).back(), 1.0 / 3.0, 1e-14);
}

TEST(MhdFilter, SecondOrderModelByHand) {
    // Zeros 1/2 and 1/4 (F1 = 1, F2 = 2 Hz), poles 1/8 and 1/2 (F3 = 3, F4 = 1 Hz):
    // S12 = 3/4, P12 = 1/8, S34 = 5/8, P34 = 1/16, g = 1/2.
    const auto filter = tq::filter::DesignMhd(false, 1.0, 2.0, 3.0, 1.0, kHalvingDt);
    ASSERT_FALSE(filter.firstOrder);
    EXPECT_NEAR(filter.e1, 0.5, 1e-15);
    EXPECT_NEAR(filter.e3, 0.125, 1e-15);
    EXPECT_NEAR(filter.gain, 0.5, 1e-14);
    ExpectSamples(Filter(filter, {0, 0, 8, 0, 0, 0}), {0, 0, 4, -0.5, -0.0625, -0.0078125},
                  1e-14);
    // The first two samples are the initial conditions of both delays.
    ExpectSamples(Filter(filter, {4, 2, 8, 0, 0}), {4, 2, 4.5, -0.1875, 0.1015625}, 1e-14);
}

TEST(MhdFilter, GuardsTestTheComputedValues) {
    // A corner frequency whose exponent underflows gives exactly 0.0.
    const double huge = 1e9;
    {
        // First order, e2 = 0: the gain is e4 itself and e2 stays 0 in the recursion,
        // so y[n] = e4 y[n-1] + e4 x[n].
        const auto filter = tq::filter::DesignMhd(true, 0, huge, 0, 2.0, kHalvingDt);
        EXPECT_EQ(filter.e2, 0.0);
        EXPECT_NEAR(filter.gain, 0.25, 1e-15);
        ExpectSamples(Filter(filter, {4, 4, 4, 0}), {4, 4, 2, 0.5}, 1e-14);
    }
    {
        // Second order, e1 = 0 is taken as 1.0: zeros 1 and 1/2, poles 1/2 and 1/4, g = 1/4.
        const auto filter = tq::filter::DesignMhd(false, huge, 1.0, 1.0, 2.0, kHalvingDt);
        EXPECT_EQ(filter.e1, 0.0);
        EXPECT_NEAR(filter.gain, 0.25, 1e-15);
        // D = x[n] - 3/2 x[n-1] + 1/2 x[n-2]; y[n] = D/4 + 3/4 y[n-1] - 1/8 y[n-2]
        ExpectSamples(Filter(filter, {0, 0, 8, 0, 0}), {0, 0, 2, -1.5, -0.375}, 1e-14);
    }
    {
        // Second order, e2 = 0 is taken as 1.0 as well; e3 and e4 are never replaced.
        const auto filter = tq::filter::DesignMhd(false, 0, huge, huge, huge, kHalvingDt);
        EXPECT_EQ(filter.e3, 0.0);
        EXPECT_EQ(filter.e4, 0.0);
        EXPECT_EQ(filter.gain, 0.0);
        ExpectSamples(Filter(filter, {3, 5, 7, 9}), {3, 5, 0, 0}, 0.0);
    }
}

TEST(MhdFilter, UnmatchedRowDefaultsAndZeroTimeStep) {
    // No parameter record: e1' = e2' = e3 = 1 and e4 = exp(-2 pi 0.001 dt).
    const double dt = 1e-4;
    const auto filter = tq::filter::DesignMhd(false, 0.0, 0.0, 0.0, 0.001, dt);
    EXPECT_EQ(filter.e1, 1.0);
    EXPECT_EQ(filter.e2, 1.0);
    EXPECT_EQ(filter.e3, 1.0);
    EXPECT_EQ(filter.e4, std::exp((0.001 * -6.283185307179586) * dt));
    EXPECT_EQ(filter.gain, filter.e4);
    // A time step of 0 makes every pole and zero 1.0: H(z) = 1 for either model.
    for (const char* model : {"ARS-06", "ARS-05"}) {
        const auto flat = tq::filter::DesignMhd(std::string(model) == "ARS-06", 3, 30, 300, 3000, 0.0);
        EXPECT_EQ(flat.e1, 1.0);
        EXPECT_EQ(flat.e4, 1.0);
        ExpectSamples(Filter(flat, {1, -2, 3, 5, -8, 13}), {1, -2, 3, 5, -8, 13}, 1e-12);
    }
}

TEST(MhdFilter, FirstOrderWithEqualCornersPassesTheInput) {
    const auto filter = tq::filter::DesignMhd(true, 0, 12.5, 0, 12.5, 1e-4);
    EXPECT_EQ(filter.gain, 1.0);
    std::vector<double> x;
    for (int i = 0; i < 500; ++i) x.push_back(std::sin(i * 0.37) * 250.0 + i);
    ExpectSamples(Filter(filter, x), x, 1e-9);
}

TEST(MhdFilter, FewerThanThreeSamplesStayAsTheyAre) {
    const auto design = tq::filter::DesignMhd(false, 1, 2, 3, 4, 1e-4);
    for (std::size_t n : {0, 1, 2}) {
        std::vector<double> x(n, 3.0);
        tq::filter::RunMhd(design, x);
        EXPECT_EQ(x, std::vector<double>(n, 3.0)) << n;
    }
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
        const auto filter = tq::filter::DesignMhd(std::string(c.model) == "ARS-06", c.f1, c.f2, c.f3, c.f4, c.dt);
        const double omega = 2.0 * std::numbers::pi * c.hz * c.dt;
        // Long enough for the slowest pole to settle far below the tolerance.
        const double slowest = filter.firstOrder ? c.f4 : std::min(c.f3, c.f4);
        const std::size_t settle =
            static_cast<std::size_t>(40.0 / (2.0 * std::numbers::pi * slowest * c.dt));
        const std::size_t n = settle + 2000;
        std::vector<double> x(n);
        for (std::size_t i = 0; i < n; ++i) x[i] = std::cos(omega * static_cast<double>(i));
        const std::vector<double> y = Filter(filter, x);
        const std::complex<double> h =
            Response(filter.firstOrder, c.f1, c.f2, c.f3, c.f4, c.dt, omega);
        double worst = 0.0;
        for (std::size_t i = settle; i < n; ++i) {
            const double want = std::abs(h) * std::cos(omega * static_cast<double>(i) + std::arg(h));
            worst = std::max(worst, std::abs(y[i] - want));
        }
        EXPECT_LT(worst, 1e-10 * std::max(1.0, std::abs(h)))
            << c.model << " at " << c.hz << " Hz, |H| = " << std::abs(h);
    }
}

}  // namespace
