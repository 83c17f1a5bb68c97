/*
 * Lets the user choose a database and a test number and has a data agent load that test. The agent
 * comes from a separate source selection, run at the start if needed and again on request;
 * database, allowed kinds and selection go into it and are taken back when it is confirmed. The
 * number can be typed, taken from the recent list or picked in one of three dialogs whose lists
 * are kept between uses. OnBnClickedOk ends the dialog only after the test has loaded, while a
 * file source ends it at once.
 */
#include "entry/DataSelection.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <stdexcept>

#include "agents/DataAgent.h"
#include "agents/Directory.h"
#include "entry/Profile.h"
#include "entry/Text.h"
#include "platform/ui/App.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Services.h"
#include "records/values/Database.h"
#include "records/values/TestNumber.h"
#include "res/DialogTemplate.h"
#include "res/Resource.h"
#include "signal/Conversions.h"
#include "signal/ErrorText.h"

namespace tqres {

namespace {

constexpr int kRecentNumbersRead = 40;

// These texts are also what OnCbnSelchangeDatabase compares with to get back from a combo box
// entry to a kind, so both must use the same constants.
const char* KindName(int kind) {
    switch (kind) {
    case tq::BIODB: return tq::kBiomechanicsText;
    case tq::COMDB: return tq::kComponentText;
    default: return tq::kVehicleText;
    }
}

}  // namespace

SourceSelectionRun::~SourceSelectionRun() = default;

CDataSelection::CDataSelection(SourceSelectionFactory sources, ui::CWnd* parent)
    : ui::CDialog(res::Dialog(IDD_DATA_SELECTION), parent),
      m_sources(std::move(sources)),
      m_database(std::make_shared<tq::CDatabase>()),
      m_directory(std::make_shared<tq::CDirectory>()),
      m_testNumber(std::make_shared<tq::CTestNumber>()) {
    // OK goes to the dialog's own handler, so a number that is refused or a test that fails to
    // load keeps the dialog open.
    MapCommand(ui::IDOK, ui::BN_CLICKED, [this] { OnBnClickedOk(); });
    MapCommand(IDC_DS_CHANGE_SOURCE, ui::BN_CLICKED, [this] { OnBnClickedChangeSource(); });
    MapCommand(IDC_DS_DATABASE, ui::CBN_SELCHANGE, [this] { OnCbnSelchangeDatabase(); });
    MapCommand(IDC_DS_PICK, ui::BN_CLICKED, [this] { OnBnClickedPick(); });
}

CDataSelection::~CDataSelection() = default;

// Runs one source selection with the current state and takes its results over only on IDOK;
// without a factory, without a run or on cancel it returns false and assigns none of these
// members. The directory is passed and taken back only when lendDirectory is set, as it is at the
// start but not when the source is changed.
bool CDataSelection::RunSourceSelection(bool lendDirectory) {
    std::unique_ptr<SourceSelectionRun> entry = m_sources ? m_sources() : nullptr;
    if (!entry) return false;
    entry->SetDatabase(m_database);
    entry->SetAllowedKinds(m_allowedKinds);
    entry->SetSelection(m_selection);
    if (lendDirectory) entry->SetDirectory(m_directory);
    if (entry->DoModal() != ui::IDOK) return false;
    m_agent = entry->GetDataAgent();
    // A null database from the run keeps the present object, because the other methods use
    // m_database without checking it.
    if (auto database = entry->GetDatabase()) m_database = database;
    m_allowedKinds = entry->GetAllowedKinds();
    m_selection = entry->GetSelection();
    if (lendDirectory)
        if (auto directory = entry->GetDirectory()) m_directory = directory;
    return true;
}

void CDataSelection::ReadDatabase() {
    bool usable = true;
    try {
        // A stored name that is not accepted raises invalid_argument, which only marks the setting
        // as unusable and leads to the fallback below.
        m_database->SetByName(ProfileText(m_settingsSection, m_databaseEntry));
    } catch (const std::invalid_argument&) {
        usable = false;
    }
    // Kinds are bits tested against the allowed mask. The loop does not stop at a match, so the
    // last allowed kind wins: with all three allowed that is VEHDB, with BIODB and COMDB it is
    // COMDB. If none is allowed, the kind stays as it is.
    if (!usable || !(m_database->GetKind() & m_allowedKinds))
        for (int kind : {tq::BIODB, tq::COMDB, tq::VEHDB})
            if (m_allowedKinds & kind) m_database->SetKind(kind);
}

void CDataSelection::ReadRecentNumbers() {
    m_recent.clear();
    // Entries are named "0" to "39". A missing one is skipped instead of ending the loop, because
    // the saved list can lack entry 0.
    for (int entry = 0; entry < kRecentNumbersRead; ++entry) {
        const std::string value = ProfileText(m_numbersSection, std::to_string(entry));
        if (value.empty()) continue;
        int number = 0;
        // Only whole numbers of the test-number range are taken; anything else is skipped.
        if (!boost::conversion::try_lexical_convert(value, number)) continue;
        if (number < tq::CTestNumber::kMinimum || number > tq::CTestNumber::kMaximum) continue;
        // The first occurrence of a number keeps its place and later duplicates are dropped, so
        // the latest number stays in front.
        if (std::find(m_recent.begin(), m_recent.end(), number) == m_recent.end()) m_recent.push_back(number);
    }
}

bool CDataSelection::OnInitDialog() {
    ui::CDialog::OnInitDialog();
    const std::string selection = ProfileText(m_settingsSection, m_selectionEntry);
    // Any other stored text, including none, counts as SS_UNKNOWN.
    m_selection = selection == "SS_DB" ? SS_DB : selection == "SS_WEB" ? SS_WEB : selection == "SS_FILE" ? SS_FILE : SS_UNKNOWN;
    // The database has to be read before the source selection runs, which is handed m_database and
    // the allowed kinds.
    ReadDatabase();
    ReadRecentNumbers();

    // Without an agent nothing can be loaded, so the source is asked for. A file source is asked
    // for every time, even if an agent is present.
    if (!m_agent || m_selection == SS_FILE) {
        if (!RunSourceSelection(true)) {
            EndDialog(ui::IDCANCEL);
            return false;
        }
        // With a file source there is no database or number to choose here, so the dialog ends as
        // confirmed without filling its controls.
        if (m_selection == SS_FILE) {
            EndDialog(ui::IDOK);
            return true;
        }
    }

    CenterWindow();
    FillDatabaseBox();
    FillTestNumberBox();
    SetCaptions();
    SetTitle();
    CreateToolTips();
    return true;
}

void CDataSelection::FillDatabaseBox() {
    auto* box = dynamic_cast<ui::CComboBox*>(GetDlgItem(IDC_DS_DATABASE));
    if (!box) return;
    box->ResetContent();
    for (int kind : {tq::BIODB, tq::COMDB, tq::VEHDB})
        if (m_allowedKinds & kind) box->AddString(KindName(kind));
    box->Invalidate();
    const int found = box->SelectString(-1, KindName(m_database->GetKind()));
    // If the current kind is not in the list, the first entry is shown and the box disabled. It is
    // also disabled with a single entry, as there is nothing to choose.
    if (found == ui::CB_ERR) box->SetCurSel(0);
    box->EnableWindow(found != ui::CB_ERR && box->GetCount() >= 2);
}

void CDataSelection::FillTestNumberBox() {
    auto* box = dynamic_cast<ui::CComboBox*>(GetDlgItem(IDC_DS_TESTNO));
    if (!box) return;
    box->ResetContent();
    for (int number : m_recent) {
        // The number goes through CTestNumber so that list entries have the same form as
        // m_testNumber's text, which the exact search below relies on.
        tq::CTestNumber shown;
        shown.Set(number);
        box->InsertString(-1, shown.GetText());
    }
    const int current = box->FindStringExact(-1, m_testNumber->GetText());
    // If the current number is not in the list, the top entry is selected, which is the first one
    // read from the profile.
    box->SetCurSel(current != ui::CB_ERR ? current : 0);
}

void CDataSelection::SetCaptions() {
    switch (m_database->GetKind()) {
    case tq::BIODB:
        SetDlgItemText(IDC_DS_GROUP, "Select Biomechanics Test Number");
        SetDlgItemText(IDC_DS_PICK, "Occupant/Dummy");
        break;
    case tq::COMDB:
        SetDlgItemText(IDC_DS_GROUP, "Select Component Test Number");
        SetDlgItemText(IDC_DS_PICK, "Performer/Reference");
        break;
    default:
        SetDlgItemText(IDC_DS_GROUP, "Select Vehicle Test Number");
        SetDlgItemText(IDC_DS_PICK, "Make/Model/Year");
        break;
    }
    if (ui::CWnd* pick = GetDlgItem(IDC_DS_PICK)) pick->EnableWindow(true);
}

void CDataSelection::SetTitle() {
    switch (m_selection) {
    case SS_DB: SetWindowText("QUARV Database Selection"); break;
    case SS_WEB: SetWindowText("QUARV Web Selection"); break;
    case SS_FILE: SetWindowText("QUARV File Selection"); break;
    default: SetWindowText("Error - Unknown Selection"); break;
    }
}

void CDataSelection::CreateToolTips() {
    m_toolTip.Create(this, true);
    m_toolTip.AddTool(GetDlgItem(IDC_DS_TESTNO), "Test Number Range: " + tq::IntToString(tq::CTestNumber::kMinimum) +
                                                     " - " + tq::IntToString(tq::CTestNumber::kMaximum));
    m_toolTip.AddTool(GetDlgItem(IDC_DS_DATABASE), "To choose a Database");
}

void CDataSelection::OnCbnSelchangeDatabase() {
    auto* box = dynamic_cast<ui::CComboBox*>(GetDlgItem(IDC_DS_DATABASE));
    // An empty box has no entry to read, so the kind stays unchanged.
    if (!box || box->GetCount() <= 0) return;
    const std::string text = box->GetLBText(box->GetCurSel());
    if (text == tq::kVehicleText) m_database->SetKind(tq::VEHDB);
    else if (text == tq::kBiomechanicsText) m_database->SetKind(tq::BIODB);
    else if (text == tq::kComponentText) m_database->SetKind(tq::COMDB);
    SetCaptions();
}

// Moves a text to the top of the number list, or adds it there, without leaving a second copy.
// With `select` it becomes the current entry; otherwise the text in the edit field is put back as
// it was.
void CDataSelection::PutOnTop(const std::string& text, bool select) {
    auto* box = dynamic_cast<ui::CComboBox*>(GetDlgItem(IDC_DS_TESTNO));
    if (!box) return;
    // Read before the list is changed, so that the user's typing can be restored whatever deleting
    // and inserting do to the field.
    const std::string typed = box->GetWindowText();
    // Searches afresh after each deletion, because the positions behind a deleted entry shift.
    for (int at = box->FindStringExact(-1, text); at != ui::CB_ERR; at = box->FindStringExact(-1, text))
        box->DeleteString(at);
    box->InsertString(0, text);
    if (select)
        box->SetCurSel(0);
    else
        box->SetWindowText(typed);
}

// Picks a number in the dialog for the current kind. The selection list is loaded from the agent
// the first time, or when the reload box is checked, and otherwise reused from the last pick.
void CDataSelection::OnBnClickedPick() {
    const int kind = m_database->GetKind();
    CTestSelectDlg* dialog = nullptr;
    bool empty = true;
    switch (kind) {
    case tq::BIODB: dialog = &m_bioDialog; empty = m_bioDialog.Selections.empty(); break;
    case tq::COMDB: dialog = &m_comDialog; empty = m_comDialog.Selections.empty(); break;
    case tq::VEHDB: dialog = &m_vehDialog; empty = m_vehDialog.Selections.empty(); break;
    default: return;
    }
    {
        // The inner block ends the wait cursor before the pick dialog opens.
        ui::CWaitCursor wait;
        if (empty || IsDlgButtonChecked(IDC_DS_RELOAD)) {
            const bool loaded = m_agent && m_agent->LoadSelection(kind);
            // Reloading applies once: the box is unchecked whether or not the load succeeded.
            CheckDlgButton(IDC_DS_RELOAD, 0);
            if (!loaded) {
                MessageBox(m_agent ? m_agent->GetErrorText() : std::string(), {}, ui::MB_OK | ui::MB_ICONERROR);
                return;
            }
            switch (kind) {
            case tq::BIODB: m_bioDialog.Selections = m_agent->GetBioSelections(); break;
            case tq::COMDB: m_comDialog.Selections = m_agent->GetComSelections(); break;
            // Only VEHDB can get here, since other kinds returned in the first switch.
            default: m_vehDialog.Selections = m_agent->GetVehSelections(); break;
            }
        }
    }
    if (dialog->DoModal() != ui::IDOK) return;
    const int number = dialog->GetTestNumber();
    try {
        // Set throws if it does not accept the number; the message then names that number and the
        // list is left alone.
        m_testNumber->Set(number);
    } catch (const std::exception& e) {
        MessageBox("Test Number: " + tq::IntToString(number) + "\n" + tq::ErrorText(e), {}, ui::MB_OK);
        return;
    }
    PutOnTop(m_testNumber->GetText(), true);
}

// Works in steps that each need the one before: parse the text, set the number, pass it to the
// agent, load the test, and only then store the settings. Every failure shows a message and
// returns with the dialog open.
void CDataSelection::OnBnClickedOk() {
    ui::CWaitCursor wait;
    try {
        auto* box = dynamic_cast<ui::CComboBox*>(GetDlgItem(IDC_DS_TESTNO));
        const std::string text = box ? box->GetWindowText() : std::string();
        // The whole text must be a number: an empty field or "12a" throws bad_lexical_cast, which
        // the handler below reports.
        const int number = boost::lexical_cast<int>(text);
        m_testNumber->Set(number);
        // Called without selecting, so the field keeps what was typed.
        PutOnTop(text, false);

        if (!m_agent || !m_agent->SetTestNumber(m_testNumber->GetNumber())) {
            MessageBox(m_agent ? m_agent->GetErrorText() : std::string(), {}, ui::MB_OK | ui::MB_ICONERROR);
            return;
        }
        if (!m_agent->LoadTest(m_database->GetKind())) {
            MessageBox(m_agent->GetErrorText(), {}, ui::MB_OK | ui::MB_ICONERROR);
            return;
        }
        // Written only after a successful load, so a failed attempt does not change the stored
        // database or recent numbers.
        WriteProfileText(m_settingsSection, m_databaseEntry, m_database->GetName());
        SaveRecentNumbers();
    } catch (const std::exception& e) {
        MessageBox(tq::ErrorText(e), {}, ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    EndDialog(ui::IDOK);
}

// Writes the current number as entry 0 and the others from 1 on in list order. With 300, 500, 700
// in the box and 500 current, the section becomes 0=500, 1=300, 2=700. Entries from 40 on are
// written too, but ReadRecentNumbers does not read them back.
void CDataSelection::SaveRecentNumbers() {
    ui::CWinApp* app = ui::AfxGetApp();
    if (!app) return;
    // The list replaces its section as a whole: memory refused part way keeps the earlier list.
    std::vector<std::pair<std::string, std::string>> entries;
    auto* box = dynamic_cast<ui::CComboBox*>(GetDlgItem(IDC_DS_TESTNO));
    if (!box || box->GetCount() <= 0) {
        // An empty list is still written, which clears the stored numbers.
        app->WriteProfileSection(m_numbersSection, entries);
        return;
    }
    const std::string current = m_testNumber->GetText();
    int first = -1;
    for (int i = 0; i < box->GetCount(); ++i)
        if (box->GetLBText(i) == current) {
            first = i;
            break;
        }
    // If the current number is not in the box, entry 0 is left out and the others still start at
    // 1; the reader skips the gap.
    if (first >= 0) entries.emplace_back("0", current);
    int entry = 1;
    for (int i = 0; i < box->GetCount(); ++i) {
        if (i == first) continue;
        // Blanks, tabs and line ends around an entry go.
        const std::string text = Trimmed(box->GetLBText(i), " \t\r\n");
        if (text.empty()) continue;
        // The counter advances only for entries that are kept, so blank ones leave no gap in the
        // numbering.
        entries.emplace_back(std::to_string(entry++), text);
    }
    app->WriteProfileSection(m_numbersSection, entries);
}

// Hides the dialog while another source is chosen. Cancelling that choice cancels the whole
// dialog; it does not return to the former source.
void CDataSelection::OnBnClickedChangeSource() {
    ShowWindow(ui::SW_HIDE);
    if (!RunSourceSelection(false)) {
        EndDialog(ui::IDCANCEL);
        return;
    }
    // The lists came from the former agent. Emptying them makes the next pick load from the new
    // one even if the reload box is not checked.
    m_bioDialog.Selections.clear();
    m_comDialog.Selections.clear();
    m_vehDialog.Selections.clear();
    if (m_selection == SS_FILE) {
        EndDialog(ui::IDOK);
        return;
    }
    ShowWindow(ui::SW_SHOW);
    CenterWindow();
    // The allowed kinds, the database and the selection may have changed, so the box, the captions
    // and the title are set again.
    FillDatabaseBox();
    SetCaptions();
    SetTitle();
}

}  // namespace tqres
