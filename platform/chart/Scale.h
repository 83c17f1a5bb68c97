// The axes' scales: round steps that span the data, the labels' format, and the finest scale
// whose labels fit an axis of a given length in a given font.
#pragma once

#include <QtCore/QString>
#include <QtGui/QFont>

#include <vector>

namespace chart {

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

// The label format of a scale of this step whose largest value in magnitude is `largest`: fixed
// decimals while its labels need at most kMaxDigits digits, else the exponent form.
QString LabelFormat(double step, double largest);

// The round scales (steps of 1, 2 or 5 times a power of ten) whose ticks span [lo, hi], from the
// finest of at most kMaxIntervals steps to the coarsest of one; empty where the values are too
// far out for such a scale.
std::vector<Scale> RoundScales(double lo, double hi);

// The finest scale whose labels fit, each whole, with a gap, in a `length` pixels long axis; the
// coarsest when none does.
Scale FittingScale(const std::vector<Scale>& scales, const QFont& font, double length, bool vertical);

}  // namespace chart
