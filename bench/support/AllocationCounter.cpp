/*
 * Replaces the program's global allocation operators with ones built on malloc and free, counting
 * each request in process-wide atomics that the benchsupport functions read. The counters use
 * relaxed order, so they give totals across threads but order no other memory.
 */
#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};
std::atomic<long long> g_bytes{0};
std::atomic<std::size_t> g_refusedAbove{0};
}  // namespace

namespace benchsupport {
long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }
long long AllocatedBytes() { return g_bytes.load(std::memory_order_relaxed); }
void RefuseAllocationsAbove(std::size_t bytes) { g_refusedAbove.store(bytes, std::memory_order_relaxed); }
}  // namespace benchsupport

void* operator new(std::size_t size) {
    // Counting comes before the limit check, so a refused request still adds to both totals.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    const std::size_t limit = g_refusedAbove.load(std::memory_order_relaxed);
    if (limit != 0 && size > limit) throw std::bad_alloc();
    // A request of 0 bytes asks malloc for 1, since malloc(0) may return null; the byte total
    // still grows by 0.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
