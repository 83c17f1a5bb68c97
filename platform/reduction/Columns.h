// Where X values lie among a plot's pixel columns (or a summary's buckets).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/reduction/CurveReduction.h"

namespace chart {

namespace reduction {

inline constexpr double kInf = std::numeric_limits<double>::infinity();

// The value at `t` (0 to 1) between a and b, without overflow for any finite a and b.
inline double Between(double a, double b, double t) { return a * (1 - t) + b * t; }

// Whether sample i is drawn: its X and Y both finite (the line joins the samples on either side
// of one that is not).
inline bool FiniteSample(const double* x, const double* y, std::size_t i) { return std::isfinite(x[i]) && std::isfinite(y[i]); }

}  // namespace reduction

// Where X values lie among the pixel columns, as a position from 0 (the first column's left edge)
// to `columns` (the last one's right edge), for every finite range: from denormal spans, where the
// number of columns over the span overflows, to spans wider than the largest double.
class CurveSummary::Columns {
public:
    Columns(double from, double to, int count) : m_count(count) {
        constexpr double kLargest = std::numeric_limits<double>::max();
        from = std::clamp(from, -kLargest, kLargest);  // an end a rounding took past the largest double
        to = std::clamp(to, -kLargest, kLargest);
        if (!(to > from)) {  // no span: every sample in the first column, drawn at its X
            m_from = m_to = std::isnan(from) ? 0.0 : from;
            return;
        }
        m_from = from, m_to = to;
        const double span = to - from;
        if (!std::isfinite(span)) {
            m_halves = true;
            m_perUnit = count / (to / 2 - from / 2);
        } else if (const double perUnit = count / span; std::isfinite(perUnit)) {
            m_perUnit = perUnit;
        } else {
            m_span = span;
        }
    }
    int Count() const { return m_count; }
    double Position(double x) const {
        double u = 0;
        if (m_halves)
            u = (x / 2 - m_from / 2) * m_perUnit;
        else if (m_span > 0)
            u = (x - m_from) / m_span * m_count;
        else
            u = (x - m_from) * m_perUnit;
        return u < 0 ? 0 : u > m_count ? m_count : u;  // NaN only without a span: 0 then
    }
    // Whether, for every x from `from` to `to` (the columns' ends), Position(x) is the lower of
    // (x - from) * perUnit and Count(): where the columns' span is neither too narrow nor too wide
    // for one factor.
    bool Affine(double& from, double& to, double& perUnit) const {
        from = m_from, to = m_to, perUnit = m_perUnit;
        return !m_halves && !(m_span > 0);
    }
    int Of(double x) const { return std::min(int(Position(x)), m_count - 1); }
    // The X value at a position.
    double At(double u) const { return reduction::Between(m_from, m_to, u / m_count); }
    // The X value of the nearer end of the columns where x lies beyond them; x itself inside them
    // (or where the columns have no span).
    double Inside(double x) const {
        if (!(m_to > m_from)) return x;
        return x < m_from ? m_from : x > m_to ? m_to : x;
    }

private:
    int m_count;
    double m_from = 0, m_to = 0;
    double m_perUnit = 0, m_span = 0;
    bool m_halves = false;
};

namespace reduction {

using Columns = CurveSummary::Columns;

}  // namespace reduction

}  // namespace chart
