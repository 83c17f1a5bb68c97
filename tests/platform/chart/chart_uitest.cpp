#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtCharts/QLegend>
#include <QtGui/QColor>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPen>

#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <utility>

#include "platform/chart/Chart.h"
#include "tests/support/UiFixture.h"

namespace {

using chart::CChart;

class ChartTest : public testsupport::UiTest {
protected:
    // Charts the curves (each with its own X values) in a chart of 800 x 400 pixels.
    void Plot(const std::vector<std::vector<std::pair<double, double>>>& curves) {
        std::vector<double> x, y;
        std::vector<int> lengths;
        std::string labels;
        for (std::size_t c = 0; c < curves.size(); ++c) {
            for (auto [px, py] : curves[c]) x.push_back(px), y.push_back(py);
            lengths.push_back(int(curves[c].size()));
            labels += "Curve Number: " + std::to_string(481 + c) + "\t";
        }
        ASSERT_TRUE(chart.Create(chart::PECONTROL_SGRAPH, 0, ui::CRect{0, 0, 800, 400}, nullptr, 1));
        chart.SetInt(chart::PEP_nSUBSETS, int(curves.size()));
        chart.SetInt(chart::PEP_nPOINTS, curves.empty() ? 0 : int(curves[0].size()));
        chart.SetArray(chart::PEP_naSUBSETPOINTS, lengths.data(), int(lengths.size()));
        chart.SetArray(chart::PEP_faXDATA, x.data(), int(x.size()));
        chart.SetArray(chart::PEP_faYDATA, y.data(), int(y.size()));
        chart.SetArray(chart::PEP_szaSUBSETLABELS, labels, int(curves.size()));
        chart.SetText(chart::PEP_szXAXISLABEL, "Time in Seconds");
        chart.SetText(chart::PEP_szYAXISLABEL, "DEGREES/SEC");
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
    QValueAxis* Axis(Qt::Orientation orientation) {
        const auto axes = Drawn()->axes(orientation);
        return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
    }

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

    // The legend shows each curve in its own pen.
    EXPECT_EQ(Drawn()->legend()->markerShape(), QLegend::MarkerShapeFromSeries);

    std::filesystem::create_directories(std::filesystem::path(PicturePath("x")).parent_path());
    Plot(Swings(10, 2000));
    EXPECT_TRUE(chart.Render(1200, 640).save(QString::fromStdString(PicturePath("chart_ten_curves"))));
}

// Every legend text is shown whole, so that a colour leads to its curve number: in a row below
// the chart while they fit its width, else in a column beside it.
TEST_F(ChartTest, TheLegendHasRoomForEveryTextWhole) {
    for (int curves : {2, 10, 12}) {
        Plot(Swings(curves, 100));
        ui::testing::ProcessEvents();
        QLegend* legend = Drawn()->legend();
        const QFontMetricsF metrics(legend->font());
        double widest = 0, sum = 0;
        for (int c = 0; c < curves; ++c) {
            const double w = metrics.horizontalAdvance(QString("Curve Number: %1").arg(481 + c));
            widest = std::max(widest, w), sum += w + metrics.height();
        }
        const QRectF room = legend->geometry();
        const std::string what = std::to_string(curves) + " curves";
        if (legend->alignment() == Qt::AlignBottom) {
            EXPECT_GE(room.width(), sum) << what;
        } else {
            EXPECT_EQ(legend->alignment(), Qt::AlignRight) << what;
            EXPECT_GE(room.width(), widest + metrics.height()) << what;
            EXPECT_GE(room.height(), curves * metrics.height()) << what;
            EXPECT_LE(room.right(), Drawn()->size().width()) << what;
        }
    }
    EXPECT_TRUE(chart.Render(800, 400).save(QString::fromStdString(PicturePath("chart_twelve_curves"))));
}

// Each axis runs from one multiple of a round step to another, covers every sample, and is
// labelled with each tick's value.
TEST_F(ChartTest, AxisTicksFallOnRoundValuesThatCoverEverySample) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::pair<double, double>>> curves;
    };
    const Case cases[] = {
        {"the swing back of ten curves", Swings(10, 500)},
        {"a head rate", {{{0.0, -563.0}, {0.05, 1125.2}, {0.1, 281.1}}}},
        {"small values", {{{-0.0003, 0.00071}, {0.0004, -0.00029}, {0.0011, 0.0}}}},
        {"negative only", {{{-17.3, -2.1}, {-3.0, -17.3}}, {{-9.0, -5.0}, {4.25, -11.0}}}},
        {"far from zero", {{{1.0e6, 1.0e6 + 3.7}, {1.0e6 + 12.0, 1.0e6 + 0.2}}}},
        {"a flat channel", {{{0.0, 5.0}, {1.0, 5.0}, {2.0, 5.0}}}},
        {"one sample", {{{0.25, -40.0}}}},
    };
    for (const Case& k : cases) {
        Plot(k.curves);
        for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
            const bool vertical = orientation == Qt::Vertical;
            const std::string what = std::string(k.name) + (vertical ? ", Y axis" : ", X axis");
            QValueAxis* axis = Axis(orientation);
            ASSERT_NE(axis, nullptr) << what;
            ASSERT_EQ(axis->tickType(), QValueAxis::TicksFixed) << what;
            const int intervals = axis->tickCount() - 1;
            EXPECT_GE(intervals, 2) << what;
            EXPECT_LE(intervals, 10) << what;
            const double step = (axis->max() - axis->min()) / intervals;
            ASSERT_GT(step, 0) << what;
            const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
            const double mantissa = step / power;
            EXPECT_TRUE(std::abs(mantissa - 1) < 1e-6 || std::abs(mantissa - 2) < 1e-6 || std::abs(mantissa - 5) < 1e-6)
                << what << ": step " << step;
            // Each tick where Qt Charts puts it, labelled with its round value (0 without a sign)
            // to the step's decimals.
            const int decimals = std::max(0, int(-std::log10(power) + 0.5));
            for (int i = 0; i <= intervals; ++i) {
                const double tick = axis->min() + (i * (axis->max() - axis->min()) / intervals);
                const long long multiple = std::llround(tick / step);
                EXPECT_NEAR(tick / step, double(multiple), 1e-6) << what << ": tick " << tick;
                const QString label = QString::asprintf(axis->labelFormat().toLatin1().constData(), tick);
                EXPECT_EQ(label, QString::number(double(multiple) * step, 'f', decimals)) << what;
            }
            const double tolerance = step * 1e-9;
            for (const auto& curve : k.curves) {
                for (auto [x, y] : curve) {
                    const double v = vertical ? y : x;
                    EXPECT_LE(axis->min(), v + tolerance) << what;
                    EXPECT_GE(axis->max(), v - tolerance) << what;
                }
            }
        }
    }
    // The head rate's values run from -563.0 to 1125.2: ticks every 200 from -600 to 1200.
    Plot(cases[1].curves);
    EXPECT_NEAR(Axis(Qt::Vertical)->min(), -600.0, 1e-6);
    EXPECT_NEAR(Axis(Qt::Vertical)->max(), 1200.0, 1e-6);
    EXPECT_EQ(Axis(Qt::Vertical)->tickCount(), 10);
}

}  // namespace
