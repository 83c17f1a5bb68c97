// UDS-1992 images read from a buffer, as the web agent and the file reader pass them; the first
// byte picks the host number format the reader is told (0: this machine's).
#include <exception>

#include "signal/UDSFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int pick = data[0] % 7;
    tq::CUDSFile file;
    if (pick != 0) {
        const tq::UdsHostFormats formats{static_cast<tq::UdsByteOrder>(1 + (pick - 1) % 2),
                                         static_cast<tq::UdsFloatFormat>(1 + (pick - 1) / 2)};
        file.SetHostProbe([formats] { return formats; });
    }
    try {
        file.ReadFromBuffer(data + 1, size - 1);
        (void)file.GetPoints();
    } catch (const std::exception&) {
    }
    return 0;
}
