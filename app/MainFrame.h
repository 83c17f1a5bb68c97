// The main window: menu, toolbar and the filter bar in the band container, the status bar, and the
// splitter with the channel grid view above the chart view. The frame runs the filter bar's
// buttons and most menu commands on the document, Process, Plot and the Save commands; the
// document comes first in the command routing, then the active view, the frame and the
// application.
#pragma once

#include <memory>

#include "app/Panes.h"
#include "app/SaveCommands.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ToolTip.h"

class CTorvelDoc;
class CTorvelView;
class CPlotView;

class CMainFrame : public ui::CFrameWnd {
public:
    // The frame of `document` (not owned; may be null, then every handler does nothing).
    explicit CMainFrame(CTorvelDoc* document);
    ~CMainFrame() override;

    // Builds the window from the program's resources with the views and the bars; false when
    // any part cannot be made.
    bool Create();

    // The document, or nullptr.
    CTorvelDoc* GetActiveDocument() const { return m_document; }
    CTorvelDoc* GetDocument() const { return m_document; }
    CTorvelView* GetGridView() const { return m_pGridView; }
    CPlotView* GetPlotView() const { return m_pPlotView; }
    // The controls of the filter bar.
    ui::CWnd* GetDlgItem(int id) const override;
    ui::CDialogBar& GetDialogBar() { return m_wndDlgBar; }
    ui::CToolBar& GetToolBar() { return m_wndToolBar; }
    ui::CStatusBar& GetStatusBar() { return m_wndStatusBar; }
    ui::CSplitterWnd& GetSplitterWnd() { return m_wndSplitter; }
    // The tooltips of the frame and of the filter bar.
    const ui::CPPToolTip& GetToolTip() const { return m_tooltip; }
    const ui::CPPToolTip& GetBarToolTip() const { return m_tooltip2; }
    // The client rectangle the panes were made for.
    const ui::CRect& GetCreationClientRect() const { return m_creationClient; }

    // Framework.
    bool OnCreateClient() override;
    int OnCreate() override;
    bool OnCmdMsg(ui::UINT id) override;
    bool OnUpdateCmdMsg(ui::CCmdUI& state) override;
    void OnClose() override;

    // Handlers of the filter bar.
    void OnFilterData();
    void OnProcess();
    void OnEnableBwFilter();
    void OnPlot();
    void OnSelectCfc();
    void OnReset();
    // Menu handlers.
    void OnSaveNewUdsFiles();
    void OnSaveNewAsciiXyFiles();
    void OnSaveNewEv5File();
    void OnLoadParameters();
    void OnUdsSpecification();
    void OnTestSpecification();
    // Update handlers.
    void OnUpdateSave(ui::CCmdUI& state);
    void OnUpdatePrintSetup(ui::CCmdUI& state);
    void OnUpdateUdsSpecification(ui::CCmdUI& state);
    void OnUpdateTestSpecification(ui::CCmdUI& state);

private:
    ui::CSplitterWnd m_wndSplitter;
    CPlotView* m_pPlotView = nullptr;
    CTorvelView* m_pGridView = nullptr;
    ui::CStatusBar m_wndStatusBar;
    ui::CToolBar m_wndToolBar;
    ui::CReBar m_wndReBar;
    ui::CDialogBar m_wndDlgBar;
    ui::CPPToolTip m_tooltip;
    ui::CPPToolTip m_tooltip2;

    CTorvelDoc* m_document;
    std::unique_ptr<CTorvelView> m_gridView;
    std::unique_ptr<CPlotView> m_plotView;
    std::unique_ptr<CTorvelPanes> m_panes;
    CSaveFolderBrowser m_saveFolders;
    ui::CRect m_creationClient;
};
