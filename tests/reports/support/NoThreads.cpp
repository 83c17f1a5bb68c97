/*
 * Counts the living NoThreads objects in g_on; while that is above zero, the pthread_create here
 * turns calls down and adds them to g_refused, and otherwise it forwards to the next definition.
 */
#include "tests/reports/support/NoThreads.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>

namespace {
std::atomic<int> g_on{0};
std::atomic<int> g_refused{0};
}  // namespace

// The executable's pthread_create comes before the C library's.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument) noexcept {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const Create next = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
    if (g_on.load() > 0) {
        ++g_refused;
        return EAGAIN;
    }
    return next(thread, attributes, start, argument);
}

namespace testsupport {

// Refused() subtracts this starting count, so refusals from before this object are left out.
NoThreads::NoThreads() : m_start(g_refused.load()) { ++g_on; }

NoThreads::~NoThreads() { --g_on; }

int NoThreads::Refused() const { return g_refused.load() - m_start; }

}  // namespace testsupport
