#include "platform/chart/ChartMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <limits>

namespace chart {

namespace {

// Measured on the chart of this layer (KBYTES_MEASURED): the address space a point takes while
// Qt Charts lays out and paints it, its series' copy, its laid-out path and outline and the heap
// they come from included. With room for the painter's passing needs.
constexpr std::size_t kBytesPerPoint = 512;
// A curve's series, pens and legend entry; the chart's widgets, fonts and the images it paints.
constexpr std::size_t kBytesPerCurve = 16 << 10;
constexpr std::size_t kBytesPerChart = 32 << 20;

}  // namespace

std::size_t ChartBytes(std::span<const std::size_t> curvePoints) {
    std::size_t bytes = kBytesPerChart;
    constexpr std::size_t most = std::numeric_limits<std::size_t>::max();
    for (const std::size_t points : curvePoints) {
        const std::size_t curve = points > (most - kBytesPerCurve) / kBytesPerPoint ? most : kBytesPerCurve + points * kBytesPerPoint;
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
