// Shared by the fuzz targets: each target defines LLVMFuzzerTestOneInput, run by libFuzzer under
// scripts/fuzz and by replay_main.cpp over the committed corpora in the unit tests.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace tq::fuzz {

inline std::string AsText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A folder of this process for the files a target writes, in memory where the machine has a
// memory file system (so that a million runs never touch a disk); removed when the process ends.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        const std::filesystem::path shm("/dev/shm");
        const std::filesystem::path base =
            std::filesystem::is_directory(shm, ec) && ::access("/dev/shm", W_OK) == 0
                ? shm
                : std::filesystem::temp_directory_path();
        std::string pattern = (base / "torvel-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        static const std::string removal = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removal, ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Stops the run on a fault the target found itself (a crash input for libFuzzer, a failed replay).
[[noreturn]] inline void Fault(std::string_view what, std::string_view detail = {}) {
    std::fprintf(stderr, "FUZZ FAULT: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

}  // namespace tq::fuzz
