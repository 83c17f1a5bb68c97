// Failures of the replacing writer's system calls, planted by a test: while one of these lives, the
// call it names fails with its error number; a write fails when it would take the file past
// `after` bytes (a disk with that much room), a flush or rename always.
#pragma once

#include <cstddef>

#include "platform/os/ReplaceFile.h"

namespace testsupport {

class ReplaceFault {
public:
    ReplaceFault(os::ReplaceCall call, int error, std::size_t after = 0) {
        os::SetReplaceFaultSource([=](os::ReplaceCall at, std::size_t written, std::size_t bytes) {
            return at == call && (at != os::ReplaceCall::Write || written + bytes > after) ? error : 0;
        });
    }
    ~ReplaceFault() { os::SetReplaceFaultSource({}); }
    ReplaceFault(const ReplaceFault&) = delete;
    ReplaceFault& operator=(const ReplaceFault&) = delete;
};

// Counts the replacing writer's flushes of a folder (after a rename, or a scope's at its end) while
// it lives; nothing fails.
class FolderFlushCount {
public:
    FolderFlushCount() {
        os::SetReplaceFaultSource([this](os::ReplaceCall at, std::size_t, std::size_t) {
            if (at == os::ReplaceCall::FolderSync) ++m_count;
            return 0;
        });
    }
    ~FolderFlushCount() { os::SetReplaceFaultSource({}); }
    FolderFlushCount(const FolderFlushCount&) = delete;
    FolderFlushCount& operator=(const FolderFlushCount&) = delete;
    int operator()() const { return m_count; }

private:
    int m_count = 0;
};

}  // namespace testsupport
