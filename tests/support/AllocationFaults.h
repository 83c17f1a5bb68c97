// Memory that runs out: tests/support/AllocationFaults.cpp replaces the global operator new and
// new[] in every form (plain, nothrow, aligned, aligned nothrow) of the executable that links it, and
// refuses allocations after the point where a test arms it, in one of three models:
//   Model::Program  the k-th allocation the program's own code asks for fails at once, the
//                   new-handler bypassed (a large allocation that no reserve meets): operator new
//                   called from the executable's code, or from the C++ runtime on its behalf. Qt's
//                   own code is never refused in this model.
//   Model::Any      the k-th allocation of any code, Qt's included, is refused as operator new must
//                   refuse it: the new-handler runs first, then the allocation is tried again (with
//                   a handler that gives memory back, it succeeds); without a handler, or when the
//                   handler throws, it fails.
//   Model::Short    memory that stays short: from the k-th allocation of any code on, every
//                   allocation is refused in the same way until a new-handler has returned, which
//                   it does only when it gave memory back.
// A failed plain or aligned form throws std::bad_alloc, a failed nothrow form answers nullptr, as a
// heap that has run out does. Only operator new's callers are in the models: what Qt or the C
// library take with malloc directly (Qt's string and array data among them) is never refused.
//
// Link it only into an executable of its own (the benchmarks' allocation counter replaces the same
// operators).
#pragma once

namespace testsupport::alloc {

enum class Threads {
    Arming,  // only the allocations of the thread that armed the seam count
    All,     // the allocations of every thread count (a worker the command starts, too)
};

enum class Model {
    Program,  // the k-th allocation of the program's own code fails, the new-handler bypassed
    Any,      // the k-th allocation of any code refused: the new-handler, then a second try
    Short,    // every allocation from the k-th on refused until a new-handler gave memory back
};

// From now on, counts the allocations the model counts and refuses the k-th (1 is the next one);
// k = 0 counts without refusing anything. In Program and Any exactly one allocation is refused; the
// later ones succeed.
void RefuseNth(long long k, Threads threads = Threads::Arming, Model model = Model::Program);
// Stops counting and refusing.
void Disarm();
// Allocations counted since RefuseNth.
long long Counted();
// Whether the allocation chosen was reached and refused.
bool Refused();
// How many allocations failed (std::bad_alloc thrown or nullptr answered) since RefuseNth: a refusal
// that the new-handler met is not one.
long long Failed();
// How many times a refusal ran the new-handler and it returned (it gave memory back).
long long HandlerReturns();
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
