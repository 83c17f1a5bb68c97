// The chart's curves, drawn in its plot area by an item of the chart's own: Qt Charts' line series
// keep each curve's pen and name, but draw no point. On a screen the item keeps a picture of its
// curves, so that a repaint where nothing changed draws none of them again. The picture is made of
// layers, each of a run of consecutive curves that hold about as many points as the others', drawn
// on threads of their own and laid one over the other in the curves' order: a pen that changes
// draws its layer's curves again, and no other.
#pragma once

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

#include "platform/chart/Scale.h"

namespace chart {

class CurveItem : public QGraphicsItem {
public:
    struct Curve {
        QList<QPointF> points;  // positions on the scales the curves were reduced on
        bool marks = false;     // no two points apart: each drawn as a mark
    };
    // The curves' points as reduced for one plot: the scales they are positions on (in steps from
    // each scale's first tick), the plot area and its pixel columns (their number, the first's X
    // value, the last's end) they were reduced for, and the points of each curve.
    struct Reduced {
        Scale xScale, yScale;
        QRectF plot;
        int columns = 0;
        double from = 0, to = 0;
        std::vector<Curve> curves;
        bool For(int columnCount, double first, double end, const Scale& x, const Scale& y) const {
            return columns == columnCount && from == first && to == end && xScale == x && yScale == y;
        }
    };

    // The series whose pens draw the curves, one for each; no curve is drawn until Show.
    void SetSeries(const std::vector<QLineSeries*>& series);
    // The curves reduced for a plot, drawn in it on the scales they were reduced on.
    void Show(Reduced curves);
    // The plot laid out again in this area, on these axes' scales: the points held drawn there,
    // each where its value lies on them.
    void Place(const QRectF& plot, const Scale& x, const Scale& y);
    const Reduced& Shown() const { return m_shown; }
    // Where a point of these X and Y values lies, in the chart's pixels.
    QPointF PixelOf(double x, double y) const;

    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // How many times the curves were drawn, into the picture or straight onto a device.
    std::uint64_t Drawings() const { return m_drawings; }
    // The lines the last drawing drew the solid curves with: each upright stroke (a column drawn
    // as its span) and each other segment.
    std::uint64_t Strokes() const { return m_strokes; }

private:
    // From positions on the points' scales to pixels, for the axes' scales and the plot as they are.
    struct Mapping {
        double left = 0, xScale = 0, bottom = 0, yScale = 0;
        QPointF operator()(const QPointF& p) const { return {left + p.x() * xScale, bottom - p.y() * yScale}; }
    };
    Mapping Map() const;
    // The curves: from their picture on a screen, else straight.
    void Paint(QPainter* painter);
    // What a drawing works in: a curve's points in pixels, a solid curve's segments and its columns
    // drawn as their spans (one for each thread that draws).
    struct Scratch {
        std::vector<QPointF> pixels;
        std::vector<QLineF> lines, uprights;
    };
    // The curves from `first` to before `end`, in the item's coordinates, each in its pen; the
    // lines the solid ones were drawn with. It reads the series only to see that each is there, so
    // that threads may draw while the one that owns them waits.
    std::uint64_t Draw(QPainter& painter, std::size_t first, std::size_t end, Scratch& scratch) const;
    // The picture drawn again where something in it changed, at this size and place; false where
    // the memory for it is not there.
    bool Picture(const QSize& size, const QTransform& at, QPainter::RenderHints hints);
    // What is drawn changed (the points, the plot, the axes' scales): the picture goes, every
    // layer of it; a curve's pen changed: its layer goes.
    void Changed();
    void PenChanged(std::size_t curve);

    Reduced m_shown;
    // Where the points are drawn: the plot area and the axes' scales as last laid out.
    QRectF m_plot;
    Scale m_xAxis, m_yAxis;
    std::vector<QPointer<QLineSeries>> m_series;
    std::vector<QPen> m_pens;  // each series' pen, as it last changed
    QRectF m_bounds;
    std::vector<Scratch> m_scratch;
    // The picture: the curves drawn onto a transparent image where the painter's pixels lie at
    // `m_pictureAt`, in its render hints; valid until something drawn changes. It is its layers'
    // images laid over one another (the one layer's image where there is one); each layer holds
    // the curves from `first` to before `end`, drawn the same way, and is valid until something
    // in it changes.
    struct Layer {
        std::size_t first = 0, end = 0;
        QImage image;
        bool valid = false;
    };
    std::vector<Layer> m_layers;
    QImage m_picture;
    QTransform m_pictureAt;
    QPainter::RenderHints m_pictureHints;
    bool m_pictureValid = false;
    std::unique_ptr<QObject> m_watch;  // holds the connections to the pens' changes
    std::uint64_t m_drawings = 0, m_strokes = 0;
};

}  // namespace chart
