// Test lists of the web service: one selection row per line of the kind's layout.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "records/bio/LoadSelection.h"
#include "records/bio/Selection.h"
#include "records/com/LoadSelection.h"
#include "records/com/Selection.h"
#include "records/values/Database.h"
#include "records/veh/LoadSelection.h"
#include "records/veh/Selection.h"

namespace {

// Uses a fresh loader and returns the list by value, so the rows can be read after the local
// loader is gone. An exception from Load passes straight through, so a test that wants the rows
// read before an error keeps a loader of its own.
template <class Loader>
typename Loader::SelectionList Load(const std::string& text) {
    Loader loader;
    loader.SetText(text);
    loader.Load();
    return loader.GetSelections();
}

// Six fields take five pipes and fill the row from left to right. The heading and the blank line
// have no pipes and are skipped without an error.
TEST(TestLists, ComponentLinesOfFivePipesBecomeRows) {
    const auto rows = Load<tq::com::CLoadSelection>("123|P|Performer|T|Type|REF\n1|2|3|4|5\nheading\n\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->GetNumber(), 123);
    EXPECT_EQ(rows[0]->GetTstprf(), "P");
    EXPECT_EQ(rows[0]->GetTstprfd(), "Performer");
    EXPECT_EQ(rows[0]->GetTsttyp(), "T");
    EXPECT_EQ(rows[0]->GetTsttypd(), "Type");
    EXPECT_EQ(rows[0]->GetTstref(), "REF");
    EXPECT_EQ(rows[0]->GetDatabase()->GetKind(), tq::COMDB);
}

TEST(TestLists, VehicleLinesOfFifteenOrSixteenPipes) {
    // The first line has 16 pipes and carries both weights, 1650.5 and 1520. The second has 15 and
    // no curb weight, so the 4110 after 1300 must land in the length and GetCurbwt stays 0. The
    // carriage return before each line feed must not spoil the last number.
    const auto rows = Load<tq::veh::CLoadSelection>(
        "77|NCA|New car|0|VTB|56.3|1|1998|Ford|Taurus|4S|VIN1|1650.5|1520|5019|1854|2756\r\n"
        "78|NCA|New car|15|VTB|48|2|2001|Opel|Astra|3H|VIN2|1300|4110|1709|2606\r\n");
    ASSERT_EQ(rows.size(), 2u);
    const auto& full = *rows[0];
    EXPECT_EQ(full.GetNumber(), 77);
    EXPECT_EQ(full.GetTsttypd(), "New car");
    EXPECT_DOUBLE_EQ(full.GetClsspd(), 56.3);
    EXPECT_EQ(full.GetYear(), 1998);
    EXPECT_EQ(full.GetModeld(), "Taurus");
    EXPECT_DOUBLE_EQ(full.GetVehtwt(), 1650.5);
    EXPECT_DOUBLE_EQ(full.GetCurbwt(), 1520.0);
    EXPECT_EQ(full.GetVehlen(), 5019);
    EXPECT_EQ(full.GetWhlbas(), 2756);
    const auto& brief = *rows[1];
    EXPECT_EQ(brief.GetImpang(), 15);
    EXPECT_DOUBLE_EQ(brief.GetVehtwt(), 1300.0);
    EXPECT_DOUBLE_EQ(brief.GetCurbwt(), 0.0);
    EXPECT_EQ(brief.GetVehlen(), 4110);
    EXPECT_EQ(brief.GetVehwid(), 1709);
    EXPECT_EQ(brief.GetWhlbas(), 2606);
}

TEST(TestLists, BiomechanicsFlagIsTrueOnlyForTheExactWord) {
    const std::string rest = "|PRF|Performer|REF|90|6.5|HM|Human|SLD|Sled|M|Male|45|80|50|50th";
    // Lower case or a trailing space gives false, but the row is still kept.
    const auto rows = Load<tq::bio::CLoadSelection>("TRUE|1" + rest + "\ntrue|2" + rest + "\nTRUE |3" + rest + "\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0]->IsBiological());
    EXPECT_FALSE(rows[1]->IsBiological());
    EXPECT_FALSE(rows[2]->IsBiological());
    const auto& r = *rows[0];
    EXPECT_EQ(r.GetNumber(), 1);
    EXPECT_EQ(r.GetTstref(), "REF");
    EXPECT_EQ(r.GetImpang(), 90);
    EXPECT_DOUBLE_EQ(r.GetClsspd(), 6.5);
    EXPECT_EQ(r.GetOcctypd(), "Human");
    EXPECT_EQ(r.GetTstcfnd(), "Sled");
    EXPECT_EQ(r.GetOccsexd(), "Male");
    EXPECT_EQ(r.GetOccage(), 45);
    EXPECT_EQ(r.GetOccwt(), 80);
    EXPECT_EQ(r.GetDumsiz(), "50");
    EXPECT_EQ(r.GetDumsizd(), "50th");
    // A new row already reads as true, so false has to be stored for other words and cannot be
    // left to the default.
    EXPECT_TRUE(tq::bio::CSelection().IsBiological());
}

TEST(TestLists, BadNumbersReadAsZeroButABadTestNumberStopsTheLoad) {
    tq::com::CLoadSelection loader;
    loader.SetText("1|a|b|c|d|e\nx|a|b|c|d|e\n3|a|b|c|d|e\n");
    try {
        loader.Load();
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Test Number: 0 is out of range.", 0), 0u) << e.what();
    }
    EXPECT_EQ(loader.GetSelections().size(), 1u);

    // Words in the angle, speed, year and weight fields give 0 without an error, since only the
    // test number has a range check.
    const auto rows = Load<tq::veh::CLoadSelection>("5|T|D|x|C|fast|1|y|M|M|B|V|w|c|1|2|3\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->GetImpang(), 0);
    EXPECT_DOUBLE_EQ(rows[0]->GetClsspd(), 0.0);
    EXPECT_EQ(rows[0]->GetYear(), 0);
    EXPECT_DOUBLE_EQ(rows[0]->GetVehtwt(), 0.0);
}

TEST(TestLists, LoadingAppendsAndAnEmptyTextGivesNoRows) {
    EXPECT_TRUE(Load<tq::com::CLoadSelection>("").empty());
    EXPECT_TRUE(Load<tq::com::CLoadSelection>("no rows here\n|\n").empty());
    tq::com::CLoadSelection loader;
    loader.SetText("1|a|b|c|d|e");
    loader.Load();
    // Load neither clears the rows nor uses up the text, so the same line is read again and the
    // list grows from 1 to 2.
    loader.Load();
    EXPECT_EQ(loader.GetSelections().size(), 2u);
}

}  // namespace
