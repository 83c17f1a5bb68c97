#include "platform/chart/Legend.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace chart {

namespace {

// The room the axes take beside and below the plot (labels and titles), for weighing layouts.
constexpr double kAxesWidth = 70, kAxesHeight = 50;

// The layout of the entries in this font that leaves the plot the largest area (one row below it,
// more rows below it, or columns beside it); with `anyShape` false, only one that leaves the plot
// at least half of the room each way.
std::optional<LegendLayout> LayLegend(const QStringList& texts, QFont font, QSizeF room, bool anyShape) {
    const int n = std::max<int>(1, int(texts.size()));
    LegendLayout layout;
    layout.font = font;
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
    const double em = metrics.height();
    // A piece of line long enough for a whole round of the longest dash pattern; the text half an
    // em after it, and an em before the next column.
    layout.sample = QSizeF(std::round(std::max(24.0, 2.5 * em)), em);
    layout.cell = QSizeF(std::ceil(2 + layout.sample.width() + 1.5 * em + widest), std::ceil(1.3 * em));
    const int across = std::max(1, int(room.width() / layout.cell.width()));
    const int down = std::max(1, int(room.height() / layout.cell.height()));
    std::optional<LegendLayout> best;
    double bestArea = -1;
    auto consider = [&](bool beside, int columns) {
        layout.beside = beside;
        layout.columns = std::clamp(columns, 1, n);
        layout.rows = (n + layout.columns - 1) / layout.columns;
        const QSizeF size = layout.Size();
        if (size.width() > room.width() || size.height() > room.height()) return;
        const double width = room.width() - kAxesWidth - (beside ? size.width() : 0);
        const double height = room.height() - kAxesHeight - (beside ? 0 : size.height());
        if (!anyShape && (width < room.width() / 2 || height < room.height() / 2)) return;
        const double area = std::max(0.0, width) * std::max(0.0, height);
        if (area > bestArea) bestArea = area, best = layout;
    };
    for (int rows = 1; rows <= (n + across - 1) / across; ++rows) consider(false, (n + rows - 1) / rows);
    for (int columns = (n + down - 1) / down; columns <= n && columns * layout.cell.width() <= room.width(); ++columns)
        consider(true, columns);
    if (!best && anyShape) {
        // Nothing fits the room: one column beside the plot, each entry still whole.
        layout.beside = true;
        layout.columns = 1;
        layout.rows = n;
        best = layout;
    }
    return best;
}

}  // namespace

LegendLayout ChooseLegend(const QStringList& texts, const QStringList& shortTexts, const QFont& base, QSizeF room) {
    const double largest = base.pointSizeF() > 0 ? base.pointSizeF() : 9.0;
    QFont font = base;
    for (const auto& [shown, smallest] : {std::pair{&texts, 7.0}, {&shortTexts, 6.0}}) {
        for (double points = largest; points >= smallest; points -= 1) {
            font.setPointSizeF(points);
            if (auto layout = LayLegend(*shown, font, room, false)) {
                layout->shortForm = shown == &shortTexts;
                return *layout;
            }
        }
    }
    font.setPointSizeF(6.0);
    LegendLayout layout = *LayLegend(shortTexts, font, room, true);
    layout.shortForm = true;
    return layout;
}

void LegendItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setFont(layout.font);
    const double em = QFontMetricsF(layout.font).height();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QLineF sample = Sample(i);
        painter->setPen(entries[i].pen);
        painter->drawLine(sample);
        const QRectF cell = Cell(i);
        painter->setPen(QPen(Qt::black));
        painter->drawText(QRectF(sample.x2() + 0.5 * em, cell.top(), cell.right() - sample.x2(), cell.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, layout.shortForm ? entries[i].shortText : entries[i].text);
    }
    painter->restore();
}

}  // namespace chart
