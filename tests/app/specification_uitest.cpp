/*
 * Opens the specification dialog for vehicle, biomechanics and component tests on a simulated
 * desktop and checks what it shows, opens and saves. A test loads an EV5 fixture into an
 * aggregate, hands it to the dialog, queues a script with ExpectDialog and then calls DoModal,
 * which runs the script while the dialog is up. The script has to be queued before DoModal. Grid
 * contents are compared with a second grid filled by ShowTable, so the tests cover which table is
 * shown rather than the wording of its cells. Media requests go to a scripted agent that records
 * them, and file choices, message boxes and opened URLs are read back from the desktop.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "agents/DataAgentFile.h"
#include "agents/DataAgentOtl.h"
#include "agents/Directory.h"
#include "app/DocumentDialogs.h"
#include "app/Specification.h"
#include "app/SpecificationTables.h"
#include "platform/os/Drives.h"
#include "platform/ui/Controls.h"
#include "records/BioTest.h"
#include "records/ComTest.h"
#include "records/EV5Bio.h"
#include "records/EV5Com.h"
#include "records/EV5Veh.h"
#include "records/Media.h"
#include "records/Tracking.h"
#include "records/VehicleTest.h"
#include "records/bio/Test.h"
#include "records/com/Test.h"
#include "records/veh/Intrusion.h"
#include "records/veh/Test.h"
#include "res/Resource.h"
#include "platform/os/ReplaceFile.h"
#include "tests/records/support/EV5Testing.h"
#include "tests/support/ReplaceFaults.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiFixture.h"

namespace specification_uitest {
namespace {

namespace fs = std::filesystem;
using tqres::CSpecification;
using T = tqres::SpecificationTable;
using ui::testing::Click;

// The fixture tests of tests/fixtures/ev5, with a tracking row, media items (sequence numbers 3
// and 5 each) and, for the vehicle test, intrusion rows added.
template <class Media>
std::vector<std::shared_ptr<Media>> TwoItems(int testNumber) {
    std::vector<std::shared_ptr<Media>> items;
    // Neither number equals the column its item is shown in: item 3 stands in column 2 and item 5
    // in column 3. A recorded request for sequence 5 after a double click in column 3 therefore
    // shows that the item's own number was passed on, not the column.
    for (int sequence : {3, 5}) {
        auto item = std::make_shared<Media>();
        item->SetTestNumber(testNumber);
        item->SetSequenceNo(sequence);
        item->SetFilename("item" + std::to_string(sequence));
        items.push_back(item);
    }
    return items;
}

// Works on each of the three aggregates, as they share these four setters. Without these rows the
// track, photo, report and video buttons would be disabled, and tests that click them would have
// no effect to check.
template <class Test>
void AddTrackAndMedia(Test& test, int testNumber) {
    test.SetTrack(std::make_shared<tq::CTrack>());
    test.SetPhotos(TwoItems<tq::CPhotos>(testNumber));
    test.SetReports(TwoItems<tq::CReports>(testNumber));
    test.SetVideos(TwoItems<tq::CVideos>(testNumber));
}

template <class Test, class Reader>
std::shared_ptr<Test> ReadFixture(const std::string& name, int testNumber) {
    auto test = std::make_shared<Test>();
    Reader reader;
    // The reader fills the aggregate it was given, so SetTest has to come before Read.
    reader.SetTest(test);
    // EXPECT rather than ASSERT, because a gtest ASSERT can only return from a function without a
    // result. After a failed read the caller still gets a test, perhaps partly filled.
    EXPECT_TRUE(reader.Read(tqtest::Fixture(name))) << reader.GetErrorText();
    // Numbered after the read, so that the caller's number is the one that stands. The media items
    // get the same number.
    test->SetTestNumber(testNumber);
    AddTrackAndMedia(*test, testNumber);
    return test;
}

// The default number 4321 is repeated in the media tests, in the expected agent calls and in the
// photo folder they build. Changing it here means changing it there.
std::shared_ptr<tq::CVehicleTest> VehicleTest(int testNumber = 4321) {
    auto test = ReadFixture<tq::CVehicleTest, tq::CEV5Veh>("vehicle.ev5", testNumber);
    test->SetIntrusions({std::make_shared<tq::veh::CIntrusion>(), std::make_shared<tq::veh::CIntrusion>()});
    return test;
}
// The aggregate keeps its barrier once it has one: the same test built anew without it.
void DropBarrier(tq::CVehicleTest& test) {
    // Hands each part over except the barrier. A part added to the aggregate later has to be
    // copied here as well, or this would drop it too and the button tests would blame the wrong
    // part.
    tq::CVehicleTest copy;
    copy.SetTest(test.GetTest());
    copy.SetTrack(test.GetTrack());
    copy.SetVehicles(test.GetVehicles());
    copy.SetOccupants(test.GetOccupants());
    copy.SetRestraints(test.GetRestraints());
    copy.SetInstrumentation(test.GetInstrumentation());
    copy.SetIntrusions(test.GetIntrusions());
    copy.SetPhotos(test.GetPhotos());
    copy.SetReports(test.GetReports());
    copy.SetVideos(test.GetVideos());
    // Assigned into the existing object, so that the shared pointers the callers already hold see
    // the test without its barrier.
    test = copy;
}

std::shared_ptr<tq::CBioTest> BioTest() { return ReadFixture<tq::CBioTest, tq::CEV5Bio>("biomechanics.ev5", 77); }
std::shared_ptr<tq::CComTest> ComTest() { return ReadFixture<tq::CComTest, tq::CEV5Com>("component.ev5", 123); }

// Every cell of a grid, the heading row first.
std::vector<std::vector<std::string>> Cells(const grid::CUGCtrl& g) {
    std::vector<std::vector<std::string>> cells;
    // Row -1 is the heading row. A grid without data rows still gives one line, so comparing two
    // results also compares their headings and their number of columns.
    for (long row = -1; row < g.GetNumberRows(); ++row) {
        std::vector<std::string> line;
        for (int col = 0; col < g.GetNumberCols(); ++col) line.push_back(g.QuickGetText(col, row));
        cells.push_back(line);
    }
    return cells;
}

// The buttons of a kind with their tables, in the dialog's order.
struct ButtonTable {
    // The photo, report and video buttons are shared by the three kinds, so an id alone does not
    // tell the table: IDC_SPEC_PHOTOS stands for BioPhotos, ComPhotos or VehPhotos depending on
    // the list it is found in.
    int id;
    T table;
};
// The track button has to stay first in each of the three lists, as the layout test takes the
// front entry as the one to measure against the top row.
const std::vector<ButtonTable> kBioButtons = {
    {IDC_SPEC_BIO_TRACK, T::BioTrack},          {IDC_SPEC_BIO_TEST, T::BioTest},
    {IDC_SPEC_BIO_ANTHROPOMETRIC, T::BioAnthropometric}, {IDC_SPEC_BIO_BIOLOGICAL_OCCUPANT, T::BioBiologicalOccupant},
    {IDC_SPEC_BIO_GAUGE, T::BioGauge},          {IDC_SPEC_BIO_CHEST_BAND, T::BioChestBand},
    {IDC_SPEC_BIO_DUMMY_OCCUPANT, T::BioDummyOccupant}, {IDC_SPEC_BIO_INSTRUMENTATION, T::BioInstrumentation},
    {IDC_SPEC_BIO_INJURY, T::BioInjury},        {IDC_SPEC_BIO_RESTRAINT, T::BioRestraint},
    {IDC_SPEC_BIO_RIB, T::BioRib},              {IDC_SPEC_PHOTOS, T::BioPhotos},
    {IDC_SPEC_REPORTS, T::BioReports},          {IDC_SPEC_VIDEOS, T::BioVideos},
};
const std::vector<ButtonTable> kComButtons = {
    {IDC_SPEC_COM_TRACK, T::ComTrack},   {IDC_SPEC_COM_TEST, T::ComTest},
    {IDC_SPEC_COM_COMPONENT, T::ComComponent}, {IDC_SPEC_COM_CONFIGURATION, T::ComConfiguration},
    {IDC_SPEC_COM_INSTRUMENTATION, T::ComInstrumentation}, {IDC_SPEC_COM_VEHICLE, T::ComVehicle},
    {IDC_SPEC_PHOTOS, T::ComPhotos},     {IDC_SPEC_REPORTS, T::ComReports},
    {IDC_SPEC_VIDEOS, T::ComVideos},
};
const std::vector<ButtonTable> kVehButtons = {
    {IDC_SPEC_VEH_TRACK, T::VehTrack},     {IDC_SPEC_VEH_TEST, T::VehTest},
    {IDC_SPEC_VEH_BARRIER, T::VehBarrier}, {IDC_SPEC_VEH_INSTRUMENTATION, T::VehInstrumentation},
    {IDC_SPEC_VEH_INTRUSION, T::VehIntrusion}, {IDC_SPEC_VEH_OCCUPANT, T::VehOccupant},
    {IDC_SPEC_VEH_RESTRAINTS, T::VehRestraints}, {IDC_SPEC_VEH_VEHICLE, T::VehVehicle},
    {IDC_SPEC_PHOTOS, T::VehPhotos},       {IDC_SPEC_REPORTS, T::VehReports},
    {IDC_SPEC_VIDEOS, T::VehVideos},
};

// One frame per kind; the opening test expects the one of the dialog's kind to be visible and the
// other two hidden.
constexpr int kGroups[] = {IDC_SPEC_VEH_GROUP, IDC_SPEC_COM_GROUP, IDC_SPEC_BIO_GROUP};

// An agent that answers media requests as scripted: a location, or a failure. As a database agent
// it has a signal-file store root.
class ScriptedAgent : public tq::CDataAgentOtl {
public:
    // One recorded request, with its fields in the order of LoadMedia's parameters, so that an
    // expected call can be written as {256, 4, 4321, 5}.
    struct Call {
        int kind, media, test, sequence;
        // Lets whole vectors of calls be compared, which checks their number and order along with
        // their values.
        bool operator==(const Call&) const = default;
    };
    // Handed out by the next request. An empty string means there is nothing to open, which the
    // dialog is expected to accept without a message.
    std::string location;
    // When not empty, the text of the exception thrown in place of an answer. It takes precedence
    // over the location.
    std::string failure;
    std::vector<Call> calls;
    void LoadMedia(int kind, int media, int test, int sequence) override {
        // Recorded before the possible throw, so that a request that fails is counted too.
        calls.push_back({kind, media, test, sequence});
        if (!failure.empty()) throw std::runtime_error(failure);
        // The answer is not returned but stored in the agent, for the caller to fetch after the
        // call.
        SetMediaLocation(location);
    }
};

class SpecificationTest : public testsupport::UiTest {
protected:
    // A member, so that a test can set it up before Run and ask for its result afterwards. Tests
    // that need several kinds or runs build local dialogs instead, so that no state carries over.
    CSpecification dlg;

    // Shows the member dialog and runs the script on it. The test data has to be set before this
    // call, and anything the script captures by reference has to outlive it. A script need not
    // close the dialog itself.
    void Run(const std::function<void(CSpecification&)>& script) {
        // The cast relies on the expected template id: the dialog shown under IDD_SPECIFICATION is
        // the CSpecification opened in the next step.
        desktop().ExpectDialog([&](ui::CDialog& d) { script(static_cast<CSpecification&>(d)); }, IDD_SPECIFICATION);
        dlg.DoModal();
    }
    static bool Visible(CSpecification& d, int id) { return d.GetDlgItem(id)->IsWindowVisible(); }
    static bool Enabled(CSpecification& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
    static bool Checked(CSpecification& d, int id) { return d.IsDlgButtonChecked(id) == ui::BST_CHECKED; }
    // The buttons of the template that are checked.
    static std::vector<int> CheckedButtons(CSpecification& d) {
        // Looks at the buttons of all three kinds, not just the visible ones, so a check mark left
        // on a hidden button is noticed. The shared media buttons occur in each list, and without
        // the search in ids a checked photo button would be reported three times.
        std::vector<int> ids;
        for (const auto* list : {&kBioButtons, &kComButtons, &kVehButtons})
            for (const ButtonTable& b : *list)
                if (Checked(d, b.id) && std::find(ids.begin(), ids.end(), b.id) == ids.end()) ids.push_back(b.id);
        return ids;
    }
    // The cells the table shows in a grid of its own with the same test.
    template <class Test>
    static std::vector<std::vector<std::string>> Expected(const std::shared_ptr<Test>& test, T table) {
        // A grid apart from the dialog's, filled by the same ShowTable. Equal cells show that the
        // dialog chose the right table for the right test and left nothing of the previous one
        // behind.
        tqres::CSpecificationGrid reference;
        EXPECT_TRUE(reference.CreateGrid(nullptr, ui::CRect{0, 0, 640, 480}, 1135));
        // Chosen at compile time, because each setter accepts just its own kind of test. Any type
        // other than the first two is taken for a vehicle test.
        if constexpr (std::is_same_v<Test, tq::CBioTest>) reference.SetBioTest(test);
        else if constexpr (std::is_same_v<Test, tq::CComTest>) reference.SetComTest(test);
        else reference.SetVehicleTest(test);
        tqres::ShowTable(reference, table);
        return Cells(reference);
    }
    // A double click in item column `col` of the media table on screen, delivered as the grid
    // posts it.
    static void DoubleClick(CSpecification& d, int col) {
        // The row is the same for each call, since in a media table the item is chosen by its
        // column: column 2 holds the first item, column 3 the second.
        d.Grid().OnDClicked(col, 4, nullptr, nullptr, false);
        // The notification is posted, not sent, so the queue has to run before this returns.
        // Otherwise a script could change the agent's answer or the checked button before the
        // dialog had dealt with the click.
        ui::testing::ProcessEvents();
    }
};

// --- opening each kind

struct KindCase {
    // What the dialog should look like for one kind. The kind number is the one GetKind returns
    // and the one the agent later receives as the first argument of a media request.
    const char* name;
    int kind;
    const char* caption;
    int group;
    int testButton;
    const std::vector<ButtonTable>* buttons;
};

TEST_F(SpecificationTest, EachKindOpensWithItsCaptionItsControlsAndTheTestTable) {
    const KindCase cases[] = {
        {"vehicle", 256, "Vehicle Test Specification", IDC_SPEC_VEH_GROUP, IDC_SPEC_VEH_TEST, &kVehButtons},
        {"biomechanics", 4, "Biomenechanics Test Specification", IDC_SPEC_BIO_GROUP, IDC_SPEC_BIO_TEST, &kBioButtons},
        {"component", 16, "Component Test Specification", IDC_SPEC_COM_GROUP, IDC_SPEC_COM_TEST, &kComButtons},
    };
    const auto vehicle = VehicleTest();
    const auto bio = BioTest();
    const auto com = ComTest();
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each kind, so that captions, visible controls and check marks cannot
        // carry over from the previous round.
        CSpecification dialog;
        dialog.SetDataAgent(std::make_shared<ScriptedAgent>());
        // Filled before the dialog opens and compared inside the script, so it has to live until
        // DoModal returns.
        std::vector<std::vector<std::string>> expected;
        if (c.kind == 256) {
            dialog.SetVehicleTest(vehicle);
            expected = Expected(vehicle, T::VehTest);
        } else if (c.kind == 4) {
            dialog.SetBioTest(bio);
            expected = Expected(bio, T::BioTest);
        } else {
            dialog.SetComTest(com);
            expected = Expected(com, T::ComTest);
        }
        desktop().ExpectDialog([&](ui::CDialog& base) {
            auto& d = static_cast<CSpecification&>(base);
            EXPECT_EQ(d.GetKind(), c.kind);
            EXPECT_EQ(d.GetWindowText(), c.caption);
            for (int group : kGroups) EXPECT_EQ(Visible(d, group), group == c.group) << group;
            EXPECT_TRUE(Visible(d, IDC_SPEC_MEDIA_GROUP));
            for (const auto* list : {&kBioButtons, &kComButtons, &kVehButtons})
                for (const ButtonTable& b : *list) {
                    // Ownership is looked up by id. The shared media buttons are found in each
                    // kind's list and so have to be visible each time, while a button such as
                    // IDC_SPEC_VEH_BARRIER may show for the vehicle kind alone.
                    const bool own = std::any_of(c.buttons->begin(), c.buttons->end(),
                                                 [&](const ButtonTable& o) { return o.id == b.id; });
                    EXPECT_EQ(Visible(d, b.id), own) << b.id;
                }
            // Every kind's buttons stand in the top row.
            ui::CRect track, first;
            // The vehicle controls serve as the reference even when another kind is open, as
            // hidden controls keep their position. For the vehicle kind itself both comparisons
            // hold trivially.
            d.GetDlgItem(IDC_SPEC_VEH_TRACK)->GetWindowRect(&track);
            d.GetDlgItem(c.buttons->front().id)->GetWindowRect(&first);
            EXPECT_EQ(first.top, track.top);
            ui::CRect vehicleGroup, group;
            d.GetDlgItem(IDC_SPEC_VEH_GROUP)->GetWindowRect(&vehicleGroup);
            d.GetDlgItem(c.group)->GetWindowRect(&group);
            EXPECT_EQ(group.TopLeft(), vehicleGroup.TopLeft());

            // Compared as a whole list, so that a second checked button fails the test as well as
            // a wrong one.
            EXPECT_EQ(CheckedButtons(d), std::vector<int>{c.testButton});
            EXPECT_EQ(Cells(d.Grid()), expected);
            EXPECT_TRUE(Enabled(d, IDC_SPEC_SAVE_EV5));
            // One test: no spinner.
            for (int id : {IDC_SPEC_SPIN, IDC_SPEC_CURRENT, IDC_SPEC_COUNT}) EXPECT_FALSE(Visible(d, id));
            EXPECT_TRUE(ui::testing::SavePicture(d, PicturePath(std::string("specification-dialog-") + c.name)));
        }, IDD_SPECIFICATION);
        dialog.DoModal();
    }
}

TEST_F(SpecificationTest, EveryButtonHasItsKindsToolTip) {
    dlg.SetBioTest(BioTest());
    Run([](CSpecification& d) {
        EXPECT_NE(ui::testing::ToolTipOf(d, IDC_SPEC_BIO_RIB).find("Biomenechanics Rib Bending Specification"),
                  std::string::npos);
        EXPECT_EQ(d.ToolTip().GetToolText(d.GetDlgItem(IDC_SPEC_REPORTS)), "Biomenechanics Report Specification");
        // The vehicle track button exists in this dialog too but is hidden, so it should have no
        // text.
        EXPECT_EQ(d.ToolTip().GetToolText(d.GetDlgItem(IDC_SPEC_VEH_TRACK)), "");
        EXPECT_TRUE(ui::testing::IsDefaultButton(d, ui::IDOK));
        // Closes the dialog through its default button, which gives DoModal's caller the result
        // checked below.
        Click(d, ui::IDOK);
    });
    EXPECT_EQ(dlg.GetResult(), ui::IDOK);
    CSpecification vehicle;
    vehicle.SetVehicleTest(VehicleTest());
    desktop().ExpectDialog([](ui::CDialog& base) {
        auto& d = static_cast<CSpecification&>(base);
        // The same button as in the first dialog with a different text: the tips of the shared
        // buttons follow the kind.
        EXPECT_EQ(d.ToolTip().GetToolText(d.GetDlgItem(IDC_SPEC_REPORTS)), "Vehicle Report Specification");
        EXPECT_EQ(d.ToolTip().GetToolText(d.GetDlgItem(IDC_SPEC_VEH_RESTRAINTS)), "Vehicle Restraint Specification");
    });
    vehicle.DoModal();
}

// --- the table buttons

TEST_F(SpecificationTest, EveryButtonShowsItsTableAndClearsTheOtherButtons) {
    const auto vehicle = VehicleTest();
    const auto bio = BioTest();
    const auto com = ComTest();
    // Generic in the test and in the setter, since the three aggregates have no common type here
    // and each kind has its own Set function on the dialog.
    const auto walk = [&](auto test, const std::vector<ButtonTable>& buttons, auto set) {
        CSpecification dialog;
        set(dialog, test);
        desktop().ExpectDialog([&](ui::CDialog& base) {
            auto& d = static_cast<CSpecification&>(base);
            // There and back: every table starts afresh on its own column set-up.
            for (int pass = 0; pass < 2; ++pass) {
                // The second pass enters the list from its other end: the first click on Track
                // replaces the Test table the dialog opened with, the second one replaces Videos,
                // the last table of the first pass. Columns left over from either would show up in
                // the comparison.
                for (const ButtonTable& b : buttons) {
                    SCOPED_TRACE(b.id);
                    Click(d, b.id);
                    EXPECT_EQ(CheckedButtons(d), std::vector<int>{b.id});
                    // The expected cells are built anew for each click from the same test, so a
                    // table that altered the test or relied on the previous set-up would differ.
                    EXPECT_EQ(Cells(d.Grid()), Expected(test, b.table));
                }
            }
        }, IDD_SPECIFICATION);
        dialog.DoModal();
    };
    walk(vehicle, kVehButtons, [](CSpecification& d, const auto& t) { d.SetVehicleTest(t); });
    walk(bio, kBioButtons, [](CSpecification& d, const auto& t) { d.SetBioTest(t); });
    walk(com, kComButtons, [](CSpecification& d, const auto& t) { d.SetComTest(t); });
}

// --- enabled when the test holds the table's data

template <class Test>
struct EnabledCase {
    // Names the removed part in failure messages.
    const char* what;
    // Takes the part away from a freshly built test, before the dialog sees it.
    std::function<void(Test&)> remove;
    // The complete list of buttons expected to be off. A button of the kind that is not listed has
    // to be enabled, so each case also proves that the removal does not disable anything else.
    std::vector<int> disabled;
};

TEST_F(SpecificationTest, AButtonIsEnabledOnlyWhenTheTestHoldsItsTable) {
    using V = tq::CVehicleTest;
    using B = tq::CBioTest;
    using C = tq::CComTest;
    // The first case removes nothing and is the baseline: it shows that the fixture holds data for
    // each vehicle button, without which the cases below it would prove little.
    const std::vector<EnabledCase<V>> vehicleCases = {
        {"everything", [](V&) {}, {}},
        {"track", [](V& t) { t.SetTrack(nullptr); }, {IDC_SPEC_VEH_TRACK}},
        {"barrier", [](V& t) { DropBarrier(t); }, {IDC_SPEC_VEH_BARRIER}},
        {"channels", [](V& t) { t.SetInstrumentation({}); }, {IDC_SPEC_VEH_INSTRUMENTATION}},
        {"intrusions", [](V& t) { t.SetIntrusions({}); }, {IDC_SPEC_VEH_INTRUSION}},
        {"occupants", [](V& t) { t.SetOccupants({}); }, {IDC_SPEC_VEH_OCCUPANT}},
        {"restraints", [](V& t) { t.SetRestraints({}); }, {IDC_SPEC_VEH_RESTRAINTS}},
        {"vehicles", [](V& t) { t.SetVehicles({}); }, {IDC_SPEC_VEH_VEHICLE}},
        {"photos", [](V& t) { t.SetPhotos({}); }, {IDC_SPEC_PHOTOS}},
        {"reports", [](V& t) { t.SetReports({}); }, {IDC_SPEC_REPORTS}},
        {"videos", [](V& t) { t.SetVideos({}); }, {IDC_SPEC_VIDEOS}},
        {"barrier, occupants and intrusions",
         [](V& t) {
             // Three parts at once, to show that each button is judged by its own data and not by
             // the first gap found.
             DropBarrier(t);
             t.SetOccupants({});
             t.SetIntrusions({});
         },
         {IDC_SPEC_VEH_BARRIER, IDC_SPEC_VEH_OCCUPANT, IDC_SPEC_VEH_INTRUSION}},
    };
    const std::vector<EnabledCase<B>> bioCases = {
        {"track", [](B& t) { t.SetTrack(nullptr); }, {IDC_SPEC_BIO_TRACK}},
        {"anthropometry", [](B& t) { t.SetAnthropometric(nullptr); }, {IDC_SPEC_BIO_ANTHROPOMETRIC}},
        {"biological occupant", [](B& t) { t.SetBiologicalOccupant(nullptr); }, {IDC_SPEC_BIO_BIOLOGICAL_OCCUPANT}},
        {"gauges", [](B& t) { t.SetChestBandGauges({}); }, {IDC_SPEC_BIO_GAUGE}},
        {"chest bands", [](B& t) { t.SetChestBands({}); }, {IDC_SPEC_BIO_CHEST_BAND}},
        {"dummy", [](B& t) { t.SetDummyOccupant(nullptr); }, {IDC_SPEC_BIO_DUMMY_OCCUPANT}},
        {"channels", [](B& t) { t.SetInstrumentation({}); }, {IDC_SPEC_BIO_INSTRUMENTATION}},
        {"injuries", [](B& t) { t.SetInjuries({}); }, {IDC_SPEC_BIO_INJURY}},
        {"restraints", [](B& t) { t.SetRestraints({}); }, {IDC_SPEC_BIO_RESTRAINT}},
        {"ribs", [](B& t) { t.SetRibBendings({}); }, {IDC_SPEC_BIO_RIB}},
        {"photos", [](B& t) { t.SetPhotos({}); }, {IDC_SPEC_PHOTOS}},
    };
    const std::vector<EnabledCase<C>> comCases = {
        {"track", [](C& t) { t.SetTrack(nullptr); }, {IDC_SPEC_COM_TRACK}},
        {"components", [](C& t) { t.SetComponents({}); }, {IDC_SPEC_COM_COMPONENT}},
        {"configurations", [](C& t) { t.SetConfigurations({}); }, {IDC_SPEC_COM_CONFIGURATION}},
        {"channels", [](C& t) { t.SetInstrumentation({}); }, {IDC_SPEC_COM_INSTRUMENTATION}},
        {"vehicles", [](C& t) { t.SetVehicles({}); }, {IDC_SPEC_COM_VEHICLE}},
        {"videos", [](C& t) { t.SetVideos({}); }, {IDC_SPEC_VIDEOS}},
    };

    // Runs the cases of one kind. The test is made by a function rather than passed in, because
    // each case damages it.
    const auto check = [&](const auto& cases, auto make, const std::vector<ButtonTable>& buttons, int testButton,
                           T testTable, auto set) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // Made anew for each case, so that the track missing in one case is back in the next.
            auto test = make();
            c.remove(*test);
            CSpecification dialog;
            set(dialog, test);
            // Built from the test after the removal, so that both grids show the same reduced
            // data.
            const auto expected = Expected(test, testTable);
            desktop().ExpectDialog([&](ui::CDialog& base) {
                auto& d = static_cast<CSpecification&>(base);
                for (const ButtonTable& b : buttons) {
                    const bool off = std::find(c.disabled.begin(), c.disabled.end(), b.id) != c.disabled.end();
                    // Checked in both directions, for the buttons that should be off and for those
                    // that should stay on.
                    EXPECT_EQ(Enabled(d, b.id), !off) << b.id;
                }
                EXPECT_EQ(CheckedButtons(d), std::vector<int>{testButton});
                EXPECT_EQ(Cells(d.Grid()), expected);
                // Two empty grids would compare equal, so the row count makes sure that the Test
                // table really holds data.
                EXPECT_GT(d.Grid().GetNumberRows(), 0);
                // A disabled button cannot be chosen.
                for (int id : c.disabled) Click(d, id);
                EXPECT_EQ(CheckedButtons(d), std::vector<int>{testButton});
            }, IDD_SPECIFICATION);
            dialog.DoModal();
        }
    };
    check(vehicleCases, [] { return VehicleTest(); }, kVehButtons, IDC_SPEC_VEH_TEST, T::VehTest,
          [](CSpecification& d, const auto& t) { d.SetVehicleTest(t); });
    check(bioCases, [] { return BioTest(); }, kBioButtons, IDC_SPEC_BIO_TEST, T::BioTest,
          [](CSpecification& d, const auto& t) { d.SetBioTest(t); });
    check(comCases, [] { return ComTest(); }, kComButtons, IDC_SPEC_COM_TEST, T::ComTest,
          [](CSpecification& d, const auto& t) { d.SetComTest(t); });
}

TEST_F(SpecificationTest, ATestWithoutItsTestRecordKeepsTestCheckedAndDisabled) {
    auto test = VehicleTest();
    // The aggregate stays, but its central record is gone, which differs from having no test at
    // all: the other buttons are still judged by their own data.
    test->SetTest(nullptr);
    dlg.SetVehicleTest(test);
    Run([](CSpecification& d) {
        EXPECT_EQ(CheckedButtons(d), std::vector<int>{IDC_SPEC_VEH_TEST});
        EXPECT_FALSE(Enabled(d, IDC_SPEC_VEH_TEST));
        EXPECT_TRUE(Enabled(d, IDC_SPEC_VEH_BARRIER));
        // Without the record there is no number to report, and 0 stands for that, although the
        // fixture was numbered 4321.
        EXPECT_EQ(d.GetTestNumber(), 0);
        EXPECT_EQ(d.Grid().GetNumberRows(), 0);
        // The Test table is still set up with its columns and merely has no rows. With no
        // aggregate at all, as in the next test, the grid has no columns either.
        EXPECT_EQ(d.Grid().GetNumberCols(), 4);
    });
}

TEST_F(SpecificationTest, WithoutATestEverythingButOkIsDisabled) {
    // A null aggregate is accepted and the dialog still opens.
    dlg.SetVehicleTest(nullptr);
    Run([](CSpecification& d) {
        for (const ButtonTable& b : kVehButtons) EXPECT_FALSE(Enabled(d, b.id)) << b.id;
        EXPECT_FALSE(Enabled(d, IDC_SPEC_SAVE_EV5));
        EXPECT_FALSE(d.Grid().IsWindowEnabled());
        // OK has to stay available, as it is the button the user leaves the dialog with.
        EXPECT_TRUE(Enabled(d, ui::IDOK));
        EXPECT_EQ(d.Grid().GetNumberCols(), 0);
    });
}

// --- the test list

TEST_F(SpecificationTest, TheSpinnerStepsThroughTheTestListOfTheKind) {
    const std::vector<std::shared_ptr<tq::CVehicleTest>> tests = {VehicleTest(101), VehicleTest(202), VehicleTest(303)};
    // Just the middle test loses its barrier, so the barrier button has to change state on each
    // step to or from it: on for 101, off for 202, on again for 303.
    DropBarrier(*tests[1]);
    // The list takes precedence over this single test: the dialog is expected to open on 101, and
    // 999 should not appear.
    dlg.SetVehicleTest(VehicleTest(999));
    dlg.SetVehicleTests(tests);
    Run([&](CSpecification& d) {
        auto* spin = dynamic_cast<ui::CSpinButtonCtrl*>(d.GetDlgItem(IDC_SPEC_SPIN));
        ASSERT_NE(spin, nullptr);
        for (int id : {IDC_SPEC_SPIN, IDC_SPEC_CURRENT, IDC_SPEC_COUNT}) EXPECT_TRUE(Visible(d, id));
        int lower = -1, upper = -1;
        spin->GetRange(lower, upper);
        // The range counts from 0 while the text counts from 1: three tests give the range 0 to 2,
        // and position 0 is displayed as "1" of "3".
        EXPECT_EQ(lower, 0);
        EXPECT_EQ(upper, 2);
        // Reads the test number from the first data row of the Test table, where it is padded to
        // five digits, so 101 appears as "00101". This checks the grid apart from GetTestNumber.
        const auto shown = [&] { return d.Grid().QuickGetText(2, 0); };
        EXPECT_EQ(d.GetDlgItemText(IDC_SPEC_CURRENT), "1");
        EXPECT_EQ(d.GetDlgItemText(IDC_SPEC_COUNT), "3");
        EXPECT_EQ(d.GetTestNumber(), 101);
        EXPECT_EQ(shown(), "00101");

        // Leaves the Test table before stepping. Otherwise the check for Test below would pass
        // even if the step had kept the button that was chosen.
        Click(d, IDC_SPEC_VEH_BARRIER);
        spin->Step(1);
        EXPECT_EQ(d.GetDlgItemText(IDC_SPEC_CURRENT), "2");
        EXPECT_EQ(d.GetTestNumber(), 202);
        EXPECT_EQ(shown(), "00202");
        // Each test starts on its "Test" table with its own buttons.
        EXPECT_EQ(CheckedButtons(d), std::vector<int>{IDC_SPEC_VEH_TEST});
        EXPECT_FALSE(Enabled(d, IDC_SPEC_VEH_BARRIER));
        spin->Step(1);
        // Position 2 is the last, so this second step has to leave 303 on screen instead of
        // wrapping round to 101.
        spin->Step(1);  // past the end: nothing changes
        EXPECT_EQ(d.GetDlgItemText(IDC_SPEC_CURRENT), "3");
        EXPECT_EQ(d.GetTestNumber(), 303);
        EXPECT_TRUE(Enabled(d, IDC_SPEC_VEH_BARRIER));
        // Going back from 303 has to give 202 at once; had the step past the end been counted, one
        // step back would still show 303.
        spin->Step(-1);
        EXPECT_EQ(d.GetDlgItemText(IDC_SPEC_CURRENT), "2");
        EXPECT_EQ(d.GetTestNumber(), 202);
    });
}

TEST_F(SpecificationTest, AListOfOneTestShowsThatTestWithoutSpinner) {
    dlg.SetBioTest(BioTest());
    auto only = ReadFixture<tq::CBioTest, tq::CEV5Bio>("biomechanics.ev5", 5);
    // Replaces test 77 set just above, which the number 5 below shows. A list of one needs no
    // spinner, as there is nowhere to step.
    dlg.SetBioTests({only});
    Run([](CSpecification& d) {
        EXPECT_FALSE(Visible(d, IDC_SPEC_SPIN));
        EXPECT_EQ(d.GetTestNumber(), 5);
        EXPECT_EQ(d.Grid().QuickGetText(2, 0), "00005");
    });
}

// --- media

TEST_F(SpecificationTest, AMediaItemIsAskedOfTheAgentByItsColumnAndTheCheckedMediaButton) {
    auto agent = std::make_shared<ScriptedAgent>();
    // The location the agent hands out below begins with this root. With another root the dialog
    // would refuse it and show a message instead of opening it.
    app.WriteProfileString("Installation", "WebServiceRoot", "http://127.0.0.1:8081/quarv/");
    dlg.SetDataAgent(agent);
    dlg.SetVehicleTest(VehicleTest());
    Run([&](CSpecification& d) {
        // Should cause no request at all: four double clicks are made in this script, and three
        // calls are expected.
        DoubleClick(d, 2);  // the "Test" table is no media table
        Click(d, IDC_SPEC_PHOTOS);
        agent->location = "http://127.0.0.1:8081/quarv/database/JEX/getmedia.aspx?tstno=4321&index=5";
        DoubleClick(d, 3);
        Click(d, IDC_SPEC_REPORTS);
        // Set before the reports click, and left empty for videos. Both are still asked of the
        // agent, but nothing is opened and no message appears.
        agent->location.clear();  // nothing to open
        DoubleClick(d, 2);
        Click(d, IDC_SPEC_VIDEOS);
        DoubleClick(d, 3);
    });
    // Read as kind, media, test and sequence. The first entry is the photo click in column 3: 256
    // for a vehicle test, 4 for photos, test 4321, item 5. Reports are asked for as 16 and videos
    // as 256, the same number as the vehicle kind but in the second place.
    EXPECT_EQ(agent->calls, (std::vector<ScriptedAgent::Call>{{256, 4, 4321, 5}, {256, 16, 4321, 3}, {256, 256, 4321, 5}}));
    EXPECT_EQ(desktop().openedUrls,
              std::vector<std::string>{"http://127.0.0.1:8081/quarv/database/JEX/getmedia.aspx?tstno=4321&index=5"});
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(SpecificationTest, OnlyTheWebServiceAndTheTestsMediaFolderAreOpened) {
    testsupport::TempDir store;
    // Maps drive Q to the temporary folder for the length of this test. Declared after the folder,
    // so that the mapping is gone before the folder is.
    const os::ScopedDriveTable drives({{'Q', store.path().string()}});
    // The root ends in a slash, which matters for the case with "svcx": it shares the letters of
    // the root but not its last path element.
    app.WriteProfileString("Installation", "WebServiceRoot", "https://quarv.example/svc/");
    // The photo folder of test 4321 and of another test, in the store's drive form.
    const auto photoFolder = [](int testNumber) {
        tq::CDirectory directory;
        directory.SetRoot("Q:\\");
        directory.SetDatabaseKind(256);
        directory.SetTestNumber(testNumber);
        return directory.GetPhotosPath();
    };
    const std::string own = photoFolder(4321), other = photoFolder(9876);
    // The agent's locations use the drive form, while the files have to be created under the local
    // path that the drive is mapped to.
    const fs::path ownLocal = os::MapDrivePath(own), otherLocal = os::MapDrivePath(other);
    fs::create_directories(ownLocal);
    fs::create_directories(otherLocal);
    std::ofstream(ownLocal / "front.jpg") << "jpeg";
    std::ofstream(otherLocal / "side.jpg") << "jpeg";
    std::ofstream(store.path() / "outside.jpg") << "jpeg";
    // Both links lie in the test's own folder, so their paths begin correctly, but they lead out
    // of it: one to a file at the top of the store, the other to the folder of test 9876. They can
    // be told apart from real photos only by resolving the links.
    fs::create_symlink(store.path() / "outside.jpg", ownLocal / "link.jpg");
    fs::create_symlink(otherLocal, ownLocal / "elsewhere");

    struct Case {
        std::string location;
        std::string opened;  // "" when refused
    };
    // Canonical, because the temporary folder may itself be reached through a link, and the URL is
    // expected to hold the resolved path.
    const std::string ownFile = "file://" + fs::canonical(ownLocal / "front.jpg").string();
    // Two locations are accepted, the test's own photo and a page below the configured root. The
    // others each miss by one detail: "svc/../admin" begins with the root but climbs out of it,
    // "%2e%2e" is the percent-encoded form of "..", and missing.jpg lies in the right folder but
    // does not exist. The bare folder is refused too, since it is not a file.
    const Case cases[] = {
        {own + "front.jpg", ownFile},
        {"https://quarv.example/svc/database/JEX/getmedia.aspx?tstno=4321&index=3",
         "https://quarv.example/svc/database/JEX/getmedia.aspx?tstno=4321&index=3"},
        {"HTTPS://quarv.example/svc/x", ""},  // not the root as configured
        {"https://quarv.example/svcx/getmedia.aspx", ""},
        {"https://quarv.example/svc/../admin/getmedia.aspx", ""},
        {"https://quarv.example/svc/a/%2e%2e/b", ""},
        {"https://other.example/svc/getmedia.aspx", ""},
        {"http://quarv.example/svc/getmedia.aspx", ""},
        {"https://quarv.example/svc/get media.aspx", ""},
        {other + "side.jpg", ""},
        {own + "..\\v09800\\side.jpg", ""},
        {own + "link.jpg", ""},
        {own + "elsewhere\\side.jpg", ""},
        {own + "missing.jpg", ""},
        {own, ""},
        {(store.path() / "outside.jpg").string(), ""},
        {"R:\\photos\\vehdb\\front.jpg", ""},
        {"ftp://quarv.example/svc/front.jpg", ""},
    };
    auto agent = std::make_shared<ScriptedAgent>();
    // The same root as in photoFolder. The dialog can work out which media folder belongs to the
    // test just from the agent's root, the kind and the test number.
    agent->SetUdsRoot("Q:\\");
    dlg.SetDataAgent(agent);
    dlg.SetVehicleTest(VehicleTest());
    Run([&](CSpecification& d) {
        Click(d, IDC_SPEC_PHOTOS);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.location);
            // Both records are emptied for each case, so that the counts below belong to this
            // location alone.
            desktop().openedUrls.clear();
            desktop().messages.clear();
            agent->location = c.location;
            DoubleClick(d, 2);
            if (!c.opened.empty()) {
                EXPECT_EQ(desktop().openedUrls, std::vector<std::string>{c.opened});
                EXPECT_TRUE(desktop().messages.empty());
            } else {
                EXPECT_TRUE(desktop().openedUrls.empty());
                // ASSERT protects the access to messages[0]. When it fails it leaves the script,
                // so the remaining cases are not tried.
                ASSERT_EQ(desktop().messages.size(), 1u);
                // The message has to name the refused location, so that the user can tell what was
                // not opened.
                EXPECT_NE(desktop().messages[0].text.find(c.location), std::string::npos);
                EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONEXCLAMATION);
            }
        }
    });
}

TEST_F(SpecificationTest, AFailureOfTheAgentIsShownWithTheErrorIconAndAFileAgentOpensNothing) {
    auto agent = std::make_shared<ScriptedAgent>();
    agent->failure = "Database connection lost.";
    dlg.SetDataAgent(agent);
    dlg.SetBioTest(BioTest());
    Run([&](CSpecification& d) {
        Click(d, IDC_SPEC_VIDEOS);
        DoubleClick(d, 2);
        // The local-file agent has no locations to hand out.
        d.SetDataAgent(std::make_shared<tq::CDataAgentFile>());
        // The agent is exchanged while the dialog is open, so the dialog has to use the current
        // agent at each double click and not one remembered from opening.
        DoubleClick(d, 2);
        // Without an agent nothing is asked.
        d.SetDataAgent(nullptr);
        DoubleClick(d, 2);
    });
    // One call for three double clicks: the later two went to the file agent and to no agent. The
    // entry reads kind 4, videos as 256, test 77 and item 3, the one in column 2. The failing call
    // is in it because the agent records before it throws.
    EXPECT_EQ(agent->calls, (std::vector<ScriptedAgent::Call>{{4, 256, 77, 3}}));
    // The single message is that of the first click. The file agent and the missing agent both
    // have to stay silent.
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].text, "Database connection lost.");
    EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONERROR);
    EXPECT_TRUE(desktop().openedUrls.empty());
}

// --- Save EV5 File

TEST_F(SpecificationTest, SaveEv5FileReplacesTheChosenFileWithTheTestInCrLfLines) {
    // Held for the whole test, because the dialog's file and the reference text are written at
    // different moments and are then compared in full.
    tqtest::FixedClock clock;
    testsupport::TempDir dir;
    // Saves one test through the dialog and checks the file. The writer is passed as a value just
    // to name its type; read receives the saved text and checks it with the reader of the same
    // kind.
    const auto save = [&](auto test, auto set, auto writerType, auto read) {
        using Writer = decltype(writerType);
        // Written anew for each kind, so that the file chosen exists each time with other contents
        // and a successful save has to replace them.
        const std::string target = dir.write("test.ev5", "old contents\r\n");
        // Drops the request of the previous kind, as exactly one is expected after the dialog
        // closes.
        desktop().fileDialogs.clear();
        desktop().AnswerNextFileDialogs({target});
        CSpecification dialog;
        set(dialog, test);
        desktop().ExpectDialog([](ui::CDialog& d) { Click(d, IDC_SPEC_SAVE_EV5); }, IDD_SPECIFICATION);
        dialog.DoModal();

        ASSERT_EQ(desktop().fileDialogs.size(), 1u);
        const ui::FileDialogRequest& request = desktop().fileDialogs[0];
        EXPECT_FALSE(request.open);
        EXPECT_EQ(request.filter, "EV5 Files (*.ev5)|*.ev5||");
        EXPECT_EQ(request.defaultExtension, "ev5");
        EXPECT_EQ(request.fileName, "*.ev5");
        EXPECT_EQ(request.flags, ui::OFN_HIDEREADONLY | ui::OFN_FILEMUSTEXIST);

        // Opened in binary mode, so that the line ends are seen as they are on disk.
        std::ifstream in(target, std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Writer writer;
        // The reference text comes from a writer used directly on the same test. It has to be
        // turned into CR LF lines first, as the dialog writes the file in that form.
        writer.SetTest(test);
        std::string text;
        ASSERT_TRUE(writer.WriteToString(text));
        EXPECT_EQ(written, os::WithCrLf(text));
        EXPECT_NE(written.find("----- TEST -----\r\n"), std::string::npos);
        read(written);
        // The folder holds nothing but the target, so one entry means that the replacement cleaned
        // up after itself.
        int files = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++files;
        EXPECT_EQ(files, 1);  // no temporary file left beside it
    };
    // Read back by the reader of its kind, the channels are the test's.
    const auto vehicle = VehicleTest();
    save(vehicle, [](CSpecification& d, const auto& t) { d.SetVehicleTest(t); }, tq::CEV5Veh{},
         [&](const std::string& text) {
             // Read into an empty aggregate, so the counts come from the saved text and not from
             // the test that was saved. Counts and the title are compared, not each field, since
             // the full text was already checked above.
             auto back = std::make_shared<tq::CVehicleTest>();
             tq::CEV5Veh reader;
             reader.SetTest(back);
             ASSERT_TRUE(reader.Read(text)) << reader.GetErrorText();
             EXPECT_EQ(back->GetInstrumentation().size(), vehicle->GetInstrumentation().size());
             EXPECT_EQ(back->GetOccupants().size(), vehicle->GetOccupants().size());
             EXPECT_EQ(back->GetTest()->GetTitle(), vehicle->GetTest()->GetTitle());
         });
    const auto bio = BioTest();
    save(bio, [](CSpecification& d, const auto& t) { d.SetBioTest(t); }, tq::CEV5Bio{},
         [&](const std::string& text) {
             auto back = std::make_shared<tq::CBioTest>();
             tq::CEV5Bio reader;
             reader.SetTest(back);
             ASSERT_TRUE(reader.Read(text)) << reader.GetErrorText();
             EXPECT_EQ(back->GetInstrumentation().size(), bio->GetInstrumentation().size());
             EXPECT_EQ(back->GetRibBendings().size(), bio->GetRibBendings().size());
         });
    const auto com = ComTest();
    save(com, [](CSpecification& d, const auto& t) { d.SetComTest(t); }, tq::CEV5Com{},
         [&](const std::string& text) {
             auto back = std::make_shared<tq::CComTest>();
             tq::CEV5Com reader;
             reader.SetTest(back);
             ASSERT_TRUE(reader.Read(text)) << reader.GetErrorText();
             EXPECT_EQ(back->GetInstrumentation().size(), com->GetInstrumentation().size());
             EXPECT_EQ(back->GetComponents().size(), com->GetComponents().size());
         });
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(SpecificationTest, SaveEv5FileReportsAFileItCannotCreateAndCancelWritesNothing) {
    dlg.SetVehicleTest(VehicleTest());
    // Answers for two saves in order: an empty name stands for Cancel, then a path under /proc.
    // Linux does not let files be created there, whatever the user's rights, so the save fails
    // reliably.
    desktop().AnswerNextFileDialogs({"", "/proc/self/comm"});
    Run([](CSpecification& d) {
        Click(d, IDC_SPEC_SAVE_EV5);  // cancelled
        Click(d, IDC_SPEC_SAVE_EV5);
    });
    // One message for two clicks: the cancelled save has to pass in silence.
    ASSERT_EQ(desktop().messages.size(), 1u);
    // The file and the system's reason are named.
    EXPECT_TRUE(desktop().messages[0].text.starts_with("Failure to open the file: /proc/self/comm (")) << desktop().messages[0].text;
    EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONEXCLAMATION);
}

// A disk that fills up partway or a rename that fails, for each kind: the box names the file and
// the reason, and the old file stays whole with nothing left beside it.
TEST_F(SpecificationTest, SaveEv5FileThatFailsLeavesTheOldFileWhole) {
    testsupport::TempDir dir;
    const std::string target = dir.write("keep.ev5", "earlier test\r\n");
    // Each entry sets a fresh test on a fresh dialog, so the three kinds run through the same
    // steps below.
    const std::pair<const char*, std::function<void(CSpecification&)>> kinds[] = {
        {"vehicle", [](CSpecification& d) { d.SetVehicleTest(VehicleTest()); }},
        {"biomechanics", [](CSpecification& d) { d.SetBioTest(BioTest()); }},
        {"component", [](CSpecification& d) { d.SetComTest(ComTest()); }},
    };
    // ENOSPC is the error of a full disk during the write, EXDEV that of a rename across file
    // systems. The first fails before the new text is complete, the second after it, when just the
    // exchange of the files is left.
    const std::pair<os::ReplaceCall, int> faults[] = {{os::ReplaceCall::Write, ENOSPC}, {os::ReplaceCall::Rename, EXDEV}};
    for (const auto& [kind, set] : kinds) {
        for (const auto& [call, error] : faults) {
            SCOPED_TRACE(std::string(kind) + ": " + std::strerror(error));
            desktop().messages.clear();
            desktop().AnswerNextFileDialogs({target});
            // In force until the end of this round, so the dialog's save meets it and the next
            // round starts with its own fault. The checks below read the file without going
            // through the replacement.
            testsupport::ReplaceFault fault(call, error, 100);
            CSpecification dialog;
            set(dialog);
            desktop().ExpectDialog([](ui::CDialog& d) { Click(d, IDC_SPEC_SAVE_EV5); }, IDD_SPECIFICATION);
            dialog.DoModal();
            ASSERT_EQ(desktop().messages.size(), 1u);
            EXPECT_EQ(desktop().messages[0].text,
                      "Failure to write file: " + target + " (" + std::strerror(error) + ").");
            // No icon here, unlike the box for a file that cannot be created, which has the
            // exclamation mark.
            EXPECT_EQ(desktop().messages[0].Icon(), 0u);
            // The target is written once, before the loops. All six rounds, three kinds with two
            // faults each, have to leave it whole, so damage done in one round would also fail the
            // later ones.
            std::ifstream in(target, std::ios::binary);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
                      "earlier test\r\n");
            // Counts the entries of the folder; more than one would mean that a partly written
            // file was left beside the target.
            EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
        }
    }
}

TEST_F(SpecificationTest, AFailingWriterLeavesTheFileAsItWas) {
    testsupport::TempDir dir;
    const std::string target = dir.write("keep.ev5", "earlier test\r\n");
    auto test = VehicleTest();
    test->SetTest(nullptr);  // the writer fails on a test without its test row
    dlg.SetVehicleTest(test);
    desktop().AnswerNextFileDialogs({target});
    // Save can be clicked although the Test button is disabled: it needs the aggregate, not the
    // test record.
    Run([](CSpecification& d) { Click(d, IDC_SPEC_SAVE_EV5); });
    ASSERT_EQ(desktop().messages.size(), 1u);
    // The text is the writer's own and names no file, because the failure lies in the test and not
    // on the disk.
    EXPECT_EQ(desktop().messages[0].text, "Invalid Vehicle Test");
    EXPECT_EQ(desktop().messages[0].Icon(), 0u);
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "earlier test\r\n");
}

// --- resizing

TEST_F(SpecificationTest, TheGridGrowsWithTheDialogOkStaysCentredAndSaveKeepsToTheCorner) {
    dlg.SetVehicleTest(VehicleTest());
    Run([](CSpecification& d) {
        ui::testing::Show(d);
        // Gives positions within the dialog, so that measurements before and after a drag can be
        // compared even if the window has moved on the screen.
        const auto rect = [&d](int id) {
            ui::CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            d.ScreenToClient(&r);
            return r;
        };
        ui::CRect window0;
        d.GetWindowRect(&window0);
        const ui::CRect grid0 = rect(IDC_SPEC_GRID), ok0 = rect(ui::IDOK), save0 = rect(IDC_SPEC_SAVE_EV5);
        const ui::CRect track0 = rect(IDC_SPEC_VEH_TRACK);
        // The strip of the template's lower groups is gone; the grid ends above OK.
        ui::CRect client;
        d.GetClientRect(&client);
        // Whole-number arithmetic from left to right: 347 * 13 is 4511, divided by 8 gives 563,
        // less 65 leaves 498. Dividing 13 by 8 first would give 1 and a far smaller limit.
        EXPECT_LE(client.Height(), 347 * 13 / 8 - 65);
        EXPECT_LT(grid0.bottom, ok0.top);

        // Moves the right edge out by 80 and the bottom edge by 50; the left and top edges stay,
        // so the growth below is 80 wide and 50 high.
        ui::testing::DragEdges(d, 0, 0, 80, 50);
        const ui::CRect grid1 = rect(IDC_SPEC_GRID), ok1 = rect(ui::IDOK), save1 = rect(IDC_SPEC_SAVE_EV5);
        EXPECT_EQ(grid1.TopLeft(), grid0.TopLeft());
        EXPECT_EQ(grid1.Width(), grid0.Width() + 80);
        EXPECT_EQ(grid1.Height(), grid0.Height() + 50);
        EXPECT_EQ(ok1.Size(), ok0.Size());
        // A centred button moves by half the added width, 80 / 2 = 40. The tolerance of one pixel
        // allows for rounding when the width left over is odd.
        EXPECT_NEAR((ok1.left + ok1.right) / 2.0, (ok0.left + ok0.right) / 2.0 + 40, 1.0);
        EXPECT_EQ(ok1.top, ok0.top + 50);
        // Save moves by the full 80 and 50, which keeps its distance from the lower right corner.
        EXPECT_EQ(save1.left, save0.left + 80);
        EXPECT_EQ(save1.top, save0.top + 50);
        EXPECT_EQ(rect(IDC_SPEC_VEH_TRACK), track0);

        // Never smaller than the size it opened with.
        ui::testing::DragEdges(d, 0, 0, -300, -300);
        ui::CRect window1;
        d.GetWindowRect(&window1);
        EXPECT_EQ(window1.Size(), window0.Size());
    });
}

// --- the document's command

TEST_F(SpecificationTest, TheDocumentsCommandOpensTheDialogForItsTest) {
    CTorvelDocDialogs dialogs;
    auto agent = std::make_shared<ScriptedAgent>();
    std::vector<std::string> captions;
    // Collects the captions outside the script, so that the comparison at the end also proves that
    // both dialogs were shown, and in this order.
    const auto record = [&](ui::CDialog& base) {
        auto& d = static_cast<CSpecification&>(base);
        captions.push_back(d.GetWindowText());
        // The first data row of the Test table names this field, which shows that the dialog
        // opened on that table with the test already set.
        EXPECT_EQ(d.Grid().QuickGetText(1, 0), "TSTNO");
    };
    desktop().ExpectDialog(record, IDD_SPECIFICATION);
    // The command takes both kinds of test, and the pointer that is not null decides which dialog
    // opens.
    dialogs.ShowTestSpecification(agent, VehicleTest(), nullptr);
    desktop().ExpectDialog(record, IDD_SPECIFICATION);
    dialogs.ShowTestSpecification(agent, nullptr, BioTest());
    EXPECT_EQ(captions, (std::vector<std::string>{"Vehicle Test Specification", "Biomenechanics Test Specification"}));
}

}  // namespace

}  // namespace specification_uitest
