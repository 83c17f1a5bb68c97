// The chart's legend: its layout for the room the chart leaves it, and the item that draws it.
#pragma once

#include <QtCore/QSizeF>
#include <QtCore/QStringList>
#include <QtGui/QFont>
#include <QtGui/QPen>
#include <QtWidgets/QGraphicsItem>

#include <cmath>
#include <vector>

namespace chart {

// The legend: one entry per named curve, a piece of the curve's line in its pen followed by its
// text, in a grid of equal cells below the plot or in columns beside it.
struct LegendLayout {
    QFont font;
    bool beside = false;
    int columns = 1, rows = 1;
    QSizeF cell, sample;
    bool shortForm = false;  // each entry shows its short text
    QSizeF Size() const { return {columns * cell.width(), rows * cell.height()}; }
};

// The layout that keeps every entry whole and leaves the plot at least half of the room each way:
// the entries' texts in the largest font that does it, down to 7 points; else their short texts
// (one for each text), down to 6 points; else the short texts in 6 points, leaving the plot the
// largest area there is.
LegendLayout ChooseLegend(const QStringList& texts, const QStringList& shortTexts, const QFont& base, QSizeF room);

// The legend as the chart draws it, at the position the chart gives it.
class LegendItem : public QGraphicsItem {
public:
    struct Entry {
        QString text;
        QString shortText;  // what a legend too small for the text shows in its place
        QPen pen;
    };
    std::vector<Entry> entries;
    LegendLayout layout;

    void SetLayout(const LegendLayout& chosen) {
        prepareGeometryChange();
        layout = chosen;
    }
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), layout.Size()); }
    // The cell of entry i: down the columns beside the plot, along the rows below it.
    QRectF Cell(std::size_t i) const {
        const int k = int(i);
        const int column = layout.beside ? k / layout.rows : k % layout.columns;
        const int row = layout.beside ? k % layout.rows : k / layout.columns;
        return QRectF(QPointF(column * layout.cell.width(), row * layout.cell.height()), layout.cell);
    }
    QLineF Sample(std::size_t i) const {
        const QRectF cell = Cell(i);
        const double y = std::round(cell.center().y()) + 0.5;
        return QLineF(cell.left() + 2, y, cell.left() + 2 + layout.sample.width(), y);
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
};

}  // namespace chart
