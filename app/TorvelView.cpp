/*
 * Shows the document's rows in a child grid, reads the ticked curves back from it and prints it.
 * FillSignalGrid has the document match its parameters first and then writes one line for each row
 * that is not hidden. The way back from grid to document goes by curve number, through
 * GetCheckedCurveNumbers and CollectCheckedSignals. For printing, OnBeginPrinting counts the pages
 * and sets m_printing, OnPrint notes the page, and OnDraw then prints that page instead of
 * painting the window.
 */
#include "app/TorvelView.h"

#include "app/GridData.h"
#include "app/TorvelDoc.h"
#include "platform/print/DC.h"
#include "platform/print/PrintInfo.h"
#include "platform/ui/Services.h"
#include "platform/ui/Text.h"
#include "signal/Conversions.h"

CTorvelView::CTorvelView() = default;
CTorvelView::~CTorvelView() = default;

// The grid works on the same document, so both pointers are set together. Neither the view nor
// this call takes ownership.
void CTorvelView::SetDocument(CTorvelDoc* document) {
    m_document = document;
    m_grid.SetDocument(document);
}

int CTorvelView::OnCreate() {
    // The grid starts with an empty rectangle and gets its real size in OnSize. The answer -1
    // reports that the window could not be created.
    if (!m_grid.CreateGrid(this, ui::CRect{0, 0, 0, 0}, kGridId)) return -1;
    return 0;
}

void CTorvelView::OnSize(ui::UINT, int cx, int cy) {
    // A size message can come before OnCreate has made the grid.
    if (!m_grid.IsWindow()) return;
    m_grid.EnableUpdate(false);
    m_grid.MoveWindow(0, 0, cx, cy);
    SetColumnWidths();
    m_grid.RedrawAll();
    m_grid.EnableUpdate(true);
}

void CTorvelView::FillSignalGrid() {
    if (!m_document) return;
    CTorvelDoc& doc = *m_document;
    ui::CWaitCursor wait;
    // Every shown row that Process did not compute gets its parameters, and a warning when no
    // record fits.
    doc.MatchShownRows();
    m_grid.EnableUpdate(false);
    m_grid.SetNumberRows(0);
    for (const auto& row : doc.Rows) {
        if (!row || row->GetRowState() == kRowHidden) continue;
        m_grid.AppendRow();
        const long line = m_grid.GetNumberRows() - 1;
        m_grid.QuickSetText(CMHDGrid::kPlot, line, "");
        m_grid.QuickSetReadOnly(CMHDGrid::kPlot, line, row->IsPlotLocked());
        m_grid.QuickSetText(CMHDGrid::kPairs, line, "");
        m_grid.QuickSetText(CMHDGrid::kCurno, line, tq::IntToString(row->GetCurno()));
        m_grid.QuickSetText(CMHDGrid::kSenatt, line, ui::FromData(row->GetSenatt()));
        m_grid.QuickSetText(CMHDGrid::kSenloc, line, ui::FromData(row->GetSenloc()));
        m_grid.QuickSetText(CMHDGrid::kYunits, line, ui::FromData(row->GetYunits()));
        m_grid.QuickSetText(CMHDGrid::kDastat, line, ui::FromData(row->GetDastat()));

        const bool computed = row->GetStatus() == kRowComputedByProcess;
        const double parameters[] = {row->GetF1(), row->GetF2(), row->GetF3(), row->GetF4(), row->GetKW()};
        // Relies on kF1 being followed by the columns for F2, F3, F4 and KW in the order of the
        // array, so i = 4 writes KW.
        for (int i = 0; i < 5; ++i) m_grid.QuickSetText(CMHDGrid::kF1 + i, line, tq::FormatDouble(parameters[i], 3));
        m_grid.QuickSetText(CMHDGrid::kModel, line, ui::FromData(row->GetModel()));
        m_grid.QuickSetText(CMHDGrid::kModelSN, line, ui::FromData(row->GetModelSN()));
        // The parameters of a computed row have already been used by the filter, so they cannot be
        // edited; those of other rows can. The loop covers the columns from kF1 through kModelSN,
        // which must stay together.
        for (int col = CMHDGrid::kF1; col <= CMHDGrid::kModelSN; ++col) m_grid.QuickSetReadOnly(col, line, computed);

        const double extremes[] = {row->GetPreMin(), row->GetPreMax(), row->GetPostMin(),
                                   row->GetPostMax(), row->GetRotMin(), row->GetRotMax()};
        // The array order must follow the columns from kPreMin on, with each minimum before its
        // maximum: i = 3 is the post-filter maximum.
        for (int i = 0; i < 6; ++i) m_grid.QuickSetText(CMHDGrid::kPreMin + i, line, tq::FormatDouble(extremes[i], 6));
        m_grid.QuickSetText(CMHDGrid::kInscom, line, ui::FromData(row->GetInscom()));
    }
    SetColumnWidths();
    m_grid.EnableUpdate(true);
    m_grid.RedrawAll();
}

// Removes only the lines of the grid; the document's rows stay and can fill it again.
void CTorvelView::ClearGrid() { m_grid.SetNumberRows(0); }

void CTorvelView::EnableGridUpdate(bool on) { m_grid.EnableUpdate(on); }

void CTorvelView::RedrawGrid() { m_grid.RedrawAll(); }

void CTorvelView::SetColumnWidths() { m_grid.SetColumnWidths(); }

// Gives the numbers in grid order, read from the curve number cells and not from the document.
std::vector<int> CTorvelView::GetCheckedCurveNumbers() const {
    std::vector<int> numbers;
    const long rows = m_grid.GetNumberRows();
    for (long row = 0; row < rows; ++row) {
        if (!m_grid.IsPlotTicked(row)) continue;
        grid::CUGCell cell;
        m_grid.GetCell(CMHDGrid::kCurno, row, &cell);
        numbers.push_back(static_cast<int>(cell.GetNumber()));
    }
    return numbers;
}

void CTorvelView::CollectCheckedSignals() {
    if (!m_document) return;
    m_document->CheckedSignals.clear();
    for (int number : GetCheckedCurveNumbers()) {
        for (const auto& row : m_document->Rows) {
            // The first row with the number is taken and the search stops, so one tick adds at
            // most one channel; a number no row has adds none. The channel is shared with the row,
            // so later changes to it show here too.
            if (row && row->GetCurno() == number) {
                m_document->CheckedSignals.push_back(row->Signal);
                break;
            }
        }
    }
}

void CTorvelView::OnDraw(print::CDC* dc) {
    if (!dc) return;
    if (m_printing) {
        m_grid.PrintPage(dc, m_page);
        return;
    }
    ui::CRect client;
    GetClientRect(&client);
    // The saved state brings back the caller's pen and brush after the white fill. The white pen
    // keeps the rectangle's border from showing.
    const int saved = dc->SaveDC();
    dc->SelectPen(print::Pen{print::PS_SOLID, 0, print::RGB(255, 255, 255)});
    dc->SelectStockBrush(print::WHITE_BRUSH);
    dc->Rectangle(client.left, client.top, client.right, client.bottom);
    dc->RestoreDC(saved);
}

bool CTorvelView::OnPreparePrinting(print::CPrintInfo* info) {
    // The grid is printed in landscape; the printer is set to it before the job begins.
    info->m_bLandscape = true;
    return DoPreparePrinting(info);
}

void CTorvelView::OnBeginPrinting(print::CDC* dc, print::CPrintInfo* info) {
    // The printed range runs from the kCurno column and the first line to the last column and
    // line; columns before kCurno are left out. The page count it gives becomes the last page of
    // the job.
    const int pages = m_grid.PrintInit(dc, CMHDGrid::kCurno, 0, m_grid.GetNumberCols() - 1, m_grid.GetNumberRows() - 1);
    info->SetMaxPage(unsigned(pages));
    m_printing = true;
}

void CTorvelView::OnPrint(print::CDC* dc, print::CPrintInfo* info) {
    // The page must be noted before the base class call, which leads to OnDraw and its use of
    // m_page.
    m_page = int(info->m_nCurPage);
    m_pageRect = info->m_rectDraw;
    ui::CView::OnPrint(dc, info);
}

// Without this reset OnDraw would go on sending window painting to PrintPage.
void CTorvelView::OnEndPrinting(print::CDC*, print::CPrintInfo*) { m_printing = false; }

std::string CTorvelView::GetPreviewTitle() const { return "Channel Grid Print Preview"; }

// The print commands are enabled even when the grid is empty. For other ids the flag is left
// untouched and false is returned.
bool CTorvelView::OnUpdateCommand(ui::UINT id, bool* enabled) {
    switch (id) {
    case ui::ID_FILE_PRINT_CMD:
    case ui::ID_FILE_PRINT_DIRECT:
    case ui::ID_FILE_PRINT_PREVIEW:
    case ui::ID_FILE_PRINT_SETUP:
        *enabled = true;
        return true;
    default:
        return false;
    }
}
