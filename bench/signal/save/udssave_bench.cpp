// The New UDS Files Save of a Processed test: the 250 computed rows of 100,000 samples of a test
// of 749 channels (its angular rates), each made as Process makes it (the channel read from its
// UDS-1992 file, its copy sharing its arrays, Butterworth-filtered at CFC 180 and corrected by its
// sensor's MHD compensation, the loaded channel kept beside it), saved one file each (about
// 103 MB in all) with the folder flushed once, as the Save command saves them, next to a plain
// write and fsync of the same bytes into files of the same names, in the same run.
//
// Counters: "vs_write_fsync", the Save's time over the write and fsync's; "vs_replacing_writer",
// over the replacing writer's alone with the same bytes (the folder flushed once too), and
// "writer_vs_write_fsync", that writer's over the write and fsync's (the three run in turn in
// each round); "faults_per_file", the minor page faults of the Save per file (first touches of
// new pages); "alloc_vs_file", the bytes the Save takes from the heap over the bytes it writes;
// "save_peak_MB" and "process_peak_MB", the resident peak reached during the Save alone and during
// Process (each reset first, after freed memory went back to the system; the Save's measured
// before the baselines hold their bytes), and "peak_vs_process", the first over the second.
//
// A program of its own: the heap works with glibc's defaults, as the program's does (the
// steady-state benchmarks of bench/signal keep freed memory in the heap).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/ResidentMemory.h"
#include "platform/os/ReplaceFile.h"
#include "signal/NSignal.h"
#include "signal/UDSFile.h"
#include "signal/filter/Mhd.h"
#include "tests/support/TempDir.h"

namespace udssave_bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSamples = 100000;
constexpr double kStep = 0.0001;  // 10 kHz
constexpr double kMiB = 1024.0 * 1024.0;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

long MinorFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

std::string NameOf(int curve) { return "SAMPLE-1_uds." + std::to_string(1000 + curve).substr(1); }

// A recorded angular rate: a decaying rotation with a ripple, in deg/s.
std::vector<double> Rate(int curve) {
    std::vector<double> y(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const double t = (i - kSamples / 10) * kStep;
        y[std::size_t(i)] = (t < 0 ? 0.0 : 900.0 * std::exp(-8.0 * t) * std::sin(30.0 * t + curve)) +
                            2.0 * std::sin(0.9 * i + curve);
    }
    return y;
}

// The test's angular-rate channels as UDS-1992 files, written once in a run.
struct Files {
    testsupport::TempDir folder;
    int channels;
    explicit Files(int count) : channels(count) {
        for (int c = 1; c <= channels; ++c) {
            tq::CUDSFile file;
            file.SetFileform("Y");
            file.SetTstno(1);
            file.SetCurno(c);
            file.SetCurnam(std::to_string(c));
            file.SetYtype("ANGULAR VELOCITY");
            file.SetYunits("DEGREES/SEC");
            file.SetXtype("TIME");
            file.SetXunits("SECONDS");
            file.SetStatus("AS MEASURED");
            file.SetNfp(-kSamples / 10);
            file.SetNlp(kSamples - kSamples / 10 - 1);
            file.SetDel(static_cast<float>(kStep));
            std::vector<double> x(kSamples);
            for (int i = 0; i < kSamples; ++i) x[std::size_t(i)] = (i - kSamples / 10) * kStep;
            file.SetSamples(std::move(x), Rate(c));
            file.WriteFile(folder.dir() + "v" + std::to_string(c) + ".uds");
        }
    }
};

// The document after Process: each loaded channel and its computed row, which shares the loaded
// channel's X array and has its own Y array, corrected.
struct Processed {
    std::vector<std::unique_ptr<tq::CNSignal>> loaded, computed;
    double peak = 0;

    explicit Processed(const Files& files) {
        benchsupport::ResetPeakResident();
        for (int c = 1; c <= files.channels; ++c) {
            tq::CUDSFile image;
            image.ReadFile(files.folder.dir() + "v" + std::to_string(c) + ".uds");
            auto channel = std::make_unique<tq::CNSignal>();
            channel->CopyFromUDSFile(std::move(image));
            auto row = std::make_unique<tq::CNSignal>();
            row->Assign(*channel);
            row->FilterByChannelClass(180);
            const tq::filter::MhdDesign design =
                tq::filter::DesignMhd(false, (50 + c) / 1000.0, 4.0, 0.02, (60 + c % 10) / 100.0, kStep);
            row->EditYValues([&](std::span<double> y) { tq::filter::RunMhd(design, y); });
            row->SetChannelStatus("COMPUTED");
            row->SetCurno(749 + c);
            row->SetCurnam(std::to_string(749 + c));
            loaded.push_back(std::move(channel));
            computed.push_back(std::move(row));
        }
        peak = benchsupport::PeakResidentBytes();
        if (computed.front()->GetXValues().data() != loaded.front()->GetXValues().data())
            throw std::logic_error("the computed row does not share the loaded channel's X array");
    }
};

// As the Save command does it: the folder flushed once, after the last rename.
void Save(const Processed& doc, const testsupport::TempDir& out) {
    const os::FolderFlushes flushes;
    for (const auto& row : doc.computed) row->SaveAsUDS(out.dir() + NameOf(row->GetCurno()));
}

// The baseline: each file's bytes written with one write and flushed to disk with fsync.
void WriteAndSync(const std::vector<std::string>& bytes, const std::vector<std::string>& paths) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int fd = ::open(paths[i].c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, bytes[i].data(), bytes[i].size()) != ssize_t(bytes[i].size()) || ::fsync(fd) != 0)
            throw std::runtime_error("cannot write " + paths[i]);
        ::close(fd);
    }
}

// The replacing writer alone with the same bytes: what the Save adds to the plain write and fsync
// by writing whole files only (a new file flushed, renamed over the old one, the folder flushed
// once).
void ReplaceAll(const std::vector<std::string>& bytes, const std::vector<std::string>& paths) {
    const os::FolderFlushes flushes;
    for (std::size_t i = 0; i < bytes.size(); ++i) os::WriteFileReplacing(paths[i], bytes[i]);
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_SaveNewUdsFilesOfAProcessedTest(benchmark::State& state) {
    const int rows = int(state.range(0));
    static const Files files(rows);
    static const Processed doc(files);
    const testsupport::TempDir saved, replaced, plain;
    Save(doc, saved);  // the files exist, as they do when a user saves again
    // The peak of a Save alone, before the bytes of the baselines are held.
    benchsupport::ResetPeakResident();
    Save(doc, saved);
    const double savePeak = benchsupport::PeakResidentBytes();

    std::vector<std::string> bytes, replacedPaths, plainPaths;
    double fileBytes = 0;
    for (const auto& row : doc.computed) {
        const std::string name = NameOf(row->GetCurno());
        bytes.push_back(Slurp(saved.dir() + name));
        replacedPaths.push_back(replaced.dir() + name);
        plainPaths.push_back(plain.dir() + name);
        fileBytes += double(bytes.back().size());
    }
    ReplaceAll(bytes, replacedPaths);
    WriteAndSync(bytes, plainPaths);

    double save = 0, writer = 0, baseline = 0, faults = 0, allocated = 0;
    int round = 0;
    for (auto _ : state) {
        // The three in turn, each round starting with the next, so that none always follows another.
        for (int k = 0; k < 3; ++k) {
            const int step = (round + k) % 3;
            const auto start = Clock::now();
            if (step == 0) {
                const long faultsBefore = MinorFaults();
                const long long allocatedBefore = benchsupport::AllocatedBytes();
                Save(doc, saved);
                const double elapsed = Seconds(start);
                faults += double(MinorFaults() - faultsBefore);
                allocated += double(benchsupport::AllocatedBytes() - allocatedBefore);
                save += elapsed;
                state.SetIterationTime(elapsed);
            } else if (step == 1) {
                ReplaceAll(bytes, replacedPaths);
                writer += Seconds(start);
            } else {
                WriteAndSync(bytes, plainPaths);
                baseline += Seconds(start);
            }
        }
        ++round;
    }
    const double n = double(state.iterations());
    state.counters["vs_write_fsync"] = baseline > 0 ? save / baseline : 0;
    state.counters["vs_replacing_writer"] = writer > 0 ? save / writer : 0;
    state.counters["writer_vs_write_fsync"] = baseline > 0 ? writer / baseline : 0;
    state.counters["write_fsync_ms"] = 1000 * baseline / n;
    state.counters["faults_per_file"] = faults / n / rows;
    state.counters["alloc_vs_file"] = allocated / n / fileBytes;
    state.counters["save_peak_MB"] = savePeak / kMiB;
    state.counters["process_peak_MB"] = doc.peak / kMiB;
    state.counters["peak_vs_process"] = savePeak / doc.peak;
    state.counters["files_MB"] = fileBytes / kMiB;
}
BENCHMARK(BM_SaveNewUdsFilesOfAProcessedTest)->Arg(250)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace udssave_bench
