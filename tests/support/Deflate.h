// Text compressed as the web service compresses its answers (zlib's format), for the tests that
// play that service or read what it sends.
#pragma once

#include <zlib.h>

#include <stdexcept>
#include <string>

namespace testsupport {

inline std::string Compress(const std::string& plain) {
    uLongf room = compressBound(plain.size());
    std::string out(room, '\0');
    if (compress(reinterpret_cast<Bytef*>(out.data()), &room, reinterpret_cast<const Bytef*>(plain.data()),
                 plain.size()) != Z_OK)
        throw std::runtime_error("zlib could not compress the test's text");
    out.resize(room);
    return out;
}

}  // namespace testsupport
