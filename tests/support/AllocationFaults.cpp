#include "tests/support/AllocationFaults.h"

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_armed{false};
std::atomic<bool> g_allThreads{false};
std::atomic<long long> g_target{0};
std::atomic<long long> g_counted{0};
std::atomic<bool> g_refused{false};
// Plain values without constructors: reading them needs no allocation of their own.
// The stack of the refused allocation, kept without allocating.
void* g_frames[48];
std::atomic<int> g_frameCount{0};
thread_local bool t_arming = false;
thread_local int t_paused = 0;

// Counts an allocation that counts; true when it is the one to refuse.
bool RefuseThis() {
    if (!g_armed.load(std::memory_order_acquire) || t_paused > 0) return false;
    if (!t_arming && !g_allThreads.load(std::memory_order_relaxed)) return false;
    const long long n = g_counted.fetch_add(1, std::memory_order_relaxed) + 1;
    if (n != g_target.load(std::memory_order_relaxed)) return false;
    g_refused.store(true, std::memory_order_relaxed);
    g_frameCount.store(backtrace(g_frames, 48), std::memory_order_release);
    return true;
}

void* Allocate(std::size_t size) {
    if (RefuseThis()) return nullptr;
    return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (RefuseThis()) return nullptr;
    const std::size_t align = static_cast<std::size_t>(alignment);
    void* p = nullptr;
    if (posix_memalign(&p, align < sizeof(void*) ? sizeof(void*) : align, size ? size : 1) != 0) return nullptr;
    return p;
}

}  // namespace

namespace testsupport::alloc {

void RefuseNth(long long k, Threads threads) {
    g_armed.store(false, std::memory_order_release);
    // The first backtrace loads the unwinder: done here, not at the refusal.
    void* warm[2];
    backtrace(warm, 2);
    g_frameCount.store(0, std::memory_order_relaxed);
    t_arming = true;
    g_allThreads.store(threads == Threads::All, std::memory_order_relaxed);
    g_target.store(k, std::memory_order_relaxed);
    g_counted.store(0, std::memory_order_relaxed);
    g_refused.store(false, std::memory_order_relaxed);
    g_armed.store(true, std::memory_order_release);
}

void Disarm() { g_armed.store(false, std::memory_order_release); }
long long Counted() { return g_counted.load(std::memory_order_relaxed); }
bool Refused() { return g_refused.load(std::memory_order_relaxed); }

int RefusedStack(void** frames, int max) {
    const int n = std::min(g_frameCount.load(std::memory_order_acquire), max);
    for (int i = 0; i < n; ++i) frames[i] = g_frames[i];
    return n;
}

void WriteRefusedStack(int fd) {
    const int n = g_frameCount.load(std::memory_order_acquire);
    if (n > 0) backtrace_symbols_fd(g_frames, n, fd);
}

Paused::Paused() { ++t_paused; }
Paused::~Paused() { --t_paused; }

}  // namespace testsupport::alloc

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = AllocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    if (void* p = AllocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
