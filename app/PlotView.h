// The chart view: the lower pane of the main window. An update with hint 1 builds a new chart
// from the document's plot data (Plot gathers it); any other update clears the pane. Edit Copy
// puts the chart on the clipboard as a picture.
#pragma once

#include <memory>
#include <vector>

#include "platform/chart/Chart.h"
#include "platform/ui/View.h"

class CTorvelDoc;

class CPlotView : public ui::CView {
public:
    static constexpr int kChartId = 1;

    CPlotView();
    ~CPlotView() override;

    void SetDocument(CTorvelDoc* document) { m_document = document; }
    CTorvelDoc* GetDocument() const { return m_document; }
    // The current chart, or nullptr while there is none.
    chart::CChart* Chart() const { return m_chart.get(); }

    void OnUpdate(ui::CView* sender, long hint) override;
    void OnSize(ui::UINT type, int cx, int cy) override;
    bool OnEraseBkgnd() override;
    bool OnCommand(ui::UINT id) override;
    bool OnUpdateCommand(ui::UINT id, bool* enabled) override;
    // Edit Copy: the chart as a picture of 2000 x 1000 pixels; where the memory for it is not
    // there, the user is told and the clipboard keeps what it held.
    void CopyChart();
    // Builds the chart now, as its first paint would: false, with the chart gone, when the memory
    // its curves need is not there. Plot asks after it updates the views.
    bool ChartFits();
    bool CanCopy() const { return m_chart != nullptr; }

private:
    void DestroyChart();
    void CreateChart();
    void FillChart();

    CTorvelDoc* m_document = nullptr;
    std::unique_ptr<chart::CChart> m_chart;
    // The user was told that the chart's curves do not fit at its present size.
    bool m_toldNoRoom = false;
};
