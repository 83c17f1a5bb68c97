// The low (or high) bounds of a row of column edges, held from below by convex pieces: a check of
// a long segment against them in a few steps where the bounds slope and bend with the curve.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/reduction/Envelope.h"
#include "platform/reduction/ReductionWork.h"

namespace chart::reduction {

// The lowest and highest value the curve takes in a cell (low > high where it takes none).
struct Span {
    double low, high;
};

// The edges 1..count-1 cut into pieces, each with the lower convex hull H of its edges' bounds and
// its slack, the most a bound there lies above H. (High bounds are taken as their negatives, and
// a segment's values likewise.) Over a stretch of a piece, a straight segment's height above H is
// concave, so it is least at the stretch's ends: a segment higher above H than the slack at both
// ends of its stretch over each piece lies above every bound it crosses, and lowers none. The
// bumps where the bounds bend the other way are cut out into pieces of their own, so that where
// the bounds follow a curve bent one way (a dense curve's lower or upper edge), a piece holds them
// closely.
class EdgeHulls {
public:
    // The hulls of the low (upper: the high) bounds of edges[1..count-1]. An infinite bound (an
    // edge any value passes) leaves its piece no slack to pass a segment by.
    void Build(const std::vector<Span>& edges, int count, bool upper, WorkCount& work);

    // Whether s stays at or above the low (upper: at or below the high) bound of every edge from
    // `first` to `last`; false may also be where it does.
    bool Hold(const Segment& s, int first, int last, WorkCount& work) const;

private:
    struct Piece {
        int first, last;
        double slack;  // the most a bound lies above the hull, with room for rounding
        // The hull's vertices on either side of the edge that lies highest above it (first - 1 and
        // last + 1 where the hull does not reach past it): the edges between them are a bump.
        int bumpAfter, bumpBefore;
    };
    // The hull of the edges of `piece`, into m_hull; its slack and worst edge.
    void Fit(Piece& piece, WorkCount& work);
    // The edge of a fitted piece that lies highest above its hull (the first infinite one).
    int Worst(const Piece& piece, WorkCount& work) const;

    bool m_upper = false;
    std::vector<double> m_value;  // each edge's bound (negated for the high bounds)
    std::vector<double> m_hull;   // H at each edge, over the edge's piece
    std::vector<std::uint8_t> m_pieceOf;
    std::vector<Piece> m_pieces;
    std::vector<int> m_chain;  // Fit's hull vertices, kept for its next use
};

// The hull of all the low bounds of a row of edges from below and of all the high bounds from
// above, side by side, with how far the bounds lie from them over runs of groups of edges: a check
// of a segment on both sides in a few steps and without a branch, where the bounds keep close to
// their hulls (a dense curve's edges bent one way). Over the stretch between a segment's samples,
// its height above the low hull is least at one of them; a segment higher above the hull at both
// than any bound it crosses lies above them all.
class WholeHulls {
public:
    // The hulls of the bounds of edges[1..count-1].
    void Build(const std::vector<Span>& edges, int count, WorkCount& work);

    // Whether the segment from (a, ya) to (b, yb) (the column positions of its samples, a <= b,
    // both within the cells) stays at or above the low bound (holdsLow) and at or below the high
    // bound (holdsHigh) of every edge it crosses; false may also be where it does.
    [[gnu::always_inline]] void Hold(double a, double ya, double b, double yb, bool& holdsLow, bool& holdsHigh) const {
        const std::size_t ka = std::size_t(int(a)), kb = std::size_t(int(b));
        const std::size_t ga = ka / kGroup, gb = kb / kGroup + 1;
        const int level = std::bit_width(gb - ga) - 1;
        const Span* runs = m_apart.data() + std::size_t(level) * m_groups;
        const Span& l = runs[ga];
        const Span& r = runs[gb - (std::size_t(1) << level)];
        const double apartLow = std::max(l.low, r.low), apartHigh = std::max(l.high, r.high);
        const Stretch& sa = m_stretches[ka];
        const Stretch& sb = m_stretches[kb];
        const double ta = a - double(ka), tb = b - double(kb);
        // (A margin that overflows is one far greater than the room.)
        const double room = kRoom * (std::fabs(ya) + std::fabs(yb) + m_magnitude);
        holdsLow = (ya - (sa.low + sa.lowRise * ta) - apartLow >= room) & (yb - (sb.low + sb.lowRise * tb) - apartLow >= room);
        holdsHigh =
            ((sa.high + sa.highRise * ta) - ya - apartHigh >= room) & ((sb.high + sb.highRise * tb) - yb - apartHigh >= room);
    }

private:
    static constexpr std::size_t kGroup = 64;
    // Room for the rounding of the hulls and of a segment's values, as a share of their magnitude.
    static constexpr double kRoom = 1e-12;

    // At each k from 0 to count, the hull of the low bounds (low) and of the high bounds (high) at
    // position k, each drawn on past the first and last edge, and how much each rises to k + 1.
    struct Stretch {
        double low, lowRise, high, highRise;
    };
    std::vector<Stretch> m_stretches;
    // [w * m_groups + g]: the most a low bound lies above its hull (low) and a high bound below its
    // hull (high) over the 2^w groups of kGroup edges from group g (group g holds the edges from
    // g * kGroup), for each g where they lie within the row.
    std::vector<Span> m_apart;
    std::size_t m_groups = 0;
    double m_magnitude = 0;  // above any finite value of m_stretches and m_apart
    std::vector<double> m_value, m_hull;
    std::vector<int> m_chain;
};

}  // namespace chart::reduction
