// What the chart draws, read for the tests and the benchmarks: the points its curve item draws,
// the texts and the legend as the chart shows them. Each reader builds the chart from the
// properties applied first, as drawing it would.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/chart/Chart.h"
#include "platform/ui/Wnd.h"

namespace chart {

// What the curve item draws since the last layout: the number of curves and the points of each.
std::vector<int> DrawnPointCounts(const CChart& chart);
// How many times the curve item has drawn the curves, onto its picture or straight.
std::uint64_t CurveDrawings(const CChart& chart);
// The lines the curve item's last drawing drew the solid curves with: each column drawn as its
// span is one upright stroke, each other segment one line.
std::uint64_t CurveStrokes(const CChart& chart);
// The points of a curve as the curve item draws them, in X and Y values: it holds them as
// positions on the axes' scales, and back in values they are true to a few units in the last
// place.
std::vector<std::pair<double, double>> DrawnPoints(const CChart& chart, int curve);
// Where a point of X and Y values lies on the chart, in its pixels.
std::pair<double, double> DrawnPixel(const CChart& chart, double x, double y);
// The legend texts and the titles as the chart shows them (the main title and the subtitle each on
// a line of its own).
std::vector<std::string> DrawnLegends(const CChart& chart);
// Where each legend entry is drawn, in the chart's pixels: the row of its piece of line, and its
// whole cell (line and text).
struct LegendMarker {
    ui::CRect line;
    ui::CRect cell;
};
std::vector<LegendMarker> DrawnLegendMarkers(const CChart& chart);
std::string DrawnTitle(const CChart& chart);
std::string DrawnXTitle(const CChart& chart);
std::string DrawnYTitle(const CChart& chart);

}  // namespace chart
