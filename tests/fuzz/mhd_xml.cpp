// MHD sensor documents of the signal-file store, parsed and written back.
#include <exception>
#include <sstream>

#include "records/quarvdb/MHD.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tq::quarvdb::CMHDFile file;
    try {
        if (file.ReadFromText(tq::fuzz::AsText(data, size))) {
            std::ostringstream out;
            file.WriteXml(out);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
