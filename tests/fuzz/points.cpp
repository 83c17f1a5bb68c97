// ASCII point files, prepared and parsed as ReadFile runs them.
#include <exception>

#include "signal/Points.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = tq::fuzz::AsText(data, size);
    tq::CPoints points;
    try {
        tq::CPoints::TrimTrailing(text);
        points.Parse(text);
        (void)points.GetPoints();
    } catch (const std::exception&) {
    }
    return 0;
}
