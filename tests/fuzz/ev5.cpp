// EV5 and EV5 Extension texts of each kind, read as the file and web agents read them; the first
// byte picks the reader (vehicle, biomechanics, component; plain or extension).
#include <exception>
#include <memory>

#include "records/BioTest.h"
#include "records/ComTest.h"
#include "records/EV5Bio.h"
#include "records/EV5BioExt.h"
#include "records/EV5Com.h"
#include "records/EV5ComExt.h"
#include "records/EV5Veh.h"
#include "records/EV5VehExt.h"
#include "records/VehicleTest.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

template <class Reader, class Test>
void ReadWith(const std::string& text) {
    Reader reader;
    reader.SetTest(std::make_shared<Test>());
    try {
        if (reader.Read(text)) {
            std::string out;
            reader.WriteToString(out);
        }
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text = tq::fuzz::AsText(data + 1, size - 1);
    switch (data[0] % 6) {
        case 0: ReadWith<tq::CEV5Veh, tq::CVehicleTest>(text); break;
        case 1: ReadWith<tq::CEV5VehExt, tq::CVehicleTest>(text); break;
        case 2: ReadWith<tq::CEV5Bio, tq::CBioTest>(text); break;
        case 3: ReadWith<tq::CEV5BioExt, tq::CBioTest>(text); break;
        case 4: ReadWith<tq::CEV5Com, tq::CComTest>(text); break;
        default: ReadWith<tq::CEV5ComExt, tq::CComTest>(text); break;
    }
    return 0;
}
