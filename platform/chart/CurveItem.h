// The chart's curves, drawn in its plot area by an item of the chart's own: Qt Charts' line series
// keep each curve's pen and name, but draw no point. On a screen the item keeps a picture of its
// curves, so that a repaint where nothing changed draws none of them again.
#pragma once

#include <QtCharts/QAbstractAxis>
#include <QtCharts/QLineSeries>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTransform>
#include <QtWidgets/QGraphicsItem>

#include <cstdint>
#include <memory>
#include <vector>

namespace chart {

class CurveItem : public QGraphicsItem {
public:
    struct Curve {
        QList<QPointF> points;  // positions on the axes' scales
        bool marks = false;     // no two points apart: each drawn as a mark
    };

    // The curves, each drawn in the pen of its series, in the plot area between the axes' ranges.
    void SetCurves(std::vector<Curve> curves, const std::vector<QLineSeries*>& series, QAbstractAxis* x, QAbstractAxis* y,
                   const QRectF& plot);
    // The plot area moved or resized: the same points drawn in it.
    void SetPlot(const QRectF& plot);
    const std::vector<Curve>& Curves() const { return m_curves; }
    // Where a position on the axes' scales lies, in the chart's pixels.
    QPointF Pixel(const QPointF& position) const;

    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // How many times the curves were drawn, into the picture or straight onto a device.
    std::uint64_t Drawings() const { return m_drawings; }

private:
    // From positions on the axes' scales to pixels, for the axes' ranges and the plot as they are.
    struct Mapping {
        double x0 = 0, xScale = 0, y0 = 0, yScale = 0, left = 0, bottom = 0;
        QPointF operator()(const QPointF& p) const { return {left + (p.x() - x0) * xScale, bottom - (p.y() - y0) * yScale}; }
    };
    Mapping Map() const;
    // The curves, in the item's coordinates.
    void Draw(QPainter& painter);
    // What is drawn changed (the points, the plot, a pen or an axis' range): the picture goes.
    void Changed();

    std::vector<Curve> m_curves;
    std::vector<QPointer<QLineSeries>> m_series;
    QPointer<QAbstractAxis> m_x, m_y;
    QRectF m_plot, m_bounds;
    std::vector<QPointF> m_pixels;  // a curve's points in pixels while it is painted
    std::vector<QLineF> m_lines;     // a solid curve's segments in pixels while it is painted
    std::vector<QLineF> m_uprights;  // and its columns drawn as their spans
    // The picture: the curves drawn onto a transparent image where the painter's pixels lie at
    // `m_pictureAt`, in its render hints; valid until something drawn changes.
    QImage m_picture;
    QTransform m_pictureAt;
    QPainter::RenderHints m_pictureHints;
    bool m_pictureValid = false;
    std::unique_ptr<QObject> m_watch;  // holds the connections to the pens' and the ranges' changes
    std::uint64_t m_drawings = 0;
};

}  // namespace chart
