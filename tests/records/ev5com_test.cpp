// Component tests as EV5 and EV5 Extension texts: the rollover and non-rollover fixtures by
// position and byte for byte, the "ROV" rules, cross-form reads and the error texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "records/ComTest.h"
#include "records/EV5Com.h"
#include "records/EV5ComExt.h"
#include "records/com/Component.h"
#include "records/com/Configuration.h"
#include "records/com/Instrumentation.h"
#include "records/com/Rollover.h"
#include "records/com/Test.h"
#include "records/com/Vehicle.h"
#include "tests/records/support/EV5Testing.h"

namespace ev5com_test {
namespace {

using tq::CComTest;
using tq::CEV5Com;
using tq::CEV5ComExt;
using tqtest::FixedClock;
using tqtest::Fixture;

// The two heads carry the same day in each form's own style: month first in angle brackets for
// EV5, day first with the month spelled out for the Extension. The failure cases put one of them
// before each body.
const char* const kEV5Head = "# Source: EV5\n# Date: <03/05/2004>\n----- EV5 -----\n";
const char* const kExtHead = "# Source: EV5 Extension\n# Date: 05/MARCH/2004\n----- EV5 Extension -----\n";
// Ten pipes, the count the EV5 TEST reader demands, with CMP as the eighth field and an empty
// field after the last pipe.
const char* const kEV5TestRow = "V5|||||||CMP|0|0|";

// File picks the form. A failure is reported with EXPECT because ASSERT cannot be used in a
// function that returns a value; the caller then gets the string as the writer left it.
template <class File>
std::string Write(const std::shared_ptr<CComTest>& test) {
    File file;
    file.SetTest(test);
    std::string out;
    EXPECT_TRUE(file.WriteToString(out)) << file.GetErrorText();
    return out;
}

// Reads into a fresh test, so nothing carries over between calls. A test number of 0 means that
// the reader is given none. After a failed read the caller still gets the test, filled as far as
// the reader came.
template <class File>
std::shared_ptr<CComTest> Read(const std::string& text, int testNumber = 0) {
    File file;
    auto test = std::make_shared<CComTest>();
    file.SetTest(test);
    if (testNumber) file.SetTestNumber(testNumber);
    EXPECT_TRUE(file.Read(text)) << file.GetErrorText();
    return test;
}

// Fetches a field by its code through the field table of the record and gives it as text, so
// numbers are compared as strings such as "17.5".
std::string Rollover(const tq::com::CRollover& r, const char* code) {
    return tq::FieldText(r, tq::com::CRollover::Fields(), code);
}

std::string Vehicle(const tq::com::CVehicle& v, const char* code) {
    return tq::FieldText(v, tq::com::CVehicle::Fields(), code);
}

// The lines of a text after the section line `section`, up to the next section line.
std::vector<std::string> Rows(const std::string& text, const std::string& section) {
    std::vector<std::string> rows;
    std::istringstream in(text);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("-----")) {
            // The whole line must match, and each later section line decides anew, so a section
            // that occurs twice gives the rows of both.
            inside = line == section;
            continue;
        }
        if (inside) rows.push_back(line);
    }
    return rows;
}

// Both forms of the same component test go through one list of checks; the conditional
// expectations mark where the forms differ.
TEST(EV5ComFile, ReadsTheFixturesByPosition) {
    for (bool ext : {false, true}) {
        // The EV5 form is read without a test number, so its records keep 0, while the Extension
        // records take the 555 given here and not a number from a row.
        const auto test = ext ? Read<CEV5ComExt>(Fixture("component.e5x"), 555) : Read<CEV5Com>(Fixture("component.ev5"));
        SCOPED_TRACE(ext ? "Extension" : "EV5");
        // ASSERT guards the dereference below, as the size checks further down guard the indexing.
        // A failure ends the whole test, including the pass for the other form.
        ASSERT_TRUE(test->GetTest());
        const auto& row = *test->GetTest();
        EXPECT_EQ(row.GetNumber(), ext ? 555 : 0);
        EXPECT_EQ(row.GetTsttyp(), "CMP");
        // Description texts have columns in the Extension only, so the EV5 read leaves them empty.
        EXPECT_EQ(row.GetTsttypd(), ext ? "Component" : "");
        EXPECT_EQ(row.GetTemp(), 19);
        EXPECT_EQ(row.GetTotcrv(), 2);
        ASSERT_EQ(test->GetVehicles().size(), 2u);
        const auto& v2 = *test->GetVehicles()[1];
        EXPECT_EQ(v2.GetVehno(), 2);
        EXPECT_EQ(v2.GetCrtest(), "N");
        EXPECT_EQ(v2.GetVehcom(), "Donor vehicle 2");
        EXPECT_EQ(v2.GetCrtestd(), ext ? "Not crash tested" : "");
        // The long EV5 row carries the further vehicle data, the Extension row does not.
        EXPECT_EQ(Vehicle(v2, "VIMFNO"), ext ? "0" : "42");
        EXPECT_EQ(Vehicle(v2, "EQUIP"), ext ? "" : "AC");
        ASSERT_EQ(test->GetComponents().size(), 2u);
        EXPECT_DOUBLE_EQ(test->GetComponents()[0]->GetCmpwgt(), 24.75);
        EXPECT_EQ(test->GetComponents()[1]->GetModdsc(), "Track locked");
        // The file's test number is handed on to the list records too, not just to the TEST
        // record.
        EXPECT_EQ(test->GetComponents()[1]->GetNumber(), ext ? 555 : 0);
        ASSERT_EQ(test->GetConfigurations().size(), 1u);
        const auto& conf = *test->GetConfigurations()[0];
        EXPECT_DOUBLE_EQ(conf.GetDevspd(), 6.7);
        EXPECT_EQ(conf.GetCntloc2(), -40);
        EXPECT_EQ(conf.GetCntcom(), "Armrest");
        ASSERT_EQ(test->GetInstrumentation().size(), 2u);
        const auto& c2 = *test->GetInstrumentation()[1];
        EXPECT_EQ(c2.GetCnfno(), 1);
        EXPECT_EQ(c2.GetCurno(), 2);
        EXPECT_EQ(c2.GetInsrat(), 200);
        EXPECT_EQ(c2.GetChlmax(), 152);
        EXPECT_DOUBLE_EQ(c2.GetInivel(), 6.7);
        EXPECT_EQ(c2.GetNfp(), -200);
        EXPECT_EQ(c2.GetSignalname(), ext ? "IMPACC2" : "");
        // Without a ROLLOVER section the pointer stays null; no default record is made.
        EXPECT_FALSE(test->GetRollover());
    }
}

TEST(EV5ComFile, ReadsTheRolloverFixturesByPosition) {
    for (bool ext : {false, true}) {
        // Both readers get 556, so one set of expectations fits both forms.
        const auto test = ext ? Read<CEV5ComExt>(Fixture("rollover.e5x"), 556) : Read<CEV5Com>(Fixture("rollover.ev5"), 556);
        SCOPED_TRACE(ext ? "Extension" : "EV5");
        EXPECT_EQ(test->GetTest()->GetTsttyp(), "ROV");
        // Rollover tests use the short vehicle row, which has no place for this field, so it stays
        // at 0 even in the EV5 form.
        EXPECT_EQ(Vehicle(*test->GetVehicles()[0], "VIMFNO"), "0");
        const auto rollover = test->GetRollover();
        ASSERT_TRUE(rollover);
        // The number common to the other records stays 0 in a rollover record; the test number is
        // found in its ROVTSTNO field instead.
        EXPECT_EQ(rollover->GetNumber(), 0);
        EXPECT_EQ(Rollover(*rollover, "ROVTSTNO"), "556");
        EXPECT_EQ(Rollover(*rollover, "ROVVEHNO"), "1");
        EXPECT_EQ(Rollover(*rollover, "TITYPF"), "P235");
        EXPECT_EQ(Rollover(*rollover, "TIPRSR"), "33");
        EXPECT_EQ(Rollover(*rollover, "TRACKF"), "17.5");
        EXPECT_EQ(Rollover(*rollover, "ROOFHT"), "30");
        EXPECT_EQ(Rollover(*rollover, "GAWRR"), "1350");
        EXPECT_EQ(Rollover(*rollover, "CGHT5"), "61");
        EXPECT_EQ(Rollover(*rollover, "SSF"), "1.21");
        EXPECT_EQ(Rollover(*rollover, "STAR"), "3");
    }
}

TEST(EV5ComFile, FixturesWriteBackByteForByte) {
    // The header holds the date of writing, so the clock must stay fixed for as long as texts are
    // compared byte for byte.
    FixedClock clock;
    for (const char* name : {"component.ev5", "rollover.ev5"}) {
        const std::string text = Fixture(name);
        EXPECT_EQ(Write<CEV5Com>(Read<CEV5Com>(text)), text) << name;
    }
    // The number must be passed in: the Extension TEST row starts with it, the reader does not
    // take it from the row, and without it the written row would differ from the fixture.
    EXPECT_EQ(Write<CEV5ComExt>(Read<CEV5ComExt>(Fixture("component.e5x"), 555)), Fixture("component.e5x"));
    // The Extension reader reads the ROLLOVER section its writer writes.
    EXPECT_EQ(Write<CEV5ComExt>(Read<CEV5ComExt>(Fixture("rollover.e5x"), 556)), Fixture("rollover.e5x"));
    // Going from the Extension to EV5 loses nothing for a rollover test. The component fixtures
    // could not pass this check, since VIMFNO is 42 in the long EV5 vehicle row and has no column
    // in the Extension row.
    EXPECT_EQ(Write<CEV5Com>(Read<CEV5ComExt>(Fixture("rollover.e5x"), 556)), Fixture("rollover.ev5"));
}

TEST(EV5ComFile, OnlyATestTypeOfExactlyROVWritesTheRolloverAndShortVehicleRows) {
    // The rollover record stays attached through all cases and only the type changes, so the type
    // alone decides what is written.
    const auto test = Read<CEV5Com>(Fixture("rollover.ev5"));
    // Lower case, a longer text that starts with ROV and an empty type all count as other types.
    const std::pair<const char*, bool> cases[] = {{"ROV", true}, {"rov", false}, {"ROVX", false}, {"", false}};
    for (const auto& [type, rollover] : cases) {
        test->SetTsttyp(type);
        const std::string text = Write<CEV5Com>(test);
        EXPECT_EQ(text.find("----- ROLLOVER -----") != std::string::npos, rollover) << type;
        for (const auto& row : Rows(text, "----- VEHICLE -----"))
            EXPECT_EQ(std::count(row.begin(), row.end(), '|'), rollover ? 8 : 15) << type;
        // The Extension has a single vehicle row layout, so its count stays at 12 whatever the
        // type is.
        for (const auto& row : Rows(Write<CEV5ComExt>(test), "----- VEHICLE -----"))
            EXPECT_EQ(std::count(row.begin(), row.end(), '|'), 12) << type;
    }
    // The section order of a rollover test.
    test->SetTsttyp("ROV");
    const std::string text = Write<CEV5Com>(test);
    // Offsets of the section lines in the order they should appear.
    std::vector<std::size_t> at;
    for (const char* line : {"----- TEST -----", "----- VEHICLE -----", "----- COMPONENT -----", "----- ROLLOVER -----",
                             "----- CONFIGURATION -----", "----- INSTRUMENTATION -----", "----- END -----"})
        at.push_back(text.find(line));
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    // A missing line gives npos, the largest value, which would still look sorted at the end of
    // the list; this check rules that out.
    EXPECT_EQ(std::count(at.begin(), at.end(), std::string::npos), 0);
}

TEST(EV5ComFile, FailuresGiveTheirTextsAndKeepTheRecordsReadBefore) {
    // A testNumber of 0 leaves the number unset. The components member is the count of component
    // records that must still be attached after the failure.
    struct Case {
        bool ext;
        int testNumber;
        std::string body;
        std::string error;
        std::size_t components;
    };
    // Valid TEST sections for either form, so that the error of a case comes from the section
    // placed after them.
    const std::string test = std::string("----- TEST -----\n") + kEV5TestRow + "\n";
    const std::string extTest = "----- TEST -----\n|V5||||||||CMP||0|0|\n";
    const std::string component = "1|1|DR|FD|2|P||SD|50|FTSS|\n";
    // 55 pipes make 56 empty fields, a valid row in which nothing fails to convert.
    const std::string rollover = "----- ROLLOVER -----\n" + std::string(55, '|') + "\n";
    std::string badStar = rollover;
    // Inserting before the final line end puts the x into the last field and leaves the pipe count
    // at 55, so the row passes the count check and fails in conversion.
    badStar.insert(badStar.size() - 1, "x");
    // A blank line inside a section is a row with 0 pipes and fails. The key in a wrapped error is
    // what was read before the bad field: Component Number is 2 when the fifth field fails, but
    // Curve Number is still 0 when the first field does. A component row that fails is not
    // attached, so only the good row before it counts.
    const Case cases[] = {
        {false, 0, test + "----- VEHICLE -----\n" + std::string(12, '|') + "\n", "Vehicle pipe count is 12 and not 8 or 15.", 0},
        {true, 0, extTest + "----- VEHICLE -----\n" + std::string(8, '|') + "\n", "Vehicle pipe count is 8 and not 12.", 0},
        {false, 0, test + "----- COMPONENT -----\n\n", "Component pipe count is 0 and not 10.", 0},
        {false, 0, test + "----- COMPONENT -----\n" + component + "\n", "Component pipe count is 0 and not 10.", 1},
        {false, 0, test + "----- CONFIGURATION -----\n|\n", "Configuration pipe count is 1 and not 12.", 0},
        {true, 0, extTest + "----- CONFIGURATION -----\n|\n", "Configuration pipe count is 1 and not 14.", 0},
        {false, 0, test + "----- INSTRUMENTATION -----\n|\n", "Instrumentation pipe count is 1 and not 20.", 0},
        {true, 0, extTest + "----- INSTRUMENTATION -----\n|\n", "Instrumentation pipe count is 1 and not 44.", 0},
        {false, 0, test + "----- ROLLOVER -----\n|\n", "Rollover pipe count is 1 and not 55.", 0},
        // The Extension reader reads ROLLOVER rows as well: a malformed one fails the text.
        {true, 0, extTest + "----- ROLLOVER -----\na|b|c\n", "Rollover pipe count is 2 and not 55.", 0},
        // A single-row section line that ends the text reads its empty last line as the row.
        {false, 0, "----- TEST -----\n", "Test pipe count is 0 and not 10.", 0},
        {true, 0, "----- TEST -----", "Test pipe count is 0 and not 13.", 0},
        // Plain readers wrap conversion failures with the table and the key.
        {false, 123, "----- TEST -----\nV5|||||||CMP|x|0|\n", "Component: Test Table: Test Number: 123 Failure to convert the value: x", 0},
        {false, 123, test + badStar, "Component: Rollover Table: Test Number: 123 Failure to convert the value: x", 0},
        {false, 0, test + "----- COMPONENT -----\n" + component + "1|2|ST|BK|x||||||\n",
         "Component: Component Table: Component Number: 2 Failure to convert the value: x", 1},
        {false, 0, test + "----- VEHICLE -----\n3|32|05|x|||||\n", "Component: Vehicle Table: Vehicle Number: 3 Failure to convert the value: x", 0},
        {false, 0, test + "----- CONFIGURATION -----\n1|1|4||fast||||||||\n",
         "Component: Configuration Table: Configuration Number: 4 Failure to convert the value: fast", 0},
        {false, 0, test + "----- INSTRUMENTATION -----\nx" + std::string(20, '|') + "\n",
         "Component: Instrumentation Table: Curve Number: 0 Failure to convert the value: x", 0},
        {true, 0, extTest + "----- COMPONENT -----\n1|2|ST||BK||x|||||||||\n", "Failure to convert the value: x", 0},
        // A ROLLOVER row before any TEST row while the file has a test number.
        {false, 5, rollover + test, "Invalid Component Test", 0},
        {true, 5, rollover + extTest, "Invalid Component Test", 0},
        // Each reader refuses the other form.
        {false, 0, Fixture("component.e5x"), "Test pipe count is 13 and not 10.", 0},
        {true, 0, Fixture("component.ev5"), "Test pipe count is 10 and not 13.", 0},
    };
    for (const auto& c : cases) {
        auto comTest = std::make_shared<CComTest>();
        CEV5Com plain;
        CEV5ComExt ext;
        // The Extension reader is used through its base class, so these cases also check that Read
        // reaches the Extension's row readers from there.
        CEV5Com& file = c.ext ? ext : plain;
        file.SetTest(comTest);
        if (c.testNumber) file.SetTestNumber(c.testNumber);
        // A body that is a whole fixture brings a second header; the reader steps over it and
        // fails at the TEST row.
        EXPECT_FALSE(file.Read((c.ext ? kExtHead : kEV5Head) + c.body)) << c.body;
        EXPECT_EQ(file.GetErrorText(), c.error);
        EXPECT_EQ(comTest->GetComponents().size(), c.components) << c.error;
    }
    // No test has been set here, so reading and writing both fail with the same text, and the
    // output string keeps its old content.
    CEV5Com file;
    EXPECT_FALSE(file.Read(kEV5Head));
    EXPECT_EQ(file.GetErrorText(), "Invalid Component Test");
    std::string out = "kept";
    EXPECT_FALSE(file.WriteToString(out));
    EXPECT_EQ(file.GetErrorText(), "Invalid Component Test");
    EXPECT_EQ(out, "kept");
}

TEST(EV5ComFile, RowsTheReadersStepOverOrIgnore) {
    // A ROLLOVER section before TEST reads when the file has no test number.
    const std::string rollover = "----- ROLLOVER -----\n" + std::string(55, '|') + "\n";
    // The text starts without a header, and the line after the TEST row is skipped because that
    // section takes one row only. With a test number set, the same order of sections fails.
    auto test = Read<CEV5Com>(rollover + "----- TEST -----\n" + kEV5TestRow + "\nsecond row\n----- END -----\n");
    EXPECT_TRUE(test->GetRollover());
    // The Extension TEST row's own number is not read; empty fields of the channel rows are ignored.
    FixedClock clock;
    std::string ext = Fixture("component.e5x");
    // The search includes V5 so that it hits the start of the TEST row and not another 555. If the
    // reader converted this field, abc would make it fail.
    ext.replace(ext.find("555|V5"), 3, "abc");
    const std::string channel = Rows(ext, "----- INSTRUMENTATION -----")[0];
    // Starting with one field makes n pipes give n + 1 fields, so an empty last field is kept: 44
    // pipes give 45 fields.
    std::vector<std::string> fields(1);
    for (char ch : channel) {
        if (ch == '|')
            fields.emplace_back();
        else
            fields.back() += ch;
    }
    // Positions count from 1 as in the row layouts, hence the subtraction.
    for (int position : {18, 19, 34, 35, 38, 39}) fields[position - 1] = "junk";
    std::string filled;
    // Pipes go between fields only, so the rebuilt row keeps its 44 pipes and passes the count
    // check.
    for (std::size_t i = 0; i < fields.size(); ++i) filled += (i ? "|" : "") + fields[i];
    ext.replace(ext.find(channel), channel.size(), filled);
    // Equality with the untouched fixture shows that neither abc nor the junk was stored: the
    // number is the 555 passed in, and the ignored fields are written empty again.
    EXPECT_EQ(Write<CEV5ComExt>(Read<CEV5ComExt>(ext, 555)), Fixture("component.e5x"));
}

}  // namespace

}  // namespace ev5com_test
