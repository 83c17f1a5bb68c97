// Temporary names a test can plant things at: while one of these lives, the replacing writer
// takes its temporary names from the list, round and round, instead of random ones.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/os/ReplaceFile.h"

namespace testsupport {

class ForcedTemporaryNames {
public:
    explicit ForcedTemporaryNames(std::vector<std::string> names) : m_names(std::move(names)) {
        os::SetTemporaryNameSource([this](const std::string&) { return m_names[m_next++ % m_names.size()]; });
    }
    ~ForcedTemporaryNames() { os::SetTemporaryNameSource({}); }
    ForcedTemporaryNames(const ForcedTemporaryNames&) = delete;
    ForcedTemporaryNames& operator=(const ForcedTemporaryNames&) = delete;

private:
    std::vector<std::string> m_names;
    std::size_t m_next = 0;
};

}  // namespace testsupport
