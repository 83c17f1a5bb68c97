// The application: starts the program (profile, usage count, the document with its main window
// and both views, the window maximised, File Open posted at once), runs the about box and Print
// Setup, and ends it cleanly (print threads joined; the usage count is never waited for).
//
// A test runs the program in-process as the executable does: with its desktop and profile folder
// installed, InitInstance, then the events (the posted File Open runs the data selection), then
// commands through the main frame, then ExitInstance.
#pragma once

#include <memory>
#include <string>

#include "entry/UsageCount.h"
#include "platform/ui/App.h"

class CTorvelDoc;
class CTorvelDocDialogs;
class CMainFrame;

class CTorvelApp : public ui::CWinApp {
public:
    CTorvelApp();
    ~CTorvelApp() override;

    // False when the main window cannot be made (the program ends).
    bool InitInstance() override;
    // Closes the main window if it is still open, waits for the print threads (not for the usage
    // count) and answers 0.
    int ExitInstance() override;

    // Help > About and File > Print Setup.
    bool OnCommand(unsigned id) override;
    bool OnUpdateCommand(unsigned id, bool* enabled) override;
    void OnAppAbout();
    void OnFilePrintSetup();

    CMainFrame* GetMainFrame() const { return m_frame.get(); }
    CTorvelDoc* GetDocument() const { return m_document.get(); }
    tqres::CUsageCounter& GetUsageCounter() { return m_usage; }

    // The drive table from the "Installation" entries "Drive <letter>" = folder, when no table is
    // set yet; entries that are no letter or name no folder are left out.
    void FillDriveTable();

private:
    tqres::CUsageCounter m_usage;
    std::unique_ptr<CTorvelDocDialogs> m_dialogs;
    std::unique_ptr<CTorvelDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
};
