// Plot, from the ticked grid lines to the painted chart (offscreen, 1600 x 600): 10 curves of
// 100,000 and of 1,000,000 samples. Each repetition makes a fresh document and times its first
// Plot, then a repeated Plot of it, and an anchor in the same run: the same arrays reduced to the
// same pixel columns and handed to a bare Qt Charts chart of the same size, painted. Counters:
// "first_vs_anchor" and "repeat_vs_anchor", the Plots' times over the anchor's;
// "first_bytes_per_sample" and "repeat_bytes_per_sample", the rise of the resident peak that the
// first Plot of a document (after a small chart set up what Qt sets up once in a run) and a
// repeated Plot add, per plotted sample. The time reported is the first Plot's.
//
// A repaint of 33 curves of 100,000 samples at 1920 x 1080 (curves past the tenth patterned) after
// their pens changed, which draws every curve again, next to the same chart with every pen solid in
// the same width: "vs_solid", the repaint's time over the solid one's.
//
// One curve of 2,000,000 and of 20,000,000 samples, X in each order (time, alternating between 0
// and 1e12, random, a loop of 100 turns, a sawtooth of small random steps forward, a shuffled time
// series, a random walk): its first Plot, seven resizes and a repaint, next to a time series of
// the same length in the same run. "vs_time_series", the curve's
// time over the time series'; the time reported is the curve's.
//
// 999 lines of 100,000 samples: a local test of 749 channels, 250 of them angular rates, in the
// program's main window at 1920 x 1080 as a user works it: File Open of the folder with its
// UDS-1992 signal files, Filter Data unticked, Process (each channel read from its file, the 250
// computed rows made), every line ticked and plotted in the window's chart pane, repainted
// (nothing changed: the chart shows the picture of its curves), redrawn (one curve's pen changed),
// the window resized to 1280 x 800 and back to 1920 x 1080, each painted. "plot_vs_open_process",
// "repaint_vs_open_process", "redraw_vs_open_process", "resize_vs_open_process" (to 1280 x 800)
// and "resize_back_vs_open_process": each over File Open + Process in the same run; "peak_MB",
// the resident peak of the run; "points", the points the chart drew; "pane_width" and
// "pane_height", the chart pane's size.
//
// The reduction alone of 2,000,000 samples to 1600 columns, X in each order (time, alternating,
// random, a loop, a sawtooth, a shuffled time series, a random walk): "vs_time_series", its time
// over a time series' in the same run.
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
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "agents/DataAgentFile.h"
#include "app/GridData.h"
#include "app/MHDGrid.h"
#include "app/MainFrame.h"
#include "app/Panes.h"
#include "app/Plot.h"
#include "app/PlotView.h"
#include "app/TorvelDoc.h"
#include "app/TorvelView.h"
#include "bench/app/LocalTest.h"
#include "bench/support/QtApplication.h"
#include "bench/support/ResidentMemory.h"
#include "platform/chart/Chart.h"
#include "platform/chart/ChartTesting.h"
#include "platform/reduction/CurveReduction.h"
#include "platform/ui/Controls.h"
#include "records/quarvdb/MHD.h"
#include "res/Resource.h"
#include "signal/File.h"
#include "tests/support/TempDir.h"
#include "tools/SampleTest.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The order of a curve's X values: a time series over 0.2 s, X alternating between 0 and 1e12,
// random, a loop of 100 turns, a sawtooth (small steps forward over [0, 1), back to 0 at 1).
enum class XOrder { kTime, kAlternating, kRandom, kLoop, kSawtooth };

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
            seed = seed * 1664525u + 1013904223u;
            const double random = double(seed >> 8) / double(1u << 24);
            switch (order) {
            case XOrder::kTime: x[i] = t; break;
            case XOrder::kAlternating: x[i] = i % 2 ? 1e12 : 0.0; break;
            case XOrder::kRandom: x[i] = 1e12 * random; break;
            case XOrder::kLoop: x[i] = std::cos(2 * 3.141592653589793 * 100 * double(i) / double(samples)); break;
            case XOrder::kSawtooth: x[i] = std::fmod((i ? x[i - 1] : 0.0) + 0.01 * random, 1.0); break;
            }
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
    // A repaint after the pens change draws every curve again.
    auto paintWith = [&](const std::vector<QPen>& with) {
        const auto series = chart->series();
        for (qsizetype i = 0; i < series.size(); ++i) static_cast<QLineSeries*>(series[i])->setPen(with[std::size_t(i)]);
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

// The X orders of BM_XOrders and BM_ReduceCurve: those of MakeDocument, then a shuffled time
// series (X uniform over [0, 1e12), Y a function of X: five turns of a sine, plus noise) and a
// random walk (each X a step uniform in [-0.5, 0.5] from the one before).
enum class CurveOrder { kTime, kAlternating, kRandom, kLoop, kSawtooth, kShuffledTime, kWalk };
const char* const kCurveOrderNames[] = {"time", "alternating", "random", "loop", "sawtooth", "shuffled time", "walk"};

// One curve of `samples` samples in an order: MakeDocument's rows, the two orders of its own
// made here in the same row.
std::unique_ptr<CTorvelDoc> OrderDocument(CurveOrder order, std::size_t samples) {
    switch (order) {
    case CurveOrder::kShuffledTime:
    case CurveOrder::kWalk: break;
    default: return MakeDocument(1, samples, XOrder(int(order)));
    }
    auto doc = MakeDocument(1, 2, XOrder::kTime);
    std::vector<double> x(samples), y(samples);
    std::uint32_t seed = 12345u;
    auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    };
    for (std::size_t i = 0; i < samples; ++i) {
        if (order == CurveOrder::kShuffledTime) {
            x[i] = 1e12 * random();
            y[i] = 500.0 * std::sin(2 * 3.141592653589793 * 5 * x[i] / 1e12) + random();
        } else {
            x[i] = (i ? x[i - 1] : 0.0) + random() - 0.5;
            y[i] = 100.0 * std::sin(60.0 * 0.2 * double(i) / double(samples) + 1) + 25.5 * random();
        }
    }
    doc->Rows.front()->Signal->SetSamples(std::move(x), std::move(y));
    return doc;
}

void BM_XOrders(benchmark::State& state) {
    constexpr int kWidth = 1600, kHeight = 600;
    const auto order = CurveOrder(state.range(0));
    const std::size_t samples = std::size_t(state.range(1));
    state.SetLabel(kCurveOrderNames[state.range(0)]);
    {
        auto small = MakeDocument(1, 1000);
        Panes warm(*small, kWidth, kHeight);
        warm.PlotAndPaint();
    }
    // The first Plot of a fresh document, seven resizes, each painted, and a repaint.
    auto run = [&](CurveOrder of) {
        auto doc = OrderDocument(of, samples);
        Panes panes(*doc, kWidth, kHeight);
        QWidget* widget = panes.plot.GetSafeHwnd();
        const auto start = Clock::now();
        panes.PlotAndPaint();
        for (const auto& [w, h] : {std::pair{1200, 500}, {1900, 1000}, {800, 400}, {1600, 600}, {1000, 700}, {1920, 1080}, {1400, 600}}) {
            panes.plot.MoveWindow(0, 0, w, h);
            widget->render(&panes.image);
        }
        widget->render(&panes.image);
        benchmark::DoNotOptimize(panes.image.bits());
        return Seconds(start);
    };
    double series = 0, curve = 0;
    for (auto _ : state) {
        series += run(CurveOrder::kTime);
        const double elapsed = run(order);
        curve += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["vs_time_series"] = series > 0 ? curve / series : 0;
    state.counters["series_ms"] = 1000 * series / double(state.iterations());
}
BENCHMARK(BM_XOrders)
    ->ArgNames({"order", "samples"})
    ->ArgsProduct({{1, 2, 3, 4, 5, 6}, {2000000, 20000000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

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
        case 4: x[i] = std::fmod((i ? x[i - 1] : 0.0) + 0.01 * random(), 1.0); break;
        case 5: x[i] = 1e12 * random(), y[i] = 500.0 * std::sin(2 * 3.141592653589793 * 5 * x[i] / 1e12) + random(); break;
        default: x[i] = (i ? x[i - 1] : 0.0) + random() - 0.5; break;
        }
    }
    const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
    double reduce = 0, series = 0;
    state.SetLabel(kCurveOrderNames[state.range(0)]);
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
BENCHMARK(BM_ReduceCurve)->ArgName("order")->DenseRange(0, 6)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A local test of 749 channels of 100,000 samples (250 angular rates) with its UDS-1992 signal
// files, written once in a run.
struct LargeTest {
    testsupport::TempDir folder;
    sample::Written written;
    LargeTest() {
        sample::Options options;
        options.channels = 749;
        options.samples = 100000;
        options.udsFiles = true;
        written = sample::WriteSampleTest(folder.dir(), options);
    }
};


// The program's main window at 1920 x 1080 on a document of its own, driven as a user drives it:
// File Open, Filter Data unticked (every channel shown), Process, every line ticked, Plot. The
// chart pane is the window's lower pane, painted as the screen shows it.
struct MainWindow {
    benchsupport::QuietDialogs dialogs;
    CTorvelDoc doc;
    CMainFrame frame{&doc};
    QImage image;

    explicit MainWindow(const LargeTest& test) {
        benchsupport::EnsureApplication();
        tq::quarvdb::CMHDFile file;
        tq::CFile f;
        f.SetPathAndFileName(test.written.mhdFile);
        file.ReadFromFile(f);
        dialogs.sensors = file.GetRecords();
        doc.SetDialogs(&dialogs);
        doc.SetDataSelection(std::make_unique<benchsupport::LocalTestSelection>(test.folder.dir(), tq::FK_UDS));
        if (!frame.Create()) throw std::runtime_error("the main window cannot be made");
        Resize(1920, 1080);
    }
    ~MainWindow() { frame.DestroyWindow(); }

    static void Events() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
    }
    QWidget* Pane() const { return frame.GetPlotView()->GetSafeHwnd(); }
    void Resize(int width, int height) {
        QWidget* window = frame.GetSafeHwnd();
        window->showNormal();
        window->resize(width, height);
        Events();
    }

    void OpenAndProcess() {
        frame.SendCommand(ui::cmd::FileOpen);
        Events();
        if (auto* box = dynamic_cast<ui::CButton*>(frame.GetDlgItem(IDC_BAR_FILTER_DATA))) box->SetCheck(ui::BST_UNCHECKED);
        frame.OnFilterData();
        Events();
        frame.OnProcess();
        Events();
    }
    long TickEveryLine() {
        auto& grid = frame.GetGridView()->Grid();
        for (long line = 0; line < grid.GetNumberRows(); ++line) {
            grid::CUGCell cell;
            grid.GetCell(CMHDGrid::kPlot, line, &cell);
            cell.SetNumber(1);
            grid.SetCell(CMHDGrid::kPlot, line, &cell);
        }
        return grid.GetNumberRows();
    }
    void Paint() {
        QWidget* pane = Pane();
        if (image.size() != pane->size()) image = QImage(pane->size(), QImage::Format_ARGB32_Premultiplied);
        pane->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    void PlotAndPaint() {
        frame.OnPlot();
        Events();
        Paint();
    }
};

void BM_Plot999Lines(benchmark::State& state) {
    static const LargeTest test;
    {
        auto small = MakeDocument(10, 1000);
        Panes warm(*small, 1920, 1080);
        warm.PlotAndPaint();
    }
    double open = 0, plot = 0, repaint = 0, redraw = 0, resize = 0, back = 0, points = 0, lines = 0,
           paneWidth = 0, paneHeight = 0;
    for (auto _ : state) {
        benchsupport::ResetPeakResident();
        MainWindow window(test);
        auto start = Clock::now();
        window.OpenAndProcess();
        open += Seconds(start);
        lines = double(window.TickEveryLine());
        paneWidth = window.Pane()->width();
        paneHeight = window.Pane()->height();
        start = Clock::now();
        window.PlotAndPaint();
        const double elapsed = Seconds(start);
        plot += elapsed;
        state.SetIterationTime(elapsed);
        start = Clock::now();
        window.Paint();
        repaint += Seconds(start);
        const chart::CChart* drawn = window.frame.GetPlotView()->Chart();
        if (QChart* chart = drawn ? qobject_cast<QChartView*>(drawn->GetSafeHwnd())->chart() : nullptr;
            chart && !chart->series().isEmpty()) {
            auto* first = static_cast<QLineSeries*>(chart->series().front());
            QPen pen = first->pen();
            pen.setColor(pen.color().darker(110));
            first->setPen(pen);
        }
        start = Clock::now();
        window.Paint();
        redraw += Seconds(start);
        points = 0;
        if (drawn)
            for (int n : chart::DrawnPointCounts(*drawn)) points += n;
        start = Clock::now();
        window.Resize(1280, 800);
        window.Paint();
        resize += Seconds(start);
        start = Clock::now();
        window.Resize(1920, 1080);
        window.Paint();
        back += Seconds(start);
        if (window.dialogs.messages != 0) state.SkipWithError("the test did not open and process without a message");
    }
    const double n = double(state.iterations());
    auto ratio = [open](double t) { return open > 0 ? t / open : 0; };
    state.counters["plot_vs_open_process"] = ratio(plot);
    state.counters["repaint_vs_open_process"] = ratio(repaint);
    state.counters["redraw_vs_open_process"] = ratio(redraw);
    state.counters["resize_vs_open_process"] = ratio(resize);
    state.counters["resize_back_vs_open_process"] = ratio(back);
    state.counters["open_process_ms"] = 1000 * open / n;
    state.counters["repaint_ms"] = 1000 * repaint / n;
    state.counters["redraw_ms"] = 1000 * redraw / n;
    state.counters["resize_ms"] = 1000 * resize / n;
    state.counters["resize_back_ms"] = 1000 * back / n;
    state.counters["peak_MB"] = benchsupport::PeakResidentBytes() / (1024.0 * 1024.0);
    state.counters["points"] = points;
    state.counters["lines"] = lines;
    state.counters["pane_width"] = paneWidth;
    state.counters["pane_height"] = paneHeight;
}
BENCHMARK(BM_Plot999Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
