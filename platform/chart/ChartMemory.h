// The memory a chart needs besides its data: what its curve item holds for the curves' points and
// what it takes to paint them, with Qt Charts' axes and grid around them. Qt cannot report a
// failed allocation while it paints: it ends the program. So the chart counts the points each
// curve is reduced to and asks for their memory before anything gets a point.
#pragma once

#include <cstddef>
#include <span>

namespace chart {

// At most what the chart takes for curves reduced to these numbers of points, laid out and painted.
std::size_t ChartBytes(std::span<const std::size_t> curvePoints);

// True when `bytes` of memory can be had now: they are mapped, untouched, and given back at once,
// so that the address space and the commit they need are known to be there.
bool MemoryAvailable(std::size_t bytes);

}  // namespace chart
