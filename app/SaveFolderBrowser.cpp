/*
 * Connects the Save commands to the running program through the application object: the folder
 * browser is opened over the main window, and the last folder is read from and written to the
 * profile.
 */
#include "app/SaveCommands.h"
#include "entry/BrowseForFolder.h"
#include "platform/ui/App.h"

bool CSaveFolderBrowser::ChooseFolder(const std::string& title, const std::string& start, std::string& folder) {
    ui::CWinApp* app = ui::AfxGetApp();
    CDestination browser(app ? app->m_pMainWnd : nullptr);
    browser.SetTitle(title);
    if (!start.empty()) browser.SetInitialFolder(start);
    browser.SetFlags(5);
    if (!browser.SelectFolder()) return false;
    folder = browser.GetSelectedPath();
    return true;
}

std::string CSaveFolderBrowser::ReadSavePath() {
    // Without an application object the saved path reads as empty.
    ui::CWinApp* app = ui::AfxGetApp();
    return app ? app->GetProfileString("Settings", "SavePath") : std::string();
}

void CSaveFolderBrowser::WriteSavePath(const std::string& folder) {
    if (ui::CWinApp* app = ui::AfxGetApp()) app->WriteProfileString("Settings", "SavePath", folder);
}
