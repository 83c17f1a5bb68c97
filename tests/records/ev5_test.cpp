// The rules every EV5 text shares: lines, rows, field conversions, dates and the header dates.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/EV5.h"
#include "tests/support/FakeSystem.h"

namespace ev5_test {
namespace {

using tq::CEV5;

// Pins the text rules under the EV5 files: ReadLine cuts a line, SplitRow cuts it at the pipes,
// ToInt, ToReal and ToDate convert a field, and the writers add the dates and the end line.
// Conversions report failure by an exception whose text quotes the value. ErrorOf returns that
// text or a fixed marker; it catches logic_error and its children alone, so an exception of
// another family escapes and fails the test.
std::string ErrorOf(auto&& call) {
    try {
        call();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(EV5Lines, ALineEndsAtTheFirstCarriageReturnOrLineFeedAndNeverPassesTheEnd) {
    const std::string text = "ab\r\ncd\nlast";
    const char* cursor = text.data();
    const char* end = text.data() + text.size();
    EXPECT_EQ(CEV5::ReadLine(cursor, end), "ab");
    // The cursor stops on the end character and the caller steps over it. Stepping by one over CR
    // LF therefore gives an extra empty line between ab and cd.
    EXPECT_EQ(*cursor, '\r');
    ++cursor;
    EXPECT_EQ(CEV5::ReadLine(cursor, end), "");
    EXPECT_EQ(*cursor, '\n');
    ++cursor;
    EXPECT_EQ(CEV5::ReadLine(cursor, end), "cd");
    ++cursor;
    EXPECT_EQ(CEV5::ReadLine(cursor, end), "last");
    EXPECT_EQ(cursor, end);
    // A read at the end gives an empty line and stays put, so a loop has to compare the cursor
    // with the end, not wait for an empty line.
    EXPECT_EQ(CEV5::ReadLine(cursor, end), "");
    EXPECT_EQ(cursor, end);
}

TEST(EV5Lines, ARowSplitsAtEverySeparator) {
    struct Case {
        std::string line;
        int pipes;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"", 0, {}},
        {"a", 0, {"a"}},
        {"a||b", 2, {"a", "", "b"}},
        {"a|", 1, {"a", ""}},
        {"|", 1, {"", ""}},
        {" a | b ", 1, {" a ", " b "}},
    };
    // One vector serves the cases in turn, so SplitRow has to clear what the case before left. The
    // views do not own their text, so the line must outlive them.
    std::vector<std::string_view> fields;
    for (const auto& c : cases) {
        // The result counts the pipes. A line with 2 pipes has 3 fields, but the empty line has
        // none and not one empty field.
        EXPECT_EQ(CEV5::SplitRow(c.line, fields), c.pipes) << c.line;
        EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), c.fields) << c.line;
    }
}

TEST(EV5Fields, IntegersAreTrimmedLoseTheirFullStopsAndConvertStrictly) {
    // Full stops are removed, not read as decimal points: 12.5 gives 125. Empty or blank text
    // gives 0. The lowest int is written as a difference because its digits alone exceed int.
    const std::pair<const char*, int> good[] = {
        {"42", 42}, {" 42\t", 42}, {"4.2", 42}, {"1.500", 1500}, {"12.5", 125}, {"", 0}, {"   ", 0},
        {"-7", -7}, {"+7", 7}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
    };
    for (const auto& [text, value] : good) EXPECT_EQ(CEV5::ToInt(text), value) << text;

    // The error quotes the value after trimming and removal of stops, so 1.5x is reported as 15x.
    // A lone stop fails although it leaves nothing, while blank text is 0.
    const std::pair<const char*, const char*> bad[] = {
        {".", "Failure to convert the value: "},
        {"x1", "Failure to convert the value: x1"},
        {" 1 2 ", "Failure to convert the value: 1 2"},
        {"1.5x", "Failure to convert the value: 15x"},
        {"2147483648", "Failure to convert the value: 2147483648"},
        {"-", "Failure to convert the value: -"},
        {"+-1", "Failure to convert the value: +-1"},
        {"0x10", "Failure to convert the value: 0x10"},
    };
    for (const auto& [text, error] : bad) EXPECT_EQ(ErrorOf([&] { CEV5::ToInt(text); }), error) << text;

    EXPECT_EQ(ErrorOf([] { CEV5::ToInt("tall", "STATUR"); }), "Failure to convert the value: tall Column: STATUR");
    EXPECT_EQ(ErrorOf([] { CEV5::ToInt("tall", ""); }), "Failure to convert the value: tall");
}

TEST(EV5Fields, RealsAreTrimmedAndConvertStrictly) {
    const std::pair<const char*, double> good[] = {
        {"3.", 3.0}, {"", 0.0}, {"1e3", 1000.0}, {" -2.5 ", -2.5}, {"+0.25", 0.25}, {".5", 0.5}, {"1.5E-2", 0.015},
    };
    for (const auto& [text, value] : good) EXPECT_DOUBLE_EQ(CEV5::ToReal(text), value) << text;

    const std::pair<const char*, const char*> bad[] = {
        {"1,5", "Failure to convert the value: 1,5"},
        {"abc", "Failure to convert the value: abc"},
        {"inf", "Failure to convert the value: inf"},
        {"nan", "Failure to convert the value: nan"},
        {"1e", "Failure to convert the value: 1e"},
    };
    for (const auto& [text, error] : bad) EXPECT_EQ(ErrorOf([&] { CEV5::ToReal(text); }), error) << text;
}

TEST(EV5Fields, DatesReadTheirDayMonthAndYearAndWriteBack) {
    struct Case {
        const char* text;
        int day, month, years;
    };
    // Months count from 0 and years from 1900, as in std::tm. Two-digit years turn at 60: 60 stays
    // 1960 and 59 becomes 2059, stored as 159. The day is not checked against the month, so 45/FEB
    // passes.
    const Case good[] = {
        {"05/JAN/2004", 5, 0, 104}, {"05/JLY/99", 5, 6, 99}, {"05/JLY/59", 5, 6, 159}, {"05-JAN-2004", 5, 0, 104},
        {" 31/DEC/1960 ", 31, 11, 60}, {"12/JUL/60", 12, 6, 60}, {"", 0, 0, 0}, {"45/FEB/2001", 45, 1, 101},
    };
    for (const auto& c : good) {
        const std::tm d = CEV5::ToDate(c.text);
        EXPECT_EQ(d.tm_mday, c.day) << c.text;
        EXPECT_EQ(d.tm_mon, c.month) << c.text;
        EXPECT_EQ(d.tm_year, c.years) << c.text;
        EXPECT_EQ(d.tm_sec + d.tm_min + d.tm_hour + d.tm_wday + d.tm_yday + d.tm_isdst, 0) << c.text;
    }
    const std::string format = " Valid EV5 Date Format is \"DD/MMM/CCYY\"";
    for (const char* text : {"05/jan/2004", "5/JAN/2004", "05/JANUARY/2004", "05/XYZ/2004", "2004-01-05"})
        EXPECT_EQ(ErrorOf([&] { CEV5::ToDate(text); }), "Invalid Date: " + std::string(text) + format);
    // The shape is right here, so the failure comes from the number conversion and has its text.
    EXPECT_EQ(ErrorOf([] { CEV5::ToDate("xx/JAN/2004"); }), "Failure to convert the value: xx");

    struct Written {
        int day, month, years;
        const char* text;
    };
    // A wholly zero date is written as nothing, but day 0 with a year set is written as 00. Months
    // outside 0 to 11 give an empty text.
    const Written written[] = {
        {5, 2, 98, "05/MAR/1998"}, {0, 0, 0, ""}, {0, 0, 104, "00/JAN/2004"}, {31, 11, 60, "31/DEC/1960"},
        {1, 12, 100, ""}, {1, -1, 100, ""}, {5, 2, 8100, "05/MAR/10000"},
    };
    for (const auto& w : written) {
        std::tm d{};
        d.tm_mday = w.day;
        d.tm_mon = w.month;
        d.tm_year = w.years;
        EXPECT_EQ(tq::FormatEV5Date(d), w.text) << w.day << "/" << w.month << "/" << w.years;
        EXPECT_EQ(CEV5::FormatEV5Date(d), w.text);
    }
    EXPECT_EQ(tq::FormatEV5Date(CEV5::ToDate("")), "");
}

TEST(EV5Header, DatesComeFromTheSystemClockInBothForms) {
    os::FakeSystem system;
    os::ScopedSystem guard(system);
    // Noon UTC: the same local date in every time zone from -11 to +11 hours.
    system.now = std::chrono::sys_days{std::chrono::year{2004} / 3 / 5} + std::chrono::hours{12};
    EXPECT_EQ(CEV5::GetDateText(), "03/05/2004");
    EXPECT_EQ(CEV5::GetExtDateText(), "05/MARCH/2004");
    // Moving the clock changes the next text, so the date is read at the call and not kept.
    system.now = std::chrono::sys_days{std::chrono::year{1999} / 9 / 30} + std::chrono::hours{12};
    EXPECT_EQ(CEV5::GetExtDateText(), "30/SEPTEMBER/1999");
}

TEST(EV5File, ABareObjectHasTestNumberZeroAndWritesOnlyTheEndLine) {
    CEV5 file;
    EXPECT_EQ(file.GetTestNumber(), 0);
    EXPECT_EQ(file.GetErrorText(), "");
    std::ostringstream out;
    file.WriteHeader(out);
    file.WriteSections(out);
    file.WriteTrailer(out);
    EXPECT_EQ(out.str(), "----- END -----\n");
    // 0 is the starting number but cannot be set, and the refused call keeps 99999.
    file.SetTestNumber(99999);
    EXPECT_THROW(file.SetTestNumber(0), std::out_of_range);
    EXPECT_EQ(file.GetTestNumber(), 99999);
}

}  // namespace

}  // namespace ev5_test
