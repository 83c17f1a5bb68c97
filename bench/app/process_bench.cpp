// Process of a local test of 300 channels of 20,000 samples against loading the same shown channels
// through the file agent alone; the grid refill after Process (the 300 rows and the 100 computed
// ones, in the channel grid view on the offscreen platform) timed apart. Each benchmark also gives
// the peak resident memory of the run so far, per loaded sample.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <memory>
#include <string>

#include "agents/DataAgentFile.h"
#include "app/GridData.h"
#include "bench/support/QtApplication.h"
#include "bench/support/ResidentMemory.h"
#include "app/TorvelDoc.h"
#include "app/TorvelView.h"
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

// Samples held by the rows: every channel once, the computed ones once more.
void CountMemory(benchmark::State& state, const Sample& s) {
    double samples = 0;
    for (const auto& row : s.doc.Rows) samples += double(row->Signal->GetSampleCount());
    const double peak = benchsupport::PeakResidentBytes();
    state.counters["samples"] = samples;
    state.counters["peak_MB"] = peak / (1024.0 * 1024.0);
    if (samples > 0) state.counters["peak_bytes_per_sample"] = peak / samples;
}

void BM_LoadShownChannels(benchmark::State& state) {
    Sample& s = Shared();
    for (auto _ : state)
        for (const auto& row : s.doc.Rows) benchmark::DoNotOptimize(s.doc.DataAgent->LoadSignal(row->GetCurno(), *row->Signal));
    state.counters["angular"] = double(s.written.angularCurves.size());
    CountMemory(state, s);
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
    CountMemory(state, s);
}
BENCHMARK(BM_ProcessSignals)->Unit(benchmark::kMillisecond)->Iterations(3);

// The refill that ends Process: painting off, grid emptied, painting on, redraw, fill from the
// rows of the processed test (every row shown).
void BM_GridRefillAfterProcess(benchmark::State& state) {
    Sample& s = Shared();
    if (std::none_of(s.doc.Rows.begin(), s.doc.Rows.end(),
                     [](const auto& row) { return row->GetStatus() == kRowComputedByProcess; })) {
        s.doc.CfcFilterOn = true;
        s.doc.ProcessSignals();
    }
    benchsupport::EnsureApplication();
    CTorvelView view;
    view.Create(static_cast<QWidget*>(nullptr), ui::CRect{0, 0, 1600, 400}, 59648);
    view.SetDocument(&s.doc);
    view.GetSafeHwnd()->show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        view.EnableGridUpdate(false);
        view.ClearGrid();
        view.EnableGridUpdate(true);
        view.RedrawGrid();
        view.FillSignalGrid();
        QCoreApplication::processEvents();
    }
    state.counters["lines"] = double(view.Grid().GetNumberRows());
    CountMemory(state, s);
}
BENCHMARK(BM_GridRefillAfterProcess)->Unit(benchmark::kMillisecond);

}  // namespace
