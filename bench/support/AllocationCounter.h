// Counts the heap allocations of a benchmark executable: bench/support/AllocationCounter.cpp,
// linked into every benchmark, replaces the global operator new. Read the count around the code
// measured.
#pragma once

namespace benchsupport {
long long Allocations();
}  // namespace benchsupport
