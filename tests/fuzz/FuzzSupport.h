// Shared by the fuzz targets: each target defines LLVMFuzzerTestOneInput, run by libFuzzer under
// scripts/fuzz and by replay_main.cpp over the committed corpora in the unit tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace tq::fuzz {

inline std::string AsText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace tq::fuzz
