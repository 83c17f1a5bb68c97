#include "platform/reduction/Envelope.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

namespace chart::reduction {

Envelope::Envelope(int first, int last, bool upper)
    : m_first(first), m_last(last), m_upper(upper), m_nodes(last >= first ? std::size_t(4 * (last - first + 1)) : 0) {}

double Envelope::At(int edge, WorkCount& work) const {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    double best = m_upper ? -kInf : kInf;
    int node = 1, nl = m_first, nr = m_last;
    while (true) {
        work.Step();
        const Node& n = m_nodes[std::size_t(node)];
        if (n.used) {
            const double v = n.s.At(edge);
            if (Better(v, best)) best = v;
        }
        if (nl == nr) return best;
        const int mid = nl + (nr - nl) / 2;
        if (edge <= mid)
            node = 2 * node, nr = mid;
        else
            node = 2 * node + 1, nl = mid + 1;
    }
}

void Envelope::Insert(const Segment& s, int from, int to, WorkCount& work) {
    Insert(1, m_first, m_last, s, from, to, work);
#ifndef NDEBUG
    // The envelope is now at least as low (high) as s at its edges, whatever it held before: here
    // at both ends and the middle, but for the rounding of the segments' values (the check's
    // steps are not the reduction's).
    WorkCount check;
    const int first = std::max(from, m_first), last = std::min(to, m_last);
    for (const int e : {first, first + (last - first) / 2, last}) {
        if (first > last) break;
        const double v = s.At(e), best = At(e, check);
        const double room = 1e-12 * (std::fabs(s.ya) + std::fabs(s.yb) + std::fabs(best)) + 4 * std::numeric_limits<double>::denorm_min();
        assert(!Better(v, best) || std::fabs(v - best) <= room);
    }
#endif
}

void Envelope::Insert(int node, int nl, int nr, const Segment& s, int from, int to, WorkCount& work) {
    work.Step();
    if (to < nl || nr < from) return;
    if (from <= nl && nr <= to) return Place(node, nl, nr, s, work);
    // The segment kept here spans the node's whole range: where it is no worse at both ends of the
    // part the new one crosses, the new one is better nowhere there.
    if (const Node& n = m_nodes[std::size_t(node)]; n.used) {
        const int l = std::max(from, nl), r = std::min(to, nr);
        if (!Better(s.At(l), n.s.At(l)) && !Better(s.At(r), n.s.At(r))) return;
    }
    const int mid = nl + (nr - nl) / 2;
    Insert(2 * node, nl, mid, s, from, to, work);
    Insert(2 * node + 1, mid + 1, nr, s, from, to, work);
}

void Envelope::Place(int node, int nl, int nr, Segment s, WorkCount& work) {
    while (true) {
        work.Step();
        Node& n = m_nodes[std::size_t(node)];
        const int mid = nl + (nr - nl) / 2;
        const double left = s.At(nl), middle = s.At(mid), right = s.At(nr);
        if (!n.used) {
            n = {s, left, middle, right, true};
            return;
        }
        bool leftBetter = Better(left, n.left);
        const bool rightBetter = Better(right, n.right);
        // Both straight: one better at neither end is better nowhere.
        if (!leftBetter && !rightBetter) return;
        if (leftBetter && rightBetter) {
            n = {s, left, middle, right, true};
            return;
        }
        if (Better(middle, n.mid)) {
            std::swap(n.s, s);
            n.left = left, n.mid = middle, n.right = right;
            leftBetter = !leftBetter;
        }
        if (nl == nr) return;
        // The one kept here is better at the middle; the other can be better on one side only.
        if (leftBetter)
            node = 2 * node, nr = mid;
        else
            node = 2 * node + 1, nl = mid + 1;
    }
}

}  // namespace chart::reduction
