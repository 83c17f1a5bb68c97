// The curve summary: its making, the choice at each Reduce between the stretch path
// (CurveStretches.cpp), the samples (SampleReduction.cpp) and the buckets, and the bucket path.
#include "platform/reduction/CurveReduction.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/reduction/CellSpans.h"
#include "platform/reduction/Columns.h"
#include "platform/reduction/SampleReduction.h"

namespace chart {

namespace {

using reduction::kInf;

// A curve that passes each column in at most this many stretches on the average (a time series in
// one, a loading and unloading curve in two) is drawn in its own samples' order.
constexpr std::size_t kRunsPerColumn = 4;
// The buckets of a curve drawn as spans: one for every eight samples, at most this many.
constexpr std::size_t kMostBuckets = std::size_t(1) << 14;

}  // namespace

CurveSummary::CurveSummary(const double* x, const double* y, std::size_t n, const Range* known)
    : m_x(x), m_y(y), m_n(std::min(n, std::size_t(kNone) - 1)) {
    if (m_n == 0 || !x || !y) {
        m_n = 0;
        return;
    }
    WorkCount work;
    Summarise(known, work);
    if (m_finite && m_xMax > m_xMin && m_runCount > kRunsPerColumn && m_n > kDirectPerColumn) BuildBuckets(work);
    m_work.Add(work);
}

// A second pass, for X going back and forth: the lowest and highest value of the curve in each
// bucket of its X range.
void CurveSummary::BuildBuckets(WorkCount& work) {
    const Columns buckets(m_xMin, m_xMax, int(std::clamp(m_n / 8, std::size_t(1), kMostBuckets)));
    reduction::CellSpans(m_x, m_y, m_n, buckets, m_low, m_high, work);
}

// Each column's span, from the buckets that reach into it.
void CurveSummary::ReduceBuckets(const Columns& columns, std::vector<double>& outX, std::vector<double>& outY,
                                 WorkCount& work) const {
    const Columns buckets(m_xMin, m_xMax, int(m_low.size()));
    std::vector<double> low(std::size_t(columns.Count()), kInf), high(std::size_t(columns.Count()), -kInf);
    for (std::size_t b : work.Over(0, m_low.size())) {
        if (m_low[b] > m_high[b]) continue;
        const int to = columns.Of(buckets.At(double(b + 1)));
        for (std::size_t c : work.Over(std::size_t(columns.Of(buckets.At(double(b)))), std::size_t(to) + 1)) {
            low[c] = std::min(low[c], m_low[b]);
            high[c] = std::max(high[c], m_high[b]);
        }
    }
    reduction::EmitSpans(low, high, columns, outX, outY, work);
}

// Whether the stretches pass each column at most kRunsPerColumn times on the average.
bool CurveSummary::RunsFit(const Columns& columns, WorkCount& work) const {
    const std::size_t most = kRunsPerColumn * std::size_t(columns.Count());
    if (m_runs.empty() || m_runs.size() > most) return false;
    std::size_t pieces = 0;
    for (const Run& run : m_runs) {
        work.Add(2);
        pieces += std::size_t(std::abs(columns.Of(m_x[run.last]) - columns.Of(m_x[run.first]))) + 1;
    }
    return pieces <= most;
}

void CurveSummary::Reduce(double xMin, double xMax, int columns, std::vector<double>& outX,
                          std::vector<double>& outY) const {
    outX.clear();
    outY.clear();
    if (!m_finite) return;
    WorkCount work;
    columns = std::max(1, columns);
    const Columns scale(xMin, xMax, columns);
    if (m_n <= std::size_t(columns)) {
        for (std::size_t i : work.Over(0, m_n))
            if (reduction::FiniteSample(m_x, m_y, i)) outX.push_back(m_x[i]), outY.push_back(m_y[i]);
    } else if (RunsFit(scale, work)) {
        ReduceRuns(scale, outX, outY, work);
    } else if (m_low.empty() || m_n <= kDirectPerColumn * std::size_t(columns)) {
        reduction::ReduceSamples(m_x, m_y, m_n, scale, kRunsPerColumn, outX, outY, work);
    } else {
        ReduceBuckets(scale, outX, outY, work);
    }
#ifndef NDEBUG
    // Every value drawn is one the curve takes, within its finite range of Y (but for the rounding
    // of a segment's value between two samples).
    const double room = 1e-12 * std::max(std::fabs(m_yMin), std::fabs(m_yMax)) + 4 * std::numeric_limits<double>::denorm_min();
    for (const double v : outY) assert(v >= m_yMin - room && v <= m_yMax + room);
#endif
    m_work.Add(work);
}

void ReduceCurve(const double* x, const double* y, std::size_t n, double xMin, double xMax, int columns,
                 std::vector<double>& outX, std::vector<double>& outY) {
    CurveSummary(x, y, n).Reduce(xMin, xMax, columns, outX, outY);
}

}  // namespace chart
