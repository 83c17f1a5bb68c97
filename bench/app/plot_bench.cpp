// Plot of 10 curves of 100,000 points: Plot's gathering of the point lists, apart from the chart
// view's update with hint 1 rendered to an offscreen image of 1600 x 600, next to Qt Charts given
// every point of the same curves.
#include <benchmark/benchmark.h>

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <cmath>
#include <memory>

#include "app/GridData.h"
#include "bench/support/QtApplication.h"
#include "app/Plot.h"
#include "app/PlotView.h"
#include "app/TorvelDoc.h"

namespace {

constexpr int kCurves = 10;
constexpr std::size_t kPoints = 100000;
constexpr int kWidth = 1600, kHeight = 600;

// A document with 10 rows of 100,000 samples each (noisy sines over 0.2 s).
std::unique_ptr<CTorvelDoc> MakeDocument() {
    auto doc = std::make_unique<CTorvelDoc>();
    for (int c = 1; c <= kCurves; ++c) {
        auto row = std::make_shared<grid_data>();
        row->SetCurno(c);
        std::vector<double> x(kPoints), y(kPoints);
        std::uint32_t seed = 12345u * c;
        for (std::size_t i = 0; i < kPoints; ++i) {
            x[i] = 0.2 * double(i) / double(kPoints);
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

std::vector<int> AllCurves() {
    std::vector<int> numbers;
    for (int c = 1; c <= kCurves; ++c) numbers.push_back(c);
    return numbers;
}

void BM_PlotGathering(benchmark::State& state) {
    auto doc = MakeDocument();
    const std::vector<int> numbers = AllCurves();
    for (auto _ : state) {
        GatherPlot(*doc, numbers);
        benchmark::DoNotOptimize(doc->PlotPoints.data());
    }
    state.counters["points"] = double(doc->PlotPoints.size());
}
BENCHMARK(BM_PlotGathering)->Unit(benchmark::kMillisecond);

void BM_PlotViewUpdate(benchmark::State& state) {
    benchsupport::EnsureApplication();
    auto doc = MakeDocument();
    GatherPlot(*doc, AllCurves());
    CPlotView view;
    view.Create(static_cast<QWidget*>(nullptr), ui::CRect{0, 0, kWidth, kHeight}, 2);
    view.SetDocument(doc.get());
    QWidget* widget = view.GetSafeHwnd();
    widget->resize(kWidth, kHeight);
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.OnUpdate(nullptr, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        widget->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    long drawn = 0;
    if (view.Chart())
        for (int n : view.Chart()->DrawnPointCounts()) drawn += n;
    state.counters["drawn_points"] = double(drawn);
}
BENCHMARK(BM_PlotViewUpdate)->Unit(benchmark::kMillisecond);

// The same curves handed to Qt Charts whole, in a chart of the same size.
void BM_QtChartsEveryPoint(benchmark::State& state) {
    benchsupport::EnsureApplication();
    auto doc = MakeDocument();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QChartView view;
        view.resize(kWidth, kHeight);
        view.setRenderHint(QPainter::Antialiasing, true);
        auto* chart = new QChart;
        view.setChart(chart);
        auto* axisX = new QValueAxis;
        auto* axisY = new QValueAxis;
        chart->addAxis(axisX, Qt::AlignBottom);
        chart->addAxis(axisY, Qt::AlignLeft);
        double lo = 1e300, hi = -1e300;
        for (const auto& row : doc->Rows) {
            const auto& x = row->Signal->GetXValues();
            const auto& y = row->Signal->GetYValues();
            QList<QPointF> points;
            points.reserve(qsizetype(x.size()));
            for (std::size_t i = 0; i < x.size(); ++i) {
                points.append(QPointF(x[i], y[i]));
                lo = std::min(lo, y[i]);
                hi = std::max(hi, y[i]);
            }
            auto* series = new QLineSeries;
            series->replace(points);
            chart->addSeries(series);
            series->attachAxis(axisX);
            series->attachAxis(axisY);
        }
        axisX->setRange(0, 0.2);
        axisY->setRange(lo, hi);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        static_cast<QWidget&>(view).render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_QtChartsEveryPoint)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
