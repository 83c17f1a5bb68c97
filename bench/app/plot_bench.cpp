// Plot, from the ticked grid lines to the painted chart (offscreen, 1600 x 600): 10 curves of
// 100,000 and of 1,000,000 samples. Each repetition also times an anchor in the same run: the same
// arrays reduced to the same pixel columns and handed to a bare Qt Charts chart of the same size,
// painted. Counters: "vs_anchor", the Plot's time over the anchor's; "first_bytes_per_sample" and
// "repeat_bytes_per_sample", the rise of the resident peak that the first Plot of the document (after
// a small chart set up what Qt sets up once in a run) and a repeated Plot add, per plotted sample.
//
// A repaint of 33 curves of 100,000 samples at 1920 x 1080 (curves past the tenth patterned), next to
// the same chart with every pen solid: "vs_solid", the repaint's time over the solid one's.
#include <benchmark/benchmark.h>

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtWidgets/QApplication>

#include <chrono>
#include <cmath>
#include <memory>

#include "app/GridData.h"
#include "app/MHDGrid.h"
#include "app/Panes.h"
#include "app/Plot.h"
#include "app/PlotView.h"
#include "app/TorvelDoc.h"
#include "app/TorvelView.h"
#include "bench/support/QtApplication.h"
#include "bench/support/ResidentMemory.h"
#include "platform/chart/Chart.h"
#include "platform/chart/CurveReduction.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// A document with `curves` rows of `samples` samples each (noisy sines over 0.2 s).
std::unique_ptr<CTorvelDoc> MakeDocument(int curves, std::size_t samples) {
    auto doc = std::make_unique<CTorvelDoc>();
    for (int c = 1; c <= curves; ++c) {
        auto row = std::make_shared<grid_data>();
        row->SetCurno(c);
        row->SetSentyp("AV");
        row->SetPlotLocked(false);
        std::vector<double> x(samples), y(samples);
        std::uint32_t seed = 12345u * std::uint32_t(c);
        for (std::size_t i = 0; i < samples; ++i) {
            x[i] = 0.2 * double(i) / double(samples);
            seed = seed * 1664525u + 1013904223u;
            y[i] = 100.0 * c * std::sin(60.0 * x[i] + c) + double(seed >> 24) * 0.1;
        }
        row->Signal->SetSamples(std::move(x), std::move(y));
        row->Signal->SetXunits("SECONDS");
        row->Signal->SetYunits("DEGREES/SEC");
        doc->Rows.push_back(row);
    }
    return doc;
}

// The main window's two panes on a document, every grid line ticked.
struct Panes {
    explicit Panes(CTorvelDoc& document, int width, int height) : doc(document) {
        benchsupport::EnsureApplication();
        grid.Create(static_cast<QWidget*>(nullptr), ui::CRect{0, 0, width, 200}, 1);
        plot.Create(static_cast<QWidget*>(nullptr), ui::CRect{0, 0, width, height}, 2);
        grid.SetDocument(&doc);
        plot.SetDocument(&doc);
        plot.GetSafeHwnd()->resize(width, height);
        grid.FillSignalGrid();
        for (long line = 0; line < grid.Grid().GetNumberRows(); ++line) {
            grid::CUGCell cell;
            grid.Grid().GetCell(CMHDGrid::kPlot, line, &cell);
            cell.SetNumber(1);
            grid.Grid().SetCell(CMHDGrid::kPlot, line, &cell);
        }
        image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    }
    // Plot, then the chart pane painted.
    void PlotAndPaint() {
        OnPlot(&doc, &grid, &views, nullptr);
        plot.GetSafeHwnd()->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }

    CTorvelDoc& doc;
    CTorvelView grid;
    CPlotView plot;
    CTorvelPanes views{&grid, &plot};
    QImage image;
};

// The anchor: each row's arrays reduced to `columns` pixel columns and handed to Qt Charts, painted.
void AnchorPlot(const CTorvelDoc& doc, int columns, QImage& image) {
    QChartView view;
    view.resize(image.width(), image.height());
    view.setRenderHint(QPainter::Antialiasing, true);
    auto* chart = new QChart;
    view.setChart(chart);
    auto* axisX = new QValueAxis;
    auto* axisY = new QValueAxis;
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    double xLo = 1e300, xHi = -1e300, yLo = 1e300, yHi = -1e300;
    for (const auto& row : doc.Rows) {
        for (double v : row->Signal->GetXValues()) xLo = std::min(xLo, v), xHi = std::max(xHi, v);
        for (double v : row->Signal->GetYValues()) yLo = std::min(yLo, v), yHi = std::max(yHi, v);
    }
    axisX->setRange(xLo, xHi);
    axisY->setRange(yLo, yHi);
    std::vector<double> rx, ry;
    for (const auto& row : doc.Rows) {
        const auto& x = row->Signal->GetXValues();
        chart::ReduceCurve(x.data(), row->Signal->GetYValues().data(), x.size(), xLo, xHi, columns, rx, ry);
        QList<QPointF> points;
        points.reserve(qsizetype(rx.size()));
        for (std::size_t i = 0; i < rx.size(); ++i) points.append(QPointF(rx[i], ry[i]));
        auto* series = new QLineSeries;
        chart->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
        series->replace(points);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    static_cast<QWidget&>(view).render(&image);
    benchmark::DoNotOptimize(image.bits());
}

int PlotColumns(const CPlotView& plot) {
    auto* view = plot.Chart() ? qobject_cast<QChartView*>(plot.Chart()->GetSafeHwnd()) : nullptr;
    return view ? int(std::ceil(view->chart()->plotArea().width())) : 1;
}

void BM_Plot(benchmark::State& state) {
    constexpr int kCurves = 10, kWidth = 1600, kHeight = 600;
    const std::size_t samples = std::size_t(state.range(0));
    {
        // Qt's fonts, caches and chart theme are set up once in a run: a small chart first.
        auto small = MakeDocument(kCurves, 1000);
        Panes warm(*small, kWidth, kHeight);
        warm.PlotAndPaint();
    }
    auto doc = MakeDocument(kCurves, samples);
    Panes panes(*doc, kWidth, kHeight);
    const double plotted = double(kCurves) * double(samples);

    benchsupport::ResetPeakResident();
    const double before = benchsupport::PeakResidentBytes();
    panes.PlotAndPaint();
    const double first = benchsupport::PeakResidentBytes() - before;
    benchsupport::ResetPeakResident();
    const double again = benchsupport::PeakResidentBytes();
    panes.PlotAndPaint();
    const double repeat = benchsupport::PeakResidentBytes() - again;
    const int columns = PlotColumns(panes.plot);
    benchsupport::ResetPeakResident();
    const double anchorBefore = benchsupport::PeakResidentBytes();
    AnchorPlot(*doc, columns, panes.image);
    state.counters["anchor_bytes_per_sample"] = (benchsupport::PeakResidentBytes() - anchorBefore) / plotted;

    double plotTime = 0, anchorTime = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        AnchorPlot(*doc, columns, panes.image);
        anchorTime += Seconds(start);
        start = Clock::now();
        panes.PlotAndPaint();
        const double elapsed = Seconds(start);
        plotTime += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["vs_anchor"] = anchorTime > 0 ? plotTime / anchorTime : 0;
    state.counters["anchor_ms"] = 1000 * anchorTime / double(state.iterations());
    state.counters["first_bytes_per_sample"] = first / plotted;
    state.counters["repeat_bytes_per_sample"] = repeat / plotted;
}
BENCHMARK(BM_Plot)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Repaint33Curves(benchmark::State& state) {
    constexpr int kCurves = 33, kWidth = 1920, kHeight = 1080;
    auto doc = MakeDocument(kCurves, 100000);
    Panes panes(*doc, kWidth, kHeight);
    panes.PlotAndPaint();
    QWidget* widget = panes.plot.GetSafeHwnd();
    QChart* chart = qobject_cast<QChartView*>(panes.plot.Chart()->GetSafeHwnd())->chart();
    std::vector<QPen> pens, solid;
    for (QAbstractSeries* s : chart->series()) {
        QPen pen = static_cast<QLineSeries*>(s)->pen();
        pens.push_back(pen);
        pen.setStyle(Qt::SolidLine);
        pen.setCosmetic(false);
        pen.setWidthF(pens.front().widthF());
        solid.push_back(pen);
    }
    auto paintWith = [&](const std::vector<QPen>& with) {
        const auto series = chart->series();
        for (qsizetype i = 0; i < series.size(); ++i) static_cast<QLineSeries*>(series[i])->setPen(with[std::size_t(i)]);
        widget->render(&panes.image);  // the pens take effect
        const auto start = Clock::now();
        widget->render(&panes.image);
        benchmark::DoNotOptimize(panes.image.bits());
        return Seconds(start);
    };
    double patterned = 0, plain = 0;
    for (auto _ : state) {
        plain += paintWith(solid);
        const double elapsed = paintWith(pens);
        patterned += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["vs_solid"] = plain > 0 ? patterned / plain : 0;
    state.counters["solid_ms"] = 1000 * plain / double(state.iterations());
}
BENCHMARK(BM_Repaint33Curves)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
