// The entry-source dialog: where the data of a test comes from (the crash-test database, the web
// service or a local folder). The installation decides which sources are offered; OK builds the one
// data agent of the chosen source and ends only when it is ready.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "entry/DataSelection.h"
#include "entry/StaticLink.h"
#include "platform/gfx/Types.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ToolTip.h"

namespace tq {
// Forward declarations are enough here because the header holds these types only through
// std::shared_ptr. Code that creates one of the objects or calls its methods must include the full
// definition.
class CDatabase;
class CDirectory;
class CDataAgent;
}  // namespace tq

namespace tqres {

// Settings of the section "Installation" read by the dialog, with neutral defaults.
inline constexpr const char* kServiceNameEntry = "DatabaseService";
inline constexpr const char* kInstance1Entry = "DatabaseInstance1";
inline constexpr const char* kInstance2Entry = "DatabaseInstance2";
// The default value starts with its own dot, so a host name put in front needs none: "main"
// followed by ".db.example.org" gives "main.db.example.org".
inline constexpr const char* kDomainSuffixEntry = "DatabaseDomainSuffix";
inline constexpr const char* kSpecialUser1Entry = "InstanceUser1";
inline constexpr const char* kSpecialUser2Entry = "InstanceUser2";
inline constexpr const char* kStoreShareEntry = "StoreSharePath";
inline constexpr const char* kDefaultInstance1 = "main";
inline constexpr const char* kDefaultInstance2 = "spare";
inline constexpr const char* kDefaultDomainSuffix = ".db.example.org";
inline constexpr const char* kDefaultServiceName = "mainDB.db.example.org";
inline constexpr const char* kDefaultSpecialUser1 = "instance_user1";
inline constexpr const char* kDefaultSpecialUser2 = "instance_user2";
inline constexpr const char* kDefaultStoreShare = "\\\\fileserver.example.org\\uds";

// The installation marker in the working directory and the file on the store drive.
inline constexpr const char* kInstallationMarker = "DataEntrySetting_DoNotDeleteDoNotChange_QUARV_JEX";
// The path has neither a drive nor a leading backslash, so it needs a drive root in front to point
// at a fixed place.
inline constexpr const char* kStoreIdentifier = "uds\\IamQUARVtqDriverIdentifier";

// Selection, allowed kinds, database and directory are input and result in the same member, so
// their getters return just what was set until the dialog changes it. The data agent has no setter
// and is null until the dialog assigns one.
class CSourceSelection : public ui::CDialog {
public:
    explicit CSourceSelection(ui::CWnd* parent = nullptr);
    ~CSourceSelection() override;

    // Hand-over before the run and results after it.
    void SetDatabase(std::shared_ptr<tq::CDatabase> database) { m_database = std::move(database); }
    void SetDirectory(std::shared_ptr<tq::CDirectory> directory) { m_directory = std::move(directory); }
    // Replaces the whole set and checks nothing: passing 4 + 256 = 260 drops kind 16 from the
    // default.
    void SetAllowedKinds(int kinds) { m_allowedKinds = kinds; }
    void SetSelection(int selection) { m_selection = selection; }
    // Returns a shared owner, so the agent outlives the dialog for as long as the caller keeps the
    // pointer.
    std::shared_ptr<tq::CDataAgent> GetDataAgent() const { return m_dataAgent; }
    std::shared_ptr<tq::CDatabase> GetDatabase() const { return m_database; }
    std::shared_ptr<tq::CDirectory> GetDirectory() const { return m_directory; }
    int GetSelection() const { return m_selection; }
    int GetAllowedKinds() const { return m_allowedKinds; }

    // State a caller or a test may look at.
    char GetEntryMode() const { return m_entryMode; }
    char GetStoreDrive() const { return m_storeDrive; }
    // This getter and the two list getters below return references into the dialog; copy the value
    // if it is needed after the dialog is destroyed.
    const std::string& GetServiceName() const { return m_serviceName; }
    const std::vector<std::string>& GetRecentFolders() const { return m_recentFolders; }
    const std::vector<std::string>& GetRecentZipFiles() const { return m_recentZipFiles; }
    std::shared_ptr<tq::CDataAgent> GetFileAgent() const { return m_fileAgent; }
    std::shared_ptr<tq::CDataAgent> GetDatabaseAgent() const { return m_databaseAgent; }
    std::shared_ptr<tq::CDataAgent> GetWebAgent() const { return m_webAgent; }
    const ui::CPPToolTip& GetToolTip() const { return m_toolTip; }

    // "Database" list: the kind of a list text (256, 4, 16; 2 for any other text).
    static int KindFromName(const std::string& name);

    bool OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    // Handlers.
    void OnBnClickedWeb();
    void OnBnClickedDatabase();
    void OnBnClickedFiles();
    void UpdateInstanceList();
    void OnCbnSelchangeDatabase();
    // Not an override, unlike OnOK: a call through a CDialog pointer reaches OnOK, not this
    // handler.
    void OnBnClickedOk();
    void OnBnClickedChangePassword();
    void OnBnClickedFolderKind();
    void OnBnClickedBrowse();
    void OnCbnSelchangePath();
    // The path is passed by non-const reference, so it can come back altered. Callers need a
    // std::string variable and should go on with its value after the call.
    bool CheckPath(std::string& path);

private:
    char DecideEntryMode();
    char FindStoreDrive(const std::string& identifier);
    bool SetupModeA();
    bool SetupModeB();
    bool SetupModeW();
    void SetupCommon(const char* title, int firstRadio, int secondRadio, bool internetTest);
    void SetupToolTips();
    void HideAllSourceControls();
    // The ids need braces even for a single control, and leaving out the flag shows them.
    void ShowControls(std::initializer_list<int> ids, bool show = true);
    void RestoreDatabaseRow();
    void PlaceWebControls();
    void PlaceFileControls();
    void ShowDatabaseControls();
    void ShowWebControls();
    void ShowFileControls();
    void ApplyStoreDrive();
    void FillDatabaseList();
    bool CheckInternetConnection();
    bool ReadLogin();
    bool CheckPasswordCharacters();
    bool HandleLogonError(const std::string& errorText);
    int RunChangePassword();
    void SaveUserName();
    void SaveDrive();
    void SaveSelection();
    void LoadRecentFolders();
    void LoadRecentZipFiles();
    void FillPathBoxWithFolders();
    void RebuildRecentFolders();
    void SaveRecentFolders();
    void SaveRecentZipFiles();
    void MoveControl(int id, int x, int y);
    ui::CRect ClientRectOf(int id) const;
    bool IsShown(int id) const;

    // The blank matches none of the modes A, B and W. As a character it is non-zero, so compare it
    // with ' ' instead of testing it as a bool.
    char m_entryMode = ' ';
    // '0' cannot be a drive letter, so it stays distinct from any real drive. It is the character
    // with code 48, not zero, and would count as true in a plain test.
    char m_storeDrive = '0';
    int m_selection = SS_FILE;
    // The kinds are separate bits, so the sum 276 equals their combination and each can be tested
    // with &. Add a kind with |, since adding 4 twice would give 8. Kind 2, the fallback of
    // KindFromName, is not in this default.
    int m_allowedKinds = 4 + 16 + 256;
    std::string m_settingsSection = "Settings";
    // Holds the name of a settings entry, while m_userName holds a value; the drive and selection
    // entries below are names too.
    std::string m_userNameEntry = "UserName";
    std::string m_driveEntry = "Drive";
    std::string m_selectionEntry = "Selection";
    std::string m_serviceName;
    std::string m_networkMessage;
    std::string m_userName;
    std::string m_password;
    std::string m_previousUserName;
    std::vector<std::string> m_recentFolders;
    std::vector<std::string> m_recentZipFiles;
    // The two prefixes differ from their first letter, so entry names that begin with them can
    // never coincide.
    std::string m_folderPrefix = "FileData";
    std::string m_zipPrefix = "ZipData";
    std::string m_folderSection;
    std::string m_zipSection;
    std::shared_ptr<tq::CDatabase> m_database;
    std::shared_ptr<tq::CDirectory> m_directory;
    std::shared_ptr<tq::CDataAgent> m_dataAgent;
    // These three can share ownership with m_dataAgent, so resetting one of them does not destroy
    // an agent that m_dataAgent still holds.
    std::shared_ptr<tq::CDataAgent> m_fileAgent;
    std::shared_ptr<tq::CDataAgent> m_databaseAgent;
    std::shared_ptr<tq::CDataAgent> m_webAgent;
    ui::CPPToolTip m_toolTip;
    // The rectangles are plain copies, so they do not follow a control that is moved after they
    // were recorded.
    ui::CRect m_databaseLabelRect;
    ui::CRect m_databaseListRect;
    ui::CRect m_firstRadioRect;
    ui::CRect m_secondRadioRect;
    std::vector<std::string> m_specialUserNames;
    // This and the next three strings have no initializer here, so the kDefault constants apply
    // only once they are assigned.
    std::string m_defaultInstance;
    std::string m_secondInstance;
    std::string m_domainSuffix;
    std::string m_storeShare;
    bool m_pathTyped = false;
    // Starts as true, so the state reads as online until something clears it.
    bool m_online = true;

    // Members are destroyed in reverse order, so the controls go before the strings and agents
    // above, and the CDialog base goes last.
    ui::CComboBox m_pathBox;
    ui::CComboBox m_databaseList;
    ui::CComboBox m_instanceList;
    ui::CComboBox m_driveList;
    CTransparentImage m_picture;
};

}  // namespace tqres
