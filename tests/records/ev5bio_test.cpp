// Biomechanics tests as EV5 and EV5 Extension texts: default rows, positional reads of the
// fixture tests, byte-identical round trips and the error texts of the row readers.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "records/BioTest.h"
#include "records/EV5Bio.h"
#include "records/EV5BioExt.h"
#include "records/bio/Anthropometric.h"
#include "records/bio/BiologicalOccupant.h"
#include "records/bio/ChestBandGauge.h"
#include "records/bio/ChestBandOccupant.h"
#include "records/bio/DummyOccupant.h"
#include "records/bio/Instrumentation.h"
#include "records/bio/OccupantInjury.h"
#include "records/bio/Restraint.h"
#include "records/bio/RibBending.h"
#include "records/bio/Test.h"
#include "tests/records/support/EV5Testing.h"

namespace ev5bio_test {
namespace {

using tq::CBioTest;
using tq::CEV5Bio;
using tq::CEV5BioExt;
using tqtest::FixedClock;
using tqtest::Fixture;

// Drives biomechanics tests through the plain EV5 text and its Extension in both directions. Read
// and Write are templates on the file class: each hands a CBioTest to a file object, which fills
// it from text or turns it into text. Tests that compare written text hold a FixedClock, because
// the head carries the current date. The fixture tests check values by position and then the way
// back; the later tests feed hand-made sections to pin error texts, repeats and the test number.
const char* const kEV5Head = "# Source: EV5\n# Date: <03/05/2004>\n----- EV5 -----\n";
const char* const kExtHead = "# Source: EV5 Extension\n# Date: 05/MARCH/2004\n----- EV5 Extension -----\n";
// 15 pipes, as the plain TEST reader demands, with 0 for unset numbers and nothing for unset
// texts.
const char* const kEV5TestRow = "||||||||0|||0|0|0||";
// 21 pipes, as the Extension reader demands. The leading 12 is the test number, which the plain
// row does not carry.
const char* const kExtTestRow = "12|||||||||||0|||||0|0|0|||";

// EXPECT is used because ASSERT needs a function that returns void, so after a failed write the
// caller still gets whatever out holds.
template <class File>
std::string Write(const std::shared_ptr<CBioTest>& test) {
    File file;
    file.SetTest(test);
    std::string out;
    EXPECT_TRUE(file.WriteToString(out)) << file.GetErrorText();
    return out;
}

// The file and the caller share the CBioTest, so what Read fills stays visible through the
// returned pointer after the file is gone.
template <class File>
std::shared_ptr<CBioTest> Read(const std::string& text, int testNumber = 0) {
    File file;
    auto test = std::make_shared<CBioTest>();
    file.SetTest(test);
    // 0 stands for no number given and must not be passed on, since CEV5 refuses it with an
    // exception.
    if (testNumber) file.SetTestNumber(testNumber);
    EXPECT_TRUE(file.Read(text)) << file.GetErrorText();
    return test;
}

// Changes the first match. A missing one fails the test, since an unchanged text would otherwise
// be compared and pass; the second check keeps replace from throwing on npos.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(EV5BioFile, DefaultRecordsGiveTheirRowsAndEmptySectionsAreLeftOut) {
    FixedClock clock;
    auto test = std::make_shared<CBioTest>();
    test->SetTest(std::make_shared<tq::bio::CTest>());
    test->AddRestraint(std::make_shared<tq::bio::CRestraint>());
    EXPECT_EQ(Write<CEV5Bio>(test), std::string(kEV5Head) + "----- TEST -----\n" + kEV5TestRow +
                                        "\n----- RESTRAINT -----\n0||||\n----- END -----\n");
    // The plain row has no test number; the Extension row begins with it. A restraint row also
    // grows from 4 pipes to 7.
    test->SetTestNumber(12);
    EXPECT_EQ(Write<CEV5BioExt>(test), std::string(kExtHead) + "----- TEST -----\n" + kExtTestRow +
                                           "\n----- RESTRAINT -----\n0|||||||\n----- END -----\n");
}

// Serves both formats, whose fixtures hold the same data; the number is a parameter because the
// plain text carries none. The ASSERTs guard the pointers and indexes read after them, and leave
// this function only, not the calling test.
void ExpectFixtureFields(const CBioTest& test, int testNumber) {
    std::tm d{};
    ASSERT_TRUE(test.GetTest());
    EXPECT_EQ(test.GetTestNumber(), testNumber);
    EXPECT_EQ(test.GetVerno(), "V5");
    EXPECT_EQ(test.GetTstobj(), "Thorax response, frontal");
    // Years count from 1900 and months from 0, so 103 and the 5 below are June 2003.
    EXPECT_EQ(test.GetTstdat(d).tm_year, 103);
    EXPECT_EQ(d.tm_mon, 5);
    EXPECT_EQ(test.GetTstcfn(), "SLD");
    EXPECT_EQ(test.GetTemp(), 22);
    EXPECT_DOUBLE_EQ(test.GetClsspd(), 29.4);
    EXPECT_EQ(test.GetTotcrv(), 2);
    EXPECT_EQ(test.GetOcctyp(), "BIO");
    // The blank at the end is part of the value: this column is not trimmed.
    EXPECT_EQ(test.GetTstcom(), "Test commentary ");

    const auto bocc = test.GetBiologicalOccupant();
    ASSERT_TRUE(bocc);
    EXPECT_EQ(bocc->GetNumber(), testNumber);
    EXPECT_EQ(bocc->GetOccloc(), "03");
    EXPECT_EQ(bocc->GetSeposn(), "CN");
    EXPECT_EQ(bocc->GetOccage(), 54);
    EXPECT_EQ(bocc->GetRbfrct(), 5);
    EXPECT_EQ(bocc->GetDtedth(d).tm_mday, 2);
    EXPECT_EQ(bocc->GetCadan(), "None");
    EXPECT_DOUBLE_EQ(bocc->GetBmc(), 0.812);
    EXPECT_EQ(bocc->GetBmccom(), "Left side");
    EXPECT_EQ(bocc->GetOcccom(), "Subject commentary");

    const auto docc = test.GetDummyOccupant();
    ASSERT_TRUE(docc);
    EXPECT_EQ(docc->GetOccloc(), "01");
    EXPECT_EQ(docc->GetHic(), 250);
    EXPECT_DOUBLE_EQ(docc->GetT2(), 0.06);
    EXPECT_EQ(docc->GetSbelt(), 5900);
    EXPECT_DOUBLE_EQ(docc->GetCti(), 0.62);
    EXPECT_EQ(docc->GetCmax(), 41);
    EXPECT_DOUBLE_EQ(docc->GetNij(), 0.48);
    EXPECT_EQ(docc->GetDumsiz(), "50");
    EXPECT_EQ(docc->GetDcompwt(), 77);

    ASSERT_EQ(test.GetRestraints().size(), 2u);
    EXPECT_EQ(test.GetRestraints()[1]->GetRstmnt(), "IP");
    EXPECT_EQ(test.GetRestraints()[1]->GetRstcom(), "Padded");

    const auto anth = test.GetAnthropometric();
    ASSERT_TRUE(anth);
    // The four values fit a row that rises by 7 per column: 1091 is 1000 + 7 * 13, column 13
    // counted from 0, and 1259 is column 37, the last. A read shifted by one column would be off
    // by 7.
    EXPECT_EQ(anth->GetStatur(), 1000);
    EXPECT_EQ(anth->GetFootbd(), 1084);
    EXPECT_EQ(anth->GetFootln(), 1091);
    EXPECT_EQ(anth->GetInscye(), 1259);

    ASSERT_EQ(test.GetRibBendings().size(), 2u);
    EXPECT_EQ(test.GetRibBendings()[1]->GetRibloc(), "R5");
    EXPECT_EQ(test.GetRibBendings()[1]->GetRarea(), 67);

    ASSERT_EQ(test.GetInjuries().size(), 2u);
    EXPECT_EQ(test.GetInjuries()[0]->GetSysorg(), "RB");
    EXPECT_DOUBLE_EQ(test.GetInjuries()[0]->GetAis90(), 450.2);
    EXPECT_EQ(test.GetInjuries()[0]->GetInjcom(), "Left ribs 4 to 6");

    ASSERT_EQ(test.GetInstrumentation().size(), 2u);
    const auto& c2 = *test.GetInstrumentation()[1];
    EXPECT_EQ(c2.GetCurno(), 2);
    EXPECT_EQ(c2.GetSenloc(), "T1");
    EXPECT_EQ(c2.GetAxis(), "ZG");
    EXPECT_EQ(c2.GetCaldat(d).tm_mon, 1);
    EXPECT_EQ(c2.GetNlp(), 10001);
    EXPECT_DOUBLE_EQ(c2.GetDelt(), 5e-05);
    EXPECT_EQ(c2.GetInscom(), "Spare");

    ASSERT_EQ(test.GetChestBands().size(), 1u);
    EXPECT_EQ(test.GetChestBands()[0]->GetGagspn(), 28);
    EXPECT_EQ(test.GetChestBands()[0]->GetChbcom(), "Upper band");
    ASSERT_EQ(test.GetChestBandGauges().size(), 2u);
    EXPECT_EQ(test.GetChestBandGauges()[1]->GetGagdis(), 24);
    EXPECT_EQ(test.GetChestBandGauges()[1]->GetCurno(), 4);
    EXPECT_EQ(test.GetChestBandGauges()[1]->GetGagcom(), "Near sternum");
}

TEST(EV5BioFile, ReadsTheFixturesByPosition) {
    const auto ev5 = Read<CEV5Bio>(Fixture("biomechanics.ev5"));
    // No number is given here, so it stays 0, and the Extension's description checked next stays
    // empty.
    ExpectFixtureFields(*ev5, 0);
    EXPECT_EQ(ev5->GetTstprfd(), "");

    const auto ext = Read<CEV5BioExt>(Fixture("biomechanics.e5x"), 4321);
    ExpectFixtureFields(*ext, 4321);
    EXPECT_EQ(ext->GetTstprfd(), "University center");
    EXPECT_EQ(ext->GetOcctypd(), "Biological subject");
    EXPECT_EQ(ext->GetBiologicalOccupant()->GetSeposnd(), "Center");
    EXPECT_EQ(ext->GetDummyOccupant()->GetDumsizd(), "50th male");
    EXPECT_EQ(ext->GetRibBendings()[0]->GetRiblocd(), "Left fourth");
    EXPECT_EQ(ext->GetInjuries()[1]->GetAisd(), "Moderate");
    const auto& c1 = *ext->GetInstrumentation()[0];
    EXPECT_DOUBLE_EQ(c1.GetPremax(), 21.5);
    EXPECT_EQ(c1.GetChstatd(), "Primary");
    EXPECT_EQ(c1.GetSignalname(), "T1ACCX");
    EXPECT_DOUBLE_EQ(c1.GetBias(), -0.015);
}

TEST(EV5BioFile, FixturesWriteBackByteForByte) {
    // The clock has to give the fixtures' date, or the head lines alone would break the
    // comparison.
    FixedClock clock;
    const std::string ev5 = Fixture("biomechanics.ev5");
    EXPECT_EQ(Write<CEV5Bio>(Read<CEV5Bio>(ev5)), ev5);
    const std::string ext = Fixture("biomechanics.e5x");
    // The number is passed in again, because reading does not take it from the text and the
    // written row starts with it.
    EXPECT_EQ(Write<CEV5BioExt>(Read<CEV5BioExt>(ext, 4321)), ext);
    // Reading the Extension and writing the plain form gives the plain fixture, so no plain column
    // is lost on the way.
    EXPECT_EQ(Write<CEV5Bio>(Read<CEV5BioExt>(ext, 4321)), ev5);
}

TEST(EV5BioFile, ExtensionDummyEmptyFieldsAreIgnoredWhenRead) {
    FixedClock clock;
    const std::string ext = Fixture("biomechanics.e5x");
    const std::string row = "01|Driver|M|Male|MD|Mid|250||0.045||0.06||38.5||2100||1900||180|4100|5900|44.5||31.5||0.62||0.35||41||0.48||";
    // The letters a to l fill the 12 columns that are empty in the row above. The comparison is
    // with the untouched fixture, so they have to be skipped on reading and written empty again.
    const std::string junk = "01|Driver|M|Male|MD|Mid|250|a|0.045|b|0.06|c|38.5|d|2100|e|1900|f|180|4100|5900|44.5|g|31.5|h|0.62|i|0.35|j|41|k|0.48|l|";
    EXPECT_EQ(Write<CEV5BioExt>(Read<CEV5BioExt>(Replace(ext, row, junk), 4321)), ext);
}

TEST(EV5BioFile, FailuresGiveTheirTextsAndKeepTheRecordsReadBefore) {
    struct Case {
        bool ext;
        std::string body;
        std::string error;
        std::size_t restraints, channels;
    };
    const std::string test = std::string("----- TEST -----\n") + kEV5TestRow + "\n";
    const std::string extTest = std::string("----- TEST -----\n") + kExtTestRow + "\n";
    const std::string channel = "1|AC|T1|BN|XG|SEC|G'S|0|||0|0|0|0|0|0|AM|P|\n";
    const std::string anth38 = std::string(37, '|');
    // A wrong pipe count has its own text, with the count found and the count wanted. A key that
    // is itself bad is reported as 0, the value of a new record: x as restraint number gives 0,
    // and so does curve number 1000, which is out of range. A bad value after a good key shows
    // that key, as in Rib Number: 4. STATUR names its column in the error; the x in column 13 of
    // the same table does not.
    const Case cases[] = {
        {false, test + "----- RIB -----\n1|L4|1|2|3|4|5|6|7\n", "Rib Bending pipe count is 8 and not 9.", 0, 0},
        {true, extTest + "----- RIB -----\n1|L4|1|2|3|4|5|6|7\n", "RibBending pipe count is 8 and not 10.", 0, 0},
        {false, test + "----- BIO OCCUPANT -----\n" + std::string(26, '|') + "\n",
         "Biological Occupant pipe count is 26 and not 23.", 0, 0},
        {false, test + "----- DUMMY OCCUPANT -----\n|\n", "Dummy Occupant pipe count is 1 and not 24.", 0, 0},
        {false, test + "----- ANTHROPOMETRY -----\n|\n", "Anthropometric pipe count is 1 and not 37.", 0, 0},
        {false, test + "----- OCCUPANT INJURY -----\n|\n", "Occupant Injury pipe count is 1 and not 7.", 0, 0},
        {false, test + "----- CHEST BAND -----\n|\n", "Chest Band Occupant pipe count is 1 and not 11.", 0, 0},
        {false, test + "----- CHEST BAND GAUGE -----\n|\n", "Chest Band Gauge pipe count is 1 and not 4.", 0, 0},
        {true, "----- TEST -----\n|\n", "Test pipe count is 1 and not 21.", 0, 0},
        // A single-row section line that ends the text reads its empty last line as the row.
        {false, "----- TEST -----", "Test pipe count is 0 and not 15.", 0, 0},
        {true, "----- TEST -----\n", "Test pipe count is 0 and not 21.", 0, 0},
        {false, test + "----- RESTRAINT -----\n1||||\n|\n", "Restraint pipe count is 1 and not 4.", 1, 0},
        // EV5 conversion failures name the table, the several-row ones also the row's key.
        {false, test + "----- RESTRAINT -----\n1||||\nx||||\n",
         "Biomechanics: Restraint Table: Restraint Number: 0 Failure to convert the value: x", 1, 0},
        {false, test + "----- INSTRUMENTATION -----\n" + channel + "1000|AC|T1|BN|XG|SEC|G'S|0|||0|0|0|0|0|0|AM|P|\n",
         "Biomechanics: Instrumentation Table: Curve Number: 0 Curve Number: 1000 is out of range.", 0, 1},
        {false, test + "----- ANTHROPOMETRY -----\n1,5" + anth38 + "\n",
         "Biomechanics: Anthropometric Table: Failure to convert the value: 1,5 Column: STATUR", 0, 0},
        {false, test + "----- ANTHROPOMETRY -----\n" + std::string(13, '|') + "x" + std::string(24, '|') + "\n",
         "Biomechanics: Anthropometric Table: Failure to convert the value: x", 0, 0},
        {false, "----- TEST -----\n||||||||warm|||0|0|0||\n", "Biomechanics: Test Table: Failure to convert the value: warm", 0, 0},
        {false, test + "----- BIO OCCUPANT -----\n03|M|CN|old" + std::string(20, '|') + "\n",
         "Biomechanics: Biological Occupant Table: Failure to convert the value: old", 0, 0},
        {false, test + "----- DUMMY OCCUPANT -----\n01|M|MD|high" + std::string(21, '|') + "\n",
         "Biomechanics: Dummy Occupant Table: Failure to convert the value: high", 0, 0},
        {false, test + "----- RIB -----\n4|L4|x|||||||\n", "Biomechanics: Rib Bending Table: Rib Number: 4 Failure to convert the value: x", 0, 0},
        {false, test + "----- OCCUPANT INJURY -----\n2|||||||y\n|||||||\n2||||||z|\n",
         "Biomechanics: Occupant Injury Table: Injury Number: 2 Failure to convert the value: z", 0, 0},
        {false, test + "----- CHEST BAND -----\n3|w||||||||||\n",
         "Biomechanics: Chest Band Gauge Table: Chest Band Number: 3 Failure to convert the value: w", 0, 0},
        {false, test + "----- CHEST BAND GAUGE -----\n5|1|0|0|\n",
         "Biomechanics: Chest Band Gauge Table: Chest Band Number: 5 Curve Number: 0 is out of range.", 0, 0},
        // The Extension readers wrap nothing, the chest band rows included.
        {true, extTest + "----- RESTRAINT -----\nx|||||||\n", "Failure to convert the value: x", 0, 0},
        {true, extTest + "----- CHEST BAND -----\n3|w||||||||||\n", "Failure to convert the value: w", 0, 0},
        {false, "----- END -----\n", "The EV5 file has an invalid TEST section.", 0, 0},
    };
    for (const auto& c : cases) {
        auto bioTest = std::make_shared<CBioTest>();
        CEV5Bio plain;
        CEV5BioExt ext;
        // The base reference binds to one of the two objects and copies nothing; a CEV5Bio by
        // value would slice off the Extension reader.
        CEV5Bio& file = c.ext ? ext : plain;
        file.SetTest(bioTest);
        EXPECT_FALSE(file.Read((c.ext ? kExtHead : kEV5Head) + c.body)) << c.body;
        EXPECT_EQ(file.GetErrorText(), c.error);
        // Rows before the bad one stay and the bad one is not added: restraint rows 1 and x leave
        // one record.
        EXPECT_EQ(bioTest->GetRestraints().size(), c.restraints) << c.error;
        EXPECT_EQ(bioTest->GetInstrumentation().size(), c.channels) << c.error;
    }
    // Without a CBioTest, reading and writing fail alike. A CBioTest that has no test row is not
    // enough for writing either, and a failed write leaves out as it was.
    CEV5Bio file;
    EXPECT_FALSE(file.Read(kEV5Head));
    EXPECT_EQ(file.GetErrorText(), "Invalid Biomechanics Test");
    std::string out = "kept";
    EXPECT_FALSE(file.WriteToString(out));
    EXPECT_EQ(file.GetErrorText(), "Invalid Biomechanics Test");
    file.SetTest(std::make_shared<CBioTest>());
    EXPECT_FALSE(file.WriteToString(out));
    EXPECT_EQ(out, "kept");
    EXPECT_FALSE(file.Read(""));
    EXPECT_EQ(file.GetErrorText(), "Source is empty");
}

TEST(EV5BioFile, SectionsRepeatReplaceOrAppendAndTheTestNumberComesFromTheFile) {
    // 13 pipes before and 24 after make 37, with the value in column 13 counted from 0, FOOTLN.
    const std::string anth = std::string(13, '|') + "12.5" + std::string(24, '|');
    // Two anthropometry and two rib sections in one text show both rules, and the VEHICLE section
    // is passed over without an error.
    auto test = Read<CEV5Bio>(std::string(kEV5Head) + "----- TEST -----\n" + kEV5TestRow + "\n" +
                              "----- ANTHROPOMETRY -----\n" + anth + "\n----- RIB -----\n1|A||||||||\n" +
                              "----- ANTHROPOMETRY -----\n7" + std::string(37, '|') + "\n----- RIB -----\n2|B||||||||\n" +
                              "----- VEHICLE -----\nnot|read\n----- END -----\n");
    EXPECT_EQ(test->GetAnthropometric()->GetStatur(), 7);
    // 0 and not 125 here: the second section brings a new record instead of filling in the first
    // one.
    EXPECT_EQ(test->GetAnthropometric()->GetFootln(), 0);
    ASSERT_EQ(test->GetRibBendings().size(), 2u);
    EXPECT_EQ(test->GetRibBendings()[1]->GetRibloc(), "B");
    // Sections may precede TEST, and neither the head lines, an END line nor a final line feed is
    // needed. 12.5 becomes 125 because whole-number columns lose their full stops.
    EXPECT_EQ(Read<CEV5Bio>("----- ANTHROPOMETRY -----\n" + anth + "\n----- TEST -----\n" + kEV5TestRow)
                  ->GetAnthropometric()
                  ->GetFootln(),
              125);

    const std::string ext = std::string(kExtHead) + "----- TEST -----\n" + kExtTestRow + "\n----- END -----\n";
    // The row starts with 12, but that column does not set the number: it comes from the file
    // object, 0 here and 77 below.
    EXPECT_EQ(Read<CEV5BioExt>(ext)->GetTestNumber(), 0);
    EXPECT_EQ(Read<CEV5BioExt>(ext, 77)->GetTestNumber(), 77);
}

}  // namespace

}  // namespace ev5bio_test
