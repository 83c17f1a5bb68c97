/*
 * Ties the document to its two panes and to the commands of the menus and the filter bar.
 * OnCreateClient builds the grid view over the chart view and registers both with the document as
 * one DocumentViews; OnCreate builds the bars and maps command ids to the handlers. A handler asks
 * for the document, returns without effect when there is none, and then changes document fields
 * such as Cfc, CfcFilterOn, FilterData and Processed or calls the document to do the work. Results
 * reach the screen through the registered views, with the grid refilled before the views are
 * updated.
 */
#include "app/MainFrame.h"

#include <string>

#include "app/GridData.h"
#include "app/Plot.h"
#include "app/PlotView.h"
#include "app/TorvelDoc.h"
#include "app/TorvelView.h"
#include "entry/FilterClass.h"
#include "platform/ui/App.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Services.h"
#include "platform/ui/View.h"
#include "res/Images.h"
#include "res/MainFrame.h"
#include "res/Resource.h"
#include "res/Strings.h"

namespace {

constexpr ui::UINT kIndicators[] = {ui::cmd::Separator, ui::cmd::IndicatorCaps, ui::cmd::IndicatorNum,
                                    ui::cmd::IndicatorScroll};

// An id without a text gives an empty string, because building a std::string from a null pointer
// is undefined.
std::string StringOf(ui::UINT id) {
    const char* text = res::FindString(id);
    return text ? text : "";
}

// The cast of a null pointer or of a control that is no button gives null, so both count as
// unchecked.
bool IsChecked(ui::CWnd* control) {
    auto* button = dynamic_cast<ui::CButton*>(control);
    return button && button->GetCheck() == ui::BST_CHECKED;
}

}  // namespace

CMainFrame::CMainFrame(CTorvelDoc* document) : m_wndDlgBar(res::MainDialogBar()), m_document(document) {}

// The panes die with the frame, so the document must not keep pointing at them. Views that someone
// else has registered since are left alone. The document has to be alive still when the frame is
// destroyed.
CMainFrame::~CMainFrame() {
    if (m_document && m_document->GetViews() == m_panes.get()) m_document->SetViews(nullptr);
}

bool CMainFrame::Create() {
    res::InitImages();
    ui::FrameResources resources;
    resources.menu = res::MainMenu();
    resources.accelerators = res::MainAccelerators();
    resources.strings = StringOf;
    resources.icon = res::kMainIcon;
    resources.helpPage = res::kHelpPage;
    // The title stays as the application sets it: no document name is added to it.
    return LoadFrame(resources, StringOf(IDS_APP_TITLE));
}

// Lookups go to the filter bar instead of the frame, which lets the handlers below name the bar's
// controls directly. They test the result for null.
ui::CWnd* CMainFrame::GetDlgItem(int id) const { return m_wndDlgBar.GetDlgItem(id); }

bool CMainFrame::OnCreateClient() {
    GetClientAreaRect(&m_creationClient);
    if (!m_wndSplitter.CreateStatic(this, 2, 1)) return false;
    m_gridView = std::make_unique<CTorvelView>();
    m_plotView = std::make_unique<CPlotView>();
    // Both views get the document before their windows are made, so code that runs during creation
    // already finds it.
    m_gridView->SetDocument(m_document);
    m_plotView->SetDocument(m_document);
    // The grid pane gets a third of the client height in whole pixels: 600 gives 200, 500 gives
    // 166.
    if (!m_wndSplitter.CreateView(0, 0, m_gridView.get(),
                                  ui::CSize{m_creationClient.Width(), m_creationClient.Height() / 3}))
        return false;
    if (!m_wndSplitter.CreateView(1, 0, m_plotView.get(), ui::CSize{0, 0})) return false;
    // These pointers are set only once both panes exist. The handlers that need a pane test them
    // for null, so they do nothing before that point.
    m_pGridView = m_gridView.get();
    m_pPlotView = m_plotView.get();
    m_panes = std::make_unique<CTorvelPanes>(m_pGridView, m_pPlotView);
    // From here on the document reaches the panes through the DocumentViews interface; the
    // destructor undoes this.
    if (m_document) m_document->SetViews(m_panes.get());
    SetActiveView(m_pGridView);
    return true;
}

// Returns -1 when the base class or a bar fails and 0 on success, the same convention it tests for
// on the base call.
int CMainFrame::OnCreate() {
    if (CFrameWnd::OnCreate() == -1) return -1;
    if (!m_wndToolBar.Create(this, res::MainToolbar())) return -1;
    if (!m_wndDlgBar.Create(this)) return -1;
    // The band container comes after the toolbar and the filter bar because it takes both as its
    // bands, which must exist by then.
    if (!m_wndReBar.Create(this) || !m_wndReBar.AddBar(m_wndToolBar) || !m_wndReBar.AddBar(m_wndDlgBar)) return -1;
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators)) return -1;

    // The filter bar's buttons and the menu commands the frame runs.
    MapCommand(IDC_BAR_FILTER_DATA, [this] { OnFilterData(); });
    MapCommand(IDC_BAR_PROCESS, [this] { OnProcess(); });
    MapCommand(IDC_BAR_ENABLE_BWFILTER, [this] { OnEnableBwFilter(); });
    MapCommand(IDC_BAR_PLOT, [this] { OnPlot(); });
    MapCommand(IDC_BAR_BWFILTER, [this] { OnSelectCfc(); });
    MapCommand(IDC_BAR_RESET, [this] { OnReset(); });
    MapCommand(ID_SAVE_NEW_UDS_FILES, [this] { OnSaveNewUdsFiles(); });
    MapCommand(ID_SAVE_NEW_ASCII_XY_FILES, [this] { OnSaveNewAsciiXyFiles(); });
    MapCommand(ID_SAVE_NEW_EV5_FILE, [this] { OnSaveNewEv5File(); });
    // The three Save commands share one update handler, so they are enabled and disabled together.
    for (ui::UINT id : {ID_SAVE_NEW_UDS_FILES, ID_SAVE_NEW_ASCII_XY_FILES, ID_SAVE_NEW_EV5_FILE})
        MapUpdate(id, [this](ui::CCmdUI& s) { OnUpdateSave(s); });
    MapCommand(ID_EDIT_LOAD_PARAMETERS, [this] { OnLoadParameters(); });
    for (ui::UINT id : {ID_VIEW_UDS_SPECIFICATION, ID_TOOL_UDS_SPECIFICATION}) {
        MapCommand(id, [this] { OnUdsSpecification(); });
        MapUpdate(id, [this](ui::CCmdUI& s) { OnUpdateUdsSpecification(s); });
    }
    for (ui::UINT id : {ID_VIEW_TEST_SPECIFICATION, ID_TOOL_TEST_SPECIFICATION}) {
        MapCommand(id, [this] { OnTestSpecification(); });
        MapUpdate(id, [this](ui::CCmdUI& s) { OnUpdateTestSpecification(s); });
    }
    // Printing is the grid view's, copying the chart view's, whichever pane is active.
    for (ui::UINT id : {ui::ID_FILE_PRINT_CMD, ui::ID_FILE_PRINT_DIRECT, ui::ID_FILE_PRINT_PREVIEW}) {
        // The id is captured by value, since the loop variable is gone by the time the command
        // runs.
        MapCommand(id, [this, id] {
            if (m_pGridView) m_pGridView->OnCommand(id);
        });
        // The command is enabled only when the view both answers for the id and sets the flag; the
        // flag starts false so that an answer which leaves it alone disables the command.
        MapUpdate(id, [this, id](ui::CCmdUI& s) {
            bool enabled = false;
            s.Enable(m_pGridView && m_pGridView->OnUpdateCommand(id, &enabled) && enabled);
        });
    }
    MapCommand(ui::ID_EDIT_COPY_CMD, [this] {
        if (m_pPlotView) m_pPlotView->OnCommand(ui::ID_EDIT_COPY_CMD);
    });
    MapUpdate(ui::ID_EDIT_COPY_CMD, [this](ui::CCmdUI& s) {
        bool enabled = false;
        s.Enable(m_pPlotView && m_pPlotView->OnUpdateCommand(ui::ID_EDIT_COPY_CMD, &enabled) && enabled);
    });
    MapUpdate(ui::ID_FILE_PRINT_SETUP, [this](ui::CCmdUI& s) { OnUpdatePrintSetup(s); });

    // The filter bar's start state: both boxes checked, the document's class in the edit.
    auto* filterData = dynamic_cast<ui::CButton*>(m_wndDlgBar.GetDlgItem(IDC_BAR_FILTER_DATA));
    auto* enable = dynamic_cast<ui::CButton*>(m_wndDlgBar.GetDlgItem(IDC_BAR_ENABLE_BWFILTER));
    ui::CWnd* cfc = m_wndDlgBar.GetDlgItem(IDC_BAR_CFC);
    // A bar that lacks one of these controls does not fail the creation; the start state and the
    // tooltips are left out.
    if (!filterData || !enable || !cfc) return 0;
    // This function sets the boxes without writing FilterData or CfcFilterOn, so the document's
    // start values have to agree with checked boxes.
    filterData->SetCheck(ui::BST_CHECKED);
    enable->SetCheck(ui::BST_CHECKED);
    if (m_document) cfc->SetWindowText(std::to_string(m_document->Cfc));

    m_tooltip.Create(this);
    m_tooltip2.Create(this);
    for (const res::BarTip& tip : res::MainDialogBarTips())
        m_tooltip2.AddTool(m_wndDlgBar.GetDlgItem(tip.id), tip.text);
    return 0;
}

// Returning true ends the routing. Opening a file is therefore consumed here even without a
// document, and other ids take the base class's route.
bool CMainFrame::OnCmdMsg(ui::UINT id) {
    // The document first.
    if (id == ui::cmd::FileOpen) {
        if (m_document) m_document->OnFileOpen();
        return true;
    }
    return CFrameWnd::OnCmdMsg(id);
}

// Answers for the same id as OnCmdMsg; the two have to stay in step, or the menu state would not
// match what the command does.
bool CMainFrame::OnUpdateCmdMsg(ui::CCmdUI& state) {
    if (state.m_nID == ui::cmd::FileOpen) {
        state.Enable(m_document != nullptr);
        return true;
    }
    return CFrameWnd::OnUpdateCmdMsg(state);
}

void CMainFrame::OnClose() {
    // A dialog still open ends first; closing never asks to save: the document is never changed.
    if (ui::CDialog* modal = ui::CDialog::ActiveModal()) modal->EndDialog(ui::IDCANCEL);
    CFrameWnd::OnClose();
}

void CMainFrame::OnFilterData() {
    CTorvelDoc* doc = GetActiveDocument();
    ui::CWnd* box = GetDlgItem(IDC_BAR_FILTER_DATA);
    if (!doc || !m_pGridView || !box) return;
    ui::CWaitCursor wait;
    if (doc->Rows.empty()) return;
    doc->FilterData = IsChecked(box);
    // The rows are classified again before the grid is refilled, so that the refill works from the
    // new classification.
    for (const auto& row : doc->Rows) row->Classify(doc->FilterData);
    if (DocumentViews* views = doc->GetViews()) {
        views->RefillGrid(*doc);
        // Hint 0 is also what the plot command passes for an empty selection; it passes 1 after
        // gathering curves.
        views->UpdateAllViews(0);
    }
}

void CMainFrame::OnProcess() {
    CTorvelDoc* doc = GetActiveDocument();
    if (!doc || !m_pGridView) return;
    doc->Process();
}

// Only the display and the flag change. The document keeps its Cfc while the box is off, so with a
// class of 180 unchecking empties the edit and checking again shows 180. Nothing is processed
// again here.
void CMainFrame::OnEnableBwFilter() {
    CTorvelDoc* doc = GetActiveDocument();
    ui::CWnd* box = GetDlgItem(IDC_BAR_ENABLE_BWFILTER);
    ui::CWnd* edit = GetDlgItem(IDC_BAR_CFC);
    ui::CWnd* button = GetDlgItem(IDC_BAR_BWFILTER);
    if (!doc || !box || !edit || !button) return;
    if (IsChecked(box)) {
        doc->CfcFilterOn = true;
        edit->SetWindowText(std::to_string(doc->Cfc));
        button->EnableWindow(true);
    } else {
        doc->CfcFilterOn = false;
        edit->SetWindowText("");
        button->EnableWindow(false);
    }
}

// The leading :: is needed: without it the name would find this member, which takes no arguments.
// The frame passes itself as the window whose updates are locked while the chart is rebuilt.
void CMainFrame::OnPlot() {
    CTorvelDoc* doc = GetActiveDocument();
    if (!doc) return;
    ::OnPlot(doc, m_pGridView, doc->GetViews(), this);
}

void CMainFrame::OnSelectCfc() {
    CTorvelDoc* doc = GetActiveDocument();
    if (!doc) return;
    tqres::CFilterClass dialog(nullptr);
    dialog.HideCutoffOption();
    // Cancel leaves the class as it was.
    if (dialog.DoModal(doc->CheckedSignals, 0) != ui::IDOK) return;
    doc->Cfc = dialog.GetSelectedClass();
    // The document holds the class and the edit only shows it; no handler here reads the number
    // back from the edit.
    if (ui::CWnd* edit = GetDlgItem(IDC_BAR_CFC)) edit->SetWindowText(std::to_string(doc->Cfc));
}

void CMainFrame::OnReset() {
    CTorvelDoc* doc = GetActiveDocument();
    if (!doc || !m_pGridView) return;
    ui::CWaitCursor wait;
    // OnUpdateSave reads this flag, so the Save commands are disabled until the document is
    // processed again.
    doc->Processed = false;
    doc->RebuildRows();
    if (DocumentViews* views = doc->GetViews()) {
        views->RefillGrid(*doc);
        views->UpdateAllViews(0);
    }
}

// The command object lives for this one call, while the folder browser is a member of the frame
// and serves all three Save commands.
void CMainFrame::OnSaveNewUdsFiles() {
    if (CTorvelDoc* doc = GetActiveDocument()) CSaveCommands(*doc, m_saveFolders).SaveNewUdsFiles();
}

void CMainFrame::OnSaveNewAsciiXyFiles() {
    if (CTorvelDoc* doc = GetActiveDocument()) CSaveCommands(*doc, m_saveFolders).SaveNewAsciiXyFiles();
}

void CMainFrame::OnSaveNewEv5File() {
    if (CTorvelDoc* doc = GetActiveDocument()) CSaveCommands(*doc, m_saveFolders).SaveNewEv5File();
}

void CMainFrame::OnLoadParameters() {
    CTorvelDoc* doc = GetActiveDocument();
    if (!doc || !doc->GetDialogs()) return;
    CTorvelDoc::MhdList parameters;
    // The dialog fills a local list that is moved into the document only on success, so a
    // cancelled dialog keeps the earlier parameters. A new list replaces the old one and is not
    // merged with it.
    if (doc->GetDialogs()->RunParameterDialog(parameters)) doc->MhdParameters = std::move(parameters);
}

void CMainFrame::OnUdsSpecification() {
    if (CTorvelDoc* doc = GetActiveDocument()) doc->ShowUdsSpecification();
}

void CMainFrame::OnTestSpecification() {
    if (CTorvelDoc* doc = GetActiveDocument()) doc->ShowTestSpecification();
}

void CMainFrame::OnUpdateSave(ui::CCmdUI& state) {
    CTorvelDoc* doc = GetActiveDocument();
    state.Enable(doc && doc->Processed);
}

void CMainFrame::OnUpdatePrintSetup(ui::CCmdUI& state) {
    // The first test matters before the views exist: two null pointers would compare equal and
    // enable the command.
    state.Enable(GetActiveView() && GetActiveView() == m_pGridView);
}

void CMainFrame::OnUpdateUdsSpecification(ui::CCmdUI& state) {
    CTorvelDoc* doc = GetActiveDocument();
    if (!doc || !m_pGridView) {
        state.Enable(false);
        return;
    }
    // This update handler has a side effect: it collects the ticked signals anew each time the
    // state is asked for, so the command follows the ticks in the grid. Keep this step cheap.
    m_pGridView->CollectCheckedSignals();
    state.Enable(doc->HasCheckedSignals());
}

void CMainFrame::OnUpdateTestSpecification(ui::CCmdUI& state) {
    CTorvelDoc* doc = GetActiveDocument();
    state.Enable(doc && doc->HasTest());
}
