#include "signal/TqInflate.h"

#include <zlib.h>

#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

namespace tq::tqzip {

void CTqInflate::Uncompress(const std::string& compressed, std::string& plain) const {
    const uLong n = static_cast<uLong>(compressed.size());
    constexpr uLong kMax = std::numeric_limits<uLong>::max();
    const uLongf room = n <= kMax / 100 ? n * 100 : kMax;

    // Left uninitialised on purpose: only the bytes zlib writes are ever read.
    std::unique_ptr<Bytef[]> out;
    try {
        out.reset(new Bytef[room == 0 ? 1 : room]);
    } catch (const std::bad_alloc&) {
        throw std::logic_error("inflate - There was not enough memory.");
    }
    uLongf length = room;
    const int result =
        uncompress(out.get(), &length, reinterpret_cast<const Bytef*>(compressed.data()), n);
    switch (result) {
        case Z_OK:
            plain.assign(reinterpret_cast<const char*>(out.get()), length);
            return;
        case Z_BUF_ERROR:
            throw std::logic_error("inflate - There was not enough room in the output buffer.");
        case Z_MEM_ERROR:
            throw std::logic_error("inflate - There was not enough memory.");
        case Z_DATA_ERROR:
            throw std::logic_error("inflate - The input data was corrupted.");
        default:
            throw std::logic_error("Unknow inflate error");
    }
}

}  // namespace tq::tqzip
