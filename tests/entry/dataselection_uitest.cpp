// The data selection: its start from the profile, the recent test numbers, the pick, OK and the
// entry-source dialog it runs, with a scripted entry dialog and a recording agent.
#include <memory>
#include <string>
#include <vector>

#include "agents/DataAgent.h"
#include "agents/Directory.h"
#include "entry/DataSelection.h"
#include "platform/ui/App.h"
#include "platform/ui/Controls.h"
#include "records/values/Database.h"
#include "records/veh/Selection.h"
#include "res/Resource.h"
#include "tests/support/UiFixture.h"

namespace dataselection_uitest {
namespace {

using ui::CDialog;
using ui::testing::ComboItems;
using Strings = std::vector<std::string>;

// Stands in for a data source: it counts list fetches, records loaded test numbers and fails on
// request with a fixed error text. The tests compare that text with the message the dialog shows.
class FakeAgent : public tq::CDataAgent {
public:
    bool failSelection = false;
    bool failLoad = false;
    int selectionLoads = 0;
    std::vector<int> loaded;  // test numbers of the loads
    bool LoadSelection(int kind) override {
        // Counted before the failure check, so a failed fetch counts too; the pick test relies on
        // this when it expects 2 after the failing reload.
        ++selectionLoads;
        if (failSelection) {
            SetErrorText("The test list cannot be read.");
            return false;
        }
        if (kind == tq::VEHDB) {
            // Cleared first, so a second fetch gives the same two rows and not four.
            GetVehSelections().clear();
            for (int number : {42, 43}) {
                auto row = std::make_shared<tq::veh::CSelection>();
                row->Set(number);
                row->SetTsttypd("FRONTAL");
                row->SetMaked("FORD");
                row->SetModeld("FOCUS");
                // Gives the years 2042 and 2043. Since they differ, choosing a year is enough to
                // tell the two tests apart.
                row->SetYear(2000 + number);
                GetVehSelections().push_back(row);
            }
        }
        return true;
    }
    bool LoadTest(int kind) override {
        // A failing load returns before the number is recorded, so loaded holds the numbers that
        // got past this check.
        if (failLoad) {
            SetErrorText("Test not found.");
            return false;
        }
        loaded.push_back(GetTestNumber());
        return tq::CDataAgent::LoadTest(kind);
    }
};

// The entry-source dialog's part: answers as the test scripts.
struct EntryScript {
    // Counts the runs of the entry dialog over the whole test, also across several data selection
    // dialogs, because the script outlives the ScriptedEntry objects.
    int runs = 0;
    int answer = ui::IDOK;
    int selection = tqres::SS_DB;
    bool lentDirectory = false;
    // The same agent is handed out at each run until a test puts another one here; tests compare
    // the pointers to see which agent the dialog holds.
    std::shared_ptr<FakeAgent> agent = std::make_shared<FakeAgent>();
};

// Replaces the entry-source dialog without a window. What the data selection sets, such as
// database, kinds and directory, is kept and given back, while the result, the source and the
// agent come from the EntryScript.
class ScriptedEntry : public tqres::SourceSelectionRun {
public:
    explicit ScriptedEntry(EntryScript& script) : m_script(script) {}
    void SetDatabase(std::shared_ptr<tq::CDatabase> database) override { m_database = std::move(database); }
    void SetAllowedKinds(int kinds) override { m_kinds = kinds; }
    // The proposed source is dropped on purpose of the script: GetSelection answers from
    // EntryScript, whatever was set here.
    void SetSelection(int) override {}
    void SetDirectory(std::shared_ptr<tq::CDirectory> directory) override {
        // Set by the call itself and not reset, so it tells that a directory was handed over at
        // some time, not which one.
        m_script.lentDirectory = true;
        m_directory = std::move(directory);
    }
    int DoModal() override {
        // No window is opened here, so a run shows up in this counter and not in
        // desktop().ranDialogs.
        ++m_script.runs;
        return m_script.answer;
    }
    std::shared_ptr<tq::CDataAgent> GetDataAgent() const override { return m_script.agent; }
    std::shared_ptr<tq::CDatabase> GetDatabase() const override { return m_database; }
    int GetAllowedKinds() const override { return m_kinds; }
    int GetSelection() const override { return m_script.selection; }
    std::shared_ptr<tq::CDirectory> GetDirectory() const override { return m_directory; }

private:
    // Held by reference, so changes a test makes to the script between or during runs take effect
    // at once. The script has to outlive this object, which the fixture member does.
    EntryScript& m_script;
    std::shared_ptr<tq::CDatabase> m_database;
    std::shared_ptr<tq::CDirectory> m_directory;
    int m_kinds = 0;
};

class DataSelectionTest : public testsupport::UiTest {
protected:
    EntryScript entry;
    // Makes a new ScriptedEntry at each call, all tied to the fixture's one script. The lambda
    // captures this, so a dialog must not use it after the fixture is gone.
    tqres::SourceSelectionFactory Factory() {
        return [this] { return std::make_unique<ScriptedEntry>(entry); };
    }
    ui::CWinApp& App() { return app; }
    void StoreNumbers(const Strings& numbers) {
        // Without removing the section, entries of an earlier, longer list would remain behind the
        // new ones.
        app.DeleteProfileSection("TestNumber");
        for (std::size_t i = 0; i < numbers.size(); ++i) app.WriteProfileString("TestNumber", std::to_string(i), numbers[i]);
    }
    // Reads the keys 0, 1, 2 and so on up to the first missing one, so it also shows that the list
    // was written without gaps. An empty stored value still counts as an entry; "-" marks a
    // missing one and cannot itself be a stored number.
    Strings StoredNumbers() {
        Strings numbers;
        for (int i = 0;; ++i) {
            std::string value = app.GetProfileString("TestNumber", std::to_string(i), "-");
            if (value == "-") return numbers;
            numbers.push_back(value);
        }
    }
    // Runs the dialog with `script`; answers the result.
    int Run(tqres::CDataSelection& dialog, std::function<void(CDialog&)> script) {
        // The script has to be queued before DoModal, which does not return until the dialog has
        // ended. Where the entry dialog prevents the window from showing, the tests call DoModal
        // directly.
        desktop().ExpectDialog(std::move(script), IDD_DATA_SELECTION);
        return dialog.DoModal();
    }
};

TEST_F(DataSelectionTest, TheStartTakesTheStoredDatabaseWhenAllowedAndTheTitleFromTheSource) {
    struct Case {
        const char* stored;  // nullptr: none
        int allowed;
        const char* selection;
        int kind;
        bool boxEnabled;
        const char* pick;
        const char* title;
    };
    // A stored name counts only if its kind is allowed: comdb gives way to the vehicle database
    // under 260 but is kept under 276. With 4 or 256 a single kind is left, so the box is
    // disabled, and vehdb under 4 ends up as BIODB.
    const Case cases[] = {
        {"comdb", 260, "SS_DB", tq::VEHDB, true, "Make/Model/Year", "QUARV Database Selection"},
        {nullptr, 260, "SS_WEB", tq::VEHDB, true, "Make/Model/Year", "QUARV Web Selection"},
        {"biodb", 260, "SS_WEB", tq::BIODB, true, "Occupant/Dummy", "QUARV Web Selection"},
        {"biodb", 276, "SS_UNKNOWN", tq::BIODB, true, "Occupant/Dummy", "Error - Unknown Selection"},
        {"comdb", 276, "SS_DB", tq::COMDB, true, "Performer/Reference", "QUARV Database Selection"},
        {"vehdb", 4, "SS_DB", tq::BIODB, false, "Occupant/Dummy", "QUARV Database Selection"},
        {"xyz", 256, "SS_DB", tq::VEHDB, false, "Make/Model/Year", "QUARV Database Selection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // The profile lives on through the loop, so the case without a stored name has to delete
        // what the case before it left.
        if (c.stored) app.WriteProfileString("Settings", "Database", c.stored);
        else app.DeleteProfileEntry("Settings", "Database");
        app.WriteProfileString("Settings", "Selection", c.selection);
        tqres::CDataSelection dialog(Factory());
        dialog.SetAllowedKinds(c.allowed);
        // The entry dialog runs first (no agent yet) and answers the source.
        const std::string source = c.selection;
        // The scripted answer is matched to the profile entry, so both places that could supply
        // the source agree on the expected title.
        entry.selection = source == "SS_WEB" ? tqres::SS_WEB : source == "SS_DB" ? tqres::SS_DB : tqres::SS_UNKNOWN;
        Run(dialog, [&](CDialog& d) {
            EXPECT_EQ(d.GetWindowText(), c.title);
            EXPECT_EQ(d.GetDlgItem(IDC_DS_DATABASE)->IsWindowEnabled(), c.boxEnabled);
            EXPECT_EQ(d.GetDlgItemText(IDC_DS_PICK), c.pick);
            EXPECT_TRUE(d.GetDlgItem(IDC_DS_CHANGE_SOURCE)->IsWindowVisible() || !d.IsWindowVisible());
        });
        EXPECT_EQ(dialog.GetDatabase()->GetKind(), c.kind);
    }
}

TEST_F(DataSelectionTest, OkLoadsTheTypedNumberAndWritesTheRecentNumbersNewestFirst) {
    // Of these, 500, 123 and 77 survive: the empty text, the second 500, abc, 0 and 123456 are
    // dropped as empty, duplicate, not a number or outside 1 to 99999. The 9 at index 39 is still
    // found, so missing entries do not end the reading.
    StoreNumbers({"500", "123", "77", "", "500", "abc", "0", "123456"});
    app.WriteProfileString("TestNumber", "39", "9");
    app.WriteProfileString("TestNumber", "40", "8");  // past the forty that are read
    tqres::CDataSelection dialog(Factory());
    dialog.SetAllowedKinds(260);
    EXPECT_EQ(Run(dialog, [this](CDialog& d) {
                  EXPECT_EQ(ComboItems(d, IDC_DS_TESTNO), (Strings{"500", "123", "77", "9"}));
                  EXPECT_EQ(d.GetDlgItemText(IDC_DS_TESTNO), "500");
                  EXPECT_EQ(d.GetDlgItemText(IDC_DS_GROUP), "Select Vehicle Test Number");
                  EXPECT_EQ(ui::testing::ToolTipOf(d, IDC_DS_DATABASE).find("To choose a Database") != std::string::npos, true);
                  EXPECT_NE(ui::testing::ToolTipOf(d, IDC_DS_TESTNO).find("Test Number Range: 1 - 99999"), std::string::npos);
                  EXPECT_TRUE(ui::testing::SavePicture(d, PicturePath("data-selection")));
                  // Item 1 is 123. Choosing it and not the preselected 500 shows that OK loads the
                  // chosen number and moves it to the front.
                  ui::testing::ChooseItem(d, IDC_DS_TESTNO, 1);
                  ui::testing::Click(d, ui::IDOK);
              }),
              ui::IDOK);
    EXPECT_EQ(entry.runs, 1);
    EXPECT_TRUE(entry.lentDirectory);
    EXPECT_EQ(entry.agent->loaded, (std::vector<int>{123}));
    // The list is rewritten from key 0 without holes: 9, read from key 39, now sits at key 3.
    EXPECT_EQ(StoredNumbers(), (Strings{"123", "500", "77", "9"}));
    EXPECT_EQ(app.GetProfileString("Settings", "Database"), "vehdb");

    // The next File Open keeps the agent: no entry dialog, and the loaded number is selected.
    Run(dialog, [](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_DS_TESTNO), "123");
        ui::testing::Click(d, ui::IDCANCEL);
    });
    // Still one run, because the same dialog object kept its agent from the first File Open.
    EXPECT_EQ(entry.runs, 1);
}

TEST_F(DataSelectionTest, FortyStoredNumbersAndANewOneAreAllWrittenAndTheNewestFortyRead) {
    Strings forty;
    for (int i = 1; i <= 40; ++i) forty.push_back(std::to_string(1000 + i));
    StoreNumbers(forty);
    tqres::CDataSelection dialog(Factory());
    Run(dialog, [](CDialog& d) {
        ui::testing::TypeText(d, IDC_DS_TESTNO, "7");
        ui::testing::Click(d, ui::IDOK);
    });
    const Strings stored = StoredNumbers();
    // Writing is not cut at forty: the new 7 and the forty old numbers make 41, with 1040 at key
    // 40. The next run reads keys 0 to 39 and so ends at 1039.
    ASSERT_EQ(stored.size(), 41u);
    EXPECT_EQ(stored.front(), "7");
    EXPECT_EQ(stored.back(), "1040");
    Run(dialog, [](CDialog& d) {
        const Strings items = ComboItems(d, IDC_DS_TESTNO);
        ASSERT_EQ(items.size(), 40u);
        EXPECT_EQ(items.front(), "7");
        EXPECT_EQ(items.back(), "1039");
    });
}

TEST_F(DataSelectionTest, BadTypedNumbersAndAgentFailuresAreShownAndTheDialogStaysOpen) {
    StoreNumbers({"500"});
    tqres::CDataSelection dialog(Factory());
    Run(dialog, [this](CDialog& d) {
        // A leading blank, a trailing letter, an empty text and the values just outside 1 to 99999
        // are refused, so the field is not trimmed or read up to the first bad character.
        for (const char* typed : {" 12", "12a", "", "0", "100000"}) {
            SCOPED_TRACE(typed);
            // Cleared per input, so the count of one below belongs to this input alone.
            desktop().messages.clear();
            ui::testing::TypeText(d, IDC_DS_TESTNO, typed);
            ui::testing::Click(d, ui::IDOK);
            EXPECT_TRUE(d.IsRunning());
            ASSERT_EQ(desktop().messages.size(), 1u);
            EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONERROR);
            EXPECT_FALSE(desktop().messages[0].text.empty());
        }
        EXPECT_EQ(ComboItems(d, IDC_DS_TESTNO), (Strings{"500"}));  // nothing taken over

        desktop().messages.clear();
        // Switched on while the dialog is open. The number 321 is valid, so the failure now comes
        // from the agent and not from the check of the typed text.
        entry.agent->failLoad = true;
        ui::testing::TypeText(d, IDC_DS_TESTNO, "321");
        ui::testing::Click(d, ui::IDOK);
        EXPECT_TRUE(d.IsRunning());
        ASSERT_EQ(desktop().messages.size(), 1u);
        EXPECT_EQ(desktop().messages[0].text, "Test not found.");
        EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONERROR);
        EXPECT_EQ(ComboItems(d, IDC_DS_TESTNO), (Strings{"321", "500"}));  // the attempt put it on top
        ui::testing::Click(d, ui::IDCANCEL);
    });
    // The box had 321 on top, but the profile still has the old list: numbers and database name
    // are written after a successful load.
    EXPECT_EQ(StoredNumbers(), (Strings{"500"}));  // nothing written without a load
    EXPECT_TRUE(app.GetProfileString("Settings", "Database").empty());
}

TEST_F(DataSelectionTest, PickPutsTheChosenNumberOnTopAndFetchesTheListOnlyOnceUnlessReloaded) {
    StoreNumbers({"42", "500"});
    tqres::CDataSelection dialog(Factory());
    dialog.SetAllowedKinds(260);
    Run(dialog, [this](CDialog& d) {
        // The test-selection dialog: take the second test.
        desktop().ExpectDialog(
            [](CDialog& t) {
                // The only make first, then the second year, 2043, which belongs to test 43.
                ui::testing::ChooseItem(t, IDC_VEH_MAKE, 0);
                ui::testing::ChooseItem(t, IDC_VEH_YEAR, 1);
                EXPECT_EQ(t.GetDlgItemText(IDC_VEH_TESTNO), "43");
                ui::testing::Click(t, ui::IDOK);
            },
            IDD_VEH_TEST_SELECT);
        // The click runs the test-selection dialog inside this one and returns after it has
        // closed, so its script had to be queued beforehand.
        ui::testing::Click(d, IDC_DS_PICK);
        EXPECT_EQ(ComboItems(d, IDC_DS_TESTNO), (Strings{"43", "42", "500"}));
        EXPECT_EQ(d.GetDlgItemText(IDC_DS_TESTNO), "43");
        EXPECT_EQ(entry.agent->selectionLoads, 1);

        // Again: the same list; then 42 moves to the top without a second copy.
        desktop().ExpectDialog(
            [](CDialog& t) {
                ui::testing::ChooseItem(t, IDC_VEH_YEAR, 0);
                ui::testing::Click(t, ui::IDOK);
            },
            IDD_VEH_TEST_SELECT);
        ui::testing::Click(d, IDC_DS_PICK);
        // The count stays at 1, as the rows fetched for the first pick are used again.
        EXPECT_EQ(entry.agent->selectionLoads, 1);
        EXPECT_EQ(ComboItems(d, IDC_DS_TESTNO), (Strings{"42", "43", "500"}));
        EXPECT_TRUE(entry.agent->loaded.empty());  // nothing is loaded before OK

        // Reload fetches again and is cleared; a failure is shown and no dialog runs.
        entry.agent->failSelection = true;
        // Without the tick the rows already fetched would be used, and the failure set above would
        // not be reached.
        d.CheckDlgButton(IDC_DS_RELOAD, 1);
        ui::testing::Click(d, IDC_DS_PICK);
        EXPECT_EQ(entry.agent->selectionLoads, 2);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_DS_RELOAD), 0);
        ASSERT_EQ(desktop().messages.size(), 1u);
        EXPECT_EQ(desktop().messages[0].text, "The test list cannot be read.");
        EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONERROR);
        // No script was queued for this pick, so a test-selection dialog opened after the failed
        // fetch would be listed here.
        EXPECT_TRUE(desktop().unexpectedDialogs.empty());
        // The failed reload left 42 on top of the list, and this is the number OK loads.
        ui::testing::Click(d, ui::IDOK);
    });
    EXPECT_EQ(entry.agent->loaded, (std::vector<int>{42}));
}

TEST_F(DataSelectionTest, TheEntryDialogDecidesWhetherTheDialogShowsAtAll) {
    // Cancelled at the first File Open: cancelled without showing the dialog.
    entry.answer = ui::IDCANCEL;
    tqres::CDataSelection dialog(Factory());
    // Called without a queued script, because the window must not appear when the entry dialog is
    // cancelled.
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    EXPECT_TRUE(desktop().ranDialogs.empty());
    EXPECT_FALSE(dialog.GetDataAgent());

    // Local files: the entry dialog loaded the test; every File Open ends at once.
    entry.answer = ui::IDOK;
    entry.selection = tqres::SS_FILE;
    app.WriteProfileString("Settings", "Selection", "SS_FILE");
    for (int run = 1; run <= 2; ++run) {
        EXPECT_EQ(dialog.DoModal(), ui::IDOK);
        // The cancelled run was the first, so the counter goes to 2 and then 3. Unlike with a
        // database source, the agent already held does not spare the entry dialog.
        EXPECT_EQ(entry.runs, 1 + run);
    }
    EXPECT_TRUE(desktop().ranDialogs.empty());
    EXPECT_EQ(dialog.GetDataAgent(), entry.agent);

    // Change Source Selection: Cancel ends the dialog and keeps the agent; OK takes the new one
    // and empties the test lists.
    entry.selection = tqres::SS_WEB;
    app.WriteProfileString("Settings", "Selection", "SS_WEB");
    tqres::CDataSelection web(Factory());
    Run(web, [](CDialog&) {});  // gets its agent
    const auto first = web.GetDataAgent();
    // A placeholder row that makes it visible whether a change of source keeps or empties the
    // list.
    web.VehicleTests().Selections.push_back(std::make_shared<tq::veh::CSelection>());
    entry.answer = ui::IDCANCEL;
    // The dialog already has its agent, so the cancelling answer is met through the button and not
    // at the start.
    EXPECT_EQ(Run(web, [](CDialog& d) { ui::testing::Click(d, IDC_DS_CHANGE_SOURCE); }), ui::IDCANCEL);
    EXPECT_EQ(web.GetDataAgent(), first);
    EXPECT_EQ(web.VehicleTests().Selections.size(), 1u);

    entry.answer = ui::IDOK;
    // A second agent object, so that the comparison below can tell a replaced agent from the kept
    // one.
    entry.agent = std::make_shared<FakeAgent>();
    entry.selection = tqres::SS_DB;
    // With OK the same window goes on running and takes the title of the new source; the scripted
    // cancel above had ended it.
    Run(web, [](CDialog& d) {
        ui::testing::Click(d, IDC_DS_CHANGE_SOURCE);
        EXPECT_TRUE(d.IsRunning());
        EXPECT_EQ(d.GetWindowText(), "QUARV Database Selection");
    });
    EXPECT_EQ(web.GetDataAgent(), entry.agent);
    EXPECT_TRUE(web.VehicleTests().Selections.empty());
}

}  // namespace

}  // namespace dataselection_uitest
