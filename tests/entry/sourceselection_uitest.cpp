// The entry-source dialog: the entry mode from the installation, the layouts, the user-name rule,
// the database list and the local-file source with its recent lists.
#include <QtWidgets/QWidget>

#include <filesystem>

#include "agents/DataAgentFile.h"
#include "agents/Directory.h"
#include "records/values/Database.h"
#include "entry/WebAgentSettings.h"
#include "platform/ui/FolderBrowser.h"
#include "platform/ui/Text.h"
#include "signal/File.h"
#include "tests/entry/SourceFixture.h"
#include "tools/SampleTest.h"

namespace {

using testsupport::SourceSelectionTest;
using tqres::CSourceSelection;

// One row of the mode table: the fields up to online describe the machine, those from mode on what
// the dialog must make of it.
struct ModeCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest demands.
    const char* name;
    bool marker;
    const char* drives;
    // The letters among drives that hold a store. With drives "CEGQ" and stores "EG" the dialog
    // settles on E, the first of them.
    const char* stores;
    bool workingDirectoryKnown;
    bool online;
    char mode;
    // '0' stands for no store drive found.
    char storeDrive;
    const char* message;  // start of the one message shown, "" none
    bool webShown, databaseShown, filesShown;
    // 1 is the database source and 2 the web source, as the radio button check in the test shows.
    int selection;
};

class EntryModes : public SourceSelectionTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(EntryModes, TheInstallationDecidesTheModeAndItsLayout) {
    const ModeCase& c = GetParam();
    // The machine is set up before the dialog is constructed, so the outcome does not depend on
    // whether construction or start-up reads it.
    Installation(c.marker);
    Drives(c.drives, c.stores);
    // An empty working directory is how the fake system says that it is unknown; this leads to
    // mode W even with marker and store present.
    if (!c.workingDirectoryKnown) env.system.workingDirectory.clear();
    env.system.networkConnected = c.online;
    // Set for online rows too, where no message may quote it. The offline in-house row expects
    // this text at the end of its message.
    env.system.networkFailure = "No network interface other than the loopback is up.";
    CSourceSelection dlg;
    Run(dlg, [&](CSourceSelection& d) {
        EXPECT_EQ(d.GetEntryMode(), c.mode);
        EXPECT_EQ(d.GetStoreDrive(), c.storeDrive);
        EXPECT_EQ(d.GetSelection(), c.selection);
        EXPECT_EQ(Shown(d, IDC_SOURCE_WEB), c.webShown);
        EXPECT_EQ(Shown(d, IDC_SOURCE_DATABASE), c.databaseShown);
        EXPECT_EQ(Shown(d, IDC_SOURCE_FILES), c.filesShown);
        // No row starts on the files source, so a selection other than 1 means the web button.
        EXPECT_EQ(d.IsDlgButtonChecked(c.selection == 1 ? IDC_SOURCE_DATABASE : IDC_SOURCE_WEB), 1);
        EXPECT_EQ(Shown(d, IDC_SOURCE_USER), c.selection == 1);
        EXPECT_EQ(Shown(d, IDC_SOURCE_CHANGE_PASSWORD), c.selection == 1);
        // The drive controls stay hidden whatever the mode, and the path box is hidden because the
        // files source is not selected at the start.
        EXPECT_FALSE(Shown(d, IDC_SOURCE_DRIVE));
        EXPECT_FALSE(Shown(d, IDC_SOURCE_DRIVE_LABEL));
        EXPECT_TRUE(Shown(d, IDC_SOURCE_DATABASE_LIST));
        EXPECT_TRUE(Shown(d, ui::IDOK));
        EXPECT_FALSE(Shown(d, IDC_SOURCE_PATH));
        EXPECT_EQ(d.GetWindowText(), c.mode == 'W' ? "QUARV JEX R&D Database, Halvern"
                                                   : "Entry Selection, QUARV JEX, Halvern");
        const std::string name = c.name;
        // These three rows end in modes A, B and W, so the pictures get three different names and
        // do not overwrite one another.
        if (name == "InHouse" || name == "NoMarker" || name == "NoWorkingDirectory") {
            EXPECT_TRUE(ui::testing::SavePicture(d, PicturePath(std::string("entry-source-mode-") + c.mode)));
        }
        if (c.mode == 'A' && !c.online) {
            // The files radio stands where the web radio stands online.
            ui::CRect files, web;
            d.GetDlgItem(IDC_SOURCE_FILES)->GetWindowRect(&files);
            d.GetDlgItem(IDC_SOURCE_WEB)->GetWindowRect(&web);
            EXPECT_EQ(files.left, web.left);
        }
    });
    // A row without a message has an empty string, whose first character is the terminating zero.
    if (*c.message) {
        ASSERT_EQ(desktop().messages.size(), 1u);
        // rfind with position 0 can match at the very start alone, which makes this a prefix test.
        // The rows need not spell out long messages.
        EXPECT_EQ(desktop().messages[0].text.rfind(c.message, 0), 0u) << desktop().messages[0].text;
    } else {
        // The streamed text is evaluated on failure alone, so messages[0] is not touched while the
        // list is empty.
        EXPECT_TRUE(desktop().messages.empty()) << desktop().messages[0].text;
    }
    EXPECT_EQ(Setting("Settings", "Drive"), c.storeDrive == '0' ? "<none>" : std::string(1, c.storeDrive));
    // Without a store drive the directory's root falls back to Q, so '0' gives "Q:\" and 'E' gives
    // "E:\".
    EXPECT_EQ(dlg.GetDirectory()->GetRoot(), std::string(1, c.storeDrive == '0' ? 'Q' : c.storeDrive) + ":\\");
}

// Mode A needs the marker, a store drive and a known working directory. A missing marker or store
// gives B, an unknown working directory W. Being offline hides the web source in mode A, where the
// database remains, but not in mode B, which still starts on the web source after its message.
INSTANTIATE_TEST_SUITE_P(
    Installations, EntryModes,
    ::testing::Values(
        ModeCase{"InHouse", true, "CEGQ", "EG", true, true, 'A', 'E', "", true, true, true, 1},
        ModeCase{"InHouseOffline", true, "Q", "Q", true, false, 'A', 'Q',
                 "Failure To Open Internet Connection:\nError Message: \nNo network interface other than the loopback is up.",
                 false, true, true, 1},
        ModeCase{"NoMarker", false, "Q", "Q", true, true, 'B', '0', "", true, false, true, 2},
        ModeCase{"MarkerWithoutStore", true, "CD", "", true, true, 'B', '0', "Fails to find the dirve", true, false, true, 2},
        ModeCase{"MarkerWithoutDrives", true, "", "", true, true, 'B', '0', "GetCurrentDrives failed", true, false, true, 2},
        ModeCase{"OfflineOutside", false, "", "", true, false, 'B', '0', "Failure To Open Internet Connection:", true, false, true, 2},
        ModeCase{"NoWorkingDirectory", true, "Q", "Q", false, false, 'W', '0', "", true, false, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SourceSelectionTest, TheStoreDriveMessageNamesTheShareWithItsQuotationMarks) {
    // The share must be in the profile before the dialog opens, as the message quotes it twice.
    app.WriteProfileString(tqres::kInstallationSection, tqres::kStoreShareEntry, "\\\\files.example.net\\store");
    Installation(true);
    // A marker with drives but no store among them is the combination that brings up this message.
    Drives("C", "");
    CSourceSelection dlg;
    Run(dlg, [](CSourceSelection&) {});
    ASSERT_EQ(desktop().messages.size(), 1u);
    // \x93 and \x94 are the curly quotation marks of Windows-1252, which FromData converts to the
    // program's text. The literal is split after \x93 where the next letter is a hex digit, as in
    // "Computer", "Drive" and "Finish"; otherwise the escape would swallow that letter. "Tools"
    // needs no split.
    const std::string expected = ui::FromData(
        "Fails to find the dirve accommodating UDS files.\n\r"
        "The WEB entry is selected automatically.\n\r\n\r"
        "Try to map a drive with \x93\\\\files.example.net\\store\x94 in the way below:\n\r"
        "1. Open \x93" "Computer\x94.\n\r"
        "2. Click on the \x93Tools\x94 tab and select \x93Map network drive\x94; then a dialog box pops up.\n\r"
        "3. In the \x93" "Drive:\x94 select your favorite drive letter from the drop-down list.\n\r"
        "4. In the \x93" "Folder:\x94 enter path: \x93\\\\files.example.net\\store\x94 into the edit-box.\n\r"
        "5. Click on \x93" "Finish\x94.\n\r\n\r"
        "If above mapping fails again and your computer has been restarted, it means the server is down;\n\r"
        "please call or email the server administrator or related staff.\n\r");
    EXPECT_EQ(desktop().messages[0].text, expected);
    // Zero means that the box was raised without an icon flag.
    EXPECT_EQ(desktop().messages[0].Icon(), 0u);
    // Makes sure that the expected text itself was converted; otherwise two unconverted strings
    // could compare equal above.
    EXPECT_NE(expected.find("\u201c"), std::string::npos);
}

TEST_F(SourceSelectionTest, TheToolTipsNameTheDatabaseLogon) {
    InHouse();
    CSourceSelection dlg;
    Run(dlg, [](CSourceSelection& d) {
        EXPECT_TRUE(d.GetToolTip().IsBalloon());
        EXPECT_EQ(d.GetToolTip().GetToolText(d.GetDlgItem(IDC_SOURCE_USER)),
                  "User Name: \nTo login into the QUARV R&D Database");
        EXPECT_EQ(d.GetToolTip().GetToolText(d.GetDlgItem(IDC_SOURCE_PASSWORD)),
                  "Password: \nTo login into the QUARV R&D Database");
    });
}

TEST_F(SourceSelectionTest, SpecialUsersAreOfferedTheInstanceList) {
    // The in-house setup starts on the database source, where the logon fields that carry these
    // lists and focus rules are shown.
    InHouse();
    // A stored name is filled in when the dialog opens, so the instance list must appear without
    // typing.
    app.WriteProfileString("Settings", "UserName", "vehdb");
    CSourceSelection dlg;
    Run(dlg, [&](CSourceSelection& d) {
        EXPECT_TRUE(Shown(d, IDC_SOURCE_INSTANCE));
        EXPECT_EQ(d.GetDlgItemText(IDC_SOURCE_INSTANCE), tqres::kDefaultInstance1);
        // The name is already there, which leaves the password as the first empty field.
        EXPECT_EQ(ui::CWnd::GetFocus(), d.GetDlgItem(IDC_SOURCE_PASSWORD));
        // A value different from the default makes a reset visible: it must survive the same name
        // with blanks and give way to another special name.
        d.SetDlgItemText(IDC_SOURCE_INSTANCE, "other");
        ui::testing::TypeText(d, IDC_SOURCE_USER, " vehdb ");  // blanks do not hide it, nor reset it
        EXPECT_TRUE(Shown(d, IDC_SOURCE_INSTANCE));
        EXPECT_EQ(d.GetDlgItemText(IDC_SOURCE_INSTANCE), "other");
        ui::testing::TypeText(d, IDC_SOURCE_USER, tqres::kDefaultSpecialUser1);  // a new name resets it
        EXPECT_TRUE(Shown(d, IDC_SOURCE_INSTANCE));
        EXPECT_EQ(d.GetDlgItemText(IDC_SOURCE_INSTANCE), tqres::kDefaultInstance1);
        ui::testing::TypeText(d, IDC_SOURCE_USER, "Vehdb");  // case-sensitive
        EXPECT_FALSE(Shown(d, IDC_SOURCE_INSTANCE));
        ui::testing::TypeText(d, IDC_SOURCE_USER, "");
        EXPECT_FALSE(Shown(d, IDC_SOURCE_INSTANCE));
        // The instance list stays shown whatever source is chosen.
        ui::testing::TypeText(d, IDC_SOURCE_USER, "vehdb");
        // Checking the radio button by code sets its state; the click handler is called separately
        // to switch the layout.
        d.CheckRadioButton(IDC_SOURCE_WEB, IDC_SOURCE_FILES, IDC_SOURCE_FILES);
        d.OnBnClickedFiles();
        EXPECT_TRUE(Shown(d, IDC_SOURCE_INSTANCE));
        EXPECT_FALSE(Shown(d, IDC_SOURCE_USER));
    });
}

TEST_F(SourceSelectionTest, ReadingTheLogonPlacesTheFocusOnTheFirstEmptyField) {
    InHouse();
    CSourceSelection dlg;
    Run(dlg, [&](CSourceSelection& d) {
        EXPECT_EQ(ui::CWnd::GetFocus(), d.GetDlgItem(IDC_SOURCE_USER));
        ui::testing::TypeText(d, IDC_SOURCE_USER, "someone");
        // The name is filled but the password is not: OK must neither close the dialog nor
        // complain, just move the focus.
        ui::testing::Click(d, ui::IDOK);
        EXPECT_FALSE(d.HasEnded());
        EXPECT_EQ(ui::CWnd::GetFocus(), d.GetDlgItem(IDC_SOURCE_PASSWORD));
        // Now both fields are empty, and the name wins because it comes first.
        ui::testing::TypeText(d, IDC_SOURCE_USER, "");
        ui::testing::Click(d, ui::IDOK);
        EXPECT_EQ(ui::CWnd::GetFocus(), d.GetDlgItem(IDC_SOURCE_USER));
    });
    EXPECT_TRUE(desktop().messages.empty());
    // "Drive" is written, empty, by every OK on the database source; "UserName" only by a logon.
    EXPECT_EQ(Setting("Settings", "Drive"), "");
    EXPECT_EQ(Setting("Settings", "UserName"), "<none>");
    EXPECT_EQ(Setting("Settings", "Selection"), "<none>");
    // Without a completed logon the caller gets no agent.
    EXPECT_FALSE(dlg.GetDataAgent());
}

TEST_F(SourceSelectionTest, PasswordsWithReservedCharactersAreNeverSent) {
    InHouse();
    CSourceSelection dlg;
    // The answer is queued before the dialog runs, since the question box appears in the middle of
    // the click on OK. IDNO declines the password change.
    desktop().AnswerNextMessages({ui::IDNO});
    Run(dlg, [&](CSourceSelection& d) {
        ui::testing::TypeText(d, IDC_SOURCE_USER, "someone");
        // The @ in the middle is one of the three characters named in the message.
        ui::testing::TypeText(d, IDC_SOURCE_PASSWORD, "a@b");
        ui::testing::Click(d, ui::IDOK);
        EXPECT_FALSE(d.HasEnded());
        EXPECT_EQ(d.GetDlgItemText(IDC_SOURCE_PASSWORD), "");
        EXPECT_EQ(ui::CWnd::GetFocus(), d.GetDlgItem(IDC_SOURCE_PASSWORD));
    });
    ASSERT_EQ(desktop().messages.size(), 1u);
    // Compared letter by letter, so the spelling and line breaks here must match the dialog's text
    // exactly.
    EXPECT_EQ(desktop().messages[0].text,
              "Please do not use any of the following speical \ncharacters in your password.\n @, \", /\n\n"
              "You must change your password before using the \napplication Torvel\n\n"
              "YES: To change password.\nNO: To not change password.");
    EXPECT_EQ(desktop().messages[0].type, ui::MB_YESNO | ui::MB_ICONWARNING);
    // No agent was created, which shows that OK stopped ahead of the logon.
    EXPECT_FALSE(dlg.GetDatabaseAgent());
}

struct ListCase {
    // A sum of kind bits: Vehicle 256, Component 16 and Biomechanics 4. So 260 = 256 + 4 offers
    // two names and 276 = 256 + 16 + 4 offers three.
    int allowed;
    int databaseKind;
    // In the order shown in the box, which is alphabetical and not that of the bits.
    std::vector<std::string> entries;
    std::string selected;
    // True when there is a choice to make; a single entry leaves the box disabled.
    bool enabled;
};

TEST_F(SourceSelectionTest, TheDatabaseListOffersTheAllowedKinds) {
    const ListCase cases[] = {
        {260, tq::VEHDB, {"Biomechanics", "Vehicle"}, "Vehicle", true},
        {256, tq::VEHDB, {"Vehicle"}, "Vehicle", false},
        {276, tq::COMDB, {"Biomechanics", "Component", "Vehicle"}, "Component", true},
        {4, tq::VEHDB, {"Biomechanics"}, "Biomechanics", false},  // not allowed: the first, disabled
    };
    Installation(false);
    for (const ListCase& c : cases) {
        // A new database and dialog for each row keep one row's choice from leaking into the next.
        auto database = std::make_shared<tq::CDatabase>();
        database->SetKind(c.databaseKind);
        CSourceSelection dlg;
        dlg.SetDatabase(database);
        dlg.SetAllowedKinds(c.allowed);
        Run(dlg, [&](CSourceSelection& d) {
            EXPECT_EQ(BoxEntries(d, IDC_SOURCE_DATABASE_LIST), c.entries) << c.allowed;
            EXPECT_EQ(d.GetDlgItemText(IDC_SOURCE_DATABASE_LIST), c.selected) << c.allowed;
            EXPECT_EQ(d.GetDlgItem(IDC_SOURCE_DATABASE_LIST)->IsWindowEnabled(), c.enabled) << c.allowed;
        });
        // Filling the box must not write back. In the last row it shows Biomechanics while the
        // database object still says VEHDB.
        EXPECT_EQ(database->GetKind(), c.databaseKind);
    }
}

TEST_F(SourceSelectionTest, ChoosingADatabaseChangesTheCallersObjectsAtOnce) {
    Installation(false);
    auto database = std::make_shared<tq::CDatabase>();
    auto directory = std::make_shared<tq::CDirectory>();
    CSourceSelection dlg;
    dlg.SetDatabase(database);
    dlg.SetDirectory(directory);
    Run(dlg, [&](CSourceSelection& d) {
        // Entry 0 is Biomechanics, as the box is sorted by name.
        ui::testing::ChooseItem(d, IDC_SOURCE_DATABASE_LIST, 0);
        // Cancel does not undo the choice: the caller's database and directory keep the new kind,
        // though no agent is made.
        ui::testing::Click(d, ui::IDCANCEL);
    });
    EXPECT_EQ(database->GetKind(), tq::BIODB);
    EXPECT_EQ(dlg.GetDatabase(), database);
    EXPECT_NE(directory->GetUdsPath().find("biodb"), std::string::npos) << directory->GetUdsPath();
    EXPECT_FALSE(dlg.GetDataAgent());
    // The name must match exactly; a lower-case "vehicle" and an empty name both fall through to
    // 2.
    for (const auto& [name, kind] : std::vector<std::pair<std::string, int>>{
             {"Vehicle", 256}, {"Biomechanics", 4}, {"Component", 16}, {"vehicle", 2}, {"", 2}})
        EXPECT_EQ(CSourceSelection::KindFromName(name), kind) << name;
}

// ---- local files ----------------------------------------------------------------------------------

class LocalFiles : public SourceSelectionTest {
protected:
    // Without the marker these tests avoid the search for a store drive and its message.
    void SetUp() override { Installation(false); }
    // A folder holding a small sample test.
    std::string TestFolder(const std::string& name) {
        const std::string folder = Folder(name);
        sample::Options options;
        // Two channels of 50 samples keep the sample quick to write while giving the agent a real
        // test to load.
        options.channels = 2;
        options.samples = 50;
        sample::WriteSampleTest(folder, options);
        return folder;
    }
    void StoreFolders(const std::vector<std::string>& folders) {
        // Profile entries count from 1: folders[0] is stored as FileData1.
        for (std::size_t i = 0; i < folders.size(); ++i)
            app.WriteProfileString("FileDataSettings", "FileData" + std::to_string(i + 1), folders[i]);
    }
    std::vector<std::string> StoredFolders() {
        std::vector<std::string> folders;
        // Reads as the dialog does, up to the first empty entry; the bound of 20 caps the result
        // at 19 folders.
        for (int n = 1; n < 20; ++n) {
            const std::string v = app.GetProfileString("FileDataSettings", "FileData" + std::to_string(n), "");
            if (v.empty()) break;
            folders.push_back(v);
        }
        // Counting the whole section catches stale entries that lie behind a gap, which the loop
        // above would miss.
        EXPECT_EQ(app.GetProfileEntries("FileDataSettings").size(), folders.size());
        return folders;
    }
    static void ChooseFiles(CSourceSelection& d) {
        // Checking the button does not run its handler, so the layout is switched by the direct
        // call that follows.
        d.CheckRadioButton(IDC_SOURCE_WEB, IDC_SOURCE_FILES, IDC_SOURCE_FILES);
        d.OnBnClickedFiles();
    }
};

TEST_F(LocalFiles, OkLoadsTheTestOfTheSelectedFolderAndPutsItFirst) {
    const std::string a = TestFolder("A"), b = TestFolder("B"), c = TestFolder("C");
    StoreFolders({a, b, c});
    CSourceSelection dlg;
    const int result = Run(dlg, [&](CSourceSelection& d) {
        ChooseFiles(d);
        EXPECT_EQ(d.GetSelection(), tqres::SS_FILE);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_SOURCE_FOLDER_KIND), 1);
        // The doubled ampersand is the label's escape for a visible one; a single one would mark a
        // shortcut key.
        EXPECT_EQ(d.GetDlgItemText(IDC_SOURCE_FOLDER_KIND), "EV5 && ASCII Signal data");
        EXPECT_EQ(d.GetDlgItemText(IDC_SOURCE_BROWSE), "Select: Directory");
        EXPECT_TRUE(Shown(d, IDC_SOURCE_PATH));
        EXPECT_FALSE(Shown(d, IDC_SOURCE_ZIP_KIND));
        EXPECT_EQ(BoxEntries(d, IDC_SOURCE_PATH), (std::vector<std::string>{a, b, c}));
        EXPECT_EQ(d.GetDlgItemText(IDC_SOURCE_PATH), a);
        EXPECT_TRUE(ui::testing::SavePicture(d, PicturePath("entry-source-local-files")));
        // Picks B, the second folder, so that moving it to the front is a visible change.
        ui::testing::ChooseItem(d, IDC_SOURCE_PATH, 1);
        ui::testing::Click(d, ui::IDOK);
    });
    EXPECT_EQ(result, ui::IDOK);
    EXPECT_TRUE(desktop().messages.empty()) << desktop().messages[0].text;
    // The used folder leads and the others follow from last to first: from A, B, C with B chosen,
    // C comes before A.
    EXPECT_EQ(StoredFolders(), (std::vector<std::string>{b, c, a}));
    ASSERT_TRUE(dlg.GetDataAgent());
    // The data agent handed out is the file agent itself, not a second object.
    EXPECT_EQ(dlg.GetDataAgent(), dlg.GetFileAgent());
    auto agent = std::dynamic_pointer_cast<tq::CDataAgentFile>(dlg.GetDataAgent());
    ASSERT_TRUE(agent);
    EXPECT_EQ(agent->GetTestFile()->GetPath(), b);
    EXPECT_TRUE(agent->GetVehicleTest());
    EXPECT_EQ(dlg.GetSelection(), tqres::SS_FILE);
    // The source is stored by its name, not as a number.
    EXPECT_EQ(Setting("Settings", "Selection"), "SS_FILE");
}

TEST_F(LocalFiles, ATypedFolderJoinsTheBoxAndLeadsTheList) {
    // D alone holds a test; A, B and C need just to exist in order to be kept in the list.
    const std::string a = Folder("A"), b = Folder("B"), c = Folder("C"), d = TestFolder("D");
    StoreFolders({a, b, c});
    CSourceSelection dlg;
    Run(dlg, [&](CSourceSelection& s) {
        ChooseFiles(s);
        TypePath(s, d);
        ui::testing::Click(s, ui::IDOK);
        // The typed folder is added at the end of the box, and the box then shows its first entry
        // again although D was the one loaded.
        EXPECT_EQ(BoxEntries(s, IDC_SOURCE_PATH), (std::vector<std::string>{a, b, c, d}));
        EXPECT_EQ(s.GetDlgItemText(IDC_SOURCE_PATH), a);
    });
    EXPECT_TRUE(desktop().messages.empty()) << desktop().messages[0].text;
    // D was used and comes first, then the box's other entries backwards: C, B, A.
    EXPECT_EQ(StoredFolders(), (std::vector<std::string>{d, c, b, a}));
    EXPECT_TRUE(dlg.GetDataAgent());
}

TEST_F(LocalFiles, StoredEntriesAreReadUpToTheFirstEmptyOneAndDeletedFoldersDropped) {
    const std::string a = Folder("A"), b = Folder("B"), c = Folder("C"), gone = Folder("gone");
    // Created and then removed, so the path is well formed but leads nowhere.
    std::filesystem::remove(tmp.path() / "gone");
    struct Case {
        std::vector<std::string> stored;
        std::vector<std::string> loaded;
    };
    // A deleted folder is skipped and reading goes on, while an empty entry ends it, so C is lost
    // in the second row. Of equal entries just neighbours are merged: A, A, B becomes A, B, but A,
    // B, A stays whole.
    const Case cases[] = {
        {{a, gone, c}, {a, c}},
        {{a, "", c}, {a}},
        {{a, a, b}, {a, b}},
        {{a, b, a}, {a, b, a}},
    };
    for (const Case& k : cases) {
        // Without this, entries of a longer earlier row would survive behind a shorter one and be
        // read as well.
        app.DeleteProfileSection("FileDataSettings");
        StoreFolders(k.stored);
        CSourceSelection dlg;
        Run(dlg, [](CSourceSelection&) {});
        EXPECT_EQ(dlg.GetRecentFolders(), k.loaded);
    }
    // The next OK writes the list back whole, renumbered, with the used folder first.
    app.DeleteProfileSection("FileDataSettings");
    StoreFolders({a, gone, c});
    CSourceSelection dlg;
    Run(dlg, [&](CSourceSelection& s) {
        ChooseFiles(s);
        ui::testing::Click(s, ui::IDOK);  // A, which holds no test: the load fails
        EXPECT_FALSE(s.HasEnded());
    });
    // The list is saved although the load failed, and the deleted folder is gone from it.
    EXPECT_EQ(StoredFolders(), (std::vector<std::string>{a, c}));
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONERROR);
    // The file agent is created before the load, but it becomes the data agent only once the load
    // succeeds.
    EXPECT_TRUE(dlg.GetFileAgent());
    EXPECT_FALSE(dlg.GetDataAgent());
}

TEST_F(LocalFiles, PathsThatAreNoFoldersKeepTheDialogOpen) {
    // An existing file is the tricky case: the path is there but is no folder.
    const std::string file = tmp.write("plain.txt", "x");
    const std::string missing = tmp.dir() + "missing";
    struct Case {
        std::string typed;
        std::string message;
    };
    const Case cases[] = {
        {"", "Path is empty.  Please choose a valid path."},
        {missing, "Invalid Directory: " + missing + "/  Please choose a valid path."},
        {file, "Invalid Directory: " + file + "/  Please choose a valid path."},
    };
    for (const Case& c : cases) {
        // Messages pile up over the loop, and the check below expects exactly one per row.
        desktop().messages.clear();
        CSourceSelection dlg;
        Run(dlg, [&](CSourceSelection& s) {
            ChooseFiles(s);
            TypePath(s, c.typed);
            ui::testing::Click(s, ui::IDOK);
            EXPECT_FALSE(s.HasEnded());
        });
        ASSERT_EQ(desktop().messages.size(), 1u) << c.typed;
        EXPECT_EQ(desktop().messages[0].text, c.message);
        EXPECT_EQ(desktop().messages[0].Icon(), 0u);
        // The path is checked before an agent is made or the recent list written, so a refused
        // path leaves no trace.
        EXPECT_FALSE(dlg.GetFileAgent());
        EXPECT_EQ(app.GetProfileEntries("FileDataSettings").size(), 0u);
    }
}

TEST_F(LocalFiles, TheZipListIsWrittenBackAsLoaded) {
    const std::string a = TestFolder("A");
    const std::string zip = tmp.write("tests.zip", "PK");
    // Entries 1, 3 and 4 name the same existing file and entry 2 a missing one. Dropping the
    // missing one makes the equal entries neighbours, and they shrink to one.
    app.WriteProfileString("ZipDataSettings", "ZipData1", zip);
    app.WriteProfileString("ZipDataSettings", "ZipData2", tmp.dir() + "gone.zip");
    app.WriteProfileString("ZipDataSettings", "ZipData3", zip);
    app.WriteProfileString("ZipDataSettings", "ZipData4", zip);
    StoreFolders({a});
    CSourceSelection dlg;
    Run(dlg, [&](CSourceSelection& s) {
        EXPECT_EQ(s.GetRecentZipFiles(), (std::vector<std::string>{zip}));
        ChooseFiles(s);
        ui::testing::Click(s, ui::IDOK);
    });
    // OK on a folder rewrites the zip section too; one entry left means that the old numbers 2 to
    // 4 were cleared.
    EXPECT_EQ(app.GetProfileEntries("ZipDataSettings").size(), 1u);
    EXPECT_EQ(app.GetProfileString("ZipDataSettings", "ZipData1", ""), zip);
}

TEST_F(LocalFiles, BrowsingAddsTheChosenFolderOnceAndSelectsIt) {
    const std::string a = Folder("A"), b = Folder("B");
    StoreFolders({a});
    // With a main window behind the dialog, the picker belongs to the dialog.
    QWidget mainWidget;
    ui::CWnd mainWnd;
    mainWnd.Attach(&mainWidget, 0, nullptr);
    // Both the application's pointer and the library's main window are set, to offer the picker
    // another possible parent than the dialog.
    app.m_pMainWnd = &mainWnd;
    ui::SetMainWnd(&mainWnd);
    CSourceSelection dlg;
    Run(dlg, [&](CSourceSelection& s) {
        ChooseFiles(s);
        // B is new to the box and A is in it already, so the loop covers adding and plain
        // selecting.
        for (const std::string& chosen : {b, a}) {
            desktop().ExpectDialog([&](ui::CDialog& picker) {
                EXPECT_EQ(picker.GetWindowText().empty(), false);
                EXPECT_EQ(picker.GetSafeHwnd()->parentWidget(), s.GetSafeHwnd());
                // The cast throws if another dialog turns up. Folder paths here end in a
                // separator, which is cut off for the picker; the box must show the path with it
                // again.
                dynamic_cast<ui::CFolderBrowserDlg&>(picker).SetSelection(chosen.substr(0, chosen.size() - 1));
                ui::testing::Click(picker, ui::IDOK);
            }, ui::IDD_FOLDER_BROWSER);
            // The picker is modal and runs inside this click, so its handler had to be queued
            // first.
            ui::testing::Click(s, IDC_SOURCE_BROWSE);
            EXPECT_EQ(s.GetDlgItemText(IDC_SOURCE_PATH), chosen);
        }
        // B went in ahead of A, and choosing A did not add it a second time.
        EXPECT_EQ(BoxEntries(s, IDC_SOURCE_PATH), (std::vector<std::string>{b, a}));
    });
    // Both pointers refer to locals of this test and are cleared before those are destroyed;
    // Detach then parts the window from its widget.
    ui::SetMainWnd(nullptr);
    app.m_pMainWnd = nullptr;
    mainWnd.Detach();
    EXPECT_EQ(app.GetProfileEntries("FileDataSettings").size(), 1u);  // unchanged until OK
}

}  // namespace
