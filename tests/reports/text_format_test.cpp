#include <gtest/gtest.h>

#include <cmath>

#include "reports/Page.h"
#include "reports/TextFormat.h"
#include "tests/reports/support/PageFixture.h"

using tqprint::FormatBounded;

TEST(TextFormat, ConversionsAreMatchedToTheArguments) {
    const std::string name = "Rear";
    EXPECT_EQ(FormatBounded(100, "%s and %d", name, 5), "Rear and 5");
    EXPECT_EQ(FormatBounded(100, "%5.2f|%-4d|%x|%X|%o", 3.14159, 7, 255u, 255, 8), " 3.14|7   |ff|FF|10");
    EXPECT_EQ(FormatBounded(100, "%ld %lu %lld %hd", 1L, 2UL, -3LL, static_cast<short>(4)), "1 2 -3 4");
    EXPECT_EQ(FormatBounded(100, "%c%c", 65, "Bee"), "AB");
    EXPECT_EQ(FormatBounded(100, "%*d|%-*s|%.*f", 5, 42, 3, "a", 1, 2.25), "   42|a  |2.2");
    // A negative width left-justifies; a negative precision counts as none.
    EXPECT_EQ(FormatBounded(100, "%*d|%.*f|%.*s", -4, 7, -1, 2.25, -3, "abcd"), "7   |2.250000|abcd");
    EXPECT_EQ(FormatBounded(100, "100%% %e %g", 1500.0, 0.5), "100% 1.500000e+03 0.5");
    // Another kind of argument is converted to the one the conversion wants.
    EXPECT_EQ(FormatBounded(100, "%d|%s|%f|%u", "text", 12, 2, -1.0), "text|12|2.000000|18446744073709551615");
    // Reals beyond the integers' range saturate; not a number prints as 0.
    EXPECT_EQ(FormatBounded(100, "%d|%d|%d|%u", 1e300, -1e300, std::nan(""), 2.9), "9223372036854775807|-9223372036854775808|0|2");
    // Missing arguments print nothing; %n writes nothing; unknown conversions stay as they are.
    EXPECT_EQ(FormatBounded(100, "%d %s.", 1), "1 .");
    EXPECT_EQ(FormatBounded(100, "a%nb", 1), "ab");
    EXPECT_EQ(FormatBounded(100, "%y and %", 1), "%y and %");
    EXPECT_EQ(FormatBounded(100, "%s", static_cast<const char*>(nullptr)), "(null)");
}

TEST(TextFormat, ResultsStayWithinTheBound) {
    EXPECT_EQ(FormatBounded(10, "%s", std::string(50, 'x')), std::string(10, 'x'));
    EXPECT_EQ(FormatBounded(8, "%999999999d", 1).size(), 8u);
    EXPECT_EQ(FormatBounded(8, "%.999999999f", 1.0).size(), 8u);
    EXPECT_EQ(FormatBounded(8, "abcdefghijk"), "abcdefgh");

    // A page prints at most 5119 characters of a formatted text, a cell at most 999.
    testsupport::RecordedPage p(1, 100000, 100000);
    p.page.Print(Units(0), Units(0), PT_SINGLELINE, 1, "%s%s", std::string(5000, 'a'), std::string(5000, 'b'));
    EXPECT_EQ(p.Texts().back().text.size(), CPage::kFormatLimit);
    EXPECT_EQ(CPage::kFormatLimit, 5119u);
    EXPECT_EQ(CPage::kCellFormatLimit, 999u);
}
