#include "platform/chart/ChartImpl.h"

#include <QtCharts/QLegend>

namespace chart {

// Builds the chart from the properties applied: the axes, a series for each curve, the legend's
// entries and the titles, laid out for the chart's present size.
void CChart::Impl::Rebuild() {
    if (!chart) return;
    curves.clear();
    series.clear();
    chart->removeAllSeries();
    GatherCurves();

    // The axes stay from one build to the next: Qt Charts lets the grid of an axis taken away go
    // only when the event loop next runs, and shows it until then between the new axes' lines.
    // Each is the chart's from when it is made, and goes on it at the first build that gets there.
    if (!axisX) axisX = new QCategoryAxis(chart);
    if (!axisY) axisY = new QCategoryAxis(chart);
    // The chart draws its texts in the fonts of Qt Charts' theme, the main title in bold.
    if (!fontsTaken) {
        fonts[int(FontRole::MainTitle)] = chart->titleFont();
        fonts[int(FontRole::MainTitle)].setBold(true);
        fonts[int(FontRole::Subtitle)] = chart->titleFont();
        fonts[int(FontRole::AxisTitle)] = axisX->titleFont();
        fonts[int(FontRole::Label)] = axisX->labelsFont();
        fonts[int(FontRole::Legend)] = chart->legend()->font();
        fontsTaken = true;
    }
    // Qt Charts draws the grid at the scales' ticks; the chart draws the axes' texts itself.
    for (QCategoryAxis* axis : {axisX, axisY}) axis->setLabelsVisible(false), axis->setTitleVisible(false);
    xTitle = Text(PEP_szXAXISLABEL);
    yTitle = Text(PEP_szYAXISLABEL);
    if (!axesAdded) {
        chart->addAxis(axisX, Qt::AlignBottom);
        chart->addAxis(axisY, Qt::AlignLeft);
        axesAdded = true;
    }

    AddSeries();
    const std::vector<std::string>& shortLabels = Texts(PEP_szaSUBSETSHORTLABELS);
    legend->entries.clear();
    for (std::size_t c = 0; c < series.size(); ++c) {
        const QLineSeries* s = series[c];
        if (s->name().isEmpty()) continue;
        const std::string shortName = c < shortLabels.size() ? shortLabels[c] : std::string();
        legend->entries.push_back({s->name(), shortName.empty() ? s->name() : Q(shortName), s->pen()});
    }
    // The chart's own legend could only cut what does not fit; the chart draws its own.
    chart->legend()->setVisible(false);

    mainTitle = Text(PEP_szMAINTITLE);
    subtitle = Text(PEP_szSUBTITLE);
    Relayout();
}

}  // namespace chart
