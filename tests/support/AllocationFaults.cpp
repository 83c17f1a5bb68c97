#include "tests/support/AllocationFaults.h"

#include <execinfo.h>
#include <link.h>

#include <cstring>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_armed{false};
std::atomic<bool> g_allThreads{false};
std::atomic<long long> g_target{0};
std::atomic<long long> g_counted{0};
std::atomic<bool> g_refused{false};
std::atomic<int> g_model{0};
// Short: memory is short from the k-th allocation until a new-handler has returned.
std::atomic<bool> g_short{false};
std::atomic<long long> g_failed{0};
std::atomic<long long> g_handlerReturns{0};
// Plain values without constructors: reading them needs no allocation of their own.
// The stack of the refused allocation, kept without allocating.
void* g_frames[48];
std::atomic<int> g_frameCount{0};
thread_local bool t_arming = false;
thread_local int t_paused = 0;

// The address ranges of the program's own code (the executable, which links every library of the
// program statically) and of the C++ runtime (libstdc++, libgcc), found once when the seam is armed.
struct Range {
    std::uintptr_t from = 0, to = 0;
    bool Holds(const void* p) const {
        const auto a = reinterpret_cast<std::uintptr_t>(p);
        return a >= from && a < to;
    }
};
Range g_program;
Range g_runtime[4];
int g_runtimes = 0;

int NoteRange(dl_phdr_info* info, std::size_t, void*) {
    const char* name = info->dlpi_name ? info->dlpi_name : "";
    const bool program = name[0] == '\0';
    const bool runtime = std::strstr(name, "libstdc++") || std::strstr(name, "libgcc_s");
    if (!program && !(runtime && g_runtimes < 4)) return 0;
    Range range{~std::uintptr_t(0), 0};
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& h = info->dlpi_phdr[i];
        if (h.p_type != PT_LOAD || !(h.p_flags & PF_X)) continue;
        range.from = std::min<std::uintptr_t>(range.from, info->dlpi_addr + h.p_vaddr);
        range.to = std::max<std::uintptr_t>(range.to, info->dlpi_addr + h.p_vaddr + h.p_memsz);
    }
    if (range.to == 0) return 0;
    if (program && g_program.to == 0) g_program = range;
    else if (runtime) g_runtime[g_runtimes++] = range;
    return 0;
}

bool InRuntime(const void* p) {
    for (int i = 0; i < g_runtimes; ++i)
        if (g_runtime[i].Holds(p)) return true;
    return false;
}

// Whether the program's own code asked for the allocation: operator new was called from the
// executable's code, or from the C++ runtime on behalf of code of the executable (a string or a
// directory listing the program makes). Qt's code is not written for exceptions thrown through it,
// so an allocation it asks for itself is never refused.
bool AskedByProgram(const void* caller) {
    if (g_program.Holds(caller)) return true;
    if (!InRuntime(caller)) return false;
    void* frames[24];
    const int n = backtrace(frames, 24);
    int i = 0;
    while (i < n && frames[i] != caller) ++i;
    while (i < n && InRuntime(frames[i])) ++i;
    return i < n && g_program.Holds(frames[i]);
}

enum class Verdict { Grant, Fail, Refuse };

// Counts an allocation that counts and answers what becomes of it: granted, failed at once (the
// program's model), or refused as operator new refuses (the new-handler, then another try).
Verdict Judge(const void* caller) {
    if (!g_armed.load(std::memory_order_acquire) || t_paused > 0) return Verdict::Grant;
    if (!t_arming && !g_allThreads.load(std::memory_order_relaxed)) return Verdict::Grant;
    const auto model = static_cast<testsupport::alloc::Model>(g_model.load(std::memory_order_relaxed));
    if (model == testsupport::alloc::Model::Program && !AskedByProgram(caller)) return Verdict::Grant;
    const long long n = g_counted.fetch_add(1, std::memory_order_relaxed) + 1;
    const long long target = g_target.load(std::memory_order_relaxed);
    bool refuse = n == target;
    if (model == testsupport::alloc::Model::Short) {
        if (refuse) g_short.store(true, std::memory_order_relaxed);
        refuse = g_short.load(std::memory_order_relaxed);
    }
    if (!refuse) return Verdict::Grant;
    if (!g_refused.exchange(true, std::memory_order_relaxed))
        g_frameCount.store(backtrace(g_frames, 48), std::memory_order_release);
    return model == testsupport::alloc::Model::Program ? Verdict::Fail : Verdict::Refuse;
}

// The allocation as operator new makes it: a refusal runs the new-handler, which gives memory back
// (and returns: the allocation is tried again, and memory is no longer short) or throws; without
// a handler the allocation fails. `take` makes the allocation itself.
template <class Take>
void* New(const void* caller, bool nothrow, Take take) {
    Verdict verdict = Judge(caller);
    while (verdict == Verdict::Refuse) {
        const std::new_handler handler = std::get_new_handler();
        if (!handler) break;
        try {
            handler();
        } catch (const std::bad_alloc&) {
            break;
        }
        g_handlerReturns.fetch_add(1, std::memory_order_relaxed);
        g_short.store(false, std::memory_order_relaxed);
        // The same allocation, tried again: it is not counted a second time.
        verdict = Verdict::Grant;
    }
    if (verdict == Verdict::Grant) {
        if (void* p = take()) return p;
    }
    g_failed.fetch_add(1, std::memory_order_relaxed);
    if (nothrow) return nullptr;
    throw std::bad_alloc();
}

void* Allocate(std::size_t size, const void* caller, bool nothrow) {
    return New(caller, nothrow, [size] { return std::malloc(size ? size : 1); });
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment, const void* caller, bool nothrow) {
    return New(caller, nothrow, [size, alignment]() -> void* {
        const std::size_t align = static_cast<std::size_t>(alignment);
        void* p = nullptr;
        if (posix_memalign(&p, align < sizeof(void*) ? sizeof(void*) : align, size ? size : 1) != 0) return nullptr;
        return p;
    });
}

}  // namespace

namespace testsupport::alloc {

void RefuseNth(long long k, Threads threads, Model model) {
    g_armed.store(false, std::memory_order_release);
    // The first backtrace loads the unwinder: done here, not at the refusal.
    void* warm[2];
    backtrace(warm, 2);
    if (g_program.to == 0) dl_iterate_phdr(NoteRange, nullptr);
    g_frameCount.store(0, std::memory_order_relaxed);
    t_arming = true;
    g_allThreads.store(threads == Threads::All, std::memory_order_relaxed);
    g_target.store(k, std::memory_order_relaxed);
    g_counted.store(0, std::memory_order_relaxed);
    g_refused.store(false, std::memory_order_relaxed);
    g_model.store(static_cast<int>(model), std::memory_order_relaxed);
    g_short.store(false, std::memory_order_relaxed);
    g_failed.store(0, std::memory_order_relaxed);
    g_handlerReturns.store(0, std::memory_order_relaxed);
    g_armed.store(true, std::memory_order_release);
}

void Disarm() { g_armed.store(false, std::memory_order_release); }
long long Counted() { return g_counted.load(std::memory_order_relaxed); }
bool Refused() { return g_refused.load(std::memory_order_relaxed); }
long long Failed() { return g_failed.load(std::memory_order_relaxed); }
long long HandlerReturns() { return g_handlerReturns.load(std::memory_order_relaxed); }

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

void* operator new(std::size_t size) { return Allocate(size, __builtin_return_address(0), false); }
void* operator new[](std::size_t size) { return Allocate(size, __builtin_return_address(0), false); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, __builtin_return_address(0), true);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, __builtin_return_address(0), true);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment, __builtin_return_address(0), false);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment, __builtin_return_address(0), false);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment, __builtin_return_address(0), true);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment, __builtin_return_address(0), true);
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
