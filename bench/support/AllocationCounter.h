// Counts the heap allocations (and their bytes) of a benchmark executable: bench/support/AllocationCounter.cpp,
// linked into every benchmark, replaces the global operator new. Read the count around the code
// measured.
#pragma once

#include <cstddef>

namespace benchsupport {
long long Allocations();
// The bytes those allocations asked for, in all.
long long AllocatedBytes();
// Memory that runs out, for tests: while set (not 0), every allocation of more than `bytes` bytes
// throws std::bad_alloc. 0 allows every allocation again.
void RefuseAllocationsAbove(std::size_t bytes);
}  // namespace benchsupport
