#include "platform/chart/Scale.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace chart {

namespace {

// v / 10^e without leaving the doubles' range on the way: 10^e = 5^e x 2^e, and 5^e is an ordinary
// double for every exponent a double or its steps can have, while the power of two is exact.
double InTensOf(double v, int e, double fivePower) { return std::ldexp(v / fivePower, -e); }
double InTensOf(double v, int e) { return InTensOf(v, e, std::pow(5.0, e)); }

// The power of ten of v's leading digit (v > 0).
int LeadingExponent(double v) {
    int e = int(std::floor(std::log10(v)));
    if (InTensOf(v, e) >= 10) ++e;
    if (InTensOf(v, e) < 1) --e;
    return e;
}

// The whole number nearest q where q lies within rounding of it, `resolution` being the spacing
// of the doubles near the value in the same units; otherwise floor or ceiling.
double SnapFloor(double q, double resolution) {
    const double r = std::round(q);
    const double rounding = std::max({1e-9, 16 * std::numeric_limits<double>::epsilon() * std::abs(q), 4 * resolution});
    return std::abs(q - r) <= rounding ? r : std::floor(q);
}
double SnapCeil(double q, double resolution) { return -SnapFloor(-q, resolution); }

int IntegerDigits(long long n, int exponent) {
    const int digits = int(std::to_string(n < 0 ? -n : n).size());
    return std::max(1, digits + exponent);
}

}  // namespace

std::string Scale::Label(int i) const {
    const long long n = (first + i) * mantissa;
    if (n == 0) return "0";
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string text = n < 0 ? "-" : "";
    if (exponentForm) {
        const int power = exponent + int(digits.size()) - 1;
        digits.erase(digits.find_last_not_of('0') + 1);
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        const std::string e = std::to_string(std::abs(power));
        text += std::string(power < 0 ? "e-" : "e+") + (e.size() < 2 ? "0" : "") + e;
    } else if (exponent >= 0) {
        text += digits + std::string(std::size_t(exponent), '0');
    } else {
        const std::size_t decimals = std::size_t(-exponent);
        if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
        std::string whole = digits.substr(0, digits.size() - decimals), fraction = digits.substr(digits.size() - decimals);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += whole + (fraction.empty() ? "" : "." + fraction);
    }
    return text;
}

double Scale::Position(double value) const { return InTensOf(value, exponent, fivePower) / mantissa - double(first); }

double Scale::Value(double position) const {
    const double value = std::ldexp((position + double(first)) * mantissa * fivePower, exponent);
    constexpr double largest = std::numeric_limits<double>::max();
    return std::clamp(value, -largest, largest);
}

std::vector<Scale> RoundScales(double lo, double hi) {
    std::vector<Scale> scales;
    if (!std::isfinite(lo) || !std::isfinite(hi) || lo > hi) return scales;
    // The range in units of the largest value's leading digit: a few units at most, whatever
    // the magnitude.
    const double largest = std::max(std::abs(lo), std::abs(hi));
    const int lead = largest > 0 ? LeadingExponent(largest) : 0;
    double low = InTensOf(lo, lead), high = InTensOf(hi, lead);
    if (lo == hi) low -= 1, high += 1;
    const double span = high - low;
    const int finest = -(kMaxDigits - 1);
    const int start = span > 0 ? std::max(finest, int(std::floor(std::log10(span / kMaxIntervals)))) : finest;
    for (int power = start; power <= 2; ++power) {
        for (int mantissa : {1, 2, 5}) {
            const double step = mantissa * std::pow(10.0, power);
            // Below the normal doubles, the samples are rounded to multiples of the smallest one.
            const double resolution = InTensOf(std::numeric_limits<double>::denorm_min(), lead) / step;
            const double first = SnapFloor(low / step, resolution), last = SnapCeil(high / step, resolution);
            // Each coarser scale has fewer intervals, down to one, or two about zero.
            if (last - first > kMaxIntervals || (!scales.empty() && last - first >= scales.back().intervals)) continue;
            Scale scale;
            scale.mantissa = mantissa;
            scale.exponent = lead + power;
            scale.fivePower = std::pow(5.0, scale.exponent);
            scale.first = (long long)first;
            scale.intervals = std::max(1, int(last - first));
            const long long ends = std::max(std::abs(scale.first), std::abs(scale.first + scale.intervals)) * mantissa;
            scale.exponentForm = IntegerDigits(ends, scale.exponent) + std::max(0, -scale.exponent) > kMaxDigits;
            scales.push_back(scale);
            if (scale.intervals == 1 || (scale.intervals == 2 && scale.first == -1)) return scales;
        }
    }
    return scales;
}

bool ScaleFits(const Scale& scale, const TextMetrics& metrics, const Font& font, const AxisRoom& room, bool vertical) {
    const double gap = vertical ? 2.0 : metrics.Width(font, "0");
    const double height = metrics.Height(font);
    double widest = 0;
    for (int i = 0; i <= scale.intervals; ++i) widest = std::max(widest, metrics.Width(font, scale.Label(i)));
    const double along = vertical ? height : widest, across = vertical ? widest : height;
    return room.length / scale.intervals >= along + gap && across <= room.across;
}

Scale FittingScale(const std::vector<Scale>& scales, const TextMetrics& metrics, const Font& font, const AxisRoom& room,
                   bool vertical) {
    for (const Scale& scale : scales)
        if (ScaleFits(scale, metrics, font, room, vertical)) return scale;
    return scales.back();
}

}  // namespace chart
