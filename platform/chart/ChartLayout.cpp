#include "platform/chart/ChartImpl.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextDocument>
#include <QtWidgets/QGraphicsLayout>

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// An axis is drawn in steps from its scale's first tick, tick i at i, and labelled with the scale's
// own texts: a category axis with a label at each tick value (the category before the first tick
// lies outside the axis and only carries the first label). Qt Charts then lays out a range of a few
// units at any magnitude of the data, and each label is the exact text of its tick.
void ApplyScale(QCategoryAxis& axis, const Scale& scale) {
    QStringList labels;
    for (int i = 0; i <= scale.intervals; ++i) labels.append(scale.Label(i));
    if (axis.categoriesLabels() != labels) {
        for (const QString& label : axis.categoriesLabels()) axis.remove(label);
        axis.setStartValue(-1);
        for (int i = 0; i <= scale.intervals; ++i) axis.append(labels[i], i);
    }
    if (axis.min() != 0 || axis.max() != scale.intervals) axis.setRange(0, scale.intervals);
}

// The height from which the chart draws its texts in their full sizes; a shorter chart draws them
// smaller, down to three quarters at three quarters of it.
constexpr double kFullHeight = 320;

// An axis title in the largest font, down to 6 points, in which it fits along its axis; false
// when it fits in none (the font is then the smallest).
bool FitTitle(QAbstractAxis& axis, const QFont& base, double length) {
    QFont font = base;
    bool fits = false;
    for (double points = std::max(6.0, base.pointSizeF());; points = std::max(6.0, points - 1)) {
        font.setPointSizeF(points);
        // Qt Charts lays the title out as a rich text item, with a margin of 4 pixels each side.
        fits = std::ceil(QFontMetricsF(font).horizontalAdvance(axis.titleText())) + 8 <= length;
        if (fits || points == 6.0) break;
    }
    if (axis.titleFont() != font) axis.setTitleFont(font);
    return fits;
}

// The text items Qt Charts draws under `item`: the titles and the axes' labels.
void CollectTexts(QGraphicsItem* item, std::vector<QGraphicsTextItem*>& texts) {
    for (QGraphicsItem* child : item->childItems()) {
        if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(child)) texts.push_back(text);
        CollectTexts(child, texts);
    }
}

// Where a text item's text lies in `to`'s coordinates, without the item's margins.
QRectF TextRect(const QGraphicsTextItem* text, const QGraphicsItem* to) {
    const double m = text->document()->documentMargin();
    return text->mapRectToItem(to, text->boundingRect().adjusted(m, m, -m, -m));
}

}  // namespace

// Fits the texts, the legend, the axes' scales and the curves' reduction to the chart's present
// size: every text the chart shows is whole and inside it, and the plot keeps at least a third of
// its width and of its height; what does not fit so is left out.
void CChart::Impl::Relayout() {
    if (!chart || !axisX || !axisY) return;
    const double scale = std::clamp(chart->size().height() / kFullHeight, 0.75, 1.0);
    auto scaled = [scale](QFont font) {
        font.setPointSizeF(std::round(font.pointSizeF() * scale * 4) / 4);
        return font;
    };
    const QFont labels = scaled(labelFont), titles = scaled(titleFont);
    if (chart->titleFont() != scaled(mainFont)) chart->setTitleFont(scaled(mainFont));
    for (QCategoryAxis* axis : {axisX, axisY})
        if (axis->labelsFont() != labels) axis->setLabelsFont(labels);
    const std::vector<Scale> xScales = RoundScales(xMin, xMax), yScales = RoundScales(yMin, yMax);
    constexpr unsigned kTitles = kSubtitle | kMainTitle | kXTitle | kYTitle;
    constexpr unsigned kLeftOut[] = {0,
                                     kSubtitle,
                                     kSubtitle | kMainTitle,
                                     kSubtitle | kMainTitle | kXTitle,
                                     kTitles,
                                     kTitles | kLegend,
                                     kTitles | kLegend | kXLabels,
                                     kTitles | kLegend | kYLabels,
                                     kTitles | kLegend | kXLabels | kYLabels};
    for (unsigned leave : kLeftOut) {
        Arrange(leave, titles, xScales, yScales);
        if (TextsFit()) break;
    }
    ReduceToPlotArea();
}

// Lays the chart out with the texts `leave` left out: the legend in the room the
// chart leaves it, then the axes' titles and scales, as the labels' widths on the Y axis decide the
// plot's width and with it the X axis' scale, until the plot area stays as it is.
void CChart::Impl::Arrange(unsigned leave, const QFont& titles, const std::vector<Scale>& xScales,
                           const std::vector<Scale>& yScales) {
    QString title = (leave & kMainTitle) || mainTitle.isEmpty() ? QString() : QStringLiteral("<b>%1</b>").arg(mainTitle);
    if (!(leave & kSubtitle) && !subtitle.isEmpty()) title += (title.isEmpty() ? QString() : QStringLiteral("<br>")) + subtitle;
    if (chart->title() != title) chart->setTitle(title);
    axisX->setLabelsVisible(!(leave & kXLabels));
    axisY->setLabelsVisible(!(leave & kYLabels));
    for (const QPointer<QGraphicsTextItem>& text : cornerShifted)
        if (text) text->setTransform(QTransform());
    cornerShifted.clear();

    const QSizeF size = chart->size();
    // The margins shrink in a short chart, so that its axes keep room for their labels.
    const int edge = std::clamp(int(size.height() / 12), 2, 8);
    margins = QMargins(edge, edge, edge, edge);
    QMargins reserved = margins;
    legend->setVisible(!(leave & kLegend) && !legend->entries.empty());
    if (legend->isVisible()) {
        QStringList names;
        QStringList shortNames;
        for (const auto& entry : legend->entries) names.append(entry.text), shortNames.append(entry.shortText);
        const QSizeF room(std::max(1.0, size.width() - margins.left() - margins.right()),
                          std::max(1.0, size.height() - margins.top() - margins.bottom()));
        legend->SetLayout(ChooseLegend(names, shortNames, chart->legend()->font(), room));
        const QSizeF box = legend->layout.Size();
        if (legend->layout.beside) {
            reserved.setRight(margins.right() + int(std::ceil(box.width())) + 8);
            legend->setPos(std::round(size.width() - margins.right() - box.width()),
                           std::round(margins.top() + (room.height() - box.height()) / 2));
        } else {
            reserved.setBottom(margins.bottom() + int(std::ceil(box.height())) + 4);
            legend->setPos(std::round(margins.left() + (room.width() - box.width()) / 2),
                           std::round(size.height() - margins.bottom() - box.height()));
        }
    }
    if (chart->margins() != reserved) chart->setMargins(reserved);

    LayOut();
    for (int pass = 0; pass < 4; ++pass) {
        const QRectF area = chart->plotArea();
        axisX->setTitleVisible(!(leave & kXTitle) && FitTitle(*axisX, titles, area.width()));
        axisY->setTitleVisible(!(leave & kYTitle) && FitTitle(*axisY, titles, area.height()));
        FitScales(xScales, yScales, reserved);
        LayOut();
        if (chart->plotArea() == area) break;
    }
    KeepCornerLabelsApart();
}

// Whether the plot keeps a third of the chart's width and height and every text shows whole:
// Qt Charts cuts a title or a label that does not fit its room to "...", hides a label that would
// overlap another, and places a title too tall for the chart beyond its edge.
bool CChart::Impl::TextsFit() const {
    const QRectF whole(QPointF(0, 0), chart->size());
    const QRectF plot = chart->plotArea();
    if (plot.width() < whole.width() / 3 || plot.height() < whole.height() / 3) return false;
    const QRectF inside = whole.adjusted(-0.5, -0.5, 0.5, 0.5);
    if (legend->isVisible()) {
        const QRectF box = legend->mapRectToParent(legend->boundingRect());
        if (!inside.contains(box) || box.intersects(plot)) return false;
    }
    // The program's own texts hold no "...": where one shows, Qt Charts has cut a text.
    const bool ownEllipsis = (mainTitle + subtitle + axisX->titleText() + axisY->titleText()).contains(QLatin1String("..."));
    std::vector<QGraphicsTextItem*> texts;
    CollectTexts(chart, texts);
    for (const QGraphicsTextItem* text : texts) {
        // A label hidden while its axis shows its labels (a group of texts) is one Qt Charts had
        // no room for.
        if (!text->isVisible()) {
            const QGraphicsItem* group = text->parentItem();
            const QList<QGraphicsItem*> members = group ? group->childItems() : QList<QGraphicsItem*>();
            const bool labels = group != chart && group && group->isVisible() &&
                                std::all_of(members.begin(), members.end(), [](QGraphicsItem* item) {
                                    return qgraphicsitem_cast<QGraphicsTextItem*>(item) != nullptr;
                                });
            if (labels && !text->toPlainText().isEmpty()) return false;
            continue;
        }
        if (text->toPlainText().isEmpty()) continue;
        if (!ownEllipsis && text->toPlainText().contains(QLatin1String("..."))) return false;
        if (!inside.contains(TextRect(text, chart))) return false;
    }
    return true;
}

// The lowest label of the Y axis stands on the plot's bottom edge and the first of the X axis
// below its left end: where they would touch, the X axis' labels move down, clear of the other,
// each still below its tick.
void CChart::Impl::KeepCornerLabelsApart() {
    if (!axisX->labelsVisible() || !axisY->labelsVisible()) return;
    const QRectF plot = chart->plotArea();
    std::vector<QGraphicsTextItem*> texts;
    CollectTexts(chart, texts);
    QGraphicsTextItem* first = nullptr;
    QRectF lowestBox, firstBox;
    for (QGraphicsTextItem* text : texts) {
        if (!text->isVisible() || text->toPlainText().isEmpty() || text->rotation() != 0) continue;
        const QRectF box = TextRect(text, chart);
        if (box.right() <= plot.left() && std::abs(box.center().y() - plot.bottom()) < 1.5)
            lowestBox = box;
        else if (box.top() >= plot.bottom() && box.left() < plot.left() && box.right() > plot.left())
            first = text, firstBox = box;
    }
    if (!first || lowestBox.isEmpty()) return;
    // Apart by a quarter of the labels' height, at least 3 pixels.
    const double gap = std::max(3.0, lowestBox.height() / 4);
    const double drop = lowestBox.bottom() + gap - firstBox.top();
    if (drop <= 0 || lowestBox.right() + gap <= firstBox.left() || !first->parentItem()) return;
    for (QGraphicsItem* item : first->parentItem()->childItems()) {
        if (auto* label = qgraphicsitem_cast<QGraphicsTextItem*>(item)) {
            label->setTransform(QTransform::fromTranslate(0, std::ceil(drop)));
            cornerShifted.push_back(label);
        }
    }
}

// Gives each axis the finest of its scales whose labels fit the room the chart's present layout
// leaves them, and keeps room at the plot's edges for the halves of the end labels that reach past
// it, as Qt Charts does for its own value axes (a category axis asks for none).
void CChart::Impl::FitScales(const std::vector<Scale>& xScales, const std::vector<Scale>& yScales, const QMargins& reserved) {
    if (xScales.empty() || yScales.empty()) return;
    const QRectF area = chart->plotArea();
    qreal left = 0, top = 0, right = 0, bottom = 0;
    if (chart->layout()) chart->layout()->getContentsMargins(&left, &top, &right, &bottom);
    const QMargins now = chart->margins();
    const QRectF content = chart->contentsRect().adjusted(left + now.left(), top + now.top(), -right - now.right(),
                                                          -bottom - now.bottom());
    // The Y axis takes its labels' width, a padding and its title's height, in at most 0.4 of the
    // chart's width: past that Qt Charts squeezes it and cuts the labels.
    const bool yTitle = !axisY->titleText().isEmpty() && axisY->isTitleVisible();
    const double yTitleWidth = yTitle ? LabelBox(axisY->titleFont(), axisY->titleText()).height() + 4 : 0.0;
    const double yRoom = std::floor(0.4 * content.width()) - 5 - yTitleWidth;
    xScale = FittingScale(xScales, axisX->labelsFont(), {area.width(), content.width()}, false);
    yScale = FittingScale(yScales, axisY->labelsFont(), {area.height(), content.bottom(), yRoom}, true);
    ApplyScale(*axisX, xScale);
    ApplyScale(*axisY, yScale);

    // Qt Charts keeps such room for its value axes' end labels, but none for a category axis.
    const QFont& xFont = axisX->labelsFont();
    const double xEnds = std::max(LabelBox(xFont, xScale.Label(0)).width(), LabelBox(xFont, xScale.Label(xScale.intervals)).width()) / 2;
    double yWidest = 0;
    for (int i = 0; i <= yScale.intervals; ++i) yWidest = std::max(yWidest, LabelBox(axisY->labelsFont(), yScale.Label(i)).width());
    // An end label may reach past the plot into the Y axis and the chart's own margins.
    const QMargins room(int(std::ceil(std::max(0.0, xEnds - (yWidest + 5 + yTitleWidth) - (left + margins.left() - 1)))), 0,
                        int(std::ceil(std::max(0.0, xEnds - (right + margins.right() - 1)))), 0);
    if (chart->margins() != reserved + room) chart->setMargins(reserved + room);
}

void CChart::Impl::LayOut() {
    // The chart lays itself out through posted layout requests.
    QCoreApplication::sendPostedEvents(chart, QEvent::LayoutRequest);
    if (chart->layout()) chart->layout()->activate();
}

}  // namespace chart
