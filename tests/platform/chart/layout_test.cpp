// The chart's layout on rectangles, measured with fixed metrics (a character 0.6 of the font's
// points wide, a line 1.5 of them tall): where it puts each text, the legend and the plot, and
// what it leaves out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/chart/Layout.h"
#include "tests/platform/chart/FixedMetrics.h"

namespace {

using chart::Box;
using chart::ChartLayout;
using chart::LayoutInput;

const testsupport::FixedMetrics kMetrics;

// What a chart shows: one curve with its number as the main title and its peaks as the subtitle,
// or several with a legend, as Plot gives them.
LayoutInput Chart(int curves, const std::string& yTitle = "DEGREES/SEC") {
    LayoutInput in;
    in.xTitle = "Time in Seconds";
    in.yTitle = yTitle;
    // A swing from about -570 to 1020 over 0.2 seconds from -0.02.
    in.xMin = -0.02, in.xMax = 0.18, in.yMin = -572, in.yMax = 1020;
    if (curves == 1) {
        in.mainTitle = "Curve Number: 481";
        in.subtitle = "Ymin -1.000 @ 2.000, YMax 3.000 @ 4.000";
    }
    for (int c = 0; c < curves && curves > 1; ++c) {
        in.legend.push_back("Curve Number: " + std::to_string(481 + c));
        in.shortLegend.push_back(std::to_string(481 + c));
    }
    return in;
}

LayoutInput Sized(LayoutInput in, double width, double height) {
    in.width = width, in.height = height;
    return in;
}

bool IsLabel(const chart::PlacedText& t) { return t.font.role == chart::FontRole::Label; }

// Every box a layout fills: its texts and its legend's cells.
std::vector<std::pair<std::string, Box>> Boxes(const ChartLayout& layout, const LayoutInput& in) {
    std::vector<std::pair<std::string, Box>> boxes;
    for (const auto& t : layout.texts) boxes.emplace_back(t.text, t.box);
    for (int i = 0; layout.legendShown && i < int(in.legend.size()); ++i) {
        Box cell = layout.legend.Cell(i);
        cell.left += layout.legendBox.left, cell.top += layout.legendBox.top;
        boxes.emplace_back("legend entry " + std::to_string(i + 1), cell);
    }
    return boxes;
}

// At every size from 120 x 40 to 4000 x 3000, each text the layout places takes the whole room its
// text needs, lies inside the chart, apart from every other text, the legend's cells and the plot;
// the plot keeps a third of the chart's width and of its height; the labels of each axis stand
// apart, and the corner labels too. A chart of one curve (or of one sample: the top Y label stands
// right below the subtitle) shows all its texts from 400 x 400.
TEST(LayoutTest, EveryTextIsWholeInsideTheChartAndApartFromTheOthers) {
    struct Case {
        const char* name;
        LayoutInput in;
    };
    LayoutInput oneSample = Chart(1);
    oneSample.xMin = oneSample.xMax = 0.25, oneSample.yMin = oneSample.yMax = 55;
    const Case cases[] = {
        {"one curve", Chart(1, "DEG/SEC")},
        {"two curves", Chart(2, "Y Axis - Different")},
        {"twelve curves", Chart(12)},
        {"33 curves", Chart(33, "Y Axis - Different")},
        {"one sample", oneSample},
    };
    for (const Case& k : cases) {
        for (double width : {120, 200, 400, 800, 1920, 4000}) {
            for (double height : {40, 73, 120, 160, 227, 400, 1080, 3000}) {
                const LayoutInput in = Sized(k.in, width, height);
                const ChartLayout layout = chart::LayOutChart(in, kMetrics);
                const std::string what = std::string(k.name) + " at " + std::to_string(int(width)) + " x " + std::to_string(int(height));
                const Box whole{0, 0, width, height};
                for (const auto& t : layout.texts) {
                    const double w = kMetrics.Width(t.font, t.text), h = kMetrics.Height(t.font);
                    EXPECT_DOUBLE_EQ(t.vertical ? t.box.height : t.box.width, w) << what << ": " << t.text;
                    EXPECT_DOUBLE_EQ(t.vertical ? t.box.width : t.box.height, h) << what << ": " << t.text;
                }
                const auto boxes = Boxes(layout, in);
                for (std::size_t a = 0; a < boxes.size(); ++a) {
                    EXPECT_TRUE(whole.Contains(boxes[a].second)) << what << ": " << boxes[a].first << " lies outside";
                    EXPECT_FALSE(boxes[a].second.Overlaps(layout.plot)) << what << ": " << boxes[a].first << " lies on the plot";
                    for (std::size_t b = a + 1; b < boxes.size(); ++b)
                        EXPECT_FALSE(boxes[a].second.Overlaps(boxes[b].second))
                            << what << ": " << boxes[a].first << " and " << boxes[b].first << " overlap";
                }
                // A single curve's chart of 400 x 400 has room for all its texts.
                if (in.legend.empty() && width >= 400 && height >= 400) {
                    EXPECT_EQ(layout.leftOut, 0u) << what;
                }
                if (!boxes.empty()) {
                    EXPECT_GE(layout.plot.width, width / 3) << what;
                    EXPECT_GE(layout.plot.height, height / 3) << what;
                }
                // The labels in tick order: the X axis' left to right, then the Y axis' upwards.
                std::vector<Box> xs, ys;
                for (const auto& t : layout.texts)
                    if (IsLabel(t)) (t.box.top >= layout.plot.Bottom() ? xs : ys).push_back(t.box);
                for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i].left, xs[i - 1].Right()) << what;
                for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_LT(ys[i].Bottom(), ys[i - 1].top) << what;
                if (!xs.empty() && !ys.empty()) {
                    const Box& lowest = ys.front();
                    const Box& first = xs.front();
                    const Box around{lowest.left - 2, lowest.top - 2, lowest.width + 4, lowest.height + 4};
                    EXPECT_FALSE(around.Overlaps(first)) << what << ": the corner labels touch";
                }
                if (layout.legendShown) {
                    EXPECT_TRUE(whole.Contains(layout.legendBox)) << what;
                    EXPECT_EQ(layout.legend.columns * layout.legend.rows >= int(in.legend.size()), true) << what;
                }
            }
        }
    }
}

// A chart too small for all its texts leaves out the subtitle, then the main title, the X axis'
// title, the Y axis' title, the legend, then the labels of the X axis, else those of the Y axis,
// else both: what it leaves out is always the first few of that order, and only what does not fit
// (a legend left out with the labels kept leaves the titles that fit without it).
TEST(LayoutTest, WhatDoesNotFitIsLeftOutInOrder) {
    using namespace chart;
    const unsigned titles = kSubtitle | kMainTitle | kXTitle | kYTitle;
    const std::vector<unsigned> order = {0, kSubtitle, kSubtitle | kMainTitle, kSubtitle | kMainTitle | kXTitle, titles,
                                         titles | kLegend, titles | kLegend | kXLabels, titles | kLegend | kYLabels,
                                         titles | kLegend | kXLabels | kYLabels};
    for (int curves : {1, 12, 33}) {
        for (double width : {60, 120, 200, 300, 400, 800}) {
            for (double height : {12, 30, 60, 90, 120, 160, 250, 400}) {
                const ChartLayout layout = chart::LayOutChart(Sized(Chart(curves), width, height), kMetrics);
                const bool inOrder = std::find(order.begin(), order.end(), layout.leftOut) != order.end();
                const bool legendAlone = (layout.leftOut & kLegend) && !(layout.leftOut & ~(titles | kLegend));
                EXPECT_TRUE(inOrder || legendAlone)
                    << curves << " curves at " << width << " x " << height << ": left out " << layout.leftOut;
            }
        }
    }
    // 14-point titles take 8.4 pixels a character: the subtitle's 39 need 327.6, the main title's
    // 17 need 142.8.
    const struct {
        double width, height;
        unsigned leftOut;
    } sizes[] = {
        {800, 400, 0},                            // room for everything
        {320, 400, kSubtitle},                    // the main title alone
        {140, 400, kSubtitle | kMainTitle},       // neither title
    };
    for (const auto& s : sizes) {
        const ChartLayout layout = chart::LayOutChart(Sized(Chart(1), s.width, s.height), kMetrics);
        EXPECT_EQ(layout.leftOut & (kSubtitle | kMainTitle), s.leftOut) << s.width << " x " << s.height;
        const bool main = std::any_of(layout.texts.begin(), layout.texts.end(),
                                      [](const PlacedText& t) { return t.text == "Curve Number: 481"; });
        EXPECT_EQ(main, !(s.leftOut & kMainTitle)) << s.width << " x " << s.height;
    }
    // 33 entries of 15 characters cannot share 200 x 160 with a plot of a third each way, the
    // axes' labels can.
    const ChartLayout small = chart::LayOutChart(Sized(Chart(33), 200, 160), kMetrics);
    EXPECT_TRUE(small.leftOut & kLegend);
    EXPECT_FALSE(small.leftOut & (kXLabels | kYLabels));
    EXPECT_FALSE(small.legendShown);
}

// Each axis takes the finest round scale whose labels fit the plot's length: a tall chart shows
// the head rate's -572 to 1020 in steps of 200, a short one in coarser steps, and the steps never
// get finer as the chart gets shorter.
TEST(LayoutTest, EachAxisTakesTheFinestScaleWhoseLabelsFit) {
    auto step = [](const chart::Scale& s) { return s.mantissa * std::pow(10.0, s.exponent); };
    double previous = 0;
    for (double height : {1080, 700, 400, 250, 160, 120, 90}) {
        const ChartLayout layout = chart::LayOutChart(Sized(Chart(2), 800, height), kMetrics);
        ASSERT_FALSE(layout.leftOut & chart::kYLabels) << height;
        const double now = step(layout.yScale);
        if (height == 1080) {
            EXPECT_EQ(now, 200);
        }
        EXPECT_GE(now, previous) << height;
        previous = now;
    }
    EXPECT_GT(previous, 200);
    // The X axis of 0.2 seconds: 10 steps of 0.02 in a wide chart, fewer in a narrow one.
    EXPECT_EQ(step(chart::LayOutChart(Sized(Chart(2), 1920, 400), kMetrics).xScale), 0.02);
    EXPECT_GT(step(chart::LayOutChart(Sized(Chart(2), 300, 400), kMetrics).xScale), 0.02);
}

// A legend that fits at no size is left out alone: the axes' titles, which fit beside the plot,
// stay. So with 999 curves in a whole screen, and with 33 in a chart too small for their legend.
TEST(LayoutTest, ALegendThatCannotFitTakesNoTitleWithIt) {
    const struct {
        int curves;
        double width, height;
    } cases[] = {{999, 1900, 500}, {999, 800, 400}, {999, 400, 300}, {33, 200, 160}};
    for (const auto& k : cases) {
        const std::string what = std::to_string(k.curves) + " curves at " + std::to_string(int(k.width)) + " x " +
                                 std::to_string(int(k.height));
        LayoutInput in = Sized(Chart(k.curves, "Y Axis - Different"), k.width, k.height);
        const ChartLayout layout = chart::LayOutChart(in, kMetrics);
        EXPECT_FALSE(layout.legendShown) << what;
        EXPECT_EQ(layout.leftOut, unsigned(chart::kLegend)) << what;
        std::vector<std::string> titles;
        for (const auto& t : layout.texts)
            if (t.font.role == chart::FontRole::AxisTitle) titles.push_back(t.text);
        EXPECT_EQ(titles, (std::vector<std::string>{"Time in Seconds", "Y Axis - Different"})) << what;
    }
}

}  // namespace
