// The chart control's private parts, shared by the files that make it up: the property store
// (ChartProperties.cpp), the build (ChartBuild.cpp), the layout (ChartLayout.cpp), the series feed
// (ChartFeed.cpp), the test observers (ChartTesting.cpp) and the control itself (Chart.cpp).
#pragma once

#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtWidgets/QGraphicsItem>

#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/chart/Chart.h"
#include "platform/chart/CurveItem.h"
#include "platform/chart/Layout.h"
#include "platform/chart/Legend.h"
#include "platform/chart/Scale.h"
#include "platform/reduction/CurveReduction.h"
#include "platform/ui/Failures.h"

namespace chart {

inline QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
inline std::string S(const QString& text) { return text.toUtf8().toStdString(); }

// The chart's view, which lays the chart out again whenever it is resized, and builds it from the
// properties applied before it is first painted.
class ChartView : public QChartView {
public:
    using QChartView::QChartView;
    std::function<void()> resized;
    std::function<void()> painting;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QChartView::resizeEvent(event);
        if (resized) resized();
    }
    // A build that fails while Qt paints is told as the chart's drawing, and what there is drawn.
    void paintEvent(QPaintEvent* event) override {
        try {
            if (painting) painting();
        } catch (...) {
            ui::detail::ReportRecurringFailure(ui::detail::Recurring::ChartDrawing);
        }
        QChartView::paintEvent(event);
    }
};

// The texts the chart draws itself (all but the legend's), where its layout puts them: each on a
// line of its font's height from the top of its box, a vertical one reading upwards.
class TextsItem : public QGraphicsItem {
public:
    struct Text {
        QString text;
        QFont font;
        QRectF box;
        bool vertical = false;
    };
    void Set(std::vector<Text> shown, const QRectF& bounds) {
        prepareGeometryChange();
        m_texts = std::move(shown);
        m_bounds = bounds;
    }
    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    std::vector<Text> m_texts;
    QRectF m_bounds;
};

struct CChart::Impl {
    // The control's own (Chart.cpp): its view, the chart, and the items that draw the chart's
    // texts and its legend where the layout places them.
    QPointer<ChartView> view;
    QChart* chart = nullptr;
    LegendItem* legend = nullptr;
    TextsItem* textsItem = nullptr;
    // The build's (ChartBuild.cpp): the axes, made at the first build and kept, and whether they
    // are on the chart yet; the titles as
    // set; the fonts of the chart's texts at full size, by FontRole (the layout sizes them).
    QCategoryAxis* axisX = nullptr;
    QCategoryAxis* axisY = nullptr;
    bool axesAdded = false;
    std::string mainTitle, subtitle, xTitle, yTitle;
    QFont fonts[kFontRoles];
    bool fontsTaken = false;
    // The layout the chart is drawn in, with the axes' scales, and the chart's size that Qt
    // Charts last laid its background out for (the layout's own, ChartLayout.cpp).
    ChartLayout layout;
    QSizeF backgroundSize;

    // The property store (ChartProperties.cpp).
    std::map<int, int> ints;
    // The X and Y data, read where the caller keeps them.
    std::map<int, std::span<const double>> data;
    std::map<int, std::vector<double>> doubles;
    std::map<int, std::vector<int>> intArrays;
    std::map<int, std::vector<std::string>> textArrays;
    std::map<int, int> arrayCounts;
    std::map<int, std::string> texts;

    // What was applied, set by the build and the series feed: the curves (offset and length in
    // the data), their series, the data's range.
    std::vector<std::pair<std::size_t, std::size_t>> curves;
    std::vector<QLineSeries*> series;
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    // The series feed's own (ChartFeed.cpp): the curves given by SetCurves; each curve's samples
    // and their summary, made at the build; whether the memory for the curves' points at the last
    // layout was there.
    std::vector<CurveSamples> givenCurves;
    bool curvesGiven = false;
    std::vector<CurveSamples> samples;
    std::vector<CurveSummary> summaries;
    bool curvesFit = true;
    // What draws the curves' points (the series keep each curve's pen and name). It holds the
    // points with the scales and the plot they were reduced for, and draws them on the axes'
    // scales the layout last gave (layout.xScale and yScale): only the series feed hands it
    // either.
    CurveItem* curveItem = nullptr;

    // The property store (ChartProperties.cpp).
    int Int(int p) const;
    std::string Text(int p) const;
    std::span<const double> Values(int p) const;
    const std::vector<int>* Ints(int p) const;
    const std::vector<std::string>& Texts(int p) const;

    // Apply only notes that the chart is to be built again: it is built when it is first shown,
    // drawn or asked what it draws, so that a chart replaced before it was seen costs nothing.
    // A build that fails (the memory is not there) leaves the chart to be built again, whole,
    // the next time it is needed.
    bool pending = false;
    void Build() {
        if (!pending) return;
        pending = false;
        try {
            Rebuild();
        } catch (...) {
            pending = true;
            throw;
        }
    }
    // The build (ChartBuild.cpp).
    void Rebuild();
    // The layout (ChartLayout.cpp): the chart laid out for its present size, Qt Charts told the
    // plot area and the axes' scales, the texts and the legend placed.
    void Relayout();
    // The series feed (ChartFeed.cpp): the curves the properties hold and the range they span, one
    // series for each, and each curve's points handed to its series for the plot area.
    void GatherCurves();
    void AddSeries();
    void ReduceToPlotArea();
};

// The way from a control to its private parts, for the files above.
struct CChart::Internals {
    static Impl& Of(const CChart& chart) { return *chart.m_impl; }
};

}  // namespace chart
