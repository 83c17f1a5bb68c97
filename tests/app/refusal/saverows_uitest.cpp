// The Saves of computed rows with one allocation refused, at every allocation of the command in
// turn, over old files at every name and one file whose rename fails: each file is the old one or
// the whole new one, every row is tried, and every row not written is told by its file's name,
// also when the box of a failed row is the one refused.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/GridData.h"
#include "app/SaveCommands.h"
#include "app/TorvelDoc.h"
#include "platform/os/ReplaceFile.h"
#include "tests/support/AllocationFaults.h"
#include "tests/support/LocalSelection.h"
#include "tests/support/ProcessCheck.h"
#include "tests/support/SaveDoubles.h"
#include "tests/support/TempDir.h"
#include "tools/SampleTest.h"

namespace {

namespace alloc = testsupport::alloc;
namespace fs = std::filesystem;

using testsupport::save::Chooser;
using testsupport::save::Dialogs;

using Files = std::map<std::string, std::string>;

Files Contents(const fs::path& folder) {
    Files files;
    for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename()] = testsupport::ReadBytes(e.path());
    return files;
}

// A sample test opened and processed.
class SaveRefused : public ::testing::Test {
protected:
    void SetUp() override {
        sample::Options options;
        options.channels = 12;
        options.samples = 300;
        written = sample::WriteSampleTest(sampleFolder.dir(), options);
        dialogs.mhdPath = written.mhdFile;
        doc.SetDataSelection(testsupport::SelectLocalTest(sampleFolder.dir()));
        doc.SetDialogs(&dialogs);
        doc.OnFileOpen();
        doc.Process();
        ASSERT_GE(written.angularCurves.size(), 3u);
    }

    testsupport::TempDir sampleFolder;
    sample::Written written;
    Dialogs dialogs;
    CTorvelDoc doc;
};

TEST_F(SaveRefused, EveryRowIsTriedAndEveryRowNotWrittenIsToldByName) {
    struct Kind {
        const char* what;
        void (CSaveCommands::*save)();
    };
    for (const Kind kind : {Kind{"New UDS Files", &CSaveCommands::SaveNewUdsFiles},
                            Kind{"New ASCII X-Y Files", &CSaveCommands::SaveNewAsciiXyFiles}}) {
        SCOPED_TRACE(kind.what);
        Chooser chooser;
        CSaveCommands save(doc, chooser);
        testsupport::TempDir ref, out;
        chooser.folder = ref.path().string();
        dialogs.shown.clear();
        (save.*kind.save)();
        ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
        const Files reference = Contents(ref.path());
        ASSERT_EQ(reference.size(), written.angularCurves.size());
        chooser.folder = out.path().string();

        long long k = 1;
        for (bool reached = true; reached; ++k) {
            SCOPED_TRACE("allocation " + std::to_string(k) + " refused");
            for (const auto& [name, bytes] : reference) out.write(name, "old " + name);
            dialogs.shown.clear();
            // The second rename fails (a write fault), whatever else happens.
            int renames = 0;
            os::SetReplaceFaultSource([&renames](os::ReplaceCall call, std::size_t, std::size_t) {
                return call == os::ReplaceCall::Rename && ++renames == 2 ? EIO : 0;
            });
            std::string escaped;
            alloc::RefuseNth(k);
            try {
                (save.*kind.save)();
            } catch (const std::exception& e) {
                alloc::Paused paused;
                escaped = e.what();
            }
            reached = alloc::Refused();
            alloc::Disarm();
            os::SetReplaceFaultSource({});

            const Files now = Contents(out.path());
            ASSERT_EQ(now.size(), reference.size()) << "a temporary file is left";
            std::set<std::string> old;
            for (const auto& [name, bytes] : reference) {
                const std::string& got = now.at(name);
                if (got == "old " + name) old.insert(name);
                else EXPECT_EQ(got, bytes) << name << " is neither the old file nor the new one";
            }
            if (!escaped.empty()) {
                // The command failed as a whole before its first file: nothing was written.
                EXPECT_EQ(old.size(), reference.size()) << "the command failed (" << escaped << ") after writing";
                continue;
            }
            // The file whose rename failed and at most the one refused memory are old: the rows
            // after a failed one were tried.
            EXPECT_GE(old.size(), 1u);
            EXPECT_LE(old.size(), 2u);
            // One box a row not written, naming its file; none for a file written.
            std::set<std::string> told;
            for (const auto& [text, icon] : dialogs.shown) {
                std::string named;
                for (const auto& [name, bytes] : reference)
                    if (text.find(out.dir() + name + " (") != std::string::npos) named = name;
                EXPECT_FALSE(named.empty()) << "a box names no file: " << text;
                EXPECT_TRUE(told.insert(named).second) << named << " told twice";
            }
            EXPECT_EQ(told, old);
        }
        EXPECT_GT(k, 50) << "the Save takes memory";
    }
}

// The EV5 file not written is told by its name and the reason, in the command's own words.
TEST_F(SaveRefused, TheEv5FileNotWrittenIsToldByName) {
    Chooser chooser;
    CSaveCommands save(doc, chooser);
    testsupport::TempDir ref, out;
    chooser.folder = ref.path().string();
    save.SaveNewEv5File();
    ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
    const Files reference = Contents(ref.path());
    ASSERT_EQ(reference.size(), 1u);
    const auto& [name, bytes] = *reference.begin();
    chooser.folder = out.path().string();
    const std::string told = "Error Occured: Failure to write file: " + out.dir() + name + " (";
    long long k = 1;
    for (bool reached = true; reached; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k) + " refused");
        out.write(name, "old");
        dialogs.shown.clear();
        bool escaped = false;
        alloc::RefuseNth(k);
        try {
            save.SaveNewEv5File();
        } catch (const std::bad_alloc&) {
            escaped = true;
        }
        reached = alloc::Refused();
        alloc::Disarm();
        const Files now = Contents(out.path());
        ASSERT_EQ(now.size(), 1u) << "a temporary file is left";
        if (now.at(name) == bytes) {
            EXPECT_TRUE(dialogs.shown.empty() && !escaped) << "the file is written, yet a failure is told";
        } else {
            EXPECT_EQ(now.at(name), "old");
            // Told by the box, or (before the file was begun) by the command's failure.
            if (!escaped) {
                ASSERT_EQ(dialogs.shown.size(), 1u);
                EXPECT_EQ(dialogs.shown[0].text.rfind(told, 0), 0u) << dialogs.shown[0].text;
            }
        }
    }
    EXPECT_GT(k, 50) << "the Save takes memory";
}

}  // namespace
