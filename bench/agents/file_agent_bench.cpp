// Loading every channel of a large local test (300 channels of 20,000 samples, written by the sample
// generator) through the file agent, next to a baseline measured in the same run: reading and
// parsing the same point files alone. Both report seconds per sample (s_per_sample).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "agents/DataAgentFile.h"
#include "records/values/Database.h"
#include "signal/File.h"
#include "signal/NSignal.h"
#include "signal/Points.h"
#include "tests/support/TempDir.h"
#include "tools/SampleTest.h"

namespace file_agent_bench {
namespace {

constexpr int kChannels = 300;
constexpr int kSamples = 20000;

// The folder and the paths in written belong together, so both stay in one object that lives as
// long as the benchmarks use them.
struct LargeTest {
    testsupport::TempDir dir;
    sample::Written written;
    LargeTest() {
        sample::Options options;
        options.channels = kChannels;
        options.samples = kSamples;
        // Needed by the UDS benchmark, which reads its channels from these files instead of the
        // point files.
        options.udsFiles = true;
        written = sample::WriteSampleTest(dir.dir(), options);
    }
};

// The first call writes the test and later calls reuse it; callers fetch it before their timed
// loop, so the writing is not measured.
const LargeTest& Test() {
    static const LargeTest test;
    return test;
}

// The rate is samples times iterations over elapsed time, then inverted: one iteration of 300 x
// 20,000 = 6,000,000 samples taking 3 s gives 5e-7 s per sample.
void PerSample(benchmark::State& state) {
    state.counters["s_per_sample"] = benchmark::Counter(
        static_cast<double>(kChannels) * kSamples,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PointFileParse(benchmark::State& state) {
    const LargeTest& test = Test();
    for (auto _ : state) {
        for (const std::string& path : test.written.pointFiles) {
            tq::CPoints points;
            points.ReadFile(path);
            // A short or failed read would look like a fast one, so it ends the run.
            if (points.GetCount() != kSamples) std::abort();
            benchmark::DoNotOptimize(points.GetYValues().data());
        }
    }
    PerSample(state);
}
BENCHMARK(BM_PointFileParse)->Unit(benchmark::kMillisecond);

// Only the signal files' kind varies; the test file is FK_EV5 in both benchmarks. The agent is
// made anew in each iteration, so LoadTest is part of the measured time.
void LoadAll(benchmark::State& state, int signalKind) {
    const LargeTest& test = Test();
    for (auto _ : state) {
        tq::CDataAgentFile agent;
        agent.SetTestFile(test.dir.dir(), tq::FK_EV5);
        agent.SetSignalFile(test.dir.dir(), signalKind);
        if (!agent.LoadTest(tq::VEHDB)) std::abort();
        // Curve numbers start at 1, so the last one is kChannels itself.
        for (int curve = 1; curve <= kChannels; ++curve) {
            tq::CNSignal signal;
            if (!agent.LoadSignal(curve, signal) || agent.GetPointCount() != kSamples) std::abort();
            benchmark::DoNotOptimize(signal.GetYMax());
        }
    }
    PerSample(state);
}

void BM_LoadPointChannelsThroughAgent(benchmark::State& state) { LoadAll(state, tq::FK_EV5); }
BENCHMARK(BM_LoadPointChannelsThroughAgent)->Unit(benchmark::kMillisecond);

void BM_LoadUdsChannelsThroughAgent(benchmark::State& state) { LoadAll(state, tq::FK_UDS); }
BENCHMARK(BM_LoadUdsChannelsThroughAgent)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace file_agent_bench
