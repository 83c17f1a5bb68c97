#include "platform/chart/ChartImpl.h"

#include <QtCharts/QLegend>

namespace chart {

// Builds the chart from the properties applied: the axes, a series for each curve, the legend's
// entries and the titles, laid out for the chart's present size.
void CChart::Impl::Rebuild() {
    if (!chart) return;
    drawn.clear();
    curves.clear();
    series.clear();
    columns = 0;
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    GatherCurves();

    axisX = new QCategoryAxis;
    axisY = new QCategoryAxis;
    axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axisY->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    if (!fontsTaken) mainFont = chart->titleFont(), titleFont = axisX->titleFont(), labelFont = axisX->labelsFont();
    fontsTaken = true;
    axisX->setTitleText(Q(Text(PEP_szXAXISLABEL)));
    axisY->setTitleText(Q(Text(PEP_szYAXISLABEL)));
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);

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
    legend->setVisible(!legend->entries.empty());

    mainTitle = Q(Text(PEP_szMAINTITLE)).toHtmlEscaped();
    subtitle = Q(Text(PEP_szSUBTITLE)).toHtmlEscaped();
    Relayout();
}

}  // namespace chart
