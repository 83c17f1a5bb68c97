// The MHD compensation filter's own parts in the application: the model chosen by its text, and
// the unit helpers. The numerical core is tested with signal/filter.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/MhdCompensation.h"

namespace {

TEST(MhdFilter, ModelIsChosenByTheExactText) {
    // Each string misses "ARS-06" by case, a space, a digit or a suffix, and any mismatch, even an
    // empty model, falls back to the second-order filter without an error.
    for (const char* model : {"ars-06", "ARS-06 ", " ARS-06", "ARS-6", "", "ARS-06A"})
        EXPECT_FALSE(CMhdCompensation(model, 1, 2, 3, 4, 1e-4).IsFirstOrder()) << model;
    EXPECT_TRUE(CMhdCompensation("ARS-06", 1, 2, 3, 4, 1e-4).IsFirstOrder());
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
    // The range starts at index 1, so point 0 must keep y = 1 while the others are scaled in place
    // through their shared pointers.
    ScaleY(points.begin() + 1, points.end(), kRadiansToDegrees);
    EXPECT_EQ(points[0]->GetY(), 1.0);
    for (int i = 1; i < 4; ++i) {
        // Exact equality holds only if y is multiplied once by this same constant; point 1 goes
        // from 2 to 114.59155902616464.
        EXPECT_EQ(points[i]->GetY(), (i + 1.0) * 57.29577951308232);
        EXPECT_EQ(points[i]->GetX(), i * 0.001);
        EXPECT_EQ(points[i]->GetZ(), -i * 2.0);
    }
    EXPECT_EQ(points[1]->GetText(), "kept");
    // With factor 0, touching even one point would turn its y into 0.
    ScaleY(points.begin(), points.begin(), 0.0);  // an empty range changes nothing
    EXPECT_EQ(points[0]->GetY(), 1.0);
}

TEST(MhdFilter, TheWrapperRunsTheCore) {
    // Equal F2 and F4 put the zero and the pole at the same value p, so they cancel and the gain p
    // / p is exactly 1.
    const CMhdCompensation filter("ARS-06", 0, 12.5, 0, 12.5, 1e-4);
    EXPECT_EQ(filter.GetGain(), 1.0);
    std::vector<double> y{1, 2, 3, 4};
    filter.Apply(y);
    // The third output is p * 2 + (3 - p * 2) = 3; the tolerance covers rounding in that
    // recursion.
    for (std::size_t i = 0; i < y.size(); ++i) EXPECT_NEAR(y[i], i + 1.0, 1e-12);
}

}  // namespace
