#include "platform/chart/Chart.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPen>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsItem>
#include <QtWidgets/QGraphicsLayout>
#include <QtWidgets/QGraphicsTextItem>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>

#include "platform/ui/Services.h"

namespace chart {

namespace {

QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
std::string S(const QString& text) { return text.toUtf8().toStdString(); }

// The curves' colours: Petroff's ten-colour sequence for accessible charts, chosen to stay apart
// for viewers with any of the common colour-vision deficiencies. Curves past the tenth take the
// colours again, each round of ten with a dash pattern of its own.
constexpr QRgb kCurveColours[] = {0x3f90da, 0xffa90e, 0xbd1f01, 0x94a4a2, 0x832db6,
                                  0xa96b59, 0xe76300, 0xb9ac70, 0x717581, 0x92dadd};
constexpr std::size_t kColourCount = std::size(kCurveColours);

// The dash patterns of the rounds after the first (dash and gap lengths in pixels): dashes, dots,
// dash-dot, dash-dot-dot.
const QList<qreal> kCurvePatterns[] = {{7, 4}, {2, 3}, {9, 3, 2, 3}, {9, 3, 2, 3, 2, 3}};
constexpr std::size_t kRounds = 1 + std::size(kCurvePatterns);

// The first round is drawn solid in the theme's width; the later rounds one pixel wide, a width
// whose patterns the raster engine draws as fast as solid lines (a wider patterned line is
// stroked dash by dash, many times slower).
QPen CurvePen(QPen pen, std::size_t curve) {
    pen.setColor(QColor(kCurveColours[curve % kColourCount]));
    const std::size_t round = (curve / kColourCount) % kRounds;
    if (round == 0) {
        pen.setStyle(Qt::SolidLine);
        return pen;
    }
    pen.setWidthF(1.0);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern(kCurvePatterns[round - 1]);
    return pen;
}

// A round scale: ticks at every multiple of `step` from `min` to `max`, labelled by `format`.
struct Scale {
    double min = 0, max = 1, step = 1;
    int intervals = 1;
    QString format;

    double Tick(int i) const { return min + (i * (max - min) / intervals); }
    QString Label(int i) const { return QString::asprintf(format.toLatin1().constData(), Tick(i)); }
};

// At most this many intervals, and labels of at most this many significant digits: a value that
// needs more takes the exponent form, and no step is finer than the digits can tell apart.
constexpr int kMaxIntervals = 10;
constexpr int kMaxDigits = 8;

int Exponent(double v) { return int(std::floor(std::log10(v) + 1e-9)); }

QString LabelFormat(double step, double largest) {
    const int decimals = std::max(0, -Exponent(step));
    const int whole = largest >= 1 ? Exponent(largest) + 1 : 1;
    if (whole + decimals <= kMaxDigits) return QStringLiteral("%.%1f").arg(decimals);
    return QStringLiteral("%.%1e").arg(std::clamp(Exponent(largest) - Exponent(step), 0, kMaxDigits - 1));
}

// The round scales (steps of 1, 2 or 5 times a power of ten) whose ticks span [lo, hi], from the
// finest of at most kMaxIntervals steps to the coarsest of one; empty where the values are too
// far out for such a scale.
std::vector<Scale> RoundScales(double lo, double hi) {
    std::vector<Scale> scales;
    const double span = hi - lo;
    if (!std::isfinite(span) || !(span > 0)) return scales;
    const double largest = std::max(std::abs(lo), std::abs(hi));
    const double finest = std::pow(10.0, Exponent(largest) - (kMaxDigits - 1));
    for (double magnitude = std::pow(10.0, std::floor(std::log10(span / kMaxIntervals)));
         magnitude > 0 && std::isfinite(magnitude); magnitude *= 10) {
        for (double multiple : {1.0, 2.0, 5.0}) {
            const double step = multiple * magnitude;
            if (step < finest * (1 - 1e-9)) continue;
            const double first = std::floor(lo / step), last = std::ceil(hi / step);
            if (last - first > kMaxIntervals) continue;
            Scale scale;
            scale.min = first * step, scale.max = last * step, scale.step = step;
            scale.intervals = std::max(1, int(last - first));
            if (scale.intervals == 1 && !(last > first)) scale.max = scale.min + step;
            if (!std::isfinite(scale.min) || !std::isfinite(scale.max)) return scales;
            scale.format = LabelFormat(step, largest);
            scales.push_back(scale);
            if (scale.intervals == 1 || step >= span) return scales;
        }
    }
    return scales;
}

// The box Qt Charts gives an axis label (it lays labels out as rich text items).
QSizeF LabelBox(const QFont& font, const QString& text) {
    static QGraphicsTextItem* item = new QGraphicsTextItem;
    item->setFont(font);
    item->setHtml(text);
    return item->boundingRect().size();
}

// Qt Charts gives each label of an axis the axis' length over the number of ticks, less a padding
// on both sides, and cuts a label that does not fit it to "...".
constexpr double kLabelPadding = 4.0;

// The finest scale whose labels fit, each whole, with a gap, in a `length` pixels long axis; the
// coarsest when none does.
Scale FittingScale(const std::vector<Scale>& scales, const QFont& font, double length, bool vertical) {
    const double gap = vertical ? 2.0 : QFontMetricsF(font).averageCharWidth();
    for (const Scale& scale : scales) {
        double needed = 0;
        for (int i = 0; i <= scale.intervals; ++i) {
            const QSizeF box = LabelBox(font, scale.Label(i));
            needed = std::max(needed, vertical ? box.height() : box.width());
        }
        if (length / (scale.intervals + 1) - 2 * kLabelPadding >= needed + gap) return scale;
    }
    return scales.back();
}

void ApplyScale(QValueAxis& axis, const Scale& scale) {
    double min = scale.min, max = scale.max;
    // Qt Charts places the ticks at min + i * (max - min) / intervals; where zero lies inside,
    // rounding may give it a tiny negative value, labelled "-0". A shift far below a pixel, and
    // far above that rounding, keeps every tick at or above its value.
    if (scale.format.endsWith('f') && min < 0 && max > 0) min += scale.step * 1e-10, max += scale.step * 1e-10;
    if (axis.min() != min || axis.max() != max) axis.setRange(min, max);
    axis.setTickType(QValueAxis::TicksFixed);
    if (axis.tickCount() != scale.intervals + 1) axis.setTickCount(scale.intervals + 1);
    if (axis.labelFormat() != scale.format) axis.setLabelFormat(scale.format);
}

constexpr double kFullHeight = 260;

// An axis title in the largest font, down to 6 points, in which it fits along its axis.
void FitTitle(QAbstractAxis& axis, const QFont& base, double length) {
    QFont font = base;
    for (double points = base.pointSizeF(); points > 6.0; points -= 1) {
        font.setPointSizeF(points);
        if (QFontMetricsF(font).horizontalAdvance(axis.titleText()) + 8 <= length) break;
        font.setPointSizeF(points - 1);
    }
    if (axis.titleFont() != font) axis.setTitleFont(font);
}

// The legend: one entry per named curve, a piece of the curve's line in its pen followed by its
// text, in a grid of equal cells below the plot or in columns beside it.
struct LegendLayout {
    QFont font;
    bool beside = false;
    int columns = 1, rows = 1;
    QSizeF cell, sample;
    bool numbersOnly = false;  // each entry shows only its curve's number
    QSizeF Size() const { return {columns * cell.width(), rows * cell.height()}; }
};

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
    layout.sample = QSizeF(std::round(std::max(28.0, 2.5 * em)), em);
    layout.cell = QSizeF(std::ceil(layout.sample.width() + 2 * em + widest), std::ceil(1.3 * em));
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

// The layout that keeps every entry whole and leaves the plot at least half of the room each way:
// the entries' texts in the largest font that does it, down to 7 points; else only the curve
// numbers (the texts after their last ": "), down to 6 points; else the curve numbers in 6 points,
// leaving the plot the largest area there is.
LegendLayout ChooseLegend(const QStringList& texts, const QFont& base, QSizeF room) {
    QStringList numbers;
    for (const QString& text : texts) {
        const qsizetype colon = text.lastIndexOf(QStringLiteral(": "));
        numbers.append(colon < 0 ? text : text.mid(colon + 2));
    }
    const double largest = base.pointSizeF() > 0 ? base.pointSizeF() : 9.0;
    QFont font = base;
    for (const auto& [shown, smallest] : {std::pair{&texts, 7.0}, {&numbers, 6.0}}) {
        for (double points = largest; points >= smallest; points -= 1) {
            font.setPointSizeF(points);
            if (auto layout = LayLegend(*shown, font, room, false)) {
                layout->numbersOnly = shown == &numbers;
                return *layout;
            }
        }
    }
    font.setPointSizeF(6.0);
    LegendLayout layout = *LayLegend(numbers, font, room, true);
    layout.numbersOnly = true;
    return layout;
}

class LegendItem : public QGraphicsItem {
public:
    struct Entry {
        QString text;
        QString number;  // the curve's number: the text after its last ": "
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
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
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
                              Qt::AlignLeft | Qt::AlignVCenter, layout.numbersOnly ? entries[i].number : entries[i].text);
        }
        painter->restore();
    }
};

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

void ReduceCurve(const double* x, const double* y, std::size_t n, double xMin, double xMax, int columns,
                 std::vector<double>& outX, std::vector<double>& outY) {
    outX.clear();
    outY.clear();
    if (n == 0) return;
    if (columns < 1) columns = 1;
    if (n <= std::size_t(columns)) {
        outX.assign(x, x + n);
        outY.assign(y, y + n);
        return;
    }
    outX.reserve(std::size_t(columns) * 4);
    outY.reserve(std::size_t(columns) * 4);
    const double span = xMax - xMin;
    const double scale = span > 0 ? columns / span : 0.0;
    auto columnOf = [&](double v) {
        if (!(scale > 0) || !std::isfinite(v)) return 0;
        const double c = std::floor((v - xMin) * scale);
        return c < 0 ? 0 : c >= columns ? columns - 1 : int(c);
    };
    auto emitRun = [&](std::size_t first, std::size_t low, std::size_t high, std::size_t last) {
        std::size_t kept[4] = {first, std::min(low, high), std::max(low, high), last};
        std::size_t previous = std::numeric_limits<std::size_t>::max();
        for (std::size_t i : kept) {
            if (i == previous) continue;
            outX.push_back(x[i]);
            outY.push_back(y[i]);
            previous = i;
        }
    };
    std::size_t first = 0, low = 0, high = 0;
    int column = columnOf(x[0]);
    for (std::size_t i = 1; i < n; ++i) {
        const int c = columnOf(x[i]);
        if (c != column) {
            emitRun(first, low, high, i - 1);
            first = low = high = i;
            column = c;
            continue;
        }
        if (y[i] < y[low]) low = i;
        if (y[i] > y[high]) high = i;
    }
    emitRun(first, low, high, n - 1);
}

struct CChart::Impl {
    // The X and Y data, read where the caller keeps them.
    struct Data {
        const double* values = nullptr;
        std::size_t count = 0;
    };
    QPointer<ChartView> view;
    QChart* chart = nullptr;
    QValueAxis* axisX = nullptr;
    QValueAxis* axisY = nullptr;
    LegendItem* legend = nullptr;
    QMargins margins;  // the chart's own margins, around the legend's room
    // The fonts of the chart's texts at full size: a chart shorter than kFullHeight draws them
    // smaller, so that the titles and both axes keep room for their texts whole.
    QFont mainFont, titleFont, labelFont;
    bool fontsTaken = false;
    ui::CWnd* parent = nullptr;
    std::map<int, int> ints;
    std::map<int, Data> data;
    std::map<int, std::vector<double>> doubles;
    std::map<int, std::vector<int>> intArrays;
    std::map<int, std::vector<std::string>> textArrays;
    std::map<int, int> arrayCounts;
    std::map<int, std::string> texts;

    // What was applied: the curves (offset and length in the data), their series, the data's range.
    std::vector<std::pair<std::size_t, std::size_t>> curves;
    std::vector<QLineSeries*> series;
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    // The pixel columns the drawn curves were reduced to: the first column's X value, the last's
    // end, their number.
    double reducedFrom = 0, reducedTo = 0;
    int columns = 0;
    std::vector<int> drawn;

    std::string Text(int p) const {
        auto it = texts.find(p);
        return it == texts.end() ? std::string() : it->second;
    }
    Data Values(int p) const {
        auto it = data.find(p);
        return it == data.end() ? Data() : it->second;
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
    void LayOut();
    void ReduceToPlotArea();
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

    const Data xs = Values(PEP_faXDATA), ys = Values(PEP_faYDATA);
    const std::size_t total = std::min(xs.count, ys.count);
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
        curves.emplace_back(offset, kept);
        offset += n;
    }

    xMin = std::numeric_limits<double>::infinity(), xMax = -xMin;
    yMin = xMin, yMax = -xMin;
    for (const auto& [first, n] : curves) {
        for (std::size_t i = first; i < first + n; ++i) {
            const double x = xs.values[i], y = ys.values[i];
            if (std::isfinite(x)) xMin = std::min(xMin, x), xMax = std::max(xMax, x);
            if (std::isfinite(y)) yMin = std::min(yMin, y), yMax = std::max(yMax, y);
        }
    }
    if (!(xMin <= xMax)) xMin = 0, xMax = 1;
    if (!(yMin <= yMax)) yMin = 0, yMax = 1;
    if (xMin == xMax) xMin -= 0.5, xMax += 0.5;
    if (yMin == yMax) yMin -= 1, yMax += 1;

    axisX = new QValueAxis;
    axisY = new QValueAxis;
    if (!fontsTaken) mainFont = chart->titleFont(), titleFont = axisX->titleFont(), labelFont = axisX->labelsFont();
    fontsTaken = true;
    axisX->setTitleText(Q(Text(PEP_szXAXISLABEL)));
    axisY->setTitleText(Q(Text(PEP_szYAXISLABEL)));
    axisX->setRange(xMin, xMax);
    axisY->setRange(yMin, yMax);
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);

    // Qt Charts lays out a line series' path each time its points, its axes or the plot area
    // change: the series are added and attached while they are empty, the chart is laid out, and
    // only then does each receive its points, so that each curve is laid out once.
    const std::vector<std::string>& labels = textArrays[PEP_szaSUBSETLABELS];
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
            const QString text = s->name();
            const qsizetype colon = text.lastIndexOf(QStringLiteral(": "));
            legend->entries.push_back({text, colon < 0 ? text : text.mid(colon + 2), s->pen()});
        }
        series.push_back(s);
    }
    // The chart's own legend could only cut what does not fit; the chart draws its own.
    chart->legend()->setVisible(false);
    legend->setVisible(!legend->entries.empty());

    const QString main = Q(Text(PEP_szMAINTITLE)).toHtmlEscaped();
    const QString sub = Q(Text(PEP_szSUBTITLE)).toHtmlEscaped();
    QString title = main.isEmpty() ? QString() : QStringLiteral("<b>%1</b>").arg(main);
    if (!sub.isEmpty()) title += (title.isEmpty() ? QString() : QStringLiteral("<br>")) + sub;
    chart->setTitle(title);
    Relayout();
}

// Fits the legend, the axes' scales and the curves' reduction to the chart's present size.
void CChart::Impl::Relayout() {
    if (!chart || !axisX || !axisY) return;
    const QSizeF size = chart->size();
    const double scale = std::clamp(size.height() / kFullHeight, 0.75, 1.0);
    auto scaled = [scale](QFont font) {
        font.setPointSizeF(std::round(font.pointSizeF() * scale * 4) / 4);
        return font;
    };
    const QFont labels = scaled(labelFont), titles = scaled(titleFont);
    if (chart->titleFont() != scaled(mainFont)) chart->setTitleFont(scaled(mainFont));
    for (QValueAxis* axis : {axisX, axisY})
        if (axis->labelsFont() != labels) axis->setLabelsFont(labels);
    QMargins reserved = margins;
    if (legend->isVisible()) {
        QStringList names;
        for (const auto& entry : legend->entries) names.append(entry.text);
        const QSizeF room(std::max(1.0, size.width() - margins.left() - margins.right()),
                          std::max(1.0, size.height() - margins.top() - margins.bottom()));
        legend->SetLayout(ChooseLegend(names, chart->legend()->font(), room));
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

    // The labels' widths on the Y axis decide the plot's width, and with it the X axis' scale:
    // until the plot area stays as it is.
    const std::vector<Scale> xScales = RoundScales(xMin, xMax), yScales = RoundScales(yMin, yMax);
    LayOut();
    for (int pass = 0; pass < 3; ++pass) {
        const QRectF area = chart->plotArea();
        FitTitle(*axisX, titles, area.width());
        FitTitle(*axisY, titles, area.height());
        if (!xScales.empty()) ApplyScale(*axisX, FittingScale(xScales, axisX->labelsFont(), area.width(), false));
        if (!yScales.empty()) ApplyScale(*axisY, FittingScale(yScales, axisY->labelsFont(), area.height(), true));
        LayOut();
        if (chart->plotArea() == area) break;
    }
    ReduceToPlotArea();
}

// Each curve reaches Qt Charts as the first, smallest, largest and last of its samples in each
// pixel column of the plot area, columns counted from the device's pixel edges.
void CChart::Impl::ReduceToPlotArea() {
    const QRectF area = chart->plotArea();
    const double span = axisX->max() - axisX->min();
    if (!(area.width() > 0) || !(span > 0)) return;
    const double perPixel = span / area.width();
    const double left = std::floor(area.left());
    const int count = std::max(1, int(std::ceil(area.right()) - left));
    const double from = axisX->min() - (area.left() - left) * perPixel;
    const double to = from + count * perPixel;
    if (count == columns && from == reducedFrom && to == reducedTo && drawn.size() == curves.size()) return;
    columns = count, reducedFrom = from, reducedTo = to;
    drawn.clear();
    const Data xs = Values(PEP_faXDATA), ys = Values(PEP_faYDATA);
    std::vector<double> rx, ry;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const auto [first, n] = curves[c];
        if (n == 0) {
            series[c]->clear();
            drawn.push_back(0);
            continue;
        }
        ReduceCurve(xs.values + first, ys.values + first, n, from, to, count, rx, ry);
        QList<QPointF> points;
        points.reserve(qsizetype(rx.size()));
        for (std::size_t i = 0; i < rx.size(); ++i) points.append(QPointF(rx[i], ry[i]));
        series[c]->replace(points);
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
    view->setChart(m_impl->chart);
    // The chart takes whatever size its pane has: its layout's minimum would keep it larger.
    m_impl->chart->setMinimumSize(1, 1);
    m_impl->chart->resize(view->size());
    m_impl->margins = QMargins(8, 8, 8, 8);
    m_impl->chart->setMargins(m_impl->margins);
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
        m_impl->data[property] = {values, std::size_t(count)};
    } else {
        m_impl->doubles[property].assign(values, values + count);
    }
    m_impl->arrayCounts[property] = count;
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
        return std::vector<double>(data->second.values, data->second.values + data->second.count);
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

std::vector<std::string> CChart::DrawnLegends() const {
    std::vector<std::string> names;
    m_impl->Build();
    const LegendItem* legend = m_impl->legend;
    if (!legend || !legend->isVisible()) return names;
    for (const auto& entry : legend->entries) names.push_back(S(legend->layout.numbersOnly ? entry.number : entry.text));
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
    return axes.isEmpty() ? std::string() : S(axes.first()->titleText());
}

std::string CChart::DrawnYTitle() const {
    m_impl->Build();
    if (!m_impl->chart) return {};
    const auto axes = m_impl->chart->axes(Qt::Vertical);
    return axes.isEmpty() ? std::string() : S(axes.first()->titleText());
}

QWidget* CChart::GetSafeHwnd() const {
    m_impl->Build();
    return m_impl->view.data();
}

}  // namespace chart
