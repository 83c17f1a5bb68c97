#include "platform/chart/ChartMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <limits>

namespace chart {

namespace {

// Measured on the chart of this layer (20 to 300 curves of 2,000 to 3,600 points): the
// address space a point takes, its series' copy, its laid-out path and outline and the heap they
// come from included, was 520 to 740 bytes. With room for the painter's passing needs.
constexpr std::size_t kBytesPerPoint = 1024;
// A curve's series, pens and legend entry; the chart's widgets, fonts and the images it paints.
constexpr std::size_t kBytesPerCurve = 64 << 10;
constexpr std::size_t kBytesPerChart = 64 << 20;

}  // namespace

std::size_t ChartBytes(std::span<const int> curveLengths, int width) {
    const std::size_t mostPoints = kPointsPerColumn * std::size_t(std::max(1, width));
    std::size_t bytes = kBytesPerChart;
    constexpr std::size_t most = std::numeric_limits<std::size_t>::max();
    for (const int n : curveLengths) {
        const std::size_t points = std::min(std::size_t(std::max(0, n)), mostPoints);
        const std::size_t curve = kBytesPerCurve + points * kBytesPerPoint;
        bytes = bytes > most - curve ? most : bytes + curve;
    }
    return bytes;
}

bool MemoryAvailable(std::size_t bytes) {
    if (bytes == 0) return true;
    void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return false;
    ::munmap(block, bytes);
    return true;
}

}  // namespace chart
