#include "platform/chart/ChartTesting.h"

#include <cmath>

#include "platform/chart/ChartImpl.h"

namespace chart {

std::vector<std::string> DrawnLegends(const CChart& chart) {
    std::vector<std::string> names;
    CChart::Impl& d = CChart::Internals::Of(chart);
    d.Build();
    const LegendItem* legend = d.legend;
    if (!legend || !legend->isVisible()) return names;
    for (const auto& entry : legend->entries) names.push_back(S(legend->layout.shortForm ? entry.shortText : entry.text));
    return names;
}

std::vector<LegendMarker> DrawnLegendMarkers(const CChart& chart) {
    std::vector<LegendMarker> markers;
    CChart::Impl& d = CChart::Internals::Of(chart);
    d.Build();
    const LegendItem* legend = d.legend;
    if (!legend || !legend->isVisible()) return markers;
    for (std::size_t i = 0; i < legend->entries.size(); ++i) {
        const QLineF line = legend->Sample(i).translated(legend->pos());
        const QRectF cell = legend->Cell(i).translated(legend->pos());
        markers.push_back({ui::CRect{int(std::floor(line.x1())), int(std::floor(line.y1())), int(std::ceil(line.x2())),
                                     int(std::floor(line.y1())) + 1},
                           ui::CRect{int(std::floor(cell.left())), int(std::floor(cell.top())), int(std::ceil(cell.right())),
                                     int(std::ceil(cell.bottom()))}});
    }
    return markers;
}

std::string DrawnTitle(const CChart& chart) {
    CChart::Impl& d = CChart::Internals::Of(chart);
    d.Build();
    return d.chart ? S(d.chart->title()) : std::string();
}

std::string DrawnXTitle(const CChart& chart) {
    CChart::Impl& d = CChart::Internals::Of(chart);
    d.Build();
    if (!d.chart) return {};
    const auto axes = d.chart->axes(Qt::Horizontal);
    return axes.isEmpty() || !axes.first()->isTitleVisible() ? std::string() : S(axes.first()->titleText());
}

std::string DrawnYTitle(const CChart& chart) {
    CChart::Impl& d = CChart::Internals::Of(chart);
    d.Build();
    if (!d.chart) return {};
    const auto axes = d.chart->axes(Qt::Vertical);
    return axes.isEmpty() || !axes.first()->isTitleVisible() ? std::string() : S(axes.first()->titleText());
}

}  // namespace chart
