// The memory a chart needs besides its data: what Qt Charts holds for the curves' points (the
// series, their laid-out paths and the outlines it keeps of them) and what it takes to paint them.
// Qt Charts cannot report a failed allocation: it ends the program. So the chart counts the points
// each curve is reduced to and asks for their memory before it hands Qt Charts a point.
#pragma once

#include <cstddef>
#include <span>

namespace chart {

// At most what Qt Charts takes for curves reduced to these numbers of points, laid out and painted.
std::size_t ChartBytes(std::span<const std::size_t> curvePoints);

// True when `bytes` of memory can be had now: they are mapped, untouched, and given back at once,
// so that the address space and the commit they need are known to be there.
bool MemoryAvailable(std::size_t bytes);

}  // namespace chart
