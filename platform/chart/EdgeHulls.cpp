#include "platform/chart/EdgeHulls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/chart/Columns.h"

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

}  // namespace

void EdgeHulls::Fit(Piece& piece, WorkCount& work) {
    const double* v = m_value.data();
    // The lower hull of the finite bounds, from left to right.
    m_chain.clear();
    for (std::size_t k : work.Over(std::size_t(piece.first), std::size_t(piece.last) + 1)) {
        const int e = int(k);
        if (!(v[e] < kInf)) continue;
        while (m_chain.size() >= 2) {
            const int a = m_chain[m_chain.size() - 2], b = m_chain.back();
            // b is dropped unless it lies below the line from a to e.
            if ((v[b] - v[a]) * double(e - a) < (v[e] - v[a]) * double(b - a)) break;
            m_chain.pop_back();
        }
        m_chain.push_back(e);
    }
    piece.slack = m_chain.empty() ? kInf : 0.0;
    piece.bumpAfter = piece.first - 1, piece.bumpBefore = piece.last + 1;
    double magnitude = 0;
    std::size_t next = 0;  // the first hull vertex at or after the edge
    for (std::size_t k : work.Over(std::size_t(piece.first), std::size_t(piece.last) + 1)) {
        const int e = int(k);
        while (next < m_chain.size() && m_chain[next] < e) ++next;
        double h = kInf;
        if (next < m_chain.size() && m_chain[next] == e) {
            h = v[e];
        } else if (next > 0 && next < m_chain.size()) {
            const int a = m_chain[next - 1], b = m_chain[next];
            h = v[a] + (v[b] - v[a]) * (double(e - a) / double(b - a));
        }
        m_hull[k] = h;
        // Above the hull by this much; infinite for an infinite bound, NaN where the values are
        // too large to take apart (either one leaves the piece no slack).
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
        const double need = piece.slack + rounding;
        if (!(sign * s.At(a) - m_hull[std::size_t(a)] >= need && sign * s.At(b) - m_hull[std::size_t(b)] >= need))
            return false;
    }
    return true;
}

}  // namespace chart::reduction
