#include "platform/chart/Legend.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include "platform/ui/Failures.h"

namespace chart {

// Qt calls it while it paints: a failure draws what it could, gives the painter back as it came
// and is told as the chart's drawing.
void LegendItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    try {
        const ui::detail::SavedPainter saved(*painter);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setFont(font);
        const double ascent = QFontMetricsF(font).ascent();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const QLineF sample = Sample(i);
            painter->setPen(entries[i].pen);
            painter->drawLine(sample);
            // The text on a line of the font's height, centred in the cell.
            const QRectF cell = Cell(i);
            painter->setPen(QPen(Qt::black));
            painter->drawText(QPointF(cell.left() + layout.TextOffset(), cell.top() + (cell.height() - layout.em) / 2 + ascent),
                              layout.shortForm ? entries[i].shortText : entries[i].text);
        }
    } catch (...) {
        ui::detail::ReportRecurringFailure(ui::detail::Recurring::ChartDrawing);
    }
}

}  // namespace chart
