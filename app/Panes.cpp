/*
 * Passes the document's requests on to the two panes and skips a null one; a missing chart counts
 * as fitting, so the plot command reports no memory error for it.
 */
#include "app/Panes.h"

#include "app/PlotView.h"
#include "app/TorvelView.h"

void CTorvelPanes::UpdateAllViews(int hint) {
    if (m_grid) m_grid->OnUpdate(nullptr, hint);
    if (m_plot) m_plot->OnUpdate(nullptr, hint);
}

void CTorvelPanes::EnableGridUpdate(bool on) {
    if (m_grid) m_grid->EnableGridUpdate(on);
}

void CTorvelPanes::ClearGrid() {
    if (m_grid) m_grid->ClearGrid();
}

void CTorvelPanes::FillSignalGrid(CTorvelDoc& document) {
    if (!m_grid) return;
    if (m_grid->GetDocument() != &document) m_grid->SetDocument(&document);
    m_grid->FillSignalGrid();
}

bool CTorvelPanes::ChartFits() { return !m_plot || m_plot->ChartFits(); }
