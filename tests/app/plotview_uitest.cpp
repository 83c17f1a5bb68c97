#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <malloc.h>
#include <sys/resource.h>

#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <new>
#include <tuple>
#include <filesystem>

#include "app/DocumentDialogs.h"
#include "app/GridData.h"
#include "app/Panes.h"
#include "app/Plot.h"
#include "app/PlotView.h"
#include "app/TorvelDoc.h"
#include "app/TorvelView.h"
#include "platform/chart/Chart.h"
#include "platform/chart/ChartTesting.h"
#include "platform/reduction/CurveReduction.h"
#include "tests/app/TickedPlot.h"
#include "tests/support/GridInput.h"
#include "tests/support/HostileCurves.h"
#include "tests/support/ShownText.h"
#include "tests/support/UiFixture.h"

namespace plotview_uitest {
namespace {

using chart::CChart;

// A row whose channel holds n samples of a sine over 0.1 s (X in seconds unless told).
std::shared_ptr<grid_data> Row(int curno, std::size_t n, const std::string& xunits = "SECONDS",
                               const std::string& yunits = "DEGREES/SEC", double amplitude = 100.0) {
    auto row = std::make_shared<grid_data>();
    row->SetCurno(curno);
    row->SetSentyp("AV");
    row->SetPlotLocked(false);
    std::vector<double> x(n), y(n);
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = 0.1 * double(i) / double(n);
        y[i] = amplitude * std::sin(6.283185307179586 * 3.0 * x[i] * 10.0 + curno);
    }
    row->Signal->SetSamples(std::move(x), std::move(y));
    row->Signal->SetXunits(xunits);
    row->Signal->SetYunits(yunits);
    return row;
}

TEST(PlotGatheringTest, TitlesLegendsAndReferenceUnits) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<grid_data>> rows;
        std::vector<int> ticked;
        PlotGathering result;
        std::string xTitle, yTitle;
        std::vector<std::string> titles;
        int curves;
    };
    const Case cases[] = {
        {"seconds", {Row(7, 10)}, {7}, PlotGathering::kSingle, "Time in Seconds", "DEGREES/SEC", {"Curve Number: 7"}, 1},
        {"other x units", {Row(7, 10, "MSEC")}, {7}, PlotGathering::kSingle, "MSEC", "DEGREES/SEC", {"Curve Number: 7"}, 1},
        {"same units", {Row(1, 10, "SEC"), Row(2, 10, "SEC")}, {2, 1}, PlotGathering::kSeveral, "Time in Seconds",
         "DEGREES/SEC", {"Curve Number: 2", "Curve Number: 1"}, 2},
        {"different y", {Row(1, 10), Row(2, 10, "SECONDS", "G")}, {1, 2}, PlotGathering::kSeveral, "Time in Seconds",
         "Y Axis - Different", {"Curve Number: 1", "Curve Number: 2"}, 2},
        {"different x, missing row skipped", {Row(1, 10), Row(2, 10, "MSEC")}, {1, 9, 2}, PlotGathering::kSeveral,
         "X Axis - Different", "DEGREES/SEC", {"Curve Number: 1", "Curve Number: 2"}, 2},
    };
    for (const Case& c : cases) {
        CTorvelDoc doc;
        doc.Rows = c.rows;
        EXPECT_EQ(GatherPlot(doc, c.ticked).result, c.result) << c.name;
        EXPECT_EQ(doc.PlotXTitle, c.xTitle) << c.name;
        EXPECT_EQ(doc.PlotYTitle, c.yTitle) << c.name;
        EXPECT_EQ(doc.CurveTitles, c.titles) << c.name;
        EXPECT_EQ(doc.PlotCurveCount, c.curves) << c.name;
        EXPECT_EQ(doc.PlotCurves.size(), std::size_t(c.curves)) << c.name;
        EXPECT_EQ(doc.PlotCurveLengths, std::vector<int>(std::size_t(c.curves), 10)) << c.name;
        EXPECT_EQ(doc.PlotSubtitle.empty(), c.curves != 1) << c.name;
    }
}

TEST(PlotGatheringTest, SubtitleHoldsThePeaksAndAMissingSingleRowStops) {
    CTorvelDoc doc;
    auto row = Row(3, 4);
    row->Signal->SetSamples({0.001, 0.002, 0.003, 0.004}, {1.0, -2.5, 7.25, 0.0});
    row->Signal->SetXunits("SECONDS");
    doc.Rows = {row};
    ASSERT_EQ(GatherPlot(doc, {3}).result, PlotGathering::kSingle);
    EXPECT_EQ(doc.PlotSubtitle, "Ymin -2.500 @ 2.000, YMax 7.250 @ 3.000");
    // Peaks near the largest doubles in the exponent form, whole.
    auto huge = Row(5, 4);
    huge->Signal->SetSamples({0.001, 0.002, 0.003, 0.004}, {1.0, -1.7e308, 1e308, 0.0});
    huge->Signal->SetXunits("SECONDS");
    CTorvelDoc other;
    other.Rows = {huge};
    ASSERT_EQ(GatherPlot(other, {5}).result, PlotGathering::kSingle);
    EXPECT_EQ(other.PlotSubtitle, "Ymin -1.700e+308 @ 2.000, YMax 1.000e+308 @ 3.000");
    ASSERT_EQ(doc.PlotCurves.size(), 1u);
    EXPECT_EQ(*doc.PlotCurves[0].y, (std::vector<double>{1.0, -2.5, 7.25, 0.0}));
    EXPECT_EQ(*doc.PlotCurves[0].x, (std::vector<double>{0.001, 0.002, 0.003, 0.004}));

    // A single curve without a row stops the Plot: the chart still shows the last one, from the
    // samples it was drawn from.
    EXPECT_EQ(GatherPlot(doc, {4}).result, PlotGathering::kStopped);
    ASSERT_EQ(doc.PlotCurves.size(), 1u);
    EXPECT_EQ(*doc.PlotCurves[0].y, (std::vector<double>{1.0, -2.5, 7.25, 0.0}));
    EXPECT_EQ(doc.PlotCurveCount, 1);
    EXPECT_EQ(GatherPlot(doc, {}).result, PlotGathering::kNone);
    EXPECT_TRUE(doc.PlotCurves.empty());
    EXPECT_EQ(doc.PlotCurveCount, 0);
}

// The subtitle gives the smallest and largest Y the chart draws (of the samples whose X and Y are
// both finite), each at its X: in thousandths when X is in seconds, written whole where the
// thousandths pass the largest double.
TEST(PlotGatheringTest, SubtitleHoldsTheFiniteExtremesTheChartDraws) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case {
        const char* name;
        std::vector<double> x, y;
        const char* xunits;
        std::string subtitle;
    } cases[] = {
        {"infinite Y left out", {-0.003, -0.0027, -0.002, -0.001, 0.0}, {-200, inf, -inf, 200, 5}, "SECONDS",
         "Ymin -200.000 @ -3.000, YMax 200.000 @ -1.000"},
        {"Y at a NaN or infinite X left out", {nan, 0.001, inf, 0.002}, {500, 1, -500, 2}, "SEC",
         "Ymin 1.000 @ 1.000, YMax 2.000 @ 2.000"},
        {"X near the largest doubles", {-1e308, 0.001, 1.5e308}, {-99.999, 0, 99.999}, "SECONDS",
         "Ymin -99.999 @ -1.000e+311, YMax 99.999 @ 1.500e+311"},
        {"thousandths just below the largest double", {1e305, 0.0}, {1, 0}, "SECONDS",
         "Ymin 0.000 @ 0.000, YMax 1.000 @ 1.000e+308"},
        {"X not in seconds", {-1.7e308, 2.5}, {3, 4}, "MSEC", "Ymin 3.000 @ -1.700e+308, YMax 4.000 @ 2.500"},
    };
    for (const Case& c : cases) {
        CTorvelDoc doc;
        auto row = Row(1, 2);
        row->Signal->SetSamples(c.x, c.y);
        row->Signal->SetXunits(c.xunits);
        doc.Rows = {row};
        ASSERT_EQ(GatherPlot(doc, {1}).result, PlotGathering::kSingle) << c.name;
        EXPECT_EQ(doc.PlotSubtitle, c.subtitle) << c.name;
    }
}

// A chart counts its points in ints: curves of more samples in all are refused in words that say
// so (with the memory they would take, the user would otherwise hear of too little memory).
TEST(PlotGatheringTest, MoreSamplesThanAChartHoldsAreRefused) {
    const std::size_t most = 2147483647;
    EXPECT_EQ(PlotSizeError({}), "");
    EXPECT_EQ(PlotSizeError({most}), "");
    EXPECT_EQ(PlotSizeError({most - 10, 10}), "");
    const std::string tooMany = "Too many samples to plot: 2147483648 in all, where a chart holds at most 2147483647.";
    EXPECT_EQ(PlotSizeError({most + 1}), tooMany);
    EXPECT_EQ(PlotSizeError({most - 10, 6, 5}), tooMany);
}

TEST(ChartReductionTest, KeepsFirstSmallestLargestAndLastOfEachColumn) {
    // 1000 points over 10 columns: each column holds 100 points.
    std::vector<double> x(1000), y(1000);
    for (int i = 0; i < 1000; ++i) {
        x[i] = i;
        y[i] = (i * 37) % 101 - 50.0;
    }
    std::vector<double> rx, ry;
    chart::ReduceCurve(x.data(), y.data(), x.size(), 0, 1000, 10, rx, ry);
    ASSERT_LE(rx.size(), 40u);
    for (int col = 0; col < 10; ++col) {
        double lo = 1e9, hi = -1e9;
        for (int i = col * 100; i < col * 100 + 100; ++i) lo = std::min(lo, y[i]), hi = std::max(hi, y[i]);
        double klo = 1e9, khi = -1e9;
        bool first = false, last = false;
        for (std::size_t k = 0; k < rx.size(); ++k) {
            if (rx[k] < col * 100 || rx[k] >= col * 100 + 100) continue;
            klo = std::min(klo, ry[k]), khi = std::max(khi, ry[k]);
            first = first || rx[k] == col * 100;
            last = last || rx[k] == col * 100 + 99;
        }
        EXPECT_EQ(klo, lo) << col;
        EXPECT_EQ(khi, hi) << col;
        EXPECT_TRUE(first && last) << col;
    }
    EXPECT_TRUE(std::is_sorted(rx.begin(), rx.end()));
    // A curve no longer than the columns is kept whole.
    chart::ReduceCurve(x.data(), y.data(), 10, 0, 1000, 10, rx, ry);
    EXPECT_EQ(rx, std::vector<double>(x.begin(), x.begin() + 10));
}

// Qt Charts is given only points of each curve, in their order, and every single-sample spike
// among them, at the chart's width and again after a rendering at another width.
TEST(ChartReductionTest, EverySpikeReachesTheChartAtEachWidth) {
    ui::testing::TestEnvironment env;
    constexpr std::size_t kN = 20000;
    std::vector<double> x, y;
    std::vector<std::pair<double, double>> spikes;
    for (int curve = 0; curve < 2; ++curve) {
        for (std::size_t i = 0; i < kN; ++i) {
            x.push_back(0.2 * double(i) / double(kN));
            y.push_back(std::sin(double(i) / 500.0 + curve) + double((i * 7919) % 13) * 0.01);
        }
        const std::size_t base = curve * kN;
        for (auto [at, value] : {std::pair{std::size_t(0), -300.0}, {1234, 500.0}, {7777, -400.0}, {7778, 450.0},
                                 {kN - 1, 300.0}}) {
            y[base + at] = value + curve;
            spikes.emplace_back(x[base + at], y[base + at]);
        }
    }
    CChart c;
    ASSERT_TRUE(c.Create(chart::PECONTROL_SGRAPH, 0, ui::CRect{0, 0, 700, 300}, nullptr, 1));
    c.SetInt(chart::PEP_nSUBSETS, 2);
    c.SetInt(chart::PEP_nPOINTS, int(kN));
    c.SetArray(chart::PEP_faXDATA, x.data(), int(x.size()));
    c.SetArray(chart::PEP_faYDATA, y.data(), int(y.size()));
    c.Apply();
    auto check = [&](const char* when) {
        auto* view = qobject_cast<QChartView*>(c.GetSafeHwnd());
        ASSERT_NE(view, nullptr);
        const auto series = view->chart()->series();
        ASSERT_EQ(series.size(), 2) << when;
        for (std::size_t curve = 0; curve < 2; ++curve) {
            const std::vector<std::pair<double, double>> points = chart::DrawnPoints(c, int(curve));
            EXPECT_LT(points.size(), kN / 4) << when;
            // A subsequence of the curve's own points (as true as the chart's scales keep them).
            auto same = [](double a, double b) { return std::abs(a - b) <= 1e-12 * std::max(1.0, std::abs(b)); };
            std::size_t i = curve * kN;
            for (const auto& [px, py] : points) {
                while (i < (curve + 1) * kN && !(same(px, x[i]) && same(py, y[i]))) ++i;
                ASSERT_LT(i, (curve + 1) * kN) << when << ": (" << px << ", " << py << ") is no point";
            }
            for (std::size_t k = curve * 5; k < curve * 5 + 5; ++k) {
                const auto [sx, sy] = spikes[k];
                EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                                        [&](const std::pair<double, double>& p) { return same(p.first, sx) && same(p.second, sy); }))
                    << when << ": spike " << sy << " of curve " << curve;
            }
        }
    };
    check("after Apply");
    c.Render(300, 200);
    check("after rendering at another width");
}

class PlotViewTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(grid.Create(static_cast<QWidget*>(nullptr), ui::CRect{0, 0, 900, 200}, 1));
        ASSERT_TRUE(plot.Create(static_cast<QWidget*>(nullptr), ui::CRect{0, 0, 800, 400}, 2));
        grid.SetDocument(&doc);
        plot.SetDocument(&doc);
        grid.GetSafeHwnd()->show();
        plot.GetSafeHwnd()->show();
        ui::testing::ProcessEvents();
    }
    void PlotTicked(const std::vector<int>& ticked) { testsupport::PlotTicked(doc, grid, panes, ticked); }
    bool CopyEnabled() {
        bool enabled = true;
        EXPECT_TRUE(plot.OnUpdateCommand(ui::ID_EDIT_COPY_CMD, &enabled));
        return enabled;
    }

    CTorvelDoc doc;
    CTorvelView grid;
    CPlotView plot;
    CTorvelPanes panes{&grid, &plot};
};

TEST_F(PlotViewTest, OneCurveSetsTheChartProperties) {
    doc.Rows = {Row(5, 100, "SECONDS", "DEGREES/SEC")};
    PlotTicked({5});
    ASSERT_NE(plot.Chart(), nullptr);
    const CChart& c = *plot.Chart();
    EXPECT_EQ(c.GetInt(chart::PEP_nSUBSETS), 1);
    EXPECT_EQ(c.GetInt(chart::PEP_nPOINTS), 100);
    EXPECT_EQ(c.GetInt(3104), 3);
    EXPECT_EQ(c.GetInt(3282), 3);
    EXPECT_EQ(c.GetInt(2620), 3);
    EXPECT_EQ(c.GetDoubles(3268), std::vector<double>{2.220446049250313e-16});
    EXPECT_EQ(c.GetText(chart::PEP_szMAINTITLE), "Curve Number: 5");
    EXPECT_EQ(c.GetText(chart::PEP_szXAXISLABEL), "Time in Seconds");
    EXPECT_EQ(c.GetText(chart::PEP_szYAXISLABEL), "DEGREES/SEC");
    EXPECT_EQ(c.GetText(chart::PEP_szSUBTITLE), doc.PlotSubtitle);
    EXPECT_FALSE(c.HasProperty(chart::PEP_szaSUBSETLABELS));
    // The plot holds the channel's own samples, no copy of them.
    ASSERT_EQ(doc.PlotCurves.size(), 1u);
    EXPECT_EQ(doc.PlotCurves[0].y.get(), &doc.Rows[0]->Signal->GetYValues());
    // What Qt Charts shows: the curve whole (shorter than the chart is wide), both axis titles.
    EXPECT_EQ(chart::DrawnPointCounts(c), std::vector<int>{100});
    EXPECT_EQ(chart::DrawnXTitle(c), "Time in Seconds");
    EXPECT_EQ(chart::DrawnYTitle(c), "DEGREES/SEC");
    EXPECT_NE(chart::DrawnTitle(c).find("Curve Number: 5"), std::string::npos);

    // Copy: a picture of 2000 x 1000 pixels.
    EXPECT_TRUE(CopyEnabled());
    EXPECT_TRUE(plot.OnCommand(ui::ID_EDIT_COPY_CMD));
    EXPECT_EQ(desktop().clipboardImages, 1);
    EXPECT_EQ(desktop().clipboardImageWidth, 2000);
    EXPECT_EQ(desktop().clipboardImageHeight, 1000);

    // A resize fits the chart to the pane.
    plot.MoveWindow(0, 0, 600, 300);
    ui::CRect client;
    plot.GetClientRect(&client);
    EXPECT_EQ(plot.Chart()->GetSafeHwnd()->width(), client.Width());
    EXPECT_EQ(plot.Chart()->GetInts(2210), (std::vector<int>{0, 0, 100, 100}));
}

TEST_F(PlotViewTest, SeveralCurvesGetLegendsAndTheDensitySetting) {
    struct Case {
        std::vector<std::size_t> lengths;
        int perCurve;
        int density;
    } cases[] = {{{4000, 4000, 4000}, 4000, 10}, {{5000, 5000}, 5000, 3}, {{3000, 5000}, 4000, 3}};
    for (const Case& k : cases) {
        doc.Rows.clear();
        std::vector<int> ticked;
        for (std::size_t i = 0; i < k.lengths.size(); ++i) {
            doc.Rows.push_back(Row(int(i) + 1, k.lengths[i]));
            ticked.push_back(int(i) + 1);
        }
        PlotTicked(ticked);
        ASSERT_NE(plot.Chart(), nullptr);
        const CChart& c = *plot.Chart();
        EXPECT_EQ(c.GetInt(chart::PEP_nSUBSETS), int(k.lengths.size()));
        EXPECT_EQ(c.GetInt(chart::PEP_nPOINTS), k.perCurve);
        EXPECT_EQ(c.GetInt(3104), k.density);
        EXPECT_EQ(c.GetText(chart::PEP_szMAINTITLE), "");
        EXPECT_EQ(c.GetText(chart::PEP_szSUBTITLE), "");
        EXPECT_EQ(c.GetArrayCount(chart::PEP_szaSUBSETLABELS), int(k.lengths.size()));
        EXPECT_EQ(c.GetTexts(chart::PEP_szaSUBSETLABELS).front(), "Curve Number: 1");
        EXPECT_EQ(chart::DrawnLegends(c), c.GetTexts(chart::PEP_szaSUBSETLABELS));
        // Each curve from its own points, reduced to at most four per pixel column.
        const std::vector<int> drawn = chart::DrawnPointCounts(c);
        ASSERT_EQ(drawn.size(), k.lengths.size());
        const int width = plot.Chart()->GetSafeHwnd()->width();
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_LE(drawn[i], 4 * width);
            EXPECT_GT(drawn[i], width / 2);
        }
        std::vector<int> lengths(k.lengths.begin(), k.lengths.end());
        EXPECT_EQ(doc.PlotCurveLengths, lengths);
    }
    std::filesystem::create_directories(std::filesystem::path(PicturePath("x")).parent_path());
    doc.Rows = {Row(1, 20000, "SECONDS", "DEGREES/SEC", 50), Row(2, 20000, "SECONDS", "DEGREES/SEC", 100),
                Row(3, 20000, "SECONDS", "DEGREES/SEC", 150)};
    PlotTicked({1, 2, 3});
    ASSERT_NE(plot.Chart(), nullptr);
    EXPECT_TRUE(plot.Chart()->Render(1000, 500).save(QString::fromStdString(PicturePath("chart_three_curves"))));
}

// The legend in the program's own chart pane, with the program's legend texts: where the room is
// short, each entry shows its curve's number alone: 33 curves in a pane of 400 x 160 or 600 x 227 show
// every number whole and apart.
TEST_F(PlotViewTest, AShortPaneShowsEachCurvesNumberInTheLegend) {
    for (auto [curves, width, height] : {std::tuple{33, 400, 160}, {33, 600, 227}}) {
        const std::string what = std::to_string(curves) + " curves in " + std::to_string(width) + " x " + std::to_string(height);
        doc.Rows.clear();
        std::vector<int> ticked;
        std::vector<std::string> numbers;
        for (int i = 1; i <= curves; ++i) {
            doc.Rows.push_back(Row(i, 200));
            ticked.push_back(i);
            numbers.push_back(std::to_string(i));
        }
        grid.MoveWindow(0, 0, 900, 1400);  // every line within reach of a click
        plot.MoveWindow(0, 0, width, height);
        PlotTicked(ticked);
        ASSERT_NE(plot.Chart(), nullptr) << what;
        EXPECT_EQ(chart::DrawnLegends(*plot.Chart()), numbers) << what;
        // Each number drawn once, whole, inside the pane and apart from the other entries.
        const std::vector<chart::LegendMarker> cells = chart::DrawnLegendMarkers(*plot.Chart());
        ASSERT_EQ(cells.size(), std::size_t(curves)) << what;
        const std::vector<testsupport::ShownText> texts = testsupport::ShownTexts(plot.GetSafeHwnd());
        for (int i = 0; i < curves; ++i) {
            const ui::CRect& cell = cells[std::size_t(i)].cell;
            const auto shown = std::count_if(texts.begin(), texts.end(), [&](const testsupport::ShownText& t) {
                return t.drawn == numbers[std::size_t(i)] && testsupport::ShowsWhole(t) && t.left >= cell.left &&
                       t.right <= cell.right && t.top >= cell.top && t.bottom <= cell.bottom;
            });
            EXPECT_EQ(shown, 1) << what << ": curve " << i + 1;
            EXPECT_TRUE(cell.left >= 0 && cell.top >= 0 && cell.right <= width && cell.bottom <= height) << what << ": curve " << i + 1;
        }
    }
}

// Twelve curves of other lengths and units: each drawn from its own samples, so that every pixel
// column of the plot shows the smallest and the largest sample of each curve in it.
TEST_F(PlotViewTest, TwelveCurvesOfOtherLengthsAndUnitsShowEverySamplesExtremes) {
    doc.Rows.clear();
    std::vector<int> ticked;
    std::vector<std::vector<double>> xs, ys;
    for (int i = 0; i < 12; ++i) {
        const std::size_t n = 700 + 4300 * std::size_t(i);
        auto row = Row(30 + i, n, i == 5 ? "MSEC" : "SECONDS", i == 7 ? "G" : "DEGREES/SEC", 40.0 + 25.0 * i);
        std::vector<double> x = row->Signal->GetXValues(), y = row->Signal->GetYValues();
        for (std::size_t k = 0; k < n; ++k) y[k] += double((k * 7919 + std::size_t(i)) % 13) * 0.7 - 4.0;
        y[n / 3] += 300.0 + i;  // a single-sample spike
        row->Signal->SetSamples(x, y);
        row->Signal->SetXunits(i == 5 ? "MSEC" : "SECONDS");
        row->Signal->SetYunits(i == 7 ? "G" : "DEGREES/SEC");
        xs.push_back(x), ys.push_back(y);
        doc.Rows.push_back(row);
        ticked.push_back(30 + i);
    }
    grid.MoveWindow(0, 0, 900, 600);  // every line within reach of a click
    plot.MoveWindow(0, 0, 1280, 500);
    PlotTicked(ticked);
    ASSERT_NE(plot.Chart(), nullptr);
    const CChart& c = *plot.Chart();
    EXPECT_EQ(chart::DrawnXTitle(c), "X Axis - Different");
    EXPECT_EQ(chart::DrawnYTitle(c), "Y Axis - Different");
    EXPECT_EQ(chart::DrawnTitle(c), "");
    std::vector<std::string> legends;
    for (int number : ticked) legends.push_back("Curve Number: " + std::to_string(number));
    EXPECT_EQ(chart::DrawnLegends(c), legends);

    QChart* chart = qobject_cast<QChartView*>(c.GetSafeHwnd())->chart();
    ASSERT_EQ(chart->series().size(), 12);
    auto column = [&](double x, double y) { return int(std::floor(chart::DrawnPixel(c, x, y).first)); };
    for (int i = 0; i < 12; ++i) {
        std::map<int, std::pair<double, double>> samples, drawn;
        auto widen = [](std::map<int, std::pair<double, double>>& columns, int at, double y) {
            auto [it, added] = columns.try_emplace(at, y, y);
            if (!added) it->second = {std::min(it->second.first, y), std::max(it->second.second, y)};
        };
        for (std::size_t k = 0; k < xs[std::size_t(i)].size(); ++k)
            widen(samples, column(xs[std::size_t(i)][k], ys[std::size_t(i)][k]), ys[std::size_t(i)][k]);
        const std::vector<std::pair<double, double>> points = chart::DrawnPoints(c, i);
        EXPECT_LE(points.size(), 4 * samples.size()) << "curve " << i + 1;
        for (const auto& [px, py] : points) widen(drawn, column(px, py), py);
        ASSERT_EQ(drawn.size(), samples.size()) << "curve " << i + 1;
        for (const auto& [at, range] : samples) {
            EXPECT_NEAR(drawn[at].first, range.first, 1e-12 * std::max(1.0, std::abs(range.first))) << "curve " << i + 1;
            EXPECT_NEAR(drawn[at].second, range.second, 1e-12 * std::max(1.0, std::abs(range.second))) << "curve " << i + 1;
        }
    }
}

// Every curve a file can hold, plotted alone and beside a plain one: a curve with no sample whose
// X and Y are both finite is named in words and left out, and the others are drawn.
TEST_F(PlotViewTest, CurvesWithNothingToDrawAreNamedAndTheOthersDrawn) {
    CTorvelDocDialogs dialogs;
    doc.SetDialogs(&dialogs);
    const auto rowOf = [](int curno, const testsupport::HostileCurve& c) {
        auto row = Row(curno, 1);
        row->Signal->SetSamples(c.x, c.y);
        return row;
    };
    const auto told = [&](const std::string& text) {
        const bool shown = desktop().messages.size() == 1 && desktop().messages[0].text == text &&
                           desktop().messages[0].Icon() == ui::MB_ICONEXCLAMATION;
        if (!shown)
            for (const auto& m : desktop().messages) ADD_FAILURE() << m.text;
        desktop().messages.clear();
        return shown;
    };
    for (const testsupport::HostileCurve& c : testsupport::HostileCurves(3000)) {
        SCOPED_TRACE(c.name);
        const bool drawable = c.HasFiniteSample();
        // Only a curve with nothing to draw is named, once a Plot.
        const auto expectNamedIfEmpty = [&] {
            if (drawable) {
                EXPECT_TRUE(desktop().messages.empty());
            } else {
                EXPECT_TRUE(told("Curve number 7 holds no finite sample: it is not plotted."));
            }
            desktop().messages.clear();
        };
        doc.Rows = {Row(3, 200), rowOf(7, c)};
        PlotTicked({3, 7});
        ASSERT_NE(plot.Chart(), nullptr);
        // One curve left has its title over the chart, as a single curve has.
        const std::vector<std::string> both = {"Curve Number: 3", "Curve Number: 7"};
        EXPECT_EQ(doc.CurveTitles, drawable ? both : std::vector<std::string>{"Curve Number: 3"});
        EXPECT_EQ(chart::DrawnLegends(*plot.Chart()), drawable ? both : std::vector<std::string>{});
        EXPECT_EQ(chart::DrawnPointCounts(*plot.Chart()).size(), drawable ? 2u : 1u);
        EXPECT_GT(chart::DrawnPointCounts(*plot.Chart()).front(), 0);
        expectNamedIfEmpty();

        PlotTicked({7});
        EXPECT_EQ(plot.Chart() != nullptr, drawable);
        expectNamedIfEmpty();
    }
    // Nothing to draw in any ticked curve: the pane stays empty, and every one is named.
    const auto none = testsupport::HostileCurves(10);
    const auto find = [&](const std::string& name) {
        return *std::find_if(none.begin(), none.end(), [&](const auto& c) { return c.name == name; });
    };
    doc.Rows = {rowOf(7, find("all Y NaN")), rowOf(8, find("all X infinite")), rowOf(9, find("all Y infinite"))};
    PlotTicked({7, 8, 9});
    EXPECT_EQ(plot.Chart(), nullptr);
    EXPECT_TRUE(told("Curve numbers 7, 8, 9 hold no finite sample: they are not plotted."));
    doc.SetDialogs(nullptr);
}

// Limits the process's address space to what it uses now and `more` bytes (for a death test's child).
// AddressSanitizer's own allocator needs more room than such a limit leaves it, even where it may
// return null: the tests that set one skip under it.
#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_ADDRESS_SANITIZER() GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves"
#else
#define SKIP_UNDER_ADDRESS_SANITIZER() static_cast<void>(0)
#endif
// The address space the process uses now, in bytes (0 where it cannot be read).
double AddressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    std::string entry;
    double size = 0;
    while (std::getline(status, entry))
        if (entry.rfind("VmSize:", 0) == 0) size = std::stod(entry.substr(7)) * 1024;
    return size;
}

bool LeaveAddressSpace(std::size_t more) {
    const double size = AddressSpaceInUse();
    const rlim_t limit = rlim_t(size) + more;
    const rlimit bound{limit, limit};
    return size > 0 && setrlimit(RLIMIT_AS, &bound) == 0;
}

// Limits the address space the process may take to what it uses now and `more` bytes, below a
// hard limit that stays, so that the memory can be given back (for a death test's child).
bool CapAddressSpace(std::size_t more) {
    const double size = AddressSpaceInUse();
    rlimit bound{};
    if (size <= 0 || getrlimit(RLIMIT_AS, &bound) != 0) return false;
    bound.rlim_cur = rlim_t(size) + more;
    return setrlimit(RLIMIT_AS, &bound) == 0;
}

bool UncapAddressSpace() {
    rlimit bound{};
    if (getrlimit(RLIMIT_AS, &bound) != 0) return false;
    bound.rlim_cur = bound.rlim_max;
    return setrlimit(RLIMIT_AS, &bound) == 0;
}

// A Plot copies no sample: with less memory left than the samples take, they plot.
TEST_F(PlotViewTest, APlotNeedsNoMemoryForItsSamples) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto plotWithLittleMemory = [this] {
        doc.Rows = {Row(1, 50), Row(2, 50)};
        PlotTicked({1, 2});
        if (!plot.Chart()) std::_Exit(2);
        doc.Rows = {Row(1, 6000000), Row(2, 6000000)};
        grid.FillSignalGrid();
        for (long line = 0; line < grid.Grid().GetNumberRows(); ++line)
            if (!testsupport::ClickCell(grid.Grid(), CMHDGrid::kPlot, line)) std::_Exit(3);
        CTorvelDocDialogs dialogs;
        doc.SetDialogs(&dialogs);
        // Room for 96 MB more (what the chart needs), where the two curves hold 192 MB.
        if (!LeaveAddressSpace(96u << 20)) std::_Exit(4);
        OnPlot(&doc, &grid, &panes, nullptr);
        plot.GetSafeHwnd()->grab();
        doc.SetDialogs(nullptr);
        if (!desktop().messages.empty()) std::_Exit(5);
        if (doc.PlotCurves.size() != 2 || doc.PlotCurveCount != 2) std::_Exit(6);
        if (!plot.Chart() || chart::DrawnPointCounts(*plot.Chart()).size() != 2) std::_Exit(7);
        std::_Exit(0);
    };
    EXPECT_EXIT(plotWithLittleMemory(), testing::ExitedWithCode(0), "");
}

// A Plot whose samples fit in memory, but not the chart drawn from them: the chart is not built,
// the samples are released, the user is told as for the samples, and the program goes on. The
// address space left lies between the two.
TEST_F(PlotViewTest, APlotWhoseChartDoesNotFitInMemorySaysSoAndGoesOn) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr int kCurves = 120;
    constexpr std::size_t kSamples = 40000;
    auto plotWithLittleMemory = [this] {
        std::vector<int> all;
        for (int curve = 1; curve <= kCurves; ++curve) doc.Rows.push_back(Row(curve, kSamples)), all.push_back(curve);
        grid.MoveWindow(0, 0, 900, 40 * kCurves);
        PlotTicked({});
        for (long line = 0; line < grid.Grid().GetNumberRows(); ++line)
            if (!testsupport::ClickCell(grid.Grid(), CMHDGrid::kPlot, line)) std::_Exit(2);
        if (grid.GetCheckedCurveNumbers() != all) std::_Exit(3);
        CTorvelDocDialogs dialogs;
        doc.SetDialogs(&dialogs);
        // Room for 24 MB more, where the chart of 120 curves would take more (built, it ends the
        // program at its first paint) and one of two curves less.
        if (!LeaveAddressSpace(24u << 20)) std::_Exit(4);
        OnPlot(&doc, &grid, &panes, nullptr);
        // The pane is painted as the user would see it.
        plot.GetSafeHwnd()->grab();
        ui::testing::ProcessEvents();
        doc.SetDialogs(nullptr);
        if (desktop().messages.size() != 1 ||
            desktop().messages[0].text != "Not enough memory to plot 120 curves of 40000 samples." ||
            desktop().messages[0].Icon() != ui::MB_ICONERROR)
            std::_Exit(5);
        if (!doc.PlotCurves.empty() || doc.PlotCurveCount != 0) std::_Exit(6);
        if (plot.Chart() != nullptr) std::_Exit(7);
        // The program goes on: fewer curves plot.
        doc.Rows.resize(2);
        PlotTicked({1, 2});
        plot.GetSafeHwnd()->grab();
        if (!plot.Chart() || chart::DrawnPointCounts(*plot.Chart()).size() != 2) std::_Exit(8);
        std::_Exit(0);
    };
    EXPECT_EXIT(plotWithLittleMemory(), testing::ExitedWithCode(0), "");
}

// A chart that fits in memory at its pane's width, but not at a maximised window's nor in Edit
// Copy's picture: Edit Copy says so in words and leaves the clipboard as it was, the maximised
// chart keeps the points it had and says so as Plot does, and the program goes on: back in the
// smaller pane, the chart is drawn anew.
TEST_F(PlotViewTest, AMaximiseOrACopyWhoseCurvesDoNotFitInMemoryKeepThePicture) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr int kCurves = 300;
    auto growWithLittleMemory = [this] {
        for (int curve = 1; curve <= kCurves; ++curve) doc.Rows.push_back(Row(curve, 20000));
        grid.MoveWindow(0, 0, 900, 40 * kCurves);
        grid.FillSignalGrid();
        for (long line = 0; line < grid.Grid().GetNumberRows(); ++line)
            if (!testsupport::ClickCell(grid.Grid(), CMHDGrid::kPlot, line)) std::_Exit(2);
        plot.MoveWindow(0, 0, 400, 300);
        CTorvelDocDialogs dialogs;
        doc.SetDialogs(&dialogs);
        OnPlot(&doc, &grid, &panes, nullptr);
        plot.GetSafeHwnd()->grab();
        if (!plot.Chart() || !desktop().messages.empty()) std::_Exit(3);
        const std::vector<int> small = chart::DrawnPointCounts(*plot.Chart());
        // The points of 300 curves in a chart 2000 pixels wide (two a column of these sines) take
        // more than is left. Threads that paint share the heap's one arena, which keeps what is
        // left from their arenas' reservations.
        mallopt(M_ARENA_MAX, 1);
        if (!CapAddressSpace(64u << 20)) std::_Exit(4);
        plot.CopyChart();
        if (desktop().messages.size() != 1 || desktop().messages[0].text != "Not enough memory to copy the chart." ||
            desktop().messages[0].Icon() != ui::MB_ICONERROR || desktop().clipboardImages != 0)
            std::_Exit(5);
        desktop().messages.clear();
        // The pane's own points are the ones it had: they fit.
        if (chart::DrawnPointCounts(*plot.Chart()) != small || !plot.Chart()->CurvesFit()) std::_Exit(6);
        plot.MoveWindow(0, 0, 1900, 1000);
        plot.GetSafeHwnd()->grab();
        ui::testing::ProcessEvents();
        if (!plot.Chart() || plot.Chart()->CurvesFit() || chart::DrawnPointCounts(*plot.Chart()) != small ||
            desktop().messages.size() != 1 ||
            desktop().messages[0].text != "Not enough memory to plot 300 curves of 20000 samples.")
            std::_Exit(7);
        // With the memory back (the maximised pane's paint started threads of Qt's raster engine,
        // whose stacks take what the cap left), the next resize draws the chart anew.
        if (!UncapAddressSpace()) std::_Exit(9);
        plot.MoveWindow(0, 0, 420, 300);
        plot.GetSafeHwnd()->grab();
        if (!plot.Chart()->CurvesFit() || chart::DrawnPointCounts(*plot.Chart()) == small) std::_Exit(8);
        doc.SetDialogs(nullptr);
        std::_Exit(0);
    };
    EXPECT_EXIT(growWithLittleMemory(), testing::ExitedWithCode(0), "");
}

// The pixels in which two pictures differ (all of both where their sizes differ).
int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height() + b.width() * b.height();
    const QImage ca = a.convertToFormat(QImage::Format_ARGB32), cb = b.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int y = 0; y < ca.height(); ++y)
        for (int x = 0; x < ca.width(); ++x) differing += ca.pixel(x, y) != cb.pixel(x, y);
    return differing;
}

// After a Plot the pane grows, shrinks and grows again (a maximise, a smaller window, a larger
// one): at each size it shows the whole chart, pixel for pixel as a Plot made at that size.
TEST_F(PlotViewTest, APaneResizedAfterAPlotShowsTheChartAsAFreshPlot) {
    for (const std::vector<int>& ticked : {std::vector<int>{26}, std::vector<int>{5, 26}}) {
        doc.Rows = {Row(5, 20000), Row(26, 20000, "SECONDS", "DEGREES/SEC", 700.0)};
        plot.MoveWindow(0, 0, 1024, 768);
        PlotTicked(ticked);
        ASSERT_NE(plot.Chart(), nullptr);
        plot.GetSafeHwnd()->grab();
        for (const auto& [width, height] : {std::pair{1600, 900}, {600, 300}, {1900, 1000}}) {
            plot.MoveWindow(0, 0, width, height);
            ui::testing::ProcessEvents();
            const QImage resized = plot.GetSafeHwnd()->grab().toImage();
            CPlotView fresh;
            ASSERT_TRUE(fresh.Create(static_cast<QWidget*>(nullptr), ui::CRect{0, 0, 800, 400}, 3));
            fresh.SetDocument(&doc);
            fresh.GetSafeHwnd()->show();
            fresh.MoveWindow(0, 0, width, height);
            fresh.OnUpdate(nullptr, 1);
            ui::testing::ProcessEvents();
            const QImage made = fresh.GetSafeHwnd()->grab().toImage();
            EXPECT_EQ(DifferingPixels(resized, made), 0) << ticked.size() << " curves at " << width << " x " << height;
        }
    }
}

// The series of a curve of the chart a plot view shows (the chart built from what was applied).
QLineSeries* SeriesOf(const CPlotView& view, int curve) {
    QChart* chart = qobject_cast<QChartView*>(view.Chart()->GetSafeHwnd())->chart();
    return static_cast<QLineSeries*>(chart->series().at(curve));
}

// Many curves, a third of them patterned: after a Plot the pane shrinks and grows and curves get
// other pens, the first, one in the middle and the last; at each step the pane shows, pixel for
// pixel, what a Plot made at that size with those pens shows.
TEST_F(PlotViewTest, ManyCurvesResizedOrGivenOtherPensShowAsAFreshPlot) {
    constexpr int kCurves = 45;
    std::vector<int> ticked;
    doc.Rows.clear();
    for (int c = 1; c <= kCurves; ++c) {
        doc.Rows.push_back(Row(c, 6000, "SECONDS", "DEGREES/SEC", 20.0 * c));
        ticked.push_back(c);
    }
    grid.MoveWindow(0, 0, 900, 40 * kCurves);
    plot.MoveWindow(0, 0, 1024, 768);
    PlotTicked(ticked);
    ASSERT_NE(plot.Chart(), nullptr);
    plot.GetSafeHwnd()->grab();
    // The pens given so far, by curve.
    std::map<int, QColor> given;
    auto freshPlot = [&](int width, int height) {
        CPlotView fresh;
        EXPECT_TRUE(fresh.Create(static_cast<QWidget*>(nullptr), ui::CRect{0, 0, 800, 400}, 3));
        fresh.SetDocument(&doc);
        fresh.GetSafeHwnd()->show();
        fresh.MoveWindow(0, 0, width, height);
        fresh.OnUpdate(nullptr, 1);
        // The pens before the chart is first drawn.
        for (const auto& [curve, colour] : given) {
            QPen pen = SeriesOf(fresh, curve)->pen();
            pen.setColor(colour);
            SeriesOf(fresh, curve)->setPen(pen);
        }
        ui::testing::ProcessEvents();
        return fresh.GetSafeHwnd()->grab().toImage();
    };
    auto check = [&](int width, int height, const std::string& when) {
        const QImage shown = plot.GetSafeHwnd()->grab().toImage();
        EXPECT_EQ(DifferingPixels(shown, freshPlot(width, height)), 0) << when << " at " << width << " x " << height;
        // Every curve is in the screen's picture: the chart drawn straight onto an image of its
        // size differs from it only by the rounding of the lines' smoothed edges.
        QWidget* view = plot.Chart()->GetSafeHwnd();
        const QImage screen = view->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage straight = plot.Chart()->Render(view->width(), view->height()).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(screen.size(), straight.size());
        int apart = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) {
                const QRgb a = screen.pixel(x, y), b = straight.pixel(x, y);
                apart += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) > 24;
            }
        EXPECT_EQ(apart, 0) << when << ": the screen and the chart drawn straight differ at " << width << " x " << height;
    };
    const QColor colours[] = {QColor(200, 0, 0), QColor(0, 150, 0), QColor(0, 0, 0)};
    int next = 0;
    for (const auto& [width, height] : {std::pair{1280, 800}, {1600, 900}, {700, 500}}) {
        plot.MoveWindow(0, 0, width, height);
        ui::testing::ProcessEvents();
        check(width, height, "resized");
        const int curve = std::array{0, kCurves / 2, kCurves - 1}[std::size_t(next)];
        QPen pen = SeriesOf(plot, curve)->pen();
        pen.setColor(colours[next++]);
        SeriesOf(plot, curve)->setPen(pen);
        given[curve] = pen.color();
        check(width, height, "curve " + std::to_string(curve) + "'s pen changed");
    }
}

// Curves applied again to the chart a Plot shows, before the event loop runs again, show as in a
// chart built fresh with them: no grid line of the old axes is left between the new ones.
TEST_F(PlotViewTest, CurvesAppliedAgainToAShownChartShowAsInAFreshChart) {
    doc.Rows = {Row(5, 20000)};
    plot.MoveWindow(0, 0, 804, 404);
    PlotTicked({5});
    ASSERT_NE(plot.Chart(), nullptr);
    plot.GetSafeHwnd()->grab();
    ui::testing::ProcessEvents();
    // Over the same time, with wider labels: the plot and its grid lines move.
    std::vector<double> x(20000), y(20000);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.1 * double(i) / 20000, y[i] = 3000 + 700 * std::sin(190 * x[i]);
    const auto owner = std::make_shared<int>(0);
    plot.Chart()->SetCurves({chart::CurveSamples{owner, x.data(), y.data(), x.size()}});
    plot.Chart()->Apply();
    ui::testing::ProcessEvents();
    const QImage again = plot.GetSafeHwnd()->grab().toImage();

    CChart fresh;
    ASSERT_TRUE(fresh.Create(chart::PECONTROL_SGRAPH, 0, ui::CRect{0, 0, again.width(), again.height()}, nullptr, 1));
    for (int text : {chart::PEP_szXAXISLABEL, chart::PEP_szYAXISLABEL, chart::PEP_szMAINTITLE, chart::PEP_szSUBTITLE})
        fresh.SetText(text, plot.Chart()->GetText(text));
    fresh.SetCurves({chart::CurveSamples{owner, x.data(), y.data(), x.size()}});
    fresh.Apply();
    QWidget* view = fresh.GetSafeHwnd();
    view->resize(again.size());
    view->show();
    ui::testing::ProcessEvents();
    EXPECT_EQ(DifferingPixels(again, view->grab().toImage()), 0);
}

// A narrower pane whose curve's points cannot be had: the chart keeps the points it had, drawn
// where the new axes put their values (the curve's last sample at its X on the new labels, not
// past the plot); the user is told once, in Plot's words; with the memory back, the next resize
// draws the curve afresh.
TEST_F(PlotViewTest, AResizeRefusedMemoryDrawsTheOldPointsOnTheNewAxesAndSaysSoOnce) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr std::size_t kSamples = 200000;
    auto resizeWithLittleMemory = [this] {
        auto row = std::make_shared<grid_data>();
        row->SetCurno(1);
        row->SetSentyp("AV");
        row->SetPlotLocked(false);
        std::vector<double> x(kSamples), y(kSamples);
        for (std::size_t i = 0; i < kSamples; ++i) x[i] = 0.35 * double(i), y[i] = 100.0 * std::sin(double(i) / 3000.0);
        const double lastX = x.back(), lastY = y.back();
        row->Signal->SetSamples(std::move(x), std::move(y));
        row->Signal->SetXunits("SECONDS");
        row->Signal->SetYunits("DEGREES/SEC");
        doc.Rows = {row};
        plot.MoveWindow(0, 0, 1600, 500);
        CTorvelDocDialogs dialogs;
        doc.SetDialogs(&dialogs);
        PlotTicked({1});
        plot.GetSafeHwnd()->grab();
        if (!plot.Chart() || !desktop().messages.empty()) std::_Exit(2);
        const CChart& c = *plot.Chart();
        const std::vector<int> wide = chart::DrawnPointCounts(c);
        // The rightmost pixel column the curve's colour reaches, at the height of the plot.
        auto rightmostInk = [&] {
            const QImage image = plot.GetSafeHwnd()->grab().toImage();
            const QColor pen = static_cast<QLineSeries*>(
                qobject_cast<QChartView*>(plot.Chart()->GetSafeHwnd())->chart()->series().front())->pen().color();
            for (int px = image.width() - 1; px >= 0; --px)
                for (int py = 0; py < image.height(); ++py) {
                    const QColor seen(image.pixel(px, py));
                    if (std::abs(seen.red() - pen.red()) + std::abs(seen.green() - pen.green()) +
                            std::abs(seen.blue() - pen.blue()) < 40)
                        return px;
                }
            return -1;
        };
        // The curve ends where the axes put its last sample.
        auto endsOnTheAxes = [&] {
            const double at = chart::DrawnPixel(c, lastX, lastY).first;
            return std::abs(rightmostInk() - at) <= 3;
        };
        if (!endsOnTheAxes()) std::_Exit(3);
        mallopt(M_ARENA_MAX, 1);
        // The pictures are taken with the memory back: Qt's raster engine hands large fills to its
        // thread pool, which waits for ever on a thread it cannot start under the cap. Painting
        // makes no new points, so the picture shows what the refused resize left.
        if (!CapAddressSpace(4u << 20)) std::_Exit(4);
        plot.MoveWindow(0, 0, 260, 500);
        const bool fit = c.CurvesFit(), kept = chart::DrawnPointCounts(c) == wide;
        if (!UncapAddressSpace()) std::_Exit(5);
        const bool ends = endsOnTheAxes();
        if (!CapAddressSpace(4u << 20)) std::_Exit(4);
        plot.MoveWindow(0, 0, 300, 500);
        const bool stillKept = chart::DrawnPointCounts(c) == wide;
        if (!UncapAddressSpace()) std::_Exit(5);
        const bool stillEnds = chart::DrawnPointCounts(c) == wide && endsOnTheAxes();
        const std::vector<ui::testing::RecordedMessage> told = desktop().messages;
        if (fit || !kept) std::_Exit(6);
        if (!ends || !stillKept || !stillEnds) std::_Exit(7);
        if (told.size() != 1 || told[0].text != "Not enough memory to plot 1 curves of 200000 samples." ||
            told[0].Icon() != ui::MB_ICONERROR)
            std::_Exit(8);
        plot.MoveWindow(0, 0, 900, 500);
        if (!c.CurvesFit() || chart::DrawnPointCounts(c) == wide || !endsOnTheAxes()) std::_Exit(9);
        if (desktop().messages.size() != 1) std::_Exit(10);
        doc.SetDialogs(nullptr);
        std::_Exit(0);
    };
    EXPECT_EXIT(resizeWithLittleMemory(), testing::ExitedWithCode(0), "");
}

TEST_F(PlotViewTest, NoTickOrOtherHintsClearTheChart) {
    doc.Rows = {Row(1, 50), Row(2, 50)};
    PlotTicked({1});
    ASSERT_NE(plot.Chart(), nullptr);
    EXPECT_TRUE(plot.OnEraseBkgnd());
    PlotTicked({});
    EXPECT_EQ(plot.Chart(), nullptr);
    EXPECT_FALSE(CopyEnabled());
    EXPECT_FALSE(plot.OnEraseBkgnd());
    plot.CopyChart();
    EXPECT_EQ(desktop().clipboardImages, 0);

    // A curve without points leaves the pane empty; a size change without a chart is harmless.
    doc.Rows = {std::make_shared<grid_data>()};
    doc.Rows[0]->SetCurno(1);
    doc.Rows[0]->SetPlotLocked(false);
    PlotTicked({1});
    EXPECT_EQ(plot.Chart(), nullptr);
    plot.MoveWindow(0, 0, 500, 200);
    // Without a document the view ignores updates.
    CPlotView lone;
    lone.OnUpdate(nullptr, 1);
    EXPECT_EQ(lone.Chart(), nullptr);
}

// A Plot whose views' update fails (the memory is not there) goes on to its caller, which tells the
// user; the grid paints again, and so does the main window, whose updates Plot had locked.
TEST_F(PlotViewTest, APlotWhoseUpdateFailsLeavesTheGridAndTheWindowPainting) {
    struct FailingPanes : CTorvelPanes {
        using CTorvelPanes::CTorvelPanes;
        void UpdateAllViews(int) override { throw std::bad_alloc(); }
    };
    FailingPanes failing{&grid, &plot};
    doc.Rows = {Row(1, 50)};
    grid.FillSignalGrid();
    ASSERT_TRUE(testsupport::ClickCell(grid.Grid(), CMHDGrid::kPlot, 0));
    EXPECT_THROW(OnPlot(&doc, &grid, &failing, &plot), std::bad_alloc);
    EXPECT_TRUE(grid.Grid().IsUpdateEnabled());
    EXPECT_TRUE(plot.GetSafeHwnd()->updatesEnabled());
}

}  // namespace

}  // namespace plotview_uitest
