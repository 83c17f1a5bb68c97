#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QCategoryAxis>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsView>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/chart/Chart.h"
#include "platform/chart/ChartTesting.h"
#include "tests/support/AllocationFaults.h"
#include "tests/support/HostileCurves.h"
#include "tests/support/UiFixture.h"

namespace {

using chart::CChart;
using testsupport::HostileCurve;

class ChartCurvesTest : public testsupport::UiTest {
protected:
    // Charts the curves, each with its own X values, as Plot hands them.
    void Plot(const std::vector<const HostileCurve*>& curves) {
        x.clear(), y.clear();
        std::vector<int> lengths;
        std::string labels;
        for (const HostileCurve* c : curves) {
            x.insert(x.end(), c->x.begin(), c->x.end());
            y.insert(y.end(), c->y.begin(), c->y.end());
            lengths.push_back(int(c->Size()));
            labels += c->name + "\t";
        }
        ASSERT_TRUE(chart.Create(chart::PECONTROL_SGRAPH, 0, ui::CRect{0, 0, 800, 400}, nullptr, 1));
        chart.SetInt(chart::PEP_nSUBSETS, int(curves.size()));
        chart.SetArray(chart::PEP_naSUBSETPOINTS, lengths.data(), int(lengths.size()));
        chart.SetArray(chart::PEP_faXDATA, x.data(), int(x.size()));
        chart.SetArray(chart::PEP_faYDATA, y.data(), int(y.size()));
        if (curves.size() > 1) chart.SetArray(chart::PEP_szaSUBSETLABELS, labels, int(curves.size()));
        chart.SetText(chart::PEP_szXAXISLABEL, "Time in Seconds");
        chart.SetText(chart::PEP_szYAXISLABEL, "DEGREES/SEC");
        chart.Apply();
    }
    QChart* Drawn() { return qobject_cast<QChartView*>(chart.GetSafeHwnd())->chart(); }
    // The axis the chart shows (the first of its orientation).
    QCategoryAxis* Axis(Qt::Orientation orientation) { return qobject_cast<QCategoryAxis*>(Drawn()->axes(orientation).first()); }
    // The chart shown at a size, and drawn at it.
    QImage ShowAndRender(int width, int height) {
        QWidget* view = chart.GetSafeHwnd();
        view->resize(width, height);
        view->show();
        ui::testing::ProcessEvents();
        return chart.Render(width, height);
    }

    std::vector<double> x, y;
    CChart chart;
};

// Where a value lies along an axis, 0 at its minimum and 1 at its maximum, as its labels tell a
// reader: the first and the last label's values at their ticks, in long double (whose range holds
// the span of any two doubles).
double Along(double v, QCategoryAxis& axis) {
    const QStringList labels = axis.categoriesLabels();
    if (labels.size() < 2) return std::nan("");
    const long double v0 = std::strtold(labels.front().toStdString().c_str(), nullptr);
    const long double v1 = std::strtold(labels.back().toStdString().c_str(), nullptr);
    const long double p0 = axis.endValue(labels.front()), p1 = axis.endValue(labels.back());
    const long double at = p0 + (v - v0) / (v1 - v0) * (p1 - p0);
    return double((at - axis.min()) / (long double)(axis.max() - axis.min()));
}

// A pixel in the curve's colour, or near it where the line's edge is blended with the white.
bool InkOf(const QImage& image, int px, int py, QColor pen) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (!image.rect().contains(px + dx, py + dy)) continue;
            const QColor seen(image.pixel(px + dx, py + dy));
            if (std::hypot(seen.red() - pen.red(), seen.green() - pen.green(), seen.blue() - pen.blue()) < 90) return true;
        }
    }
    return false;
}

// Each hostile curve alone, at sizes from the smallest main window's pane to a maximised one: Qt
// Charts gets at most sixteen points a pixel column of the plot, none of them NaN or infinite, and
// every pixel column shows the highest and the lowest of the curve's finite samples in it (a
// curve of one sample shows it as a mark).
TEST_F(ChartCurvesTest, EachHostileCurveShowsEveryColumnsExtremesInBoundedPoints) {
    const std::vector<HostileCurve> curves = testsupport::HostileCurves(20000);
    for (const HostileCurve& c : curves) {
        Plot({&c});
        for (auto [width, height] : {std::pair{400, 160}, {800, 227}, {1280, 500}, {1920, 1080}}) {
            const std::string what = c.name + " at " + std::to_string(width) + " x " + std::to_string(height);
            const QImage image = ShowAndRender(width, height);
            QChart* drawn = Drawn();
            const QRectF plot = drawn->plotArea();
            const std::vector<int> counts = chart::DrawnPointCounts(chart);
            ASSERT_EQ(counts.size(), 1u) << what;
            EXPECT_LE(counts[0], 16 * (int(std::ceil(plot.width())) + 1)) << what;
            auto* series = static_cast<QLineSeries*>(drawn->series().front());
            const std::vector<std::pair<double, double>> points = chart::DrawnPoints(chart, 0);
            EXPECT_EQ(std::count_if(points.begin(), points.end(),
                                    [](const std::pair<double, double>& p) { return !std::isfinite(p.first) || !std::isfinite(p.second); }),
                      0)
                << what << ": points that are not finite";
            if (!c.HasFiniteSample()) {
                EXPECT_EQ(counts[0], 0) << what;
                continue;
            }
            // Each pixel column's highest and lowest finite sample, where the axes put it.
            std::map<int, std::pair<double, double>> rows;  // column: top and bottom pixel row
            QCategoryAxis* xAxis = Axis(Qt::Horizontal);
            QCategoryAxis* yAxis = Axis(Qt::Vertical);
            ASSERT_TRUE(xAxis && yAxis) << what;
            for (std::size_t i = 0; i < c.Size(); ++i) {
                if (!std::isfinite(c.x[i]) || !std::isfinite(c.y[i])) continue;
                const QPointF at(plot.left() + Along(c.x[i], *xAxis) * plot.width(),
                                 plot.bottom() - Along(c.y[i], *yAxis) * plot.height());
                const int column = int(std::floor(at.x()));
                auto [it, added] = rows.try_emplace(column, at.y(), at.y());
                if (!added) it->second = {std::min(it->second.first, at.y()), std::max(it->second.second, at.y())};
            }
            int missing = 0;
            std::string first;
            for (const auto& [column, extent] : rows) {
                for (double row : {extent.first, extent.second}) {
                    if (InkOf(image, column, int(std::floor(row)), series->pen().color())) continue;
                    if (missing++ == 0) first = std::to_string(column) + ", " + std::to_string(int(std::floor(row)));
                }
            }
            EXPECT_EQ(missing, 0) << what << ": no ink at the extremes of " << missing << " columns, the first at pixel "
                                  << first;
        }
    }
}

// On the screen a repaint where nothing changed draws no curve again and shows what the last
// drawing showed; a pen that changes and a resize each draw the curves once more, as they are now.
TEST_F(ChartCurvesTest, ARepaintDrawsTheCurvesAgainOnlyWhenSomethingInThemChanged) {
    HostileCurve line{"a rising line", {}, {}};
    for (int i = 0; i <= 1000; ++i) line.x.push_back(i), line.y.push_back(i);
    Plot({&line});
    auto* view = qobject_cast<QGraphicsView*>(chart.GetSafeHwnd());
    ASSERT_TRUE(view);
    view->resize(800, 400);
    view->show();
    ui::testing::ProcessEvents();
    // Where the line's middle is in the view's own pixels.
    auto middle = [&] {
        const auto [cx, cy] = chart::DrawnPixel(chart, 500, 500);
        return view->viewport()->pos() + view->mapFromScene(Drawn()->mapToScene(QPointF(cx, cy)));
    };
    auto* series = static_cast<QLineSeries*>(Drawn()->series().front());
    const QColor first = series->pen().color();
    const QImage shown = view->grab().toImage();
    const std::uint64_t drawings = chart::CurveDrawings(chart);
    ASSERT_GE(drawings, 1u);
    EXPECT_TRUE(InkOf(shown, middle().x(), middle().y(), first));
    for (int repaint = 0; repaint < 3; ++repaint) {
        const QImage again = view->grab().toImage();
        EXPECT_EQ(again, shown) << "repaint " << repaint;
    }
    EXPECT_EQ(chart::CurveDrawings(chart), drawings) << "curves drawn again where nothing changed";

    const QColor red(220, 0, 0);
    QPen pen = series->pen();
    pen.setColor(red);
    series->setPen(pen);
    const QImage recoloured = view->grab().toImage();
    EXPECT_EQ(chart::CurveDrawings(chart), drawings + 1);
    EXPECT_TRUE(InkOf(recoloured, middle().x(), middle().y(), red));
    EXPECT_FALSE(InkOf(recoloured, middle().x(), middle().y(), first));

    view->resize(600, 500);
    ui::testing::ProcessEvents();
    const QImage resized = view->grab().toImage();
    EXPECT_EQ(chart::CurveDrawings(chart), drawings + 2);
    EXPECT_TRUE(InkOf(resized, middle().x(), middle().y(), red));
    view->grab();
    EXPECT_EQ(chart::CurveDrawings(chart), drawings + 2);
}

// Each allocation of the program's code while a chart just plotted is first drawn refused in
// turn, on the screen (where the chart is built as it is first painted) and onto an image:
// nothing leaves the drawing into Qt, the painter is given back as it came, the user is told
// once what failed, and the chart draws whole again once the memory is there.
TEST_F(ChartCurvesTest, ADrawingThatRunsOutOfMemoryIsToldOnceAndGivesThePainterBack) {
    namespace alloc = testsupport::alloc;
    HostileCurve rising{"a rising line", {}, {}}, falling{"a falling line", {}, {}};
    for (int i = 0; i <= 400; ++i) rising.x.push_back(i), rising.y.push_back(i), falling.x.push_back(i), falling.y.push_back(-i);
    const auto plot = [&] {
        Plot({&rising, &falling});
        QWidget* view = chart.GetSafeHwnd();
        view->resize(600, 300);
        view->show();
    };
    // The view, once the chart is built (asking for it builds the chart).
    const auto view = [&] { return qobject_cast<QGraphicsView*>(chart.GetSafeHwnd()); };
    const auto render = [](QGraphicsView* v, QPainter& painter) {
        v->scene()->render(&painter, QRectF(0, 0, 600, 300), v->scene()->sceneRect());
    };
    const auto rendered = [&] {
        QImage image(600, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        render(view(), painter);
        painter.end();
        return image;
    };
    plot();
    const QImage whole = view()->grab().toImage();
    const QImage reference = rendered();
    desktop().messages.clear();
    long long refusals = 0;
    for (int onScreen = 1; onScreen >= 0; --onScreen) {
        SCOPED_TRACE(onScreen ? "on the screen, built as it is painted" : "onto an image, first drawn there");
        for (long long k = 1;; ++k) {
            SCOPED_TRACE("allocation " + std::to_string(k));
            plot();
            QGraphicsView* v = view();
            bool refused = false;
            if (onScreen) ui::testing::ProcessEvents();
            const std::size_t told = desktop().messages.size();
            if (onScreen) {
                chart.Apply();  // built again at the next painting
                alloc::RefuseNth(k);
                v->viewport()->repaint();
                refused = alloc::Refused();
                alloc::Disarm();
                EXPECT_FALSE(v->viewport()->paintingActive());
            } else {
                QImage image(600, 300, QImage::Format_ARGB32_Premultiplied);
                QPainter painter(&image);
                const QTransform moved = QTransform::fromTranslate(3, 4);
                painter.setWorldTransform(moved);
                painter.setPen(QPen(Qt::magenta, 3));
                alloc::RefuseNth(k);
                EXPECT_NO_THROW(render(v, painter));
                refused = alloc::Refused();
                alloc::Disarm();
                EXPECT_EQ(painter.worldTransform(), moved);
                EXPECT_EQ(painter.pen(), QPen(Qt::magenta, 3));
                EXPECT_FALSE(painter.hasClipping());
            }
            EXPECT_EQ(desktop().messages.size(), told) << "a message box while the chart was drawn";
            if (!refused) break;
            ++refusals;
        }
    }
    EXPECT_GT(refusals, 0);
    ui::testing::ProcessEvents();
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].text, "Drawing the chart failed: Not enough memory.");
    plot();
    EXPECT_EQ(view()->grab().toImage(), whole);
    EXPECT_EQ(rendered(), reference);
}

// A curve whose X goes back and forth at random fills every pixel column with points one above
// another: each column is drawn as one upright stroke and one line on to the next, so the strokes
// stay within two a column however many points a column holds.
TEST_F(ChartCurvesTest, AColumnOfPointsIsDrawnAsOneUprightStroke) {
    HostileCurve scattered{"random X", {}, {}};
    std::uint64_t state = 12345;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return double(state >> 11) / double(1ull << 53);
    };
    for (int i = 0; i < 200000; ++i) scattered.x.push_back(next()), scattered.y.push_back(next() * 2 - 1);
    Plot({&scattered});
    constexpr int kWidth = 800;
    chart.Render(kWidth, 400);
    const std::vector<int> counts = chart::DrawnPointCounts(chart);
    ASSERT_EQ(counts.size(), 1u);
    // More points than two a column: drawn one segment after another, they would take more strokes.
    ASSERT_GT(counts[0], 2 * kWidth);
    EXPECT_GT(chart::CurveStrokes(chart), 0u);
    EXPECT_LE(chart::CurveStrokes(chart), 2u * kWidth);
}

}  // namespace
