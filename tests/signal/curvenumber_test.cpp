/*
 * Checks that a curve number and its plain and zero-padded texts change together or not at all.
 * SetNumber accepts 1 to 999; zero exists only as the state of a new object and cannot be set
 * again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "signal/CurveNumber.h"

namespace {

TEST(CurveNumber, NewObjectIsZero) {
    tq::CCurveNumber c;
    EXPECT_EQ(c.GetNumber(), 0);
    EXPECT_EQ(c.GetText(), "0");
    EXPECT_EQ(c.GetPaddedText(), "000");
}

TEST(CurveNumber, SetNumberBuildsBothTexts) {
    struct Case {
        int number;
        const char* text;
        const char* padded;
    };
    // The values sit on both sides of each change in width, such as 9 and 10 or 99 and 100, where
    // the padding shrinks.
    const Case cases[] = {{1, "1", "001"},   {7, "7", "007"},       {9, "9", "009"},     {10, "10", "010"},
                          {42, "42", "042"}, {99, "99", "099"},     {100, "100", "100"}, {999, "999", "999"}};
    tq::CCurveNumber c;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.number);
        c.SetNumber(k.number);
        EXPECT_EQ(c.GetNumber(), k.number);
        EXPECT_EQ(c.GetText(), k.text);
        EXPECT_EQ(c.GetPaddedText(), k.padded);
    }
}

TEST(CurveNumber, OutOfRangeThrowsAndKeepsFormerValues) {
    tq::CCurveNumber c;
    // A valid number comes first, so a rejected call that reset or partly updated the object would
    // show.
    c.SetNumber(42);
    for (int bad : {0, 1000, -1}) {
        SCOPED_TRACE(bad);
        try {
            c.SetNumber(bad);
            FAIL() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), "Curve Number: " + std::to_string(bad) + " is out of range.");
        }
        EXPECT_EQ(c.GetNumber(), 42);
        EXPECT_EQ(c.GetText(), "42");
        EXPECT_EQ(c.GetPaddedText(), "042");
    }
}

}  // namespace
