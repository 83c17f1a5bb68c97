/*
 * Reads back the legend and the titles a chart shows. Each reader reaches the chart's internals,
 * calls Build so that the properties set so far take effect, and then reads the legend item or the
 * laid out texts. The title readers all go through Shown, which picks texts by font role.
 */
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
    // Same order as DrawnLegendMarkers, so that name i belongs to marker i.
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
        // Rounded outwards to whole pixels: a sample from x 10.4 to 30.2 at y 5.7 becomes 10 to 31
        // across and the single row 5 to 6.
        const QLineF line = legend->Sample(i).translated(legend->pos());
        const QRectF cell = legend->Cell(i).translated(legend->pos());
        markers.push_back({ui::CRect{int(std::floor(line.x1())), int(std::floor(line.y1())), int(std::ceil(line.x2())),
                                     int(std::floor(line.y1())) + 1},
                           ui::CRect{int(std::floor(cell.left())), int(std::floor(cell.top())), int(std::ceil(cell.right())),
                                     int(std::ceil(cell.bottom()))}});
    }
    return markers;
}

namespace {

// The texts of a font role the chart shows, in their order.
std::vector<const PlacedText*> Shown(const CChart& chart, FontRole role) {
    CChart::Impl& d = CChart::Internals::Of(chart);
    d.Build();
    std::vector<const PlacedText*> shown;
    if (!d.chart) return shown;
    for (const PlacedText& t : d.layout.texts)
        if (t.font.role == role) shown.push_back(&t);
    return shown;
}

std::string AxisTitle(const CChart& chart, bool vertical) {
    for (const PlacedText* t : Shown(chart, FontRole::AxisTitle))
        if (t->vertical == vertical) return t->text;
    return {};
}

}  // namespace

std::string DrawnTitle(const CChart& chart) {
    std::string title;
    // The line break goes in only once there is text before it: a subtitle without a main title
    // starts the string.
    for (FontRole role : {FontRole::MainTitle, FontRole::Subtitle})
        for (const PlacedText* t : Shown(chart, role)) title += (title.empty() ? "" : "\n") + t->text;
    return title;
}

std::string DrawnXTitle(const CChart& chart) { return AxisTitle(chart, false); }

std::string DrawnYTitle(const CChart& chart) { return AxisTitle(chart, true); }

}  // namespace chart
