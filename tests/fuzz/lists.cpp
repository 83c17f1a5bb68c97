// The web service's test lists, with the loader of each kind picked by the first byte.
#include <exception>

#include "records/bio/LoadSelection.h"
#include "records/com/LoadSelection.h"
#include "records/veh/LoadSelection.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

template <class Loader>
void LoadWith(const std::string& text) {
    Loader loader;
    loader.SetText(text);
    try {
        loader.Load();
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text = tq::fuzz::AsText(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0: LoadWith<tq::veh::CLoadSelection>(text); break;
        case 1: LoadWith<tq::bio::CLoadSelection>(text); break;
        default: LoadWith<tq::com::CLoadSelection>(text); break;
    }
    return 0;
}
