/*
 * Runs CTorvelDoc's File Open against a fake data selection, fake dialogs and a fake agent, and
 * checks the rows, messages and parameter list it leaves behind. A test fills the fakes first,
 * then calls OnFileOpen, which reads the chosen source and test from the selection, gets the MHD
 * records from the agent or the parameter dialog, builds a row per channel and matches rows to
 * records. The fakes count calls and keep their arguments, so the tests can also tell what was not
 * called. Some tests call the matching and row-building functions directly, without opening
 * anything.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "agents/DataAgent.h"
#include "app/GridData.h"
#include "app/TorvelDoc.h"
#include "records/BioTest.h"
#include "records/VehicleTest.h"
#include "records/bio/Instrumentation.h"
#include "records/quarvdb/CodeTables.h"
#include "records/quarvdb/MHD.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Test.h"

namespace {

using tq::quarvdb::CMHD;

// F2 to F4 are fixed at values a fresh row does not have: a matched row shows F4 0.4, an unmatched
// one keeps 0.001. That makes F4 a quick sign of whether a record was copied.
std::shared_ptr<CMHD> Record(const std::string& model, const std::string& serial, double f1, double kw = 1.0) {
    auto r = std::make_shared<CMHD>();
    r->SetModel(model);
    r->SetMhdsn(serial);
    r->SetF1(f1);
    r->SetF2(0.2);
    r->SetF3(0.3);
    r->SetF4(0.4);
    r->SetKw(kw);
    return r;
}

// An agent whose value set holds a fixed MHD list; LoadValues may fail.
class FakeAgent : public tq::CDataAgent {
public:
    // The tests compare this list with the document's by shared pointer, so equality means the
    // same record objects in the same order, not merely equal contents.
    CTorvelDoc::MhdList list;
    bool fail = false;
    int loads = 0;
    // The count goes up before the failure check, so a failed load counts too. On failure the list
    // is not handed over, and the value set stays as the base call left it.
    bool LoadValues(int kind) override {
        ++loads;
        tq::CDataAgent::LoadValues(kind);
        if (fail) return false;
        GetValues()->SetMhdParameters(list);
        return true;
    }
};

// Plays the selection dialog with answers set by the test. Run returns ok, so false acts as
// Cancel; the other getters answer the same whether or not Run succeeded.
class FakeSelection : public DocumentDataSelection {
public:
    bool ok = true;
    int kinds = 0;
    int runs = 0;
    // The document takes this over as its SourceType. The tests use 256 with a vehicle test and 4
    // with a biomechanics test.
    int databaseKind = 256;
    int source = kSourceDatabase;
    std::shared_ptr<tq::CDataAgent> agent;
    std::shared_ptr<tq::CVehicleTest> vehicle;
    std::shared_ptr<tq::CBioTest> bio;
    void SetDatabaseKinds(int k) override { kinds = k; }
    bool Run() override {
        ++runs;
        return ok;
    }
    int GetDatabaseKind() const override { return databaseKind; }
    int GetSourceSelection() const override { return source; }
    std::shared_ptr<tq::CDataAgent> GetAgent() const override { return agent; }
    std::shared_ptr<tq::CVehicleTest> GetVehicleTest() const override { return vehicle; }
    std::shared_ptr<tq::CBioTest> GetBioTest() const override { return bio; }
};

// Records what the document asks its dialogs to show and answers at once, so a test never waits
// for a user.
class FakeDialogs : public DocumentDialogs {
public:
    bool parameterOk = true;
    MhdList parameterList;
    int parameterRuns = 0;
    std::vector<std::vector<std::string>> shownMessages;
    std::vector<std::string> errors;
    // waits counts the begins, while waitDepth is begins minus ends. A depth of 0 after a call
    // shows that the wait cursor was ended as often as it was begun.
    int waits = 0, waitDepth = 0;
    int testSpecifications = 0;
    std::shared_ptr<tq::CVehicleTest> specificationVehicle;
    std::vector<std::shared_ptr<tq::CNSignal>> udsChannels;

    // On Cancel the caller's list is left untouched, so an empty list stays empty and the next
    // open from local files asks again.
    bool RunParameterDialog(MhdList& parameters) override {
        ++parameterRuns;
        if (parameterOk) parameters = parameterList;
        return parameterOk;
    }
    void ShowMessages(const std::vector<std::string>& m) override { shownMessages.push_back(m); }
    void ShowTestSpecification(const std::shared_ptr<tq::CDataAgent>&, const std::shared_ptr<tq::CVehicleTest>& v,
                               const std::shared_ptr<tq::CBioTest>&) override {
        ++testSpecifications;
        specificationVehicle = v;
    }
    void ShowUdsSpecification(const std::vector<std::shared_ptr<tq::CNSignal>>& c) override { udsChannels = c; }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    void BeginWaitCursor() override {
        ++waits;
        ++waitDepth;
    }
    void EndWaitCursor() override { --waitDepth; }
};

std::shared_ptr<tq::veh::CInstrumentation> Channel(int curno, const std::string& sentyp, const std::string& insman) {
    auto c = std::make_shared<tq::veh::CInstrumentation>();
    c->SetCurno(curno);
    c->SetSentyp(sentyp);
    c->SetInsman(insman);
    return c;
}

// GoogleTest builds a new fixture for each test, so documents, counters and lists never carry over
// from one test to the next.
class DocumentTest : public ::testing::Test {
protected:
    CTorvelDoc doc;
    // Non-owning: the document holds the selection after SetUp, and this pointer lets a test
    // change its answers between two opens.
    FakeSelection* selection = nullptr;
    FakeDialogs dialogs;
    std::shared_ptr<FakeAgent> agent = std::make_shared<FakeAgent>();

    void SetUp() override {
        auto s = std::make_unique<FakeSelection>();
        // The raw pointer has to be taken before the move, because s is null afterwards.
        selection = s.get();
        selection->agent = agent;
        selection->vehicle = std::make_shared<tq::CVehicleTest>();
        doc.SetDataSelection(std::move(s));
        doc.SetDialogs(&dialogs);
    }
    // A vehicle test of three angular-velocity channels and one accelerometer.
    void FourChannels() {
        // Must run before OnFileOpen. The curve numbers 3, 1, 7, 2 are deliberately unsorted, so
        // rows sorted by number would be noticed. Both 3 and 1 contain 4711, which shows whether
        // the hidden accelerometer gets matched, and 2 names two serial numbers, so the order of
        // the records decides.
        auto& v = *selection->vehicle;
        v.AddInstrumentation(Channel(3, "AV", "MHD maker SN 4711-B"));
        v.AddInstrumentation(Channel(1, "AC", "Accelerometer SN 4711"));
        v.AddInstrumentation(Channel(7, "AV", "sensor 99"));
        v.AddInstrumentation(Channel(2, "ANGULAR VELOCITY TRANSDUCER", "SN A12 and SN B34"));
    }
    std::vector<int> Curves() const {
        std::vector<int> c;
        for (const auto& r : doc.Rows) c.push_back(r->GetCurno());
        return c;
    }
};

TEST_F(DocumentTest, StartsWithTheOptionsOfTheDialogBarAndNoTest) {
    CTorvelDoc fresh;
    EXPECT_EQ(fresh.Cfc, 180);
    EXPECT_TRUE(fresh.FilterData);
    EXPECT_TRUE(fresh.CfcFilterOn);
    EXPECT_FALSE(fresh.Processed);
    EXPECT_EQ(fresh.SourceType, 0);
    // This is the machine epsilon of double, 2 to the power -52: the gap between 1.0 and the next
    // larger double.
    EXPECT_DOUBLE_EQ(fresh.PlotEpsilon, 2.220446049250313e-16);
    EXPECT_FALSE(fresh.HasTest());
    EXPECT_FALSE(fresh.HasCheckedSignals());
}

TEST_F(DocumentTest, FileOpenFromTheDatabaseBuildsRowsInInstrumentationOrderAndMatchesThem) {
    FourChannels();
    agent->list = {Record("ARS-06", "4711", 0.5), Record("ARS-12", "A12", 1.5, 0.0), Record("ARS-99", "B34", 2.5)};
    // Set to true beforehand, since the starting value false could not show whether File Open
    // resets it.
    doc.Processed = true;
    doc.OnFileOpen();

    // 260 is 256 + 4: the document offers both database kinds to the selection in one value.
    EXPECT_EQ(selection->kinds, 260);
    EXPECT_EQ(doc.SourceType, 256);
    EXPECT_EQ(doc.DataAgent, agent);
    EXPECT_EQ(doc.VehicleTest, selection->vehicle);
    EXPECT_EQ(agent->loads, 1);
    EXPECT_EQ(doc.MhdParameters, agent->list);
    EXPECT_TRUE(doc.Processed) << "File Open leaves it";
    EXPECT_EQ(Curves(), (std::vector<int>{3, 1, 7, 2}));
    for (const auto& row : doc.Rows) EXPECT_TRUE(row->IsPlotLocked());
    // The accelerometer is built but hidden; it keeps Status 4.
    EXPECT_EQ(doc.Rows[1]->GetRowState(), kRowHidden);
    EXPECT_EQ(doc.Rows[1]->GetStatus(), kRowOther);
    // Substring match inside a longer number; KW 0 read as 1; the first record in list order wins.
    EXPECT_EQ(doc.Rows[0]->GetModel(), "ARS-06");
    EXPECT_EQ(doc.Rows[0]->GetModelSN(), "4711");
    EXPECT_DOUBLE_EQ(doc.Rows[0]->GetF1(), 0.5);
    EXPECT_DOUBLE_EQ(doc.Rows[0]->GetF4(), 0.4);
    // This channel's text contains both A12 and B34. A12 comes earlier in the list, so ARS-12 is
    // taken and ARS-99 is never reached.
    EXPECT_EQ(doc.Rows[3]->GetModel(), "ARS-12");
    EXPECT_DOUBLE_EQ(doc.Rows[3]->GetKW(), 1.0);
    // The hidden row is not matched; the unmatched shown row keeps its defaults and is reported.
    EXPECT_EQ(doc.Rows[1]->GetModel(), "");
    EXPECT_DOUBLE_EQ(doc.Rows[2]->GetF4(), 0.001);
    EXPECT_DOUBLE_EQ(doc.Rows[2]->GetKW(), 1.0);
    // The text is compared exactly, spelling and double space included. Curve 1 has no record
    // either, but it is hidden and so gives no warning.
    EXPECT_EQ(doc.Messages, std::vector<std::string>{"Warning: Curve Number: 7  No MDH Model number found."});
    ASSERT_EQ(dialogs.shownMessages.size(), 1u);
    EXPECT_EQ(dialogs.shownMessages[0], doc.Messages);
    EXPECT_EQ(dialogs.parameterRuns, 0);
    EXPECT_GT(dialogs.waits, 0);
    EXPECT_EQ(dialogs.waitDepth, 0);
    EXPECT_TRUE(doc.HasTest());
}

TEST_F(DocumentTest, MatchingSkipsRecordsWithoutASerialNumberAndIsCaseSensitive) {
    struct Case {
        std::string insman;
        CTorvelDoc::MhdList list;
        std::string model;  // "" when nothing matches
    };
    // An empty serial number is a substring of any text, so without the skip EMPTY would win the
    // first case. In the fourth case 345 lies inside 123456, and PART wins by coming first
    // although LATER fits the whole number. An empty sensor text contains no serial number and
    // matches nothing.
    const std::vector<Case> cases = {
        {"SN 123", {Record("EMPTY", "", 9), Record("RIGHT", "123", 1)}, "RIGHT"},
        {"SN 123", {Record("EMPTY", "", 9)}, ""},
        {"sn abc", {Record("UPPER", "ABC", 1)}, ""},
        {"xx123456yy", {Record("PART", "345", 1), Record("LATER", "123456", 1)}, "PART"},
        {"", {Record("ANY", "1", 1)}, ""},
    };
    for (const Case& c : cases) {
        doc.MhdParameters = c.list;
        auto row = std::make_shared<grid_data>();
        row->SetInsman(c.insman);
        EXPECT_EQ(doc.AssignMhdParameters(row), !c.model.empty()) << c.insman;
        EXPECT_EQ(row->GetModel(), c.model) << c.insman;
        if (c.model.empty()) {
            EXPECT_DOUBLE_EQ(row->GetF4(), 0.001);
        }
    }
    // A record with F1 0.0 gives the row F1 0.0.
    doc.MhdParameters = {Record("Z", "9", 0.0)};
    auto row = std::make_shared<grid_data>();
    row->SetInsman("9");
    // Starting from 5 makes the copied 0.0 visible; a zero treated as "not set" would leave 5 in
    // place.
    row->SetF1(5);
    ASSERT_TRUE(doc.AssignMhdParameters(row));
    EXPECT_DOUBLE_EQ(row->GetF1(), 0.0);
}

TEST_F(DocumentTest, WebSourceReplacesTheListEvenWithAnEmptyOneAndAFailedLoadIsNotReported) {
    FourChannels();
    selection->source = kSourceWeb;
    // If this old record survived the open, it would match curve 3 and leave two warnings instead
    // of three.
    doc.MhdParameters = {Record("OLD", "4711", 1)};
    agent->fail = true;
    doc.OnFileOpen();
    EXPECT_TRUE(doc.MhdParameters.empty());
    EXPECT_TRUE(dialogs.errors.empty());
    // The warnings are for curves 3, 7 and 2; the accelerometer, curve 1, is hidden and not
    // counted.
    EXPECT_EQ(doc.Messages.size(), 3u);  // every shown row lacks a record
}

TEST_F(DocumentTest, LocalFilesAskForParametersOnlyWhileTheListIsEmpty) {
    FourChannels();
    selection->source = kSourceFiles;
    // Cancel in the parameter dialog: no rows, no warnings, the new test taken over.
    dialogs.parameterOk = false;
    // A leftover row, so that the empty grid after Cancel proves the rows were cleared and not
    // just never built.
    doc.Rows.push_back(std::make_shared<grid_data>());
    doc.OnFileOpen();
    EXPECT_EQ(dialogs.parameterRuns, 1);
    EXPECT_TRUE(doc.Rows.empty());
    EXPECT_TRUE(dialogs.shownMessages.empty());
    EXPECT_EQ(doc.SourceType, 256);
    EXPECT_EQ(doc.VehicleTest, selection->vehicle);

    dialogs.parameterOk = true;
    dialogs.parameterList = {Record("ARS-06", "4711", 0.5)};
    // The cancelled open left the parameter list empty, so the dialog runs a second time here.
    doc.OnFileOpen();
    EXPECT_EQ(dialogs.parameterRuns, 2);
    EXPECT_EQ(doc.MhdParameters, dialogs.parameterList);
    EXPECT_EQ(doc.Rows.size(), 4u);
    EXPECT_EQ(agent->loads, 0) << "local files load no values";

    // With a list, no dialog: the list stays.
    doc.OnFileOpen();
    EXPECT_EQ(dialogs.parameterRuns, 2);
    EXPECT_EQ(doc.MhdParameters, dialogs.parameterList);
}

TEST_F(DocumentTest, CancelInTheDataSelectionChangesNothingAndAnUnknownSourceIsAnError) {
    FourChannels();
    doc.OnFileOpen();
    // Copies of the shared pointers: the later comparison fails even if equal rows were rebuilt as
    // new objects.
    const auto rows = doc.Rows;
    const auto messages = doc.Messages;
    selection->ok = false;
    // A different test object is offered, so taking it over despite the Cancel would show.
    selection->vehicle = std::make_shared<tq::CVehicleTest>();
    doc.OnFileOpen();
    EXPECT_EQ(doc.Rows, rows);
    EXPECT_EQ(doc.Messages, messages);
    EXPECT_NE(doc.VehicleTest, selection->vehicle);

    selection->ok = true;
    selection->source = kSourceUnknown;
    doc.OnFileOpen();
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Invalid Source Type"});
    // The earlier open had left four rows. An unknown source clears them, unlike Cancel, which
    // keeps them.
    EXPECT_TRUE(doc.Rows.empty());
}

TEST_F(DocumentTest, ABiomechanicsTestBuildsItsRowsAndLeavesTheVehicleTestAsItWas) {
    FourChannels();
    doc.OnFileOpen();
    const auto vehicle = doc.VehicleTest;
    selection->databaseKind = 4;
    selection->vehicle = nullptr;
    doc.OnFileOpen();
    EXPECT_EQ(doc.SourceType, 4);
    EXPECT_EQ(doc.VehicleTest, vehicle);
    EXPECT_TRUE(doc.Rows.empty());
    // The vehicle test is still held, yet HasTest is false: the answer depends on the test that
    // belongs to the current SourceType.
    EXPECT_FALSE(doc.HasTest()) << "the selection holds no biomechanics test";
    doc.ShowTestSpecification();
    EXPECT_EQ(dialogs.testSpecifications, 1);
    // The pointer is null from the start as well, so the call count above is what proves the
    // dialog was really shown. With SourceType 4 the vehicle test still held is not passed on.
    EXPECT_EQ(dialogs.specificationVehicle, nullptr);

    selection->bio = std::make_shared<tq::CBioTest>();
    for (int curno : {4, 2}) {
        auto c = std::make_shared<tq::bio::CInstrumentation>();
        c->SetCurno(curno);
        c->SetSentyp("AV");
        c->SetInsman("SN 4711");
        selection->bio->AddInstrumentation(c);
    }
    // One record serves both channels, since matching does not use a record up.
    agent->list = {Record("ARS-06", "4711", 0.5)};
    doc.OnFileOpen();
    EXPECT_EQ(doc.BioTest, selection->bio);
    EXPECT_EQ(Curves(), (std::vector<int>{4, 2}));
    EXPECT_EQ(doc.Rows[1]->GetModel(), "ARS-06");
    // The first open had warned about three curves, so an empty list shows that messages start
    // afresh with an open.
    EXPECT_TRUE(doc.Messages.empty());
    EXPECT_TRUE(doc.HasTest());
}

TEST_F(DocumentTest, RowsCopyEveryFieldOfTheirRecord) {
    auto v = std::make_shared<tq::veh::CInstrumentation>();
    v->SetVehno(2);
    v->SetCurno(12);
    v->SetSentyp("AV");
    v->SetSenloc("07");
    v->SetSenatt("HEAD");
    v->SetAxis("YL");
    v->SetXunits("SEC");
    v->SetYunits("RPS");
    v->SetPrefil(1650);
    v->SetInsman("MHD 4711");
    // Zeroed first so that the unset members are defined. tm_year counts from 1900 and tm_mon from
    // 0.
    std::tm date{};
    date.tm_year = 99;
    date.tm_mon = 2;
    date.tm_mday = 5;
    v->SetCaldat(date);
    v->SetInsrat(100);
    v->SetChlmax(200);
    v->SetInivel(13.3);
    v->SetNfp(-100);
    v->SetNlp(4000);
    v->SetDelt(0.0001);
    v->SetDastat("AM");
    v->SetChstat("P");
    v->SetPremax(9.5);
    v->SetPremin(-9.5);
    v->SetPostMax(4.5);
    v->SetPostMin(-4.5);
    v->SetInscom("comment");
    auto row = std::make_shared<grid_data>();
    // The row functions are static and need no document, so they can be tested on single rows.
    CTorvelDoc::BuildVehicleRow(row, v);
    auto copy = std::make_shared<grid_data>();
    // These values are set after the row was built from its channel, so the copy can have them
    // only from CopyRow.
    row->SetStatus(kRowComputedByProcess);
    row->SetPlotLocked(false);
    row->SetModel("ARS");
    row->SetRotMax(3.0);
    row->Signal->SetYunits("RPS");
    CTorvelDoc::CopyRow(copy, row);
    // The same checks run on both rows: a failure on the first points to BuildVehicleRow, one on
    // the copy alone to CopyRow.
    for (const auto& r : {row, copy}) {
        std::tm got{};
        r->GetCaldat(got);
        EXPECT_EQ(r->GetVehno(), 2);
        EXPECT_EQ(r->GetCurno(), 12);
        EXPECT_EQ(r->GetSentyp(), "AV");
        EXPECT_EQ(r->GetSenloc(), "07");
        EXPECT_EQ(r->GetSenatt(), "HEAD");
        EXPECT_EQ(r->GetAxis(), "YL");
        EXPECT_EQ(r->GetXunits(), "SEC");
        EXPECT_EQ(r->GetYunits(), "RPS");
        EXPECT_EQ(r->GetPrefil(), 1650);
        EXPECT_EQ(r->GetInsman(), "MHD 4711");
        EXPECT_EQ(got.tm_year, 99);
        EXPECT_EQ(got.tm_mday, 5);
        EXPECT_EQ(r->GetInsrat(), 100);
        EXPECT_EQ(r->GetChlmax(), 200);
        EXPECT_DOUBLE_EQ(r->GetInivel(), 13.3);
        EXPECT_EQ(r->GetNfp(), -100);
        EXPECT_EQ(r->GetNlp(), 4000);
        EXPECT_DOUBLE_EQ(r->GetDelt(), 0.0001);
        EXPECT_EQ(r->GetDastat(), "AM");
        EXPECT_EQ(r->GetChstat(), "P");
        EXPECT_DOUBLE_EQ(r->GetPreMax(), 9.5);
        EXPECT_DOUBLE_EQ(r->GetPreMin(), -9.5);
        EXPECT_DOUBLE_EQ(r->GetPostMax(), 4.5);
        EXPECT_DOUBLE_EQ(r->GetPostMin(), -4.5);
        EXPECT_EQ(r->GetInscom(), "comment");
    }
    EXPECT_EQ(copy->GetStatus(), kRowComputedByProcess);
    EXPECT_FALSE(copy->IsPlotLocked());
    EXPECT_EQ(copy->GetModel(), "ARS");
    EXPECT_DOUBLE_EQ(copy->GetRotMax(), 3.0);
    EXPECT_EQ(copy->Signal->GetYunits(), "RPS");
    // The signal's contents are copied but the object is not shared, so changing one row's signal
    // leaves the other row's alone.
    EXPECT_NE(copy->Signal, row->Signal);
    EXPECT_EQ(copy->GetRowState(), kRowShown);

    // A biomechanics row keeps VEHNO 0.
    auto b = std::make_shared<tq::bio::CInstrumentation>();
    b->SetCurno(5);
    b->SetSenloc("LH");
    auto bioRow = std::make_shared<grid_data>();
    CTorvelDoc::BuildBioRow(bioRow, b);
    EXPECT_EQ(bioRow->GetVehno(), 0);
    EXPECT_EQ(bioRow->GetSenloc(), "LH");
    EXPECT_EQ(bioRow->GetCurno(), 5);
}

TEST_F(DocumentTest, SpecificationsGoToTheirDialogs) {
    FourChannels();
    doc.OnFileOpen();
    doc.ShowTestSpecification();
    EXPECT_EQ(dialogs.testSpecifications, 1);
    EXPECT_EQ(dialogs.specificationVehicle, selection->vehicle);
    // Checked signals are the rows' own signal objects, and the dialog must receive these same
    // pointers in the same order.
    doc.CheckedSignals = {doc.Rows[0]->Signal};
    EXPECT_TRUE(doc.HasCheckedSignals());
    doc.ShowUdsSpecification();
    EXPECT_EQ(dialogs.udsChannels, doc.CheckedSignals);
}

}  // namespace
