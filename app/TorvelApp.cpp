#include "app/TorvelApp.h"

#include <cctype>
#include <clocale>
#include <csignal>

#include "app/DocumentDialogs.h"
#include "app/DocumentSelection.h"
#include "app/MainFrame.h"
#include "app/TorvelDoc.h"
#include "entry/AboutDlg.h"
#include "entry/SourceSelection.h"
#include "platform/os/Drives.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Services.h"
#include "platform/ui/View.h"
#include "reports/UdsReport.h"
#include "res/MainFrame.h"
#include "res/Resource.h"
#include "res/Strings.h"

namespace {

std::string AppTitle() {
    const char* title = res::FindString(IDS_APP_TITLE);
    return title ? title : "Torvel";
}

}  // namespace

CTorvelApp::CTorvelApp() : ui::CWinApp(AppTitle()) {}

CTorvelApp::~CTorvelApp() {
    m_frame.reset();
    m_document.reset();
}

void CTorvelApp::FillDriveTable() {
    if (!os::GetDriveTable().empty()) return;
    os::DriveTable table;
    for (const std::string& entry : GetProfileEntries("Installation")) {
        // "Drive Q" = the folder drive Q: stands for.
        if (entry.size() != 7 || entry.compare(0, 6, "Drive ") != 0) continue;
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(entry[6])));
        if (letter < 'A' || letter > 'Z') continue;
        const std::string folder = GetProfileString("Installation", entry);
        if (!folder.empty()) table[letter] = folder;
    }
    if (!table.empty()) os::SetDriveTable(table);
}

bool CTorvelApp::InitInstance() {
    // The Qt application exists (the executable made it; a test has its own). Numbers are read
    // and written with a decimal point whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    // A file-size limit (ulimit -f) met while a file is written makes that write fail with EFBIG,
    // reported like a full disk, instead of ending the process with SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
    FillDriveTable();

    // The usage count runs beside the program; nothing waits for it, not even the exit.
    m_usage.Start(tqres::UsageAccountFromSettings(*this), GetAppName());

    // The document with its main window and both views.
    m_dialogs = std::make_unique<CTorvelDocDialogs>();
    m_document = std::make_unique<CTorvelDoc>();
    m_document->SetDialogs(m_dialogs.get());
    m_document->SetDataSelection(std::make_unique<CDocumentDataSelection>(
        [] { return std::make_unique<tqres::SourceSelectionRunOf<tqres::CSourceSelection>>(); }));
    m_frame = std::make_unique<CMainFrame>(m_document.get());
    if (!m_frame->Create()) {
        m_frame.reset();
        return false;
    }
    m_pMainWnd = m_frame.get();
    ui::SetMainWnd(m_frame.get());

    m_frame->ShowWindow(ui::SW_SHOWMAXIMIZED);
    m_frame->UpdateWindow();
    m_frame->SetWindowText(AppTitle());
    // The data selection opens as soon as the event loop runs.
    m_frame->PostCommand(ui::cmd::FileOpen);
    return true;
}

int CTorvelApp::ExitInstance() {
    if (m_frame && m_frame->IsWindow()) m_frame->DestroyWindow();
    UdsReport::WaitForPrintThreads();
    if (ui::AfxGetMainWnd() == m_frame.get()) ui::SetMainWnd(nullptr);
    m_pMainWnd = nullptr;
    m_frame.reset();
    return 0;
}

bool CTorvelApp::OnCommand(unsigned id) {
    switch (id) {
    case ID_APP_ABOUT: OnAppAbout(); return true;
    case ui::ID_FILE_PRINT_SETUP: OnFilePrintSetup(); return true;
    default: return false;
    }
}

bool CTorvelApp::OnUpdateCommand(unsigned id, bool* enabled) {
    if (id != ID_APP_ABOUT && id != ui::ID_FILE_PRINT_SETUP) return false;
    *enabled = true;
    return true;
}

void CTorvelApp::OnAppAbout() {
    CTQAboutDlg about(nullptr);
    about.SetCaption("About: " + AppTitle());
    about.SetTitle(AppTitle());
    about.SetVersionFromModule();
    about.SetIcon(res::kMainIcon);
    about.SetDescription("Utility Program for Torvel");
    about.DoModal();
}

void CTorvelApp::OnFilePrintSetup() { DoPrintSetup(m_frame.get()); }
