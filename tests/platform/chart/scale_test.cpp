#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "platform/chart/Scale.h"
#include "tests/platform/chart/FixedMetrics.h"

namespace {

using chart::Scale;

std::vector<std::string> Labels(const Scale& scale) {
    std::vector<std::string> labels;
    for (int i = 0; i <= scale.intervals; ++i) labels.push_back(scale.Label(i));
    return labels;
}

struct RangeCase {
    const char* name;
    double lo, hi;
    std::vector<std::string> finest, coarsest;
};

// The finest and the coarsest round scale of each range, labels written out from the range's
// numbers.
TEST(ScaleTest, RoundScalesSpanTheRangeInExactLabels) {
    const std::vector<RangeCase> cases = {
        {"a head rate", -563.0, 1125.2,
         {"-600", "-400", "-200", "0", "200", "400", "600", "800", "1000", "1200"}, {"-2000", "0", "2000"}},
        // Ends on ticks that binary fractions miss by a rounding: no empty step at either end.
        {"0.3 to 1.1", 0.3, 1.1, {"0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1", "1.1"}, {"0", "2"}},
        {"0 to 0.2 and one unit in the last place", 0.0, std::nextafter(0.2, 1.0),
         {"0", "0.02", "0.04", "0.06", "0.08", "0.1", "0.12", "0.14", "0.16", "0.18", "0.2"}, {"0", "0.2"}},
        {"far from zero", 1e6, 1e6 + 12,
         {"1000000", "1000002", "1000004", "1000006", "1000008", "1000010", "1000012"}, {"1000000", "1000020"}},
        // Zero reads 0 in the exponent form too.
        {"+-1e308", -1e308, 1e308,
         {"-1e+308", "-8e+307", "-6e+307", "-4e+307", "-2e+307", "0", "2e+307", "4e+307", "6e+307", "8e+307", "1e+308"},
         {"-1e+308", "0", "1e+308"}},
        {"+-the largest double", -DBL_MAX, DBL_MAX,
         {"-2e+308", "-1.5e+308", "-1e+308", "-5e+307", "0", "5e+307", "1e+308", "1.5e+308", "2e+308"},
         {"-2e+308", "0", "2e+308"}},
        {"-1.7e308 to 0", -1.7e308, 0.0,
         {"-1.8e+308", "-1.6e+308", "-1.4e+308", "-1.2e+308", "-1e+308", "-8e+307", "-6e+307", "-4e+307", "-2e+307", "0"},
         {"-2e+308", "0"}},
        {"+-5e295", -5e295, 5e295,
         {"-5e+295", "-4e+295", "-3e+295", "-2e+295", "-1e+295", "0", "1e+295", "2e+295", "3e+295", "4e+295", "5e+295"},
         {"-5e+295", "0", "5e+295"}},
        // Six denormal steps of 3e-319, each rounded to a multiple of the smallest double.
        {"denormals", 0.0, 6 * 3e-319,
         {"0", "2e-319", "4e-319", "6e-319", "8e-319", "1e-318", "1.2e-318", "1.4e-318", "1.6e-318", "1.8e-318"},
         {"0", "2e-318"}},
        {"a span of 1e-12 from zero", 0.0, 1e-12,
         {"0", "1e-13", "2e-13", "3e-13", "4e-13", "5e-13", "6e-13", "7e-13", "8e-13", "9e-13", "1e-12"}, {"0", "1e-12"}},
        // Eight digits tell no more apart: one step of 1e-7.
        {"a span of 1e-15 at 1", 1.0, 1.0 + 1e-15, {"1", "1.0000001"}, {"1", "1.0000001"}},
        {"small values", -0.00029, 0.00071,
         {"-0.0004", "-0.0002", "0", "0.0002", "0.0004", "0.0006", "0.0008"},
         {"-0.001", "0", "0.001"}},
        // One value spans one unit of its leading digit on either side.
        {"one value", -2.27, -2.27,
         {"-3.5", "-3", "-2.5", "-2", "-1.5", "-1"},
         {"-5", "0"}},
        {"zero", 0.0, 0.0, {"-1", "-0.8", "-0.6", "-0.4", "-0.2", "0", "0.2", "0.4", "0.6", "0.8", "1"}, {"-1", "0", "1"}},
        {"the largest double alone", DBL_MAX, DBL_MAX,
         {"5e+307", "1e+308", "1.5e+308", "2e+308", "2.5e+308", "3e+308"}, {"0", "5e+308"}},
    };
    for (const RangeCase& k : cases) {
        const std::vector<Scale> scales = chart::RoundScales(k.lo, k.hi);
        ASSERT_FALSE(scales.empty()) << k.name;
        EXPECT_EQ(Labels(scales.front()), k.finest) << k.name;
        EXPECT_EQ(Labels(scales.back()), k.coarsest) << k.name;
        for (const Scale& scale : scales) EXPECT_LE(scale.intervals, chart::kMaxIntervals) << k.name;
    }
    for (auto [lo, hi] : {std::pair{0.0, INFINITY}, {NAN, 1.0}, {2.0, 1.0}}) EXPECT_TRUE(chart::RoundScales(lo, hi).empty());
}

// A value's place on the axis, in steps from the first tick, and back, at the ends of the doubles.
TEST(ScaleTest, PositionsStayExactAtEveryMagnitude) {
    // Ticks every 5e307 from -2e308.
    Scale big = chart::RoundScales(-DBL_MAX, DBL_MAX).front();
    EXPECT_NEAR(big.Position(-DBL_MAX), 4 - DBL_MAX / 5e307, 1e-12);
    EXPECT_NEAR(big.Position(DBL_MAX), 4 + DBL_MAX / 5e307, 1e-12);
    EXPECT_NEAR(big.Position(0.0), 4, 1e-12);
    EXPECT_EQ(big.Value(0), -DBL_MAX);  // -2e308 is beyond the doubles
    EXPECT_EQ(big.Value(8), DBL_MAX);
    EXPECT_NEAR(big.Value(5), 5e307, 5e307 * 1e-15);
    // Ticks every 2e-319 from 0.
    Scale tiny = chart::RoundScales(0.0, 6 * 3e-319).front();
    EXPECT_NEAR(tiny.Position(3e-319), 1.5, 1e-4);
    EXPECT_NEAR(tiny.Position(6 * 3e-319), 9, 1e-4);
    EXPECT_NEAR(tiny.Value(1.5), 3e-319, 1e-323);
    // Ticks every 0.1 from 0.3.
    Scale tenths = chart::RoundScales(0.3, 1.1).front();
    EXPECT_NEAR(tenths.Position(0.3), 0, 1e-12);
    EXPECT_NEAR(tenths.Position(1.1), 8, 1e-12);
    EXPECT_NEAR(tenths.Value(3.5), 0.65, 1e-15);
}

// The finest scale whose labels stand apart along the axis and fit across it; the coarsest where
// none does. At 10 points a label is 6 pixels a character wide and 15 pixels tall.
TEST(FittingScaleTest, TheFinestScaleWhoseLabelsFitTheRoom) {
    const testsupport::FixedMetrics metrics;
    const chart::Font font{chart::FontRole::Label, 10};
    // -572 to 1020: ticks every 200 (9 intervals, -600 to 1200), 500 (5, -1000 to 1500), 1000 (3)
    // or 2000 (2).
    const std::vector<Scale> scales = chart::RoundScales(-572.0, 1020.0);
    const double ample = 1e6;
    auto stepOf = [](const Scale& s) { return s.mantissa * std::pow(10.0, s.exponent); };
    // One above the other, each label and a gap of 2 pixels below it: 17 pixels an interval.
    EXPECT_EQ(stepOf(chart::FittingScale(scales, metrics, font, {9 * 17.0, ample}, true)), 200);
    EXPECT_EQ(stepOf(chart::FittingScale(scales, metrics, font, {9 * 17.0 - 0.1, ample}, true)), 500);
    EXPECT_EQ(stepOf(chart::FittingScale(scales, metrics, font, {5 * 17.0 - 0.1, ample}, true)), 1000);
    // Side by side, the widest label and a digit's width: "-600" or "1200" and 6 pixels every
    // 200, "-1000" and 6 pixels every 500.
    EXPECT_EQ(stepOf(chart::FittingScale(scales, metrics, font, {9 * 30.0}, false)), 200);
    EXPECT_EQ(stepOf(chart::FittingScale(scales, metrics, font, {9 * 30.0 - 0.1}, false)), 500);
    EXPECT_EQ(stepOf(chart::FittingScale(scales, metrics, font, {5 * 36.0 - 0.1}, false)), 1000);
    // Across the Y axis: 9.9951e307 to 9.9958e307 in steps of 1e303 take five digits each (66
    // pixels), in steps of 1e304 four (60).
    const std::vector<Scale> wide = chart::RoundScales(9.9951e307, 9.9958e307);
    EXPECT_EQ(Labels(chart::FittingScale(wide, metrics, font, {ample, 66}, true)),
              (std::vector<std::string>{"9.9951e+307", "9.9952e+307", "9.9953e+307", "9.9954e+307", "9.9955e+307",
                                        "9.9956e+307", "9.9957e+307", "9.9958e+307"}));
    EXPECT_EQ(Labels(chart::FittingScale(wide, metrics, font, {ample, 65.9}, true)),
              (std::vector<std::string>{"9.995e+307", "9.996e+307"}));
    EXPECT_EQ(Labels(chart::FittingScale(scales, metrics, font, {1, 1}, false)), Labels(scales.back()));
}

}  // namespace
