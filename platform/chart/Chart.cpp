#include "platform/chart/Chart.h"

#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>
#include <QtWidgets/QGraphicsLayout>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsTextItem>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <vector>

#include "platform/chart/CurveReduction.h"
#include "platform/chart/Legend.h"
#include "platform/chart/Pens.h"
#include "platform/chart/Scale.h"
#include "platform/ui/Services.h"

namespace chart {

namespace {

QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
std::string S(const QString& text) { return text.toUtf8().toStdString(); }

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

// The chart's view, which lays the chart out again whenever it is resized, and builds it from the
// properties applied before it is first painted.
class ChartView : public QChartView {
public:
    using QChartView::QChartView;
    std::function<void()> resized;
    std::function<void()> painting;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QChartView::resizeEvent(event);
        if (resized) resized();
    }
    void paintEvent(QPaintEvent* event) override {
        if (painting) painting();
        QChartView::paintEvent(event);
    }
};

}  // namespace

struct CChart::Impl {
    QPointer<ChartView> view;
    QChart* chart = nullptr;
    QCategoryAxis* axisX = nullptr;
    QCategoryAxis* axisY = nullptr;
    LegendItem* legend = nullptr;
    QMargins margins;  // the chart's own margins, around the legend's room
    // The texts a chart too small for all of them leaves out: the titles first, then the legend,
    // then the labels of one axis or of both (kLeftOut gives the order).
    enum Optional : unsigned {
        kSubtitle = 1, kMainTitle = 2, kXTitle = 4, kYTitle = 8, kLegend = 16, kXLabels = 32, kYLabels = 64
    };
    QString mainTitle, subtitle;  // as set, escaped for the title's rich text
    // The labels moved clear of the corner of the plot at the last layout.
    std::vector<QPointer<QGraphicsTextItem>> cornerShifted;
    // The fonts of the chart's texts at full size: a chart shorter than kFullHeight draws them
    // smaller, so that the titles and both axes keep room for their texts whole.
    QFont mainFont, titleFont, labelFont;
    bool fontsTaken = false;
    ui::CWnd* parent = nullptr;
    std::map<int, int> ints;
    // The X and Y data, read where the caller keeps them.
    std::map<int, std::span<const double>> data;
    // The curves handed over at once (SetCurves), which the chart holds while it draws them.
    std::vector<CurveSamples> given;
    bool curvesGiven = false;
    std::map<int, std::vector<double>> doubles;
    std::map<int, std::vector<int>> intArrays;
    std::map<int, std::vector<std::string>> textArrays;
    std::map<int, int> arrayCounts;
    std::map<int, std::string> texts;

    // What was applied: the curves (their samples and length), their series, the data's range.
    struct Curve {
        const double* x;
        const double* y;
        std::size_t n;
    };
    std::vector<Curve> curves;
    std::vector<QLineSeries*> series;
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    // The scales the axes are drawn in: the curves' points reach Qt Charts as positions on them.
    Scale xScale, yScale;
    // The pixel columns the drawn curves were reduced to: the first column's X value, the last's
    // end, their number.
    double reducedFrom = 0, reducedTo = 0;
    int columns = 0;
    std::pair<Scale, Scale> reducedScales;  // the scales the points were placed on
    std::vector<int> drawn;

    std::string Text(int p) const {
        auto it = texts.find(p);
        return it == texts.end() ? std::string() : it->second;
    }
    std::span<const double> Values(int p) const {
        auto it = data.find(p);
        return it == data.end() ? std::span<const double>() : it->second;
    }
    // Apply only notes that the chart is to be built again: it is built when it is first shown,
    // drawn or asked what it draws, so that a chart replaced before it was seen costs nothing.
    bool pending = false;
    void Build() {
        if (!pending) return;
        pending = false;
        Rebuild();
    }
    void Rebuild();
    void Relayout();
    void Arrange(unsigned leave, const QFont& titles, const std::vector<Scale>& xScales, const std::vector<Scale>& yScales);
    bool TextsFit() const;
    void KeepCornerLabelsApart();
    void LayOut();
    void ReduceToPlotArea();
    void FitScales(const std::vector<Scale>& xScales, const std::vector<Scale>& yScales, const QMargins& reserved);
};

void CChart::Impl::Rebuild() {
    if (!chart) return;
    drawn.clear();
    curves.clear();
    series.clear();
    columns = 0;
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }

    // The axes span the samples that can be drawn: those with both values finite.
    xMin = std::numeric_limits<double>::infinity(), xMax = -xMin;
    yMin = xMin, yMax = -xMin;
    auto span = [this](double x0, double x1, double y0, double y1) {
        xMin = std::min(xMin, x0), xMax = std::max(xMax, x1);
        yMin = std::min(yMin, y0), yMax = std::max(yMax, y1);
    };
    auto scan = [&span](const Curve& c) {
        for (std::size_t i = 0; i < c.n; ++i)
            if (std::isfinite(c.x[i]) && std::isfinite(c.y[i])) span(c.x[i], c.x[i], c.y[i], c.y[i]);
    };
    if (curvesGiven) {
        for (const CurveSamples& g : given) {
            curves.push_back({g.x, g.y, g.x && g.y ? g.count : 0});
            if (g.hasRange)
                span(g.xMin, g.xMax, g.yMin, g.yMax);
            else
                scan(curves.back());
        }
    } else {
        const std::span<const double> xs = Values(PEP_faXDATA), ys = Values(PEP_faYDATA);
        const std::size_t total = std::min(xs.size(), ys.size());
        const int count = std::max(0, ints.count(PEP_nSUBSETS) ? ints[PEP_nSUBSETS] : 0);
        std::vector<std::size_t> lengths;
        if (auto it = intArrays.find(PEP_naSUBSETPOINTS); it != intArrays.end()) {
            for (int n : it->second) lengths.push_back(std::size_t(std::max(0, n)));
        } else {
            const int each = ints.count(PEP_nPOINTS) ? std::max(0, ints[PEP_nPOINTS]) : 0;
            lengths.assign(std::size_t(count), std::size_t(each));
        }
        lengths.resize(std::min(lengths.size(), std::size_t(count)));
        std::size_t offset = 0;
        for (std::size_t n : lengths) {
            const std::size_t kept = offset >= total ? 0 : std::min(n, total - offset);
            curves.push_back({xs.data() + offset, ys.data() + offset, kept});
            scan(curves.back());
            offset += n;
        }
    }
    if (!(xMin <= xMax)) xMin = 0, xMax = 1, yMin = 0, yMax = 1;

    axisX = new QCategoryAxis;
    axisY = new QCategoryAxis;
    axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axisY->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    if (!fontsTaken) mainFont = chart->titleFont(), titleFont = axisX->titleFont(), labelFont = axisX->labelsFont();
    fontsTaken = true;
    axisX->setTitleText(Q(Text(PEP_szXAXISLABEL)));
    axisY->setTitleText(Q(Text(PEP_szYAXISLABEL)));
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);

    // Qt Charts lays out a line series' path each time its points, its axes or the plot area
    // change: the series are added and attached while they are empty, the chart is laid out, and
    // only then does each receive its points, so that each curve is laid out once.
    const std::vector<std::string>& labels = textArrays[PEP_szaSUBSETLABELS];
    const std::vector<std::string>& shortLabels = textArrays[PEP_szaSUBSETSHORTLABELS];
    legend->entries.clear();
    for (std::size_t c = 0; c < curves.size(); ++c) {
        auto* s = new QLineSeries;
        const std::string name = c < labels.size() ? labels[c] : std::string();
        s->setName(Q(name));
        chart->addSeries(s);
        s->setPen(CurvePen(s->pen(), c));
        s->attachAxis(axisX);
        s->attachAxis(axisY);
        if (!name.empty()) {
            const std::string shortName = c < shortLabels.size() ? shortLabels[c] : std::string();
            legend->entries.push_back({s->name(), shortName.empty() ? s->name() : Q(shortName), s->pen()});
        }
        series.push_back(s);
    }
    // The chart's own legend could only cut what does not fit; the chart draws its own.
    chart->legend()->setVisible(false);
    legend->setVisible(!legend->entries.empty());

    mainTitle = Q(Text(PEP_szMAINTITLE)).toHtmlEscaped();
    subtitle = Q(Text(PEP_szSUBTITLE)).toHtmlEscaped();
    Relayout();
}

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

// Each curve reaches Qt Charts as the first, smallest, largest and last of its samples in each
// pixel column of the plot area, columns counted from the device's pixel edges.
void CChart::Impl::ReduceToPlotArea() {
    const QRectF area = chart->plotArea();
    if (!(area.width() > 0)) return;
    // The columns' edges in the X axis' steps, and in X as far as a double reaches.
    const double perPixel = xScale.intervals / area.width();
    const double left = std::floor(area.left());
    const int count = std::max(1, int(std::ceil(area.right()) - left));
    const double start = -(area.left() - left) * perPixel;
    const double from = xScale.Value(start), to = xScale.Value(start + count * perPixel);
    if (count == columns && from == reducedFrom && to == reducedTo && drawn.size() == curves.size() &&
        reducedScales == std::pair(xScale, yScale))
        return;
    columns = count, reducedFrom = from, reducedTo = to, reducedScales = {xScale, yScale};
    drawn.clear();
    std::vector<double> rx, ry;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        QLineSeries& s = *series[c];
        ReduceCurve(curves[c].x, curves[c].y, curves[c].n, from, to, count, rx, ry);
        QList<QPointF> points;
        points.reserve(qsizetype(rx.size()));
        bool line = false;
        for (std::size_t i = 0; i < rx.size(); ++i) {
            points.append(QPointF(xScale.Position(rx[i]), yScale.Position(ry[i])));
            line = line || rx[i] != rx[0] || ry[i] != ry[0];
        }
        if (s.pointsVisible() == line) {
            s.setMarkerSize(std::max(5.0, 2.5 * s.pen().widthF()));
            s.setPointsVisible(!line);
        }
        s.replace(points);
        drawn.push_back(int(points.size()));
    }
}

void CChart::Impl::LayOut() {
    // The chart lays itself out through posted layout requests.
    QCoreApplication::sendPostedEvents(chart, QEvent::LayoutRequest);
    if (chart->layout()) chart->layout()->activate();
}

CChart::CChart() : m_impl(std::make_unique<Impl>()) {}

CChart::~CChart() { Destroy(); }

bool CChart::Create(int, int, const ui::CRect& rect, ui::CWnd* parent, int) {
    Destroy();
    QWidget* parentWidget = parent ? parent->GetSafeHwnd() : nullptr;
    if (parent && !parentWidget) return false;
    auto* view = new ChartView(parentWidget);
    view->setGeometry(rect.left, rect.top, std::max(1, rect.Width()), std::max(1, rect.Height()));
    view->setRenderHint(QPainter::Antialiasing, true);
    view->setFrameStyle(QFrame::NoFrame);
    m_impl->chart = new QChart;
    m_impl->chart->setBackgroundRoundness(0);
    // The chart takes whatever size its pane has: its layout's minimum would keep it larger, and
    // the view takes the chart's minimum as its own when it is given the chart.
    m_impl->chart->setMinimumSize(1, 1);
    view->setChart(m_impl->chart);
    m_impl->chart->resize(view->size());
    m_impl->chart->setMargins(QMargins(8, 8, 8, 8));
    m_impl->legend = new LegendItem;
    m_impl->legend->setParentItem(m_impl->chart);
    m_impl->legend->setZValue(10);
    m_impl->legend->setVisible(false);
    m_impl->view = view;
    view->resized = [impl = m_impl.get()] {
        if (impl->pending)
            impl->Build();
        else
            impl->Relayout();
    };
    view->painting = [impl = m_impl.get()] { impl->Build(); };
    m_impl->parent = parent;
    if (parentWidget) view->show();
    return true;
}

void CChart::Destroy() {
    if (m_impl->view) delete m_impl->view.data();
    *m_impl = Impl();
}

bool CChart::IsWindow() const { return m_impl->view != nullptr; }

void CChart::SetInt(int property, int value) { m_impl->ints[property] = value; }

void CChart::SetArray(int property, const double* values, int count) {
    count = std::max(0, count);
    if (property == PEP_faXDATA || property == PEP_faYDATA) {
        m_impl->data[property] = std::span<const double>(values, std::size_t(count));
    } else {
        m_impl->doubles[property].assign(values, values + count);
    }
    m_impl->arrayCounts[property] = count;
}

void CChart::SetCurves(std::vector<CurveSamples> curves) {
    m_impl->given = std::move(curves);
    m_impl->curvesGiven = true;
}

void CChart::SetArray(int property, const int* values, int count) {
    count = std::max(0, count);
    m_impl->intArrays[property].assign(values, values + count);
    m_impl->arrayCounts[property] = count;
}

void CChart::SetArray(int property, const std::string& tabbedTexts, int count) {
    std::vector<std::string> list;
    std::size_t start = 0;
    while (int(list.size()) < count && start < tabbedTexts.size()) {
        const std::size_t tab = tabbedTexts.find('\t', start);
        list.push_back(tabbedTexts.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    m_impl->textArrays[property] = std::move(list);
    m_impl->arrayCounts[property] = std::max(0, count);
}

void CChart::SetText(int property, const std::string& text) { m_impl->texts[property] = text; }

int CChart::GetInt(int property) const {
    auto it = m_impl->ints.find(property);
    return it == m_impl->ints.end() ? 0 : it->second;
}

std::vector<double> CChart::GetDoubles(int property) const {
    if (auto data = m_impl->data.find(property); data != m_impl->data.end())
        return std::vector<double>(data->second.begin(), data->second.end());
    auto it = m_impl->doubles.find(property);
    return it == m_impl->doubles.end() ? std::vector<double>() : it->second;
}

std::vector<int> CChart::GetInts(int property) const {
    auto it = m_impl->intArrays.find(property);
    return it == m_impl->intArrays.end() ? std::vector<int>() : it->second;
}

std::vector<std::string> CChart::GetTexts(int property) const {
    auto it = m_impl->textArrays.find(property);
    return it == m_impl->textArrays.end() ? std::vector<std::string>() : it->second;
}

std::string CChart::GetText(int property) const { return m_impl->Text(property); }

bool CChart::HasProperty(int property) const {
    return m_impl->ints.count(property) || m_impl->arrayCounts.count(property) || m_impl->texts.count(property);
}

int CChart::GetArrayCount(int property) const {
    auto it = m_impl->arrayCounts.find(property);
    return it == m_impl->arrayCounts.end() ? 0 : it->second;
}

void CChart::Apply() { m_impl->pending = m_impl->chart != nullptr; }

void CChart::ResetImage(int, int) {
    if (m_impl->view) m_impl->view->viewport()->update();
}

void CChart::SendMessage(int message, long, long) {
    if (message != PEWM_FITTOPARENT || !m_impl->view) return;
    QWidget* parent = m_impl->view->parentWidget();
    if (!parent) return;
    m_impl->view->setGeometry(parent->rect());
    // A hidden view gets its resize event only when it is shown: the chart fits it now.
    if (m_impl->chart && m_impl->chart->size() != QSizeF(m_impl->view->size())) {
        m_impl->chart->resize(m_impl->view->size());
        if (!m_impl->pending) m_impl->Relayout();
    }
}

QImage CChart::Render(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    Impl& d = *m_impl;
    if (!d.chart) return image;
    d.Build();
    const QSizeF size = d.chart->size();
    d.chart->resize(width, height);
    d.Relayout();
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        d.chart->scene()->render(&painter, QRectF(0, 0, width, height),
                                 QRectF(d.chart->pos(), QSizeF(width, height)));
    }
    d.chart->resize(size);
    d.Relayout();
    return image;
}

void CChart::CopyToClipboard(int width, int height) {
    if (!m_impl->chart) return;
    const QImage image = Render(std::max(1, width / 5), std::max(1, height / 5));
    ui::CurrentDesktop().SetClipboardImage(image);
}

std::vector<int> CChart::DrawnPointCounts() const {
    m_impl->Build();
    return m_impl->drawn;
}

std::vector<std::pair<double, double>> CChart::DrawnPoints(int curve) const {
    m_impl->Build();
    const Impl& d = *m_impl;
    std::vector<std::pair<double, double>> points;
    if (curve < 0 || std::size_t(curve) >= d.series.size()) return points;
    for (const QPointF& p : d.series[std::size_t(curve)]->points()) points.emplace_back(d.xScale.Value(p.x()), d.yScale.Value(p.y()));
    return points;
}

std::pair<double, double> CChart::DrawnPixel(double x, double y) const {
    m_impl->Build();
    const Impl& d = *m_impl;
    if (!d.chart || d.series.empty()) return {0, 0};
    const QPointF at = d.chart->mapToPosition(QPointF(d.xScale.Position(x), d.yScale.Position(y)), d.series.front());
    return {at.x(), at.y()};
}

std::vector<std::string> CChart::DrawnLegends() const {
    std::vector<std::string> names;
    m_impl->Build();
    const LegendItem* legend = m_impl->legend;
    if (!legend || !legend->isVisible()) return names;
    for (const auto& entry : legend->entries) names.push_back(S(legend->layout.shortForm ? entry.shortText : entry.text));
    return names;
}

std::vector<CChart::LegendMarker> CChart::DrawnLegendMarkers() const {
    std::vector<LegendMarker> markers;
    m_impl->Build();
    const LegendItem* legend = m_impl->legend;
    if (!legend || !legend->isVisible()) return markers;
    for (std::size_t i = 0; i < legend->entries.size(); ++i) {
        const QLineF line = legend->Sample(i).translated(legend->pos());
        const QRectF cell = legend->Cell(i).translated(legend->pos());
        markers.push_back({ui::CRect{int(std::floor(line.x1())), int(std::floor(line.y1())), int(std::ceil(line.x2())),
                                     int(std::floor(line.y1())) + 1},
                           ui::CRect{int(std::floor(cell.left())), int(std::floor(cell.top())), int(std::ceil(cell.right())),
                                     int(std::ceil(cell.bottom()))}});
    }
    return markers;
}

std::string CChart::DrawnTitle() const {
    m_impl->Build();
    return m_impl->chart ? S(m_impl->chart->title()) : std::string();
}

std::string CChart::DrawnXTitle() const {
    m_impl->Build();
    if (!m_impl->chart) return {};
    const auto axes = m_impl->chart->axes(Qt::Horizontal);
    return axes.isEmpty() || !axes.first()->isTitleVisible() ? std::string() : S(axes.first()->titleText());
}

std::string CChart::DrawnYTitle() const {
    m_impl->Build();
    if (!m_impl->chart) return {};
    const auto axes = m_impl->chart->axes(Qt::Vertical);
    return axes.isEmpty() || !axes.first()->isTitleVisible() ? std::string() : S(axes.first()->titleText());
}

QWidget* CChart::GetSafeHwnd() const {
    m_impl->Build();
    return m_impl->view.data();
}

}  // namespace chart
