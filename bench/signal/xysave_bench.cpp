// The New ASCII X-Y Files Save of a large test: 24 channels of 1,000,000 samples, one file each,
// as the Save writes them now (each channel's lines streamed into the replacing writer's temporary
// file) and as it wrote them before (each file's whole text formatted into a string stream, copied
// out by str(), then handed to the replacing writer), timed in the same run. The counter
// peak_MB is how far the process's resident memory rose above what it held before the Save (the
// samples themselves).
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/ResidentMemory.h"
#include "platform/os/ReplaceFile.h"
#include "signal/XYFile.h"
#include "tests/support/TempDir.h"

namespace xysave_bench {

constexpr int kChannels = 24;
constexpr std::size_t kSamples = 1'000'000;

struct SavedChannel {
    std::vector<double> x, y;
};

// The channels, made once: time in seconds at 10 kHz, a decaying angular rate in deg/s.
const std::vector<SavedChannel>& Channels() {
    static const std::vector<SavedChannel> channels = [] {
        std::vector<SavedChannel> made(kChannels);
        for (int c = 0; c < kChannels; ++c) {
            made[c].x.resize(kSamples);
            made[c].y.resize(kSamples);
            for (std::size_t i = 0; i < kSamples; ++i) {
                const double t = static_cast<double>(i) * 1e-4 - 0.01;
                made[c].x[i] = t;
                made[c].y[i] = 900.0 * std::exp(-t * (1.0 + c)) * std::sin(60.0 * t + c);
            }
        }
        return made;
    }();
    return channels;
}

double ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
    return 0.0;
}

std::string PathOf(const testsupport::TempDir& dir, int channel) {
    return dir.dir() + "SAMPLE-1." + std::to_string(25 + channel);
}

void Streamed(const testsupport::TempDir& dir) {
    for (int c = 0; c < kChannels; ++c) {
        const SavedChannel& channel = Channels()[c];
        os::WriteTextReplacing(PathOf(dir, c), os::LineEnds::AsWritten,
                               [&](std::ostream& out) { tq::WriteXYLines(channel.x, channel.y, out); });
    }
}

// The former Save: the whole text of a file in a string, then written.
void ThroughAString(const testsupport::TempDir& dir) {
    for (int c = 0; c < kChannels; ++c) {
        const SavedChannel& channel = Channels()[c];
        std::ostringstream out;
        tq::WriteXYLines(channel.x, channel.y, out);
        os::WriteFileReplacing(PathOf(dir, c), out.str());
    }
}

template <void (*Save)(const testsupport::TempDir&)>
void BM_XYSave(benchmark::State& state) {
    Channels();
    const testsupport::TempDir dir;
    double peak = 0.0;
    for (auto _ : state) {
        benchsupport::ResetPeakResident();
        const double before = ResidentBytes();
        Save(dir);
        peak = std::max(peak, benchsupport::PeakResidentBytes() - before);
    }
    state.counters["peak_MB"] = peak / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kChannels * kSamples * 2 * 8);
}
BENCHMARK_TEMPLATE(BM_XYSave, ThroughAString)->Name("BM_XYSave/baseline_string")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_TEMPLATE(BM_XYSave, Streamed)->Name("BM_XYSave/streamed")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace xysave_bench
