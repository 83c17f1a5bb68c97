// torvel-sample FOLDER [CHANNELS [SAMPLES]] [--uds]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "tools/SampleTest.h"

namespace {

// Returns the exit status 2, so that main can show the text and leave in one statement.
int Usage() {
    std::fprintf(stderr,
                 "usage: torvel-sample FOLDER [CHANNELS [SAMPLES]] [--uds]\n"
                 "  writes a vehicle test of CHANNELS channels (default 12, 1 to 999) of SAMPLES\n"
                 "  samples each (default 2000) into FOLDER; --uds also writes UDS-1992 files\n");
    return 2;
}

// Accepts a whole decimal number from 1 to 100000000 and leaves value alone otherwise: "12x" stops
// at the x and is refused. The upper bound makes the cast to int exact.
bool ToCount(const std::string& text, int& value) {
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || n < 1 || n > 100000000) return false;
    value = static_cast<int>(n);
    return true;
}

}  // namespace

// Flags may stand before, between or after the positional words. The exit status is 0 on success,
// 1 when writing fails and 2 after the usage text, help included.
int main(int argc, char** argv) {
    std::vector<std::string> args;
    sample::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--uds")
            options.udsFiles = true;
        else if (arg == "-h" || arg == "--help")
            return Usage();
        else
            args.push_back(arg);
    }
    if (args.empty() || args.size() > 3) return Usage();
    // A count of 1000 channels passes here and is refused by WriteSampleTest, which ends in status
    // 1.
    if (args.size() > 1 && !ToCount(args[1], options.channels)) return Usage();
    if (args.size() > 2 && !ToCount(args[2], options.samples)) return Usage();
    try {
        const sample::Written written = sample::WriteSampleTest(args[0], options);
        std::printf("%s: %d channels of %d samples, %zu MHD sensors\n", written.ev5File.c_str(),
                    options.channels, options.samples, written.angularCurves.size());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvel-sample: %s\n", e.what());
        return 1;
    }
}
