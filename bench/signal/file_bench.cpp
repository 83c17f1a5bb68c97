// Finding a curve's signal file in a store folder of a large test (999 UDS-1992 files), and the
// point files of every curve of a local test folder as one test load looks them up, per curve, at
// 100 and 999 channels.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "signal/File.h"
#include "signal/FileName.h"
#include "tests/support/TempDir.h"

namespace {

// A folder of 999 UDS-1992 file names of one vehicle test, made once.
const testsupport::TempDir& StoreFolder() {
    static const testsupport::TempDir dir;
    static const bool filled = [] {
        for (int curve = 1; curve <= 999; ++curve) {
            tq::CFileName name;
            name.SetDatabaseCode("vehdb");
            name.SetTestNumber(12345);
            name.SetCurveNumber(curve);
            name.SetStatusCode("AM");
            std::ofstream(dir.path() / name.GetUDSFileName()) << "x";
        }
        return true;
    }();
    (void)filled;
    return dir;
}

void BM_FindUDSFile(benchmark::State& state) {
    tq::CFile file;
    file.SetKind(tq::FK_UDS);
    file.SetPath(StoreFolder().dir());
    int curve = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.FindUDSFile(curve));
        curve = curve % 999 + 1;
    }
}
BENCHMARK(BM_FindUDSFile)->Unit(benchmark::kMicrosecond);

// A local test folder of `channels` point files (sample.001 ...) beside its EV5 file, made once.
const testsupport::TempDir& PointFolder(int channels) {
    static std::map<int, std::unique_ptr<testsupport::TempDir>> folders;
    auto& dir = folders[channels];
    if (!dir) {
        dir = std::make_unique<testsupport::TempDir>();
        std::ofstream(dir->path() / "sample.ev5") << "x";
        for (int curve = 1; curve <= channels; ++curve) {
            char name[32];
            std::snprintf(name, sizeof name, "sample.%03d", curve);
            std::ofstream(dir->path() / name) << "x";
        }
    }
    return *dir;
}

// Every curve's point file, from a new reference as a new test load has it.
void BM_FindEveryCurveFile(benchmark::State& state) {
    const int channels = int(state.range(0));
    const std::string dir = PointFolder(channels).dir();
    for (auto _ : state) {
        tq::CFile file;
        file.SetKind(tq::FK_EV5);
        file.SetPath(dir);
        for (int curve = 1; curve <= channels; ++curve) benchmark::DoNotOptimize(file.FindCurveFile(curve));
    }
    state.counters["per_curve"] =
        benchmark::Counter(double(channels), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindEveryCurveFile)->Arg(100)->Arg(999)->Unit(benchmark::kMicrosecond);

}  // namespace
