/*
 * Lets the user choose where tests come from (database, web or local files) and builds the data
 * agent for that source. OnInitDialog picks one of three entry modes from the installation and the
 * mapped drives, and the mode decides which source radios appear and where. Each radio handler
 * hides the controls of all sources, then places and shows its own, while m_database and
 * m_directory carry the database kind between them. OK connects or loads through a new agent and
 * sets m_dataAgent only when that worked; a failure leaves the dialog open. User name, drive,
 * source and recent paths are kept in the profile.
 */
#include "entry/SourceSelection.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "agents/DataAgentFile.h"
#include "agents/DataAgentOtl.h"
#include "agents/DataAgentWeb.h"
#include "agents/Directory.h"
#include "entry/BrowseForFolder.h"
#include "entry/ChangePassword.h"
#include "entry/Profile.h"
#include "entry/Secret.h"
#include "entry/Text.h"
#include "entry/WebAgentSettings.h"
#include "platform/os/Drives.h"
#include "platform/os/System.h"
#include "platform/ui/App.h"
#include "platform/ui/FolderBrowser.h"
#include "platform/ui/Services.h"
#include "platform/ui/Text.h"
#include "records/values/Database.h"
#include "res/DialogTemplate.h"
#include "res/Resource.h"
#include "signal/File.h"
#include "signal/ErrorText.h"

namespace tqres {

namespace {

// The most numbered entries that are read back for one recent list.
constexpr int kMaxRecentEntries = 100;

// Installation settings come from the profile; the built-in default stands when the entry, or the
// application itself, does not exist.
std::string Installation(const char* entry, const char* fallback) {
    return ProfileText(kInstallationSection, entry, fallback);
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool EqualNoCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has. The casts are needed because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The store-drive message, its line ends and quotation marks as the installation guide has them
// (Windows-1252).
std::string StoreDriveMessage(const std::string& share) {
    const std::string end = "\n\r";
    // These are the curly quotation marks as single bytes, so the finished text has to pass
    // through ui::FromData before it is shown. They stay separate strings because a hex escape
    // takes in the hex digits that follow: written in one literal with "Computer", the C would
    // become part of the number.
    const std::string open = "\x93", close = "\x94";
    return "Fails to find the dirve accommodating UDS files." + end +
           "The WEB entry is selected automatically." + end + end +
           "Try to map a drive with " + open + share + close + " in the way below:" + end +
           "1. Open " + open + "Computer" + close + "." + end +
           "2. Click on the " + open + "Tools" + close + " tab and select " + open + "Map network drive" + close +
           "; then a dialog box pops up." + end +
           "3. In the " + open + "Drive:" + close + " select your favorite drive letter from the drop-down list." + end +
           "4. In the " + open + "Folder:" + close + " enter path: " + open + share + close + " into the edit-box." + end +
           "5. Click on " + open + "Finish" + close + "." + end + end +
           "If above mapping fails again and your computer has been restarted, it means the server is down;" + end +
           "please call or email the server administrator or related staff." + end;
}

}  // namespace

// Members are initialised in the order of their declaration, so m_folderPrefix and m_zipPrefix
// must be declared before the section names built from them. The special user names decide in
// UpdateInstanceList whether the instance box appears; the two instances fill that box.
CSourceSelection::CSourceSelection(ui::CWnd* parent)
    : ui::CDialog(res::Dialog(IDD_SOURCE_SELECTION), parent),
      m_serviceName(Installation(kServiceNameEntry, kDefaultServiceName)),
      m_folderSection(m_folderPrefix + "Settings"),
      m_zipSection(m_zipPrefix + "Settings"),
      m_database(std::make_shared<tq::CDatabase>()),
      m_directory(std::make_shared<tq::CDirectory>()),
      m_specialUserNames{Installation(kSpecialUser1Entry, kDefaultSpecialUser1),
                         Installation(kSpecialUser2Entry, kDefaultSpecialUser2), "vehdb"},
      m_defaultInstance(Installation(kInstance1Entry, kDefaultInstance1)),
      m_secondInstance(Installation(kInstance2Entry, kDefaultInstance2)),
      m_domainSuffix(Installation(kDomainSuffixEntry, kDefaultDomainSuffix)),
      m_storeShare(Installation(kStoreShareEntry, kDefaultStoreShare)) {
    MapCommand(IDC_SOURCE_DATABASE, ui::BN_CLICKED, [this] { OnBnClickedDatabase(); });
    MapCommand(IDC_SOURCE_WEB, ui::BN_CLICKED, [this] { OnBnClickedWeb(); });
    MapCommand(IDC_SOURCE_FILES, ui::BN_CLICKED, [this] { OnBnClickedFiles(); });
    MapCommand(IDC_SOURCE_USER, ui::EN_CHANGE, [this] { UpdateInstanceList(); });
    // Once an instance is chosen only the password is left to enter, so the focus goes there.
    MapCommand(IDC_SOURCE_INSTANCE, ui::CBN_SELCHANGE, [this] { GotoDlgCtrl(GetDlgItem(IDC_SOURCE_PASSWORD)); });
    MapCommand(IDC_SOURCE_DATABASE_LIST, ui::CBN_SELCHANGE, [this] { OnCbnSelchangeDatabase(); });
    MapCommand(IDC_SOURCE_CHANGE_PASSWORD, ui::BN_CLICKED, [this] { OnBnClickedChangePassword(); });
    MapCommand(IDC_SOURCE_FOLDER_KIND, ui::BN_CLICKED, [this] { OnBnClickedFolderKind(); });
    MapCommand(IDC_SOURCE_BROWSE, ui::BN_CLICKED, [this] { OnBnClickedBrowse(); });
    // m_pathTyped tells RebuildRecentFolders whether the path came from the list or from the
    // keyboard. It must be cleared before OnCbnSelchangePath, which reaches that method through
    // CheckPath.
    MapCommand(IDC_SOURCE_PATH, ui::CBN_SELCHANGE, [this] {
        m_pathTyped = false;
        OnCbnSelchangePath();
    });
    MapCommand(IDC_SOURCE_PATH, ui::CBN_EDITCHANGE, [this] { m_pathTyped = true; });
}

// The logon texts are overwritten before the strings release their memory; plain destruction would
// leave the characters behind in it.
CSourceSelection::~CSourceSelection() {
    WipeText(m_serviceName);
    WipeText(m_networkMessage);
    WipeText(m_userName);
    WipeText(m_password);
    WipeText(m_previousUserName);
}

// Ties the list and picture members to their controls. The setup methods and handlers work on
// these members, so the binding has to come before them.
void CSourceSelection::DoDataExchange(ui::CDataExchange* dx) {
    ui::CDialog::DoDataExchange(dx);
    ui::DDX_Control(dx, IDC_SOURCE_PATH, m_pathBox);
    ui::DDX_Control(dx, IDC_SOURCE_DATABASE_LIST, m_databaseList);
    ui::DDX_Control(dx, IDC_SOURCE_INSTANCE, m_instanceList);
    ui::DDX_Control(dx, IDC_SOURCE_DRIVE, m_driveList);
    ui::DDX_Control(dx, IDC_SOURCE_PICTURE, m_picture);
}

// Turns a name of the database list back into its kind. Any other text gives 2, also the empty one
// that OnCbnSelchangeDatabase passes when nothing is selected.
int CSourceSelection::KindFromName(const std::string& name) {
    if (name == tq::kVehicleText) return tq::VEHDB;
    if (name == tq::kBiomechanicsText) return tq::BIODB;
    if (name == tq::kComponentText) return tq::COMDB;
    return 2;
}

// ---- start --------------------------------------------------------------------------------------

bool CSourceSelection::OnInitDialog() {
    ui::CDialog::OnInitDialog();
    SetupToolTips();
    m_instanceList.ResetContent();
    m_instanceList.AddString(m_defaultInstance);
    m_instanceList.AddString(m_secondInstance);
    ui::CRect client;
    GetClientRect(&client);
    // The client size less 30 in height becomes the size of the whole window, frame included: a
    // client area of 400 by 330 gives a window of 400 by 300. Centring comes after it because it
    // depends on the final size.
    SetWindowPos(nullptr, 0, 0, client.Width(), client.Height() - 30, ui::SWP_NOMOVE | ui::SWP_NOZORDER);
    CenterWindow();
    m_entryMode = DecideEntryMode();
    // Mode A offers database, web and files; modes W and B offer web and files. The value returned
    // tells the dialog whether it may set the initial focus itself.
    switch (m_entryMode) {
        case 'A': return SetupModeA();
        case 'W': return SetupModeW();
        default: return SetupModeB();
    }
}

void CSourceSelection::SetupToolTips() {
    m_toolTip.Create(this, true);
    m_toolTip.AddTool(GetDlgItem(IDC_SOURCE_USER), "User Name: \nTo login into the QUARV R&D Database");
    m_toolTip.AddTool(GetDlgItem(IDC_SOURCE_PASSWORD), "Password: \nTo login into the QUARV R&D Database");
}

// Without a working directory the mode is W. Without the installation marker in that directory it
// is B. With the marker, a mapped drive that holds the store gives A, and none gives B. The drives
// are therefore searched, and m_storeDrive set, only where the marker exists.
char CSourceSelection::DecideEntryMode() {
    std::string directory = os::CurrentSystem().WorkingDirectory();
    if (directory.empty()) return 'W';
    // The marker is appended as plain text, so the directory has to end in a slash: "/opt/x"
    // becomes "/opt/x/".
    if (directory.back() != '/') directory += '/';
    std::error_code ec;
    if (!std::filesystem::exists(directory + kInstallationMarker, ec)) return 'B';
    m_storeDrive = FindStoreDrive(kStoreIdentifier);
    return m_storeDrive != '0' ? 'A' : 'B';
}

// Returns the letter of the first mapped drive on which the identifier exists. '0' means none; the
// user has then already been told why by one of the two messages.
char CSourceSelection::FindStoreDrive(const std::string& identifier) {
    const std::vector<char> drives = os::MappedDrives();
    if (drives.empty()) {
        ui::AfxMessageBox("GetCurrentDrives failed");
        return '0';
    }
    for (char letter : drives) {
        const std::string root = std::string(1, letter) + ":\\";
        // With an error code the check does not throw on a drive that cannot be read; that drive
        // counts as not having the store and the search goes on.
        std::error_code ec;
        if (std::filesystem::exists(os::MapDrivePath(root + identifier), ec)) return root[0];
    }
    // The share is brought into the message's own encoding first, so that the whole text can be
    // converted once for display.
    ui::AfxMessageBox(ui::FromData(StoreDriveMessage(ui::ToData(m_storeShare))));
    return '0';
}

// Client coordinates are what MoveWindow expects for a child control, so a rectangle from here can
// be passed back to it. A control that does not exist gives the rectangle as constructed.
ui::CRect CSourceSelection::ClientRectOf(int id) const {
    ui::CRect rect;
    if (ui::CWnd* item = GetDlgItem(id)) {
        item->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

bool CSourceSelection::IsShown(int id) const {
    ui::CWnd* item = GetDlgItem(id);
    return item && item->IsWindowVisible();
}

void CSourceSelection::ShowControls(std::initializer_list<int> ids, bool show) {
    for (int id : ids)
        if (ui::CWnd* item = GetDlgItem(id)) item->ShowWindow(show ? ui::SW_SHOW : ui::SW_HIDE);
}

// Only the position changes; width and height are read back from the control.
void CSourceSelection::MoveControl(int id, int x, int y) {
    if (ui::CWnd* item = GetDlgItem(id)) {
        const ui::CRect r = ClientRectOf(id);
        item->MoveWindow(x, y, r.Width(), r.Height());
    }
}

// The group and the three source radios are not in this list, because the user needs them to
// switch to another source.
void CSourceSelection::HideAllSourceControls() {
    ShowControls({IDC_SOURCE_USER_LABEL, IDC_SOURCE_PASSWORD_LABEL, IDC_SOURCE_DRIVE_LABEL, IDC_SOURCE_USER,
                  IDC_SOURCE_PASSWORD, IDC_SOURCE_DRIVE, IDC_SOURCE_DATABASE_LABEL, IDC_SOURCE_DATABASE_LIST,
                  IDC_SOURCE_CHANGE_PASSWORD, IDC_SOURCE_FOLDER_KIND, IDC_SOURCE_ZIP_KIND, IDC_SOURCE_PATH,
                  IDC_SOURCE_BROWSE, ui::IDOK, ui::IDCANCEL},
                 false);
}

// The part of the setup that the three modes share. firstRadio and secondRadio name the controls
// whose places the mode may give to its own radios; internetTest is false where the connection is
// taken for granted.
void CSourceSelection::SetupCommon(const char* title, int firstRadio, int secondRadio, bool internetTest) {
    SetWindowText(title);
    ShowControls({IDC_SOURCE_GROUP, IDC_SOURCE_WEB, IDC_SOURCE_DATABASE, IDC_SOURCE_FILES, IDC_SOURCE_DRIVE_LABEL,
                  IDC_SOURCE_DRIVE},
                 false);
    // These places must be measured before a mode moves anything: the radios are rearranged from
    // them, and RestoreDatabaseRow returns the database row to them later.
    m_firstRadioRect = ClientRectOf(firstRadio);
    m_secondRadioRect = ClientRectOf(secondRadio);
    m_databaseLabelRect = ClientRectOf(IDC_SOURCE_DATABASE_LABEL);
    m_databaseListRect = ClientRectOf(IDC_SOURCE_DATABASE_LIST);
    HideAllSourceControls();
    // Without the test m_online is simply true and no connection message can appear.
    m_online = !internetTest || CheckInternetConnection();
    m_userName = ProfileText(m_settingsSection, m_userNameEntry);
    if (!m_userName.empty()) SetDlgItemText(IDC_SOURCE_USER, m_userName);
    ApplyStoreDrive();
    LoadRecentFolders();
    LoadRecentZipFiles();
    FillDatabaseList();
}

bool CSourceSelection::SetupModeA() {
    SetupCommon("Entry Selection, QUARV JEX, Halvern", IDC_SOURCE_DATABASE, IDC_SOURCE_WEB, true);
    m_selection = SS_DB;
    ShowControls({IDC_SOURCE_GROUP, IDC_SOURCE_DATABASE, IDC_SOURCE_WEB, IDC_SOURCE_FILES});
    // Without a connection the web radio is hidden and the files radio moves up into its place, so
    // no gap remains.
    if (!m_online) {
        MoveControl(IDC_SOURCE_FILES, m_secondRadioRect.left, m_secondRadioRect.top);
        ShowControls({IDC_SOURCE_WEB}, false);
    }
    RestoreDatabaseRow();
    ShowDatabaseControls();
    CheckRadioButton(IDC_SOURCE_WEB, IDC_SOURCE_FILES, IDC_SOURCE_DATABASE);
    // The instance box has to be shown or hidden before ReadLogin, which takes the service name
    // from it only while it is visible. The result of ReadLogin is not needed here; the call fills
    // the login members.
    UpdateInstanceList();
    ReadLogin();
    GotoDlgCtrl(GetDlgItem(m_userName.empty() ? IDC_SOURCE_USER : IDC_SOURCE_PASSWORD));
    // False because the focus has just been set: on the user name if it is empty, otherwise on the
    // password.
    return false;
}

// With no database radio in this mode, the web radio takes its place and the files radio goes to
// its own measured place.
bool CSourceSelection::SetupModeB() {
    SetupCommon("Entry Selection, QUARV JEX, Halvern", IDC_SOURCE_DATABASE, IDC_SOURCE_FILES, true);
    m_selection = SS_WEB;
    ShowControls({IDC_SOURCE_GROUP, IDC_SOURCE_WEB, IDC_SOURCE_FILES});
    MoveControl(IDC_SOURCE_WEB, m_firstRadioRect.left, m_firstRadioRect.top);
    MoveControl(IDC_SOURCE_FILES, m_secondRadioRect.left, m_secondRadioRect.top);
    CheckRadioButton(IDC_SOURCE_WEB, IDC_SOURCE_FILES, IDC_SOURCE_WEB);
    PlaceWebControls();
    ShowWebControls();
    return true;
}

// Differs from mode B in its title, in skipping the connection test and in measuring the web
// radio's place, not the files radio's, as the second one.
bool CSourceSelection::SetupModeW() {
    SetupCommon("QUARV JEX R&D Database, Halvern", IDC_SOURCE_DATABASE, IDC_SOURCE_WEB, false);
    m_selection = SS_WEB;
    ShowControls({IDC_SOURCE_GROUP, IDC_SOURCE_WEB, IDC_SOURCE_FILES});
    MoveControl(IDC_SOURCE_WEB, m_firstRadioRect.left, m_firstRadioRect.top);
    // The web button keeps its width in the database button's place, which ends past the place of
    // the files button: the files button stands after it rather than over the end of its caption.
    MoveControl(IDC_SOURCE_FILES, std::max(m_secondRadioRect.left, ClientRectOf(IDC_SOURCE_WEB).right),
                m_secondRadioRect.top);
    CheckRadioButton(IDC_SOURCE_WEB, IDC_SOURCE_FILES, IDC_SOURCE_WEB);
    PlaceWebControls();
    ShowWebControls();
    return true;
}

// The web and file views move the database label and list below the group; this puts both back to
// where SetupCommon measured them.
void CSourceSelection::RestoreDatabaseRow() {
    if (ui::CWnd* label = GetDlgItem(IDC_SOURCE_DATABASE_LABEL)) label->MoveWindow(m_databaseLabelRect);
    if (ui::CWnd* list = GetDlgItem(IDC_SOURCE_DATABASE_LIST)) list->MoveWindow(m_databaseListRect);
}

// Places the database row 10 below the group. With the group's left at 70, its bottom at 100 and a
// label 80 wide, the label goes to (10, 110) and ends at 90, and the list starts at 92. The places
// depend on the group and the label's width alone, so repeated calls give the same result.
void CSourceSelection::PlaceWebControls() {
    const ui::CRect g = ClientRectOf(IDC_SOURCE_GROUP);
    const ui::CRect label = ClientRectOf(IDC_SOURCE_DATABASE_LABEL);
    MoveControl(IDC_SOURCE_DATABASE_LABEL, g.left - 60, g.bottom + 10);
    MoveControl(IDC_SOURCE_DATABASE_LIST, label.Width() + 12, g.bottom + 10);
}

// Adds the folder rows under the database row. With the group's left at 70, its bottom at 100 and
// a path box 300 wide, the folder option goes to (20, 140), the path box to (20, 165), and the
// browse button to (322, 163), just past the box's end at 320.
void CSourceSelection::PlaceFileControls() {
    PlaceWebControls();
    const ui::CRect g = ClientRectOf(IDC_SOURCE_GROUP);
    MoveControl(IDC_SOURCE_FOLDER_KIND, g.left - 50, g.bottom + 40);
    MoveControl(IDC_SOURCE_PATH, g.left - 50, g.bottom + 65);
    MoveControl(IDC_SOURCE_BROWSE, ClientRectOf(IDC_SOURCE_PATH).Width() + 22, g.bottom + 63);
}

void CSourceSelection::ShowDatabaseControls() {
    ShowControls({IDC_SOURCE_USER_LABEL, IDC_SOURCE_PASSWORD_LABEL, IDC_SOURCE_USER, IDC_SOURCE_PASSWORD,
                  IDC_SOURCE_DATABASE_LABEL, IDC_SOURCE_DATABASE_LIST, IDC_SOURCE_CHANGE_PASSWORD, ui::IDOK,
                  ui::IDCANCEL});
}

void CSourceSelection::ShowWebControls() {
    ShowControls({IDC_SOURCE_DATABASE_LABEL, IDC_SOURCE_DATABASE_LIST, ui::IDOK, ui::IDCANCEL});
}

void CSourceSelection::ShowFileControls() {
    ShowControls({IDC_SOURCE_FOLDER_KIND, IDC_SOURCE_DATABASE_LABEL, IDC_SOURCE_DATABASE_LIST, IDC_SOURCE_PATH,
                  IDC_SOURCE_BROWSE, ui::IDOK, ui::IDCANCEL});
    // The doubled ampersand shows as a single one; one alone would mark the next character as a
    // keyboard shortcut.
    SetDlgItemText(IDC_SOURCE_FOLDER_KIND, "EV5 && ASCII Signal data");
}

// Makes the drive found by FindStoreDrive the root of the store. The root is set first, so a drive
// that m_directory refuses is not written to the profile; that failure is passed over without a
// message.
void CSourceSelection::ApplyStoreDrive() {
    if (m_storeDrive == '0') return;
    try {
        m_directory->SetRoot(std::string(1, m_storeDrive));
    } catch (const std::exception&) {
        return;
    }
    WriteProfileText(m_settingsSection, m_driveEntry, std::string(1, m_storeDrive));
    ShowControls({IDC_SOURCE_DRIVE_LABEL, IDC_SOURCE_DRIVE}, false);
}

// Refills the list with the allowed kinds, each tested as a bit of m_allowedKinds, and selects the
// kind that m_database holds. If that kind is none of the three, nothing is selected, the list is
// disabled and m_directory is left alone.
void CSourceSelection::FillDatabaseList() {
    m_databaseList.ResetContent();
    if (m_allowedKinds & tq::BIODB) m_databaseList.AddString(tq::kBiomechanicsText);
    if (m_allowedKinds & tq::COMDB) m_databaseList.AddString(tq::kComponentText);
    if (m_allowedKinds & tq::VEHDB) m_databaseList.AddString(tq::kVehicleText);
    const int kind = m_database->GetKind();
    const char* name = kind == tq::BIODB ? tq::kBiomechanicsText
                       : kind == tq::COMDB ? tq::kComponentText
                       : kind == tq::VEHDB ? tq::kVehicleText
                                           : nullptr;
    if (!name) {
        m_databaseList.EnableWindow(false);
        return;
    }
    m_directory->SetDatabaseKind(kind);
    const int found = m_databaseList.FindStringExact(-1, name);
    if (found >= 0) {
        m_databaseList.SetCurSel(found);
        // A list with a single entry offers no choice, so it shows the entry but is disabled.
        m_databaseList.EnableWindow(m_databaseList.GetCount() >= 2);
    } else {
        m_databaseList.SetCurSel(0);
        m_databaseList.EnableWindow(false);
    }
}

// m_database and m_directory have to agree on the kind, so a new selection is passed to both.
void CSourceSelection::OnCbnSelchangeDatabase() {
    const int index = m_databaseList.GetCurSel();
    m_database->SetKind(KindFromName(index >= 0 ? m_databaseList.GetLBText(index) : std::string()));
    m_directory->SetDatabaseKind(m_database->GetKind());
}

bool CSourceSelection::CheckInternetConnection() {
    std::string reason;
    if (os::CurrentSystem().IsNetworkConnected(reason)) return true;
    std::string message = "Failure To Open Internet Connection:\n";
    // The previous message is wiped rather than just assigned over, as its old characters could
    // otherwise stay in memory.
    WipeText(m_networkMessage);
    m_networkMessage = reason;
    if (!m_networkMessage.empty()) message += "Error Message: \n" + m_networkMessage;
    ui::AfxMessageBox(message, ui::MB_ICONEXCLAMATION);
    return false;
}

// ---- source radios ------------------------------------------------------------------------------

void CSourceSelection::OnBnClickedWeb() {
    HideAllSourceControls();
    m_selection = SS_WEB;
    PlaceWebControls();
    ShowWebControls();
    FillDatabaseList();
}

void CSourceSelection::OnBnClickedDatabase() {
    HideAllSourceControls();
    m_selection = SS_DB;
    RestoreDatabaseRow();
    ShowDatabaseControls();
    ApplyStoreDrive();
    FillDatabaseList();
    // Called for its effect on the focus, which goes to the user name or the password, whichever
    // is found empty first.
    ReadLogin();
}

void CSourceSelection::OnBnClickedFiles() {
    HideAllSourceControls();
    m_selection = SS_FILE;
    PlaceFileControls();
    ShowFileControls();
    FillDatabaseList();
    // On the first visit neither option is checked, so the folder option is chosen. Its handler is
    // called directly because CheckDlgButton sends no click. On later visits the path box keeps
    // what it shows.
    if (!IsDlgButtonChecked(IDC_SOURCE_FOLDER_KIND) && !IsDlgButtonChecked(IDC_SOURCE_ZIP_KIND)) {
        CheckDlgButton(IDC_SOURCE_FOLDER_KIND, 1);
        OnBnClickedFolderKind();
    }
}

// Shows the instance box only while the trimmed user name exactly equals one of the special names,
// case included. It runs on each change of the user name: at "vehd" the box is hidden, at "vehdb"
// it appears and the focus moves on to the password.
void CSourceSelection::UpdateInstanceList() {
    const std::string text = GetDlgItemText(IDC_SOURCE_USER);
    if (text.empty()) {
        ShowControls({IDC_SOURCE_INSTANCE}, false);
        return;
    }
    const std::string name = Trimmed(text);
    // The name is unchanged and the box is already there, so the instance the user picked must not
    // be set back to the default below.
    if (name == m_previousUserName && IsShown(IDC_SOURCE_INSTANCE)) return;
    m_previousUserName = name;
    SetDlgItemText(IDC_SOURCE_INSTANCE, m_defaultInstance);
    if (std::find(m_specialUserNames.begin(), m_specialUserNames.end(), name) != m_specialUserNames.end()) {
        ShowControls({IDC_SOURCE_INSTANCE});
        GotoDlgCtrl(GetDlgItem(IDC_SOURCE_PASSWORD));
    } else {
        ShowControls({IDC_SOURCE_INSTANCE}, false);
    }
}

// ---- OK and the logon ---------------------------------------------------------------------------

void CSourceSelection::OnOK() { OnBnClickedOk(); }

void CSourceSelection::OnCancel() {
    // The password is cleared from its box before the dialog ends; the check covers a cancel
    // without a window.
    if (IsWindow()) SetDlgItemText(IDC_SOURCE_PASSWORD, "");
    ui::CDialog::OnCancel();
}

// Each case either returns, which leaves the dialog open for another try, or sets m_dataAgent and
// goes on to the common end. The source is therefore saved and the dialog closed only after a
// connection or load that worked.
void CSourceSelection::OnBnClickedOk() {
    ui::CWaitCursor wait;
    switch (m_selection) {
        case SS_DB: {
            SaveDrive();
            // The characters are checked only when user name and password are both present.
            // ReadLogin has otherwise put the focus on the missing one.
            if (!ReadLogin() || !CheckPasswordCharacters()) return;
            auto agent = std::make_shared<tq::CDataAgentOtl>();
            m_databaseAgent = agent;
            // Service name and store root have to be set beforehand, since Connect is given only
            // the user name and password.
            agent->SetServiceName(m_serviceName);
            agent->SetUdsRoot(m_directory->GetRoot());
            if (!agent->Connect(m_userName, m_password)) {
                HandleLogonError(agent->GetErrorText());
                UpdateInstanceList();
                return;
            }
            // The logon worked, but its text warns that the password will expire. The user may
            // change it now; whatever the answer, this logon stands and the dialog goes on to
            // close.
            if (Contains(agent->GetErrorText(), "28002")) HandleLogonError(agent->GetErrorText());
            SaveUserName();
            m_dataAgent = m_databaseAgent;
            break;
        }
        case SS_WEB: {
            auto agent = MakeWebAgent();
            m_webAgent = agent;
            // Unlike the database agent, whose Connect returns false, this one reports failure by
            // an exception.
            try {
                agent->Connect();
            } catch (const std::exception& e) {
                ui::AfxMessageBox("QUARV Web Connection Error: \n" + ui::FromData(tq::ErrorText(e)),
                                  ui::MB_ICONERROR);
                return;
            }
            m_dataAgent = m_webAgent;
            break;
        }
        case SS_FILE: {
            std::string folder;
            // CheckPath also rebuilds the recent folders with the current one in front, so it has
            // to come before they are saved. They are saved before the load, and a folder whose
            // test fails to load is still remembered.
            if (!CheckPath(folder)) return;
            SaveRecentFolders();
            SaveRecentZipFiles();
            auto agent = std::make_shared<tq::CDataAgentFile>();
            // A failed IP5 file is reported and the load goes on.
            agent->SetNotifier([](const std::string& text) {
                ui::AfxMessageBox(ui::FromData(text), ui::MB_ICONINFORMATION);
            });
            m_fileAgent = agent;
            // A folder the agent could not take (memory that ran out while it looked at it) is
            // told, and the dialog stays, rather than loading the test without its files.
            if (IsDlgButtonChecked(IDC_SOURCE_FOLDER_KIND) &&
                (!agent->SetTestFile(folder, tq::FK_EV5) || !agent->SetSignalFile(folder, tq::FK_EV5))) {
                ui::AfxMessageBox(ui::FromData(agent->GetErrorText()), ui::MB_ICONERROR);
                return;
            }
            // With local files the test is loaded here, while the dialog is open, so a failure can
            // be shown and another folder chosen.
            if (!agent->LoadTest(m_database->GetKind())) {
                ui::AfxMessageBox(ui::FromData(agent->GetErrorText()), ui::MB_ICONERROR);
                return;
            }
            m_dataAgent = m_fileAgent;
            break;
        }
        default:
            return;
    }
    SaveSelection();
    SetDlgItemText(IDC_SOURCE_PASSWORD, "");
    ui::CDialog::OnOK();
}

// Copies the login from the boxes into the members and returns true only when user name and
// password are both filled. At the first empty one it sets the focus there and stops, so a missing
// user name leaves m_password untouched.
bool CSourceSelection::ReadLogin() {
    m_userName = GetDlgItemText(IDC_SOURCE_USER);
    m_previousUserName = m_userName;
    if (m_userName.empty()) {
        GotoDlgCtrl(GetDlgItem(IDC_SOURCE_USER));
        return false;
    }
    WipeText(m_password);
    m_password = GetDlgItemText(IDC_SOURCE_PASSWORD);
    if (m_password.empty()) {
        GotoDlgCtrl(GetDlgItem(IDC_SOURCE_PASSWORD));
        return false;
    }
    // Only a visible instance box changes the service name. The default instance gets "DB" before
    // the domain suffix: with a default of "ABC" and a suffix of ".d" the name is "ABCDB.d", while
    // another instance "XYZ" gives "XYZ.d".
    if (IsShown(IDC_SOURCE_INSTANCE)) {
        const std::string instance = GetDlgItemText(IDC_SOURCE_INSTANCE);
        WipeText(m_serviceName);
        m_serviceName = instance + (instance == m_defaultInstance ? "DB" : "") + m_domainSuffix;
    }
    return true;
}

int CSourceSelection::RunChangePassword() {
    CChangePassword change;
    change.SetLogin(m_userName, m_password);
    change.SetServiceName(m_serviceName);
    const int result = change.DoModal();
    // m_password now holds the new password, so a logon in progress can go on with it. The
    // password box still shows the old one; clearing it is left to the callers.
    if (result == ui::IDOK) {
        WipeText(m_password);
        m_password = change.GetNewPassword();
    }
    return result;
}

// True means that m_password can be used for the logon, either as typed or as just changed by the
// user. Otherwise the box is emptied and takes the focus, and OnBnClickedOk stops.
bool CSourceSelection::CheckPasswordCharacters() {
    if (CChangePassword::HasNoReservedCharacters(m_password)) return true;
    const std::string question = CChangePassword().GetCharacterRule() +
                                 "\n\nYou must change your password before using the \napplication " +
                                 ui::AfxGetAppName() +
                                 "\n\nYES: To change password.\nNO: To not change password.";
    if (ui::AfxMessageBox(question, ui::MB_YESNO | ui::MB_ICONWARNING) == ui::IDYES &&
        RunChangePassword() == ui::IDOK)
        return true;
    SetDlgItemText(IDC_SOURCE_PASSWORD, "");
    GotoDlgCtrl(GetDlgItem(IDC_SOURCE_PASSWORD));
    return false;
}

// Treats three cases by the code inside the text: 28002 for a password about to expire, 28001 for
// one that has expired, and any other error. False comes back only when the user leaves an
// expiring password unchanged.
bool CSourceSelection::HandleLogonError(const std::string& errorText) {
    const std::string text = ui::FromData(errorText);
    auto clearPassword = [this] {
        SetDlgItemText(IDC_SOURCE_PASSWORD, "");
        GotoDlgCtrl(GetDlgItem(IDC_SOURCE_PASSWORD));
    };
    if (Contains(text, "28002")) {
        // Shortens the text for the question. "28002: the password will expire within 7 days"
        // loses the code, then the colon; its first "the" becomes "Your", and trimming leaves
        // "Your password will expire within 7 days". The full text follows in the question.
        std::string shortForm = text;
        for (std::size_t at; (at = shortForm.find("28002")) != std::string::npos;) shortForm.erase(at, 5);
        shortForm.erase(std::remove(shortForm.begin(), shortForm.end(), ':'), shortForm.end());
        if (const std::size_t at = shortForm.find("the"); at != std::string::npos) shortForm.replace(at, 3, "Your");
        shortForm = Trimmed(shortForm);
        const std::string question = shortForm + "  You should \nchange your password before it expires.\n\n" +
                                     text + "\nYES: To change password.\nNO: To not change password.";
        if (ui::AfxMessageBox(question, ui::MB_YESNO | ui::MB_ICONWARNING) == ui::IDYES &&
            RunChangePassword() == ui::IDOK) {
            clearPassword();
            return true;
        }
        return false;
    }
    if (Contains(text, "28001")) {
        const std::string question = "Your password has expired. You must change \nyour password before using the application " +
                                     ui::AfxGetAppName() + "\n\n" + text +
                                     "\nYES: To change password.\nNO: To not change password.";
        // After a change the box is emptied, because it still holds the expired password and the
        // user has to log on again with the new one.
        if (ui::AfxMessageBox(question, ui::MB_YESNO | ui::MB_ICONWARNING) == ui::IDYES &&
            RunChangePassword() == ui::IDOK)
            clearPassword();
        return true;
    }
    // For other errors the password has to be entered again, so the box is emptied before the
    // message appears.
    clearPassword();
    ui::AfxMessageBox(text, ui::MB_ICONERROR);
    return true;
}

void CSourceSelection::OnBnClickedChangePassword() {
    if (RunChangePassword() == ui::IDCANCEL) return;
    // The changed password has to be typed again for the logon. The focus goes to the password if
    // a user name is there, otherwise to the user name.
    if (!GetDlgItemText(IDC_SOURCE_USER).empty()) {
        SetDlgItemText(IDC_SOURCE_PASSWORD, "");
        GotoDlgCtrl(GetDlgItem(IDC_SOURCE_PASSWORD));
    } else {
        GotoDlgCtrl(GetDlgItem(IDC_SOURCE_USER));
    }
}

// Called after a logon that worked, so a mistyped name does not replace the remembered one. Only
// the name is written, not the password.
void CSourceSelection::SaveUserName() {
    m_userName = GetDlgItemText(IDC_SOURCE_USER);
    m_previousUserName = m_userName;
    WriteProfileText(m_settingsSection, m_userNameEntry, m_userName);
}

void CSourceSelection::SaveDrive() {
    std::string drive = m_driveList.GetCurSel() >= 0 ? m_driveList.GetLBText(m_driveList.GetCurSel()) : "";
    // Drive list entries can have the form "[-s-]"; without brackets and dashes the letter "s" is
    // left for the profile.
    drive.erase(std::remove_if(drive.begin(), drive.end(), [](char c) { return c == '-' || c == '[' || c == ']'; }),
                drive.end());
    WriteProfileText(m_settingsSection, m_driveEntry, drive);
}

void CSourceSelection::SaveSelection() {
    const char* text = m_selection == SS_DB ? "SS_DB" : m_selection == SS_WEB ? "SS_WEB" : "SS_FILE";
    WriteProfileText(m_settingsSection, m_selectionEntry, text);
}

// ---- recent folders and zip files ---------------------------------------------------------------

void CSourceSelection::LoadRecentFolders() {
    // The entries are numbered from 1 and the first empty one ends the list: with 1, 2 and 4
    // stored, 4 is not read. A folder that CFile refuses is left out and the reading goes on with
    // the next number.
    m_recentFolders.clear();
    for (int n = 1; n <= kMaxRecentEntries; ++n) {
        const std::string value = ProfileText(m_folderSection, m_folderPrefix + std::to_string(n));
        if (value.empty()) break;
        try {
            tq::CFile file;
            file.SetPath(value);
        } catch (const std::bad_alloc&) {
            throw;  // the dialog's failure: the folder may well exist
        } catch (const std::exception&) {
            continue;
        }
        m_recentFolders.push_back(value);
    }
    // std::unique drops only equal neighbours: A, A, B, A becomes A, B, A.
    m_recentFolders.erase(std::unique(m_recentFolders.begin(), m_recentFolders.end()), m_recentFolders.end());
}

void CSourceSelection::LoadRecentZipFiles() {
    // Works as for the folders, but also leaves out files that no longer exist. SaveRecentZipFiles
    // writes this list back, so such files disappear from the profile as well.
    m_recentZipFiles.clear();
    for (int n = 1; n <= kMaxRecentEntries; ++n) {
        const std::string value = ProfileText(m_zipSection, m_zipPrefix + std::to_string(n));
        if (value.empty()) break;
        try {
            tq::CFile file;
            file.SetPathAndFileName(value);
            if (!file.Exists()) continue;
        } catch (const std::bad_alloc&) {
            throw;  // the dialog's failure: the file may well exist
        } catch (const std::exception&) {
            continue;
        }
        m_recentZipFiles.push_back(value);
    }
    m_recentZipFiles.erase(std::unique(m_recentZipFiles.begin(), m_recentZipFiles.end()), m_recentZipFiles.end());
}

// The list has the last used folder in front, so selecting entry 0 offers that one again.
void CSourceSelection::FillPathBoxWithFolders() {
    m_pathBox.ResetContent();
    for (const std::string& folder : m_recentFolders) m_pathBox.AddString(folder);
    if (!m_recentFolders.empty()) m_pathBox.SetCurSel(0);
    m_pathTyped = false;
}

// Refills the path box from the recent folders, so a path typed but not yet checked is replaced.
void CSourceSelection::OnBnClickedFolderKind() {
    FillPathBoxWithFolders();
    if (ui::CWnd* box = GetDlgItem(IDC_SOURCE_PATH)) box->EnableWindow(true);
    if (ui::CWnd* browse = GetDlgItem(IDC_SOURCE_BROWSE)) browse->EnableWindow(true);
    SetDlgItemText(IDC_SOURCE_BROWSE, "Select: Directory");
}

void CSourceSelection::OnBnClickedBrowse() {
    if (!IsDlgButtonChecked(IDC_SOURCE_FOLDER_KIND)) return;
    // Owned by this dialog, so that it stays in front of it (and of the main window behind it).
    CDestination picker(this);
    picker.SetTitle("Select a Folder");
    // Restricts the picker to folders of the file system; others would have no path to pass to
    // CFile.
    picker.SetFlags(ui::BIF_RETURNONLYFSDIRS | ui::BIF_STATUSTEXT);
    if (!picker.SelectFolder()) return;
    tq::CFile file;
    try {
        file.SetPath(picker.GetSelectedPath());
    } catch (const std::exception& e) {
        ui::AfxMessageBox(ui::FromData(tq::ErrorText(e)));
        return;
    }
    ui::CWaitCursor wait;
    // The search uses the path as CFile returns it and ignores case, so a folder already in the
    // box is selected again instead of being added twice. A new one goes to the top.
    const std::string& folder = file.GetPath();
    int found = -1;
    for (int i = 0; i < m_pathBox.GetCount() && found < 0; ++i)
        if (EqualNoCase(m_pathBox.GetLBText(i), folder)) found = i;
    if (found < 0) {
        m_pathBox.InsertString(0, folder);
        found = 0;
    }
    m_pathBox.SetCurSel(found);
    // The path now comes from the list, so RebuildRecentFolders has to go by the selection and not
    // by typed text.
    m_pathTyped = false;
}

// Checks a folder as soon as it is selected. The path itself is not used here; what counts is the
// message for an invalid one and the new order of the recent folders for a valid one.
void CSourceSelection::OnCbnSelchangePath() {
    if (m_pathBox.GetCount() > 0 && m_pathBox.GetCurSel() >= 0) {
        std::string path;
        CheckPath(path);
    }
}

// On success path holds the folder as CFile returns it and the recent folders have been rebuilt.
// On failure the user has been told, path is empty and the recent folders are unchanged.
bool CSourceSelection::CheckPath(std::string& path) {
    path.clear();
    // Without the folder option there is nothing to check: the result is true with an empty path,
    // and OnBnClickedOk then passes no folder to the agent.
    if (!IsDlgButtonChecked(IDC_SOURCE_FOLDER_KIND)) return true;
    const std::string text = GetDlgItemText(IDC_SOURCE_PATH);
    tq::CFile file;
    try {
        file.SetPath(text);
    } catch (const std::bad_alloc& e) {
        // The check ran out of memory: the path may be a good one, so it is not called invalid.
        ui::AfxMessageBox(ui::FromData(tq::ErrorText(e)));
        return false;
    } catch (const std::exception& e) {
        path.clear();
        ui::AfxMessageBox(ui::FromData(tq::ErrorText(e)) + "  Please choose a valid path.");
        return false;
    }
    path = file.GetPath();
    RebuildRecentFolders();
    return true;
}

// Rebuilds the recent folders from the path box with the current folder first. If the box holds A,
// B, C and B is selected, the loop gives C, A and the last step B, C, A.
void CSourceSelection::RebuildRecentFolders() {
    m_recentFolders.clear();
    std::string current;
    // The box may still report an earlier selection after the user has edited the text, so typed
    // text takes precedence over it.
    const int selected = m_pathTyped ? -1 : m_pathBox.GetCurSel();
    if (selected >= 0) {
        current = m_pathBox.GetLBText(selected);
    } else {
        // A typed folder joins the box as its last entry; the box then shows its first one.
        const std::string typed = GetDlgItemText(IDC_SOURCE_PATH);
        m_pathBox.AddString(typed);
        m_pathBox.SetCurSel(0);
        m_pathTyped = false;
    }
    for (int i = 0; i < m_pathBox.GetCount(); ++i) {
        const std::string entry = m_pathBox.GetLBText(i);
        // Inserting in front reverses the order, which brings a typed folder, the last in the box,
        // to the top: A, B and a typed T give T, B, A. current is empty in that case, so the last
        // step adds nothing. Further copies of a selected folder are skipped here.
        if (entry != current) m_recentFolders.insert(m_recentFolders.begin(), entry);
    }
    if (!current.empty()) m_recentFolders.insert(m_recentFolders.begin(), current);
}

namespace {
// A recent list replaces its section as a whole: memory refused part way keeps the earlier list.
void SaveRecentList(const std::string& section, const std::string& prefix, const std::vector<std::string>& list) {
    ui::CWinApp* app = ui::AfxGetApp();
    if (!app) return;
    std::vector<std::pair<std::string, std::string>> entries;
    // Numbering from 1 without gaps is what the loading methods rely on, as they stop at the first
    // missing number. The whole list is ready before the section is written.
    for (std::size_t i = 0; i < list.size(); ++i) entries.emplace_back(prefix + std::to_string(i + 1), list[i]);
    app->WriteProfileSection(section, entries);
}
}  // namespace

void CSourceSelection::SaveRecentFolders() { SaveRecentList(m_folderSection, m_folderPrefix, m_recentFolders); }

void CSourceSelection::SaveRecentZipFiles() { SaveRecentList(m_zipSection, m_zipPrefix, m_recentZipFiles); }

}  // namespace tqres
