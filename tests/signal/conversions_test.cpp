/*
 * Checks the conversions between numbers and text in both directions: fixed and shortest-looking
 * formatting, parsing that yields zero unless the whole text is a number, and independence from
 * the process locale. The first two tests touch no shared state. The last one changes the global
 * C++ and C locales and must put them back, since later tests in the same process would inherit
 * them.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "signal/Conversions.h"

namespace {

TEST(Conversions, FormatsIntegersAndReals) {
    EXPECT_EQ(tq::IntToString(0), "0");
    EXPECT_EQ(tq::IntToString(-5), "-5");
    EXPECT_EQ(tq::IntToString(2147483647), "2147483647");
    EXPECT_EQ(tq::FormatDouble(1.0, 3), "1.000");
    EXPECT_EQ(tq::FormatDouble(1650.0, 3), "1650.000");
    EXPECT_EQ(tq::FormatDouble(0.001, 2), "0.00");
    // Only the missing point is checked, which leaves open how the tie 2.5 rounds.
    EXPECT_EQ(tq::FormatDouble(2.5, 0).find('.'), std::string::npos);
    EXPECT_EQ(tq::FormatDouble(-0.0004, 3), "-0.000");
    EXPECT_EQ(tq::DoubleToText(1650.0), "1650");
    EXPECT_EQ(tq::DoubleToText(0.1), "0.1");
    EXPECT_EQ(tq::DoubleToText(0.001), "0.001");
    EXPECT_NE(tq::DoubleToText(1234567.0).find('e'), std::string::npos);
    EXPECT_EQ(tq::FormatFixedDouble(42, 3), "42");
    EXPECT_EQ(tq::FormatUnsigned(4000000000UL), "4000000000");
    EXPECT_EQ(tq::FormatByteCount(0), "0 bytes");
    EXPECT_EQ(tq::FormatByteCount(2048), "2048 bytes");
    EXPECT_EQ(tq::FormatString("a b"), "a b");
}

// Zero stands for refusal: "4.2" as an integer gives 0, not a truncated 4.
TEST(Conversions, ParsesWholeTextsOnly) {
    struct Case {
        const char* text;
        double real;
        int integer;
    };
    const Case cases[] = {
        {"12.5", 12.5, 0}, {"", 0.0, 0}, {"abc", 0.0, 0}, {"12.5 kg", 0.0, 0},
        {"42", 42.0, 42},  {"4.2", 4.2, 0}, {"42x", 0.0, 0}, {"-7", -7.0, -7},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(tq::StringToDouble(c.text), c.real) << c.text;
        EXPECT_EQ(tq::StringToInt(c.text), c.integer) << c.text;
    }
}

// A process locale with a decimal comma and digit grouping changes no formatting and groups no digits
// of a number read, and no C locale changes the parsing.
TEST(Conversions, IgnoreTheProcessLocale) {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale owns the facet and deletes it. This locale has no name, so installing it leaves
    // the C locale alone, which is why that one is set separately below.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    EXPECT_EQ(tq::IntToString(1234567), "1234567");
    EXPECT_EQ(tq::FormatDouble(1650.25, 2), "1650.25");
    EXPECT_EQ(tq::DoubleToText(1650.5), "1650.5");
    // With grouping honoured this would read as 1234.
    EXPECT_EQ(tq::StringToInt("1.234"), 0);
    EXPECT_EQ(tq::StringToInt("1234"), 1234);
    std::locale::global(previous);
    // Returns null where this locale is not installed; the checks then run under the unchanged C
    // locale.
    const char* c = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_DOUBLE_EQ(tq::StringToDouble("1650.5"), 1650.5);
    EXPECT_EQ(tq::StringToInt("1650"), 1650);
    if (c) std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
