// The pass over a curve's segments that finds the lowest and highest value it takes at each edge
// of a row of cells, in parts that run at once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/reduction/Columns.h"
#include "platform/reduction/EdgeBounds.h"
#include "platform/reduction/Envelope.h"
#include "platform/reduction/ReductionWork.h"

namespace chart::reduction {

// Segments that cross fewer column edges than this are taken edge by edge; longer ones go into
// the envelopes.
constexpr int kEdgeByEdge = 32;

// The segment from sample i to sample j (both finite, at positions ui != uj) in column positions,
// from where it enters the cells, and the edges first..last it crosses (none where last < first).
struct Crossing {
    Segment s;
    int first, last;
};
Crossing Cross(const Columns& cells, const double* x, const double* y, std::size_t i, double ui, std::size_t j, double uj);

// What every part of the pass reads and none changes: the samples, the cells, what is known at
// the start, and which segments are in that already.
struct SegmentInputs {
    const double* x;
    const double* y;
    std::size_t n;
    const Columns& cells;
    const EdgeBounds& bounds;  // each edge's bounds, from the samples and the envelopes below
    const Envelope& lower;     // the segments taken before the pass
    const Envelope& upper;
    std::size_t sampled;  // the segment into each sampled-th sample is among them when it is long
};

// One part of the pass: the segments ending at the samples from..to - 1 (each from the finite
// sample before it), into edges, envelopes and bounds of the part's own. A part reads only its
// inputs and writes only itself, so parts run at once on their own threads.
class SegmentPass {
public:
    explicit SegmentPass(const SegmentInputs& in);

    void Take(std::size_t from, std::size_t to);

    // What the part found: at each edge the lowest and highest value of its segments taken edge
    // by edge (edge e at index e, infinite where none), and the envelopes of the others together
    // with those taken before the pass.
    const std::vector<double>& EdgeLow() const { return m_edgeLow; }
    const std::vector<double>& EdgeHigh() const { return m_edgeHigh; }
    const Envelope& Lower() const { return m_lower; }
    const Envelope& Upper() const { return m_upper; }
    const WorkCount& Work() const { return m_work; }

private:
    // Which of the segments into the samples from..to - 1 (at most 32; bit k: the one into sample
    // from + k, each from the sample before it, the first from sample h) the bounds may not pass.
    std::uint32_t Open(std::size_t from, std::size_t to, std::size_t h);
    // The segment from sample g to sample i, both finite.
    void TakeSegment(std::size_t g, std::size_t i);
    // The long segments waiting in the batch, each into the envelopes where it may lower (raise)
    // an edge's bound.
    void Settle();

    const SegmentInputs& m_in;
    std::vector<double> m_edgeLow, m_edgeHigh;
    Envelope m_lower, m_upper;
    EdgeBounds m_bounds;
    WorkCount m_work;
    // The long segments are taken a batch at a time: first where they lie, fetching the bounds
    // they are checked against, then each in turn.
    struct Long {
        Crossing c;
        bool lowers, raises;  // whether it may pass a low (high) bound
        std::size_t at;       // the sample it ends at
    };
    std::array<Long, 32> m_batch;
    std::size_t m_pending = 0;
    // The first sample of the part, and the one at which the bounds were last refreshed.
    std::size_t m_from = 0, m_refreshed = 0;
    // Whether a long segment went into the envelopes since the bounds were last refreshed.
    bool m_inserted = false;
};

}  // namespace chart::reduction
