#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLegend>
#include <QtGui/QColor>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPen>

#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <tuple>
#include <cstdlib>
#include <utility>

#include "platform/chart/Chart.h"
#include "platform/chart/ChartTesting.h"
#include "tests/support/HostileCurves.h"
#include "tests/support/ShownText.h"
#include "tests/support/UiFixture.h"

namespace {

using chart::CChart;

class ChartTest : public testsupport::UiTest {
protected:
    // Charts the curves (each with its own X values) in a chart of 800 x 400 pixels.
    void Plot(const std::vector<std::vector<std::pair<double, double>>>& curves, const std::string& xTitle = "Time in Seconds",
              const std::string& yTitle = "DEGREES/SEC") {
        x.clear(), y.clear();
        std::vector<int> lengths;
        std::string labels, numbers;
        for (std::size_t c = 0; c < curves.size(); ++c) {
            for (auto [px, py] : curves[c]) x.push_back(px), y.push_back(py);
            lengths.push_back(int(curves[c].size()));
            labels += "Curve Number: " + std::to_string(481 + c) + "\t";
            numbers += std::to_string(481 + c) + "\t";
        }
        ASSERT_TRUE(chart.Create(chart::PECONTROL_SGRAPH, 0, ui::CRect{0, 0, 800, 400}, nullptr, 1));
        chart.SetInt(chart::PEP_nSUBSETS, int(curves.size()));
        chart.SetInt(chart::PEP_nPOINTS, curves.empty() ? 0 : int(curves[0].size()));
        chart.SetArray(chart::PEP_naSUBSETPOINTS, lengths.data(), int(lengths.size()));
        chart.SetArray(chart::PEP_faXDATA, x.data(), int(x.size()));
        chart.SetArray(chart::PEP_faYDATA, y.data(), int(y.size()));
        // One curve has its number as the main title, several a legend, as Plot gives them.
        if (curves.size() == 1) {
            chart.SetText(chart::PEP_szMAINTITLE, "Curve Number: 481");
            chart.SetText(chart::PEP_szSUBTITLE, "Ymin -1.000 @ 2.000, YMax 3.000 @ 4.000");
        } else {
            chart.SetArray(chart::PEP_szaSUBSETLABELS, labels, int(curves.size()));
            chart.SetArray(chart::PEP_szaSUBSETSHORTLABELS, numbers, int(curves.size()));
        }
        chart.SetText(chart::PEP_szXAXISLABEL, xTitle);
        chart.SetText(chart::PEP_szYAXISLABEL, yTitle);
        chart.Apply();
    }
    QChart* Drawn() {
        auto* view = qobject_cast<QChartView*>(chart.GetSafeHwnd());
        return view ? view->chart() : nullptr;
    }
    std::vector<QPen> Pens() {
        std::vector<QPen> pens;
        for (QAbstractSeries* s : Drawn()->series()) pens.push_back(static_cast<QLineSeries*>(s)->pen());
        return pens;
    }

    // The view at the size a user gives the chart pane, shown and laid out.
    QWidget* Show(int width, int height) {
        QWidget* view = chart.GetSafeHwnd();
        view->resize(width, height);
        view->show();
        ui::testing::ProcessEvents();
        return view;
    }

    // The chart reads its data where they are kept: they live as long as the chart.
    std::vector<double> x, y;
    CChart chart;
};

// Ten curves of a 2 ms sampled swing, each its own amplitude and phase.
std::vector<std::vector<std::pair<double, double>>> Swings(int count, int points) {
    std::vector<std::vector<std::pair<double, double>>> curves;
    curves.resize(std::size_t(count));
    for (int c = 0; c < count; ++c) {
        for (int i = 0; i < points; ++i) {
            const double t = -0.02 + 0.002 * i * 100.0 / points;
            curves[std::size_t(c)].emplace_back(t, (300.0 + 80.0 * c) * std::sin(40.0 * t + 0.45 * c) + 40.0 * c);
        }
    }
    return curves;
}

// A colour as a viewer sees it, in CIELAB (D65), through one of the simulations of Machado,
// Oliveira and Fernandes (2009) at full severity, applied in linear RGB.
using Matrix = std::array<std::array<double, 3>, 3>;
std::array<double, 3> Seen(QColor colour, const Matrix& m) {
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double in[3] = {linear(colour.redF()), linear(colour.greenF()), linear(colour.blueF())};
    double rgb[3];
    for (int i = 0; i < 3; ++i) {
        rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    }
    const double X = 0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2];
    const double Y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double Z = 0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2];
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    const double fx = f(X / 0.95047), fy = f(Y), fz = f(Z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

TEST_F(ChartTest, TenCurvesGetTenColoursThatStayApartForColourBlindViewers) {
    Plot(Swings(12, 2000));
    const std::vector<QPen> pens = Pens();
    ASSERT_EQ(pens.size(), 12u);

    const std::pair<const char*, Matrix> visions[] = {
        {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
        {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
        {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
        {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
    };
    // Colours ten CIELAB units apart are told apart at a glance; the chart theme's five colours
    // given twice are 0 apart, and an arbitrary set of ten falls near 5 for some of these viewers.
    for (const auto& [vision, matrix] : visions) {
        for (std::size_t a = 0; a < 10; ++a) {
            for (std::size_t b = a + 1; b < 10; ++b) {
                const auto la = Seen(pens[a].color(), matrix), lb = Seen(pens[b].color(), matrix);
                const double distance = std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
                EXPECT_GE(distance, 12.0) << vision << ": curves " << a + 1 << " and " << b + 1;
            }
        }
    }
    // Against the white background every curve shows (a pale colour would fade into it).
    for (std::size_t c = 0; c < 10; ++c) {
        const auto seen = Seen(pens[c].color(), visions[0].second);
        EXPECT_LE(seen[0], 90.0) << c + 1;
    }
    // The eleventh and twelfth curves take the first two colours again, with another line style.
    std::set<std::pair<QRgb, int>> kinds;
    for (const QPen& pen : pens) kinds.emplace(pen.color().rgb(), int(pen.style()));
    EXPECT_EQ(kinds.size(), 12u);
    for (std::size_t c = 0; c < 10; ++c) EXPECT_EQ(pens[c].style(), Qt::SolidLine) << c + 1;
    EXPECT_EQ(pens[10].color(), pens[0].color());
    EXPECT_EQ(pens[11].color(), pens[1].color());
    EXPECT_NE(pens[10].style(), Qt::SolidLine);

    std::filesystem::create_directories(std::filesystem::path(PicturePath("x")).parent_path());
    Plot(Swings(10, 2000));
    EXPECT_TRUE(chart.Render(1200, 640).save(QString::fromStdString(PicturePath("chart_ten_curves"))));
}

// A pixel of a picture as a person tells it from the white background.
bool Ink(QRgb pixel) { return 765 - qRed(pixel) - qGreen(pixel) - qBlue(pixel) > 90; }

// What a legend entry's piece of line shows: its colour (the mean of its inked pixels) and its
// pattern (the lengths of its inked and blank runs along the line, in pixels).
struct SeenLine {
    QColor colour;
    std::vector<int> runs;
    double inked = 0;  // the share of inked pixels
};
SeenLine SeeLine(const QImage& image, const ui::CRect& line) {
    SeenLine seen;
    double r = 0, g = 0, b = 0;
    int count = 0;
    bool previous = true;
    const int width = line.right - line.left;
    for (int px = line.left; px < line.right; ++px) {
        const QRgb pixel = image.pixel(px, line.top);
        const bool ink = Ink(pixel);
        if (ink) r += qRed(pixel), g += qGreen(pixel), b += qBlue(pixel), ++count;
        if (seen.runs.empty() || ink != previous) seen.runs.push_back(0);
        ++seen.runs.back();
        previous = ink;
    }
    if (count) seen.colour = QColor(int(r / count), int(g / count), int(b / count));
    seen.inked = width > 0 ? double(count) / width : 0;
    return seen;
}

// Each legend entry shows its curve's line: no two entries look alike, the curves past the tenth
// show their pattern, and the first ten a solid line.
TEST_F(ChartTest, EachLegendEntryShowsItsCurvesColourAndLineStyle) {
    Plot(Swings(12, 400));
    for (auto [width, height] : {std::pair{1200, 640}, {800, 227}}) {
        Show(width, height);
        const QImage image = chart.Render(width, height);
        const std::vector<chart::LegendMarker> markers = chart::DrawnLegendMarkers(chart);
        const std::string size = std::to_string(width) + " x " + std::to_string(height);
        ASSERT_EQ(markers.size(), 12u) << size;
        std::vector<SeenLine> seen;
        for (const auto& marker : markers) seen.push_back(SeeLine(image, marker.line));
        for (std::size_t c = 0; c < 12; ++c) {
            ASSERT_TRUE(seen[c].colour.isValid()) << size << ": entry " << c + 1 << " shows no line";
            if (c < 10) {
                EXPECT_EQ(seen[c].runs.size(), 1u) << size << ": entry " << c + 1 << " is not solid";
            } else {
                EXPECT_GE(seen[c].runs.size(), 5u) << size << ": entry " << c + 1 << " shows no pattern";
            }
        }
        for (std::size_t a = 0; a < 12; ++a) {
            for (std::size_t b = a + 1; b < 12; ++b) {
                const QColor ca = seen[a].colour, cb = seen[b].colour;
                const double apart = std::hypot(ca.red() - cb.red(), ca.green() - cb.green(), ca.blue() - cb.blue());
                const bool otherPattern = seen[a].runs.size() != seen[b].runs.size() ||
                                          std::abs(seen[a].inked - seen[b].inked) > 0.15;
                EXPECT_TRUE(apart > 40 || otherPattern) << size << ": entries " << a + 1 << " and " << b + 1 << " look alike";
            }
        }
        if (width == 1200) {
            EXPECT_TRUE(image.save(QString::fromStdString(PicturePath("chart_twelve_curves"))));
        }
    }
}

// Every legend entry stays whole and visible, apart from the plot and the other entries, at the
// sizes a chart pane takes from an 800 x 600 screen to a maximised 1920 x 1080 one.
TEST_F(ChartTest, EveryLegendEntryStaysWholeAtEverySize) {
    for (int curves : {2, 10, 12, 33}) {
        Plot(Swings(curves, 200));
        std::vector<std::string> names;
        for (int c = 0; c < curves; ++c) names.push_back("Curve Number: " + std::to_string(481 + c));
        for (auto [width, height] : {std::pair{800, 227}, {800, 160}, {600, 260}, {1024, 300}, {1280, 500}, {1920, 760}}) {
            QWidget* view = Show(width, height);
            const std::string what = std::to_string(curves) + " curves at " + std::to_string(width) + " x " + std::to_string(height);
            std::vector<testsupport::ShownText> shown = testsupport::ShownTexts(view);
            // Each entry by its text, or where room is short by its curve number alone.
            for (const std::string& name : names) {
                const std::string number = name.substr(name.rfind(' ') + 1);
                const auto count = std::count_if(shown.begin(), shown.end(), [&](const testsupport::ShownText& t) {
                    return (t.drawn == name || t.drawn == number) && t.shown == t.drawn && t.left >= 0 &&
                           t.right <= width && t.top >= 0 && t.bottom <= height;
                });
                EXPECT_EQ(count, 1) << what << ": " << name;
            }
            const std::vector<chart::LegendMarker> markers = chart::DrawnLegendMarkers(chart);
            ASSERT_EQ(markers.size(), std::size_t(curves)) << what;
            const QRectF plot = Drawn()->plotArea();
            for (std::size_t a = 0; a < markers.size(); ++a) {
                const ui::CRect& cell = markers[a].cell;
                const QRectF box(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top);
                EXPECT_FALSE(box.intersects(plot)) << what << ": entry " << a + 1 << " lies on the plot";
                EXPECT_TRUE(QRectF(0, 0, width, height).contains(box)) << what << ": entry " << a + 1;
                for (std::size_t b = a + 1; b < markers.size(); ++b) {
                    const ui::CRect& other = markers[b].cell;
                    EXPECT_FALSE(box.intersects(QRectF(other.left, other.top, other.right - other.left, other.bottom - other.top)))
                        << what << ": entries " << a + 1 << " and " << b + 1;
                }
            }
            // The plot keeps room to read the curves.
            EXPECT_GE(plot.width(), width / 3.0) << what;
            EXPECT_GE(plot.height(), height / 5.0) << what;
        }
    }
}

// At every size a chart pane takes, from the smallest main window's to a maximised one, each text
// the chart draws shows whole inside it, and the plot keeps a third of its width and height. A
// chart too small for all its texts leaves out what does not fit, the titles first, then the
// legend, then the labels of the X axis and those of the Y axis; the labels of the axes' corner
// stay apart.
TEST_F(ChartTest, EveryTextShowsWholeOrNotAtAllAtEverySize) {
    struct Case {
        const char* name;
        int curves;
        const char *xTitle, *yTitle;
    };
    const Case cases[] = {
        {"one curve", 1, "Time in Seconds", "DEG/SEC"},
        {"two curves", 2, "X Axis - Different", "Y Axis - Different"},
        {"twelve curves", 12, "Time in Seconds", "DEGREES/SEC"},
        {"33 curves", 33, "Time in Seconds", "Y Axis - Different"},
    };
    const std::string mainTitle = "Curve Number: 481", subtitle = "Ymin -1.000 @ 2.000, YMax 3.000 @ 4.000";
    std::filesystem::create_directories(std::filesystem::path(PicturePath("x")).parent_path());
    for (const Case& k : cases) {
        // A swing from about -570 to 1020 over 0.2 seconds from -0.02, as the sample's head rates.
        Plot(Swings(k.curves, 300), k.xTitle, k.yTitle);
        std::set<std::string> legends;
        for (int c = 0; c < k.curves && k.curves > 1; ++c)
            legends.insert("Curve Number: " + std::to_string(481 + c)), legends.insert(std::to_string(481 + c));
        for (int width : {200, 400, 800, 1920}) {
            for (int height : {12, 30, 50, 73, 90, 120, 131, 160, 200, 246, 314, 400, 1080}) {
                QWidget* view = Show(width, height);
                const std::string what = std::string(k.name) + " at " + std::to_string(width) + " x " + std::to_string(height);
                const QRectF plot = Drawn()->plotArea();
                bool main = false, sub = false, xTitle = false, yTitle = false;
                int legend = 0, xLabels = 0, yLabels = 0;
                const testsupport::ShownText* lowest = nullptr;
                const testsupport::ShownText* first = nullptr;
                const std::vector<testsupport::ShownText> texts = testsupport::ShownTexts(view);
                for (const auto& t : texts) {
                    EXPECT_TRUE(testsupport::ShowsWhole(t)) << what << ": " << t.drawn;
                    EXPECT_TRUE(t.left >= -0.5 && t.top >= -0.5 && t.right <= width + 0.5 && t.bottom <= height + 0.5)
                        << what << ": " << t.drawn << " lies outside the chart";
                    char* end = nullptr;
                    std::strtod(t.drawn.c_str(), &end);
                    const bool number = !t.drawn.empty() && *end == '\0';
                    if (legends.count(t.drawn) && (t.left >= plot.right() || t.top >= plot.bottom() + 1)) {
                        ++legend;
                    } else if (number && t.right <= plot.left()) {
                        ++yLabels;
                        if (!lowest || t.bottom > lowest->bottom) lowest = &t;
                    } else if (number && t.top >= plot.bottom()) {
                        ++xLabels;
                        if (!first || t.left < first->left) first = &t;
                    } else if (t.drawn == mainTitle && k.curves == 1) {
                        main = true;
                    } else if (t.drawn == subtitle && k.curves == 1) {
                        sub = true;
                    } else if (t.drawn == k.xTitle) {
                        xTitle = true;
                    } else if (t.drawn == k.yTitle) {
                        yTitle = true;
                    } else {
                        ADD_FAILURE() << what << ": \"" << t.drawn << "\" is none of the chart's texts";
                    }
                }
                // No text takes the plot's room (a chart too short for any text keeps the
                // axes' least room around the plot).
                if (!texts.empty()) {
                    EXPECT_GE(plot.width(), width / 3.0) << what;
                    EXPECT_GE(plot.height(), height / 3.0) << what;
                }
                // What shows is all the chart's texts but the first few of that order.
                const bool legendWhole = k.curves == 1 || legend == k.curves;
                EXPECT_TRUE(legend == 0 || legendWhole) << what << ": " << legend << " legend entries";
                EXPECT_TRUE(!sub || main) << what;
                const bool labels = xLabels > 0 && yLabels > 0;
                EXPECT_TRUE(!main || (legendWhole && labels)) << what << ": the title shows in place of labels";
                EXPECT_TRUE(!(xTitle || yTitle) || labels) << what << ": an axis title shows in place of labels";
                EXPECT_TRUE(legend == 0 || labels) << what << ": the legend shows in place of labels";
                // Nothing is left out where there is room for it, and a chart as short as 120
                // pixels keeps its labels.
                if (height >= 120) {
                    EXPECT_GE(xLabels, 2) << what;
                    EXPECT_GE(yLabels, 2) << what;
                }
                if (height >= 400 && width >= 600) {
                    EXPECT_TRUE(xTitle && yTitle && legendWhole) << what;
                    EXPECT_TRUE(k.curves > 1 || (main && sub)) << what;
                }
                if (lowest && first) {
                    const QRectF a(lowest->left, lowest->top, lowest->right - lowest->left, lowest->bottom - lowest->top);
                    const QRectF b(first->left, first->top, first->right - first->left, first->bottom - first->top);
                    EXPECT_FALSE(a.adjusted(-2, -2, 2, 2).intersects(b))
                        << what << ": \"" << lowest->drawn << "\" and \"" << first->drawn << "\" touch at the corner";
                }
                if ((width == 800 && (height == 120 || height == 246)) || (width == 400 && height == 160))
                    chart.Render(width, height).save(QString::fromStdString(PicturePath("chart_" + std::to_string(k.curves) + "_" +
                                                                                        std::to_string(width) + "x" + std::to_string(height))));
            }
        }
    }
}

// A curve of one sample alone, in a chart of 400 x 400: the titles and every label show, and no two
// texts overlap (the subtitle stands clear of the top Y label).
TEST_F(ChartTest, OneSampleInASmallChartShowsEveryTextApart) {
    Plot({{{0.25, 55.0}}});
    QWidget* view = Show(400, 400);
    const std::vector<testsupport::ShownText> texts = testsupport::ShownTexts(view);
    const auto shown = [&](const std::string& text) {
        return std::any_of(texts.begin(), texts.end(), [&](const testsupport::ShownText& t) { return t.drawn == text; });
    };
    EXPECT_TRUE(shown("Curve Number: 481"));
    EXPECT_TRUE(shown("Ymin -1.000 @ 2.000, YMax 3.000 @ 4.000"));
    EXPECT_TRUE(shown("Time in Seconds"));
    EXPECT_TRUE(shown("DEGREES/SEC"));
    for (std::size_t a = 0; a < texts.size(); ++a) {
        EXPECT_TRUE(testsupport::ShowsWhole(texts[a])) << texts[a].drawn;
        const QRectF box(texts[a].left, texts[a].top, texts[a].right - texts[a].left, texts[a].bottom - texts[a].top);
        for (std::size_t b = a + 1; b < texts.size(); ++b) {
            const QRectF other(texts[b].left, texts[b].top, texts[b].right - texts[b].left, texts[b].bottom - texts[b].top);
            EXPECT_FALSE(box.intersects(other)) << "\"" << texts[a].drawn << "\" and \"" << texts[b].drawn << "\" overlap";
        }
    }
}

// Each curve of the hostile table, alone and beside a plain swing, leaves every text the chart
// shows whole and inside it, from the smallest chart pane to a maximised one.
TEST_F(ChartTest, HostileCurvesLeaveEveryTextWhole) {
    for (const testsupport::HostileCurve& hostile : testsupport::HostileCurves(2000)) {
        std::vector<std::pair<double, double>> curve;
        for (std::size_t i = 0; i < hostile.Size(); ++i) curve.emplace_back(hostile.x[i], hostile.y[i]);
        for (bool alone : {true, false}) {
            std::vector<std::vector<std::pair<double, double>>> curves{curve};
            if (!alone) curves.push_back(Swings(1, 300)[0]);
            Plot(curves);
            for (auto [width, height] : {std::pair{200, 73}, {200, 160}, {400, 120}, {800, 246}, {1920, 1080}}) {
                QWidget* view = Show(width, height);
                const std::string what = hostile.name + (alone ? "" : " beside a swing") + " at " + std::to_string(width) + " x " +
                                         std::to_string(height);
                for (const auto& t : testsupport::ShownTexts(view)) {
                    EXPECT_EQ(t.shown, t.drawn) << what;
                    EXPECT_EQ(t.drawn.find("..."), std::string::npos) << what << ": " << t.drawn;
                    EXPECT_TRUE(t.left >= -0.5 && t.top >= -0.5 && t.right <= width + 0.5 && t.bottom <= height + 0.5)
                        << what << ": " << t.drawn << " lies outside the chart";
                }
            }
        }
    }
}

// The curves both axis tests chart: each axis must be round and cover them all.
struct AxisCase {
    std::string name;
    std::vector<std::vector<std::pair<double, double>>> curves;
};
const std::vector<AxisCase>& AxisCases() {
    static const std::vector<AxisCase> cases = {
        {"the swing back of ten curves", Swings(10, 300)},
        {"a head rate", {{{0.0, -563.0}, {0.05, 1125.2}, {0.1, 281.1}}}},
        {"small values", {{{-0.0003, 0.00071}, {0.0004, -0.00029}, {0.0011, 0.0}}}},
        {"negative only", {{{-17.3, -2.1}, {-3.0, -17.3}}, {{-9.0, -5.0}, {4.25, -11.0}}}},
        {"far from zero", {{{1.0e6, 1.0e6 + 3.7}, {1.0e6 + 12.0, 1.0e6 + 0.2}}}},
        {"large values", {{{0.0, 1.52e7}, {250.0, 2.23e7}, {500.0, 1.61e7}}}},
        {"a long time in milliseconds", {{{-30.0, -0.5}, {1970.0, 12.5}}}},
        {"two curves", {{{0.0, 12.0}, {0.3, -7.5}}, {{0.1, 25.0}, {0.2, 3.0}}}},
        {"a flat channel", {{{0.0, 5.0}, {1.0, 5.0}, {2.0, 5.0}}}},
        {"one sample", {{{0.25, -40.0}}}},
    };
    static const std::vector<AxisCase> all = [] {
        std::vector<AxisCase> list = cases;
        // The curves a file can hold besides plain time series, each with something to draw.
        for (const testsupport::HostileCurve& c : testsupport::HostileCurves(600)) {
            if (!c.HasFiniteSample()) continue;
            AxisCase k{c.name, {{}}};
            for (std::size_t i = 0; i < c.Size(); ++i) k.curves[0].emplace_back(c.x[i], c.y[i]);
            list.push_back(std::move(k));
        }
        return list;
    }();
    return all;
}

// The axis labels as drawn: the texts that read as numbers, left of the plot (Y) or below it (X).
// Values as long doubles: a label may read beyond the largest double ("2e+308").
struct DrawnLabel {
    long double value;
    testsupport::ShownText text;
};
// A legend entry that shows only its curve's number reads as a number too: texts inside a legend
// cell are not labels.
std::pair<std::vector<DrawnLabel>, std::vector<DrawnLabel>> AxisLabels(const std::vector<testsupport::ShownText>& texts,
                                                                       const QRectF& plot,
                                                                       const std::vector<chart::LegendMarker>& legend) {
    std::vector<DrawnLabel> xs, ys;
    for (const auto& t : texts) {
        char* end = nullptr;
        const long double value = std::strtold(t.drawn.c_str(), &end);
        if (t.drawn.empty() || *end != '\0') continue;
        const bool inLegend = std::any_of(legend.begin(), legend.end(), [&](const chart::LegendMarker& m) {
            return t.left >= m.cell.left && t.right <= m.cell.right && t.top >= m.cell.top && t.bottom <= m.cell.bottom;
        });
        if (inLegend) continue;
        if (t.right <= plot.left() + 1) ys.push_back({value, t});
        else if (t.top >= plot.bottom() - 1) xs.push_back({value, t});
    }
    std::sort(xs.begin(), xs.end(), [](const DrawnLabel& a, const DrawnLabel& b) { return a.text.left < b.text.left; });
    std::sort(ys.begin(), ys.end(), [](const DrawnLabel& a, const DrawnLabel& b) { return a.text.top > b.text.top; });
    return {xs, ys};
}

// The finite samples' range of each axis (a sample counts when both its values are finite).
struct DataRange {
    long double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
};
DataRange RangeOf(const AxisCase& k) {
    DataRange r;
    for (const auto& curve : k.curves) {
        for (auto [px, py] : curve) {
            if (!std::isfinite(px) || !std::isfinite(py)) continue;
            r.xMin = std::min<long double>(r.xMin, px), r.xMax = std::max<long double>(r.xMax, px);
            r.yMin = std::min<long double>(r.yMin, py), r.yMax = std::max<long double>(r.yMax, py);
        }
    }
    return r;
}

// At every size a chart pane takes, each axis is labelled
// with whole texts that do not overlap, at every multiple of a round step from below the smallest
// sample to above the largest, each in as few digits as it needs.
TEST_F(ChartTest, AxisLabelsAreWholeAtEverySize) {
    for (const AxisCase& k : AxisCases()) {
        Plot(k.curves);
        const DataRange range = RangeOf(k);
        for (int height : {160, 227, 260, 400, 700, 1080}) {
            for (int width : {400, 600, 800, 1280, 1920}) {
                QWidget* view = Show(width, height);
                const std::string what = k.name + " at " + std::to_string(width) + " x " + std::to_string(height);
                const std::vector<testsupport::ShownText> texts = testsupport::ShownTexts(view);
                for (const auto& t : texts) {
                    EXPECT_TRUE(testsupport::ShowsWhole(t)) << what << ": " << t.drawn;
                }
                const auto [xs, ys] = AxisLabels(texts, Drawn()->plotArea(), chart::DrawnLegendMarkers(chart));
                for (const auto& [labels, vertical, lo, hi] :
                     {std::tuple{xs, false, range.xMin, range.xMax}, std::tuple{ys, true, range.yMin, range.yMax}}) {
                    const std::string axis = what + (vertical ? ", Y axis" : ", X axis");
                    ASSERT_GE(labels.size(), 2u) << axis;
                    const long double step = labels[1].value - labels[0].value;
                    ASSERT_GT(step, 0) << axis;
                    const long double power = std::pow(10.0L, std::floor(std::log10(step) + 1e-9L));
                    const long double mantissa = step / power;
                    EXPECT_TRUE(std::abs(mantissa - 1) < 1e-4 || std::abs(mantissa - 2) < 1e-4 || std::abs(mantissa - 5) < 1e-4)
                        << axis << ": step " << double(step);
                    for (std::size_t i = 0; i < labels.size(); ++i) {
                        const std::string& label = labels[i].text.drawn;
                        EXPECT_NEAR(double(labels[i].value / step), std::round(double(labels[i].value / step)), 1e-4) << axis << ": " << label;
                        if (i > 0) {
                            EXPECT_NEAR(double((labels[i].value - labels[i - 1].value) / step), 1.0, 1e-4) << axis << ": " << label;
                            if (vertical) {
                                EXPECT_LE(labels[i - 1].text.top, labels[i - 1].text.bottom);
                                EXPECT_LT(labels[i].text.bottom, labels[i - 1].text.top) << axis << ": " << label << " overlaps";
                            } else {
                                EXPECT_LT(labels[i - 1].text.right, labels[i].text.left) << axis << ": " << label << " overlaps";
                            }
                        }
                        // At most eight digits: longer values take the exponent form.
                        const std::size_t e = std::min(label.find('e'), label.size());
                        EXPECT_LE(std::count_if(label.begin(), label.begin() + std::ptrdiff_t(e), [](char ch) { return ch >= '0' && ch <= '9'; }), 8)
                            << axis << ": " << label;
                        // As few digits as the value needs: no trailing zero after a point, zero as "0".
                        if (label.find('.') < e) {
                            EXPECT_NE(label[e - 1], '0') << axis << ": " << label;
                        }
                        if (labels[i].value == 0) {
                            EXPECT_EQ(label, "0") << axis;
                        }
                    }
                    // Within the rounding of the samples' binary values (and of the doubles near
                    // the smallest ones).
                    const long double tolerance = step * 1e-6L + 1e-322L;
                    EXPECT_LE(labels.front().value, lo + tolerance) << axis;
                    EXPECT_GE(labels.back().value, hi - tolerance) << axis;
                    // No step lies empty at either end (one value, or values that eight digits cannot
                    // tell apart, span a step).
                    if (hi - lo > 2 * tolerance) {
                        EXPECT_GT(labels[1].value, lo + tolerance) << axis;
                        EXPECT_LT(labels[labels.size() - 2].value, hi - tolerance) << axis;
                    }
                }
            }
        }
    }
}

// The labels tell where the curves are: the labels lie at equal distances, and the curves' drawn
// extremes lie where the labels place the samples' smallest and largest values.
TEST_F(ChartTest, AxisLabelsTellWhereTheCurvesAre) {
    for (const AxisCase& k : AxisCases()) {
        Plot(k.curves);
        const DataRange range = RangeOf(k);
        for (auto [width, height] : {std::pair{800, 400}, {300, 200}}) {
            QWidget* view = Show(width, height);
            const std::string what = k.name + " at " + std::to_string(width) + " x " + std::to_string(height);
            const QRectF plot = Drawn()->plotArea();
            const auto [xs, ys] = AxisLabels(testsupport::ShownTexts(view), plot, chart::DrawnLegendMarkers(chart));
            ASSERT_GE(xs.size(), 2u) << what;
            ASSERT_GE(ys.size(), 2u) << what;
            // Each label is centred on its tick: the pixel of a value, from the end labels.
            auto mapping = [](const std::vector<DrawnLabel>& labels, bool vertical) {
                auto centre = [vertical](const DrawnLabel& l) { return vertical ? (l.text.top + l.text.bottom) / 2 : (l.text.left + l.text.right) / 2; };
                const DrawnLabel &a = labels.front(), &b = labels.back();
                const long double perValue = (centre(b) - centre(a)) / (b.value - a.value);
                return std::pair{[=](long double v) { return double(centre(a) + (v - a.value) * perValue); }, centre};
            };
            const auto [xPixel, xCentre] = mapping(xs, false);
            const auto [yPixel, yCentre] = mapping(ys, true);
            for (const DrawnLabel& l : xs) EXPECT_NEAR(xCentre(l), xPixel(l.value), 2.0) << what << ": " << l.text.drawn;
            for (const DrawnLabel& l : ys) EXPECT_NEAR(yCentre(l), yPixel(l.value), 2.0) << what << ": " << l.text.drawn;
            // The drawn points' extremes, in the chart's pixels.
            double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
            for (int c = 0; c < int(chart::DrawnPointCounts(chart).size()); ++c) {
                for (const auto& [px, py] : chart::DrawnPoints(chart, c)) {
                    if (!std::isfinite(px) || !std::isfinite(py)) continue;
                    const auto [ax, ay] = chart::DrawnPixel(chart, px, py);
                    left = std::min(left, ax), right = std::max(right, ax);
                    top = std::min(top, ay), bottom = std::max(bottom, ay);
                }
            }
            EXPECT_NEAR(left, xPixel(range.xMin), 3.0) << what;
            EXPECT_NEAR(right, xPixel(range.xMax), 3.0) << what;
            EXPECT_NEAR(bottom, yPixel(range.yMin), 3.0) << what;
            EXPECT_NEAR(top, yPixel(range.yMax), 3.0) << what;
        }
    }
    // The head rate's values run from -563.0 to 1125.2: in a tall chart, ticks every 200 from -600
    // to 1200.
    Plot(AxisCases()[1].curves);
    QWidget* view = Show(1280, 1080);
    const auto ys = AxisLabels(testsupport::ShownTexts(view), Drawn()->plotArea(), chart::DrawnLegendMarkers(chart)).second;
    std::vector<std::string> texts;
    for (const DrawnLabel& l : ys) texts.push_back(l.text.drawn);
    EXPECT_EQ(texts, (std::vector<std::string>{"-600", "-400", "-200", "0", "200", "400", "600", "800", "1000", "1200"}));
}

}  // namespace
