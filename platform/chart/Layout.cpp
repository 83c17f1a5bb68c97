#include "platform/chart/Layout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

namespace chart {

namespace {

// The room the axes take beside and below the plot (labels and titles), for weighing legends.
constexpr double kAxesWidth = 70, kAxesHeight = 50;

// The layout of the entries in this font that leaves the plot the largest area (one row below it,
// more rows below it, or columns beside it); with `anyShape` false, only one that leaves the plot
// at least half of the room each way.
std::optional<LegendLayout> LayLegend(const std::vector<std::string>& texts, double points, double roomWidth,
                                      double roomHeight, const TextMetrics& metrics, bool anyShape) {
    const int n = std::max<int>(1, int(texts.size()));
    const Font font{FontRole::Legend, points};
    LegendLayout layout;
    layout.points = points;
    double widest = 0;
    for (const std::string& text : texts) widest = std::max(widest, metrics.Width(font, text));
    layout.em = metrics.Height(font);
    // A piece of line long enough for a whole round of the longest dash pattern; the text half an
    // em after it, and an em before the next column.
    layout.sampleWidth = std::round(std::max(24.0, 2.5 * layout.em));
    layout.cellWidth = std::ceil(2 + layout.sampleWidth + 1.5 * layout.em + widest);
    layout.cellHeight = std::ceil(1.3 * layout.em);
    const int across = std::max(1, int(roomWidth / layout.cellWidth));
    const int down = std::max(1, int(roomHeight / layout.cellHeight));
    std::optional<LegendLayout> best;
    double bestArea = -1;
    auto consider = [&](bool beside, int columns) {
        layout.beside = beside;
        layout.columns = std::clamp(columns, 1, n);
        layout.rows = (n + layout.columns - 1) / layout.columns;
        if (layout.Width() > roomWidth || layout.Height() > roomHeight) return;
        const double width = roomWidth - kAxesWidth - (beside ? layout.Width() : 0);
        const double height = roomHeight - kAxesHeight - (beside ? 0 : layout.Height());
        if (!anyShape && (width < roomWidth / 2 || height < roomHeight / 2)) return;
        const double area = std::max(0.0, width) * std::max(0.0, height);
        if (area > bestArea) bestArea = area, best = layout;
    };
    for (int rows = 1; rows <= (n + across - 1) / across; ++rows) consider(false, (n + rows - 1) / rows);
    for (int columns = (n + down - 1) / down; columns <= n && columns * layout.cellWidth <= roomWidth; ++columns)
        consider(true, columns);
    if (!best && anyShape) {
        // Nothing fits the room: one column beside the plot, each entry still whole.
        layout.beside = true;
        layout.columns = 1;
        layout.rows = n;
        best = layout;
    }
    return best;
}

// The subtitle, then the main title; the X axis' title, then the Y axis' title; the legend; the X
// axis' labels, else the Y axis' labels, else both.
constexpr unsigned kTitles = kSubtitle | kMainTitle | kXTitle | kYTitle;
constexpr unsigned kLeaveOrder[] = {0,
                                    kSubtitle,
                                    kSubtitle | kMainTitle,
                                    kSubtitle | kMainTitle | kXTitle,
                                    kTitles,
                                    kTitles | kLegend,
                                    kTitles | kLegend | kXLabels,
                                    kTitles | kLegend | kYLabels,
                                    kTitles | kLegend | kXLabels | kYLabels};

// The chart laid out with the texts `leave` left out; `fits` tells whether every text it places is
// whole, inside the chart and apart from the others and the plot keeps its share.
struct Arranged {
    ChartLayout layout;
    bool fits = true;
};

Arranged Arrange(const LayoutInput& in, const TextMetrics& m, unsigned leave, const std::vector<Scale>& xScales,
                 const std::vector<Scale>& yScales) {
    Arranged result;
    ChartLayout& out = result.layout;
    out.leftOut = leave;
    const double W = std::max(0.0, in.width), H = std::max(0.0, in.height);
    // A chart shorter than 320 pixels draws its titles and labels smaller, down to three quarters.
    const double factor = std::clamp(H / 320, 0.75, 1.0);
    auto sized = [&](FontRole role) { return Font{role, std::round(in.points[int(role)] * factor * 4) / 4}; };
    const Font mainFont = sized(FontRole::MainTitle), subFont = sized(FontRole::Subtitle);
    const Font titleFont = sized(FontRole::AxisTitle), labelFont = sized(FontRole::Label);
    const double labelHeight = m.Height(labelFont);
    // Texts stand apart by a quarter of a label's height, at least 3 pixels.
    const double gap = std::max(3.0, std::ceil(labelHeight / 4));
    // The margins shrink in a short chart, so that its axes keep room for their labels.
    const double edge = std::clamp(std::floor(H / 12), 2.0, 8.0);
    double left = edge, top = edge, right = std::max(edge, W - edge), bottom = std::max(edge, H - edge);

    // The titles, each on a line of its own, centred above the plot.
    bool titled = false;
    const std::tuple<const std::string*, Font, unsigned> titles[] = {{&in.mainTitle, mainFont, kMainTitle},
                                                                      {&in.subtitle, subFont, kSubtitle}};
    for (const auto& [text, font, flag] : titles) {
        if (text->empty() || (leave & flag)) continue;
        const double w = m.Width(font, *text), h = m.Height(font);
        out.texts.push_back({*text, font, {left + (right - left - w) / 2, top, w, h}});
        top += h;
        titled = true;
    }
    if (titled) top += gap;

    // The legend beside the room below the titles, or at its bottom.
    if (!(leave & kLegend) && !in.legend.empty()) {
        const double roomWidth = std::max(1.0, right - left), roomHeight = std::max(1.0, bottom - top);
        out.legend = ChooseLegend(in.legend, in.shortLegend, in.points[int(FontRole::Legend)], roomWidth, roomHeight, m);
        out.legendShown = true;
        const double w = out.legend.Width(), h = out.legend.Height();
        if (out.legend.beside) {
            out.legendBox = {std::round(right - w), std::round(top + (roomHeight - h) / 2), w, h};
            right = out.legendBox.left - 2 * gap;
        } else {
            out.legendBox = {std::round(left + (roomWidth - w) / 2), std::round(bottom - h), w, h};
            bottom = out.legendBox.top - gap;
        }
    }

    // The plot takes the room the axes' titles and labels leave: on the left the Y axis' title,
    // reading upwards, then its labels, each centred on its tick (the top one reaching half a line
    // above the plot); below the plot the X axis' labels, each centred on its tick (the end ones
    // reaching half their width past the plot's ends) and clear of the lowest Y label at the
    // corner, then the X axis' title. The labels' widths decide the plot's width and with it the X
    // axis' scale, until the plot stays as it is.
    const Box region{left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
    const bool xLabels = !(leave & kXLabels), yLabels = !(leave & kYLabels);
    // The largest font, down to 6 points, in which a title fits the length; none when it fits in none.
    auto fitTitle = [&](const std::string& text, double length) -> std::optional<Font> {
        if (text.empty()) return std::nullopt;
        for (double points = std::max(6.0, titleFont.points);; points = std::max(6.0, points - 1)) {
            const Font font{FontRole::AxisTitle, points};
            if (m.Width(font, text) <= length) return font;
            if (points == 6.0) return std::nullopt;
        }
    };
    Box plot = region;
    std::optional<Font> xTitle, yTitle;
    double drop = 0;  // from the plot's bottom to the X labels' top
    for (int pass = 0; pass < 8; ++pass) {
        xTitle = (leave & kXTitle) ? std::nullopt : fitTitle(in.xTitle, plot.width);
        yTitle = (leave & kYTitle) ? std::nullopt : fitTitle(in.yTitle, plot.height);
        out.xScale = FittingScale(xScales, m, labelFont, {plot.width}, false);
        out.yScale = FittingScale(yScales, m, labelFont, {plot.height}, true);
        double yWidest = 0;
        for (int i = 0; i <= out.yScale.intervals; ++i) yWidest = std::max(yWidest, m.Width(labelFont, out.yScale.Label(i)));
        const double xFirst = m.Width(labelFont, out.xScale.Label(0)) / 2;
        const double xLast = m.Width(labelFont, out.xScale.Label(out.xScale.intervals)) / 2;
        double l = region.left + (yTitle ? m.Height(*yTitle) + gap : 0) + (yLabels ? yWidest + gap : 0);
        if (xLabels) l = std::max(l, region.left + xFirst);
        const double r = region.Right() - (xLabels ? xLast : 0);
        const double t = region.top + (yLabels ? labelHeight / 2 : 0);
        double b = region.Bottom() - (xTitle ? m.Height(*xTitle) + gap : 0);
        if (xLabels) {
            // The lowest Y label ends a gap left of the plot, the first X label reaches half its
            // width left of it: where the two would meet, the X labels stand below the Y label.
            const bool meet = yLabels && xFirst > 0;
            drop = meet ? labelHeight / 2 + gap : gap;
            b -= drop + labelHeight;
        } else if (yLabels) {
            b -= labelHeight / 2;
        }
        const Box next{l, t, std::max(0.0, r - l), std::max(0.0, b - t)};
        const bool same = next == plot;
        plot = next;
        if (same) break;
    }
    out.plot = plot;

    // The axes' texts where the plot puts them.
    const double labelsBottom = plot.Bottom() + (xLabels ? drop + labelHeight : yLabels ? labelHeight / 2 : 0);
    if (xTitle) {
        const double w = m.Width(*xTitle, in.xTitle);
        out.texts.push_back({in.xTitle, *xTitle, {plot.left + (plot.width - w) / 2, labelsBottom + gap, w, m.Height(*xTitle)}});
        result.fits = result.fits && w <= plot.width;
    }
    if (yTitle) {
        const double w = m.Width(*yTitle, in.yTitle), h = m.Height(*yTitle);
        out.texts.push_back({in.yTitle, *yTitle, {region.left, plot.top + (plot.height - w) / 2, h, w}, true});
        result.fits = result.fits && w <= plot.height;
    }
    if (xLabels) {
        for (int i = 0; i <= out.xScale.intervals; ++i) {
            const std::string text = out.xScale.Label(i);
            const double w = m.Width(labelFont, text);
            const double at = plot.left + plot.width * i / out.xScale.intervals;
            out.texts.push_back({text, labelFont, {at - w / 2, plot.Bottom() + drop, w, labelHeight}});
        }
        result.fits = result.fits && ScaleFits(out.xScale, m, labelFont, {plot.width}, false);
    }
    if (yLabels) {
        for (int i = 0; i <= out.yScale.intervals; ++i) {
            const std::string text = out.yScale.Label(i);
            const double w = m.Width(labelFont, text);
            const double at = plot.Bottom() - plot.height * i / out.yScale.intervals;
            out.texts.push_back({text, labelFont, {plot.left - gap - w, at - labelHeight / 2, w, labelHeight}});
        }
        result.fits = result.fits && ScaleFits(out.yScale, m, labelFont, {plot.height}, true);
    }

    // Whole, inside the chart, apart from each other and from the plot, and the plot keeps its share.
    result.fits = result.fits && plot.width >= W / 3 && plot.height >= H / 3;
    const Box chart{0, 0, W, H};
    std::vector<Box> boxes;
    for (const PlacedText& t : out.texts) boxes.push_back(t.box);
    if (out.legendShown) boxes.push_back(out.legendBox);
    for (std::size_t a = 0; a < boxes.size() && result.fits; ++a) {
        result.fits = chart.Contains(boxes[a]) && !boxes[a].Overlaps(plot);
        for (std::size_t b = a + 1; b < boxes.size() && result.fits; ++b) result.fits = !boxes[a].Overlaps(boxes[b]);
    }
    return result;
}

}  // namespace

LegendLayout ChooseLegend(const std::vector<std::string>& texts, const std::vector<std::string>& shortTexts,
                          double largest, double roomWidth, double roomHeight, const TextMetrics& metrics) {
    if (!(largest > 0)) largest = 9.0;
    for (const auto& [shown, smallest] : {std::pair{&texts, 7.0}, {&shortTexts, 6.0}}) {
        for (double points = largest; points >= smallest; points -= 1) {
            if (auto layout = LayLegend(*shown, points, roomWidth, roomHeight, metrics, false)) {
                layout->shortForm = shown == &shortTexts;
                return *layout;
            }
        }
    }
    LegendLayout layout = *LayLegend(shortTexts, 6.0, roomWidth, roomHeight, metrics, true);
    layout.shortForm = true;
    return layout;
}

ChartLayout LayOutChart(const LayoutInput& input, const TextMetrics& metrics) {
    std::vector<Scale> xScales = RoundScales(input.xMin, input.xMax), yScales = RoundScales(input.yMin, input.yMax);
    if (xScales.empty()) xScales = RoundScales(0, 1);
    if (yScales.empty()) yScales = RoundScales(0, 1);
    Arranged arranged;
    for (unsigned leave : kLeaveOrder) {
        arranged = Arrange(input, metrics, leave, xScales, yScales);
        if (arranged.fits) break;
    }
    // Where the legend is left out and the labels stay, the titles left out before it did not
    // make it fit (the chart would have stopped there): each is put back, the latest in the order
    // first, where the chart still fits with it. So a legend too large for the chart takes no
    // title with it.
    if (arranged.fits && arranged.layout.leftOut == (kTitles | kLegend)) {
        for (unsigned title : {kYTitle, kXTitle, kMainTitle, kSubtitle}) {
            Arranged back = Arrange(input, metrics, arranged.layout.leftOut & ~title, xScales, yScales);
            if (back.fits) arranged = std::move(back);
        }
    }
    return arranged.layout;
}

}  // namespace chart
