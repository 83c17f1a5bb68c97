#include "platform/chart/Scale.h"

#include <QtGui/QFontMetricsF>
#include <QtWidgets/QGraphicsTextItem>

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

int Exponent(double v) { return int(std::floor(std::log10(v) + 1e-9)); }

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

}  // namespace

QString LabelFormat(double step, double largest) {
    const int decimals = std::max(0, -Exponent(step));
    const int whole = largest >= 1 ? Exponent(largest) + 1 : 1;
    if (whole + decimals <= kMaxDigits) return QStringLiteral("%.%1f").arg(decimals);
    return QStringLiteral("%.%1e").arg(std::clamp(Exponent(largest) - Exponent(step), 0, kMaxDigits - 1));
}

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

}  // namespace chart
