#include "platform/chart/ChartMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <limits>

namespace chart {

namespace {

// Measured on the chart of this layer (200 and 999 curves of 100,000 samples at 1920 x 1080, 1.4 M
// and 7.2 M points, drawn by its curve item): the address space a point takes, its positions, the
// pixels it is painted at and the heap they come from included, was 36 bytes at 999 curves. With
// room for the painter's passing needs.
constexpr std::size_t kBytesPerPoint = 64;
// A curve's series, pens and legend entry; the chart's widgets, fonts and the images it paints.
constexpr std::size_t kBytesPerCurve = 16 << 10;
constexpr std::size_t kBytesPerChart = 16 << 20;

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
