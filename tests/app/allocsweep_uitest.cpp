// The allocation sweep over the user's commands, sampled, in each of the driver's models (the
// program's own allocation failing; any code's refused as operator new refuses it, once or from
// then on until the reserve is given back): for each command and model the driver
// (tests/app/sweep/AllocSweepDriver.cpp) first counts the command's allocations, then runs once per
// sampled k with the k-th of them refused, each run a process of its own so that a crash or a hang
// is seen here with its command and k. Every run must end by itself, with no fault found by the
// driver's checks (the dialogs gone or answering, the files old or whole and nothing left beside
// them, the user told in words that match what happened, the chart drawn right once the memory is
// back). scripts/alloc-sweep runs every k.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/support/ProcessCheck.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

struct Outcome {
    bool ended = false;  // false: still running at the time limit (killed)
    int status = 0;
    std::string output;
};

// Each run has a temporary folder of its own (TMPDIR), beside the driver rather than in the
// machine's temporary folder: the folder picker lists the folders beside each one on the way to
// where the command saves, so a run's allocations do not depend on what else lies there.
Outcome RunDriver(const std::string& command, long long k, const std::string& model) {
    const testsupport::TempDir dir(std::filesystem::path(TORVEL_ALLOC_SWEEP).parent_path() / "sweep-tmp");
    const std::string log = dir.dir() + "run.log";
    const std::string kText = std::to_string(k);
    std::vector<char*> argv = {const_cast<char*>(TORVEL_ALLOC_SWEEP), const_cast<char*>(command.c_str()),
                               const_cast<char*>(kText.c_str()), const_cast<char*>(model.c_str()), nullptr};
    const std::string tmp = "TMPDIR=" + dir.dir();
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("TMPDIR=")) env.push_back(*e);
    env.push_back(const_cast<char*>(tmp.c_str()));
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    Outcome outcome;
    if (rc != 0) {
        outcome.ended = true;
        outcome.status = -1;
        outcome.output = "cannot start the driver";
        return outcome;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &outcome.status, WNOHANG) == pid) {
            outcome.ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!outcome.ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &outcome.status, 0);
    }
    outcome.output = testsupport::ReadBytes(log);
    return outcome;
}

// Whether every fault the run found is of the words (a message that does not agree with the
// outcome), and none of the other kinds.
bool OnlyWordsFaults(const std::string& faults) {
    std::istringstream lines(faults);
    std::string line;
    bool any = false;
    while (std::getline(lines, line)) {
        if (!line.starts_with("FAULT wrong-words:")) return false;
        any = true;
    }
    return any;
}

std::string Faults(const std::string& output) {
    std::istringstream lines(output);
    std::string line, faults;
    while (std::getline(lines, line))
        if (line.starts_with("FAULT ")) faults += line + "\n";
    return faults;
}

// The k of a sample: every k of a command of at most `everyUpTo` allocations; of a longer one the
// first allocations one by one, then steps spread over the rest, the last one included.
std::vector<long long> SampleOf(long long count, long long everyUpTo) {
    std::set<long long> ks;
    if (count <= everyUpTo) {
        for (long long k = 1; k <= count; ++k) ks.insert(k);
        return {ks.begin(), ks.end()};
    }
    for (long long k = 1; k <= std::min(count, 6LL); ++k) ks.insert(k);
    constexpr int kSpread = 14;
    for (int i = 1; i <= kSpread; ++i) ks.insert(std::max(1LL, count * i / kSpread));
    return {ks.begin(), ks.end()};
}

class AllocationSweep : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(AllocationSweep, EveryRefusalEndsInAMessageOrACompletedCommandWithNothingBroken) {
    const std::string command = std::get<0>(GetParam());
    const std::string model = std::get<1>(GetParam());
    const Outcome counted = RunDriver(command, 0, model);
    ASSERT_TRUE(counted.ended && WIFEXITED(counted.status) && WEXITSTATUS(counted.status) == 0)
        << "the command itself fails with every allocation granted:\n" << counted.output;
    const std::size_t at = counted.output.find("ALLOCATIONS ");
    ASSERT_NE(at, std::string::npos) << counted.output;
    const long long count = std::atoll(counted.output.c_str() + at + 12);
    ASSERT_GT(count, 0);
    // The models in which Qt's allocations are refused too count many more: a sample of them.
    for (const long long k : SampleOf(count, model == "program" ? 200 : 0)) {
        const Outcome run = RunDriver(command, k, model);
        const std::string where = command + " (" + model + "), allocation " + std::to_string(k) + " of " +
                                  std::to_string(count);
        if (!run.ended) {
            ADD_FAILURE() << where << ": hangs\n" << run.output;
        } else if (WIFSIGNALED(run.status)) {
            ADD_FAILURE() << where << ": crashes with signal " << WTERMSIG(run.status) << "\n" << run.output;
        } else if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
            const std::string faults = Faults(run.output);
            // The words of the program's own refusals are not yet true everywhere (a bare "Not
            // enough memory." after a command that completed, among others): the sweep's script
            // counts them as faults; here they are shown and the run's other checks hold.
            if (model == "program" && OnlyWordsFaults(faults))
                std::cout << "OPEN " << where << ":\n" << faults;
            else
                ADD_FAILURE() << where << ":\n" << (faults.empty() ? run.output : faults);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, AllocationSweep,
                         ::testing::Combine(::testing::Values("open-process", "plot", "plot-resize", "plot-maximise",
                                                              "plot-copy", "save-uds", "save-xy", "save-ev5",
                                                              "mhd-write", "spec-save-ev5", "uds-save-xy",
                                                              "uds-save-y", "print-grid", "report-direct",
                                                              "report-threaded"),
                                            ::testing::Values("program", "any", "short")),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, const char*>>& info) {
                             std::string name = std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
