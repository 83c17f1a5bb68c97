// The two panes of the main window as the document sees them: the channel grid view and the
// chart view. The frame creates the views and hands them here.
#pragma once

#include "app/TorvelDoc.h"

class CTorvelView;
class CPlotView;

class CTorvelPanes : public DocumentViews {
public:
    CTorvelPanes(CTorvelView* gridView, CPlotView* plotView) : m_grid(gridView), m_plot(plotView) {}

    // Every view hears the update: the grid view first, then the chart view.
    void UpdateAllViews(int hint) override;
    void EnableGridUpdate(bool on) override;
    void ClearGrid() override;
    void FillSignalGrid(CTorvelDoc& document) override;
    bool ChartFits() override;

private:
    CTorvelView* m_grid;
    CPlotView* m_plot;
};
