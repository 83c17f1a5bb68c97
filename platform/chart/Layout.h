// The chart's layout, computed on rectangles and text metrics: where each text goes (the titles,
// the axes' titles and labels, the legend's cells) and the plot area Qt Charts draws the curves and
// the grid in. Every text it places is whole, inside the chart and apart from the others and from
// the plot, and the plot keeps at least a third of the chart's width and of its height; what does
// not fit so is left out: the subtitle, then the main title, the X axis' title, the Y axis' title,
// the legend, then the X axis' labels, else the Y axis' labels, else both; where the legend is
// left out and the labels stay, each title that fits without the legend is put back. No Qt in
// this header.
#pragma once

#include <string>
#include <vector>

#include "platform/chart/Scale.h"
#include "platform/chart/TextMetrics.h"

namespace chart {

struct Box {
    double left = 0, top = 0, width = 0, height = 0;
    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
    // Whether the two share more than an edge.
    bool Overlaps(const Box& o) const {
        return left < o.Right() && o.left < Right() && top < o.Bottom() && o.top < Bottom();
    }
    bool Contains(const Box& o) const {
        return o.left >= left && o.top >= top && o.Right() <= Right() && o.Bottom() <= Bottom();
    }
    bool operator==(const Box&) const = default;
};

// The legend: one entry per named curve, a piece of the curve's line in its pen followed by its
// text, in a grid of equal cells below the plot or in columns beside it.
struct LegendLayout {
    double points = 9;  // the legend font's size
    bool beside = false;
    int columns = 1, rows = 1;
    double cellWidth = 0, cellHeight = 0;
    double sampleWidth = 0, em = 0;  // the piece of line's length; the font's line height
    bool shortForm = false;          // each entry shows its short text
    double Width() const { return columns * cellWidth; }
    double Height() const { return rows * cellHeight; }
    // The cell of entry i from the legend's top left: down the columns beside the plot, along the
    // rows below it.
    Box Cell(int i) const {
        const int column = beside ? i / rows : i % columns;
        const int row = beside ? i % rows : i / columns;
        return {column * cellWidth, row * cellHeight, cellWidth, cellHeight};
    }
    // Where entry i's text starts, from its cell's left.
    double TextOffset() const { return 2 + sampleWidth + 0.5 * em; }
};

// The layout that keeps every entry whole and leaves the plot at least half of the room each way:
// the entries' texts in the largest legend font that does it (from `largest` points), down to 7
// points; else their short texts (one for each text), down to 6 points; else the short texts in 6
// points, leaving the plot the largest area there is.
LegendLayout ChooseLegend(const std::vector<std::string>& texts, const std::vector<std::string>& shortTexts,
                          double largest, double roomWidth, double roomHeight, const TextMetrics& metrics);

// What the chart lays out.
struct LayoutInput {
    double width = 0, height = 0;
    std::string mainTitle, subtitle, xTitle, yTitle;  // empty: none
    // The legend's entries and their short texts (as many), in curve order.
    std::vector<std::string> legend, shortLegend;
    // The range of the data, which the axes' scales span.
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    // The fonts' sizes at full size, in points, by FontRole; a chart shorter than 320 pixels draws
    // its titles and labels smaller (down to three quarters), its legend as the legend decides.
    double points[kFontRoles] = {14, 14, 10, 10, 9};
};

// A text where the layout puts it: `box` is the room it takes in the chart (a vertical text reads
// upwards in it).
struct PlacedText {
    std::string text;
    Font font;
    Box box;
    bool vertical = false;
};

struct ChartLayout {
    Box plot;
    Scale xScale, yScale;  // the axes' scales (the grid's, also where their labels are left out)
    // Every text the chart shows but the legend's: the titles, the axes' titles, then the X
    // axis' labels and the Y axis' labels in tick order.
    std::vector<PlacedText> texts;
    bool legendShown = false;
    LegendLayout legend;
    Box legendBox;  // the legend's cells lie in it from its top left
    // The texts left out, as LeftOut flags.
    unsigned leftOut = 0;
};

enum LeftOut : unsigned {
    kSubtitle = 1, kMainTitle = 2, kXTitle = 4, kYTitle = 8, kLegend = 16, kXLabels = 32, kYLabels = 64
};

ChartLayout LayOutChart(const LayoutInput& input, const TextMetrics& metrics);

}  // namespace chart
