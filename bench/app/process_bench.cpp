// Process of a local test of 300 channels of 20,000 samples against loading the same shown channels
// through the file agent alone; the grid refill is not part of either.
#include <benchmark/benchmark.h>

#include <memory>

#include "agents/DataAgentFile.h"
#include "app/GridData.h"
#include "app/TorvelDoc.h"
#include "records/VehicleTest.h"
#include "records/quarvdb/MHD.h"
#include "signal/File.h"
#include "tests/support/TempDir.h"
#include "tools/SampleTest.h"

namespace {

struct Sample {
    testsupport::TempDir folder;
    sample::Written written;
    CTorvelDoc doc;
    Sample() {
        sample::Options options;
        options.channels = 300;
        options.samples = 20000;
        written = sample::WriteSampleTest(folder.dir(), options);
        auto agent = std::make_shared<tq::CDataAgentFile>();
        agent->SetTestFile(folder.dir(), tq::FK_EV5);
        agent->SetSignalFile(folder.dir(), tq::FK_EV5);
        agent->LoadTest(tq::VEHDB);
        doc.DataAgent = agent;
        doc.VehicleTest = agent->GetVehicleTest();
        doc.SourceType = 256;
        tq::quarvdb::CMHDFile file;
        tq::CFile f;
        f.SetPathAndFileName(written.mhdFile);
        file.ReadFromFile(f);
        doc.MhdParameters = file.GetRecords();
        doc.FilterData = false;  // every channel shown and loaded
        doc.RebuildRows();
        doc.MatchShownRows();
    }
};

Sample& Shared() {
    static Sample s;
    return s;
}

void BM_LoadShownChannels(benchmark::State& state) {
    Sample& s = Shared();
    for (auto _ : state)
        for (const auto& row : s.doc.Rows) benchmark::DoNotOptimize(s.doc.DataAgent->LoadSignal(row->GetCurno(), *row->Signal));
    state.counters["angular"] = double(s.written.angularCurves.size());
}
BENCHMARK(BM_LoadShownChannels)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProcessSignals(benchmark::State& state) {
    Sample& s = Shared();
    s.doc.CfcFilterOn = true;
    s.doc.Cfc = 180;
    for (auto _ : state) {
        std::erase_if(s.doc.Rows, [](const auto& row) { return row->GetStatus() == kRowComputedByProcess; });
        s.doc.ProcessSignals();
    }
}
BENCHMARK(BM_ProcessSignals)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
