// The memory a chart needs besides its data: what Qt Charts holds for the curves' points (the
// series, their laid-out paths and the outlines it keeps of them) and what it takes to paint them.
// Qt Charts cannot report a failed allocation: it ends the program. So the owner of a chart asks
// before it hands the chart its data.
#pragma once

#include <cstddef>
#include <span>

namespace chart {

// Each curve reaches Qt Charts reduced to at most this many points a pixel column of the plot
// (CurveReduction.h), or whole when it is shorter.
inline constexpr std::size_t kPointsPerColumn = 4;

// At most what Qt Charts takes for curves of these lengths in a chart `width` pixels wide (the
// plot is no wider than the chart).
std::size_t ChartBytes(std::span<const int> curveLengths, int width);

// True when `bytes` of memory can be had now: they are mapped, untouched, and given back at once,
// so that the address space and the commit they need are known to be there.
bool MemoryAvailable(std::size_t bytes);

}  // namespace chart
