// The reduction of a curve to what the plot's pixel columns can show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/reduction/ReductionWork.h"

namespace chart {

// What a pass over a curve's samples keeps of them, so that the curve is reduced to any number of
// pixel columns without reading every sample again: a resize or a repaint costs in proportion to
// the columns, not the samples.
//
// Reduce gives what `columns` pixel columns over [xMin, xMax] can show (samples outside go to the
// nearest column). A sample whose X or Y is NaN or infinite is left out: the line joins the finite
// samples on either side of it. A curve of at most `columns` samples is kept whole.
//
// A longer curve whose X runs in a few stretches each one way (a time series in one, a loading and
// unloading curve in two) keeps, of each stretch's samples in one column, the first, smallest,
// largest and last, in their order. The summary finds them from the smallest and largest sample of
// each block of samples and of each run of blocks, and the columns' first samples by a search; a
// curve of a few samples a column has them read one after another.
// Where that would keep more than four stretches a column on the average (X going back and forth),
// each column is drawn instead as the span of the curve's segments through it: a stroke at the
// column's middle from the lowest to the highest value any segment between consecutive samples takes
// in the column, joined to the next column's stroke at a value both strokes hold. For a curve of
// more than kDirectPerColumn samples a column those spans come from a grid of buckets, each holding
// the lowest and highest value the curve takes in it (at least four buckets a column, as long as
// the plot is narrower than 4096 columns): every column shows the extremes of the whole curve in
// it, and nothing of the curve farther than a bucket from it. A shorter one is reduced from its
// samples. Either way the curve keeps at most sixteen points a column.
//
// A summary is made on one thread. Once made, it is only read: Reduce may be called on it from
// any number of threads at once (each with its own outX and outY), as long as none assigns to it.
class CurveSummary {
public:
    // A curve of samples at most this many times the columns is reduced from its samples whenever
    // the spans of its segments are drawn.
    static constexpr std::size_t kDirectPerColumn = 32;

    // The range of the samples whose X and Y are both finite.
    struct Range {
        double xMin, xMax, yMin, yMax;
    };

    CurveSummary() = default;
    // Reads the samples once, twice where X goes back and forth. They are read again, a few of them
    // a column, at each Reduce: they must stay as they are while the summary is used. Given their
    // finite range, known beforehand, the first pass stops where X has turned too often for its
    // stretches to be kept.
    CurveSummary(const double* x, const double* y, std::size_t n, const Range* known = nullptr);

    // The range of the samples whose X and Y are both finite; false when there is none.
    bool HasFinite() const { return m_finite; }
    double XMin() const { return m_xMin; }
    double XMax() const { return m_xMax; }
    double YMin() const { return m_yMin; }
    double YMax() const { return m_yMax; }

    void Reduce(double xMin, double xMax, int columns, std::vector<double>& outX, std::vector<double>& outY) const;

    // The work done so far, in steps: a sample read, a node of a tree or a bucket visited.
    std::uint64_t Steps() const { return m_work.Steps(); }

    class Columns;  // where X values lie among pixel columns (Columns.h)

private:
    struct Run {
        std::uint32_t first, last;  // finite samples at both ends, X one way between them
    };
    struct Extremes {
        std::uint32_t low, high;  // sample indices; kNone in a block without a finite sample
    };
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    // The stretch path (CurveStretches.cpp).
    void Summarise(const Range* known, WorkCount& work);
    void Merge(Extremes& into, const Extremes& e, WorkCount& work) const;
    Extremes Scan(std::size_t from, std::size_t to, WorkCount& work) const;
    Extremes RangeExtremes(std::size_t from, std::size_t to, WorkCount& work) const;
    std::size_t NextColumn(std::size_t from, std::size_t last, int direction, int column, const Columns& columns,
                           WorkCount& work) const;
    std::size_t LastFiniteBefore(std::size_t k, WorkCount& work) const;
    void ReduceRuns(const Columns& columns, std::vector<double>& outX, std::vector<double>& outY, WorkCount& work) const;
    bool RunsFit(const Columns& columns, WorkCount& work) const;
    // The bucket path, for X going back and forth (CurveReduction.cpp).
    void BuildBuckets(WorkCount& work);
    void ReduceBuckets(const Columns& columns, std::vector<double>& outX, std::vector<double>& outY, WorkCount& work) const;

    const double* m_x = nullptr;
    const double* m_y = nullptr;
    std::size_t m_n = 0;
    bool m_finite = false;
    double m_xMin = 0, m_xMax = 0, m_yMin = 0, m_yMax = 0;
    // Blocks of kBlock samples (CurveStretches.cpp): the first finite sample at or after each
    // block's start (m_n where none is), the last at or before its end (kNone where none is), and
    // the extremes of each block, then of each pair of the level below, and so on.
    std::vector<std::uint32_t> m_firstFinite, m_lastFinite;
    std::vector<std::vector<Extremes>> m_levels;
    // The stretches of X one way, kept while there are at most kMostRuns; their number.
    std::vector<Run> m_runs;
    std::size_t m_runCount = 0;
    // For X going back and forth: the lowest and highest value of the curve in each bucket.
    std::vector<double> m_low, m_high;
    // The steps of the making and of every Reduce so far.
    WorkTotal m_work;
};

// A curve reduced at once (a summary made and used once).
void ReduceCurve(const double* x, const double* y, std::size_t n, double xMin, double xMax, int columns,
                 std::vector<double>& outX, std::vector<double>& outY);

}  // namespace chart
