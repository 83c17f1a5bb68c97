// Inflates zlib-compressed answers of the web service.
#pragma once

#include <cstddef>
#include <string>

namespace tq::tqzip {

// The most bytes one answer may inflate to, whatever its compressed size: the size of the largest
// answer body the web service may send.
inline constexpr std::size_t kMaxPlainBytes = std::size_t{256} * 1024 * 1024;

class CTqInflate {
public:
    CTqInflate() = default;
    virtual ~CTqInflate() = default;

    // Decompresses all of `compressed` into `plain` (replacing it); room for 100 times the input
    // but never more than `limit` bytes, taken as the output grows.
    // Throws std::logic_error on failure and leaves `plain` unchanged.
    void Uncompress(const std::string& compressed, std::string& plain,
                    std::size_t limit = kMaxPlainBytes) const;
};

}  // namespace tq::tqzip
