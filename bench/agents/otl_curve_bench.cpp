// Loading the 300 channels of a vehicle test from the signal-file store through the database agent,
// next to the floor: reading the same 300 UDS-1992 files and nothing more. The files are those the
// file agent's benchmark loads (the sample generator's, 20,000 samples a channel), copied into a
// temporary store under the names the database gives them. The benchmark starts its own test
// server (scripts/pg-test-server, whose seed holds test 1060 with those 300 channels). Figures in
// seconds per sample (s_per_sample), as the file agent's benchmark reports them.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "agents/DataAgentOtl.h"
#include "agents/Directory.h"
#include "platform/os/Drives.h"
#include "records/values/Database.h"
#include "signal/NSignal.h"
#include "signal/UDSFile.h"
#include "tools/SampleTest.h"

namespace otl_curve_bench {
namespace {

constexpr int kTest = 1060;
constexpr int kChannels = 300;
constexpr int kPoints = 20000;

std::string Padded(int curve) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%03d", curve);
    return buffer;
}

// The server and the store, set up once for the whole run and removed at its end.
class Fixture {
public:
    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "torvel-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        m_root = pattern;
        m_state = m_root + "/pgserver";
        const std::string start = "bash '" TORVEL_SOURCE_DIR "/scripts/pg-test-server' start '" + m_state + "' >/dev/null";
        m_running = std::system(start.c_str()) == 0;
        if (!m_running) return;
        setenv("PGSERVICEFILE", (m_state + "/pg_service.conf").c_str(), 1);
        for (const char* name : {"PGPASSWORD", "PGPASSFILE", "PGUSER", "PGSERVICE"}) unsetenv(name);

        os::SetDriveTable({{'Q', m_root + "/store"}});
        tq::CDirectory d;
        d.SetDatabaseKind(tq::VEHDB);
        d.SetTestNumber(kTest);
        d.SetRoot("Q:\\");
        m_uds = os::MapDrivePath(d.GetUdsPath());
        std::filesystem::create_directories(m_uds);
        sample::Options options;
        options.channels = kChannels;
        options.samples = kPoints;
        options.udsFiles = true;
        const sample::Written written = sample::WriteSampleTest(m_root + "/sample/", options);
        for (int c = 1; c <= kChannels; ++c)
            std::filesystem::copy_file(written.udsFiles[c - 1], m_uds + "v01060_" + Padded(c) + "___.uds");
    }
    ~Fixture() {
        if (m_running) {
            const std::string stop = "bash '" TORVEL_SOURCE_DIR "/scripts/pg-test-server' stop '" + m_state + "' >/dev/null";
            if (std::system(stop.c_str()) != 0) std::fprintf(stderr, "stopping the test server failed\n");
        }
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    bool Running() const { return m_running; }
    const std::string& UdsFolder() const { return m_uds; }

private:
    std::string m_root;
    std::string m_state;
    std::string m_uds;
    bool m_running = false;
};

void PerSample(benchmark::State& state) {
    state.counters["s_per_sample"] = benchmark::Counter(
        static_cast<double>(kChannels) * kPoints, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

Fixture& Setup() {
    static Fixture fixture;
    return fixture;
}

void BM_ReadTheUdsFiles(benchmark::State& state) {
    auto& f = Setup();
    if (!f.Running()) return state.SkipWithError("the test server did not start");
    for (auto _ : state) {
        for (int c = 1; c <= kChannels; ++c) {
            tq::CUDSFile file;
            file.ReadFile(f.UdsFolder() + "v01060_" + Padded(c) + "___.uds");
            benchmark::DoNotOptimize(file.GetSampleCount());
        }
    }
    PerSample(state);
}

void BM_LoadTheCurvesThroughTheDatabaseAgent(benchmark::State& state) {
    auto& f = Setup();
    if (!f.Running()) return state.SkipWithError("the test server did not start");
    tq::CDataAgentOtl agent;
    agent.SetServiceName("torvel_test");
    agent.SetUdsRoot("Q:\\");
    if (!agent.Connect("torvel_user", "user-Secret-1") || !agent.SetTestNumber(kTest) || !agent.LoadTest(tq::VEHDB))
        return state.SkipWithError(agent.GetErrorText().c_str());
    for (auto _ : state) {
        for (int c = 1; c <= kChannels; ++c) {
            tq::CNSignal signal;
            if (!agent.LoadSignal(c, signal) || agent.GetPointCount() != kPoints)
                return state.SkipWithError(agent.GetErrorText().c_str());
            benchmark::DoNotOptimize(signal.GetYMax());
        }
    }
    PerSample(state);
}

void BM_LoadTheTestOf300Channels(benchmark::State& state) {
    auto& f = Setup();
    if (!f.Running()) return state.SkipWithError("the test server did not start");
    tq::CDataAgentOtl agent;
    agent.SetServiceName("torvel_test");
    if (!agent.Connect("torvel_user", "user-Secret-1") || !agent.SetTestNumber(kTest))
        return state.SkipWithError(agent.GetErrorText().c_str());
    for (auto _ : state)
        if (!agent.LoadTest(tq::VEHDB)) return state.SkipWithError(agent.GetErrorText().c_str());
}

}  // namespace

BENCHMARK(BM_ReadTheUdsFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTheCurvesThroughTheDatabaseAgent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTheTestOf300Channels)->Unit(benchmark::kMillisecond);

}  // namespace otl_curve_bench
