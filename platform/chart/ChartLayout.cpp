#include "platform/chart/ChartImpl.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/ui/Failures.h"

namespace chart {

namespace {

// The chart's fonts measured with Qt's font metrics: each role's font at full size, resized.
class QtTextMetrics final : public TextMetrics {
public:
    explicit QtTextMetrics(const QFont (&fonts)[kFontRoles]) : m_fonts(fonts) {}
    QFont FontOf(const Font& font) const {
        QFont f = m_fonts[int(font.role)];
        f.setPointSizeF(font.points);
        return f;
    }
    double Width(const Font& font, const std::string& text) const override {
        return Metrics(font).horizontalAdvance(Q(text));
    }
    double Height(const Font& font) const override { return Metrics(font).height(); }

private:
    const QFont (&m_fonts)[kFontRoles];
    mutable std::map<std::pair<int, double>, QFontMetricsF> m_metrics;
    const QFontMetricsF& Metrics(const Font& font) const {
        const std::pair key(int(font.role), font.points);
        auto it = m_metrics.find(key);
        if (it == m_metrics.end()) it = m_metrics.emplace(key, QFontMetricsF(FontOf(font))).first;
        return it->second;
    }
};

// An axis is drawn in steps from its scale's first tick, tick i at i: a category axis with a
// category boundary at each tick (the category before the first tick lies outside the axis), so
// that the grid stands at the ticks and Qt Charts works with a range of a few units at any
// magnitude of the data. Its labels are the chart's own texts; Qt Charts shows none.
void ApplyScale(QCategoryAxis& axis, const Scale& scale) {
    QStringList labels;
    for (int i = 0; i <= scale.intervals; ++i) labels.append(Q(scale.Label(i)));
    if (axis.categoriesLabels() != labels) {
        for (const QString& label : axis.categoriesLabels()) axis.remove(label);
        axis.setStartValue(-1);
        for (int i = 0; i <= scale.intervals; ++i) axis.append(labels[i], i);
    }
    if (axis.min() != 0 || axis.max() != scale.intervals) axis.setRange(0, scale.intervals);
}

}  // namespace

// Qt calls it while it paints: a failure draws what it could, gives the painter back as it came
// and is told as the chart's drawing.
void TextsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    try {
        const ui::detail::SavedPainter saved(*painter);
        painter->setPen(QPen(Qt::black));
        for (const Text& t : m_texts) {
            painter->setFont(t.font);
            const double ascent = QFontMetricsF(t.font).ascent();
            if (t.vertical) {
                const ui::detail::SavedPainter turned(*painter);
                painter->translate(t.box.left(), t.box.bottom());
                painter->rotate(-90);
                painter->drawText(QPointF(0, ascent), t.text);
            } else {
                painter->drawText(QPointF(t.box.left(), t.box.top() + ascent), t.text);
            }
        }
    } catch (...) {
        ui::detail::ReportRecurringFailure(ui::detail::Recurring::ChartDrawing);
    }
}

void CChart::Impl::Relayout() {
    if (!chart || !axisX || !axisY) return;
    LayoutInput in;
    in.width = chart->size().width();
    in.height = chart->size().height();
    in.mainTitle = mainTitle, in.subtitle = subtitle, in.xTitle = xTitle, in.yTitle = yTitle;
    for (const LegendItem::Entry& entry : legend->entries) in.legend.push_back(S(entry.text)), in.shortLegend.push_back(S(entry.shortText));
    in.xMin = xMin, in.xMax = xMax, in.yMin = yMin, in.yMax = yMax;
    for (int role = 0; role < kFontRoles; ++role) in.points[role] = fonts[role].pointSizeF();
    const QtTextMetrics metrics(fonts);
    layout = LayOutChart(in, metrics);

    // Qt Charts draws the grid at the scales' ticks.
    ApplyScale(*axisX, layout.xScale);
    ApplyScale(*axisY, layout.yScale);
    const Box& p = layout.plot;
    const QRectF plot(p.left, p.top, std::max(1.0, p.width), std::max(1.0, p.height));
    // Qt Charts places its axes, and with them the grid, only when its layout runs: it runs now,
    // for the chart's present size and the new plot area. A layout with the plot area given
    // leaves the chart's background as it was: at a size the background has not taken, the
    // layout runs first without it.
    QGraphicsLayout* qtLayout = chart->layout();
    if (qtLayout && backgroundSize != chart->size()) {
        chart->setPlotArea(QRectF());
        qtLayout->invalidate();
        qtLayout->activate();
        backgroundSize = chart->size();
    }
    if (chart->plotArea() != plot) chart->setPlotArea(plot);
    if (qtLayout) {
        qtLayout->invalidate();
        qtLayout->activate();
    }

    std::vector<TextsItem::Text> shown;
    for (const PlacedText& t : layout.texts)
        shown.push_back({Q(t.text), metrics.FontOf(t.font), QRectF(t.box.left, t.box.top, t.box.width, t.box.height), t.vertical});
    textsItem->Set(std::move(shown), QRectF(QPointF(0, 0), chart->size()));
    legend->setVisible(layout.legendShown);
    if (layout.legendShown) {
        legend->SetLayout(layout.legend, metrics.FontOf({FontRole::Legend, layout.legend.points}));
        legend->setPos(layout.legendBox.left, layout.legendBox.top);
    }
    ReduceToPlotArea();
}

}  // namespace chart
