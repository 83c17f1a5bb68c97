// The chart's legend as the chart draws it, at the place and in the cells its layout gives it.
#pragma once

#include <QtCore/QLineF>
#include <QtCore/QRectF>
#include <QtGui/QFont>
#include <QtGui/QPen>
#include <QtWidgets/QGraphicsItem>

#include <cmath>
#include <vector>

#include "platform/chart/Layout.h"

namespace chart {

// One entry per named curve: a piece of the curve's line in its pen followed by its text.
class LegendItem : public QGraphicsItem {
public:
    struct Entry {
        QString text;
        QString shortText;  // what a legend too small for the text shows in its place
        QPen pen;
    };
    std::vector<Entry> entries;
    LegendLayout layout;
    QFont font;  // the legend's font at the layout's size

    void SetLayout(const LegendLayout& chosen, const QFont& chosenFont) {
        prepareGeometryChange();
        layout = chosen;
        font = chosenFont;
    }
    QRectF boundingRect() const override { return QRectF(0, 0, layout.Width(), layout.Height()); }
    QRectF Cell(std::size_t i) const {
        const Box cell = layout.Cell(int(i));
        return QRectF(cell.left, cell.top, cell.width, cell.height);
    }
    QLineF Sample(std::size_t i) const {
        const QRectF cell = Cell(i);
        const double y = std::round(cell.center().y()) + 0.5;
        return QLineF(cell.left() + 2, y, cell.left() + 2 + layout.sampleWidth, y);
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
};

}  // namespace chart
