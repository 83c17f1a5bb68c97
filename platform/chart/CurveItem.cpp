#include "platform/chart/CurveItem.h"

#include <QtGui/QPaintDevice>

#include <algorithm>
#include <cmath>

#include "platform/ui/Failures.h"

namespace chart {

void CurveItem::SetSeries(const std::vector<QLineSeries*>& series) {
    m_series.assign(series.begin(), series.end());
    m_watch = std::make_unique<QObject>();
    for (QLineSeries* s : series)
        if (s) QObject::connect(s, &QXYSeries::penChanged, m_watch.get(), [this] { Changed(); });
    Reduced none;
    none.xScale = m_xAxis, none.yScale = m_yAxis, none.plot = m_plot;
    Show(std::move(none));
}

void CurveItem::Show(Reduced curves) {
    m_shown = std::move(curves);
    const QRectF plot = m_shown.plot;
    m_plot = QRectF();  // the points changed: drawn again even where the plot stays
    Place(plot, m_shown.xScale, m_shown.yScale);
}

void CurveItem::Changed() {
    m_pictureValid = false;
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
    if (!device || device->devType() != QInternal::Widget || device->devicePixelRatio() != 1 ||
        world.type() > QTransform::TxTranslate)
        return Draw(*painter);
    const QRectF bounds = world.mapRect(m_bounds);
    const QPoint origin(int(std::floor(bounds.left())), int(std::floor(bounds.top())));
    const QSize size(int(std::ceil(bounds.right())) - origin.x(), int(std::ceil(bounds.bottom())) - origin.y());
    if (size.isEmpty()) return;
    const QTransform at = world * QTransform::fromTranslate(-origin.x(), -origin.y());
    if (!m_pictureValid || m_picture.size() != size || m_pictureAt != at || m_pictureHints != painter->renderHints()) {
        m_pictureValid = false;
        if (m_picture.size() != size) {
            m_picture = QImage();  // the old one goes first
            m_picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
        }
        if (m_picture.isNull()) return Draw(*painter);  // no memory for it
        m_picture.fill(Qt::transparent);
        QPainter onPicture(&m_picture);
        onPicture.setRenderHints(painter->renderHints());
        onPicture.setWorldTransform(at);
        Draw(onPicture);
        onPicture.end();
        m_pictureAt = at, m_pictureHints = painter->renderHints(), m_pictureValid = true;
    }
    const ui::detail::SavedPainter saved(*painter);
    painter->setWorldTransform(QTransform());
    painter->drawImage(origin, m_picture);
}

void CurveItem::Draw(QPainter& painter) {
    ++m_drawings;
    m_strokes = 0;
    const Mapping map = Map();
    const ui::detail::SavedPainter saved(painter);
    painter.setClipRect(m_bounds);
    const std::vector<Curve>& curves = m_shown.curves;
    for (std::size_t c = 0; c < curves.size() && c < m_series.size(); ++c) {
        const Curve& curve = curves[c];
        if (curve.points.isEmpty() || !m_series[c]) continue;
        const QPen pen = m_series[c]->pen();
        m_pixels.resize(std::size_t(curve.points.size()));
        for (qsizetype i = 0; i < curve.points.size(); ++i) m_pixels[std::size_t(i)] = map(curve.points[i]);
        if (curve.marks) {
            // As Qt Charts draws a series' points: a disc of the pen's colour, 2.5 pens wide.
            const double radius = std::max(5.0, 2.5 * pen.widthF()) / 2;
            painter.setPen(Qt::NoPen);
            painter.setBrush(pen.color());
            for (const QPointF& at : m_pixels) painter.drawEllipse(at, radius, radius);
        } else {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            if (pen.style() == Qt::SolidLine) {
                // Segment by segment, as Qt Charts draws a solid line: the outline of a whole wide
                // polyline that crosses itself in every column takes far longer to fill. Points
                // one above another (a column drawn as its span) are one upright stroke from the
                // lowest to the highest, drawn on whole pixels: smoothing its two edges, on every
                // pixel row it crosses, would take most of a wide curve's drawing time.
                m_lines.clear(), m_uprights.clear();
                for (std::size_t i = 0; i + 1 < m_pixels.size();) {
                    const double at = m_pixels[i].x();
                    double top = m_pixels[i].y(), bottom = top;
                    std::size_t last = i;
                    for (; last + 1 < m_pixels.size() && m_pixels[last + 1].x() == at; ++last)
                        top = std::min(top, m_pixels[last + 1].y()), bottom = std::max(bottom, m_pixels[last + 1].y());
                    if (last > i) m_uprights.emplace_back(at, top, at, bottom);
                    if (last + 1 < m_pixels.size()) m_lines.emplace_back(m_pixels[last], m_pixels[last + 1]);
                    i = last + 1;
                }
                const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
                painter.setRenderHint(QPainter::Antialiasing, false);
                painter.drawLines(m_uprights.data(), int(m_uprights.size()));
                painter.setRenderHint(QPainter::Antialiasing, smooth);
                painter.drawLines(m_lines.data(), int(m_lines.size()));
                m_strokes += m_uprights.size() + m_lines.size();
            } else {
                painter.drawPolyline(m_pixels.data(), int(m_pixels.size()));  // the pattern runs on
            }
        }
    }
}

}  // namespace chart
