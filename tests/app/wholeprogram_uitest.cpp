// The whole program over a local test folder. The scenario follows the README's steps in-process:
// the sample folder offered by the profile as scripts/run leaves it, "Local File System", OK, the
// MHD parameter file read in "Torvel Parameters", then Process and the three Save commands. The
// built executable is also started the way scripts/run starts it, offscreen.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <map>
#include <set>
#include <thread>

#include "tests/support/WholeProgram.h"

extern char** environ;

namespace {

using namespace testsupport::whole;

class LocalFolder : public Source {
public:
    std::string Name() const override { return "local folder"; }
    void Install(testsupport::UiTest&, ui::CWinApp& app, const Sample& sample) override {
        m_sample = &sample;
        // What scripts/run writes into a profile without recent folders.
        app.WriteProfileString("FileDataSettings", "FileData1", sample.Folder());
    }
    void AnswerEntry(ui::CDialog& d) override {
        ui::testing::Click(d, IDC_SOURCE_FILES);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_SOURCE_FOLDER_KIND), 1);
        EXPECT_EQ(d.GetDlgItemText(IDC_SOURCE_PATH), m_sample->Folder());
        ui::testing::Click(d, ui::IDOK);
    }
    int TestNumber() const override { return 0; }
    bool ReadsMhdFile() const override { return true; }
    void Break(int curve) override { std::filesystem::remove(m_sample->written.pointFiles[curve - 1]); }

private:
    const Sample* m_sample = nullptr;
};

class WholeProgram : public WholeProgramTest {
protected:
    void SetUp() override {
        // An installation outside the in-house network: no marker in the working directory.
        std::filesystem::create_directories(work.path() / "work");
        env.system.workingDirectory = work.dir() + "work/";
    }
    testsupport::TempDir work;
};

TEST_F(WholeProgram, TheReadmeStepsOpenProcessAndSaveTheSampleFromALocalFolder) {
    LocalFolder source;
    Scenario(source);
}

// Save under a file-size limit (ulimit -f 4), in a child process whose SIGXFSZ keeps its default
// disposition until the program starts: the writes fail as on a full disk, each command reports its
// failure, the files of an earlier Save stay whole and no temporary file is left.
class SaveUnderAFileSizeLimit : public WholeProgram {
public:
    void TestBody() override {}
    // The whole run with its fixture, so that the child's folders go before it ends.
    void Run() {
        SetUp();
        SaveTwiceTheSecondTimeOverTheLimit();
        TearDown();
    }

private:
    void SaveTwiceTheSecondTimeOverTheLimit() {
        sample::Options options = SampleOptions();
        options.samples = 2000;  // every UDS and X-Y file is larger than the limit
        Sample sample(options);
        LocalFolder source;
        source.Install(*this, app, sample);
        Program program;
        StartAndOpen(program, source, sample);
        program.Process(true);
        ExpectNoMessages("Process");
        const std::size_t computed = Computed(program.Document()).size();
        ASSERT_GT(computed, 0u);

        testsupport::TempDir out;
        const auto saveBoth = [&] {
            ChooseSaveFolder(out.path().string());
            program.SaveNewUdsFiles();
            ChooseSaveFolder(out.path().string());
            program.SaveNewAsciiXyFiles();
        };
        const auto contents = [&] {
            std::map<std::string, std::string> files;
            for (const auto& e : std::filesystem::directory_iterator(out.path()))
                files[e.path().filename()] = ReadBytes(e.path());
            return files;
        };
        saveBoth();
        ExpectNoMessages("Save");
        const auto before = contents();
        ASSERT_EQ(before.size(), 2 * computed);
        for (const auto& [name, bytes] : before) ASSERT_GT(bytes.size(), 4096u) << name;

        rlimit limit{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit unlimited = limit;
        limit.rlim_cur = 4096;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        saveBoth();
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        // One box per file, naming it and the reason: the UDS files first.
        ASSERT_EQ(desktop().messages.size(), 2 * computed);
        std::set<std::string> named;
        for (std::size_t i = 0; i < desktop().messages.size(); ++i) {
            const std::string& text = desktop().messages[i].text;
            const std::string head = "Failure to write file: " + out.dir(), tail = std::string(" (") + std::strerror(EFBIG) + ").";
            ASSERT_TRUE(text.starts_with(head) && text.ends_with(tail)) << text;
            const std::string name = text.substr(head.size(), text.size() - head.size() - tail.size());
            EXPECT_EQ(name.find("_uds.") != std::string::npos, i < computed) << name;
            named.insert(name);
        }
        std::set<std::string> all;
        for (const auto& [name, bytes] : before) all.insert(name);
        EXPECT_EQ(named, all);
        desktop().messages.clear();
        EXPECT_EQ(contents(), before);
        program.Exit();
    }
};

TEST(WholeProgramUnderAFileSizeLimit, SaveReportsTheWriteFailureAndKeepsTheEarlierFiles) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_DFL);
            { SaveUnderAFileSizeLimit().Run(); }
            std::fflush(nullptr);
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

// ---- the program as scripts/run starts it ---------------------------------------------------------

namespace {

// Runs `argv` with the extra environment entries, its output into `log`; the process id, or -1.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, const std::string& log) {
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& x : extraEnv) replaced = replaced || x.rfind(name + "=", 0) == 0;
        if (!replaced) env.push_back(entry);
    }
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Waits up to `limit` for the process to end; true with its status when it did.
bool WaitFor(pid_t pid, std::chrono::milliseconds limit, int& status) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(TorvelProgram, StartsOffscreenOnAFreshSampleAsScriptsRunDoesStaysUpAndEndsWhenTerminated) {
    const std::string bin = TORVEL_BINARY_DIR;
    ASSERT_TRUE(std::filesystem::exists(bin + "/torvel")) << "build the program first (cmake --build)";
    testsupport::TempDir home;
    const std::string sampleFolder = home.dir() + "sample";
    int status = 0;

    // The sample, written by the generator as scripts/run writes it.
    pid_t pid = Spawn({bin + "/tools/torvel-sample", sampleFolder, "24", "4000"}, {}, home.dir() + "sample.log");
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitFor(pid, std::chrono::seconds(60), status));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadBytes(home.dir() + "sample.log");
    ASSERT_TRUE(std::filesystem::exists(sampleFolder + "/sample.ev5"));
    ASSERT_TRUE(std::filesystem::exists(sampleFolder + "/mhd.xml"));
    // The profile line scripts/run adds to a profile without recent folders.
    home.write("config/Kelvrane/Torvel.conf", "\n[FileDataSettings]\nFileData1=" + sampleFolder + "/\n");

    const std::string log = home.dir() + "torvel.log";
    pid = Spawn({bin + "/torvel"},
                {"QT_QPA_PLATFORM=offscreen", "HOME=" + home.dir(), "XDG_CONFIG_HOME=" + home.dir() + "config",
                 "XDG_RUNTIME_DIR=" + home.dir()},
                log);
    ASSERT_GT(pid, 0);
    // Up, and still up a few seconds later: the entry dialog of the start waits for its user.
    const bool ended = WaitFor(pid, std::chrono::seconds(3), status);
    if (ended) {
        ADD_FAILURE() << "torvel ended at start (status " << status << "):\n" << ReadBytes(log);
        return;
    }
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    if (!WaitFor(pid, std::chrono::seconds(10), status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "torvel did not end within 10 s of SIGTERM:\n" << ReadBytes(log);
    }
    // Ended by the signal or by its own clean exit; no crash.
    EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "status " << status << ":\n" << ReadBytes(log);
    // The profile keeps the sample folder for the entry dialog.
    EXPECT_NE(ReadBytes(home.dir() + "config/Kelvrane/Torvel.conf").find(sampleFolder), std::string::npos);
}

}  // namespace
