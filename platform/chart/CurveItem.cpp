#include "platform/chart/CurveItem.h"

#include <QtGui/QPaintDevice>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/chart/Parallel.h"
#include "platform/ui/Failures.h"

namespace chart {

namespace {

// The layers of a picture: one for each kCurvesPerLayer curves, at most kMostLayers, so that their
// images take a few times the memory of one, and enough for the processors of a desktop to draw
// them side by side; a chart of a few curves has one.
constexpr std::size_t kCurvesPerLayer = 8;
constexpr std::size_t kMostLayers = 4;

}  // namespace

// What the drawing takes is had here, so that a paint allocates nothing of its own but the room
// its curves' pixels take.
void CurveItem::SetSeries(const std::vector<QLineSeries*>& series) {
    m_series.assign(series.begin(), series.end());
    m_pens.clear();
    for (QLineSeries* s : series) m_pens.push_back(s ? s->pen() : QPen());
    m_layers.reserve(kMostLayers);
    m_scratch.resize(std::size_t(std::clamp(Processors(), 1, int(kMostLayers))));
    m_watch = std::make_unique<QObject>();
    for (std::size_t c = 0; c < series.size(); ++c)
        if (series[c]) QObject::connect(series[c], &QXYSeries::penChanged, m_watch.get(), [this, c] { PenChanged(c); });
    Reduced none;
    none.xScale = m_xAxis, none.yScale = m_yAxis, none.plot = m_plot;
    Show(std::move(none));
}

// The curves are shared out among the layers again for their new points: runs of consecutive
// curves of about the same number of points, each at least one curve.
void CurveItem::Show(Reduced curves) {
    m_shown = std::move(curves);
    m_layers.clear();
    const std::vector<Curve>& shown = m_shown.curves;
    const std::size_t count = std::clamp<std::size_t>(shown.size() / kCurvesPerLayer, 1, kMostLayers);
    auto weight = [&](std::size_t c) { return c < shown.size() ? double(shown[c].points.size()) + 1 : 0.0; };
    double total = 0;
    for (std::size_t c = 0; c < shown.size(); ++c) total += weight(c);
    std::size_t c = 0;
    double sum = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t first = c, most = std::max(first + 1, shown.size() - (count - 1 - k));
        const double goal = total * double(k + 1) / double(count);
        sum += weight(c++);
        while (c < most && (k + 1 == count || sum + weight(c) / 2 <= goal)) sum += weight(c++);
        m_layers.push_back({first, std::min(c, shown.size()), QImage(), false});
    }
    const QRectF plot = m_shown.plot;
    m_plot = QRectF();  // the points changed: drawn again even where the plot stays
    Place(plot, m_shown.xScale, m_shown.yScale);
}

void CurveItem::Changed() {
    m_pictureValid = false;
    for (Layer& layer : m_layers) layer.valid = false;
    update();
}

void CurveItem::PenChanged(std::size_t curve) {
    if (curve < m_pens.size() && curve < m_series.size() && m_series[curve]) m_pens[curve] = m_series[curve]->pen();
    m_pictureValid = false;
    for (Layer& layer : m_layers)
        if (layer.first <= curve && curve < layer.end) layer.valid = false;
    update();
}

void CurveItem::Place(const QRectF& plot, const Scale& x, const Scale& y) {
    if (plot == m_plot && x == m_xAxis && y == m_yAxis) return;
    m_xAxis = x, m_yAxis = y;
    if (plot != m_plot) {
        prepareGeometryChange();
        m_plot = plot;
        // Room for the widest pen's half and a mark's.
        double reach = 1;
        for (const QLineSeries* s : m_series)
            if (s) reach = std::max(reach, 2.5 * s->pen().widthF());
        m_bounds = plot.adjusted(-reach, -reach, reach, reach);
    }
    Changed();
}

// A position on the points' scale is a position on the axis' scale through the values at the
// points' scale's two ends (the same position where the scales are the same); the axis spans its
// scale's intervals across the plot.
CurveItem::Mapping CurveItem::Map() const {
    auto along = [](const Scale& points, const Scale& axis, double length, double& offset, double& perStep) {
        double at = 0, step = 1;
        if (!(points == axis)) {
            at = axis.Position(points.Value(0));
            step = (axis.Position(points.Value(points.intervals)) - at) / points.intervals;
        }
        const double perAxisStep = length / axis.intervals;
        offset = at * perAxisStep, perStep = step * perAxisStep;
    };
    Mapping map;
    double x0 = 0, y0 = 0;
    along(m_shown.xScale, m_xAxis, m_plot.width(), x0, map.xScale);
    along(m_shown.yScale, m_yAxis, m_plot.height(), y0, map.yScale);
    map.left = m_plot.left() + x0, map.bottom = m_plot.bottom() - y0;
    return map;
}

QPointF CurveItem::PixelOf(double x, double y) const {
    return {m_plot.left() + m_xAxis.Position(x) * (m_plot.width() / m_xAxis.intervals),
            m_plot.bottom() - m_yAxis.Position(y) * (m_plot.height() / m_yAxis.intervals)};
}

// On a screen's widget at one device pixel a pixel, moved by the painter and not turned or
// scaled, the curves are drawn from their picture, which is drawn again only when something in it
// changed or the painter's pixels lie elsewhere than a whole number of pixels from where they lay.
// Anywhere else (an image, a printer), and where the memory for the picture is not there, they are
// drawn straight.
// Qt calls it while it paints: a failure draws what it could, gives the painter back as it came
// and is told as the chart's drawing; the picture is drawn again whole the next time.
void CurveItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    try {
        Paint(painter);
    } catch (...) {
        m_pictureValid = false;
        ui::detail::ReportRecurringFailure(ui::detail::Recurring::ChartDrawing);
    }
}

void CurveItem::Paint(QPainter* painter) {
    const QPaintDevice* device = painter->device();
    const QTransform world = painter->worldTransform();
    auto straight = [&] {
        ++m_drawings;
        m_strokes = m_scratch.empty() ? 0 : Draw(*painter, 0, m_shown.curves.size(), m_scratch.front());
    };
    if (!device || device->devType() != QInternal::Widget || device->devicePixelRatio() != 1 ||
        world.type() > QTransform::TxTranslate)
        return straight();
    const QRectF bounds = world.mapRect(m_bounds);
    const QPoint origin(int(std::floor(bounds.left())), int(std::floor(bounds.top())));
    const QSize size(int(std::ceil(bounds.right())) - origin.x(), int(std::ceil(bounds.bottom())) - origin.y());
    if (size.isEmpty()) return;
    const QTransform at = world * QTransform::fromTranslate(-origin.x(), -origin.y());
    if (!Picture(size, at, painter->renderHints())) return straight();  // no memory for it
    const ui::detail::SavedPainter saved(*painter);
    painter->setWorldTransform(QTransform());
    painter->drawImage(origin, m_picture);
}

bool CurveItem::Picture(const QSize& size, const QTransform& at, QPainter::RenderHints hints) {
    if (m_pictureValid && m_pictureAt == at && m_pictureHints == hints && m_picture.size() == size) return true;
    m_pictureValid = false;
    m_picture = QImage();  // shares no layer's image while the layers are drawn
    // The layers are valid where the painter's pixels lie as the picture's last did.
    if (m_pictureAt != at || m_pictureHints != hints) {
        for (Layer& layer : m_layers) layer.valid = false;
        m_pictureAt = at, m_pictureHints = hints;
    }
    std::size_t redraw = 0;
    for (Layer& layer : m_layers) {
        if (layer.valid && layer.image.size() == size) continue;
        layer.valid = false;
        ++redraw;
        if (layer.image.size() != size) {
            layer.image = QImage();  // the old one goes first
            layer.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        }
        if (layer.image.isNull()) {
            // No memory for it: the others' go too, and the curves are drawn straight.
            for (Layer& each : m_layers) each.image = QImage(), each.valid = false;
            return false;
        }
    }
    std::atomic<std::uint64_t> strokes{0};
    ForEachParallel(m_layers.size(), std::min(int(redraw), int(m_scratch.size())), [&](std::size_t k, int worker) {
        Layer& layer = m_layers[k];
        if (layer.valid) return;
        layer.image.fill(Qt::transparent);
        QPainter onLayer(&layer.image);
        onLayer.setRenderHints(hints);
        onLayer.setWorldTransform(at);
        strokes += Draw(onLayer, layer.first, layer.end, m_scratch[std::size_t(worker)]);
        onLayer.end();
        layer.valid = true;
    });
    ++m_drawings;
    m_strokes = strokes;
    if (m_layers.size() == 1) {
        m_picture = m_layers.front().image;
    } else {
        m_picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
        if (m_picture.isNull()) return false;
        m_picture.fill(Qt::transparent);
        QPainter onPicture(&m_picture);
        for (const Layer& layer : m_layers) onPicture.drawImage(0, 0, layer.image);
    }
    m_pictureValid = true;
    return true;
}

std::uint64_t CurveItem::Draw(QPainter& painter, std::size_t first, std::size_t end, Scratch& scratch) const {
    std::uint64_t strokes = 0;
    const Mapping map = Map();
    const ui::detail::SavedPainter saved(painter);
    painter.setClipRect(m_bounds);
    const std::vector<Curve>& curves = m_shown.curves;
    std::vector<QPointF>& pixels = scratch.pixels;
    std::vector<QLineF>& lines = scratch.lines;
    std::vector<QLineF>& uprights = scratch.uprights;
    for (std::size_t c = first; c < end && c < curves.size() && c < m_series.size(); ++c) {
        const Curve& curve = curves[c];
        if (curve.points.isEmpty() || !m_series[c]) continue;
        const QPen& pen = m_pens[c];
        pixels.resize(std::size_t(curve.points.size()));
        for (qsizetype i = 0; i < curve.points.size(); ++i) pixels[std::size_t(i)] = map(curve.points[i]);
        if (curve.marks) {
            // As Qt Charts draws a series' points: a disc of the pen's colour, 2.5 pens wide.
            const double radius = std::max(5.0, 2.5 * pen.widthF()) / 2;
            painter.setPen(Qt::NoPen);
            painter.setBrush(pen.color());
            for (const QPointF& at : pixels) painter.drawEllipse(at, radius, radius);
        } else {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            if (pen.style() == Qt::SolidLine) {
                // Segment by segment, as Qt Charts draws a solid line: the outline of a whole wide
                // polyline that crosses itself in every column takes far longer to fill. Points
                // one above another (a column drawn as its span) are one upright stroke from the
                // lowest to the highest, drawn on whole pixels: smoothing its two edges, on every
                // pixel row it crosses, would take most of a wide curve's drawing time.
                lines.clear(), uprights.clear();
                for (std::size_t i = 0; i + 1 < pixels.size();) {
                    const double at = pixels[i].x();
                    double top = pixels[i].y(), bottom = top;
                    std::size_t last = i;
                    for (; last + 1 < pixels.size() && pixels[last + 1].x() == at; ++last)
                        top = std::min(top, pixels[last + 1].y()), bottom = std::max(bottom, pixels[last + 1].y());
                    if (last > i) uprights.emplace_back(at, top, at, bottom);
                    if (last + 1 < pixels.size()) lines.emplace_back(pixels[last], pixels[last + 1]);
                    i = last + 1;
                }
                const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
                painter.setRenderHint(QPainter::Antialiasing, false);
                painter.drawLines(uprights.data(), int(uprights.size()));
                painter.setRenderHint(QPainter::Antialiasing, smooth);
                painter.drawLines(lines.data(), int(lines.size()));
                strokes += uprights.size() + lines.size();
            } else {
                painter.drawPolyline(pixels.data(), int(pixels.size()));  // the pattern runs on
            }
        }
    }
    return strokes;
}

}  // namespace chart
