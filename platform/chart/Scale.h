// The axes' scales: round steps that span the data, their labels, and the finest scale whose labels
// fit an axis in a given font. Pure functions of the numbers and of the font's metrics.
//
// A scale is kept as whole numbers: its ticks are the multiples first, first + 1, ... of a step of
// 1, 2 or 5 times a power of ten. Each label is written from those whole numbers, so it is exact at
// any magnitude (zero reads "0", never a rounding residue), and a tick beyond the largest double
// still has its label. The chart draws an axis in steps from its first tick (tick i at i), so that
// Qt Charts only ever works with ranges of a few units, whatever the magnitude of the data.
#pragma once

#include <QtCore/QString>
#include <QtGui/QFont>

#include <vector>

namespace chart {

struct Scale {
    int mantissa = 1;       // the step is mantissa x 10^exponent; mantissa is 1, 2 or 5
    int exponent = 0;
    long long first = 0;    // the first tick is first x step
    int intervals = 1;      // the ticks are first, first + 1, ..., first + intervals (times the step)
    bool exponentForm = false;  // the labels are written as d.ddde+XX rather than in fixed notation

    // The label of tick i, in as few digits as it needs: no trailing zeros, "0" for zero.
    QString Label(int i) const;
    // Where a value lies on the axis, in steps from the first tick.
    double Position(double value) const;
    // The value at a position on the axis; beyond the largest double, that double with its sign.
    double Value(double position) const;

    double fivePower = 1;  // 5^exponent, with which both of the above stay exact at any magnitude

    bool operator==(const Scale&) const = default;
};

// At most this many intervals, and labels of at most this many significant digits: a value that
// needs more takes the exponent form, and no step is finer than the digits can tell apart.
constexpr int kMaxIntervals = 10;
constexpr int kMaxDigits = 8;

// The round scales (steps of 1, 2 or 5 times a power of ten) whose ticks span the finite range
// [lo, hi], from the finest of at most kMaxIntervals steps to the coarsest of one. An end of the
// data that falls on a tick but for the rounding of binary fractions ends the scale there. A
// range of one value spans one unit of its leading digit on either side (0 spans -1 to 1). Empty
// where lo or hi is not finite or lo > hi.
std::vector<Scale> RoundScales(double lo, double hi);

// The room an axis gives its labels, in pixels.
struct AxisRoom {
    // The plot's length along the axis: neighbouring labels lie length / intervals apart.
    double length = 0;
    // Qt Charts cuts each label to the axis' whole length over the number of its labels (the
    // ticks and one more), less a padding on both sides.
    double share = 0;
    // The widest label the room across the axis holds (the Y axis' labels stand side by side
    // with its title in at most a share of the chart's width).
    double across = 1e9;
};

// The box Qt Charts gives a label of this text in this font.
QSizeF LabelBox(const QFont& font, const QString& text);

// The finest scale whose labels fit, each whole, with a gap, in the room; the coarsest when none
// does.
Scale FittingScale(const std::vector<Scale>& scales, const QFont& font, const AxisRoom& room, bool vertical);

}  // namespace chart
