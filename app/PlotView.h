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
    // Edit Copy: the chart as a picture of 2000 x 1000 pixels.
    void CopyChart();
    bool CanCopy() const { return m_chart != nullptr; }

private:
    void DestroyChart();
    void CreateChart();
    void FillChart();
    // False, with the chart gone, the plot data released and the user told, when the memory the
    // chart needs for curves of these lengths is not there.
    bool ChartFits(const std::vector<int>& lengths);

    CTorvelDoc* m_document = nullptr;
    std::unique_ptr<chart::CChart> m_chart;
};
