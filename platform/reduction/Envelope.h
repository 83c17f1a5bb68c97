// The lowest or highest value a set of straight segments takes at each of a range of column edges.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/reduction/Columns.h"
#include "platform/reduction/ReductionWork.h"

namespace chart::reduction {

// A segment between two samples, in column positions: from (a, ya) to (b, yb), a < b.
struct Segment {
    double a, ya, yb, inverse;  // inverse: 1 / (b - a)
    double At(double u) const { return Between(ya, yb, (u - a) * inverse); }
};

// The lowest (or highest) value that any of a set of segments takes at each of the column edges
// first..last, each segment over a range of edges: a Li Chao tree, which takes a segment in a few
// steps for each level of the tree, however many edges it crosses. A copy is an envelope of its
// own, holding what the original held.
class Envelope {
public:
    Envelope(int first, int last, bool upper);

    // The segment s over the edges from..to.
    void Insert(const Segment& s, int from, int to, WorkCount& work);
    // The lowest (highest) value of the segments over `edge`; infinite (of the sign that is
    // never better) where none is.
    double At(int edge, WorkCount& work) const;

private:
    // A node holds the segment that is best at its middle among those placed over its whole range,
    // with its values at the range's ends and middle.
    struct Node {
        Segment s;
        double left, mid, right;
        bool used = false;
    };
    bool Better(double v, double w) const { return m_upper ? v > w : v < w; }
    void Insert(int node, int nl, int nr, const Segment& s, int from, int to, WorkCount& work);
    void Place(int node, int nl, int nr, Segment s, WorkCount& work);

    int m_first, m_last;
    bool m_upper;
    std::vector<Node> m_nodes;
};

}  // namespace chart::reduction
