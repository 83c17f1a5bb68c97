/*
 * Moves and stretches registered controls while the user drags the dialog's border. OnInitDialog
 * records the starting geometry and the size grip, after which AddControl stores one anchor record
 * for each control. During a drag OnSizing notes the edge and the OnSize that follows lays the
 * controls out for it, comparing the client area with the previous and the initial one.
 * OnGetMinMaxInfo keeps the window from getting smaller than it started.
 */
#include "entry/ResizeDlg.h"

#include <algorithm>

#include "res/DialogTemplate.h"

CResizeDlg::CResizeDlg(ui::UINT templateId, ui::CWnd* parent)
    : ui::CDialog(res::Dialog(templateId), parent) {}

CResizeDlg::CResizeDlg(const ui::DialogTemplate& dialogTemplate, ui::CWnd* parent)
    : ui::CDialog(dialogTemplate, parent) {}

CResizeDlg::~CResizeDlg() = default;

void CResizeDlg::SetResizable(bool horizontal, bool vertical) {
    m_resizableHorizontally = horizontal;
    m_resizableVertically = vertical;
}

// Screen coordinates show which side moved: a drag of the left border changes the left value,
// which in client coordinates would stay 0.
ui::CRect CResizeDlg::ClientOnScreen() const {
    ui::CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    return client;
}

bool CResizeDlg::OnInitDialog() {
    const bool result = ui::CDialog::OnInitDialog();
    m_initialClient = m_previousClient = ClientOnScreen();
    // A dialog can be run again, so records of an earlier run are dropped before the grip and the
    // derived dialog's controls are registered.
    m_records.clear();
    if (m_sizeGrip.CreateSizeGrip(this, kSizeGripId))
        AddControl(kSizeGripId, Move, Move, Move, Move, 0, -1.0, -1.0, -1.0, -1.0);
    ui::CRect window;
    GetWindowRect(&window);
    // The minimum is the size of the whole window with its frame, since that is what the track
    // sizes of OnGetMinMaxInfo measure.
    m_minTrackWidth = window.Width();
    m_minTrackHeight = window.Height();
    return result;
}

void CResizeDlg::AddControl(int id, int leftMode, int rightMode, int topMode, int bottomMode,
                            int options, double horizontalPosition, double horizontalSize,
                            double verticalPosition, double verticalSize) {
    ui::CWnd* control = GetDlgItem(id);
    if (!control || !control->IsWindow()) return;
    ui::CRect rect;
    control->GetWindowRect(&rect);
    ScreenToClient(&rect);
    ui::CRect client;
    GetClientRect(&client);
    // The record takes the control's present place and the present client area as its baseline.
    CAnchoredControl record(id, leftMode, rightMode, topMode, bottomMode, options, rect, client,
                            horizontalPosition, horizontalSize, verticalPosition, verticalSize);
    const auto it = std::find_if(m_records.begin(), m_records.end(),
                                 [id](const CAnchoredControl& r) { return r.Id() == id; });
    if (it != m_records.end())
        *it = record;
    else
        m_records.push_back(record);
}

void CResizeDlg::OnSizing(ui::UINT edge, ui::CRect* rect) {
    ui::CDialog::OnSizing(edge, rect);
    m_lastSizingEdge = static_cast<int>(edge);
}

void CResizeDlg::OnSize(ui::UINT type, int cx, int cy) {
    ui::CDialog::OnSize(type, cx, cy);
    if (m_records.empty()) {
        m_lastSizingEdge = 0;
        return;
    }
    const ui::CRect client = ClientOnScreen();
    // Edges 1 to 8 are the borders and corners of a drag. A size change without a drag finds 0
    // here and moves no control, but still updates m_previousClient below.
    if (m_lastSizingEdge >= 1 && m_lastSizingEdge <= 8) {
        const DraggedEdges edges = EdgesOfSizing(m_lastSizingEdge);
        // The new places are collected and applied together, so the controls move in one step; the
        // record count is the upper limit, as some records may be skipped.
        ui::HDWP batch = ui::BeginDeferWindowPos(static_cast<int>(m_records.size()));
        std::vector<ui::CWnd*> repaint;
        for (CAnchoredControl& record : m_records) {
            ui::CWnd* control = GetDlgItem(record.Id());
            if (!control || !control->IsWindow()) continue;
            ui::CRect current;
            control->GetWindowRect(&current);
            ScreenToClient(&current);
            ui::CRect target;
            if (!record.Layout(edges, client, m_previousClient, m_initialClient, current, &target)) continue;
            if (record.Options() & RepaintOnMove) {
                control->Invalidate(true);
                repaint.push_back(control);
            }
            batch = ui::DeferWindowPos(batch, control, nullptr, target.left, target.top, target.Width(),
                                       target.Height(), ui::SWP_NOZORDER | ui::SWP_NOACTIVATE);
        }
        ui::EndDeferWindowPos(batch);
        if (!repaint.empty()) {
            Invalidate(true);
            UpdateWindow();
        }
    }
    m_previousClient = client;
    // The edge is used up by one size change, so a later one without a drag is not laid out as if
    // it came from this border.
    m_lastSizingEdge = 0;
}

void CResizeDlg::OnGetMinMaxInfo(ui::MINMAXINFO* info) {
    ui::CDialog::OnGetMinMaxInfo(info);
    // The grip exists only once OnInitDialog has run; before that no minimum has been measured.
    if (!m_sizeGrip.IsWindow()) return;
    info->ptMinTrackSize = {m_minTrackWidth, m_minTrackHeight};
    // A locked direction gets a maximum equal to its minimum: at an initial width of 400 both are
    // 400, maximized or dragged.
    if (!m_resizableHorizontally) {
        info->ptMaxSize.x = m_minTrackWidth;
        info->ptMaxTrackSize.x = m_minTrackWidth;
    }
    if (!m_resizableVertically) {
        info->ptMaxSize.y = m_minTrackHeight;
        info->ptMaxTrackSize.y = m_minTrackHeight;
    }
}
