// Reading and writing UDS-1992 images, and the channel filter, each next to a baseline measured
// in the same run: making the point objects and filling the arrays (reading), and the plain
// second-order recurrence forward and backward with no tails (filtering).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "signal/NSignal.h"
#include "signal/UDSFile.h"

namespace {

constexpr double kStep = 0.00001;  // 100 kHz

std::vector<double> Samples(std::size_t n) {
    std::vector<double> y(n);
    for (std::size_t i = 0; i < n; ++i)
        y[i] = 50.0 * std::sin(0.002 * static_cast<double>(i)) + 5.0 * std::sin(0.7 * static_cast<double>(i));
    return y;
}

tq::PointList Points(std::size_t n) {
    const auto y = Samples(n);
    tq::PointList points;
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        points.push_back(std::make_shared<tq::CPoint>(kStep * static_cast<double>(i), y[i], 0.0));
    return points;
}

std::string TempPath(const char* stem) {
    return "/tmp/torvel-bench-" + std::to_string(::getpid()) + "-" + stem + ".uds";
}

tq::CUDSFile::HostProbe Host(tq::UdsFloatFormat format) {
    return [format] { return tq::UdsHostFormats{tq::UdsByteOrder::LittleEndian, format}; };
}

void Prepare(tq::CUDSFile& file, std::size_t n, tq::UdsFloatFormat format) {
    file.SetHostProbe(Host(format));
    file.SetFileform("Y");
    file.SetNfp(0);
    file.SetNlp(static_cast<int>(n) - 1);
    file.SetDel(static_cast<float>(kStep));
    file.SetPoints(Points(n));
}

// A "Y" image of n points in a number format, made by the writer.
std::string Image(std::size_t n, tq::UdsFloatFormat format) {
    tq::CUDSFile file;
    Prepare(file, n, format);
    const std::string path = TempPath("image");
    file.WriteFile(path);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

void ReadIntoChannel(benchmark::State& state, tq::UdsFloatFormat format) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string image = Image(n, format);
    const auto read = [&] {
        tq::CUDSFile file;
        file.ReadFromBuffer(image.data(), image.size());
        tq::CNSignal channel;
        channel.CopyFromUDSFile(file);
        benchmark::DoNotOptimize(channel.GetYMax());
    };
    read();  // warm-up: the heap grows once, outside the timing
    for (auto _ : state) read();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}

void BM_ReadIntoChannel_IEEE(benchmark::State& state) { ReadIntoChannel(state, tq::UdsFloatFormat::IeeeLittle); }
void BM_ReadIntoChannel_VAX(benchmark::State& state) { ReadIntoChannel(state, tq::UdsFloatFormat::Vax); }

// Baseline of reading: the same number of point objects, then the three arrays filled from them.
void BM_ReadBaseline_PointsAndArrays(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto y = Samples(n);
    const auto round = [&] {
        tq::PointList points;
        points.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            points.push_back(std::make_shared<tq::CPoint>(kStep * static_cast<double>(i), y[i], 0.0));
        std::vector<double> xs(n), ys(n), zs(n);
        for (std::size_t i = 0; i < n; ++i) {
            xs[i] = points[i]->GetX();
            ys[i] = points[i]->GetY();
            zs[i] = points[i]->GetZ();
        }
        benchmark::DoNotOptimize(ys.data());
        benchmark::DoNotOptimize(points.data());
    };
    round();  // warm-up, as for reading
    for (auto _ : state) round();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}

void WriteImage(benchmark::State& state, tq::UdsFloatFormat format) {
    const auto n = static_cast<std::size_t>(state.range(0));
    tq::CUDSFile file;
    Prepare(file, n, format);
    const std::string path = TempPath("write");
    for (auto _ : state) file.WriteFile(path);
    std::remove(path.c_str());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}

void BM_WriteImage_IEEE(benchmark::State& state) { WriteImage(state, tq::UdsFloatFormat::IeeeLittle); }
void BM_WriteImage_VAX(benchmark::State& state) { WriteImage(state, tq::UdsFloatFormat::Vax); }

void BM_FilterByChannelClass_CFC180(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    tq::CNSignal channel;
    channel.SetNfp(0);
    channel.SetNlp(static_cast<int>(n) - 1);
    channel.SetDel(kStep);
    channel.SetPoints(Points(n));
    for (auto _ : state) {
        channel.SetCfc(tq::CfcNone);  // so that every round filters again, at the same cost
        benchmark::DoNotOptimize(channel.FilterByChannelClass(180));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}

// Baseline of filtering: the recurrence alone, forward then backward, in place, no tails.
void BM_FilterBaseline_Recurrence(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<double> x = Samples(n);
    const double fc = 180 * 1.66666666667;
    const double w = 0.5 * kStep * (fc * 1.2465 * 6.2831853);
    const double wa = std::sin(w) / std::cos(w);
    const double d = std::sqrt(2.0) * wa + 1.0 + wa * wa;
    const double a0 = wa * wa / d, a1 = 2.0 * a0, a2 = a0;
    const double b1 = -2.0 * (wa * wa - 1.0) / d;
    const double b2 = (-1.0 + std::sqrt(2.0) * wa - wa * wa) / d;
    for (auto _ : state) {
        double u1 = x[0], u2 = x[0], o1 = x[0], o2 = x[0];
        for (std::size_t i = 0; i < n; ++i) {
            const double u = x[i];
            const double o = a0 * u + a1 * u1 + a2 * u2 + b1 * o1 + b2 * o2;
            x[i] = o;
            u2 = u1, u1 = u, o2 = o1, o1 = o;
        }
        u1 = u2 = o1 = o2 = x[n - 1];
        for (std::size_t i = n; i-- > 0;) {
            const double u = x[i];
            const double o = a0 * u + a1 * u1 + a2 * u2 + b1 * o1 + b2 * o2;
            x[i] = o;
            u2 = u1, u1 = u, o2 = o1, o1 = o;
        }
        benchmark::DoNotOptimize(x.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}

}  // namespace

BENCHMARK(BM_ReadBaseline_PointsAndArrays)->Arg(1000)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadIntoChannel_IEEE)->Arg(1000)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadIntoChannel_VAX)->Arg(1000)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteImage_IEEE)->Arg(1000)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteImage_VAX)->Arg(1000)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterBaseline_Recurrence)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterByChannelClass_CFC180)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
