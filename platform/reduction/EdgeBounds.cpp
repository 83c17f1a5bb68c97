#include "platform/reduction/EdgeBounds.h"

#include <cassert>
#include <utility>

#include "platform/reduction/Columns.h"

namespace chart::reduction {

namespace {

// Above levels[0], the runs of 2, 4, ... of its entries from each one.
void BuildLevels(std::vector<std::vector<Span>>& levels, WorkCount& work) {
    levels.resize(1);
    for (std::size_t width = 1; 2 * width <= levels[0].size(); width *= 2) {
        const std::vector<Span>& below = levels.back();
        std::vector<Span> level(below.size() - width);
        for (std::size_t e : work.Over(0, level.size()))
            level[e] = {std::max(below[e].low, below[e + width].low), std::min(below[e].high, below[e + width].high)};
        levels.push_back(std::move(level));
    }
}

}  // namespace

EdgeBounds::EdgeBounds(const std::vector<Span>& cells, WorkCount& work)
    : m_count(int(cells.size())), m_cells((cells.size() + kGroup) / kGroup * kGroup, Span{-kInf, kInf}) {
    for (std::size_t e : work.Over(1, cells.size()))
        m_cells[e] = {std::max(cells[e - 1].low, cells[e].low), std::min(cells[e - 1].high, cells[e].high)};
    m_runs.push_back(m_cells);
    BuildRuns(work);
}

void EdgeBounds::BuildRuns(WorkCount& work) {
    BuildLevels(m_runs, work);
    // The groups: the runs of kGroup edges from each multiple of kGroup.
    const std::vector<Span>& runs = m_runs[std::size_t(std::countr_zero(kGroup))];
    m_groups.resize(1);
    m_groups[0].clear();
    for (std::size_t g : work.Over(0, m_runs[0].size() / kGroup)) m_groups[0].push_back(runs[g * kGroup]);
    BuildLevels(m_groups, work);
    // The row's count of edges is a multiple of kGroup, not a power of two: its bounds are those
    // of the two runs of the widest level, from its first edge and to its last, which cover it.
    m_row = Run(0, int(m_runs[0].size()) - 1);
#ifndef NDEBUG
    // The band lies within every edge's bounds, so that a value in it changes no cell.
    for (const Span& edge : m_runs[0]) assert(m_row.low >= edge.low && m_row.high <= edge.high);
#endif
    m_hullsMade = false;
}

void EdgeBounds::Refresh(const Envelope& lower, const Envelope& upper, const std::vector<double>& edgeLow,
                         const std::vector<double>& edgeHigh, WorkCount& work) {
    for (std::size_t e : work.Over(1, std::size_t(m_count))) {
        Span& edge = m_runs[0][e];
        edge.low = std::min({m_cells[e].low, edgeLow[e], lower.At(int(e), work)});
        edge.high = std::max({m_cells[e].high, edgeHigh[e], upper.At(int(e), work)});
    }
    BuildRuns(work);
}

}  // namespace chart::reduction
