// Plot, from the ticked grid lines to the painted chart (offscreen, 1600 x 600): 10 curves of
// 100,000 and of 1,000,000 samples. Each repetition makes a fresh document and times its first
// Plot, then a repeated Plot of it, and an anchor in the same run: the same arrays reduced to the
// same pixel columns and handed to a bare Qt Charts chart of the same size, painted. Counters:
// "first_vs_anchor" and "repeat_vs_anchor", the Plots' times over the anchor's;
// "first_bytes_per_sample" and "repeat_bytes_per_sample", the rise of the resident peak that the
// first Plot of a document (after a small chart set up what Qt sets up once in a run) and a
// repeated Plot add, per plotted sample. The time reported is the first Plot's.
//
// A repaint of 33 curves of 100,000 samples at 1920 x 1080 (curves past the tenth patterned), next to
// the same chart with every pen solid in the same width: "vs_solid", the repaint's time over the
// solid one's.
//
// A curve of 2,000,000 samples whose X alternates between 0 and 1e12, next to a time series of the
// same length: the first Plot of each, a repaint and a resize (to 1200 x 500, painted).
// "plot_vs_series", "repaint_vs_series" and "resize_vs_series", the alternating curve's times over
// the time series'; the time reported is the alternating curve's Plot.
//
// The reduction alone of 2,000,000 samples to 1600 columns, X in each order (time, alternating,
// random, a loop, a random walk): "vs_time_series", its time over a time series' in the same run.
#include <benchmark/benchmark.h>

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtWidgets/QApplication>

#include <algorithm>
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

// The order of a curve's X values: a time series over 0.2 s, or X alternating between 0 and 1e12.
enum class XOrder { kTime, kAlternating };

// A document with `curves` rows of `samples` samples each (noisy sines).
std::unique_ptr<CTorvelDoc> MakeDocument(int curves, std::size_t samples, XOrder order = XOrder::kTime) {
    auto doc = std::make_unique<CTorvelDoc>();
    for (int c = 1; c <= curves; ++c) {
        auto row = std::make_shared<grid_data>();
        row->SetCurno(c);
        row->SetSentyp("AV");
        row->SetPlotLocked(false);
        std::vector<double> x(samples), y(samples);
        std::uint32_t seed = 12345u * std::uint32_t(c);
        for (std::size_t i = 0; i < samples; ++i) {
            const double t = 0.2 * double(i) / double(samples);
            x[i] = order == XOrder::kTime ? t : i % 2 ? 1e12 : 0.0;
            seed = seed * 1664525u + 1013904223u;
            y[i] = 100.0 * c * std::sin(60.0 * t + c) + double(seed >> 24) * 0.1;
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
    int columns = 1;
    {
        // Qt's fonts, caches and chart theme are set up once in a run: a small chart first, whose
        // plot is as wide as the large ones'.
        auto small = MakeDocument(kCurves, 1000);
        Panes warm(*small, kWidth, kHeight);
        warm.PlotAndPaint();
        columns = PlotColumns(warm.plot);
    }
    const double plotted = double(kCurves) * double(samples);

    double firstTime = 0, repeatTime = 0, anchorTime = 0, firstBytes = 0, repeatBytes = 0;
    for (auto _ : state) {
        auto doc = MakeDocument(kCurves, samples);
        Panes panes(*doc, kWidth, kHeight);

        auto start = Clock::now();
        AnchorPlot(*doc, columns, panes.image);
        anchorTime += Seconds(start);

        benchsupport::ResetPeakResident();
        double before = benchsupport::PeakResidentBytes();
        start = Clock::now();
        panes.PlotAndPaint();
        const double first = Seconds(start);
        firstBytes += benchsupport::PeakResidentBytes() - before;
        firstTime += first;
        state.SetIterationTime(first);

        benchsupport::ResetPeakResident();
        before = benchsupport::PeakResidentBytes();
        start = Clock::now();
        panes.PlotAndPaint();
        repeatTime += Seconds(start);
        repeatBytes += benchsupport::PeakResidentBytes() - before;
    }
    const double n = double(state.iterations());
    state.counters["first_vs_anchor"] = anchorTime > 0 ? firstTime / anchorTime : 0;
    state.counters["repeat_vs_anchor"] = anchorTime > 0 ? repeatTime / anchorTime : 0;
    state.counters["anchor_ms"] = 1000 * anchorTime / n;
    state.counters["repeat_ms"] = 1000 * repeatTime / n;
    state.counters["first_bytes_per_sample"] = firstBytes / n / plotted;
    state.counters["repeat_bytes_per_sample"] = repeatBytes / n / plotted;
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
        pen.setStyle(Qt::SolidLine);  // width, cap and cosmetic as drawn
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

void BM_AlternatingX(benchmark::State& state) {
    constexpr std::size_t kSamples = 2000000;
    constexpr int kWidth = 1600, kHeight = 600;
    {
        auto small = MakeDocument(1, 1000);
        Panes warm(*small, kWidth, kHeight);
        warm.PlotAndPaint();
    }
    // The first Plot of a fresh document, a repaint, and a resize painted.
    struct Times {
        double plot = 0, repaint = 0, resize = 0;
    };
    auto run = [&](XOrder order, Times& times) {
        auto doc = MakeDocument(1, kSamples, order);
        Panes panes(*doc, kWidth, kHeight);
        auto start = Clock::now();
        panes.PlotAndPaint();
        const double plot = Seconds(start);
        times.plot += plot;
        QWidget* widget = panes.plot.GetSafeHwnd();
        start = Clock::now();
        widget->render(&panes.image);
        benchmark::DoNotOptimize(panes.image.bits());
        times.repaint += Seconds(start);
        start = Clock::now();
        panes.plot.MoveWindow(0, 0, 1200, 500);
        widget->render(&panes.image);
        benchmark::DoNotOptimize(panes.image.bits());
        times.resize += Seconds(start);
        return plot;
    };
    Times series, alternating;
    for (auto _ : state) {
        run(XOrder::kTime, series);
        state.SetIterationTime(run(XOrder::kAlternating, alternating));
    }
    const double n = double(state.iterations());
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    state.counters["plot_vs_series"] = ratio(alternating.plot, series.plot);
    state.counters["repaint_vs_series"] = ratio(alternating.repaint, series.repaint);
    state.counters["resize_vs_series"] = ratio(alternating.resize, series.resize);
    state.counters["series_plot_ms"] = 1000 * series.plot / n;
    state.counters["repaint_ms"] = 1000 * alternating.repaint / n;
    state.counters["resize_ms"] = 1000 * alternating.resize / n;
}
BENCHMARK(BM_AlternatingX)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReduceCurve(benchmark::State& state) {
    constexpr std::size_t kSamples = 2000000;
    constexpr int kColumns = 1600;
    std::vector<double> x(kSamples), y(kSamples), tx(kSamples), rx, ry;
    std::uint32_t seed = 99;
    auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    };
    for (std::size_t i = 0; i < kSamples; ++i) {
        const double turn = 6.283185307179586 * double(i) / double(kSamples);
        tx[i] = double(i);
        y[i] = 500.0 * std::sin(turn) + random();
        switch (state.range(0)) {
        case 0: x[i] = double(i); break;
        case 1: x[i] = i % 2 ? 1e12 : 0.0; break;
        case 2: x[i] = 1e12 * random(); break;
        case 3: x[i] = std::cos(100 * turn), y[i] = 500.0 * std::sin(100 * turn); break;
        default: x[i] = std::fmod((i ? x[i - 1] : 0.0) + 0.01 * random(), 1.0); break;
        }
    }
    const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
    double reduce = 0, series = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        chart::ReduceCurve(tx.data(), y.data(), kSamples, 0, double(kSamples - 1), kColumns, rx, ry);
        series += Seconds(start);
        start = Clock::now();
        chart::ReduceCurve(x.data(), y.data(), kSamples, *lo, *hi, kColumns, rx, ry);
        const double elapsed = Seconds(start);
        benchmark::DoNotOptimize(rx.data());
        reduce += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["vs_time_series"] = series > 0 ? reduce / series : 0;
    state.counters["points"] = double(rx.size());
}
BENCHMARK(BM_ReduceCurve)->ArgName("order")->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
