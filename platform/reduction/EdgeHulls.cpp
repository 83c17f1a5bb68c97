#include "platform/reduction/EdgeHulls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/reduction/Columns.h"

namespace chart::reduction {

namespace {

// The row is cut into at most this many pieces, and a segment over more of them than
// kMostChecked is not checked by them.
constexpr std::size_t kMostPieces = 32;
constexpr int kMostChecked = 8;
// A bump is cut out of its piece with the sides beside it that have at least this many edges.
constexpr int kLeastSide = 32;
// A piece is cut while its slack exceeds this share of the span of all the bounds.
constexpr double kCutShare = 1.0 / 1024;
// Room for the rounding of the hull and of a segment's values, as a share of their magnitude.
constexpr double kRounding = 1e-12;

// The vertices of the lower hull of the finite values among v[first..last], from left to right.
void LowerHull(const double* v, int first, int last, std::vector<int>& chain, WorkCount& work) {
    chain.clear();
    for (std::size_t k : work.Over(std::size_t(first), std::size_t(last) + 1)) {
        const int e = int(k);
        if (!(v[e] < kInf)) continue;
        while (chain.size() >= 2) {
            const int a = chain[chain.size() - 2], b = chain.back();
            // b is dropped unless it lies below the line from a to e.
            if ((v[b] - v[a]) * double(e - a) < (v[e] - v[a]) * double(b - a)) break;
            chain.pop_back();
        }
        chain.push_back(e);
    }
}

// The hull at edge e (infinite where it does not reach), with `next` moved on to the first vertex
// at or after e: taken at edges from left to right.
double HullAt(const double* v, const std::vector<int>& chain, std::size_t& next, int e) {
    while (next < chain.size() && chain[next] < e) ++next;
    if (next < chain.size() && chain[next] == e) return v[e];
    if (next == 0 || next == chain.size()) return kInf;
    const int a = chain[next - 1], b = chain[next];
    return v[a] + (v[b] - v[a]) * (double(e - a) / double(b - a));
}

}  // namespace

void EdgeHulls::Fit(Piece& piece, WorkCount& work) {
    const double* v = m_value.data();
    LowerHull(v, piece.first, piece.last, m_chain, work);
    piece.slack = m_chain.empty() ? kInf : 0.0;
    piece.bumpAfter = piece.first - 1, piece.bumpBefore = piece.last + 1;
    double magnitude = 0;
    std::size_t next = 0;
    for (std::size_t k : work.Over(std::size_t(piece.first), std::size_t(piece.last) + 1)) {
        const int e = int(k);
        const double h = HullAt(v, m_chain, next, e);
        m_hull[k] = h;
        // Above the hull by this much; infinite for an infinite bound and where the difference
        // overflows, NaN where the values are too large to take apart (either one leaves the piece
        // no slack).
        const double above = v[e] < kInf ? v[e] - h : kInf;
        if (!(above <= piece.slack) && !std::isnan(piece.slack)) {
            piece.slack = above;
            piece.bumpAfter = next > 0 ? m_chain[next - 1] : piece.first - 1;
            piece.bumpBefore = next < m_chain.size() ? m_chain[next] : piece.last + 1;
        }
        if (v[e] < kInf) magnitude = std::max(magnitude, std::fabs(v[e]));
    }
    piece.slack += kRounding * magnitude;
}

int EdgeHulls::Worst(const Piece& piece, WorkCount& work) const {
    int worst = piece.first;
    double most = -kInf;
    for (std::size_t k : work.Over(std::size_t(piece.first), std::size_t(piece.last) + 1)) {
        const double above = m_value[k] < kInf ? m_value[k] - m_hull[k] : kInf;
        if (above > most) most = above, worst = int(k);
        if (most == kInf) break;
    }
    return worst;
}

void EdgeHulls::Build(const std::vector<Span>& edges, int count, bool upper, WorkCount& work) {
    m_upper = upper;
    m_pieces.clear();
    if (count < 2) return;
    const std::size_t size = std::size_t(count);
    m_value.resize(size), m_hull.resize(size), m_pieceOf.assign(size, 0);
    double lowest = kInf, highest = -kInf;
    for (std::size_t e : work.Over(1, size)) {
        const double v = upper ? -edges[e].high : edges[e].low;
        m_value[e] = v;
        if (v < kInf) lowest = std::min(lowest, v), highest = std::max(highest, v);
    }
    const double cutAbove = lowest < kInf ? (highest - lowest) * kCutShare : kInf;

    // The piece with the most slack is cut, while it may be, around its worst bump: the bump (the
    // edges between two vertices of the hull, which the bounds there lie above) becomes a piece,
    // and so does each side of it.
    m_pieces.push_back({1, count - 1, 0, 0, count});
    Fit(m_pieces.back(), work);
    std::vector<bool> whole(1, false);
    while (m_pieces.size() + 2 <= kMostPieces) {
        std::size_t cut = m_pieces.size();
        for (std::size_t p = 0; p < m_pieces.size(); ++p) {
            work.Step();
            const double slack = m_pieces[p].slack;
            if (whole[p] || slack <= cutAbove) continue;
            if (cut == m_pieces.size() || !(slack <= m_pieces[cut].slack)) cut = p;
        }
        if (cut == m_pieces.size()) break;
        const Piece piece = m_pieces[cut];
        std::array<std::pair<int, int>, 3> parts{};
        std::size_t partCount = 0;
        // A side too short to be worth a piece stays with the bump.
        int bumpFrom = piece.bumpAfter + 1, bumpTo = piece.bumpBefore - 1;
        if (bumpFrom - piece.first < kLeastSide) bumpFrom = piece.first;
        if (piece.last - bumpTo < kLeastSide) bumpTo = piece.last;
        if (bumpFrom > piece.first || bumpTo < piece.last) {
            if (bumpFrom > piece.first) parts[partCount++] = {piece.first, bumpFrom - 1};
            parts[partCount++] = {bumpFrom, bumpTo};
            if (bumpTo < piece.last) parts[partCount++] = {bumpTo + 1, piece.last};
        } else if (const int worst = Worst(piece, work); worst > piece.first) {
            // The whole piece is one bump, the hull a chord from end to end: cut at its worst edge,
            // or (an infinite one) before the run of infinite bounds it starts.
            parts[partCount++] = {piece.first, worst - 1}, parts[partCount++] = {worst, piece.last};
        }
        if (partCount < 2) {
            whole[cut] = true;
            continue;
        }
        for (std::size_t k = 0; k < partCount; ++k) {
            Piece part{parts[k].first, parts[k].second, 0, 0, 0};
            Fit(part, work);
            if (k == 0) {
                m_pieces[cut] = part;
            } else {
                m_pieces.push_back(part);
                whole.push_back(false);
            }
        }
    }
    std::sort(m_pieces.begin(), m_pieces.end(), [](const Piece& a, const Piece& b) { return a.first < b.first; });
    for (std::size_t p = 0; p < m_pieces.size(); ++p)
        for (std::size_t e : work.Over(std::size_t(m_pieces[p].first), std::size_t(m_pieces[p].last) + 1))
            m_pieceOf[e] = std::uint8_t(p);
}

bool EdgeHulls::Hold(const Segment& s, int first, int last, WorkCount& work) const {
    if (m_pieces.empty() || last < first) return false;
    const int from = m_pieceOf[std::size_t(first)], to = m_pieceOf[std::size_t(last)];
    if (to - from >= kMostChecked) return false;
    const double sign = m_upper ? -1.0 : 1.0;
    const double rounding = kRounding * std::max(std::fabs(s.ya), std::fabs(s.yb));
    for (int p = from; p <= to; ++p) {
        work.Step();
        const Piece& piece = m_pieces[std::size_t(p)];
        const int a = std::max(first, piece.first), b = std::min(last, piece.last);
        // A piece without slack (an infinite bound, or one farther above the hull than a double
        // reaches) holds nothing, also where a segment lies as far above the hull.
        const double need = piece.slack + rounding;
        if (!(need < kInf)) return false;
        if (!(sign * s.At(a) - m_hull[std::size_t(a)] >= need && sign * s.At(b) - m_hull[std::size_t(b)] >= need))
            return false;
    }
    return true;
}

void WholeHulls::Build(const std::vector<Span>& edges, int count, WorkCount& work) {
    const std::size_t size = std::size_t(std::max(count, 1)), groups = size / kGroup + 1;
    m_stretches.resize(size + 1);
    m_value.resize(size);
    m_hull.assign(size + 1, kInf);
    m_groups = groups;
    m_apart.assign(groups * std::size_t(std::bit_width(groups)), Span{0, 0});
    m_magnitude = 0;
    // The high bounds' hull from above is their negatives' from below.
    for (const bool upper : {false, true}) {
        for (std::size_t e : work.Over(1, size)) m_value[e] = upper ? -edges[e].high : edges[e].low;
        LowerHull(m_value.data(), 1, count - 1, m_chain, work);
        std::size_t next = 0;
        for (std::size_t e : work.Over(1, size)) {
            const double v = m_value[e], h = HullAt(m_value.data(), m_chain, next, int(e));
            m_hull[e] = h;
            // Infinite for an infinite bound, and where the values are too large to take apart.
            double apart = v < kInf ? v - h + kRoom * std::fabs(v) : kInf;
            if (std::isnan(apart)) apart = kInf;
            Span& group = m_apart[e / kGroup];
            (upper ? group.high : group.low) = std::max(upper ? group.high : group.low, apart);
            if (apart < kInf) m_magnitude = std::max(m_magnitude, apart);
        }
        // Drawn on past the first and the last edge along the hull's end pieces.
        if (size >= 2) {
            const auto past = [](double end, double inside) { return inside < kInf ? 2 * end - inside : end; };
            m_hull[0] = size >= 3 ? past(m_hull[1], m_hull[2]) : m_hull[1];
            m_hull[size] = size >= 3 ? past(m_hull[size - 1], m_hull[size - 2]) : m_hull[size - 1];
        }
        for (std::size_t k : work.Over(0, size + 1)) {
            const double at = upper ? -m_hull[k] : m_hull[k];
            const double rise = k < size ? (upper ? -m_hull[k + 1] : m_hull[k + 1]) - at : 0.0;
            Stretch& s = m_stretches[k];
            (upper ? s.high : s.low) = at, (upper ? s.highRise : s.lowRise) = rise;
            if (std::fabs(at) < kInf) m_magnitude = std::max(m_magnitude, 4 * std::fabs(at));
        }
    }
    for (std::size_t w = 1, width = 1; 2 * width <= groups; ++w, width *= 2) {
        const Span* below = m_apart.data() + (w - 1) * groups;
        Span* level = m_apart.data() + w * groups;
        for (std::size_t g : work.Over(0, groups + 1 - 2 * width))
            level[g] = {std::max(below[g].low, below[g + width].low), std::max(below[g].high, below[g + width].high)};
    }
}

}  // namespace chart::reduction
