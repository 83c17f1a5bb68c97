#include "app/PlotView.h"

#include <algorithm>
#include <string>

#include "app/Plot.h"
#include "app/TorvelDoc.h"
#include "signal/Conversions.h"

CPlotView::CPlotView() = default;
CPlotView::~CPlotView() = default;

void CPlotView::DestroyChart() {
    if (!m_chart) return;
    m_chart->Destroy();
    m_chart.reset();
}

void CPlotView::OnUpdate(ui::CView*, long hint) {
    if (!m_document) return;
    DestroyChart();
    if (hint == 1) {
        // A chart that could not be built whole goes: the pane is left empty rather than with a
        // chart that lacks some of its settings or curves.
        try {
            CreateChart();
            FillChart();
        } catch (...) {
            DestroyChart();
            Invalidate(true);
            throw;
        }
    }
    if (m_chart) m_chart->ResetImage(0, 0);
    Invalidate(true);
}

void CPlotView::CreateChart() {
    ui::CRect rect;
    GetClientRect(&rect);
    DestroyChart();
    auto created = std::make_unique<chart::CChart>();
    if (!created->Create(chart::PECONTROL_SGRAPH, 0, rect, this, kChartId)) return;
    m_chart = std::move(created);
    m_toldNoRoom = false;
    chart::CChart& c = *m_chart;
    // The numbered properties below (and those FillChart and OnSize set by number) are settings
    // the chart keeps and reads back; none of them changes what it draws.
    static constexpr int kSettings[][2] = {{3610, 1}, {3045, 1}, {3282, 3}, {3254, 0}, {3022, 0}, {3281, 0},
                                           {3200, 1}, {2621, 1}, {3640, 0}, {3401, 0}, {3416, 0}, {3642, 0},
                                           {2928, 1}, {3290, 1}, {3223, 1}, {3208, 1}, {2620, 3}};
    for (const auto& [property, value] : kSettings) c.SetInt(property, value);
    c.SetArray(3268, &m_document->PlotEpsilon, 1);
    c.SetArray(3656, &m_document->PlotEpsilon, 1);
    c.SetText(chart::PEP_szYAXISLABEL, m_document->PlotYTitle);
    c.SetText(chart::PEP_szXAXISLABEL, m_document->PlotXTitle);
    c.SetText(chart::PEP_szMAINTITLE, m_document->CurveTitles.empty() ? std::string() : m_document->CurveTitles.front());
    c.SetText(chart::PEP_szSUBTITLE, m_document->PlotSubtitle);
}

void CPlotView::FillChart() {
    if (!m_chart) return;
    CTorvelDoc& doc = *m_document;
    if (doc.PlotCurves.empty() || doc.PlotCurveCount <= 0) {
        DestroyChart();
        return;
    }
    chart::CChart& c = *m_chart;
    const int curves = static_cast<int>(doc.PlotCurves.size());
    long total = 0;
    for (int n : doc.PlotCurveLengths) total += n;
    const int perCurve = static_cast<int>(total / curves);
    c.SetInt(chart::PEP_nSUBSETS, curves);
    c.SetInt(chart::PEP_nPOINTS, perCurve);
    c.SetInt(3104, curves * perCurve > 10000 ? 10 : 3);

    // Each curve is drawn from its channel's samples where they are, with the range Plot found
    // once: the chart holds them for as long as it draws them.
    std::vector<chart::CurveSamples> given;
    given.reserve(doc.PlotCurves.size());
    for (const tq::SampleHandle& curve : doc.PlotCurves) {
        const tq::FiniteRange& r = curve.range;
        given.push_back({std::make_shared<tq::SampleHandle>(curve), curve.x->data(), curve.y->data(), curve.Count(),
                         r.any, r.xMin, r.xMax, r.yMin, r.yMax});
    }
    c.SetInt(3016, 1);
    c.SetInt(3017, 1);
    c.SetCurves(std::move(given));

    c.SetText(chart::PEP_szYAXISLABEL, doc.PlotYTitle);
    c.SetText(chart::PEP_szXAXISLABEL, doc.PlotXTitle);
    c.SetText(chart::PEP_szSUBTITLE, doc.PlotSubtitle);
    if (doc.CurveTitles.size() == 1) {
        c.SetText(chart::PEP_szMAINTITLE, doc.CurveTitles.front());
    } else {
        c.SetText(chart::PEP_szMAINTITLE, "");
        std::string labels, numbers;
        for (const std::string& title : doc.CurveTitles) labels += title + "\t";
        for (int number : doc.CurveNumbers) numbers += tq::IntToString(number) + "\t";
        c.SetArray(chart::PEP_szaSUBSETLABELS, labels, curves);
        c.SetArray(chart::PEP_szaSUBSETSHORTLABELS, numbers, int(doc.CurveNumbers.size()));
    }
    c.SetInt(3040, 0);
    c.SetInt(3605, 0);
    c.Apply();
}

bool CPlotView::ChartFits() {
    if (!m_chart || m_chart->CurvesFit()) return true;
    DestroyChart();
    return false;
}

void CPlotView::OnSize(ui::UINT, int, int) {
    if (!m_chart) return;
    m_chart->SetInt(2200, 100);
    m_chart->SetInt(2205, 100);
    static constexpr int kExtent[] = {0, 0, 100, 100};
    m_chart->SetArray(2210, kExtent, 4);
    m_chart->SendMessage(chart::PEWM_FITTOPARENT, 0, 0);
    // Where the memory for the curves' points at the new size is not there, the chart keeps the
    // points it had, drawn on the new axes; the user is told once, as Plot tells it, until a size
    // at which they fit again.
    if (m_chart->CurvesFit()) {
        m_toldNoRoom = false;
    } else if (!m_toldNoRoom && m_document) {
        m_toldNoRoom = true;
        const std::vector<int>& lengths = m_document->PlotCurveLengths;
        const int longest = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
        if (DocumentDialogs* dialogs = m_document->GetDialogs())
            dialogs->ShowError(PlotMemoryError(lengths.size(), std::size_t(longest)));
    }
}

bool CPlotView::OnEraseBkgnd() { return m_chart != nullptr; }

void CPlotView::CopyChart() {
    if (!m_chart || m_chart->CopyToClipboard(10000, 5000)) return;
    if (DocumentDialogs* dialogs = m_document ? m_document->GetDialogs() : nullptr)
        dialogs->ShowError("Not enough memory to copy the chart.");
}

bool CPlotView::OnCommand(ui::UINT id) {
    if (id == ui::ID_EDIT_COPY_CMD) {
        CopyChart();
        return true;
    }
    return false;  // printing is the grid view's
}

bool CPlotView::OnUpdateCommand(ui::UINT id, bool* enabled) {
    if (id != ui::ID_EDIT_COPY_CMD) return false;
    *enabled = CanCopy();
    return true;
}
