#include "platform/chart/CurveReduction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace chart {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kLargest = std::numeric_limits<double>::max();

// The value at `t` (0 to 1) between a and b, without overflow for any finite a and b.
double Between(double a, double b, double t) { return a * (1 - t) + b * t; }

// Where X values lie among the pixel columns, as a position from 0 (the first column's left edge)
// to `columns` (the last one's right edge), for every finite range: from denormal spans, where the
// number of columns over the span overflows, to spans wider than the largest double.
class Columns {
public:
    Columns(double from, double to, int count) : m_count(count) {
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
    int Of(double x) const { return std::min(int(Position(x)), m_count - 1); }
    // The X value at a position.
    double At(double u) const { return Between(m_from, m_to, u / m_count); }

private:
    int m_count;
    double m_from = 0, m_to = 0;
    double m_perUnit = 0, m_span = 0;
    bool m_halves = false;
};

// A segment between two samples, in column positions: from (a, ya) to (b, yb), a < b.
struct Segment {
    double a, ya, yb, inverse;  // inverse: 1 / (b - a)
    double At(double u) const { return Between(ya, yb, (u - a) * inverse); }
};

// The lowest (or highest) value that any of a set of segments takes at each of the column edges
// first..last, each segment over a range of edges: a Li Chao tree, which takes a segment in a few
// steps for each level of the tree, however many edges it crosses.
class Envelope {
public:
    Envelope(int first, int last, bool upper)
        : m_first(first), m_last(last), m_upper(upper), m_nodes(last >= first ? std::size_t(4 * (last - first + 1)) : 0) {}

    void Insert(const Segment& s, int from, int to) { Insert(1, m_first, m_last, s, from, to); }

    double At(int edge) const {
        double best = m_upper ? -kInf : kInf;
        int node = 1, nl = m_first, nr = m_last;
        while (true) {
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

private:
    // A node holds the segment that is best at its middle among those placed over its whole range,
    // with its values at the range's ends and middle.
    struct Node {
        Segment s;
        double left, mid, right;
        bool used = false;
    };
    bool Better(double v, double w) const { return m_upper ? v > w : v < w; }

    void Insert(int node, int nl, int nr, const Segment& s, int from, int to) {
        if (to < nl || nr < from) return;
        if (from <= nl && nr <= to) return Place(node, nl, nr, s);
        // The segment kept here spans the node's whole range: where it is no worse at both ends of
        // the part the new one crosses, the new one is better nowhere there.
        if (const Node& n = m_nodes[std::size_t(node)]; n.used) {
            const int l = std::max(from, nl), r = std::min(to, nr);
            if (!Better(s.At(l), n.s.At(l)) && !Better(s.At(r), n.s.At(r))) return;
        }
        const int mid = nl + (nr - nl) / 2;
        Insert(2 * node, nl, mid, s, from, to);
        Insert(2 * node + 1, mid + 1, nr, s, from, to);
    }

    void Place(int node, int nl, int nr, Segment s) {
        while (true) {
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

    int m_first, m_last;
    bool m_upper;
    std::vector<Node> m_nodes;
};

// A curve that passes each column in at most this many runs on the average (a time series in one,
// a loading and unloading curve in two) is drawn in its own samples' order.
constexpr std::size_t kRunsPerColumn = 4;

// Segments that cross at most this many column edges are taken edge by edge.
constexpr int kEdgeByEdge = 32;

// Each column drawn as the span of the curve's segments through it (see ReduceCurve).
void ReduceToSpans(const double* x, const double* y, std::size_t n, const Columns& columns, std::vector<double>& outX,
                   std::vector<double>& outY) {
    const int count = columns.Count();
    // Each column's lowest and highest value; each edge's (edge e is column e's left edge).
    std::vector<double> low(std::size_t(count), kInf), high(std::size_t(count), -kInf);
    std::vector<double> edgeLow(std::size_t(count) + 1, kInf), edgeHigh(std::size_t(count) + 1, -kInf);
    Envelope lower(1, count - 1, false), upper(1, count - 1, true);
    bool previous = false;
    double pu = 0, py = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
        const double u = columns.Position(x[i]);
        const int c = std::min(int(u), count - 1);
        low[std::size_t(c)] = std::min(low[std::size_t(c)], y[i]);
        high[std::size_t(c)] = std::max(high[std::size_t(c)], y[i]);
        if (previous && u != pu) {
            const bool forward = pu < u;
            const Segment s{forward ? pu : u, forward ? py : y[i], forward ? y[i] : py, 1 / std::abs(u - pu)};
            const int first = std::max(1, int(std::ceil(forward ? pu : u)));
            const int last = std::min(count - 1, int(std::floor(forward ? u : pu)));
            if (last - first < kEdgeByEdge) {
                for (int e = first; e <= last; ++e) {
                    const double v = s.At(e);
                    edgeLow[std::size_t(e)] = std::min(edgeLow[std::size_t(e)], v);
                    edgeHigh[std::size_t(e)] = std::max(edgeHigh[std::size_t(e)], v);
                }
            } else {
                lower.Insert(s, first, last);
                upper.Insert(s, first, last);
            }
        }
        previous = true, pu = u, py = y[i];
    }
    if (!previous) return;
    for (int e = 1; e < count; ++e) {
        edgeLow[std::size_t(e)] = std::min(edgeLow[std::size_t(e)], lower.At(e));
        edgeHigh[std::size_t(e)] = std::max(edgeHigh[std::size_t(e)], upper.At(e));
    }
    // A segment through an edge shows on both sides of it.
    for (int c = 0; c < count; ++c) {
        const std::size_t k = std::size_t(c);
        low[k] = std::min({low[k], edgeLow[k], edgeLow[k + 1]});
        high[k] = std::max({high[k], edgeHigh[k], edgeHigh[k + 1]});
    }

    auto add = [&](double ax, double ay) {
        if (!outX.empty() && outX.back() == ax && outY.back() == ay) return;
        outX.push_back(ax);
        outY.push_back(ay);
    };
    // From one column to the next at a value both hold: the curve passes the edge between them
    // at each value its segments take there, which lies in both spans.
    int c = 0;
    while (low[std::size_t(c)] > high[std::size_t(c)]) ++c;
    double enter = low[std::size_t(c)];
    while (c < count) {
        int next = c + 1;
        while (next < count && low[std::size_t(next)] > high[std::size_t(next)]) ++next;
        const double lo = low[std::size_t(c)], hi = high[std::size_t(c)];
        double exit = hi;
        if (next < count) {
            const double shared = std::max(lo, low[std::size_t(next)]), sharedTo = std::min(hi, high[std::size_t(next)]);
            exit = shared <= sharedTo ? shared / 2 + sharedTo / 2 : std::clamp(low[std::size_t(next)], lo, hi);
        }
        const double at = columns.At(c + 0.5);
        add(at, enter);
        // Through the end farther from the exit first.
        if (exit - lo < hi - exit) {
            add(at, hi), add(at, lo);
        } else {
            add(at, lo), add(at, hi);
        }
        add(at, exit);
        enter = exit;
        c = next;
    }
}

}  // namespace

void ReduceCurve(const double* x, const double* y, std::size_t n, double xMin, double xMax, int columns,
                 std::vector<double>& outX, std::vector<double>& outY) {
    outX.clear();
    outY.clear();
    if (n == 0) return;
    if (columns < 1) columns = 1;
    auto finite = [&](std::size_t i) { return std::isfinite(x[i]) && std::isfinite(y[i]); };
    if (n <= std::size_t(columns)) {
        for (std::size_t i = 0; i < n; ++i)
            if (finite(i)) outX.push_back(x[i]), outY.push_back(y[i]);
        return;
    }
    const std::size_t limit = kRunsPerColumn * 4 * std::size_t(columns);
    const Columns scale(xMin, xMax, columns);

    // The runs of consecutive samples in one column, while they keep within the limit.
    auto emitRun = [&](std::size_t first, std::size_t low, std::size_t high, std::size_t last) {
        const std::size_t kept[4] = {first, std::min(low, high), std::max(low, high), last};
        for (std::size_t k = 0; k < 4; ++k) {
            if (k > 0 && kept[k] == kept[k - 1]) continue;
            outX.push_back(x[kept[k]]);
            outY.push_back(y[kept[k]]);
        }
        return outX.size() <= limit;
    };
    bool open = false;
    std::size_t first = 0, low = 0, high = 0, last = 0;
    int column = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!finite(i)) continue;
        const int c = scale.Of(x[i]);
        if (open && c == column) {
            if (y[i] < y[low]) low = i;
            if (y[i] > y[high]) high = i;
            last = i;
            continue;
        }
        if (open && !emitRun(first, low, high, last)) break;
        open = true;
        first = low = high = last = i;
        column = c;
    }
    if (open && outX.size() <= limit && emitRun(first, low, high, last)) return;
    if (!open) return;

    // X goes back and forth: each column's span of the segments instead.
    outX.clear();
    outY.clear();
    ReduceToSpans(x, y, n, scale, outX, outY);
}

}  // namespace chart
