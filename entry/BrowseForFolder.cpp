/*
 * Runs a modal folder browser with stored parameters and keeps the confirmed path. m_browser is
 * set only during that run: it blocks parameter changes and lets the notification handlers reach
 * the open dialog. CDestination uses those handlers to select its start folder and to update the
 * status line.
 */
#include "entry/BrowseForFolder.h"

#include "res/Strings.h"

CBrowseForFolder::CBrowseForFolder(ui::CWnd* owner, const std::string& root, ui::UINT titleId)
    : m_owner(owner), m_root(root) {
    if (titleId != 0) res::LoadString(titleId, m_title);
}

CBrowseForFolder::~CBrowseForFolder() = default;

void CBrowseForFolder::SetOwner(ui::CWnd* owner) {
    if (!m_browser) m_owner = owner;
}

void CBrowseForFolder::SetRoot(const std::string& root) {
    if (!m_browser) m_root = root;
}

void CBrowseForFolder::SetFlags(ui::UINT flags) {
    if (!m_browser) m_flags = flags;
}

bool CBrowseForFolder::SetTitle(const std::string& title) {
    if (m_browser) return false;
    m_title = title;
    return true;
}

bool CBrowseForFolder::SetTitle(ui::UINT titleId) {
    if (m_browser) return false;
    // Loads into a local string, so a failed load leaves the current title unchanged.
    std::string title;
    if (!res::LoadString(titleId, title)) return false;
    m_title = title;
    return true;
}

bool CBrowseForFolder::SelectFolder() {
    ui::CFolderBrowserDlg browser(m_owner, m_title, m_flags, m_root, this);
    // Open only while it runs, however its run ends.
    struct Open {
        // Declared after the browser and so destroyed before it: m_browser is cleared on return
        // and on an exception, and never points to a destroyed dialog.
        ui::CFolderBrowserDlg*& browser;
        ~Open() { browser = nullptr; }
    } open{m_browser};
    m_browser = &browser;
    const int result = browser.DoModal();
    // Cancelling leaves the path of an earlier run in place.
    if (result != ui::IDOK) return false;
    m_selectedPath.clear();
    m_displayName = browser.GetChosenItem().path;
    m_selectedPath = m_displayName;
    return true;
}

void CBrowseForFolder::SetSelection(const std::string& path) {
    if (m_browser) m_browser->SetSelection(path);
}

void CBrowseForFolder::SetStatusText(const std::string& text) {
    if (m_browser) m_browser->SetStatusText(text);
}

// Both notifications do nothing by default; a derived class overrides those it needs.
void CBrowseForFolder::OnInit() {}

void CBrowseForFolder::OnSelChanged(const ui::FolderItem&) {}

CDestination::CDestination(ui::CWnd* owner, ui::UINT titleId) : CBrowseForFolder(owner, {}, titleId) {}

CDestination::~CDestination() = default;

// SetInitialFolder has to be called before SelectFolder, as the start folder is read here.
void CDestination::OnInit() {
    SetSelection(m_startFolder);
    SetStatusText(m_startFolder);
}

void CDestination::OnSelChanged(const ui::FolderItem& item) { SetStatusText(item.path); }
