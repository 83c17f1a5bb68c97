// Work on the chart's curves spread over the processors the program may run on: each curve's
// reduction and drawing is its own, so the curves are shared out among threads.
#pragma once

#include <cstddef>
#include <type_traits>

namespace chart {

// The processors this process may run on (its affinity), at least 1.
int Processors();

// A chart of fewer curves than this does their work on the calling thread: too little to share
// out, and it leaves the address space of threads' stacks to a chart short of memory.
constexpr std::size_t kSharedCurves = 16;

// Calls work(index, worker) once for each index in [0, count), on at most `workers` threads, the
// calling one among them; `worker` (0 to workers - 1) tells the thread, so that each can keep
// things of its own. Each thread takes the next index not yet taken, so a long item does not hold
// the others up. Returns when every call has returned. Where a thread cannot be started, those
// that run do its share (some `worker` numbers are then not used). The first exception a call
// throws is thrown here, once every thread has stopped; the indices not yet taken by then are
// left undone. It allocates nothing but what starting threads takes (without which it runs on the
// calling thread alone), so that it may run where an allocation must not fail, as in a paint.
template <typename Work>
void ForEachParallel(std::size_t count, int workers, Work&& work);

namespace detail {
void ForEachParallel(std::size_t count, int workers, void* work, void (*call)(void* work, std::size_t index, int worker));
}

template <typename Work>
void ForEachParallel(std::size_t count, int workers, Work&& work) {
    detail::ForEachParallel(count, workers, &work, [](void* w, std::size_t index, int worker) {
        (*static_cast<std::remove_reference_t<Work>*>(w))(index, worker);
    });
}

}  // namespace chart
