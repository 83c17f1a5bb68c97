#include "platform/chart/CurveReduction.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <future>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace chart {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// Samples a block of the summary.
constexpr std::size_t kBlock = 32;
// The stretches of X one way a summary keeps; a curve of more is drawn as spans.
constexpr std::size_t kMostRuns = std::size_t(1) << 16;
// A curve that passes each column in at most this many stretches on the average (a time series in
// one, a loading and unloading curve in two) is drawn in its own samples' order.
constexpr std::size_t kRunsPerColumn = 4;
// The buckets of a curve drawn as spans: one for every eight samples, at most this many.
constexpr std::size_t kMostBuckets = std::size_t(1) << 14;
// Segments that cross at most this many column edges are taken edge by edge.
constexpr int kEdgeByEdge = 32;
// The segments that go into the envelopes of X going back and forth before the others.
constexpr std::size_t kMostSampled = std::size_t(1) << 16;
// The segments of a curve of at least kPartsFrom samples are taken in at most kMostParts parts at
// once.
constexpr std::size_t kPartsFrom = std::size_t(1) << 20;
constexpr std::size_t kMostParts = 4;

// The cores the process may run on.
std::size_t Cores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::size_t(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
}

// The value at `t` (0 to 1) between a and b, without overflow for any finite a and b.
double Between(double a, double b, double t) { return a * (1 - t) + b * t; }

}  // namespace

// Where X values lie among the pixel columns, as a position from 0 (the first column's left edge)
// to `columns` (the last one's right edge), for every finite range: from denormal spans, where the
// number of columns over the span overflows, to spans wider than the largest double.
class CurveSummary::Columns {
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

namespace {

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
    Envelope(int first, int last, bool upper, std::uint64_t& steps)
        : m_first(first), m_last(last), m_upper(upper), m_nodes(last >= first ? std::size_t(4 * (last - first + 1)) : 0),
          m_steps(steps) {}

    // A copy that counts its steps into `steps`.
    Envelope(const Envelope& from, std::uint64_t& steps)
        : m_first(from.m_first), m_last(from.m_last), m_upper(from.m_upper), m_nodes(from.m_nodes), m_steps(steps) {}

    void Insert(const Segment& s, int from, int to) { Insert(1, m_first, m_last, s, from, to); }

    double At(int edge) const {
        double best = m_upper ? -kInf : kInf;
        int node = 1, nl = m_first, nr = m_last;
        while (true) {
            ++m_steps;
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
        ++m_steps;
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
            ++m_steps;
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
    std::uint64_t& m_steps;
};

using Columns = CurveSummary::Columns;

bool FiniteSample(const double* x, const double* y, std::size_t i) { return std::isfinite(x[i]) && std::isfinite(y[i]); }

// The value of the segment from (xa, ya) to (xb, yb) at `at`, an X between xa and xb.
double ValueAt(double xa, double ya, double xb, double yb, double at) {
    const double t = (at / 2 - xa / 2) / (xb / 2 - xa / 2);
    return Between(ya, yb, std::clamp(std::isnan(t) ? 0.0 : t, 0.0, 1.0));
}

// The lowest and highest value the curve takes in a cell.
struct Span {
    double low, high;
};

// The highest of the cells' lows and the lowest of their highs over any run of cells, each asked
// in a step: a sparse table of runs of 1, 2, 4, ... cells, a run's low and high side by side.
class SpanCover {
public:
    explicit SpanCover(std::vector<Span> cells) {
        m_allLow = -kInf, m_allHigh = kInf;
        for (const Span& c : cells) m_allLow = std::max(m_allLow, c.low), m_allHigh = std::min(m_allHigh, c.high);
        m_levels.push_back(std::move(cells));
        for (std::size_t width = 1; 2 * width <= m_levels[0].size(); width *= 2) {
            const std::vector<Span>& below = m_levels.back();
            std::vector<Span> level(below.size() - width);
            for (std::size_t i = 0; i < level.size(); ++i)
                level[i] = {std::max(below[i].low, below[i + width].low), std::min(below[i].high, below[i + width].high)};
            m_levels.push_back(std::move(level));
        }
    }
    const std::vector<Span>& Cells() const { return m_levels[0]; }
    // The highest low and the lowest high of all cells: every cell holds [AllLow(), AllHigh()].
    double AllLow() const { return m_allLow; }
    double AllHigh() const { return m_allHigh; }
    // Asks the memory for what Holds reads for these cells, ahead of it.
    [[gnu::always_inline]] void Fetch(int first, int last) const {
        const std::size_t a = std::size_t(first), b = std::size_t(last) + 1;
        const int level = std::bit_width(b - a) - 1;
        const std::vector<Span>& runs = m_levels[std::size_t(level)];
        __builtin_prefetch(runs.data() + a, 0, 3);
        __builtin_prefetch(runs.data() + (b - (std::size_t(1) << level)), 0, 3);
    }
    // Whether every cell from `first` to `last` already reaches as low as `lo`, and as high as `hi`.
    void Holds(int first, int last, double lo, double hi, bool& holdsLow, bool& holdsHigh) const {
        holdsLow = m_allLow <= lo, holdsHigh = m_allHigh >= hi;  // every cell does
        if (holdsLow && holdsHigh) return;
        const std::size_t a = std::size_t(first), b = std::size_t(last) + 1;
        const int level = std::bit_width(b - a) - 1;
        const std::vector<Span>& runs = m_levels[std::size_t(level)];
        const Span& left = runs[a];
        const Span& right = runs[b - (std::size_t(1) << level)];
        holdsLow = holdsLow || std::max(left.low, right.low) <= lo;
        holdsHigh = holdsHigh || std::min(left.high, right.high) >= hi;
    }

private:
    std::vector<std::vector<Span>> m_levels;
    double m_allLow, m_allHigh;
};

// The lowest and highest value the curve takes in each of the cells of `cells`: its samples in the
// cell, and each segment between consecutive finite samples where it crosses the cell (the part of
// the curve beyond the cells lies in the nearer end cell). The samples are read first; a segment
// whose values the samples of every cell it crosses already span changes nothing, and is passed.
void CellSpans(const double* x, const double* y, std::size_t n, const Columns& cells, std::vector<double>& low,
               std::vector<double>& high, std::uint64_t& steps) {
    const int count = cells.Count();
    std::vector<Span> ofSamples(std::size_t(count), Span{kInf, -kInf});
    steps += n;
    for (std::size_t i = 0; i < n; ++i) {
        if (!FiniteSample(x, y, i)) continue;
        Span& c = ofSamples[std::size_t(cells.Of(x[i]))];
        c.low = std::min(c.low, y[i]);
        c.high = std::max(c.high, y[i]);
    }
    const SpanCover samples(std::move(ofSamples));
    steps += std::uint64_t(count) * std::uint64_t(std::bit_width(std::size_t(count)));
    // Each edge's lowest and highest value (edge e is cell e's left edge).
    std::vector<double> edgeLow(std::size_t(count) + 1, kInf), edgeHigh(std::size_t(count) + 1, -kInf);
    Envelope lower(1, count - 1, false, steps), upper(1, count - 1, true, steps);
    // The segment from sample i to sample j (both finite, at positions ui != uj) in column
    // positions, the edges it crosses and its lowest and highest value there.
    struct Crossing {
        Segment s;
        int first, last;
        double lo, hi;
        // Whether its lowest (highest) value can change an edge: it crosses one, and the samples of
        // the cells next to the edges it crosses do not all reach that low (high).
        bool lowers, raises;
    };
    auto crossing = [&](std::size_t i, double ui, std::size_t j, double uj) {
        // A segment reaching beyond the cells starts where it enters them.
        const double ya = cells.Inside(x[i]) == x[i] ? y[i] : ValueAt(x[i], y[i], x[j], y[j], cells.Inside(x[i]));
        const double yb = cells.Inside(x[j]) == x[j] ? y[j] : ValueAt(x[i], y[i], x[j], y[j], cells.Inside(x[j]));
        const bool forward = ui < uj;
        return Crossing{{forward ? ui : uj, forward ? ya : yb, forward ? yb : ya, 1 / std::abs(uj - ui)},
                        std::max(1, int(std::ceil(forward ? ui : uj))),
                        std::min(count - 1, int(std::floor(forward ? uj : ui))),
                        std::min(ya, yb),
                        std::max(ya, yb),
                        false,
                        false};
    };
    auto classify = [&](Crossing& c) {
        if (c.last < c.first) return;
        samples.Holds(c.first - 1, c.last, c.lo, c.hi, c.lowers, c.raises);
        c.lowers = !c.lowers, c.raises = !c.raises;
    };
    // The long segments from every sampled-th sample to the next (every sixteenth, or evenly spread
    // at most kMostSampled of them) go into the envelopes first. The highest value the lower
    // envelope then takes at any edge bounds it from above for good (and the lowest of the upper one
    // from below): a later segment wholly above that bound (or below it) changes nothing there.
    const std::size_t sampled = std::max<std::size_t>(16, n / kMostSampled);
    steps += n / sampled;
    for (std::size_t j = sampled; j < n; j += sampled) {
        if (!FiniteSample(x, y, j - 1) || !FiniteSample(x, y, j)) continue;
        const double ui = cells.Position(x[j - 1]), uj = cells.Position(x[j]);
        if (ui == uj) continue;
        if (Crossing c = crossing(j - 1, ui, j, uj); c.last - c.first >= kEdgeByEdge) {
            classify(c);
            if (c.lowers) lower.Insert(c.s, c.first, c.last);
            if (c.raises) upper.Insert(c.s, c.first, c.last);
        }
    }
    double lowerAtMost = -kInf, upperAtLeast = kInf;
    steps += std::uint64_t(count);
    for (int e = 1; e < count; ++e) lowerAtMost = std::max(lowerAtMost, lower.At(e)), upperAtLeast = std::min(upperAtLeast, upper.At(e));
    // A segment's values lie between its two samples' values (or between the values where it
    // enters the cells). Its low end changes nothing when every cell's samples already reach lower
    // or when the lower envelope already reaches lower at every edge, and likewise its high end: a
    // segment that neither end can change is passed on its two values, without its positions.
    const double lowHeld = std::min(samples.AllLow(), lowerAtMost), highHeld = std::max(samples.AllHigh(), upperAtLeast);
    // The segments ending at the samples from `from` to `to` - 1, each from the finite sample
    // before it, into the edges and envelopes given. A segment through a few edges goes edge by
    // edge. The longer ones are taken a batch at a time: first where they lie, fetching the parts
    // of the samples' cover they are checked against, then each in turn.
    auto segments = [&](std::size_t from, std::size_t to, std::vector<double>& atLow, std::vector<double>& atHigh,
                        Envelope& below, Envelope& above, std::uint64_t& counted) {
        std::array<Crossing, 64> batch;
        std::size_t pending = 0;
        auto settle = [&] {
            for (std::size_t k = 0; k < pending; ++k) {
                Crossing& c = batch[k];
                classify(c);
                if (c.lowers && c.lo < lowerAtMost) below.Insert(c.s, c.first, c.last);
                if (c.raises && c.hi > upperAtLeast) above.Insert(c.s, c.first, c.last);
            }
            pending = 0;
        };
        bool previous = false;
        std::size_t pi = 0;
        for (std::size_t k = from; k-- > 0;) {
            if (FiniteSample(x, y, k)) {
                previous = true, pi = k;
                break;
            }
        }
        counted += to - from;
        for (std::size_t i = from; i < to; ++i) {
            if (!FiniteSample(x, y, i)) continue;
            const std::size_t h = pi;
            const bool joined = previous;
            previous = true, pi = i;
            if (!joined || (std::min(y[h], y[i]) >= lowHeld && std::max(y[h], y[i]) <= highHeld)) continue;
            const double ph = cells.Position(x[h]), u = cells.Position(x[i]);
            if (u == ph) continue;
            const Crossing c = crossing(h, ph, i, u);
            if (c.last - c.first < kEdgeByEdge) {
                for (int e = c.first; e <= c.last; ++e) {
                    const double v = c.s.At(e);
                    atLow[std::size_t(e)] = std::min(atLow[std::size_t(e)], v);
                    atHigh[std::size_t(e)] = std::max(atHigh[std::size_t(e)], v);
                }
                counted += std::uint64_t(std::max(0, c.last - c.first + 1));
            } else if (i % sampled != 0 || h + 1 != i) {  // those are in already
                batch[pending] = c;
                samples.Fetch(c.first - 1, c.last);
                if (++pending == batch.size()) settle();
            }
        }
        settle();
    };
    // A long curve's segments are taken in parts at once, as many as the process has cores (at
    // most kMostParts), each part into edges and copies of the envelopes of its own; the lowest
    // and highest value at each edge are then the same as one part would have found.
    struct Part {
        std::uint64_t steps = 0;
        std::vector<double> edgeLow, edgeHigh;
        Envelope lower, upper;
        Part(const Envelope& l, const Envelope& u, std::size_t edges)
            : edgeLow(edges, kInf), edgeHigh(edges, -kInf), lower(l, steps), upper(u, steps) {}
    };
    const std::size_t parts = n < kPartsFrom ? 1 : std::clamp<std::size_t>(Cores(), 1, kMostParts);
    std::vector<std::unique_ptr<Part>> others;
    for (std::size_t p = 1; p < parts; ++p) others.push_back(std::make_unique<Part>(lower, upper, edgeLow.size()));
    auto partFrom = [&](std::size_t p) { return n / parts * p; };
    {
        std::vector<std::future<void>> running;
        for (std::size_t p = 1; p < parts; ++p) {
            Part* part = others[p - 1].get();
            auto run = [&, p, part] {
                segments(partFrom(p), p + 1 == parts ? n : partFrom(p + 1), part->edgeLow, part->edgeHigh, part->lower, part->upper,
                         part->steps);
            };
            try {
                running.push_back(std::async(std::launch::async, run));
            } catch (const std::system_error&) {
                run();  // no thread to be had: taken here
            }
        }
        segments(0, parts == 1 ? n : partFrom(1), edgeLow, edgeHigh, lower, upper, steps);
        for (std::future<void>& part : running) part.get();  // a part's failure (no memory) comes out here
    }
    steps += std::uint64_t(count) * parts;
    for (int e = 1; e < count; ++e) {
        const std::size_t k = std::size_t(e);
        edgeLow[k] = std::min(edgeLow[k], lower.At(e));
        edgeHigh[k] = std::max(edgeHigh[k], upper.At(e));
        for (const std::unique_ptr<Part>& part : others) {
            edgeLow[k] = std::min({edgeLow[k], part->edgeLow[k], part->lower.At(e)});
            edgeHigh[k] = std::max({edgeHigh[k], part->edgeHigh[k], part->upper.At(e)});
        }
    }
    for (const std::unique_ptr<Part>& part : others) steps += part->steps;
    // A segment through an edge shows on both sides of it.
    low.resize(std::size_t(count)), high.resize(std::size_t(count));
    for (std::size_t k = 0; k < std::size_t(count); ++k) {
        low[k] = std::min({samples.Cells()[k].low, edgeLow[k], edgeLow[k + 1]});
        high[k] = std::max({samples.Cells()[k].high, edgeHigh[k], edgeHigh[k + 1]});
    }
}

// Each column drawn as its span: from one column to the next at a value both hold, where the curve
// passes the edge between them (at each value its segments take there, which lies in both spans).
void EmitSpans(const std::vector<double>& low, const std::vector<double>& high, const Columns& columns,
               std::vector<double>& outX, std::vector<double>& outY, std::uint64_t& steps) {
    const int count = columns.Count();
    steps += std::uint64_t(count);
    auto add = [&](double ax, double ay) {
        if (!outX.empty() && outX.back() == ax && outY.back() == ay) return;
        outX.push_back(ax);
        outY.push_back(ay);
    };
    int c = 0;
    while (c < count && low[std::size_t(c)] > high[std::size_t(c)]) ++c;
    if (c == count) return;
    double enter = low[std::size_t(c)];
    while (c < count) {
        int next = c + 1;
        while (next < count && low[std::size_t(next)] > high[std::size_t(next)]) ++next;
        const double lo = low[std::size_t(c)], hi = high[std::size_t(c)];
        // Through the end nearer the entry first, out at the value nearest the other end that the
        // next column holds too: a band of columns is drawn in one stroke a column.
        const bool downFirst = enter - lo <= hi - enter;
        const double last = downFirst ? hi : lo;
        double exit = last;
        if (next < count) {
            const double shared = std::max(lo, low[std::size_t(next)]), sharedTo = std::min(hi, high[std::size_t(next)]);
            exit = shared <= sharedTo ? std::clamp(last, shared, sharedTo) : std::clamp(low[std::size_t(next)], lo, hi);
        }
        const double at = columns.At(c + 0.5);
        add(at, enter);
        add(at, downFirst ? lo : hi);
        add(at, last);
        add(at, exit);
        enter = exit;
        c = next;
    }
}

// A curve reduced from its samples: of each run of consecutive samples in one column its first,
// smallest, largest and last, while that keeps at most four runs a column on the average; else
// each column's span.
void ReduceSamples(const double* x, const double* y, std::size_t n, const Columns& scale, std::vector<double>& outX,
                   std::vector<double>& outY, std::uint64_t& steps) {
    const std::size_t limit = kRunsPerColumn * 4 * std::size_t(scale.Count());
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
    std::size_t first = 0, low = 0, high = 0, last = 0, i = 0;
    int column = 0;
    for (; i < n; ++i) {
        if (!FiniteSample(x, y, i)) continue;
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
    steps += i;
    if (!open) return;
    if (outX.size() <= limit && emitRun(first, low, high, last)) return;
    outX.clear();
    outY.clear();
    std::vector<double> lows, highs;
    CellSpans(x, y, n, scale, lows, highs, steps);
    EmitSpans(lows, highs, scale, outX, outY, steps);
}

}  // namespace

bool CurveSummary::Finite(std::size_t i) const { return FiniteSample(m_x, m_y, i); }

void CurveSummary::Merge(Extremes& into, const Extremes& e) const {
    if (e.low == kNone) return;
    ++m_steps;
    if (into.low == kNone) {
        into = e;
        return;
    }
    const double l = m_y[e.low], il = m_y[into.low], h = m_y[e.high], ih = m_y[into.high];
    if (l < il || (l == il && e.low < into.low)) into.low = e.low;
    if (h > ih || (h == ih && e.high < into.high)) into.high = e.high;
}

CurveSummary::CurveSummary(const double* x, const double* y, std::size_t n, const Range* known)
    : m_x(x), m_y(y), m_n(std::min(n, std::size_t(kNone) - 1)) {
    if (m_n == 0 || !x || !y) {
        m_n = 0;
        return;
    }
    Summarise(known);
    if (m_finite && m_xMax > m_xMin && m_runCount > kRunsPerColumn && m_n > kDirectPerColumn) BuildBuckets();
}

// One pass: the finite range, the stretches of X one way, each block's extremes; then the levels
// above the blocks.
void CurveSummary::Summarise(const Range* known) {
    const std::size_t blocks = (m_n + kBlock - 1) / kBlock;
    m_firstFinite.assign(blocks, kNone);
    m_lastFinite.assign(blocks, kNone);
    std::vector<Extremes> blockExtremes(blocks, Extremes{kNone, kNone});
    int direction = 0;
    std::size_t previous = 0, runFirst = 0;
    auto endRun = [&](std::size_t last) {
        if (++m_runCount <= kMostRuns) m_runs.push_back({std::uint32_t(runFirst), std::uint32_t(last)});
    };
    m_xMin = m_yMin = kInf, m_xMax = m_yMax = -kInf;
    for (std::size_t b = 0; b < blocks; ++b) {
        Extremes e{kNone, kNone};
        const std::size_t end = std::min(m_n, (b + 1) * kBlock);
        for (std::size_t i = b * kBlock; i < end; ++i) {
            const double xi = m_x[i], yi = m_y[i];
            if (!std::isfinite(xi) || !std::isfinite(yi)) continue;
            m_xMin = std::min(m_xMin, xi), m_xMax = std::max(m_xMax, xi);
            m_yMin = std::min(m_yMin, yi), m_yMax = std::max(m_yMax, yi);
            if (e.low == kNone) {
                e = {std::uint32_t(i), std::uint32_t(i)};
                m_firstFinite[b] = std::uint32_t(i);
            } else {
                if (yi < m_y[e.low]) e.low = std::uint32_t(i);
                if (yi > m_y[e.high]) e.high = std::uint32_t(i);
            }
            m_lastFinite[b] = std::uint32_t(i);
            if (m_finite) {
                const double xp = m_x[previous];
                if ((xi > xp && direction < 0) || (xi < xp && direction > 0)) {
                    endRun(previous);
                    runFirst = previous;
                    direction = -direction;
                } else if (direction == 0 && xi != xp) {
                    direction = xi > xp ? 1 : -1;
                }
            } else {
                runFirst = i;
            }
            m_finite = true;
            previous = i;
        }
        blockExtremes[b] = e;
        if (m_runCount > kMostRuns) {
            // X goes back and forth too often for its stretches to be drawn: the rest of the pass
            // only finds the finite range, where it is not known.
            if (known && known->xMin <= known->xMax && known->yMin <= known->yMax) {
                m_xMin = known->xMin, m_xMax = known->xMax, m_yMin = known->yMin, m_yMax = known->yMax;
                break;
            }
            for (std::size_t i = end; i < m_n; ++i) {
                const double xi = m_x[i], yi = m_y[i];
                if (!std::isfinite(xi) || !std::isfinite(yi)) continue;
                m_xMin = std::min(m_xMin, xi), m_xMax = std::max(m_xMax, xi);
                m_yMin = std::min(m_yMin, yi), m_yMax = std::max(m_yMax, yi);
            }
            break;
        }
    }
    m_steps += m_n;
    if (!m_finite) {
        m_xMin = m_xMax = m_yMin = m_yMax = 0;
        return;
    }
    endRun(previous);
    if (m_runCount > kMostRuns) {
        m_runs = {}, m_firstFinite = {}, m_lastFinite = {};
        return;
    }
    // A block without a finite sample takes the next block's first and the last block's last.
    std::uint32_t next = std::uint32_t(m_n), last = kNone;
    for (std::size_t b = blocks; b-- > 0;) {
        if (m_firstFinite[b] == kNone) m_firstFinite[b] = next;
        next = m_firstFinite[b];
    }
    for (std::size_t b = 0; b < blocks; ++b) {
        if (m_lastFinite[b] == kNone) m_lastFinite[b] = last;
        last = m_lastFinite[b];
    }
    m_levels.push_back(std::move(blockExtremes));
    while (m_levels.back().size() > 1) {
        const std::vector<Extremes>& below = m_levels.back();
        std::vector<Extremes> level((below.size() + 1) / 2, Extremes{kNone, kNone});
        for (std::size_t k = 0; k < below.size(); ++k) Merge(level[k / 2], below[k]);
        m_levels.push_back(std::move(level));
    }
}

// A second pass, for X going back and forth: the lowest and highest value of the curve in each
// bucket of its X range.
void CurveSummary::BuildBuckets() {
    const Columns buckets(m_xMin, m_xMax, int(std::clamp(m_n / 8, std::size_t(1), kMostBuckets)));
    CellSpans(m_x, m_y, m_n, buckets, m_low, m_high, m_steps);
}

CurveSummary::Extremes CurveSummary::Scan(std::size_t from, std::size_t to) const {
    Extremes e{kNone, kNone};
    for (std::size_t i = from; i <= to; ++i) {
        if (!Finite(i)) continue;
        if (e.low == kNone) {
            e = {std::uint32_t(i), std::uint32_t(i)};
        } else {
            if (m_y[i] < m_y[e.low]) e.low = std::uint32_t(i);
            if (m_y[i] > m_y[e.high]) e.high = std::uint32_t(i);
        }
    }
    m_steps += to >= from ? to - from + 1 : 0;
    return e;
}

// The first smallest and first largest finite sample from `from` to `to`: the samples of the end
// blocks, and the levels for the blocks between.
CurveSummary::Extremes CurveSummary::RangeExtremes(std::size_t from, std::size_t to) const {
    if (to - from < 2 * kBlock) return Scan(from, to);
    const std::size_t first = from / kBlock, last = to / kBlock;
    Extremes e = Scan(from, (first + 1) * kBlock - 1);
    std::size_t l = first + 1, r = last;
    for (std::size_t level = 0; l < r; l >>= 1, r >>= 1, ++level) {
        if (l & 1) Merge(e, m_levels[level][l++]);
        if (r & 1) Merge(e, m_levels[level][--r]);
    }
    Merge(e, Scan(last * kBlock, to));
    return e;
}

// The last finite sample before k (there is one: the stretch's first).
std::size_t CurveSummary::LastFiniteBefore(std::size_t k) const {
    std::size_t i = k;
    const std::size_t blockStart = (k - 1) / kBlock * kBlock;
    while (i-- > blockStart) {
        ++m_steps;
        if (Finite(i)) return i;
    }
    ++m_steps;
    return m_lastFinite[blockStart / kBlock - 1];
}

// The first finite sample after `from`, up to `last`, that lies past `column` in the stretch's
// direction; last + 1 where none does. The rest of from's block is read, then the blocks' first
// samples are searched, from near to far.
std::size_t CurveSummary::NextColumn(std::size_t from, std::size_t last, int direction, int column,
                                     const Columns& columns) const {
    auto past = [&](std::size_t i) { return direction * columns.Of(m_x[i]) > direction * column; };
    auto scan = [&](std::size_t a, std::size_t b) {  // a to b, both in one block
        for (std::size_t i = a; i <= b; ++i) {
            ++m_steps;
            if (Finite(i) && past(i)) return i;
        }
        return last + 1;
    };
    const std::size_t block = from / kBlock, lastBlock = last / kBlock;
    if (std::size_t i = scan(from + 1, std::min(last, (block + 1) * kBlock - 1)); i <= last || block == lastBlock) return i;
    // A block is past when its first finite sample is (or lies beyond `last`).
    auto blockPast = [&](std::size_t b) {
        ++m_steps;
        const std::size_t f = m_firstFinite[b];
        return f > last || past(f);
    };
    std::size_t lo = block, hi = block + 1;
    for (std::size_t step = 1; hi <= lastBlock && !blockPast(hi); step *= 2) lo = hi, hi = block + 2 * step;
    hi = std::min(hi, lastBlock + 1);
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        (blockPast(mid) ? hi : lo) = mid;
    }
    if (lo > block) {
        const std::size_t f = m_firstFinite[lo];
        if (std::size_t i = scan(f + 1, std::min(last, (lo + 1) * kBlock - 1)); i <= last) return i;
    }
    if (hi > lastBlock) return last + 1;
    const std::size_t f = m_firstFinite[hi];
    return f <= last ? f : last + 1;
}

// Of each stretch's samples in each column: the first, smallest, largest and last, in their order.
void CurveSummary::ReduceRuns(const Columns& columns, std::vector<double>& outX, std::vector<double>& outY) const {
    std::size_t emitted = std::size_t(kNone);
    auto keep = [&](std::size_t i) {
        if (i == emitted) return;
        outX.push_back(m_x[i]);
        outY.push_back(m_y[i]);
        emitted = i;
    };
    for (const Run& run : m_runs) {
        const int direction = m_x[run.last] >= m_x[run.first] ? 1 : -1;
        for (std::size_t i = run.first; i <= run.last;) {
            const std::size_t next = NextColumn(i, run.last, direction, columns.Of(m_x[i]), columns);
            const std::size_t end = next > run.last ? run.last : LastFiniteBefore(next);
            const Extremes e = RangeExtremes(i, end);
            keep(i);
            keep(std::min(e.low, e.high));
            keep(std::max(e.low, e.high));
            keep(end);
            i = next;
        }
    }
}

// Each column's span, from the buckets that reach into it.
void CurveSummary::ReduceBuckets(const Columns& columns, std::vector<double>& outX, std::vector<double>& outY) const {
    const Columns buckets(m_xMin, m_xMax, int(m_low.size()));
    std::vector<double> low(std::size_t(columns.Count()), kInf), high(std::size_t(columns.Count()), -kInf);
    for (std::size_t b = 0; b < m_low.size(); ++b) {
        ++m_steps;
        if (m_low[b] > m_high[b]) continue;
        const int to = columns.Of(buckets.At(double(b + 1)));
        for (int c = columns.Of(buckets.At(double(b))); c <= to; ++c) {
            ++m_steps;
            low[std::size_t(c)] = std::min(low[std::size_t(c)], m_low[b]);
            high[std::size_t(c)] = std::max(high[std::size_t(c)], m_high[b]);
        }
    }
    EmitSpans(low, high, columns, outX, outY, m_steps);
}

void CurveSummary::Reduce(double xMin, double xMax, int columns, std::vector<double>& outX,
                          std::vector<double>& outY) const {
    outX.clear();
    outY.clear();
    if (!m_finite) return;
    columns = std::max(1, columns);
    if (m_n <= std::size_t(columns)) {
        m_steps += m_n;
        for (std::size_t i = 0; i < m_n; ++i)
            if (Finite(i)) outX.push_back(m_x[i]), outY.push_back(m_y[i]);
        return;
    }
    const Columns scale(xMin, xMax, columns);
    if (!m_runs.empty() && m_runs.size() <= kRunsPerColumn * std::size_t(columns)) {
        std::size_t pieces = 0;
        for (const Run& run : m_runs)
            pieces += std::size_t(std::abs(scale.Of(m_x[run.last]) - scale.Of(m_x[run.first]))) + 1;
        m_steps += 2 * m_runs.size();
        if (pieces <= kRunsPerColumn * std::size_t(columns)) return ReduceRuns(scale, outX, outY);
    }
    if (m_low.empty() || m_n <= kDirectPerColumn * std::size_t(columns))
        return ReduceSamples(m_x, m_y, m_n, scale, outX, outY, m_steps);
    ReduceBuckets(scale, outX, outY);
}

void ReduceCurve(const double* x, const double* y, std::size_t n, double xMin, double xMax, int columns,
                 std::vector<double>& outX, std::vector<double>& outY) {
    CurveSummary(x, y, n).Reduce(xMin, xMax, columns, outX, outY);
}

}  // namespace chart
