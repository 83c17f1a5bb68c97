// The axes' scales: round steps that span the data, their labels, and the finest scale whose labels
// fit an axis in a given font. Pure functions of the numbers and of the font's metrics (no Qt).
//
// A scale is kept as whole numbers: its ticks are the multiples first, first + 1, ... of a step of
// 1, 2 or 5 times a power of ten. Each label is written from those whole numbers, so it is exact at
// any magnitude (zero reads "0", never a rounding residue), and a tick beyond the largest double
// still has its label. The chart draws an axis in steps from its first tick (tick i at i), so that
// Qt Charts only ever works with ranges of a few units, whatever the magnitude of the data.
#pragma once

#include <string>
#include <vector>

#include "platform/chart/TextMetrics.h"

namespace chart {

struct Scale {
    int mantissa = 1;       // the step is mantissa x 10^exponent; mantissa is 1, 2 or 5
    int exponent = 0;
    long long first = 0;    // the first tick is first x step
    int intervals = 1;      // the ticks are first, first + 1, ..., first + intervals (times the step)
    bool exponentForm = false;  // the labels are written as d.ddde+XX rather than in fixed notation

    // The label of tick i, in as few digits as it needs: no trailing zeros, "0" for zero.
    std::string Label(int i) const;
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
    // The widest label the room across the axis holds.
    double across = 1e9;
};

// Whether the labels of a scale fit the room, each whole and apart from its neighbours: by a gap of
// 2 pixels one above the other, of a digit's width side by side.
bool ScaleFits(const Scale& scale, const TextMetrics& metrics, const Font& font, const AxisRoom& room, bool vertical);

// The finest scale whose labels fit the room; the coarsest when none does.
Scale FittingScale(const std::vector<Scale>& scales, const TextMetrics& metrics, const Font& font, const AxisRoom& room,
                   bool vertical);

}  // namespace chart
