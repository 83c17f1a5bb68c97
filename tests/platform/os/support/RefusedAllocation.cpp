/*
 * Serves the global allocation functions from malloc and free, counting down a per-thread number
 * so that one chosen allocation throws. The count stops at 0 there, so later allocations go
 * through again.
 */
#include "tests/platform/os/support/RefusedAllocation.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
thread_local long t_countdown = 0;
thread_local bool t_refused = false;
}  // namespace

namespace ostest {
void RefuseAllocation(long n) {
    t_countdown = n;
    t_refused = false;
}
bool AllocationRefused() { return t_refused; }
}  // namespace ostest

void* operator new(std::size_t size) {
    if (t_countdown > 0 && --t_countdown == 0) {
        t_refused = true;
        throw std::bad_alloc();
    }
    // malloc may answer a size of 0 with null, which would pass for exhaustion here, so one byte
    // is requested.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
