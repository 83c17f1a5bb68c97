// Reading and writing UDS-1992 images and saving a channel, each next to a baseline measured in
// the same run: a plain loop that only byte-swaps and widens the floats into a vector (reading),
// and one fwrite of the same bytes (saving). The "allocs" counter is the heap allocations of one
// iteration, which stay constant as the channel grows.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "signal/NSignal.h"
#include "signal/UDSFile.h"

namespace {

constexpr double kStep = 0.00001;  // 100 kHz
constexpr std::size_t kHeader = 2 * 512;  // file header and curve header of a one-vehicle image

// The figures measure one call in a steady state: the heap keeps the memory freed by one
// iteration for the next instead of handing it back to the system, whose page faults (costly on
// virtual machines) would otherwise decide the figures of both sides.
const bool kHeapKept = [] {
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
}();

std::vector<double> Samples(std::size_t n) {
    std::vector<double> y(n);
    for (std::size_t i = 0; i < n; ++i)
        y[i] = 50.0 * std::sin(0.002 * static_cast<double>(i)) + 5.0 * std::sin(0.7 * static_cast<double>(i));
    return y;
}

std::vector<double> Times(std::size_t n) {
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i) x[i] = kStep * static_cast<double>(i);
    return x;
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
    file.SetSamples(Times(n), Samples(n));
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

void PerSample(benchmark::State& state, long long allocations) {
    const auto n = state.range(0);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per_sample"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void ReadIntoChannel(benchmark::State& state, tq::UdsFloatFormat format) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string image = Image(n, format);
    const auto read = [&] {
        tq::CUDSFile file;
        file.ReadFromBuffer(image.data(), image.size());
        tq::CNSignal channel;
        channel.CopyFromUDSFile(std::move(file));
        benchmark::DoNotOptimize(channel.GetYMax());
    };
    read();  // warm-up: the heap grows once, outside the timing
    const long long before = benchsupport::Allocations();
    for (auto _ : state) read();
    PerSample(state, benchsupport::Allocations() - before);
}

void BM_ReadIntoChannel_IEEE(benchmark::State& state) { ReadIntoChannel(state, tq::UdsFloatFormat::IeeeLittle); }
void BM_ReadIntoChannel_VAX(benchmark::State& state) { ReadIntoChannel(state, tq::UdsFloatFormat::Vax); }

// Baseline of reading: the same floats of the image, byte-swapped (a file of the other byte order)
// and widened into a new vector; nothing else.
void BM_ReadBaseline_SwapAndWiden(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string image = Image(n, tq::UdsFloatFormat::IeeeLittle);
    const auto* data = reinterpret_cast<const unsigned char*>(image.data()) + kHeader;
    const auto round = [&] {
        std::vector<double> y(n);
        for (std::size_t i = 0; i < n; ++i) {
            std::uint32_t bits;
            std::memcpy(&bits, data + (i / 125) * 512 + 12 + 4 * (i % 125), 4);
            bits = __builtin_bswap32(bits);
            float f;
            std::memcpy(&f, &bits, 4);
            y[i] = static_cast<double>(f);
        }
        benchmark::DoNotOptimize(y.data());
    };
    round();
    const long long before = benchsupport::Allocations();
    for (auto _ : state) round();
    PerSample(state, benchsupport::Allocations() - before);
}

void WriteImage(benchmark::State& state, tq::UdsFloatFormat format) {
    const auto n = static_cast<std::size_t>(state.range(0));
    tq::CUDSFile file;
    Prepare(file, n, format);
    const std::string path = TempPath("write");
    const long long before = benchsupport::Allocations();
    for (auto _ : state) file.WriteFile(path);
    PerSample(state, benchsupport::Allocations() - before);
    std::remove(path.c_str());
}

void BM_WriteImage_IEEE(benchmark::State& state) { WriteImage(state, tq::UdsFloatFormat::IeeeLittle); }
void BM_WriteImage_VAX(benchmark::State& state) { WriteImage(state, tq::UdsFloatFormat::Vax); }

tq::CNSignal Channel(std::size_t n) {
    tq::CNSignal channel;
    channel.SetNfp(0);
    channel.SetNlp(static_cast<int>(n) - 1);
    channel.SetDel(kStep);
    channel.SetSamples(Times(n), Samples(n));
    return channel;
}

// Saving a channel as UDS-1992: the file image made from the channel and written.
void BM_SaveAsUDS(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    tq::CNSignal channel = Channel(n);
    const std::string path = TempPath("save");
    channel.SaveAsUDS(path);  // warm-up
    const long long before = benchsupport::Allocations();
    for (auto _ : state) channel.SaveAsUDS(path);
    PerSample(state, benchsupport::Allocations() - before);
    std::remove(path.c_str());
}

// Baseline of saving: the bytes of the same file written with one fwrite.
void BM_SaveBaseline_OneFwrite(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    tq::CNSignal channel = Channel(n);
    const std::string path = TempPath("fwrite");
    channel.SaveAsUDS(path);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const long long before = benchsupport::Allocations();
    for (auto _ : state) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        benchmark::DoNotOptimize(std::fwrite(bytes.data(), 1, bytes.size(), out));
        std::fclose(out);
    }
    PerSample(state, benchsupport::Allocations() - before);
    std::remove(path.c_str());
}

void BM_FilterByChannelClass_CFC180(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    tq::CNSignal channel = Channel(n);
    const long long before = benchsupport::Allocations();
    for (auto _ : state) {
        channel.SetCfc(tq::CfcNone);  // so that every round filters again, at the same cost
        benchmark::DoNotOptimize(channel.FilterByChannelClass(180));
    }
    PerSample(state, benchsupport::Allocations() - before);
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
    PerSample(state, 0);
}

}  // namespace

BENCHMARK(BM_ReadBaseline_SwapAndWiden)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadIntoChannel_IEEE)->Arg(1000)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadIntoChannel_VAX)->Arg(1000)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteImage_IEEE)->Arg(1000)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteImage_VAX)->Arg(1000)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveBaseline_OneFwrite)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveAsUDS)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterBaseline_Recurrence)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterByChannelClass_CFC180)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
