#include "platform/reduction/CellSpans.h"

#include <sched.h>

#include <algorithm>
#include <future>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/reduction/SegmentPass.h"

namespace chart::reduction {

namespace {

// The segments that go into the envelopes before the pass: the long ones into every sixteenth
// sample, or into evenly spread samples, at most this many.
constexpr std::size_t kMostSampled = std::size_t(1) << 16;
// The segments of a curve of at least kPartsFrom samples are taken in at most kMostParts parts at
// once.
constexpr std::size_t kPartsFrom = std::size_t(1) << 20;
constexpr std::size_t kMostParts = 4;

}  // namespace

std::size_t Cores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::size_t(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

// The samples are read first. The long segments into every sampled-th sample then go into the
// envelopes, which bound at each edge how low (high) a later segment must go there to change
// anything; each part of the pass starts from those and tightens its own bounds as it goes.
void CellSpans(const double* x, const double* y, std::size_t n, const Columns& cells, std::vector<double>& low,
               std::vector<double>& high, WorkCount& work) {
    const int count = cells.Count();
    std::vector<Span> ofSamples(std::size_t(count), Span{kInf, -kInf});
    for (std::size_t i : work.OverWhole(0, n)) {
        if (!FiniteSample(x, y, i)) continue;
        Span& c = ofSamples[std::size_t(cells.Of(x[i]))];
        c.low = std::min(c.low, y[i]);
        c.high = std::max(c.high, y[i]);
    }
    EdgeBounds bounds(ofSamples, work);
    Envelope lower(1, count - 1, false), upper(1, count - 1, true);
    const std::size_t sampled = std::max<std::size_t>(16, n / kMostSampled);
    for (std::size_t j = sampled; j < n; j += sampled) {
        work.Step();
        if (!FiniteSample(x, y, j - 1) || !FiniteSample(x, y, j)) continue;
        const double ui = cells.Position(x[j - 1]), uj = cells.Position(x[j]);
        if (ui == uj) continue;
        const Crossing c = Cross(cells, x, y, j - 1, ui, j, uj);
        if (c.last - c.first < kEdgeByEdge) continue;
        if (bounds.MayPass(c.s, c.first, c.last, false, work)) lower.Insert(c.s, c.first, c.last, work);
        if (bounds.MayPass(c.s, c.first, c.last, true, work)) upper.Insert(c.s, c.first, c.last, work);
    }
    const std::vector<double> noLow(std::size_t(count) + 1, kInf), noHigh(std::size_t(count) + 1, -kInf);
    bounds.Refresh(lower, upper, noLow, noHigh, work);

    // A long curve's segments are taken in parts at once, as many as the process has cores (at
    // most kMostParts); the lowest and highest value at each edge are then those of all parts.
    const SegmentInputs in{x, y, n, cells, bounds, lower, upper, sampled};
    const std::size_t partCount = n < kPartsFrom ? 1 : std::clamp<std::size_t>(Cores(), 1, kMostParts);
    std::vector<std::unique_ptr<SegmentPass>> parts;
    for (std::size_t p = 0; p < partCount; ++p) parts.push_back(std::make_unique<SegmentPass>(in));
    auto partFrom = [&](std::size_t p) { return p == partCount ? n : n / partCount * p; };
    {
        std::vector<std::future<void>> running;
        for (std::size_t p = 1; p < partCount; ++p) {
            auto take = [part = parts[p].get(), from = partFrom(p), to = partFrom(p + 1)] { part->Take(from, to); };
            try {
                running.push_back(std::async(std::launch::async, take));
            } catch (const std::system_error&) {
                take();  // no thread to be had: taken here
            }
        }
        parts[0]->Take(0, partFrom(1));
        for (std::future<void>& part : running) part.get();  // a part's failure (no memory) comes out here
    }
    std::vector<double> edgeLow(noLow), edgeHigh(noHigh);
    for (const std::unique_ptr<SegmentPass>& part : parts) {
        for (int e = 1; e < count; ++e) {
            const std::size_t k = std::size_t(e);
            edgeLow[k] = std::min({edgeLow[k], part->EdgeLow()[k], part->Lower().At(e, work)});
            edgeHigh[k] = std::max({edgeHigh[k], part->EdgeHigh()[k], part->Upper().At(e, work)});
        }
        work.Add(part->Work().Steps());
    }
    // A segment through an edge shows on both sides of it. A cell that segments cross holds
    // values even where the lowest and the highest of them came out of two segments' roundings the
    // wrong way round (among denormal values, a step of rounding is the whole height of a cell):
    // it holds the span between them rather than reading as empty.
    low.resize(std::size_t(count)), high.resize(std::size_t(count));
    for (std::size_t k : work.Over(0, std::size_t(count))) {
        low[k] = std::min({ofSamples[k].low, edgeLow[k], edgeLow[k + 1]});
        high[k] = std::max({ofSamples[k].high, edgeHigh[k], edgeHigh[k + 1]});
        if (low[k] > high[k] && low[k] < kInf && high[k] > -kInf) std::swap(low[k], high[k]);
    }
}

}  // namespace chart::reduction
