// The low (or high) bounds of a row of column edges, held from below by convex pieces: a check of
// a long segment against them in a few steps where the bounds slope and bend with the curve.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/chart/Envelope.h"
#include "platform/chart/ReductionWork.h"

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

}  // namespace chart::reduction
