// Finding a curve's signal file in a store folder of a large test (999 UDS-1992 files).
#include <benchmark/benchmark.h>

#include <fstream>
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

}  // namespace
