// IP5 intrusion files: both row layouts, the write-read round trip and the failures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "records/IP5File.h"
#include "records/veh/Intrusion.h"
#include "tests/records/support/EV5Testing.h"

namespace ip5_test {
namespace {

using tq::CIP5File;

// Reports a failed read with EXPECT_TRUE, because ASSERT_* cannot be used in a function that
// returns a value. The rows gathered so far are still returned, so the caller's size check runs as
// well. The points are shared pointers and outlive the local file.
CIP5File::IntrusionList Read(const std::string& text) {
    CIP5File file;
    EXPECT_TRUE(file.Read(text)) << file.GetErrorText();
    return file.GetIntrusions();
}

TEST(IP5File, ReadsTheFixtureAndWritesItBackByteForByte) {
    tqtest::FixedClock clock;
    const std::string text = tqtest::Fixture("vehicle.ip5");
    const auto points = Read(text);
    // Stops the test here on a wrong count, before points[1] is indexed.
    ASSERT_EQ(points.size(), 3u);
    const auto& p = *points[1];
    EXPECT_EQ(p.GetVehno(), 1);
    EXPECT_EQ(p.GetIpno(), 2);
    EXPECT_EQ(p.GetIploc(), "TOE PAN");
    EXPECT_DOUBLE_EQ(p.GetBix(), 820.0);
    EXPECT_DOUBLE_EQ(p.GetBiy(), -310.0);
    EXPECT_DOUBLE_EQ(p.GetBiz(), 120.0);
    EXPECT_DOUBLE_EQ(p.GetAix(), 760.75);
    EXPECT_DOUBLE_EQ(p.GetAiy(), -305.5);
    EXPECT_DOUBLE_EQ(p.GetAiz(), 160.0);
    EXPECT_EQ(p.GetTstref(), "R98-012");
    // Not carried by the file: the record defaults stay.
    EXPECT_EQ(p.GetNumber(), 0);
    EXPECT_EQ(p.GetIplocd(), "");

    // A second file object that has read nothing, so the text it writes can only come from the
    // points handed to it.
    CIP5File file;
    file.SetIntrusions(points);
    std::string out;
    ASSERT_TRUE(file.WriteToString(out));
    EXPECT_EQ(out, text);
}

TEST(IP5File, LongRowsTakeTheReferenceFromTheirSecondField) {
    // Eleven fields, so ten pipes, select the long layout: vehicle number to last coordinate are
    // fields three to eleven. The short layout has nine pipes and carries the reference last.
    const auto points = Read("----- INTRUSION -----\nignored|R-7|2|5|KNEE| 1.5|2|3|4|5|6\n");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]->GetTstref(), "R-7");
    EXPECT_EQ(points[0]->GetVehno(), 2);
    EXPECT_EQ(points[0]->GetIpno(), 5);
    EXPECT_EQ(points[0]->GetIploc(), "KNEE");
    EXPECT_DOUBLE_EQ(points[0]->GetBix(), 1.5);
    EXPECT_DOUBLE_EQ(points[0]->GetAiz(), 6.0);
}

TEST(IP5File, RowsEndAtABlankLineOrTheEndLine) {
    const std::string row = "1|1|DASH|1|2|3|4|5|6|R\n";
    // Both of these texts repeat the row after the stop, so a size of 1 shows that reading ended
    // there. The "#" line before the first row is skipped and does not end anything.
    EXPECT_EQ(Read("# Source: Intrusion Data\n" + row + "\n" + row).size(), 1u);
    EXPECT_EQ(Read(row + "----- END -----\n" + row).size(), 1u);
    EXPECT_EQ(Read("# Source: Intrusion Data\n# Date: <03/05/2004>\n----- INTRUSION -----\n----- END -----\n").size(), 0u);
    // A last row without a line end.
    EXPECT_EQ(Read(row + "1|2|DASH|1|2|3|4|5|6|R").size(), 2u);
    // Windows line ends read as line ends.
    EXPECT_EQ(Read("----- INTRUSION -----\r\n1|1|A|1|2|3|4|5|6|R\r\n1|2|B|1|2|3|4|5|6|R\r\n").size(), 2u);
}

TEST(IP5File, FailuresGiveTheirTextsAndKeepTheRowsReadBefore) {
    const std::string good = "1|1|DASH|1|2|3|4|5|6|R\n";
    const std::pair<std::string, std::string> cases[] = {
        {good + "1|2|3\n", "Intrusion pipe count is 2 and not 9 or 10."},
        {good + "1|2|DASH|1|2 |3|4|5|6|R\n", "Failure to convert the value: 2 "},
        {good + "1.5|2|DASH|1|2|3|4|5|6|R\n", "Failure to convert the value: 1.5"},
        {good + "1|2|DASH|1|2|3|4|5|six|R\n", "Failure to convert the value: six"},
    };
    for (const auto& [text, error] : cases) {
        // A fresh file for each case, so the size of 1 counts just the good row in front of the
        // bad one.
        CIP5File file;
        EXPECT_FALSE(file.Read(text));
        EXPECT_EQ(file.GetErrorText(), error);
        EXPECT_EQ(file.GetIntrusions().size(), 1u) << error;
    }
    CIP5File file;
    EXPECT_FALSE(file.Read(""));
    EXPECT_EQ(file.GetErrorText(), "Source is empty");
    // Leading blanks, tabs and CRs are dropped; an empty field is 0.
    const auto points = Read(" \t7||DASH|\t1.25|||||| R\n");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]->GetVehno(), 7);
    EXPECT_EQ(points[0]->GetIpno(), 0);
    EXPECT_DOUBLE_EQ(points[0]->GetBix(), 1.25);
    // Text keeps its leading blank, while the blank and tab before the numbers 7 and 1.25 were
    // dropped.
    EXPECT_EQ(points[0]->GetTstref(), " R");
}

TEST(IP5File, TextsHoldingSeparatorsOrLineEndsAreWrittenReadable) {
    auto point = std::make_shared<tq::veh::CIntrusion>();
    // Written as it stands, the pipe would shift the later fields and the line feed would cut the
    // row in two. Each becomes a blank, so the original text does not come back.
    point->SetIploc("A|B\nC");
    CIP5File file;
    file.SetIntrusions({point});
    std::string out;
    ASSERT_TRUE(file.WriteToString(out));
    const auto points = Read(out);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]->GetIploc(), "A B C");
}

}  // namespace

}  // namespace ip5_test
