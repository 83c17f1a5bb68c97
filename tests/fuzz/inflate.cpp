// zlib streams of the web service's answers.
#include <exception>

#include "signal/TqInflate.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string plain;
    try {
        tq::tqzip::CTqInflate().Uncompress(tq::fuzz::AsText(data, size), plain);
    } catch (const std::exception&) {
    }
    return 0;
}
