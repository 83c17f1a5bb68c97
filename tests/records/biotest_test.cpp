// The biomechanics records and their aggregate: defaults, the gauge's curve number, the renamed
// occupant columns, the forwarders, the finders, the list rules and the shared assignment.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "records/BioTest.h"
#include "records/Media.h"
#include "records/Tracking.h"
#include "records/bio/Anthropometric.h"
#include "records/bio/BiologicalOccupant.h"
#include "records/bio/ChestBandGauge.h"
#include "records/bio/ChestBandOccupant.h"
#include "records/bio/DummyOccupant.h"
#include "records/bio/Instrumentation.h"
#include "records/bio/OccupantInjury.h"
#include "records/bio/Restraint.h"
#include "records/bio/RibBending.h"
#include "records/values/Database.h"
#include "records/values/Security.h"

namespace {

using tq::CBioTest;

// Pins the starting values of the biomechanics records and the rules of CBioTest, which forwards
// scalar calls to its test row and holds the other records through shared pointers. The record
// tests read single records through accessors or field tables. The aggregate tests each start from
// an empty CBioTest, where forwarded calls need SetTest first. Where both type and text of an
// exception count, a try block ends in ADD_FAILURE, so a call that returns normally fails the
// test.
TEST(BioRecords, NewRecordsAreEmptyPrivateAndOfTheBiomechanicsDatabase) {
    tq::bio::CTest test;
    std::tm d{};
    EXPECT_EQ(test.GetNumber(), 0);
    EXPECT_EQ(test.GetVerno(), "");
    EXPECT_EQ(test.GetTemp() + test.GetImpang() + test.GetTotcrv(), 0);
    EXPECT_EQ(test.GetClsspd(), 0.0);
    EXPECT_EQ(test.GetTstdat(d).tm_year + d.tm_mon + d.tm_mday, 0);
    EXPECT_EQ(test.GetDatabase()->GetKind(), tq::BIODB);
    EXPECT_EQ(test.GetDatabase()->GetName(), "biodb");
    EXPECT_EQ(test.GetSecurity()->GetText(), "PRIVATE");

    tq::bio::CAnthropometric anth;
    // The size is asserted first, because the loop below would pass on an empty table without
    // checking a field.
    ASSERT_EQ(tq::bio::CAnthropometric::Fields().size(), 38u);
    // Each entry yields a pointer to an int32 member, so the loop reads the columns without naming
    // their accessors.
    for (const auto& f : tq::bio::CAnthropometric::Fields()) EXPECT_EQ(anth.*f.As<std::int32_t>(), 0) << f.code;

    tq::bio::CBiologicalOccupant bocc;
    // This field starts at 1, not 0, so a zeroed record is not the same as a new one.
    EXPECT_EQ(bocc.GetVehno(), 1);
    EXPECT_EQ(bocc.GetBmc(), 0.0);
    EXPECT_EQ(bocc.GetDtedth(d).tm_year, 0);
    EXPECT_EQ(bocc.GetDatabase()->GetKind(), tq::BIODB);
    EXPECT_EQ(tq::bio::CDummyOccupant().GetDatabase()->GetKind(), tq::BIODB);
    for (const auto& kind : {tq::bio::CRibBending().GetDatabase(), tq::bio::CChestBandOccupant().GetDatabase(),
                             tq::bio::COccupantInjury().GetDatabase(), tq::bio::CRestraint().GetDatabase()})
        EXPECT_EQ(kind->GetKind(), tq::BIODB);

    tq::bio::CRestraint restraint;
    // The match depends on case and an unknown word does not throw: small letters leave PRIVATE,
    // capitals are taken.
    restraint.SetSecurity("public");
    EXPECT_EQ(restraint.GetSecurity()->GetText(), "PRIVATE");
    restraint.SetSecurity("PUBLIC");
    EXPECT_EQ(restraint.GetSecurity()->GetText(), "PUBLIC");
}

// The accepted range is 1 to 999. The starting 0 lies outside it, so the setter cannot put it
// back.
TEST(BioRecords, GaugeCurveNumberIsRangeChecked) {
    tq::bio::CChestBandGauge gauge;
    EXPECT_EQ(gauge.GetCurno(), 0);
    gauge.SetCurno(1);
    EXPECT_THROW(gauge.SetCurno(0), std::out_of_range);
    EXPECT_THROW(gauge.SetCurno(1000), std::out_of_range);
    // The refused 0 and 1000 have left the 1 in place, so a failed call changes nothing.
    EXPECT_EQ(gauge.GetCurno(), 1);
    gauge.SetCurno(999);
    EXPECT_EQ(gauge.GetCurno(), 999);
}

TEST(BioRecords, OccupantColumnsAreNamedByTheirTables) {
    const char* biological[] = {"BOCCLOC", "BOCCLOCD", "BOCCSEX", "BOCCSEXD", "BSEPOSN", "BSEPOSND", "BOCCOM"};
    const char* dummy[] = {"DOCCLOC", "DOCCLOCD", "DOCCSEX", "DOCCSEXD", "DSEPOSN", "DSEPOSND", "DOCCOM"};
    for (const char* code : biological) EXPECT_TRUE(tq::FindField(tq::bio::CBiologicalOccupant::Fields(), code)) << code;
    for (const char* code : dummy) EXPECT_TRUE(tq::FindField(tq::bio::CDummyOccupant::Fields(), code)) << code;
    // A lookup needs the table's own prefixed code, while the accessor below keeps the name
    // without the prefix.
    EXPECT_FALSE(tq::FindField(tq::bio::CBiologicalOccupant::Fields(), "OCCLOC"));
    tq::bio::CBiologicalOccupant bocc;
    tq::SetFieldText(bocc, tq::bio::CBiologicalOccupant::Fields(), "BOCCLOC", "03");
    EXPECT_EQ(bocc.GetOccloc(), "03");
}

TEST(BioTestAggregate, ForwardersNeedATestRow) {
    CBioTest test;
    EXPECT_EQ(test.GetDatabase()->GetKind(), tq::BIODB);
    try {
        test.GetTitle();
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Invalid Biomechanics Test");
    }
    EXPECT_THROW(test.SetTestNumber(12), std::logic_error);
    test.SetTest(std::make_shared<tq::bio::CTest>());
    EXPECT_EQ(test.GetTitle(), "");
    test.SetTestNumber(12);
    EXPECT_EQ(test.GetTestNumberText(), "00012");
    // 0 and 100000 are dropped silently, so 12 survives both calls; a caller that must know has to
    // read the number back.
    test.SetTestNumber(0);
    test.SetTestNumber(100000);
    EXPECT_EQ(test.GetTestNumber(), 12);
}

TEST(BioTestAggregate, FindersTakeTheFirstChannelOfTheCurveNumber) {
    CBioTest test;
    // The pointer finder throws range_error and the entry finder below out_of_range, with the same
    // text. One derives from runtime_error and the other from logic_error, so a handler for one
    // does not catch the other.
    try {
        test.FindInstrumentation(1);
        ADD_FAILURE();
    } catch (const std::range_error& e) {
        EXPECT_STREQ(e.what(), "Curve Number: 1 was not found");
    }
    try {
        test.FindInstrumentationEntry(1);
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Curve Number: 1 was not found");
    }
    auto first = std::make_shared<tq::bio::CInstrumentation>();
    auto second = std::make_shared<tq::bio::CInstrumentation>();
    first->SetCurno(7);
    second->SetCurno(7);
    test.AddInstrumentation(first);
    test.AddInstrumentation(second);
    EXPECT_EQ(test.FindInstrumentation(7), first);
    // Comparing addresses shows that the entry finder gives a reference into the aggregate's own
    // list and not a copy.
    EXPECT_EQ(&test.FindInstrumentationEntry(7), &test.GetInstrumentation()[0]);
}

TEST(BioTestAggregate, ListsRefuseEmptyPointersAndNeverTouchTheCurveCount) {
    CBioTest test;
    test.SetTest(std::make_shared<tq::bio::CTest>());
    // The count is set to 9 with no channel listed, so a change by adding one or by emptying the
    // list would show.
    test.SetTotcrv(9);
    test.AddInstrumentation(std::make_shared<tq::bio::CInstrumentation>());
    test.SetInstrumentation({});
    EXPECT_EQ(test.GetTotcrv(), 9);

    test.AddChestBand(std::make_shared<tq::bio::CChestBandOccupant>());
    EXPECT_THROW(test.AddChestBand(nullptr), std::invalid_argument);
    // One null refuses the call, even behind a valid record, and the list still holds one record
    // afterwards.
    EXPECT_THROW(test.SetChestBands({std::make_shared<tq::bio::CChestBandOccupant>(), nullptr}), std::invalid_argument);
    EXPECT_EQ(test.GetChestBands().size(), 1u);
    test.SetChestBands({});
    EXPECT_TRUE(test.GetChestBands().empty());
    test.AddChestBand(std::make_shared<tq::bio::CChestBandOccupant>());
    EXPECT_EQ(test.GetChestBands().size(), 1u);
    EXPECT_THROW(test.AddChestBandGauge(nullptr), std::invalid_argument);
    EXPECT_THROW(test.AddInjury(nullptr), std::invalid_argument);
    EXPECT_THROW(test.AddRestraint(nullptr), std::invalid_argument);
    EXPECT_THROW(test.AddRibBending(nullptr), std::invalid_argument);
    EXPECT_THROW(test.AddInstrumentation(nullptr), std::invalid_argument);
    EXPECT_THROW(test.SetPhotos({nullptr}), std::invalid_argument);
}

TEST(BioTestAggregate, AssignmentSharesEveryMember) {
    CBioTest from;
    from.SetTest(std::make_shared<tq::bio::CTest>());
    from.SetTrack(std::make_shared<tq::CTrack>());
    from.SetAnthropometric(std::make_shared<tq::bio::CAnthropometric>());
    from.SetBiologicalOccupant(std::make_shared<tq::bio::CBiologicalOccupant>());
    from.SetDummyOccupant(std::make_shared<tq::bio::CDummyOccupant>());
    from.AddRibBending(std::make_shared<tq::bio::CRibBending>());
    from.SetPhotos({std::make_shared<tq::CPhotos>()});
    from.SetVideos({std::make_shared<tq::CVideos>()});
    CBioTest to;
    // Assignment copies the shared pointers, so the comparisons below are by identity; equal but
    // separate records would fail them.
    to = from;
    EXPECT_EQ(to.GetTest(), from.GetTest());
    EXPECT_EQ(to.GetTrack(), from.GetTrack());
    EXPECT_EQ(to.GetAnthropometric(), from.GetAnthropometric());
    EXPECT_EQ(to.GetBiologicalOccupant(), from.GetBiologicalOccupant());
    EXPECT_EQ(to.GetDummyOccupant(), from.GetDummyOccupant());
    EXPECT_EQ(to.GetRibBendings(), from.GetRibBendings());
    EXPECT_EQ(to.GetPhotos(), from.GetPhotos());
    EXPECT_EQ(to.GetVideos(), from.GetVideos());
    // Both aggregates point to one test row, so a title set through one is read through the other.
    to.SetTitle("shared");
    EXPECT_EQ(from.GetTitle(), "shared");
    // Self-assignment must keep the row and not release it.
    to = to;
    EXPECT_EQ(to.GetTest(), from.GetTest());
}

}  // namespace
