// IP5 intrusion files, read and written back.
#include <exception>

#include "records/IP5File.h"
#include "tests/fuzz/FuzzSupport.h"

// Takes the whole input as one text; a refused read or a standard exception ends the run normally.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tq::CIP5File file;
    try {
        if (file.Read(tq::fuzz::AsText(data, size))) {
            std::string out;
            // The written text is dropped uncompared; the call is here to exercise the writer.
            file.WriteToString(out);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
