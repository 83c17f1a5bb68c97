#include "platform/chart/Parallel.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/reduction/CellSpans.h"

namespace chart {

namespace {

// A worker's stack: a thousand times what drawing and reducing a curve take, and an eighth of the
// address space of a thread's usual one, which a chart short of memory may need for its points.
constexpr std::size_t kStack = std::size_t(2) << 20;
// Threads at most, the calling one included.
constexpr int kMostWorkers = 64;

struct Shared {
    Shared(std::size_t n, void* w, void (*c)(void*, std::size_t, int)) : count(n), work(w), call(c) {}
    std::size_t count;
    void* work;
    void (*call)(void*, std::size_t, int);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureLock;

    void Run(int worker) {
        for (std::size_t i; !failed.load(std::memory_order_relaxed) && (i = next.fetch_add(1)) < count;) {
            try {
                call(work, i, worker);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure) failure = std::current_exception();
                failed = true;
            }
        }
    }
};

struct Start {
    Shared* shared;
    int worker;
};

void* RunWorker(void* start) {
    const Start& s = *static_cast<const Start*>(start);
    s.shared->Run(s.worker);
    return nullptr;
}

}  // namespace

int Processors() { return int(reduction::Cores()); }

void detail::ForEachParallel(std::size_t count, int workers, void* work, void (*call)(void*, std::size_t, int)) {
    workers = int(std::min<std::size_t>(std::size_t(std::max(1, workers)), std::max<std::size_t>(1, count)));
    Shared shared(count, work, call);
    // Room for the threads' starts on the stack: as many threads as that holds at most.
    workers = std::min(workers, kMostWorkers);
    Start starts[kMostWorkers];
    pthread_t threads[kMostWorkers];
    int started = 0;
    pthread_attr_t attributes;
    if (workers > 1 && pthread_attr_init(&attributes) == 0) {
        pthread_attr_setstacksize(&attributes, kStack);
        for (int w = 1; w < workers; ++w) {
            starts[w] = {&shared, w};
            // No more threads to be had: those started and this one do the work.
            if (pthread_create(&threads[started], &attributes, RunWorker, &starts[w]) != 0) break;
            ++started;
        }
        pthread_attr_destroy(&attributes);
    }
    shared.Run(0);
    for (int t = 0; t < started; ++t) pthread_join(threads[t], nullptr);
    if (shared.failure) std::rethrow_exception(shared.failure);
}

}  // namespace chart
