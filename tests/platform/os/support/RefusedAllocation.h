// Memory that runs out at one chosen allocation: the tests of this folder replace the global
// operator new (RefusedAllocation.cpp) so that a test can refuse the n-th allocation its thread
// makes from a given point on, and so walk a call through every allocation it makes.
#pragma once

namespace ostest {

// From the calling thread's next allocation on, the `n`-th (1 the next) throws std::bad_alloc;
// 0 refuses none. Other threads allocate as ever.
void RefuseAllocation(long n);
// Whether the allocation chosen last was reached (and refused).
bool AllocationRefused();

}  // namespace ostest
