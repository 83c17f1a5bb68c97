// The whole MHD compensation of a channel row (unit conversion, filter and channel update) next
// to the Butterworth filter of the same channel to CFC 180 in the same run. The "allocs" counter is
// the heap allocations of one call.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/GridData.h"
#include "app/TorvelDoc.h"
#include "bench/support/AllocationCounter.h"

namespace {

constexpr double kDt = 1e-4;

// Both figures measure the work of one call in a steady state: the heap keeps the memory freed
// by one iteration for the next instead of handing it back to the system, whose page faults
// (costly on virtual machines) would otherwise decide the figures.
const bool kHeapKept = [] {
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
}();

std::vector<double> Sweep(std::size_t n) {
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * kDt;
        x[i] = 300.0 * std::sin(2.0 * 3.141592653589793 * (5.0 + 40.0 * t) * t) + 20.0 * t;
    }
    return x;
}

void SetPerSample(benchmark::State& state, long long allocations) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["per_sample"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// A computed row as Process hands it to the filter: an angular-velocity channel at 10 kHz in
// radians per second, so that the unit conversion runs too.
std::shared_ptr<grid_data> MakeRow(std::size_t n) {
    auto row = std::make_shared<grid_data>();
    row->SetCurno(12);
    row->SetModel("ATA-MHD");
    row->SetF1(1.5);
    row->SetF2(6.0);
    row->SetF3(0.2);
    row->SetF4(0.6);
    tq::CNSignal& channel = *row->Signal;
    channel.SetNfp(0);
    channel.SetNlp(static_cast<int>(n) - 1);
    channel.SetDel(kDt);
    channel.SetYunits("RADIANS/SEC");
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i) x[i] = static_cast<double>(i) * kDt;
    channel.SetSamples(std::move(x), Sweep(n));
    return row;
}

// Every iteration starts from the same channel, restored outside the timed part.
template <class Body>
void RunOnRow(benchmark::State& state, Body body) {
    const auto row = MakeRow(static_cast<std::size_t>(state.range(0)));
    const auto pristine = std::make_shared<tq::CNSignal>();
    pristine->Assign(row->Signal);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = benchsupport::Allocations();
        body(row);
        allocations += benchsupport::Allocations() - before;
        state.PauseTiming();
        row->Signal->Assign(pristine);
        row->SetInscom("");
        state.ResumeTiming();
    }
    SetPerSample(state, allocations);
}

// Baseline: the Butterworth filter of the same channel (CFC 180).
void BM_ButterworthCFC180(benchmark::State& state) {
    RunOnRow(state, [](const std::shared_ptr<grid_data>& row) {
        benchmark::DoNotOptimize(row->Signal->FilterByChannelClass(180));
    });
}

void BM_ApplyMhdCompensation(benchmark::State& state) {
    RunOnRow(state, [](const std::shared_ptr<grid_data>& row) { CTorvelDoc::ApplyMhdCompensation(row); });
}

}  // namespace

BENCHMARK(BM_ButterworthCFC180)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplyMhdCompensation)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
