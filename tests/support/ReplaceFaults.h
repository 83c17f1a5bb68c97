// Failures of the replacing writer's system calls, planted by a test: while one of these lives, the
// call it names fails with its error number once the file holds at least `after` bytes.
#pragma once

#include <cstddef>

#include "platform/os/ReplaceFile.h"

namespace testsupport {

class ReplaceFault {
public:
    ReplaceFault(os::ReplaceCall call, int error, std::size_t after = 0) {
        os::SetReplaceFaultSource([=](os::ReplaceCall at, std::size_t written) {
            return at == call && written >= after ? error : 0;
        });
    }
    ~ReplaceFault() { os::SetReplaceFaultSource({}); }
    ReplaceFault(const ReplaceFault&) = delete;
    ReplaceFault& operator=(const ReplaceFault&) = delete;
};

}  // namespace testsupport
