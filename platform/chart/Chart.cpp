#include "platform/chart/Chart.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPen>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsLayout>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "platform/ui/Services.h"

namespace chart {

namespace {

QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
std::string S(const QString& text) { return text.toUtf8().toStdString(); }

// The curves' colours: Petroff's ten-colour sequence for accessible charts, chosen to stay apart
// for viewers with any of the common colour-vision deficiencies. Curves past the tenth take the
// colours again, each round of ten with another line style.
constexpr QRgb kCurveColours[] = {0x3f90da, 0xffa90e, 0xbd1f01, 0x94a4a2, 0x832db6,
                                  0xa96b59, 0xe76300, 0xb9ac70, 0x717581, 0x92dadd};
constexpr std::size_t kColourCount = std::size(kCurveColours);
constexpr Qt::PenStyle kCurveStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                         Qt::DashDotDotLine};

QPen CurvePen(QPen pen, std::size_t curve) {
    pen.setColor(QColor(kCurveColours[curve % kColourCount]));
    pen.setStyle(kCurveStyles[(curve / kColourCount) % std::size(kCurveStyles)]);
    return pen;
}

// An axis from a multiple of a round step (1, 2 or 5 times a power of ten) at or below the
// smallest value to one at or above the largest, in at most kMaxIntervals steps, with a tick at
// each multiple and labels showing the step's decimals. Keeps the plain range and Qt's ticks
// where the values are too far out for such a scale.
constexpr int kMaxIntervals = 10;

void SetRoundScale(QValueAxis& axis, double lo, double hi) {
    axis.setRange(lo, hi);
    const double span = hi - lo;
    if (!std::isfinite(span) || !(span > 0)) return;
    double magnitude = std::pow(10.0, std::floor(std::log10(span / kMaxIntervals)));
    while (magnitude > 0 && std::isfinite(magnitude)) {
        for (double multiple : {1.0, 2.0, 5.0}) {
            const double step = multiple * magnitude;
            const double first = std::floor(lo / step), last = std::ceil(hi / step);
            if (last - first > kMaxIntervals) continue;
            double min = first * step, max = last * step;
            if (!(last > first) || !std::isfinite(min) || !std::isfinite(max)) return;
            // Qt Charts places the ticks at min + i * (max - min) / intervals; where zero lies
            // inside, rounding may give it a tiny negative value, labelled "-0". A shift far
            // below a pixel, and far above that rounding, keeps every tick at or above its value.
            if (first < 0 && last > 0) min += step * 1e-10, max += step * 1e-10;
            axis.setRange(min, max);
            axis.setTickType(QValueAxis::TicksFixed);
            axis.setTickCount(int(last - first) + 1);
            const int decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
            axis.setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
            return;
        }
        magnitude *= 10;
    }
}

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
    QPointer<QChartView> view;
    QChart* chart = nullptr;
    ui::CWnd* parent = nullptr;
    std::map<int, int> ints;
    std::map<int, std::vector<double>> doubles;
    std::map<int, std::vector<int>> intArrays;
    std::map<int, std::vector<std::string>> textArrays;
    std::map<int, int> arrayCounts;
    std::map<int, std::string> texts;
    int columns = 0;  // the pixel columns the drawn curves were reduced to
    std::vector<int> drawn;

    int Width() const { return view ? std::max(1, view->width()) : 1; }
    std::string Text(int p) const {
        auto it = texts.find(p);
        return it == texts.end() ? std::string() : it->second;
    }
    void Rebuild(int width);
    void LayOut();
};

void CChart::Impl::Rebuild(int width) {
    if (!chart) return;
    columns = std::max(1, width);
    drawn.clear();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }

    const std::vector<double>& xs = doubles[PEP_faXDATA];
    const std::vector<double>& ys = doubles[PEP_faYDATA];
    const std::size_t total = std::min(xs.size(), ys.size());
    const int curves = std::max(0, ints.count(PEP_nSUBSETS) ? ints[PEP_nSUBSETS] : 0);
    std::vector<std::size_t> lengths;
    if (auto it = intArrays.find(PEP_naSUBSETPOINTS); it != intArrays.end()) {
        for (int n : it->second) lengths.push_back(std::size_t(std::max(0, n)));
    } else {
        const int each = ints.count(PEP_nPOINTS) ? std::max(0, ints[PEP_nPOINTS]) : 0;
        lengths.assign(std::size_t(curves), std::size_t(each));
    }
    lengths.resize(std::min(lengths.size(), std::size_t(curves)));

    double xMin = std::numeric_limits<double>::infinity(), xMax = -xMin;
    double yMin = xMin, yMax = -xMin;
    std::size_t used = 0;
    for (std::size_t n : lengths) used += n;
    used = std::min(used, total);
    for (std::size_t i = 0; i < used; ++i) {
        if (std::isfinite(xs[i])) xMin = std::min(xMin, xs[i]), xMax = std::max(xMax, xs[i]);
        if (std::isfinite(ys[i])) yMin = std::min(yMin, ys[i]), yMax = std::max(yMax, ys[i]);
    }
    if (!(xMin <= xMax)) xMin = 0, xMax = 1;
    if (!(yMin <= yMax)) yMin = 0, yMax = 1;
    if (xMin == xMax) xMin -= 0.5, xMax += 0.5;
    if (yMin == yMax) yMin -= 1, yMax += 1;

    auto* axisX = new QValueAxis;
    auto* axisY = new QValueAxis;
    axisX->setTitleText(Q(Text(PEP_szXAXISLABEL)));
    axisY->setTitleText(Q(Text(PEP_szYAXISLABEL)));
    SetRoundScale(*axisX, xMin, xMax);
    SetRoundScale(*axisY, yMin, yMax);
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);

    // Qt Charts lays out a line series' path (and strokes its outline) each time its points, its
    // axes or the plot area change: the series are added and attached while they are empty, the
    // chart is laid out, and only then does each receive its points, so that each curve is laid
    // out once.
    const std::vector<std::string>& labels = textArrays[PEP_szaSUBSETLABELS];
    std::vector<QLineSeries*> series;
    bool anyName = false;
    for (std::size_t c = 0; c < lengths.size(); ++c) {
        auto* s = new QLineSeries;
        const std::string name = c < labels.size() ? labels[c] : std::string();
        s->setName(Q(name));
        anyName = anyName || !name.empty();
        chart->addSeries(s);
        s->setPen(CurvePen(s->pen(), c));
        s->attachAxis(axisX);
        s->attachAxis(axisY);
        for (QLegendMarker* marker : chart->legend()->markers(s)) marker->setVisible(!name.empty());
        series.push_back(s);
    }
    chart->legend()->setVisible(anyName);
    // Below the chart while the legend texts fit in one row; else a column at the right, as Qt
    // Charts would cut every text of a row that does not fit.
    const QFontMetricsF metrics(chart->legend()->font());
    double row = 2 * metrics.height();
    for (const QLineSeries* s : series) {
        if (!s->name().isEmpty()) row += metrics.horizontalAdvance(s->name()) + 1.5 * metrics.height() + 16;
    }
    chart->legend()->setAlignment(row <= width ? Qt::AlignBottom : Qt::AlignRight);
    // Each legend entry drawn as a piece of its curve's line, in its colour and style.
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);

    const QString main = Q(Text(PEP_szMAINTITLE)).toHtmlEscaped();
    const QString sub = Q(Text(PEP_szSUBTITLE)).toHtmlEscaped();
    QString title = main.isEmpty() ? QString() : QStringLiteral("<b>%1</b>").arg(main);
    if (!sub.isEmpty()) title += (title.isEmpty() ? QString() : QStringLiteral("<br>")) + sub;
    chart->setTitle(title);
    LayOut();

    std::vector<double> rx, ry;
    std::size_t offset = 0;
    for (std::size_t c = 0; c < lengths.size(); ++c) {
        const std::size_t n = offset >= total ? 0 : std::min(lengths[c], total - offset);
        ReduceCurve(xs.data() + offset, ys.data() + offset, n, xMin, xMax, columns, rx, ry);
        offset += lengths[c];
        QList<QPointF> points;
        points.reserve(qsizetype(rx.size()));
        for (std::size_t i = 0; i < rx.size(); ++i) points.append(QPointF(rx[i], ry[i]));
        series[c]->replace(points);
        drawn.push_back(int(points.size()));
    }
}

void CChart::Impl::LayOut() {
    // The chart and its legend lay themselves out through posted layout requests.
    QCoreApplication::sendPostedEvents(chart->legend(), QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(chart, QEvent::LayoutRequest);
    if (chart->legend()->layout()) chart->legend()->layout()->activate();
    if (chart->layout()) chart->layout()->activate();
}

CChart::CChart() : m_impl(std::make_unique<Impl>()) {}

CChart::~CChart() { Destroy(); }

bool CChart::Create(int, int, const ui::CRect& rect, ui::CWnd* parent, int) {
    Destroy();
    QWidget* parentWidget = parent ? parent->GetSafeHwnd() : nullptr;
    if (parent && !parentWidget) return false;
    auto* view = new QChartView(parentWidget);
    view->setGeometry(rect.left, rect.top, std::max(1, rect.Width()), std::max(1, rect.Height()));
    view->setRenderHint(QPainter::Antialiasing, true);
    view->setFrameStyle(QFrame::NoFrame);
    m_impl->chart = new QChart;
    m_impl->chart->setBackgroundRoundness(0);
    view->setChart(m_impl->chart);
    m_impl->view = view;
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
    m_impl->doubles[property].assign(values, values + count);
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

void CChart::Apply() { m_impl->Rebuild(m_impl->Width()); }

void CChart::ResetImage(int, int) {
    if (m_impl->view) m_impl->view->viewport()->update();
}

void CChart::SendMessage(int message, long, long) {
    if (message != PEWM_FITTOPARENT || !m_impl->view) return;
    QWidget* parent = m_impl->view->parentWidget();
    if (!parent) return;
    m_impl->view->setGeometry(parent->rect());
    // Curves reduced for a narrower chart are drawn again at the new width.
    if (m_impl->Width() != m_impl->columns && m_impl->chart && !m_impl->drawn.empty()) m_impl->Rebuild(m_impl->Width());
}

QImage CChart::Render(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    Impl& d = *m_impl;
    if (!d.chart) return image;
    const QSizeF size = d.chart->size();
    const int columns = d.columns;
    d.chart->resize(width, height);
    if (columns != width && !d.drawn.empty()) d.Rebuild(width);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    d.LayOut();
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        d.chart->scene()->render(&painter, QRectF(0, 0, width, height),
                                 QRectF(d.chart->pos(), QSizeF(width, height)));
    }
    d.chart->resize(size);
    if (columns != d.columns && columns > 0) d.Rebuild(columns);
    if (d.chart->layout()) d.chart->layout()->activate();
    return image;
}

void CChart::CopyToClipboard(int width, int height) {
    if (!m_impl->chart) return;
    const QImage image = Render(std::max(1, width / 5), std::max(1, height / 5));
    ui::CurrentDesktop().SetClipboardImage(image);
}

std::vector<int> CChart::DrawnPointCounts() const { return m_impl->drawn; }

std::vector<std::string> CChart::DrawnLegends() const {
    std::vector<std::string> names;
    if (!m_impl->chart) return names;
    for (QAbstractSeries* s : m_impl->chart->series()) names.push_back(S(s->name()));
    return names;
}

std::string CChart::DrawnTitle() const { return m_impl->chart ? S(m_impl->chart->title()) : std::string(); }

std::string CChart::DrawnXTitle() const {
    if (!m_impl->chart) return {};
    const auto axes = m_impl->chart->axes(Qt::Horizontal);
    return axes.isEmpty() ? std::string() : S(axes.first()->titleText());
}

std::string CChart::DrawnYTitle() const {
    if (!m_impl->chart) return {};
    const auto axes = m_impl->chart->axes(Qt::Vertical);
    return axes.isEmpty() ? std::string() : S(axes.first()->titleText());
}

QWidget* CChart::GetSafeHwnd() const { return m_impl->view.data(); }

}  // namespace chart
