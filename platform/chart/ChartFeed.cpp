#include "platform/chart/ChartImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/chart/ChartTesting.h"
#include "platform/chart/CurveReduction.h"
#include "platform/chart/Pens.h"

namespace chart {

// The curves to draw: those SetCurves gave, else the curves the properties hold (each a part of
// the X and Y data); and the range of their samples.
void CChart::Impl::GatherCurves() {
    samples.clear();
    if (curvesGiven) {
        samples = givenCurves;
    } else {
        const std::span<const double> xs = Values(PEP_faXDATA), ys = Values(PEP_faYDATA);
        const std::size_t total = std::min(xs.size(), ys.size());
        const int count = std::max(0, Int(PEP_nSUBSETS));
        std::vector<std::size_t> lengths;
        if (const std::vector<int>* given = Ints(PEP_naSUBSETPOINTS)) {
            for (int n : *given) lengths.push_back(std::size_t(std::max(0, n)));
        } else {
            const int each = std::max(0, Int(PEP_nPOINTS));
            lengths.assign(std::size_t(count), std::size_t(each));
        }
        lengths.resize(std::min(lengths.size(), std::size_t(count)));
        std::size_t offset = 0;
        for (std::size_t n : lengths) {
            const std::size_t kept = offset >= total ? 0 : std::min(n, total - offset);
            CurveSamples c;
            if (kept > 0) c.x = xs.data() + offset, c.y = ys.data() + offset, c.count = kept;
            samples.push_back(c);
            offset += n;
        }
    }
    for (const CurveSamples& c : samples) curves.emplace_back(0, c.count);

    // The axes span the samples that can be drawn: those with both values finite.
    xMin = std::numeric_limits<double>::infinity(), xMax = -xMin;
    yMin = xMin, yMax = -xMin;
    for (const CurveSamples& c : samples) {
        if (c.hasRange) {
            xMin = std::min(xMin, c.xMin), xMax = std::max(xMax, c.xMax);
            yMin = std::min(yMin, c.yMin), yMax = std::max(yMax, c.yMax);
            continue;
        }
        for (std::size_t i = 0; i < c.count; ++i) {
            const double x = c.x[i], y = c.y[i];
            if (!std::isfinite(x) || !std::isfinite(y)) continue;
            xMin = std::min(xMin, x), xMax = std::max(xMax, x);
            yMin = std::min(yMin, y), yMax = std::max(yMax, y);
        }
    }
    if (!(xMin <= xMax)) xMin = 0, xMax = 1, yMin = 0, yMax = 1;
}

// A series for each curve, named by its legend text, in its own pen, on both axes. Qt Charts lays
// out a line series' path each time its points, its axes or the plot area change: the series are
// added and attached while they are empty, the chart is laid out, and only then does each receive
// its points (ReduceToPlotArea), so that each curve is laid out once.
void CChart::Impl::AddSeries() {
    const std::vector<std::string>& labels = Texts(PEP_szaSUBSETLABELS);
    for (std::size_t c = 0; c < curves.size(); ++c) {
        auto* s = new QLineSeries;
        s->setName(Q(c < labels.size() ? labels[c] : std::string()));
        chart->addSeries(s);
        s->setPen(CurvePen(s->pen(), c));
        s->attachAxis(axisX);
        s->attachAxis(axisY);
        series.push_back(s);
    }
}

// Each curve reaches Qt Charts as the first, smallest, largest and last of its samples in each
// pixel column of the plot area, columns counted from the device's pixel edges.
void CChart::Impl::ReduceToPlotArea() {
    const QRectF area = chart->plotArea();
    if (!(area.width() > 0)) return;
    // The columns' edges in the X axis' steps, and in X as far as a double reaches.
    const double perPixel = xScale.intervals / area.width();
    const double left = std::floor(area.left());
    const int count = std::max(1, int(std::ceil(area.right()) - left));
    const double start = -(area.left() - left) * perPixel;
    const double from = xScale.Value(start), to = xScale.Value(start + count * perPixel);
    if (count == columns && from == reducedFrom && to == reducedTo && drawn.size() == curves.size() &&
        reducedScales == std::pair(xScale, yScale))
        return;
    columns = count, reducedFrom = from, reducedTo = to, reducedScales = {xScale, yScale};
    drawn.clear();
    std::vector<double> rx, ry;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        QLineSeries& s = *series[c];
        ReduceCurve(samples[c].x, samples[c].y, samples[c].count, from, to, count, rx, ry);
        QList<QPointF> points;
        points.reserve(qsizetype(rx.size()));
        bool line = false;
        for (std::size_t i = 0; i < rx.size(); ++i) {
            points.append(QPointF(xScale.Position(rx[i]), yScale.Position(ry[i])));
            line = line || rx[i] != rx[0] || ry[i] != ry[0];
        }
        if (s.pointsVisible() == line) {
            s.setMarkerSize(std::max(5.0, 2.5 * s.pen().widthF()));
            s.setPointsVisible(!line);
        }
        s.replace(points);
        drawn.push_back(int(points.size()));
    }
}

void CChart::SetCurves(std::vector<CurveSamples> curves) {
    m_impl->givenCurves = std::move(curves);
    m_impl->curvesGiven = true;
}

std::vector<int> DrawnPointCounts(const CChart& chart) {
    CChart::Impl& d = CChart::Internals::Of(chart);
    d.Build();
    return d.drawn;
}

std::vector<std::pair<double, double>> DrawnPoints(const CChart& chart, int curve) {
    CChart::Impl& d = CChart::Internals::Of(chart);
    d.Build();
    std::vector<std::pair<double, double>> points;
    if (curve < 0 || std::size_t(curve) >= d.series.size()) return points;
    for (const QPointF& p : d.series[std::size_t(curve)]->points()) points.emplace_back(d.xScale.Value(p.x()), d.yScale.Value(p.y()));
    return points;
}

std::pair<double, double> DrawnPixel(const CChart& chart, double x, double y) {
    CChart::Impl& d = CChart::Internals::Of(chart);
    d.Build();
    if (!d.chart || d.series.empty()) return {0, 0};
    const QPointF at = d.chart->mapToPosition(QPointF(d.xScale.Position(x), d.yScale.Position(y)), d.series.front());
    return {at.x(), at.y()};
}

}  // namespace chart
