/*
 * Checks the reader of point files, which turns lines of one, two or three numbers into points.
 * Read writes the bytes to a temporary file, reads them through tq::CPoints and returns plain
 * values for ExpectPoints to compare; other tests call Parse or TrimTrailing directly. Line forms
 * may only grow within a file, from one number to two to three, and text that breaks this is
 * refused as a whole with std::logic_error. One reader can parse repeatedly, also after a failure,
 * and each successful parse replaces its points.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "signal/Points.h"
#include "tests/support/AllocationFaults.h"
#include "tests/support/TempDir.h"

namespace points_test {
namespace {

// Plain copies of the coordinates, which stay valid after the reader and the temporary directory
// in Read are gone.
struct P {
    double x, y, z;
};

std::vector<P> Read(const std::string& bytes) {
    testsupport::TempDir dir;
    tq::CPoints points;
    points.ReadFile(dir.write("curve.001", bytes));
    std::vector<P> out;
    for (const auto& p : points.GetPoints()) {
        EXPECT_EQ(p->GetText(), "");
        out.push_back({p->GetX(), p->GetY(), p->GetZ()});
    }
    EXPECT_EQ(points.GetCount(), static_cast<int>(out.size()));
    return out;
}

void ExpectPoints(const std::vector<P>& got, const std::vector<P>& want, const std::string& what) {
    // Unequal sizes end this helper here, before the loop could index past the shorter list. The
    // calling test goes on.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].x, want[i].x) << what << " point " << i;
        EXPECT_DOUBLE_EQ(got[i].y, want[i].y) << what << " point " << i;
        EXPECT_DOUBLE_EQ(got[i].z, want[i].z) << what << " point " << i;
    }
}

TEST(PointFile, ReadsOneTwoAndThreeNumberLines) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<P> points;
    };
    // A lone number is Y, with X and Z 0, and a pair leaves Z 0. The first empty line ends the
    // data, so "1,2\n\n3,4\n" yields one point.
    const Case cases[] = {
        {"two numbers, LF", "0.0,1.5\n0.1,1.6\n", {{0.0, 1.5, 0}, {0.1, 1.6, 0}}},
        {"two numbers, CR LF", "0.0,1.5\r\n0.1,1.6\r\n", {{0.0, 1.5, 0}, {0.1, 1.6, 0}}},
        {"two numbers, CR", "0.0,1.5\r0.1,1.6\r", {{0.0, 1.5, 0}, {0.1, 1.6, 0}}},
        {"single numbers", "5\n6\n7\n", {{0, 5, 0}, {0, 6, 0}, {0, 7, 0}}},
        {"three numbers", "1, 2, 3\n4, 5, 6\n", {{1, 2, 3}, {4, 5, 6}}},
        {"one blank separates", "1 2\n3 4\n", {{1, 2, 0}, {3, 4, 0}}},
        {"last line without end", "1,2\n3,4", {{1, 2, 0}, {3, 4, 0}}},
        {"trailing empty lines", "1,2\n3,4\n\n\n", {{1, 2, 0}, {3, 4, 0}}},
        {"lines after an empty line", "1,2\n\n3,4\n", {{1, 2, 0}}},
        {"exponents and signs", "-1.5e-3,+2E2\n", {{-1.5e-3, 200, 0}}},
        {"ones then twos then threes", "9\n1,2\n1,2,3\n", {{0, 9, 0}, {1, 2, 0}, {1, 2, 3}}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) ExpectPoints(Read(c.bytes), c.points, c.what);
}

TEST(PointFile, RejectsWhatTheGrammarDoesNotAllow) {
    // In the second case the trimming leaves "1,2\n3", which then fails for the same reason as the
    // first: a one-number line after a two-number line.
    const char* cases[] = {
        "1,2\n3,4\n5\n",   // a one-number line after two-number lines
        "1,2\n3  4\n",     // two blanks cut the line after its first number
        "nan\n", "inf\n", "1e\n", "abc\n", "1,2,3,4\n",
    };
    for (const char* bytes : cases) {
        testsupport::TempDir dir;
        const std::string path = dir.write("c.001", bytes);
        tq::CPoints points;
        try {
            points.ReadFile(path);
            ADD_FAILURE() << "accepted: " << bytes;
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Failure to parse the file: " + path + " for reading.\nFailure to parse the data.");
        }
    }
}

TEST(PointFile, MissingFileAndDirectParse) {
    tq::CPoints points;
    try {
        points.ReadFile("/nonexistent/x.001");
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Failure to open file: /nonexistent/x.001 for reading.");
    }
    EXPECT_THROW(points.Parse("1,2\n3\n"), std::logic_error);
    // The same reader works again after the failed parse. It then holds 2 points, and empty text
    // brings it to 0 rather than keeping them.
    points.Parse("1\n2\n");
    EXPECT_EQ(points.GetCount(), 2);
    points.Parse("");
    EXPECT_EQ(points.GetCount(), 0);
}

// A parse that runs out of memory at any of its allocations fails with std::bad_alloc and leaves
// the reader whole: the same reader then reads the file with the memory back.
TEST(PointFile, MemoryThatRunsOutAtAnyAllocationOfAParseFailsCleanly) {
    // Two lines of each form, so that the refused allocations fall in the handling of all three.
    const std::string text = "9\n8\n1,2\n3,4\n1,2,3\n4,5,6\n";
    const std::vector<P> want = {{0, 9, 0}, {0, 8, 0}, {1, 2, 0}, {3, 4, 0}, {1, 2, 3}, {4, 5, 6}};
    tq::CPoints points;
    long long refused = 1;
    // Each round refuses one later allocation: the first, then the second, and so on, until a
    // parse ends before reaching the refused one.
    for (; refused < 1000; ++refused) {
        SCOPED_TRACE("allocation " + std::to_string(refused) + " refused");
        bool failed = false;
        testsupport::alloc::RefuseNth(refused);
        try {
            points.Parse(text);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        const bool reached = testsupport::alloc::Refused();
        // Disarmed before the checks and the second parse, which may allocate memory themselves.
        testsupport::alloc::Disarm();
        // A refusal that was reached but did not surface as std::bad_alloc would mean the parse
        // had hidden the failure and perhaps lost points.
        EXPECT_EQ(failed, reached);
        points.Parse(text);
        std::vector<P> got;
        for (const auto& p : points.GetPoints()) got.push_back({p->GetX(), p->GetY(), p->GetZ()});
        ExpectPoints(got, want, "with the memory back");
        if (!reached) break;
    }
    // More than 1 means at least one allocation was really refused. Less than 1000 means the loop
    // ended at its break, with the whole parse covered.
    EXPECT_GT(refused, 1) << "the parse makes no allocation";
    EXPECT_LT(refused, 1000);
}

TEST(PointFile, TrimTrailingCuts) {
    struct Case {
        std::string in, out;
    };
    // Text is cut at the first two whitespace characters in a row, together with all that follows.
    // If the first of the two is a line feed it stays, as in "1\n\t2" giving "1\n"; a tab or blank
    // goes too, as in "1\t\n2" giving "1".
    const Case cases[] = {
        {"1\n2\n\n\n", "1\n2\n"}, {"1\n\t2", "1\n"},   {"1\t\n2", "1"},     {"1\t 2", "1"},
        {"1  2\n", "1"},          {"1,2\n3,4", "1,2\n3,4"}, {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        tq::CPoints::TrimTrailing(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

}  // namespace

}  // namespace points_test
