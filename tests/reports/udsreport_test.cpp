/*
 * Drives UdsReport with hand-built channels and checks what it prints, what it puts on paper and
 * where. Channel data goes in through SetSignal; a drawing call then writes to a RecordedPage,
 * whose recorded texts Placements turns into strings with columns and rows that Find and Count
 * search. The specification tests cover header texts, box positions, line spacing, blanked fields
 * and boxes that do not fit. The page tests cover page counts, number formatting and the way
 * sample values are spread over lines and pages, partly by asking the report for its lines without
 * drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <memory>

#include "tests/support/FakeSystem.h"
#include "reports/UdsReport.h"
#include "signal/NSignal.h"
#include "tests/reports/support/PageFixture.h"

using testsupport::RecordedPage;

namespace {

// Builds a time point that falls on the given calendar day in the machine's own time zone, so a
// date printed in local time comes out the same everywhere. Years count from 1900 and months from
// 0 in std::tm: 2024, 3, 5 becomes 124, 2, 5.
std::chrono::system_clock::time_point LocalDate(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    // Noon keeps the day stable: a daylight saving shift of an hour cannot push the time over
    // midnight. The -1 below lets mktime work out whether daylight saving applies.
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

// Splits the pairs into two parallel vectors, so x and y always have equal length and the same
// order.
void SetSamples(tq::CNSignal& c, const std::vector<std::pair<double, double>>& xy) {
    std::vector<double> xs, ys;
    for (const auto& [x, y] : xy) {
        xs.push_back(x);
        ys.push_back(y);
    }
    c.SetSamples(std::move(xs), std::move(ys));
}

// Gives sample i the y value i, counted from 1, so a printed value tells its own position: "
// 191.000000" is the 191st sample. With n of 0 the channel is left as constructed and SetSamples
// is not called.
void SetCount(tq::CNSignal& c, int n) {
    std::vector<std::pair<double, double>> xy;
    for (int i = 1; i <= n; ++i) xy.emplace_back(i * 0.001, i);
    if (n > 0) SetSamples(c, xy);
}

// A channel whose header fields all differ, so that every text shows which field it came from.
std::shared_ptr<tq::CNSignal> Channel() {
    auto c = std::make_shared<tq::CNSignal>();
    c->SetFilever("UDS-1992");
    c->SetFileform("Y");
    c->SetNumform("IEEE");
    c->SetDimsys("MET");
    c->SetTstsrc("KELVRANE LAB");
    c->SetTstno(12345);
    c->SetTstref("R-77");
    c->SetTstcfn("VTB");
    c->SetClsspd(56.3);
    c->SetTstprf("QUARV");
    c->SetTitle("FRONTAL OFFSET 40 PCT");
    c->SetVehicle1Make("ARDEN");
    c->SetVehicle1Year(2019);
    c->SetVehicle1Model("SKIFF");
    c->SetVehicle1EngineType("V6");
    c->SetVehicle1BodyType("SEDAN");
    c->SetVehicle1Weight(1500);
    c->SetVehicle1Speed(48.25);
    c->SetVehicle2Make("BARRIER");
    // A year of 0 makes the report blank vehicle two's year, weight and speed. The weight and
    // speed below are still set to real numbers, so the test proves that they are suppressed and
    // not merely absent.
    c->SetVehicle2Year(0);
    c->SetVehicle2Weight(900);
    c->SetVehicle2Speed(12);
    c->SetOccupant1Type("H3");
    c->SetOccupant1Sex("M");
    c->SetOccupant1Weight(77.5);
    c->SetOccupant1Age(30);
    c->SetOccupant1Size("50");
    c->SetOccupant1Restraint1("BELT");
    c->SetOccupant1Restraint2("AIRBAG");
    // Exactly one blank, which blanks this occupant's weight and age even though both are set
    // below.
    c->SetOccupant2Type(" ");
    c->SetOccupant2Weight(61);
    c->SetOccupant2Age(25);
    c->SetHic(412.5);
    c->SetT1(0.061);
    c->SetT2(0.072);
    c->SetAis("3");
    c->SetId1(11);
    c->SetId5(55);
    c->SetRd1(0.5);
    c->SetRd5(-2.125);
    c->SetCurno(7);
    c->SetAxis("XG");
    c->SetSenloc("LF");
    c->SetYtype("ANGULAR VELOCITY");
    c->SetFcut(1650);
    c->SetSclfac(1);
    c->SetChanform("Y");
    c->SetDel(0.0001);
    // First and last point give the printed count, 9999 - 0 + 1 = 10000, and with the step of
    // 0.0001 the end of the time range, 0.9999. Only two samples are stored, so these texts show
    // header values, while the data minimum and maximum match the samples.
    c->SetNfp(0);
    c->SetNlp(9999);
    c->SetInivel(56.3);
    c->SetYunits("DEG/SEC");
    c->SetSenatt("HEAD CG");
    c->SetCurtyp("TIME SERIES");
    c->SetDesc("HEAD ANGULAR RATE X");
    c->SetCd1("CD ONE");
    c->SetCd2("CD TWO");
    c->SetChannelStatus("OK");
    SetSamples(*c, {{0.0, -1.25}, {0.0001, 2.5}});
    return c;
}

// Fixes the date the report prints. The member order matters: scoped takes a reference to system,
// so system must be built first and destroyed last.
struct Fixture {
    Fixture() { system.now = LocalDate(2024, 3, 5); }
    os::FakeSystem system;
    os::ScopedSystem scoped{system};
};

// The texts printed, with their position in page units.
struct Placed {
    std::string text;
    int col;
    int row;
};

// Keeps the order in which the page recorded the texts; Find relies on it when a text occurs
// twice. The row is the top edge of the text, not its baseline.
std::vector<Placed> Placements(const RecordedPage& p) {
    std::vector<Placed> out;
    for (const auto& t : p.Texts()) out.push_back({t.text, p.UnitX(t.x), p.UnitY(t.top)});
    return out;
}

// Returns the first exact match, or null. The pointer points into the vector passed in, so that
// vector must outlive it and must not change meanwhile.
const Placed* Find(const std::vector<Placed>& texts, const std::string& text) {
    for (const auto& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

int Count(const std::vector<Placed>& texts, const std::string& text) {
    int n = 0;
    for (const auto& t : texts) n += t.text == text;
    return n;
}

}  // namespace

TEST(UdsReportSpecification, EveryHeaderValueAppearsInItsBox) {
    Fixture f;
    RecordedPage p;
    UdsReport report;
    report.SetSignal(Channel());
    report.DrawPage(&p.page, 1);
    const auto texts = Placements(p);

    // Expected texts and the box (left edge, inches) they sit in; -1: centred on the page.
    const std::vector<std::pair<std::string, double>> expected = {
        {"UDS File Specification Report", -1},
        {"Test Number: 12345        Curve Number: 7", -1},
        {"Page: 1", -1},
        {"Date: 3/5/2024", 0.0},
        {"Version:  UDS-1992", 0.0},
        {"Form: Y", 0.0},
        {"Number Format: IEEE", 0.0},
        {"Unit System: MET", 0.0},
        {"Source: KELVRANE LAB", 1.8},
        {"Test Number: 12345", 1.8 + 2.7},
        {"Ref Number: R-77", 1.8 + 4.3},
        {"Configuration: VTB", 1.8},
        {"Closing Speed: 56.3(kph)", 1.8 + 2.7},
        {"Performer: QUARV", 1.8},
        {"Title: ", 1.8},
        {"FRONTAL OFFSET 40 PCT", 1.8},
        {"Make: ARDEN", 0.0},
        {"Year: 2019", 2.5},
        {"Model: SKIFF", 0.0},
        {"Engine Type: V6", 2.5},
        {"Body: SEDAN", 0.0},
        {"Weight: 1500(kgs)", 0.0},
        {"Speed: 48.25(kph)", 2.5},
        // Vehicle two has no model year: its year, weight and speed are blank.
        {"Make: BARRIER", 4.1},
        {"Year:  ", 4.1 + 2.5},
        {"Weight:  ", 4.1},
        {"Speed:  ", 4.1 + 2.5},
        {"Type: H3", 0.0},
        {"Sex: M", 1.5},
        {"Weight: 77.5(kgs)", 2.5},
        {"Age: 30", 0.0},
        {"Dummy Size: 50", 1.5},
        {"Primary Restraint: BELT", 0.0},
        {"Secondary Restraint: AIRBAG", 0.0},
        // Occupant two's type is one blank: no weight and age.
        {"Type:  ", 4.1},
        {"Age:  ", 4.1},
        {"HIC: 412.5", 0.0},
        {"T1: 0.061", 2.0},
        {"T2: 0.072(msec)", 4.0},
        {"AIS: 3", 6.0},
        {"ID1: 11", 0.0},
        {"ID2: 0", 1.8},
        {"ID5: 55", 6.3},
        {"RD1: 0.5000", 0.0},
        {"RD5: -2.1250", 6.3},
        {"Curve: 7", -1},
        {"Status: OK", 0.0},
        {"InitVel: 56.3 (kph) ", 3.3},
        {"Axis: XG", 3.3 + 1.9},
        {"Location: LF", 3.3 + 1.9 + 1.5},
        {"Data Type: ANGULAR VELOCITY", 0.0},
        {"Filter Cutoff: 1650(Hz)   ", 3.3},
        {"Scale Factor: 1", 3.3 + 1.9},
        {"Form: Y", 0.0},
        {"Time Step: 0.0001 (msec)", 0.0},
        {"Number of Points: 10000", 3.3},
        {"First Point: 0", 3.3 + 1.9},
        {"Last Point: 9999", 3.3 + 1.9 + 1.5},
        {"Time Range: 0.0000 to 0.9999(msec)", 0.0},
        {"Data min: -1.25", 3.3},
        {"Data Max: 2.5", 3.3 + 1.9},
        {"TO: 0", 3.3 + 1.9 + 1.5},
        {"Units: DEG/SEC", 0.0},
        {"SenAtt: HEAD CG", 0.0},
        {"Type: TIME SERIES", 0.0},
        {"Curve Description: HEAD ANGULAR RATE X", 0.0},
        {"CD1: CD ONE", 0.0},
        {"CD2: CD TWO", 0.0},
    };
    // Sums such as 1.8 + 2.7 are a box's left edge plus an offset inside it. An entry of -1 is
    // only checked for presence, not for its column.
    for (const auto& [text, left] : expected) {
        const Placed* t = Find(texts, text);
        // Must be an ASSERT, since the pointer is dereferenced below.
        ASSERT_NE(t, nullptr) << "missing: '" << text << "'";
        if (left < 0) continue;
        // Region texts start one unit inside their box, table cells two.
        const int x = p.page.InchesToUnits(left, 8);
        EXPECT_GE(t->col, x) << text;
        EXPECT_LE(t->col, x + 3) << text;
    }
    // Both forms sit at the left edge 0.0 and Find returns the first one for either entry, so only
    // the count shows that the second was printed too.
    EXPECT_EQ(Count(texts, "Form: Y"), 2);  // the file's form and the curve's form
    EXPECT_EQ(Find(texts, "Full UDS File Report"), nullptr);
    // Box titles, once each, the engine's default headings never.
    for (const char* title : {"File", "Test", "Vehicle One", "Vehicle Two", "Occupant One", "Occupant Two",
                              "Occupant InJury", "Curve User Data"})
        EXPECT_EQ(Count(texts, title), 1) << title;
    // rfind with position 0 can only match at the start of the text, so this rejects texts
    // beginning with "Col " and lets the letters pass elsewhere.
    for (const auto& t : texts) EXPECT_EQ(t.text.rfind("Col ", 0), std::string::npos) << t.text;
}

TEST(UdsReportSpecification, HeadAndLineSpacing) {
    Fixture f;
    RecordedPage p;
    UdsReport report;
    report.SetSignal(Channel());
    report.DrawPage(&p.page, 1);
    const auto texts = Placements(p);
    // Uses EXPECT and a fallback of -1 because an ASSERT cannot return from a lambda that yields a
    // value. A missing text is reported here, and the comparisons go on with -1.
    auto row = [&](const std::string& text) {
        const Placed* t = Find(texts, text);
        EXPECT_NE(t, nullptr) << text;
        return t ? t->row : -1;
    };

    // The head: title on top, headline half an inch down, page and date at 10.3 inches.
    EXPECT_EQ(row("UDS File Specification Report"), 0);
    EXPECT_EQ(row("Test Number: 12345        Curve Number: 7"), p.page.InchesToUnits(0.5, 10));
    EXPECT_EQ(row("Page: 1"), p.page.InchesToUnits(10.3, 10));
    EXPECT_EQ(row("Date: 3/5/2024"), row("Page: 1"));

    // Texts of one line share its row.
    EXPECT_EQ(row("Source: KELVRANE LAB"), row("Ref Number: R-77"));
    EXPECT_EQ(row("HIC: 412.5"), row("AIS: 3"));

    // A line of 12 points is 20 units high; a spacing of 1.5 adds 7 units (half of 12 points).
    const int plain = row("Configuration: VTB") - row("Source: KELVRANE LAB");
    EXPECT_NEAR(plain, 20, 1);
    // Depends on Find returning the file's "Form: Y", which is recorded before the curve's. The
    // distance should be about 27 units, against about 20 for plain spacing.
    const int spaced = row("Form: Y") - row("Version:  UDS-1992");
    EXPECT_NEAR(spaced - plain, 7, 1);
    // The test box: single spacing, 1.5 for the performer's line, then single again.
    EXPECT_NEAR(row("Performer: QUARV") - row("Configuration: VTB"), plain, 1);
    EXPECT_NEAR(row("Title: ") - row("Performer: QUARV"), spaced, 1);
    EXPECT_NEAR(row("FRONTAL OFFSET 40 PCT") - row("Title: "), plain, 1);
    // Vehicle two keeps the spacing vehicle one set.
    EXPECT_NEAR(row("Model: SKIFF") - row("Make: ARDEN"), spaced, 1);
    EXPECT_EQ(row("Make: BARRIER"), row("Make: ARDEN"));

    // The boxes' first lines sit below their title bands.
    EXPECT_GT(row("Version:  UDS-1992"), row("File"));
    // Rows are whole units, so "greater than one less" means at or below the one inch mark.
    EXPECT_GT(row("File"), p.page.InchesToUnits(1.0, 10) - 1);
    // The second table starts where the first ends.
    EXPECT_GT(row("Curve Description: HEAD ANGULAR RATE X"), row("Type: TIME SERIES"));
}

// The rule is an exact comparison with a single blank: an empty type and a type of two blanks
// still print weight and age.
TEST(UdsReportSpecification, OccupantBlankOnlyForATypeOfOneBlank) {
    Fixture f;
    struct Case {
        std::string type;
        bool blank;
    };
    for (const Case& c : {Case{" ", true}, Case{"", false}, Case{"  ", false}, Case{"H3", false}}) {
        // A fresh channel for each case, so that only the type differs between cases.
        auto channel = Channel();
        channel->SetOccupant1Type(c.type);
        RecordedPage p;
        UdsReport report;
        report.SetSignal(channel);
        report.PrintSpecification(&p.page);
        const auto texts = Placements(p);
        EXPECT_EQ(Find(texts, "Weight: 77.5(kgs)") == nullptr, c.blank) << "'" << c.type << "'";
        EXPECT_EQ(Find(texts, "Age: 30") == nullptr, c.blank) << "'" << c.type << "'";
    }
}

TEST(UdsReportSpecification, BoxesThatDoNotFitAreLeftOut) {
    Fixture f;
    RecordedPage p(8, 3600, 6300);  // 6 inches wide: everything reaching to 8 inches is refused
    UdsReport report;
    report.SetSignal(Channel());
    report.DrawPage(&p.page, 1);
    const auto texts = Placements(p);
    // A box that fits keeps its title and its contents, and the page head is printed regardless of
    // the boxes.
    for (const char* kept : {"File", "Version:  UDS-1992", "Vehicle One", "Make: ARDEN", "Occupant One", "Type: H3",
                             "UDS File Specification Report", "Date: 3/5/2024"})
        EXPECT_NE(Find(texts, kept), nullptr) << kept;
    // A refused box loses its title together with its texts, so no heading is left standing alone.
    for (const char* dropped : {"Test", "Source: KELVRANE LAB", "Vehicle Two", "Make: BARRIER", "Occupant Two",
                                "Occupant InJury", "HIC: 412.5", "Curve User Data", "Curve: 7", "Status: OK"})
        EXPECT_EQ(Find(texts, dropped), nullptr) << dropped;
}

TEST(UdsReportPages, PageCount) {
    struct Case {
        int mode;
        std::string form;
        int points;
        int pages;
    };
    // Mode 0 gives one page whatever the form or sample count. In mode 1 a "Y" or "X-Y" file gets
    // the specification page plus one page per started block of 190 samples: 190 need 1 + 1 = 2
    // pages, 191 need 3, and 10000 need 1 + 53 = 54. An empty or lower-case form gives 0 pages
    // there, and so does mode 2.
    for (const Case& c : {Case{0, "Y", 10000, 1}, Case{0, "", 5, 1}, Case{1, "Y", 0, 1}, Case{1, "Y", 7, 2},
                          Case{1, "Y", 189, 2}, Case{1, "Y", 190, 2}, Case{1, "Y", 191, 3},
                          Case{1, "X-Y", 380, 3}, Case{1, "Y", 10000, 54}, Case{1, "", 10, 0},
                          Case{1, "y", 10, 0}, Case{2, "Y", 10, 0}}) {
        auto channel = std::make_shared<tq::CNSignal>();
        channel->SetFileform(c.form);
        SetCount(*channel, c.points);
        UdsReport report;
        report.SetSignal(channel);
        report.SetMode(c.mode);
        EXPECT_EQ(report.GetPageCount(), c.pages) << c.mode << " '" << c.form << "' " << c.points;
    }
}

// Values have six decimals, and a blank stands where a negative number has its minus sign. NaN
// must not get that blank.
TEST(UdsReportPages, ValueTexts) {
    EXPECT_EQ(UdsReport::ValueText(0.5), " 0.500000");
    EXPECT_EQ(UdsReport::ValueText(-1.25), "-1.250000");
    EXPECT_EQ(UdsReport::ValueText(0.0), " 0.000000");
    EXPECT_EQ(UdsReport::ValueText(12345.6789), " 12345.678900");
    EXPECT_NE(UdsReport::ValueText(std::numeric_limits<double>::quiet_NaN()).front(), ' ');
}

TEST(UdsReportPages, DataPageListsYValuesFiveToALine) {
    Fixture f;
    auto channel = Channel();
    // The x values differ from the y values, so printing the wrong list would be noticed. The
    // count of 2 pages below follows these seven samples, not the header's last point of 9999.
    SetSamples(*channel, {{0.1, 1}, {0.2, 2}, {0.3, 3}, {0.4, 4}, {0.5, 5}, {0.6, 6}, {0.7, -7}});
    UdsReport report;
    report.SetSignal(channel);
    report.SetMode(UdsReport::Full);
    ASSERT_EQ(report.GetPageCount(), 2);

    RecordedPage p;
    // The page number is set in the info as well as passed to DrawPage, so that the two agree.
    p.info.m_nCurPage = 2;
    report.DrawPage(&p.page, 2);
    const auto texts = Placements(p);
    EXPECT_NE(Find(texts, "Full UDS File Report"), nullptr);
    EXPECT_NE(Find(texts, "Page: 2"), nullptr);
    EXPECT_EQ(Find(texts, "File"), nullptr);  // no specification sections on a data page

    // Left edges in inches of the five columns. Sample i goes to column i % 5, so the seventh
    // value (i = 6) wraps to the second column at 2.0 inches.
    const double columns[5] = {0.5, 2.0, 3.5, 5.0, 6.5};
    const int first = p.page.InchesToUnits(1.5, 10);
    for (int i = 0; i < 7; ++i) {
        const std::string text = i == 6 ? "-7.000000" : " " + std::to_string(i + 1) + ".000000";
        const Placed* t = Find(texts, text);
        ASSERT_NE(t, nullptr) << text;
        EXPECT_EQ(t->col, p.page.InchesToUnits(columns[i % 5], 8)) << text;
        if (i < 5) {
            EXPECT_EQ(t->row, first) << text;
        }
    }
    // The sixth value opens the second line, one 12-point line below the first. Find cannot return
    // null here, because the loop above has already asserted these texts.
    EXPECT_NEAR(Find(texts, " 6.000000")->row - first, 20, 1);
    EXPECT_EQ(Find(texts, "-7.000000")->row, Find(texts, " 6.000000")->row);
}

TEST(UdsReportPages, PaginationAcrossPages) {
    auto channel = std::make_shared<tq::CNSignal>();
    channel->SetFileform("Y");
    // One sample more than the 38 lines of 5 values that fill a data page, so page 3 has to hold
    // the remainder.
    SetCount(*channel, 191);
    UdsReport report;
    report.SetSignal(channel);
    report.SetMode(UdsReport::Full);

    const auto page2 = report.DataPageLines(2);
    // Must stop the test on failure, as front and back are undefined on an empty list.
    ASSERT_EQ(page2.size(), 38u);
    EXPECT_EQ(page2.front(), (std::vector<std::string>{" 1.000000", " 2.000000", " 3.000000", " 4.000000", " 5.000000"}));
    EXPECT_EQ(page2.back().back(), " 190.000000");
    // The last line is as short as the data leaves it; it is not padded to five entries.
    EXPECT_EQ(report.DataPageLines(3), (std::vector<std::vector<std::string>>{{" 191.000000"}}));
    EXPECT_TRUE(report.DataPageLines(4).empty());  // beyond the last page: no values

    // On paper, page 3 holds exactly that one value and the head.
    RecordedPage p;
    p.info.m_nCurPage = 3;
    report.DrawPage(&p.page, 3);
    int values = 0;
    // Counts texts with six zero decimals, which the head does not contain, so only data values
    // are counted.
    for (const auto& t : Placements(p)) values += t.text.find(".000000") != std::string::npos;
    EXPECT_EQ(values, 1);
}

// The form decides which list is printed: "X-Y" gives the x values alone, "Y" the y values, and an
// empty form nothing. It is changed on the channel after SetSignal, so the report must read it
// anew at each call and not keep a copy.
TEST(UdsReportPages, XyFileListsTheXValuesAndOtherFormsNothing) {
    auto channel = std::make_shared<tq::CNSignal>();
    SetSamples(*channel, {{0.001, 5}, {0.002, 6}});
    UdsReport report;
    report.SetSignal(channel);
    report.SetMode(UdsReport::Full);

    channel->SetFileform("X-Y");
    EXPECT_EQ(report.DataPageLines(2), (std::vector<std::vector<std::string>>{{" 0.001000", " 0.002000"}}));
    channel->SetFileform("Y");
    EXPECT_EQ(report.DataPageLines(2), (std::vector<std::vector<std::string>>{{" 5.000000", " 6.000000"}}));
    channel->SetFileform("");
    EXPECT_TRUE(report.DataPageLines(2).empty());
    RecordedPage p;
    // Called directly and not through DrawPage, so the page stays completely empty when there are
    // no values to list.
    report.PrintDataPage(&p.page, 2);
    EXPECT_TRUE(p.Texts().empty());
}
