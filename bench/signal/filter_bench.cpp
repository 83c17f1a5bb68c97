// The MHD compensation recursion alone over a plain sample array (ns per sample), both models.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "signal/filter/Mhd.h"

namespace {

constexpr double kDt = 1e-4;

std::vector<double> Sweep(std::size_t n) {
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * kDt;
        // The phase (5 + 40t)t gives an instantaneous frequency of 5 + 80t Hz, on top of a drift
        // of 20 per second: 20000 samples span 2 s and end near 165 Hz.
        x[i] = 300.0 * std::sin(2.0 * 3.141592653589793 * (5.0 + 40.0 * t) * t) + 20.0 * t;
    }
    return x;
}

void RunRecursion(benchmark::State& state, const tq::filter::MhdDesign& design) {
    const std::vector<double> x = Sweep(static_cast<std::size_t>(state.range(0)));
    std::vector<double> y(x.size());
    for (auto _ : state) {
        // The recursion overwrites y, so y is refilled from x before each run; the copy stays
        // outside the timing and reuses y's storage, as both have the same size.
        state.PauseTiming();
        y = x;  // every round filters the same samples
        state.ResumeTiming();
        tq::filter::RunMhd(design, y);
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The inverted rate is time per sample: 20000 samples filtered in 100 µs show as 5 ns.
    state.counters["per_sample"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MhdRecursionSecondOrder(benchmark::State& state) {
    // The design must use the step that spaces the sweep's samples, hence kDt in both.
    RunRecursion(state, tq::filter::DesignMhd(false, 1.5, 6.0, 0.2, 0.6, kDt));
}

void BM_MhdRecursionFirstOrder(benchmark::State& state) {
    RunRecursion(state, tq::filter::DesignMhd(true, 0.0, 6.0, 0.0, 0.6, kDt));
}

}  // namespace

BENCHMARK(BM_MhdRecursionSecondOrder)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MhdRecursionFirstOrder)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
