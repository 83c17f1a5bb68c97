// The replacing writer seen from the folder: what stands there afterwards, with which permission
// bits, what links planted at its temporary names reach, and what a failure leaves behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <new>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "platform/os/ReplaceFile.h"
#include "tests/support/AllocationFaults.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ForcedTemporaryNames.h"
#include "tests/support/ReplaceFaults.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace replacefile_test {
namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

mode_t Mode(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The step that failed, or nothing when the file was written.
std::optional<os::ReplaceStep> Failure(const std::string& path, std::string_view bytes) {
    try {
        os::WriteFileReplacing(path, bytes);
    } catch (const os::ReplaceFileError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        return e.Step();
    }
    return std::nullopt;
}

TEST(ReplaceFile, KeepsTheReplacedFilesPermissionBitsAndGivesANewFileTheUmasks) {
    testsupport::TempDir dir;
    for (const mode_t mode : {0600, 0640, 0755, 0444}) {
        SCOPED_TRACE(mode);
        const std::string path = dir.write("kept", "old contents");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        os::WriteFileReplacing(path, "new contents");
        EXPECT_EQ(Slurp(path), "new contents");
        EXPECT_EQ(Mode(path), mode);
    }
    const mode_t saved = ::umask(027);
    os::WriteFileReplacing(dir.dir() + "fresh", "fresh contents");
    ::umask(saved);
    EXPECT_EQ(Slurp(dir.dir() + "fresh"), "fresh contents");
    EXPECT_EQ(Mode(dir.dir() + "fresh"), 0640u);
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"fresh", "kept"}));
}

TEST(ReplaceFile, NothingPlantedAtATemporaryNameIsFollowedOrOverwritten) {
    testsupport::TempDir dir, outside;
    const std::string secret = outside.write("secret", "outside contents");
    const std::string target = dir.write("out.dat", "old contents");
    fs::create_symlink(secret, dir.path() / ".link");
    fs::create_symlink(outside.path() / "created", dir.path() / ".dangling");
    dir.write(".plain", "planted contents");
    const auto unchanged = [&] {
        EXPECT_EQ(Slurp(secret), "outside contents");
        EXPECT_EQ(Names(outside.path()), std::set<std::string>{"secret"});
        EXPECT_TRUE(fs::is_symlink(dir.path() / ".link"));
        EXPECT_TRUE(fs::is_symlink(dir.path() / ".dangling"));
        EXPECT_EQ(Slurp(dir.path() / ".plain"), "planted contents");
    };

    {  // Every name it may try is taken: it gives up, and the target stays as it was.
        testsupport::ForcedTemporaryNames names({".link", ".dangling", ".plain"});
        EXPECT_EQ(Failure(target, "new contents"), os::ReplaceStep::Create);
    }
    unchanged();
    EXPECT_EQ(Slurp(target), "old contents");
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{".dangling", ".link", ".plain", "out.dat"}));

    {  // The first names are taken: it goes on to a free one.
        testsupport::ForcedTemporaryNames names({".link", ".dangling", ".plain", ".free"});
        EXPECT_EQ(Failure(target, "new contents"), std::nullopt);
    }
    unchanged();
    EXPECT_EQ(Slurp(target), "new contents");
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{".dangling", ".link", ".plain", "out.dat"}));
}

TEST(ReplaceFile, AFailureLeavesWhatStoodThereAndNoTemporaryFile) {
    testsupport::TempDir dir;
    const std::string old = dir.write("old.dat", "old contents");
    fs::create_directory(dir.path() / "folder");
    ASSERT_EQ(::mkfifo((dir.dir() + "pipe").c_str(), 0600), 0);
    const std::string big(64 * 1024, 'n');
    struct Case {
        const char* what;
        std::string path;
        rlim_t room;  // bytes a file may take (0: no limit)
        os::ReplaceStep step;
    };
    const Case cases[] = {
        {"folder missing", dir.dir() + "gone/new.dat", 0, os::ReplaceStep::Create},
        {"a folder of that name", dir.dir() + "folder", 0, os::ReplaceStep::Create},
        {"a pipe of that name", dir.dir() + "pipe", 0, os::ReplaceStep::Create},
        {"no name", dir.dir(), 0, os::ReplaceStep::Create},
        {"disk full partway", old, 4096, os::ReplaceStep::Write},
    };
    const auto before = Names(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<os::ReplaceStep> step;
        if (c.room) {
            testsupport::FileSizeLimit limit(c.room);
            step = Failure(c.path, big);
        } else {
            step = Failure(c.path, big);
        }
        EXPECT_EQ(step, c.step);
        EXPECT_EQ(Names(dir.path()), before);
        EXPECT_EQ(Slurp(old), "old contents");
        EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));
        EXPECT_TRUE(fs::is_fifo(dir.path() / "pipe"));
    }
}

// The two-step form: a temporary file another writer fills through its path, put in place by
// Commit; without a commit, or when the rename fails, the target stays and the temporary goes.
TEST(ReplaceFile, TheTwoStepFormReplacesOnlyOnCommit) {
    testsupport::TempDir dir;
    const std::string target = dir.write("out.pdf", "old contents");
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    {
        os::ReplacingFile file(target);
        ASSERT_GE(file.Descriptor(), 0);
        std::ofstream(file.TemporaryPath(), std::ios::binary) << "written by another";
        EXPECT_EQ(Names(dir.path()).size(), 2u);
    }
    EXPECT_EQ(Slurp(target), "old contents");
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"out.pdf"});

    {
        os::ReplacingFile file(target);
        std::ofstream(file.TemporaryPath(), std::ios::binary) << "written by another";
        file.Commit();
        EXPECT_EQ(file.Descriptor(), -1);
    }
    EXPECT_EQ(Slurp(target), "written by another");
    EXPECT_EQ(Mode(target), 0444u);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"out.pdf"});

    // A folder that takes the target's name meanwhile cannot be renamed over.
    const std::string later = dir.dir() + "later.dat";
    os::ReplacingFile file(later);
    file.Write("new contents");
    fs::create_directories(dir.path() / "later.dat" / "inside");
    try {
        file.Commit();
        ADD_FAILURE() << "committed over a folder";
    } catch (const os::ReplaceFileError& e) {
        EXPECT_EQ(e.Step(), os::ReplaceStep::Write);
        EXPECT_NE(std::string(e.what()).find(later), std::string::npos) << e.what();
    }
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"later.dat", "out.pdf"}));
    EXPECT_TRUE(fs::is_directory(dir.path() / "later.dat" / "inside"));
}

// Within a scope, a folder is flushed once its files are done: when the writers turn to another
// folder, and when the scope ends; without one, after each rename. Every file is whole at once.
TEST(ReplaceFile, AScopeFlushesEachFolderOnceItsFilesAreDone) {
    testsupport::TempDir a, b;
    const testsupport::FolderFlushCount flushes;
    const auto write = [](const testsupport::TempDir& dir, const std::string& name) {
        os::WriteFileReplacing(dir.dir() + name, "new " + name);
        EXPECT_EQ(Slurp(dir.dir() + name), "new " + name);
    };
    write(a, "1");
    write(a, "2");
    EXPECT_EQ(flushes(), 2);
    {
        const os::FolderFlushes scope;
        for (const char* name : {"1", "2", "3"}) write(a, name);
        EXPECT_EQ(flushes(), 2);
        write(b, "1");
        EXPECT_EQ(flushes(), 3);
        write(a, "4");
        EXPECT_EQ(flushes(), 4);
        {
            const os::FolderFlushes inner;
            write(a, "5");
            write(a, "6");
            EXPECT_EQ(flushes(), 4);
        }
        EXPECT_EQ(flushes(), 5);
        write(b, "2");  // the outer scope still holds a
        EXPECT_EQ(flushes(), 6);
    }
    EXPECT_EQ(flushes(), 7);
    EXPECT_EQ(Names(a.path()), (std::set<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(Names(b.path()), (std::set<std::string>{"1", "2"}));
}

// A long text streamed in: written whole with its line ends made CR LF, also where a CR LF
// already there straddles the stream's buffer; or, whatever fails on the way, not at all.
TEST(ReplaceFile, AStreamedTextIsWrittenWholeOrNotAtAll) {
    testsupport::TempDir dir;
    const std::string target = dir.write("lines.txt", "old contents");
    std::string text, expected;
    const auto add = [&](const std::string& piece, const std::string& written) {
        text += piece;
        expected += written;
    };
    // A CR LF of its own whose CR ends the stream's first buffer of 64 KiB.
    const std::size_t boundary = 64 * 1024 - 1;
    for (int i = 0; text.size() < boundary - 20; ++i) add("line " + std::to_string(i) + "\n", "line " + std::to_string(i) + "\r\n");
    add(std::string(boundary - text.size(), 'x'), std::string(boundary - text.size(), 'x'));
    add("\r\n", "\r\n");
    for (int i = 0; text.size() < 200 * 1024; ++i) add(std::to_string(i) + "\n", std::to_string(i) + "\r\n");
    const auto writeAll = [&](std::ostream& out) {
        for (std::size_t at = 0; at < text.size(); at += 1000) out << text.substr(at, 1000);
    };

    struct Case {
        const char* what;
        os::ReplaceCall call;
        int error;
        std::size_t after;
    };
    const Case cases[] = {
        {"disk full after the first buffer", os::ReplaceCall::Write, ENOSPC, 100 * 1024},
        {"disk full at the first write", os::ReplaceCall::Write, ENOSPC, 1000},
        {"flush refused", os::ReplaceCall::Sync, EIO, 0},
        {"rename refused", os::ReplaceCall::Rename, EXDEV, 0},
    };
    const auto failure = [&](const std::function<void(std::ostream&)>& write) {
        try {
            os::WriteTextReplacing(target, os::LineEnds::CrLf, write);
        } catch (const os::ReplaceFileError& e) {
            EXPECT_EQ(e.Step(), os::ReplaceStep::Write);
            return std::string(e.what());
        }
        return std::string("written");
    };
    const auto wholeOld = [&] {
        EXPECT_EQ(Slurp(target), "old contents");
        EXPECT_EQ(Names(dir.path()), std::set<std::string>{"lines.txt"});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ReplaceFault fault(c.call, c.error, c.after);
        EXPECT_EQ(failure(writeAll), "Failure to write file: " + target + " (" + std::strerror(c.error) + ").");
        wholeOld();
    }
    {
        SCOPED_TRACE("a real refused write");
        testsupport::FileSizeLimit limit(4096);
        EXPECT_EQ(failure(writeAll), "Failure to write file: " + target + " (" + std::strerror(EFBIG) + ").");
        wholeOld();
    }
    {
        SCOPED_TRACE("memory runs out while formatting");
        EXPECT_EQ(failure([&](std::ostream& out) {
                      out << text.substr(0, 100 * 1024);
                      throw std::bad_alloc();
                  }),
                  "Failure to write file: " + target + " (" + std::strerror(ENOMEM) + ").");
        wholeOld();
    }

    EXPECT_EQ(failure(writeAll), "written");
    EXPECT_EQ(Slurp(target), expected);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"lines.txt"});
}

// Memory that runs out at any one allocation of a write, each in turn: the file is written whole,
// or the old file stays as it was and neither a temporary file nor a descriptor is left.
TEST(ReplaceFile, MemoryThatRunsOutAtAnyAllocationLeavesNothingBehind) {
    testsupport::TempDir dir;
    const std::string target = dir.write("old.dat", "old contents");
    const auto descriptors = [] {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
        return n;
    };
    struct Writer {
        const char* what;
        std::function<void()> write;
    };
    const Writer writers[] = {
        {"bytes", [&] { os::WriteFileReplacing(target, "new contents"); }},
        {"text", [&] { os::WriteTextReplacing(target, os::LineEnds::CrLf, [](std::ostream& out) { out << "new contents"; }); }},
        {"two steps",
         [&] {
             os::ReplacingFile file(target);
             file.Write("new contents");
             file.Commit();
         }},
    };
    for (const Writer& w : writers) {
        long refused = 1;
        for (; refused < 1000; ++refused) {
            SCOPED_TRACE(std::string(w.what) + ", allocation " + std::to_string(refused) + " refused");
            const std::size_t open = descriptors();
            bool failed = false;
            testsupport::alloc::RefuseNth(refused);
            try {
                w.write();
            } catch (const std::bad_alloc&) {
                failed = true;
            } catch (const os::ReplaceFileError&) {
                failed = true;
            }
            const bool reached = testsupport::alloc::Refused();
            testsupport::alloc::Disarm();
            EXPECT_EQ(Slurp(target), failed ? "old contents" : "new contents");
            EXPECT_EQ(Names(dir.path()), std::set<std::string>{"old.dat"});
            EXPECT_EQ(descriptors(), open);
            std::ofstream(target, std::ios::binary | std::ios::trunc) << "old contents";
            if (!reached) break;
        }
        EXPECT_GT(refused, 1) << w.what << " makes no allocation";
        EXPECT_LT(refused, 1000) << w.what;
    }
}

}  // namespace

}  // namespace replacefile_test
