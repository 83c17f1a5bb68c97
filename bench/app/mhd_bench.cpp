// The MHD compensation filter on 20k and 1M samples: the recursion alone over plain sample
// arrays (ns per sample), and the whole filter of a channel row against a baseline in the same
// run that only reads the channel's points and stores them back.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/MhdCompensation.h"

namespace {

constexpr double kDt = 1e-4;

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

}  // namespace

BENCHMARK(BM_RecursionSecondOrder)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecursionFirstOrder)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
