// A resize of the chart, as a user drags the window's edge: 10 curves of 100,000 samples, with a
// legend, both axis titles and their labels, shown offscreen and taken through five sizes from
// 400 x 160 to 1920 x 1080, each painted. The anchor, in the same run: a bare Qt Charts chart of the
// same curves (each reduced once to 1600 pixel columns), with value axes, their titles and Qt's
// legend, taken through the same sizes and painted. Counter "resize_vs_anchor": the chart's time
// over the anchor's; the time reported is the chart's.
#include <benchmark/benchmark.h>

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <chrono>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/QtApplication.h"
#include "platform/chart/Chart.h"
#include "platform/reduction/CurveReduction.h"

// Its own namespace: the benchmarks of a folder share unity batches.
namespace chart_resize {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

constexpr int kCurves = 10;
constexpr std::size_t kSamples = 100000;
constexpr std::pair<int, int> kSizes[] = {{1600, 600}, {1200, 500}, {400, 160}, {1920, 1080}, {800, 400}};

// Noisy swings over 0.2 s, curve after curve.
struct Curves {
    std::vector<double> x, y;
    std::string labels;
    Curves() {
        for (int c = 0; c < kCurves; ++c) {
            for (std::size_t i = 0; i < kSamples; ++i) {
                const double t = 0.2 * double(i) / kSamples;
                x.push_back(t);
                y.push_back((300.0 + 80.0 * c) * std::sin(40.0 * t + 0.45 * c) + 5.0 * std::sin(7919.0 * double(i)));
            }
            labels += "Curve Number: " + std::to_string(c + 1) + "\t";
        }
    }
};

// Resizes a shown widget through the sizes, painting it at each.
void Resize(QWidget& view, QImage& image) {
    for (auto [width, height] : kSizes) {
        view.resize(width, height);
        QCoreApplication::processEvents();
        if (image.size() != view.size()) image = QImage(view.size(), QImage::Format_ARGB32_Premultiplied);
        view.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_ChartResize(benchmark::State& state) {
    benchsupport::EnsureApplication();
    const Curves curves;

    chart::CChart chart;
    chart.Create(chart::PECONTROL_SGRAPH, 0, ui::CRect{0, 0, 800, 400}, nullptr, 1);
    chart.SetInt(chart::PEP_nSUBSETS, kCurves);
    chart.SetInt(chart::PEP_nPOINTS, int(kSamples));
    chart.SetArray(chart::PEP_faXDATA, curves.x.data(), int(curves.x.size()));
    chart.SetArray(chart::PEP_faYDATA, curves.y.data(), int(curves.y.size()));
    chart.SetArray(chart::PEP_szaSUBSETLABELS, curves.labels, kCurves);
    chart.SetText(chart::PEP_szXAXISLABEL, "Time in Seconds");
    chart.SetText(chart::PEP_szYAXISLABEL, "DEGREES/SEC");
    chart.Apply();
    QWidget& view = *chart.GetSafeHwnd();
    view.show();

    QChartView anchorView;
    auto* anchor = new QChart;
    anchorView.setChart(anchor);
    auto* axisX = new QValueAxis;
    auto* axisY = new QValueAxis;
    axisX->setTitleText("Time in Seconds");
    axisY->setTitleText("DEGREES/SEC");
    anchor->addAxis(axisX, Qt::AlignBottom);
    anchor->addAxis(axisY, Qt::AlignLeft);
    std::vector<double> rx, ry;
    for (int c = 0; c < kCurves; ++c) {
        const std::size_t first = std::size_t(c) * kSamples;
        chart::ReduceCurve(curves.x.data() + first, curves.y.data() + first, kSamples, 0.0, 0.2, 1600, rx, ry);
        QList<QPointF> points;
        for (std::size_t i = 0; i < rx.size(); ++i) points.append(QPointF(rx[i], ry[i]));
        auto* series = new QLineSeries;
        series->setName(QString::fromStdString("Curve Number: " + std::to_string(c + 1)));
        anchor->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
        series->replace(points);
    }
    axisX->setRange(0, 0.2);
    axisY->setRange(-1200, 1200);
    anchorView.show();

    QImage image;
    // Qt's fonts, caches and chart theme are set up once in a run.
    Resize(view, image);
    Resize(anchorView, image);
    double chartTime = 0, anchorTime = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        Resize(anchorView, image);
        anchorTime += Seconds(start);
        start = Clock::now();
        Resize(view, image);
        const double elapsed = Seconds(start);
        chartTime += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["resize_vs_anchor"] = anchorTime > 0 ? chartTime / anchorTime : 0;
    state.counters["anchor_ms"] = 1000 * anchorTime / double(state.iterations());
}
BENCHMARK(BM_ChartResize)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace chart_resize
