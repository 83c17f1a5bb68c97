// Memory that runs out at one chosen allocation: tests/support/AllocationFaults.cpp replaces the
// global operator new and new[] in every form (plain, nothrow, aligned, aligned nothrow) of the
// executable that links it, and refuses the k-th allocation after the point where a test arms it.
// A refused plain or aligned form throws std::bad_alloc, a refused nothrow form answers nullptr, as
// a heap that has run out does. Only the allocations the program's own code asks for count:
// operator new called from the executable's code, or from the C++ runtime on its behalf. Qt's own
// code is not written for exceptions thrown through it (an allocation refused inside a Qt
// constructor leaves Qt's objects half made), so what Qt asks for itself, and what Qt or the C
// library take with malloc directly (Qt's string and array data among them), is never refused here.
//
// Link it only into an executable of its own (the benchmarks' allocation counter replaces the same
// operators).
#pragma once

namespace testsupport::alloc {

enum class Threads {
    Arming,  // only the allocations of the thread that armed the seam count
    All,     // the allocations of every thread count (a worker the command starts, too)
};

// From now on, counts the allocations and refuses the k-th (1 is the next one); k = 0 counts
// without refusing anything. Exactly one allocation is refused; the later ones succeed.
void RefuseNth(long long k, Threads threads = Threads::Arming);
// Stops counting and refusing.
void Disarm();
// Allocations counted since RefuseNth.
long long Counted();
// Whether the allocation chosen was reached and refused.
bool Refused();
// Writes where the refused allocation was made (one frame a line) to the file descriptor; nothing
// before the refusal. Safe in a signal handler.
void WriteRefusedStack(int fd);
// The same frames, innermost first, into `frames`; their number.
int RefusedStack(void** frames, int max);

// While one lives, the allocations of its thread neither count nor fail: the test's own doings
// (its scripted user's bookkeeping, its checks) are not the program's.
class Paused {
public:
    Paused();
    ~Paused();
    Paused(const Paused&) = delete;
    Paused& operator=(const Paused&) = delete;
};

}  // namespace testsupport::alloc
