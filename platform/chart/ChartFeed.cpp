#include "platform/chart/ChartImpl.h"
#include "platform/chart/CurveItem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "platform/chart/ChartMemory.h"
#include "platform/chart/ChartTesting.h"
#include "platform/chart/Parallel.h"
#include "platform/chart/Pens.h"
#include "platform/reduction/CurveReduction.h"

namespace chart {

// The curves to draw: those SetCurves gave, else the curves the properties hold (each a part of
// the X and Y data); a summary of each, made in one pass over its samples, which also gives the
// range of the samples that can be drawn (those with both values finite) where the owner does not.
void CChart::Impl::GatherCurves() {
    samples.clear();
    summaries.clear();
    curvesFit = true;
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
    for (std::size_t c = 0; c < samples.size(); ++c) curves.emplace_back(0, samples[c].count);

    xMin = std::numeric_limits<double>::infinity(), xMax = -xMin;
    yMin = xMin, yMax = -xMin;
    try {
        summaries.reserve(samples.size());
        for (const CurveSamples& c : samples) {
            const CurveSummary::Range range{c.xMin, c.xMax, c.yMin, c.yMax};
            summaries.emplace_back(c.x, c.y, c.count, c.hasRange ? &range : nullptr);
            const CurveSummary& s = summaries.back();
            if (c.hasRange) {
                if (!(c.xMin <= c.xMax && c.yMin <= c.yMax)) continue;
                xMin = std::min(xMin, c.xMin), xMax = std::max(xMax, c.xMax);
                yMin = std::min(yMin, c.yMin), yMax = std::max(yMax, c.yMax);
            } else if (s.HasFinite()) {
                xMin = std::min(xMin, s.XMin()), xMax = std::max(xMax, s.XMax());
                yMin = std::min(yMin, s.YMin()), yMax = std::max(yMax, s.YMax());
            }
        }
    } catch (const std::bad_alloc&) {
        // No picture of curves that cannot be summarised; the chart keeps its axes and texts.
        summaries.clear();
        curvesFit = false;
    }
    if (!(xMin <= xMax)) xMin = 0, xMax = 1, yMin = 0, yMax = 1;
}

// A series for each curve, named by its legend text, in its own pen, on both axes; the series
// draw nothing themselves: the chart's curve item draws each curve's points in its pen.
void CChart::Impl::AddSeries() {
    const std::vector<std::string>& labels = Texts(PEP_szaSUBSETLABELS);
    for (std::size_t c = 0; c < curves.size(); ++c) {
        auto* s = new QLineSeries(chart);  // the chart's, even before it is added
        s->setName(Q(c < labels.size() ? labels[c] : std::string()));
        chart->addSeries(s);
        s->setPen(CurvePen(s->pen(), c));
        s->attachAxis(axisX);
        s->attachAxis(axisY);
        series.push_back(s);
    }
    if (!curveItem) {
        curveItem = new CurveItem;
        curveItem->setParentItem(chart);
        curveItem->setZValue(8);  // over the grid, under the texts and the legend
    }
    curveItem->SetSeries(series);
}

// Each curve is reduced from its summary to the pixel columns of the plot area, columns counted
// from the device's pixel edges, on the axes' scales the layout gave, and handed to the curve item
// with what it was reduced for. The curves of a chart of many are reduced on as many threads as
// there are processors, each curve on one of them, into points of its own. The points of every curve are made and
// counted first: where the memory their drawing takes is not there, the item keeps the points it
// had, drawn where their values lie on the new scales, and the chart notes that the curves do not
// fit.
void CChart::Impl::ReduceToPlotArea() {
    const QRectF area = chart->plotArea();
    if (!curveItem || !(area.width() > 0)) return;
    const Scale& xScale = layout.xScale;
    const Scale& yScale = layout.yScale;
    // The columns' edges in the X axis' steps, and in X as far as a double reaches.
    const double perPixel = xScale.intervals / area.width();
    const double left = std::floor(area.left());
    const int count = std::max(1, int(std::ceil(area.right()) - left));
    const double start = -(area.left() - left) * perPixel;
    const double from = xScale.Value(start), to = xScale.Value(start + count * perPixel);
    const CurveItem::Reduced& shown = curveItem->Shown();
    if (shown.curves.size() == series.size() && shown.For(count, from, to, xScale, yScale)) {
        curvesFit = true;  // the points it holds are the ones this plot takes
        return curveItem->Place(area, xScale, yScale);
    }
    if (summaries.size() != series.size()) return curveItem->Place(area, xScale, yScale);  // no curves to reduce
    CurveItem::Reduced reduced{xScale, yScale, area, count, from, to, std::vector<CurveItem::Curve>(series.size())};
    std::vector<std::size_t> counts(series.size());
    try {
        struct Values {
            std::vector<double> x, y;
        };
        const int workers = series.size() < kSharedCurves ? 1 : Processors();
        std::vector<Values> values(static_cast<std::size_t>(workers));
        ForEachParallel(series.size(), workers, [&](std::size_t c, int worker) {
            std::vector<double>& rx = values[std::size_t(worker)].x;
            std::vector<double>& ry = values[std::size_t(worker)].y;
            summaries[c].Reduce(from, to, count, rx, ry);
            QList<QPointF>& list = reduced.curves[c].points;
            list.resize(qsizetype(rx.size()));
            QPointF* at = list.data();
            bool line = false;
            for (std::size_t i = 0; i < rx.size(); ++i) {
                at[i] = QPointF(xScale.Position(rx[i]), yScale.Position(ry[i]));
                line = line || rx[i] != rx[0] || ry[i] != ry[0];
            }
            reduced.curves[c].marks = !line;
            counts[c] = rx.size();
        });
        curvesFit = MemoryAvailable(ChartBytes(counts));
    } catch (const std::bad_alloc&) {
        curvesFit = false;
    }
    if (!curvesFit) return curveItem->Place(area, xScale, yScale);
    curveItem->Show(std::move(reduced));
}

void CChart::SetCurves(std::vector<CurveSamples> curves) {
    m_impl->givenCurves = std::move(curves);
    m_impl->curvesGiven = true;
}

bool CChart::CurvesFit() const {
    m_impl->Build();
    return m_impl->curvesFit;
}

std::vector<int> DrawnPointCounts(const CChart& chart) {
    CChart::Impl& d = CChart::Internals::Of(chart);
    d.Build();
    std::vector<int> counts;
    if (d.curveItem)
        for (const CurveItem::Curve& curve : d.curveItem->Shown().curves) counts.push_back(int(curve.points.size()));
    return counts;
}

std::uint64_t CurveDrawings(const CChart& chart) {
    const CChart::Impl& d = CChart::Internals::Of(chart);
    return d.curveItem ? d.curveItem->Drawings() : 0;
}

std::uint64_t CurveStrokes(const CChart& chart) {
    const CChart::Impl& d = CChart::Internals::Of(chart);
    return d.curveItem ? d.curveItem->Strokes() : 0;
}

std::vector<std::pair<double, double>> DrawnPoints(const CChart& chart, int curve) {
    CChart::Impl& d = CChart::Internals::Of(chart);
    d.Build();
    std::vector<std::pair<double, double>> points;
    if (!d.curveItem) return points;
    const CurveItem::Reduced& shown = d.curveItem->Shown();
    if (curve < 0 || std::size_t(curve) >= shown.curves.size()) return points;
    for (const QPointF& p : shown.curves[std::size_t(curve)].points)
        points.emplace_back(shown.xScale.Value(p.x()), shown.yScale.Value(p.y()));
    return points;
}

std::pair<double, double> DrawnPixel(const CChart& chart, double x, double y) {
    CChart::Impl& d = CChart::Internals::Of(chart);
    d.Build();
    if (!d.chart || !d.curveItem) return {0, 0};
    const QPointF at = d.curveItem->PixelOf(x, y);
    return {at.x(), at.y()};
}

}  // namespace chart
