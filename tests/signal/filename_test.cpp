/*
 * Checks how tq::CFileName composes a UDS file name from parts set one at a time. Each setter
 * governs its own positions, and a part that is unset or cannot be used shows as zeros or an
 * underscore instead of an error. The tests read the result through GetUDSFileName, either whole
 * or by the one character that a code maps to.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "signal/FileName.h"

namespace {

TEST(FileName, NewNameIsTheTemplate) { EXPECT_EQ(tq::CFileName().GetUDSFileName(), "_00000_000___.uds"); }

TEST(FileName, ComposesAllPositions) {
    tq::CFileName n;
    n.SetDatabaseCode("vehdb");
    n.SetTestNumber(123);
    n.SetCurveNumber(45);
    n.SetDimensionCode("G'S");
    n.SetStatusCode("AM");
    n.SetFilterClassCode(1000);
    // v from vehdb, 123 padded to five digits, 45 padded to three, then one letter each for
    // dimension (G'S is a), status (AM is a) and filter class (1000 is g).
    EXPECT_EQ(n.GetUDSFileName(), "v00123_045aag.uds");

    n.SetDatabaseCode("Biomechanics Database");
    n.SetTestNumber(99999);
    n.SetCurveNumber(7);
    // The letters "aag" remain from the calls above, as a setter leaves the other parts alone.
    EXPECT_EQ(n.GetUDSFileName(), "b99999_007aag.uds");
    n.SetDatabaseCode("COMDB");
    EXPECT_EQ(n.GetUDSFileName(), "c99999_007aag.uds");
}

TEST(FileName, BadPartsTurnIntoPlaceholders) {
    tq::CFileName n;
    n.SetDatabaseCode("vehdb");
    n.SetTestNumber(123);
    n.SetCurveNumber(45);
    n.SetDimensionCode("MM");
    n.SetStatusCode("CM");
    n.SetFilterClassCode(60);
    // Every part is valid first, so the bad values below must overwrite it; a setter that ignored
    // bad input would leave the old text.
    ASSERT_EQ(n.GetUDSFileName(), "v00123_045dcc.uds");
    n.SetDatabaseCode("xdb");
    n.SetTestNumber(0);
    n.SetCurveNumber(1000);
    n.SetDimensionCode("");
    n.SetStatusCode("");
    n.SetFilterClassCode(180);
    EXPECT_EQ(n.GetUDSFileName(), "_00000_000___.uds");
    n.SetDatabaseCode("v");
    // A number too long for its five digits becomes 00000 and is not cut to 10000; a negative
    // curve becomes 000.
    n.SetTestNumber(100000);
    n.SetCurveNumber(-1);
    EXPECT_EQ(n.GetUDSFileName(), "v00000_000___.uds");
    n.SetDatabaseCode("");
    EXPECT_EQ(n.GetUDSFileName(), "_00000_000___.uds");
}

TEST(FileName, FilterLetters) {
    struct Case {
        double frequency;
        char letter;
    };
    // Frequencies match exactly with no rounding, so 59.999 is not 60 and 1000.5 is not 1000.
    const Case cases[] = {{0.0, '0'},    {15, 'a'},  {30, 'b'},  {60, 'c'},     {100, 'd'},   {300, 'e'},
                          {500, 'f'},    {1000, 'g'}, {180, '_'}, {1000.5, '_'}, {59.999, '_'}, {-60, '_'}};
    tq::CFileName n;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frequency);
        n.SetFilterClassCode(c.frequency);
        // Index 0 is the database, 1 to 5 the test, 7 to 9 the curve, then 10 dimension, 11 status
        // and 12 filter.
        EXPECT_EQ(n.GetUDSFileName()[12], c.letter);
    }
}

TEST(FileName, StatusLetters) {
    struct Case {
        const char* status;
        char letter;
    };
    // The whole text is compared without regard to case, so "AM " with its trailing space has no
    // letter.
    const Case cases[] = {
        {"AM", 'a'},         {"as measured", 'a'}, {"COMPUTED", 'c'},      {"cm", 'c'},
        {"DFT", 'd'},        {"filtered", 'f'},    {"CHANNEL FAILED", 'f'}, {"SF", 'f'},
        {"ALIGEND", 'l'},    {"ALIGNED", '_'},     {"MEANINGLESS", 'm'},   {"NO DATA", 'n'},
        {"qd", 'q'},         {"SCALING FACTOR", 's'}, {"Truncated", 't'},  {"UN", '_'},
        {"NOT KNOW", '_'},   {"AM ", '_'},         {"", '_'},
    };
    tq::CFileName n;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        n.SetStatusCode(c.status);
        EXPECT_EQ(n.GetUDSFileName()[11], c.letter);
    }
}

TEST(FileName, DimensionLetters) {
    struct Case {
        const char* units;
        char letter;
    };
    const Case cases[] = {
        {"G'S", 'a'},           {"angular acceleration", 'a'}, {"RPM", 'c'},
        {"reciprocal mm", 'c'}, {"MM", 'd'},                   {"Normalized to MAX", 'd'},
        {"NORMALIZED TO MAX", 'd'}, {"normalized to max", 'd'}, {"ENERGY", 'e'},
        {"newtons", 'f'},       {"POUNDS/IN**2 GA", 'g'},      {"NSC", 'i'},
        {"decibels", 'n'},      {"OTH", 'o'},                  {"pounds/in**2 ab", 'p'},
        {"MICROIN/IN", 's'},    {"DEGREES CELSIUS", 't'},      {"radians/sec", 'v'},
        {"DPS", 'v'},           {"XYZ", '_'},                  {"UNKNOWN", '_'},
        {"UNK", '_'},           {"", '_'},
    };
    tq::CFileName n;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        n.SetDimensionCode(c.units);
        EXPECT_EQ(n.GetUDSFileName()[10], c.letter);
    }
}

TEST(FileName, CopyTakesTheNameAndComposesOnItsOwn) {
    tq::CFileName n;
    n.SetDatabaseCode("comdb");
    n.SetTestNumber(42);
    tq::CFileName copy(n);
    EXPECT_EQ(copy.GetUDSFileName(), "c00042_000___.uds");
    // Changing the copy must not reach n, which is read again below.
    copy.SetCurveNumber(3);
    copy.SetTestNumber(43);
    EXPECT_EQ(copy.GetUDSFileName(), "c00043_003___.uds");
    EXPECT_EQ(n.GetUDSFileName(), "c00042_000___.uds");
    n = copy;
    n.SetStatusCode("NO");
    EXPECT_EQ(n.GetUDSFileName(), "c00043_003_n_.uds");
    tq::CFileName moved(std::move(n));
    moved.SetDatabaseCode("b");
    EXPECT_EQ(moved.GetUDSFileName(), "b00043_003_n_.uds");
}

}  // namespace
