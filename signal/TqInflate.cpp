#include "signal/TqInflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

namespace tq::tqzip {

namespace {

[[noreturn]] void Fail(int result) {
    switch (result) {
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

// Ends the inflate stream on every path.
struct Stream {
    z_stream z{};
    bool open = false;
    ~Stream() {
        if (open) inflateEnd(&z);
    }
};

}  // namespace

// The output may take up to 100 times the input, and never more than `limit`. It grows while zlib
// fills it rather than being reserved whole first, so that the room a large answer could take is
// never asked for up front. Within the limit the results are those of zlib's one-call uncompress
// with that room.
void CTqInflate::Uncompress(const std::string& compressed, std::string& plain, std::size_t limit) const {
    const std::size_t n = compressed.size();
    if (n == 0) Fail(Z_DATA_ERROR);   // as uncompress reports an empty input
    if (n > std::numeric_limits<uInt>::max()) Fail(Z_MEM_ERROR);
    constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
    const std::size_t hundredfold = n <= kMax / 100 ? n * 100 : kMax;
    const std::size_t room = std::min(hundredfold, limit);

    Stream stream;
    stream.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.z.avail_in = static_cast<uInt>(n);
    const int init = inflateInit(&stream.z);
    if (init != Z_OK) Fail(init);
    stream.open = true;

    std::string out;
    std::size_t produced = 0;
    try {
        out.resize(std::min(room, std::max<std::size_t>(4 * n, 64 * 1024)));
        for (;;) {
            if (produced == out.size() && out.size() < room)
                out.resize(out.size() <= room / 2 ? out.size() * 2 : room);
            const std::size_t space = out.size() - produced;
            stream.z.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
            stream.z.avail_out = static_cast<uInt>(std::min<std::size_t>(space, std::numeric_limits<uInt>::max()));
            const uInt offered = stream.z.avail_out;
            const int result = inflate(&stream.z, Z_NO_FLUSH);
            produced += offered - stream.z.avail_out;
            if (result == Z_STREAM_END) break;
            if (result == Z_NEED_DICT) Fail(Z_DATA_ERROR);
            if (result == Z_BUF_ERROR) {
                // No progress: the input ended before the data did, or the room is used up.
                if (produced < room) Fail(Z_DATA_ERROR);
                if (room < hundredfold)
                    throw std::logic_error("inflate - The decompressed data exceed the limit of " +
                                           std::to_string(limit) + " bytes.");
                Fail(Z_BUF_ERROR);
            }
            if (result != Z_OK) Fail(result);
        }
    } catch (const std::bad_alloc&) {
        Fail(Z_MEM_ERROR);
    }
    out.resize(produced);
    plain = std::move(out);
}

}  // namespace tq::tqzip
