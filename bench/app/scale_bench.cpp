// A large local test from open to the saved files: File Open, Process and the three Save commands on
// generated vehicle tests of 100, 300, 749 and 999 channels of 100,000 samples read from UDS-1992
// files, and of 300 channels read from point files; every channel shown, so every one is loaded.
//
// Each benchmark reports the time per channel of the test ("per_channel", seconds) and, from the
// second size of UDS files on, that time over the median of the 100-channel test's repetitions in
// the same run ("vs_100"). Process reports the peak resident memory it reached ("peak_MB"); each Save the
// peak during the Save alone ("save_peak_MB") and its ratio to the peak of Process
// ("vs_process_peak"). The peak is reset before each measured step (/proc/self/clear_refs), after
// freed memory went back to the system.
//
// The test folders are generated once per run (about 7 GB of files in all, kept until the end of
// the run) and the documents need about 2 GB of memory at the largest size; run with scripts/bench.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "agents/DataAgentFile.h"
#include "app/GridData.h"
#include "app/SaveCommands.h"
#include "app/TorvelDoc.h"
#include "bench/app/LocalTest.h"
#include "bench/support/ResidentMemory.h"
#include "records/VehicleTest.h"
#include "records/quarvdb/MHD.h"
#include "signal/File.h"
#include "tests/support/TempDir.h"
#include "tools/SampleTest.h"

namespace {

constexpr int kSamples = 100000;

constexpr double kMiB = 1024.0 * 1024.0;

// A generated test folder, written on first use and kept for the run.
const sample::Written& Folder(int channels, std::string& dir) {
    struct Generated {
        testsupport::TempDir folder;
        sample::Written written;
    };
    static std::map<int, std::unique_ptr<Generated>> folders;
    auto& generated = folders[channels];
    if (!generated) {
        generated = std::make_unique<Generated>();
        sample::Options options;
        options.channels = channels;
        options.samples = kSamples;
        options.udsFiles = true;
        generated->written = sample::WriteSampleTest(generated->folder.dir(), options);
    }
    dir = generated->folder.dir();
    return generated->written;
}

using benchsupport::LocalTestSelection;
using Dialogs = benchsupport::QuietDialogs;

class Chooser : public SaveFolderChooser {
public:
    std::string folder;
    bool ChooseFolder(const std::string&, const std::string&, std::string& chosen) override {
        chosen = folder;
        return true;
    }
    std::string ReadSavePath() override { return folder; }
    void WriteSavePath(const std::string&) override {}
};

// One opened test and its output folder. Only one lives at a time, so that each size is measured
// without the memory of the one before.
struct Session {
    int channels;
    int signalKind;
    std::string folder;
    Dialogs dialogs;
    CTorvelDoc doc;
    testsupport::TempDir out;
    Chooser chooser;
    double processPeak = 0.0;

    Session(int channels_, int signalKind_) : channels(channels_), signalKind(signalKind_) {
        const sample::Written& written = Folder(channels, folder);
        tq::quarvdb::CMHDFile file;
        tq::CFile f;
        f.SetPathAndFileName(written.mhdFile);
        file.ReadFromFile(f);
        dialogs.sensors = file.GetRecords();
        doc.SetDialogs(&dialogs);
        chooser.folder = out.path().string();
    }

    void Open() {
        doc.MhdParameters.clear();
        doc.FilterData = false;  // every channel shown
        doc.SetDataSelection(std::make_unique<LocalTestSelection>(folder, signalKind));
        doc.OnFileOpen();
        doc.Processed = false;
    }

    void Process() {
        doc.CfcFilterOn = true;
        doc.Cfc = 180;
        doc.Process();
    }
};

std::unique_ptr<Session>& Current() {
    static std::unique_ptr<Session> session;
    return session;
}

Session& SessionFor(int channels, int signalKind) {
    auto& session = Current();
    if (!session || session->channels != channels || session->signalKind != signalKind) {
        session.reset();
        session = std::make_unique<Session>(channels, signalKind);
    }
    return *session;
}

// Seconds per channel of each repetition of the 100-channel test of UDS files, by step.
std::map<std::string, std::vector<double>>& Baselines() {
    static std::map<std::string, std::vector<double>> baselines;
    return baselines;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void CountPerChannel(benchmark::State& state, const std::string& step, int channels, int signalKind,
                     double seconds) {
    state.counters["per_channel"] =
        benchmark::Counter(double(channels), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (signalKind != tq::FK_UDS) return;
    const double perChannel = seconds / double(state.iterations()) / double(channels);
    if (channels == 100)
        Baselines()[step].push_back(perChannel);
    else if (const auto it = Baselines().find(step); it != Baselines().end())
        state.counters["vs_100"] = perChannel / Median(it->second);
}

// Runs `step` timed (wall clock, for the files) and returns the seconds it took over all iterations.
template <class Step>
double Timed(benchmark::State& state, Step step) {
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    return total;
}

void BM_FileOpen(benchmark::State& state, int signalKind) {
    const int channels = int(state.range(0));
    Session& s = SessionFor(channels, signalKind);
    const double seconds = Timed(state, [&] { s.Open(); });
    if (s.doc.Rows.size() != std::size_t(channels)) state.SkipWithError("the test did not open");
    CountPerChannel(state, "open", channels, signalKind, seconds);
}

void BM_Process(benchmark::State& state, int signalKind) {
    const int channels = int(state.range(0));
    Session& s = SessionFor(channels, signalKind);
    if (s.doc.Rows.empty()) s.Open();
    benchsupport::ResetPeakResident();
    s.dialogs.messages = 0;
    const double seconds = Timed(state, [&] { s.Process(); });
    s.processPeak = benchsupport::PeakResidentBytes();
    std::size_t computed = 0;
    for (const auto& row : s.doc.Rows) computed += row->GetStatus() == kRowComputedByProcess;
    state.counters["computed"] = double(computed);
    // Computed channels past curve number 999, reported by Process and not kept.
    state.counters["not_numbered"] = double(s.dialogs.messages);
    state.counters["peak_MB"] = s.processPeak / kMiB;
    CountPerChannel(state, "process", channels, signalKind, seconds);
}

void Save(benchmark::State& state, int signalKind, const std::string& step, void (CSaveCommands::*command)()) {
    const int channels = int(state.range(0));
    Session& s = SessionFor(channels, signalKind);
    if (!s.doc.Processed) {
        if (s.doc.Rows.empty()) s.Open();
        benchsupport::ResetPeakResident();
        s.Process();
        s.processPeak = benchsupport::PeakResidentBytes();
    }
    CSaveCommands save(s.doc, s.chooser);
    s.dialogs.messages = 0;
    benchsupport::ResetPeakResident();
    const double seconds = Timed(state, [&] { (save.*command)(); });
    const double peak = benchsupport::PeakResidentBytes();
    if (s.dialogs.messages != 0) state.SkipWithError("Save reported a failure");
    state.counters["save_peak_MB"] = peak / kMiB;
    state.counters["vs_process_peak"] = peak / s.processPeak;
    CountPerChannel(state, step, channels, signalKind, seconds);
}

void BM_SaveNewUdsFiles(benchmark::State& state, int signalKind) {
    Save(state, signalKind, "uds", &CSaveCommands::SaveNewUdsFiles);
}
void BM_SaveNewAsciiXyFiles(benchmark::State& state, int signalKind) {
    Save(state, signalKind, "xy", &CSaveCommands::SaveNewAsciiXyFiles);
}
void BM_SaveNewEv5File(benchmark::State& state, int signalKind) {
    Save(state, signalKind, "ev5", &CSaveCommands::SaveNewEv5File);
}

// Every step for each test in turn: the point files first, then the UDS-1992 files from the
// smallest test (the baseline of vs_100) to the largest. Curve numbers end at 999: Process of the
// 999-channel test cannot number its computed channels (it reports each one and keeps none), so
// the Save commands are measured at 749 channels, the largest of these tests whose 250 computed
// channels (750 to 999) are all kept.
[[maybe_unused]] const int kRegistered = [] {
    struct Test {
        const char* files;
        int kind;
        int channels;
        bool saves;
    };
    const Test tests[] = {{"points", tq::FK_EV5, 300, true},
                          {"uds", tq::FK_UDS, 100, true},
                          {"uds", tq::FK_UDS, 300, true},
                          {"uds", tq::FK_UDS, 749, true},
                          {"uds", tq::FK_UDS, 999, false}};
    using Step = void (*)(benchmark::State&, int);
    const std::pair<const char*, Step> steps[] = {{"FileOpen", BM_FileOpen},
                                                  {"Process", BM_Process},
                                                  {"SaveNewUdsFiles", BM_SaveNewUdsFiles},
                                                  {"SaveNewAsciiXyFiles", BM_SaveNewAsciiXyFiles},
                                                  {"SaveNewEv5File", BM_SaveNewEv5File}};
    for (const Test& test : tests)
        for (const auto& [name, step] : steps) {
            if (!test.saves && name[0] == 'S') continue;
            auto* b = benchmark::RegisterBenchmark((std::string("BM_Scale_") + name + "/" + test.files).c_str(), step,
                                                   test.kind)
                          ->Arg(test.channels)
                          ->UseManualTime()
                          ->Unit(benchmark::kMillisecond)
                          ->Repetitions(3);
            // File Open takes milliseconds: as many iterations as half a second holds.
            if (step != BM_FileOpen) b->Iterations(1);
        }
    return 0;
}();

}  // namespace
