/*
 * Pins down what the base data agent does by itself, with small subclasses standing in where a
 * test needs a source of curves or rows. A test load selects a database kind and replaces the
 * aggregate held for that kind; a curve load then goes to the aggregate of the selected kind.
 * Loads and number setters report failure by returning false, usually with an error text the agent
 * keeps, while LoadMedia throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "agents/DataAgent.h"
#include "records/BioTest.h"
#include "records/ComTest.h"
#include "records/VehicleTest.h"
#include "records/quarvdb/CodeTables.h"
#include "records/veh/Selection.h"
#include "records/values/Database.h"
#include "signal/NSignal.h"
#include "signal/UDSFile.h"

namespace {

// Turns an exception into its text, so one EXPECT_EQ checks both the throw and the message. A call
// that returns normally gives "(nothing thrown)", which equals none of the expected texts.
std::string Thrown(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

}  // namespace

TEST(DataAgent, LoadTestMakesANewAggregateOfTheKind) {
    tq::CDataAgent agent;
    EXPECT_FALSE(agent.LoadTest(tq::kUnknownDatabaseKind));
    // An unknown kind leaves no error text, so the false result is the sole sign of this failure.
    EXPECT_EQ(agent.GetErrorText(), "");
    EXPECT_FALSE(agent.GetVehicleTest());

    ASSERT_TRUE(agent.LoadTest(tq::VEHDB));
    const auto first = agent.GetVehicleTest();
    ASSERT_TRUE(first);
    ASSERT_TRUE(agent.LoadTest(tq::VEHDB));
    // Holding first keeps the old aggregate alive, so a new one cannot reuse its address and the
    // comparison is reliable.
    EXPECT_NE(agent.GetVehicleTest(), first);
    EXPECT_EQ(agent.GetDatabase().GetKind(), tq::VEHDB);

    // The tests of the other kinds stay.
    ASSERT_TRUE(agent.LoadTest(tq::BIODB));
    EXPECT_TRUE(agent.GetBioTest());
    EXPECT_EQ(agent.GetDatabase().GetKind(), tq::BIODB);
    ASSERT_TRUE(agent.LoadTest(tq::COMDB));
    EXPECT_TRUE(agent.GetComTest());
    EXPECT_EQ(agent.GetDatabase().GetKind(), tq::COMDB);
    EXPECT_TRUE(agent.GetVehicleTest());

    agent.ResetTests();
    EXPECT_FALSE(agent.GetVehicleTest());
    EXPECT_FALSE(agent.GetBioTest());
    EXPECT_FALSE(agent.GetComTest());
}

TEST(DataAgent, LoadTestIntoGoesByTheExactClass) {
    tq::CDataAgent agent;
    tq::CVehicleTest vehicle;
    EXPECT_TRUE(agent.LoadTestInto(vehicle));
    EXPECT_TRUE(agent.GetVehicleTest());
    tq::CBioTest bio;
    EXPECT_TRUE(agent.LoadTestInto(bio));
    EXPECT_EQ(agent.GetDatabase().GetKind(), tq::BIODB);
    tq::CComTest com;
    EXPECT_TRUE(agent.LoadTestInto(com));
    EXPECT_EQ(agent.GetDatabase().GetKind(), tq::COMDB);

    // Derived would pass a dynamic_cast to CVehicleTest; its refusal shows that the dynamic type
    // has to match exactly.
    struct Derived : tq::CVehicleTest {};
    Derived derived;
    tq::CTestType plain;
    for (tq::CTestType* test : {static_cast<tq::CTestType*>(&derived), &plain}) {
        EXPECT_FALSE(agent.LoadTestInto(*test));
        EXPECT_EQ(agent.GetErrorText(), "Failure to determine the correct database.");
    }
}

TEST(DataAgent, NumbersOutOfRangeKeepTheFormerNumber) {
    tq::CDataAgent agent;
    ASSERT_TRUE(agent.SetTestNumber(12345));
    EXPECT_FALSE(agent.SetTestNumber(0));
    EXPECT_NE(agent.GetErrorText(), "");
    EXPECT_EQ(agent.GetTestNumber(), 12345);

    // A later success keeps the text of the failure.
    const std::string text = agent.GetErrorText();
    EXPECT_TRUE(agent.SetCurveNumber(7));
    EXPECT_EQ(agent.GetErrorText(), text);
    EXPECT_FALSE(agent.SetCurveNumber(1000));
    EXPECT_EQ(agent.GetErrorText(), "Curve Number: 1000 is out of range.");
    EXPECT_EQ(agent.GetCurveNumber(), 7);

    tq::CVehicleTest test;
    // 100000 is refused as a test number before an aggregate is made, so no vehicle test is held
    // afterwards.
    EXPECT_FALSE(agent.SetTestAndLoad(100000, test));
    EXPECT_FALSE(agent.GetVehicleTest());
}

TEST(DataAgent, LoadMediaChecksItsArgumentsInOrder) {
    tq::CDataAgent agent;
    // The rows fix the order of the checks. The first has a bad database, media and sequence but
    // reports the database; the second reports the media although its sequence is bad too; in the
    // third the sequence 0 is what is left to refuse.
    struct Case {
        int database, media, test, sequence;
        const char* text;
    } cases[] = {
        {tq::kUnknownDatabaseKind, tq::MK_UNKNOWN, 0, 0, "Unknown Database"},
        {tq::BIODB, tq::MK_UNKNOWN, 0, 0, "Unknown Media"},
        {tq::BIODB, tq::MK_PHOTOS, 12345, 0, "Invalid Sequence Number"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Thrown([&] { agent.LoadMedia(c.database, c.media, c.test, c.sequence); }), c.text);
    EXPECT_THROW(agent.LoadMedia(tq::VEHDB, tq::MK_VIDEOS, 0, 1), std::out_of_range);
    // With valid arguments the base agent finishes without a throw but composes no address.
    agent.LoadMedia(tq::VEHDB, tq::MK_REPORTS, 1, 1);
    EXPECT_EQ(agent.GetMediaLocation(), "");
}

TEST(DataAgent, BaseOperationsAnswerTrueAndValuesAppearOnce) {
    tq::CDataAgent agent;
    EXPECT_TRUE(agent.LoadSelection(tq::VEHDB));
    EXPECT_TRUE(agent.LoadSelectionSpare(tq::VEHDB));
    EXPECT_TRUE(agent.LoadCodes(1, tq::VEHDB));
    // The values object is missing until the first LoadValues and is then reused, so pointers
    // taken earlier stay current.
    EXPECT_FALSE(agent.GetValues());
    EXPECT_TRUE(agent.LoadValues(tq::VK_MHD));
    const auto values = agent.GetValues();
    ASSERT_TRUE(values);
    EXPECT_TRUE(agent.LoadValues(tq::VK_FILTERCLASS));
    EXPECT_EQ(agent.GetValues(), values);
}

TEST(DataAgent, CurveLoadsWithoutATestFailWithTheAggregatesText) {
    struct Case {
        int kind;
        const char* text;
    } cases[] = {
        {tq::VEHDB, "Invalid Vehicle Test"},
        {tq::BIODB, "Invalid Biomechanics Test"},
        {tq::COMDB, "Invalid Component Test"},
    };
    // The using-declaration makes SetDatabaseKind callable here, which selects a kind without
    // making its aggregate.
    struct Agent : tq::CDataAgent {
        using tq::CDataAgent::SetDatabaseKind;
    };
    for (const Case& c : cases) {
        // The database of the kind is selected, but no test of it is held (as after a failed load).
        Agent agent;
        agent.SetDatabaseKind(c.kind);
        tq::CNSignal signal;
        EXPECT_FALSE(agent.LoadSignal(1, signal));
        EXPECT_EQ(agent.GetErrorText(), c.text);
    }
}

TEST(DataAgent, CurveLoadStopsAtABadCurveNumber) {
    // The override supplies one sample and needs no held test. It is reached without selecting a
    // kind, so a new agent starts with vehicles. Curve 1000 must be refused before the call, or
    // calls would be 1.
    struct Counting : tq::CDataAgent {
        int calls = 0;
        void LoadVehCurve(tq::CUDSFile& file) override {
            ++calls;
            file.SetSamples({0.0}, {1.5});
        }
    } agent;
    tq::CNSignal signal;
    EXPECT_FALSE(agent.LoadSignal(1000, signal));
    EXPECT_EQ(agent.calls, 0);
    EXPECT_TRUE(agent.LoadSignal(5, signal));
    EXPECT_EQ(agent.calls, 1);
    EXPECT_EQ(agent.GetCurveNumber(), 5);
}

TEST(DataAgent, SelectionFilterKeepsTheRowsItAnswersTrueFor) {
    // An agent that lists three vehicle tests through the filter of its kind.
    struct Listing : tq::CDataAgent {
        bool LoadSelection(int) override {
            VehSelectionList rows;
            for (int number : {10, 25, 40}) {
                auto row = std::make_shared<tq::veh::CSelection>();
                row->Set(number);
                rows.push_back(row);
            }
            // Filtering happens inside LoadSelection, so a new filter shows after the next load:
            // with "> 20" the rows 10, 25, 40 become 25, 40. Without a filter the rows stay as
            // they are.
            m_vehSelections = Filtered(rows, m_vehFilter);
            return true;
        }
    } agent;
    const auto numbers = [&] {
        std::vector<int> out;
        for (const auto& row : agent.GetVehSelections()) out.push_back(row->GetNumber());
        return out;
    };
    ASSERT_TRUE(agent.LoadSelection(tq::VEHDB));
    EXPECT_EQ(numbers(), (std::vector<int>{10, 25, 40}));
    agent.SetVehSelectionFilter(
        [](const std::shared_ptr<tq::CTestNumber>& row) { return row->GetNumber() > 20; });
    ASSERT_TRUE(agent.LoadSelection(tq::VEHDB));
    EXPECT_EQ(numbers(), (std::vector<int>{25, 40}));
}
