// Vehicle tests as EV5 and EV5 Extension texts: golden rows of default records, positional reads
// of the fixture tests, byte-identical round trips, and the error texts of the row readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/records/support/EV5Testing.h"
#include "records/EV5Veh.h"
#include "records/EV5VehExt.h"
#include "records/VehicleTest.h"
#include "records/values/Security.h"
#include "records/veh/Barrier.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Occupant.h"
#include "records/veh/Restraint.h"
#include "records/veh/Test.h"
#include "records/veh/Vehicle.h"

namespace ev5veh_test {
namespace {

using tq::CEV5Veh;
using tq::CEV5VehExt;
using tq::CVehicleTest;

using tqtest::Fixture;
using tqtest::FixedClock;

// The lines of a text (without their line ends).
std::vector<std::string> Lines(const std::string& text) {
    // A text that ends in a line end gives no extra empty line, while a last line without one
    // still counts.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The row after the section line `section`, or "" when there is none.
std::string RowAfter(const std::string& text, const std::string& section) {
    const auto lines = Lines(text);
    // The bound i + 1 keeps the row index in range and also holds for an empty text, where size()
    // - 1 would wrap around. Only the first section of that name is looked at.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == section) return lines[i + 1];
    return {};
}

// Writes in the form given by File. On failure the test is marked as failed and the string is
// returned as the writer left it.
template <class File>
std::string Write(const std::shared_ptr<CVehicleTest>& test) {
    File file;
    file.SetTest(test);
    std::string out;
    EXPECT_TRUE(file.WriteToString(out)) << file.GetErrorText();
    return out;
}

// Each call reads into a new test. The number is set before Read because the records take it while
// they are read; 0 means that none is set.
template <class File>
std::shared_ptr<CVehicleTest> Read(const std::string& text, int testNumber = 0) {
    File file;
    auto test = std::make_shared<CVehicleTest>();
    file.SetTest(test);
    if (testNumber) file.SetTestNumber(testNumber);
    EXPECT_TRUE(file.Read(text)) << file.GetErrorText();
    return test;
}

// The smallest test that shows the TEST, BARRIER and RESTRAINT defaults. The vehicle, occupant and
// channel lists stay empty, so their sections are not written until a test adds records.
std::shared_ptr<CVehicleTest> DefaultTest() {
    auto test = std::make_shared<CVehicleTest>();
    test->SetTest(std::make_shared<tq::veh::CTest>());
    test->SetBarrier(std::make_shared<tq::veh::CBarrier>());
    test->AddRestraint(std::make_shared<tq::veh::CRestraint>());
    return test;
}

TEST(EV5VehicleFile, DefaultRecordsGiveTheGoldenRowsOfBothForms) {
    // Fixes the date that both headers below spell out.
    FixedClock clock;
    auto test = DefaultTest();
    // Written before a test number is set; the EV5 row has no column for one and starts with the
    // version.
    const std::string ev5 = Write<CEV5Veh>(test);
    EXPECT_EQ(ev5,
              "# Source: EV5\n# Date: <03/05/2004>\n----- EV5 -----\n"
              "----- TEST -----\nV5||||OTH|||DEV|VTB|UNK|UNK|0|DDA|UMB|0|0|0|0|0|\n"
              "----- BARRIER -----\nR|FLB|0|0|\n"
              "----- RESTRAINT -----\n1|01|1|3PT|BP|NA|\n"
              "----- END -----\n");

    // The number becomes the first field of the Extension TEST row and appears nowhere else in
    // that text.
    test->SetTestNumber(12);
    const std::string ext = Write<CEV5VehExt>(test);
    EXPECT_EQ(ext,
              "# Source: EV5 Extension\n# Date: 05/MARCH/2004\n----- EV5 Extension -----\n"
              "----- TEST -----\n12|V5||||OTH||||DEV||VTB||UNK||UNK||0|DDA||UMB||0|0|0|0|MET||0||0|0\n"
              "----- BARRIER -----\nR||FLB||0|0|\n"
              "----- RESTRAINT -----\n1|01||1|3PT||BP||NA||\n"
              "----- END -----\n");
}

// Fields of `row`, 1 for the first.
std::vector<std::string> Fields(const std::string& row) {
    // One field exists before any pipe is seen, so a row has one field more than pipes:
    // "R|FLB|0|0|" has 4 pipes and gives 5 fields, the last one empty.
    std::vector<std::string> fields(1);
    for (char c : row) {
        if (c == '|')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// These rows are too long to compare as whole texts, so the field count and selected positions are
// checked instead.
TEST(EV5VehicleFile, DefaultListRecordsWriteTheirDefaultsAtTheirPositions) {
    auto test = DefaultTest();
    test->AddVehicle(std::make_shared<tq::veh::CVehicle>());
    test->AddOccupant(std::make_shared<tq::veh::COccupant>());
    test->AddInstrumentation(std::make_shared<tq::veh::CInstrumentation>());
    const std::string ev5 = Write<CEV5Veh>(test);
    const std::string ext = Write<CEV5VehExt>(test);
    // The fields member counts fields, which is one more than the pipe count in the readers' error
    // texts: 44 here for an EV5 occupant row of 43 pipes. The text member points at one of the two
    // strings above, which outlive the table.
    struct Case {
        const std::string* text;
        const char* section;
        std::size_t fields;
        std::vector<std::pair<int, const char*>> values;  // position, text
    };
    // The Extension puts description columns after coded fields, so the same value moves to the
    // right: 99 is field 3 of the EV5 vehicle row and field 4 of the Extension row.
    const Case cases[] = {
        {&ev5, "----- VEHICLE -----", 81, {{1, "1"}, {2, "32"}, {3, "99"}, {6, "UN"}, {19, "P"}, {45, "UN"}, {47, "UN"}}},
        {&ext, "----- VEHICLE -----", 92, {{1, "1"}, {2, "32"}, {4, "99"}, {8, "UN"}, {26, "P"}, {53, "UN"}, {57, "UN"}}},
        {&ev5, "----- OCCUPANT -----", 44, {{1, "1"}, {2, "01"}, {3, "H3"}, {5, "M"}, {8, "H3"}, {9, "50"}, {26, "CN"}}},
        {&ext, "----- OCCUPANT -----", 64, {{2, "01"}, {4, "H3"}, {7, "M"}, {11, "H3"}, {13, "50"}, {31, "CN"}, {46, ""}}},
        {&ev5, "----- INSTRUMENTATION -----", 20,
         {{3, "AC"}, {4, "01"}, {5, "HDCG"}, {6, "XL"}, {7, "SEC"}, {8, "G'S"}, {17, "0.0001"}, {18, "AM"}, {19, "P"}}},
        {&ext, "----- INSTRUMENTATION -----", 45,
         {{3, "AC"}, {5, "01"}, {7, "HDCG"}, {9, "XL"}, {11, "SEC"}, {13, "G'S"}, {27, "0.0001"}, {28, "AM"}, {31, "P"}}},
    };
    for (const auto& c : cases) {
        const auto fields = Fields(RowAfter(*c.text, c.section));
        // The count is only an EXPECT, so the loop goes on after a mismatch; the position check
        // below then keeps the index inside the row.
        EXPECT_EQ(fields.size(), c.fields) << c.section;
        for (const auto& [position, value] : c.values)
            if (position <= static_cast<int>(fields.size())) {
                EXPECT_EQ(fields[position - 1], value) << c.section << " field " << position;
            }
    }
}

const char* const kEV5Head = "# Source: EV5\n# Date: <03/05/2004>\n----- EV5 -----\n";
const char* const kExtHead = "# Source: EV5 Extension\n# Date: 05/MARCH/2004\n----- EV5 Extension -----\n";
// A TEST row of each form.
const char* const kEV5TestRow = "V5||||OTH|||DEV|VTB|UNK|UNK|0|DDA|UMB|0|0|0|0|0|";
// This row has 31 pipes against 19 in the EV5 row. It names 12 as its test number, which a later
// test uses to show that the row's number is not taken.
const char* const kExtTestRow = "12|V5||||OTH||||DEV||VTB||UNK||UNK||0|DDA||UMB||0|0|0|0|MET||0||0|0";

// Follows std::tm: months count from 0 and years from 1900, so Date(5, 2, 98) is 5 March 1998.
// Nothing is normalized or checked.
std::tm Date(int day, int month, int yearsSince1900) {
    std::tm d{};
    d.tm_mday = day;
    d.tm_mon = month;
    d.tm_year = yearsSince1900;
    return d;
}

// Compares day, month and year only; the other members of std::tm are left out.
void ExpectDate(const std::tm& got, const std::tm& want, const char* what) {
    EXPECT_EQ(got.tm_mday, want.tm_mday) << what;
    EXPECT_EQ(got.tm_mon, want.tm_mon) << what;
    EXPECT_EQ(got.tm_year, want.tm_year) << what;
}

// What both forms of the fixture carry.
void ExpectFixtureFields(const CVehicleTest& test, int testNumber) {
    // The date getters are handed this tm and their result is compared at once, so one variable
    // serves both calls.
    std::tm d{};
    // ASSERT needs a function that returns void, and it leaves this function only: the calling
    // test goes on with its own checks.
    ASSERT_TRUE(test.GetTest());
    // The caller passes 0 for a file read without a number. The vehicle, barrier and channel
    // checks below expect the same number in their records.
    EXPECT_EQ(test.GetTestNumber(), testNumber);
    EXPECT_EQ(test.GetVerno(), "V5");
    EXPECT_EQ(test.GetTitle(), "Frontal impact into rigid barrier");
    ExpectDate(test.GetTstdat(d), Date(5, 2, 98), "TSTDAT");
    EXPECT_EQ(test.GetConno(), "DTNH22-98-C-07001");
    EXPECT_EQ(test.GetTemp(), 21);
    EXPECT_DOUBLE_EQ(test.GetClsspd(), 56.3);
    EXPECT_EQ(test.GetOffset(), -250);
    EXPECT_EQ(test.GetImppnt(), 1100);
    EXPECT_EQ(test.GetTotcrv(), 3);
    // The space at the end belongs to the text: reading does not trim, and the byte-identical
    // round trip depends on that.
    EXPECT_EQ(test.GetTstcom(), "Two vehicles, one dummy ");

    ASSERT_EQ(test.GetVehicles().size(), 2u);
    const auto& v1 = *test.GetVehicles()[0];
    EXPECT_EQ(v1.GetNumber(), testNumber);
    EXPECT_EQ(v1.GetVehno(), 1);
    EXPECT_EQ(v1.GetYear(), 1998);
    EXPECT_EQ(v1.GetVin(), "1FALP52U8VG123451");
    EXPECT_DOUBLE_EQ(v1.GetEngdsp(), 3.0);
    EXPECT_EQ(v1.GetVehtwt(), 1650);
    EXPECT_EQ(v1.GetCurbwt(), 1520);
    EXPECT_EQ(v1.GetWhlbas(), 2756);
    // An empty text field reads as an empty string and does not shift the fields after it.
    EXPECT_EQ(v1.GetModdsc(), "");
    // The fixture numbers such groups in sequence, 101 for the first and 121 for the 21st, so a
    // reader that is off by one column shows a neighbour's value.
    EXPECT_EQ(v1.GetBx1(), 101);
    EXPECT_EQ(v1.GetBx21(), 121);
    EXPECT_DOUBLE_EQ(v1.GetVehspd(), 56.3);
    EXPECT_EQ(v1.GetPdof(), 11);
    EXPECT_EQ(v1.GetApleng(), "UN");
    EXPECT_EQ(v1.GetDpd6(), 306);
    EXPECT_EQ(v1.GetVdi(), "12FDEW3");
    EXPECT_EQ(v1.GetCrhdst(), 612);
    EXPECT_EQ(v1.GetAx1(), 501);
    EXPECT_EQ(v1.GetAx21(), 521);
    EXPECT_EQ(v1.GetCarang(), 21);
    EXPECT_EQ(v1.GetVehor(), 31);
    EXPECT_EQ(v1.GetVehcom(), "Vehicle 1 commentary");
    // The second vehicle weighs 1657 and the first 1650, so a row stored in the wrong record would
    // be noticed.
    EXPECT_EQ(test.GetVehicles()[1]->GetVehtwt(), 1657);

    ASSERT_TRUE(test.GetBarrier());
    EXPECT_EQ(test.GetBarrier()->GetNumber(), testNumber);
    EXPECT_EQ(test.GetBarrier()->GetBarshp(), "FLB");
    EXPECT_EQ(test.GetBarrier()->GetBarang(), 90);
    EXPECT_EQ(test.GetBarrier()->GetBardia(), 305);
    EXPECT_EQ(test.GetBarrier()->GetBarcom(), "Load cell wall");

    ASSERT_EQ(test.GetOccupants().size(), 1u);
    const auto& o = *test.GetOccupants()[0];
    EXPECT_EQ(o.GetOcctyp(), "H3");
    EXPECT_EQ(o.GetOccage(), 35);
    EXPECT_EQ(o.GetOccwt(), 78);
    EXPECT_EQ(o.GetDumdsc(), "H3 50M S/N 123");
    EXPECT_EQ(o.GetHh(), 501);
    EXPECT_EQ(o.GetKb(), 513);
    EXPECT_EQ(o.GetSeposn(), "CN");
    EXPECT_EQ(o.GetCntrl1(), "KB");
    EXPECT_EQ(o.GetHic(), 412);
    EXPECT_DOUBLE_EQ(o.GetT1(), 0.0645);
    EXPECT_DOUBLE_EQ(o.GetClip3m(), 42.7);
    EXPECT_EQ(o.GetRfem(), 2870);
    EXPECT_EQ(o.GetSbelt(), 7200);
    EXPECT_DOUBLE_EQ(o.GetTti(), 61.5);
    EXPECT_DOUBLE_EQ(o.GetPelvg(), 48.2);

    ASSERT_EQ(test.GetRestraints().size(), 2u);
    EXPECT_EQ(test.GetRestraints()[1]->GetRstno(), 2);
    EXPECT_EQ(test.GetRestraints()[1]->GetDeploy(), "DS");
    EXPECT_EQ(test.GetRestraints()[1]->GetRstcom(), "Deployed at 18 ms");

    // Three channels, in agreement with the TOTCRV of 3 checked above.
    ASSERT_EQ(test.GetInstrumentation().size(), 3u);
    const auto& c2 = *test.GetInstrumentation()[1];
    EXPECT_EQ(c2.GetNumber(), testNumber);
    EXPECT_EQ(c2.GetCurno(), 2);
    EXPECT_EQ(c2.GetSenloc(), "CG");
    EXPECT_EQ(c2.GetAxis(), "YG");
    EXPECT_EQ(c2.GetYunits(), "G'S");
    EXPECT_EQ(c2.GetPrefil(), 3302);
    EXPECT_EQ(c2.GetInsman(), "ENDEVCO");
    // Month 0 is January, so this is 12 January 1998.
    ExpectDate(c2.GetCaldat(d), Date(12, 0, 98), "CALDAT");
    EXPECT_EQ(c2.GetInsrat(), 1000);
    EXPECT_DOUBLE_EQ(c2.GetInivel(), 56.3);
    EXPECT_EQ(c2.GetNfp(), -100);
    EXPECT_EQ(c2.GetNlp(), 4001);
    EXPECT_EQ(c2.GetChstat(), "P");
    EXPECT_EQ(c2.GetInscom(), "Spare channel");
    EXPECT_DOUBLE_EQ(test.GetInstrumentation()[2]->GetDelt(), 1e-05);
    EXPECT_EQ(test.GetInstrumentation()[2]->GetSecurity()->GetText(), "PRIVATE");
}

TEST(EV5VehicleFile, ReadsTheFixtureByPosition) {
    const auto test = Read<CEV5Veh>(Fixture("vehicle.ev5"));
    // No number was given to the reader, so the records are expected to hold 0.
    ExpectFixtureFields(*test, 0);
    // The EV5 form has no description columns and none of the Extension-only fields.
    EXPECT_EQ(test->GetTstprfd(), "");
    EXPECT_EQ(test->GetVehicles()[0]->GetMaked(), "");
    EXPECT_EQ(test->GetInstrumentation()[1]->GetXtype(), "");
}

TEST(EV5VehicleFile, ReadsTheExtensionFixtureByPosition) {
    // 1234 has to be given to the reader, as the number in the row is not used.
    const auto test = Read<CEV5VehExt>(Fixture("vehicle.e5x"), 1234);
    ExpectFixtureFields(*test, 1234);
    std::tm d{};
    EXPECT_EQ(test->GetTstprfd(), "Transportation Research Center");
    EXPECT_EQ(test->GetLinkd(), "Umbilical cable");
    EXPECT_EQ(test->GetMeasurd(), "Metric");
    // The Extension TEST row has columns for these counts; they are expected to agree with the
    // lists checked above.
    EXPECT_EQ(test->GetVehicleCount(), 2);
    EXPECT_EQ(test->GetOccupantCount(), 1);
    const auto& v1 = *test->GetVehicles()[0];
    EXPECT_EQ(v1.GetMaked(), "Ford");
    EXPECT_EQ(v1.GetTransmd(), "Automatic front drive");
    EXPECT_EQ(v1.GetAplengd(), "Unknown");
    EXPECT_EQ(test->GetBarrier()->GetBarshpd(), "Flat barrier");
    EXPECT_EQ(test->GetOccupants()[0]->GetCntrh1d(), "Air bag");
    EXPECT_EQ(test->GetRestraints()[1]->GetDeployd(), "Deployed");
    const auto& c2 = *test->GetInstrumentation()[1];
    EXPECT_EQ(c2.GetSenlocd(), "Center of gravity");
    // These values belong to columns of the Extension channel row that have no counterpart in the
    // EV5 row.
    EXPECT_DOUBLE_EQ(c2.GetPremax(), 14.5);
    EXPECT_DOUBLE_EQ(c2.GetPremin(), -48.25);
    EXPECT_EQ(c2.GetDastatd(), "As measured");
    EXPECT_DOUBLE_EQ(c2.GetScfctr(), 1.0);
    EXPECT_EQ(c2.GetYtype(), "ACCELERATION");
    EXPECT_EQ(c2.GetSignalname(), "10VEHCG0000ACYP");
    ExpectDate(c2.GetSigcredate(d), Date(20, 2, 98), "SIGCREDATE");
    // An all-zero tm stands for no date; it cannot be confused with a real one because no month
    // has a day 0.
    ExpectDate(c2.GetSigrevdate(d), Date(0, 0, 0), "SIGREVDATE");
    EXPECT_DOUBLE_EQ(c2.GetBias(), 0.02);
    EXPECT_DOUBLE_EQ(c2.GetBiashistory(), 1e-05);
}

TEST(EV5VehicleFile, FixturesWriteBackByteForByte) {
    FixedClock clock;
    const std::string ev5 = Fixture("vehicle.ev5");
    // No test number is needed in this direction, because an EV5 text does not contain one.
    EXPECT_EQ(Write<CEV5Veh>(Read<CEV5Veh>(ev5)), ev5);
    const std::string ext = Fixture("vehicle.e5x");
    // Without 1234 the first field of the TEST row would be written differently and the texts
    // would not match.
    EXPECT_EQ(Write<CEV5VehExt>(Read<CEV5VehExt>(ext, 1234)), ext);
    // An Extension test written in the EV5 form drops what that form has no place for.
    EXPECT_EQ(Write<CEV5Veh>(Read<CEV5VehExt>(ext, 1234)), ev5);
}

TEST(EV5VehicleFile, TextsWithWindowsLineEndsReadAsTheSameText) {
    FixedClock clock;
    for (const char* name : {"vehicle.ev5", "vehicle.e5x"}) {
        const std::string lf = Fixture(name);
        // Every line end gets a carriage return before it; nothing else changes.
        std::string crlf;
        for (char c : lf) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        // The ending of the name selects the form, and only the Extension needs the test number to
        // reproduce its text.
        const bool ext = std::string(name).ends_with("e5x");
        const std::string back = ext ? Write<CEV5VehExt>(Read<CEV5VehExt>(crlf, 1234))
                                     : Write<CEV5Veh>(Read<CEV5Veh>(crlf));
        // The writer ends lines with a line feed alone, so the result equals the text before
        // conversion. A carriage return kept in a last field or in a section line would show up
        // here.
        EXPECT_EQ(back, lf) << name;
    }
}

// Each case: the form, the file's test number, the sections after the header, the error text,
// and the records read before the failure.
TEST(EV5VehicleFile, FailuresGiveTheirTextsAndKeepTheRecordsReadBefore) {
    // The counts restraints and channels tell how many records must remain in the test after the
    // failure.
    struct Case {
        bool ext;
        int testNumber;
        std::string body;
        std::string error;
        std::size_t restraints, channels;
    };
    // Each form's valid TEST section, placed in front so that reading gets as far as the section
    // under test.
    const std::string test = std::string("----- TEST -----\n") + kEV5TestRow + "\n";
    const std::string extTest = std::string("----- TEST -----\n") + kExtTestRow + "\n";
    // Six pipes, valid for EV5. The same row is too short for the Extension, where it serves as a
    // count error.
    const std::string restraint = "1|01|1|3PT|BP|NA|\n";
    // A valid EV5 channel with curve number 1; its 19 pipes make it a count error in the
    // Extension.
    const std::string channel = "0|1|AC|01|HDCG|XL|SEC|G'S|0|||0|0|0|0|0|0.0001|AM|P|\n";
    // The key in a wrapped error can be a default. In "1|01|x|3PT|BP|NA|" the x stands where the
    // restraint number should be, so the message shows the default 1. Curve number 1000 is refused
    // before it is stored, so the key reads 0. Reading ends at END: a valid TEST section after it
    // does not make up for the empty one before.
    const Case cases[] = {
        // Pipe counts are not wrapped; the count found and the count wanted.
        {false, 0, test + "----- RESTRAINT -----\n" + restraint + "1|01|2|3PT|BP|NA\n", "Restraint pipe count is 5 and not 6.", 1, 0},
        {false, 0, test + "----- OCCUPANT -----\n" + std::string(63, '|') + "\n", "Occupant pipe count is 63 and not 43.", 0, 0},
        {false, 0, test + "----- VEHICLE -----\n1|2|3\n", "Vehicle pipe count is 2 and not 79 or 80.", 0, 0},
        {true, 0, extTest + "----- VEHICLE -----\n1|2|3\n", "Vehicle pipe count is 2 and not 90 or 91.", 0, 0},
        {false, 0, "----- TEST -----\nV5|a\n", "Test pipe count is 1 and not 19.", 0, 0},
        {true, 0, "----- TEST -----\nV5|a\n", "Test pipe count is 1 and not 31.", 0, 0},
        {false, 0, test + "----- BARRIER -----\nR\n", "Barrier pipe count is 0 and not 4.", 0, 0},
        {true, 0, extTest + "----- BARRIER -----\nR|FLB|0|0|\n", "Barrier pipe count is 4 and not 6.", 0, 0},
        {true, 0, extTest + "----- RESTRAINT -----\n" + restraint, "Restraint pipe count is 6 and not 10.", 0, 0},
        {true, 0, extTest + "----- INSTRUMENTATION -----\n" + channel, "Instrumentation pipe count is 19 and not 44.", 0, 0},
        // A single-row section line that ends the text reads its empty last line as the row.
        {false, 0, test + "----- BARRIER -----", "Barrier pipe count is 0 and not 4.", 0, 0},
        {true, 0, extTest + "----- BARRIER -----\n", "Barrier pipe count is 0 and not 6.", 0, 0},
        {false, 0, "----- TEST -----\n", "Test pipe count is 0 and not 19.", 0, 0},
        {true, 0, "----- TEST -----", "Test pipe count is 0 and not 31.", 0, 0},
        // EV5 conversion failures name the table and the row's key as the record holds it.
        {false, 0, test + "----- RESTRAINT -----\n" + restraint + "1|01|x|3PT|BP|NA|\n",
         "Vehicle: Restraint Table: Restraint Number: 1 Failure to convert the value: x", 1, 0},
        {false, 0, test + "----- INSTRUMENTATION -----\n" + channel + "0|1000|AC|01|HDCG|XL|SEC|G'S|0|||0|0|0|0|0|0.0001|AM|P|\n",
         "Vehicle: Instrumentation Table: Curve Number: 0 Curve Number: 1000 is out of range.", 0, 1},
        {false, 77, "----- TEST -----\nV5||||OTH|||DEV|VTB|UNK|UNK|warm|DDA|UMB|0|0|0|0|0|\n",
         "Vehicle: Test Table: Test Number: 77 Failure to convert the value: warm", 0, 0},
        {false, 0, "----- TEST -----\nV5|||5/JAN/2004|OTH|||DEV|VTB|UNK|UNK|0|DDA|UMB|0|0|0|0|0|\n",
         "Vehicle: Test Table: Test Number: 0 Invalid Date: 5/JAN/2004 Valid EV5 Date Format is \"DD/MMM/CCYY\"", 0, 0},
        {false, 5, test + "----- BARRIER -----\nR|FLB|ninety|0|\n",
         "Vehicle: Barrier Table: Test Number: 5 Failure to convert the value: ninety", 0, 0},
        {false, 0, test + "----- VEHICLE -----\n4|32|99|19x8" + std::string(77, '|') + "\n",
         "Vehicle: Vehicle Table: Vehicle Number: 4 Failure to convert the value: 19x8", 0, 0},
        {false, 0, test + "----- OCCUPANT -----\n2|01|H3|old" + std::string(40, '|') + "\n",
         "Vehicle: Occupant Table: Vehicle Number: 2 Failure to convert the value: old", 0, 0},
        // The Extension readers wrap nothing.
        {true, 0, extTest + "----- RESTRAINT -----\n1|01||x|3PT||BP||NA||\n", "Failure to convert the value: x", 0, 0},
        // The whole text.
        {false, 0, "----- END -----\n", "The EV5 file has an invalid TEST section.", 0, 0},
        {false, 0, "----- TEST -----\n----- END -----\n" + test, "The EV5 file has an invalid TEST section.", 0, 0},
    };
    for (const auto& c : cases) {
        auto vehicleTest = std::make_shared<CVehicleTest>();
        CEV5Veh plain;
        CEV5VehExt ext;
        // Both readers are driven through the base class, so the Extension cases depend on Read
        // reaching the Extension's row readers.
        CEV5Veh& file = c.ext ? ext : plain;
        file.SetTest(vehicleTest);
        if (c.testNumber) file.SetTestNumber(c.testNumber);
        EXPECT_FALSE(file.Read((c.ext ? kExtHead : kEV5Head) + c.body)) << c.body;
        EXPECT_EQ(file.GetErrorText(), c.error);
        // A list record is attached only once its row has been read completely, so the failing row
        // itself is not in these counts.
        EXPECT_EQ(vehicleTest->GetRestraints().size(), c.restraints) << c.error;
        EXPECT_EQ(vehicleTest->GetInstrumentation().size(), c.channels) << c.error;
    }

    // The same object is used twice: the missing test is reported first, and once a test is set
    // the empty text is. The second failure replaces the error text of the first.
    CEV5Veh file;
    EXPECT_FALSE(file.Read(kEV5Head));
    EXPECT_EQ(file.GetErrorText(), "Invalid Vehicle Test");
    file.SetTest(std::make_shared<CVehicleTest>());
    EXPECT_FALSE(file.Read(""));
    EXPECT_EQ(file.GetErrorText(), "Source is empty");
}

// The TEST record differs from the list records here: it is attached before its fields are
// converted, so a caller can find it half filled after a failure.
TEST(EV5VehicleFile, AFailingTestRowStaysAttachedPartlyFilled) {
    auto test = std::make_shared<CVehicleTest>();
    CEV5Veh file;
    file.SetTest(test);
    file.SetTestNumber(77);
    // Fields convert from left to right. Title is the second field and is stored; warm is the
    // twelfth, a number, and stops the row.
    EXPECT_FALSE(file.Read("----- TEST -----\nV5|Title|||OTH|||DEV|VTB|UNK|UNK|warm|DDA|UMB|0|0|0|0|0|\n"));
    ASSERT_TRUE(test->GetTest());
    // The file's number is already in the record when the conversion fails, which is how the error
    // text can name it.
    EXPECT_EQ(test->GetTestNumber(), 77);
    EXPECT_EQ(test->GetTitle(), "Title");
}

TEST(EV5VehicleFile, TestRowTakesTheFileNumberAndVersionNotTheRowsOwn) {
    // Apart from V9 the row is empty, so V5 in the record cannot have come from the text. Empty
    // fields convert without an error.
    auto plain = Read<CEV5Veh>(std::string(kEV5Head) + "----- TEST -----\nV9" + std::string(19, '|') + "\n----- END -----\n");
    EXPECT_EQ(plain->GetVerno(), "V5");
    EXPECT_EQ(plain->GetTestNumber(), 0);
    EXPECT_TRUE(plain->GetVehicles().empty());
    // A section that is absent leaves a null barrier, not a default one.
    EXPECT_FALSE(plain->GetBarrier());

    const std::string ext = std::string(kExtHead) + "----- TEST -----\n" + kExtTestRow + "\n----- END -----\n";
    // The row says 12, yet without a number set the record holds 0.
    EXPECT_EQ(Read<CEV5VehExt>(ext)->GetTestNumber(), 0);
    EXPECT_EQ(Read<CEV5VehExt>(ext, 1234)->GetTestNumber(), 1234);
}

TEST(EV5VehicleFile, VehicleRowWithoutCurbWeightReadsAndWritesBackWithIt) {
    // The EV5 vehicle row may have 79 pipes instead of 80. The short one lacks the twelfth field,
    // the curb weight, and each later field sits one place further left: the wheelbase 2756 is at
    // index 11 here and at index 12 in the full row.
    std::vector<std::string> f(80);  // a row of 79 "|"
    f[0] = "7", f[1] = "32", f[2] = "99", f[3] = "1998", f[5] = "UN", f[10] = "1650", f[11] = "2756";
    // Index 17 here is field 19 of the full row, and the commentary moves from index 80 to 79.
    f[14] = "1130", f[17] = "P", f[79] = "C";
    std::string row;
    // 80 fields joined this way give exactly 79 pipes.
    for (std::size_t i = 0; i < f.size(); ++i) row += (i ? "|" : "") + f[i];
    auto test = Read<CEV5Veh>(std::string(kEV5Head) + "----- TEST -----\n" + kEV5TestRow + "\n----- VEHICLE -----\n" +
                              row + "\n----- END -----\n");
    ASSERT_EQ(test->GetVehicles().size(), 1u);
    const auto& v = *test->GetVehicles()[0];
    EXPECT_EQ(v.GetVehtwt(), 1650);
    // With no column to read from, the curb weight keeps its default of 0.
    EXPECT_EQ(v.GetCurbwt(), 0);
    EXPECT_EQ(v.GetWhlbas(), 2756);
    EXPECT_EQ(v.GetVehcg(), 1130);
    EXPECT_EQ(v.GetModind(), "P");
    EXPECT_EQ(v.GetVehcom(), "C");

    // The writer has only the long layout, so the row comes back with 81 fields and an explicit 0
    // for the curb weight. A text read from the short layout is therefore not reproduced byte for
    // byte.
    const auto fields = Fields(RowAfter(Write<CEV5Veh>(test), "----- VEHICLE -----"));
    ASSERT_EQ(fields.size(), 81u);
    EXPECT_EQ(fields[10], "1650");
    EXPECT_EQ(fields[11], "0");
    EXPECT_EQ(fields[12], "2756");
    EXPECT_EQ(fields[80], "C");
}

TEST(EV5VehicleFile, SectionsRepeatReplaceOrAppendAndKeepTheCounts) {
    const std::string row = kEV5TestRow;
    std::string totcrv7 = row;
    // The search from the end finds the last "0|", and replacing one character leaves its pipe in
    // place, so the row still has 19 pipes.
    totcrv7.replace(totcrv7.rfind("0|"), 1, "7");  // TOTCRV, the 19th field
    const std::string channel = "0|1|AC|01|HDCG|XL|SEC|G'S|0|||0|0|0|0|0|0.0001|AM|P|\n";
    // Repeated sections behave by kind: a second BARRIER replaces the first, while a second
    // RESTRAINT adds to the list. The three channel rows are identical, and all are kept, since
    // equal curve numbers are not merged.
    auto test = Read<CEV5Veh>(std::string(kEV5Head) + "----- TEST -----\n" + totcrv7 + "\nsecond row is ignored\n" +
                              "----- BARRIER -----\nR|FLB|1|0|\n----- BARRIER -----\nR|FLB|2|0|\n"
                              "----- RESTRAINT -----\n1|01|1|3PT|BP|NA|\n----- RESTRAINT -----\n1|01|2|3PT|BP|NA|\n"
                              "----- INSTRUMENTATION -----\n" + channel + channel + channel + "----- END -----\n");
    EXPECT_EQ(test->GetBarrier()->GetBarang(), 2);
    ASSERT_EQ(test->GetRestraints().size(), 2u);
    EXPECT_EQ(test->GetRestraints()[1]->GetRstno(), 2);
    // The row said 7, but three channels were read, so the count follows the list.
    EXPECT_EQ(test->GetTotcrv(), 3);

    // When no channel is read, the number in the row stands. This text also has neither a header
    // nor an END line.
    auto noChannels = Read<CEV5Veh>("----- TEST -----\n" + totcrv7 + "\n");
    EXPECT_EQ(noChannels->GetTotcrv(), 7);
}

TEST(EV5VehicleFile, ReadingStopsAtTheEndOfTheTextAndAddsToTheTest) {
    auto test = std::make_shared<CVehicleTest>();
    // A restraint that is present before reading shows that Read adds to the test and does not
    // clear it.
    test->AddRestraint(std::make_shared<tq::veh::CRestraint>());
    CEV5Veh file;
    file.SetTest(test);
    // A last row without a line end ends the text; a section line followed by another section
    // line is an empty section, as is a several-row section line that is the last line.
    EXPECT_TRUE(file.Read(std::string("----- TEST -----\n") + kEV5TestRow + "\n----- BARRIER -----\n----- RESTRAINT -----\n" +
                          "1|01|2|3PT|BP|NA|"))
        << file.GetErrorText();
    // The empty BARRIER section creates no record.
    EXPECT_FALSE(test->GetBarrier());
    // One restraint was there before and one came from the row without a line end.
    EXPECT_EQ(test->GetRestraints().size(), 2u);
    // The same file object reads again into the same test, so a reader can be used for several
    // texts.
    EXPECT_TRUE(file.Read(std::string("----- TEST -----\n") + kEV5TestRow + "\n----- OCCUPANT -----"))
        << file.GetErrorText();
    EXPECT_TRUE(test->GetOccupants().empty());
    // Lines of other kinds and of the other form are skipped.
    EXPECT_TRUE(file.Read(std::string(kExtHead) + "----- RIB -----\n1|2\n----- TEST -----\n" + kEV5TestRow + "\n"));
}

TEST(EV5VehicleFile, ExtensionEmptyFieldsAreIgnoredWhenRead) {
    FixedClock clock;
    std::string text = Fixture("vehicle.e5x");
    const std::string occupant = RowAfter(text, "----- OCCUPANT -----");
    auto fields = Fields(occupant);
    // Positions count from 1. They are empty columns of the Extension occupant row; field 46 is
    // also checked as empty in the default row.
    for (int position : {46, 48, 50, 52, 54, 56, 61, 63}) fields[position - 1] = "junk";
    std::string filled;
    for (std::size_t i = 0; i < fields.size(); ++i) filled += (i ? "|" : "") + fields[i];
    // The row is replaced as a whole, and its pipe count is unchanged because only the content of
    // fields was altered.
    text.replace(text.find(occupant), occupant.size(), filled);
    const std::string channel = RowAfter(text, "----- INSTRUMENTATION -----");
    fields = Fields(channel);
    for (int position : {18, 19, 34, 35, 38, 39}) fields[position - 1] = "junk";
    // The string is reused; without clearing it the channel row would be appended to the occupant
    // row.
    filled.clear();
    for (std::size_t i = 0; i < fields.size(); ++i) filled += (i ? "|" : "") + fields[i];
    text.replace(text.find(channel), channel.size(), filled);
    // The fixture comes back unchanged, so the junk was neither converted, which would have
    // failed, nor stored.
    EXPECT_EQ(Write<CEV5VehExt>(Read<CEV5VehExt>(text, 1234)), Fixture("vehicle.e5x"));
}

TEST(EV5VehicleFile, TextsHoldingSeparatorsOrLineEndsAreWrittenReadable) {
    auto test = DefaultTest();
    // Written as it stands, this pipe would give the row 20 pipes instead of 19, and the reader
    // would refuse it.
    test->SetTitle("A|B");
    // A line end inside a field would split the row in two. The carriage return and the line feed
    // each become one space, hence the two spaces expected below.
    test->GetRestraints()[0]->SetRstcom("line\r\nbreak");
    const std::string text = Write<CEV5Veh>(test);
    const auto back = Read<CEV5Veh>(text);
    // The replacement is one way: the original characters cannot be recovered from the written
    // text.
    EXPECT_EQ(back->GetTitle(), "A B");
    EXPECT_EQ(back->GetRestraints()[0]->GetRstcom(), "line  break");
}

TEST(EV5VehicleFile, WritingLeavesOutEmptySectionsAndFailsWithoutATestRow) {
    auto test = std::make_shared<CVehicleTest>();
    test->SetTest(std::make_shared<tq::veh::CTest>());
    const std::string text = Write<CEV5Veh>(test);
    EXPECT_EQ(Lines(text).size(), 6u);  // header, TEST and its row, END

    CEV5Veh file;
    std::string out = "kept";
    // A failed write to a string leaves the caller's content alone, so a partly written text is
    // not handed over.
    EXPECT_FALSE(file.WriteToString(out));
    EXPECT_EQ(file.GetErrorText(), "Invalid Vehicle Test");
    std::ostringstream none;
    // With no test set, writing to a stream does not throw; it just leaves the TEST section out.
    file.WriteToStream(none);
    EXPECT_EQ(none.str().find("----- TEST -----"), std::string::npos);

    // Now a test is set but has no TEST record, which the string writer reports with the same text
    // as a missing test.
    file.SetTest(std::make_shared<CVehicleTest>());
    EXPECT_FALSE(file.WriteToString(out));
    EXPECT_EQ(file.GetErrorText(), "Invalid Vehicle Test");
    EXPECT_EQ(out, "kept");
    std::ostringstream partial;
    // The stream writer throws in this state instead of returning a result, so callers have to be
    // ready for an exception.
    EXPECT_THROW(file.WriteToStream(partial), std::logic_error);
    // Output goes to the stream as it is made: the section line is already there when the missing
    // record is noticed, and it is not taken back.
    EXPECT_TRUE(partial.str().ends_with("----- TEST -----\n"));
}

}  // namespace

}  // namespace ev5veh_test
