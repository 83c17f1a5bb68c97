// The memory a chart needs besides its data: what Qt Charts holds for the curves' points (the
// series, their laid-out paths and the outlines it keeps of them) and what it takes to paint them.
// Qt Charts cannot report a failed allocation: it ends the program. So the owner of a chart asks
// before it hands the chart its data.
#pragma once

#include <cstddef>
#include <span>

namespace chart {

// The points a pixel column of the plot that the estimate takes for each curve, or the whole curve
// when it is shorter: what a curve that passes each column once, a time series, reaches Qt Charts
// reduced to (CurveReduction.h). A curve whose X goes back and forth may take up to four times as
// many; the estimate does not count on that, so that a Plot of many time series that fits is not
// refused.
inline constexpr std::size_t kPointsPerColumn = 4;

// At most what Qt Charts takes for curves of these lengths in a chart `width` pixels wide (the
// plot is no wider than the chart).
std::size_t ChartBytes(std::span<const int> curveLengths, int width);

// True when `bytes` of memory can be had now: they are mapped, untouched, and given back at once,
// so that the address space and the commit they need are known to be there.
bool MemoryAvailable(std::size_t bytes);

}  // namespace chart
