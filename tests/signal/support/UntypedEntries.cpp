#include "tests/signal/support/UntypedEntries.h"

#include <dirent.h>
#include <dlfcn.h>

#include <atomic>

namespace {
std::atomic<int> g_on{0};
std::atomic<long long> g_untyped{0};
}  // namespace

// The executable's readdir comes before the C library's: each entry is the library's, its type
// taken away while an UntypedEntries is on.
extern "C" dirent* readdir(DIR* dir) {
    using Readdir = dirent* (*)(DIR*);
    static const Readdir next = reinterpret_cast<Readdir>(::dlsym(RTLD_NEXT, "readdir"));
    dirent* entry = next(dir);
    if (entry && g_on.load() > 0) {
        entry->d_type = DT_UNKNOWN;
        ++g_untyped;
    }
    return entry;
}

namespace testsupport {

UntypedEntries::UntypedEntries(bool on) : m_on(on), m_start(g_untyped.load()) {
    if (m_on) ++g_on;
}

UntypedEntries::~UntypedEntries() {
    if (m_on) --g_on;
}

long long UntypedEntries::Untyped() const { return g_untyped.load() - m_start; }

}  // namespace testsupport
