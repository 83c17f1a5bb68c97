// Inflates zlib-compressed answers of the web service.
#pragma once

#include <string>

namespace tq::tqzip {

class CTqInflate {
public:
    CTqInflate() = default;
    virtual ~CTqInflate() = default;

    // Decompresses all of `compressed` into `plain` (replacing it); room for 100 times the input,
    // taken as the output grows.
    // Throws std::logic_error on failure and leaves `plain` unchanged.
    void Uncompress(const std::string& compressed, std::string& plain) const;
};

}  // namespace tq::tqzip
