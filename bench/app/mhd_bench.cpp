// The MHD compensation filter on 20k and 1M samples: the recursion alone over plain sample
// arrays (ns per sample), and the whole filter of a channel row against a baseline in the same
// run that only reads the channel's points and stores them back.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/GridData.h"
#include "app/MhdCompensation.h"
#include "app/TorvelDoc.h"

namespace {

constexpr double kDt = 1e-4;

// Both figures measure the work of one call in a steady state: the heap keeps the memory freed
// by one iteration for the next instead of handing it back to the system, whose page faults
// (costly on virtual machines) would otherwise decide the figures.
const bool kHeapKept = [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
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

void SetPerSample(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["per_sample"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RunRecursion(benchmark::State& state, const CMhdCompensation& filter) {
    const std::vector<double> x = Sweep(static_cast<std::size_t>(state.range(0)));
    std::vector<double> y(x.size());
    for (auto _ : state) {
        filter.Run(
            x.size(), [&](std::size_t i) { return x[i]; },
            [&](std::size_t i, double value) { y[i] = value; });
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    SetPerSample(state);
}

void BM_RecursionSecondOrder(benchmark::State& state) {
    RunRecursion(state, CMhdCompensation("ATA-MHD", 1.5, 6.0, 0.2, 0.6, kDt));
}

void BM_RecursionFirstOrder(benchmark::State& state) {
    RunRecursion(state, CMhdCompensation("ARS-06", 0.0, 6.0, 0.0, 0.6, kDt));
}

// A computed row as Process hands it to the filter: an angular-velocity channel at 10 kHz.
std::shared_ptr<grid_data> MakeRow(std::size_t n) {
    auto row = std::make_shared<grid_data>();
    row->SetCurno(12);
    row->SetModel("ATA-MHD");
    row->SetF1(1.5);
    row->SetF2(6.0);
    row->SetF3(0.2);
    row->SetF4(0.6);
    tq::CNSignal& channel = *row->Signal;
    channel.SetDel(kDt);
    channel.SetYunits("DEGREES/SEC");
    const std::vector<double> y = Sweep(n);
    tq::PointList points;
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        points.push_back(std::make_shared<tq::CPoint>(static_cast<double>(i) * kDt, y[i], 0.0));
    channel.SetPoints(points);
    return row;
}

// Every iteration starts from the same samples, restored outside the timed part.
template <class Body>
void RunOnRow(benchmark::State& state, Body body) {
    const auto row = MakeRow(static_cast<std::size_t>(state.range(0)));
    const auto pristine = std::make_shared<tq::CNSignal>();
    pristine->Assign(row->Signal);
    for (auto _ : state) {
        body(row);
        state.PauseTiming();
        row->Signal->Assign(pristine);
        row->SetInscom("");
        state.ResumeTiming();
    }
    SetPerSample(state);
}

// Baseline: the channel's points read and stored back.
void BM_GetSetPoints(benchmark::State& state) {
    RunOnRow(state, [](const std::shared_ptr<grid_data>& row) {
        tq::CNSignal& channel = *row->Signal;
        channel.SetPoints(channel.GetPoints());
    });
}

void BM_ApplyMhdCompensation(benchmark::State& state) {
    RunOnRow(state, [](const std::shared_ptr<grid_data>& row) {
        CTorvelDoc::ApplyMhdCompensation(row);
    });
}

}  // namespace

BENCHMARK(BM_GetSetPoints)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplyMhdCompensation)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecursionSecondOrder)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecursionFirstOrder)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
