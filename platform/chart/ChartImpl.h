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
#include <QtWidgets/QGraphicsTextItem>

#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/chart/Chart.h"
#include "platform/chart/Legend.h"
#include "platform/chart/Scale.h"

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
    void paintEvent(QPaintEvent* event) override {
        if (painting) painting();
        QChartView::paintEvent(event);
    }
};

struct CChart::Impl {
    QPointer<ChartView> view;
    QChart* chart = nullptr;
    QCategoryAxis* axisX = nullptr;
    QCategoryAxis* axisY = nullptr;
    LegendItem* legend = nullptr;
    QMargins margins;  // the chart's own margins, around the legend's room
    // The texts a chart too small for all of them leaves out: the titles first, then the legend,
    // then the labels of one axis or of both (kLeftOut gives the order).
    enum Optional : unsigned {
        kSubtitle = 1, kMainTitle = 2, kXTitle = 4, kYTitle = 8, kLegend = 16, kXLabels = 32, kYLabels = 64
    };
    QString mainTitle, subtitle;  // as set, escaped for the title's rich text
    // The labels moved clear of the corner of the plot at the last layout.
    std::vector<QPointer<QGraphicsTextItem>> cornerShifted;
    // The fonts of the chart's texts at full size: a chart shorter than kFullHeight draws them
    // smaller, so that the titles and both axes keep room for their texts whole.
    QFont mainFont, titleFont, labelFont;
    bool fontsTaken = false;

    // The property store.
    std::map<int, int> ints;
    // The X and Y data, read where the caller keeps them.
    std::map<int, std::span<const double>> data;
    std::map<int, std::vector<double>> doubles;
    std::map<int, std::vector<int>> intArrays;
    std::map<int, std::vector<std::string>> textArrays;
    std::map<int, int> arrayCounts;
    std::map<int, std::string> texts;

    // What was applied: the curves (offset and length in the data), their series, the data's range.
    std::vector<std::pair<std::size_t, std::size_t>> curves;
    std::vector<QLineSeries*> series;
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    // The scales the axes are drawn in: the curves' points reach Qt Charts as positions on them.
    Scale xScale, yScale;
    // The pixel columns the drawn curves were reduced to: the first column's X value, the last's
    // end, their number.
    double reducedFrom = 0, reducedTo = 0;
    int columns = 0;
    std::pair<Scale, Scale> reducedScales;  // the scales the points were placed on
    std::vector<int> drawn;
    // The curves given by SetCurves, and each curve's samples as drawn.
    std::vector<CurveSamples> givenCurves;
    bool curvesGiven = false;
    std::vector<CurveSamples> samples;

    // The property store (ChartProperties.cpp).
    int Int(int p) const;
    std::string Text(int p) const;
    std::span<const double> Values(int p) const;
    const std::vector<int>* Ints(int p) const;
    const std::vector<std::string>& Texts(int p) const;

    // Apply only notes that the chart is to be built again: it is built when it is first shown,
    // drawn or asked what it draws, so that a chart replaced before it was seen costs nothing.
    bool pending = false;
    void Build() {
        if (!pending) return;
        pending = false;
        Rebuild();
    }
    // The build (ChartBuild.cpp).
    void Rebuild();
    // The layout (ChartLayout.cpp).
    void Relayout();
    void Arrange(unsigned leave, const QFont& titles, const std::vector<Scale>& xScales, const std::vector<Scale>& yScales);
    bool TextsFit() const;
    void KeepCornerLabelsApart();
    void LayOut();
    void FitScales(const std::vector<Scale>& xScales, const std::vector<Scale>& yScales, const QMargins& reserved);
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
