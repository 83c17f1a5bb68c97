// Process and the three Save commands over a local sample test loaded by the file agent: the
// computed channels against filtering and correcting the loaded channel directly, their numbers,
// the per-row failures, and the files written read back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>

#include "app/GridData.h"
#include "app/SaveCommands.h"
#include "app/TorvelDoc.h"
#include "bench/support/AllocationCounter.h"
#include "records/EV5Veh.h"
#include "records/VehicleTest.h"
#include "records/quarvdb/MHD.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Test.h"
#include "signal/File.h"
#include "signal/Points.h"
#include "signal/UDSFile.h"
#include "bench/support/AllocationCounter.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ForcedTemporaryNames.h"
#include "tests/support/ReplaceFaults.h"
#include "tests/support/SaveDoubles.h"
#include "tests/support/ProcessCheck.h"
#include "tests/support/LocalSelection.h"
#include "tests/support/TempDir.h"
#include "tools/SampleTest.h"

namespace {

using testsupport::save::Chooser;
using testsupport::save::Dialogs;

// A sample test of 20 channels opened as a user opens it.
class Opened : public ::testing::Test {
protected:
    void SetUp() override {
        sample::Options options;
        options.channels = 20;
        options.samples = 400;
        written = sample::WriteSampleTest(folder.dir(), options);
        auto selection = testsupport::SelectLocalTest(folder.dir());
        ASSERT_NE(selection, nullptr);
        dialogs.mhdPath = written.mhdFile;
        doc.SetDataSelection(std::move(selection));
        doc.SetDialogs(&dialogs);
        doc.OnFileOpen();
        ASSERT_EQ(doc.Rows.size(), 20u);
        total = doc.VehicleTest->GetTotcrv();
    }

    std::vector<std::shared_ptr<grid_data>> Computed() const {
        std::vector<std::shared_ptr<grid_data>> rows;
        for (const auto& row : doc.Rows)
            if (row->GetStatus() == kRowComputedByProcess) rows.push_back(row);
        return rows;
    }

    // The channel of the curve loaded afresh, filtered (when asked) and corrected.
    std::vector<double> Expected(int curve, bool butterworth) {
        return testsupport::ExpectedComputedSamples(doc, doc.Rows[curve - 1], butterworth);
    }

    testsupport::TempDir folder;
    sample::Written written;
    Dialogs dialogs;
    CTorvelDoc doc;
    int total = 0;
};

TEST_F(Opened, ProcessComputesEachAngularChannelAsFilteringAndCorrectingItDirectly) {
    for (const bool butterworth : {true, false}) {
        SCOPED_TRACE(butterworth);
        doc.CfcFilterOn = butterworth;
        doc.Process();
        EXPECT_TRUE(doc.Processed);
        const auto computed = Computed();
        ASSERT_EQ(computed.size(), written.angularCurves.size());
        for (std::size_t i = 0; i < computed.size(); ++i) {
            const int source = written.angularCurves[i];
            EXPECT_EQ(computed[i]->GetCurno(), total + int(i) + 1);
            EXPECT_EQ(computed[i]->Signal->GetCurno(), total + int(i) + 1);
            EXPECT_EQ(computed[i]->GetDastat(), "CM");
            EXPECT_EQ(computed[i]->Signal->GetYunits(), "DEGREES/SEC");
            EXPECT_EQ(computed[i]->GetInscom().rfind("CMP NO: " + std::to_string(source) + " ", 0), 0u);
            EXPECT_EQ(computed[i]->Signal->GetYValues(), Expected(source, butterworth));
            EXPECT_EQ(computed[i]->Signal->GetFileName().size(), 17u);
            const auto& raw = doc.Rows[source - 1];
            EXPECT_FALSE(raw->IsPlotLocked());
            EXPECT_NE(raw->GetPreMax(), raw->GetPreMin());
            if (!butterworth) {
                EXPECT_EQ(computed[i]->GetPostMax(), raw->GetPreMax());
                EXPECT_EQ(computed[i]->GetPostMin(), raw->GetPreMin());
            }
        }
    }
    // A second Process gives the same rows, not twice as many.
    const std::size_t rows = doc.Rows.size();
    doc.Process();
    EXPECT_EQ(doc.Rows.size(), rows);
    EXPECT_EQ(Computed().front()->GetCurno(), total + 1);
    // Hidden rows are neither loaded nor unlocked.
    for (const auto& row : doc.Rows) {
        if (row->GetRowState() == kRowHidden) { EXPECT_TRUE(row->IsPlotLocked()); }
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Opened, AFailingRowIsReportedAndTheOthersAreNumberedWithoutAGap) {
    const int missing = written.angularCurves[1];
    std::filesystem::remove(written.pointFiles[missing - 1]);
    doc.Rows[written.angularCurves[2] - 1]->SetDastat("NO");
    doc.Process();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].icon, kIconInformation);
    EXPECT_EQ(dialogs.shown[0].text.rfind("Error with curve number: " + std::to_string(missing) + "\n", 0), 0u)
        << dialogs.shown[0].text;
    EXPECT_GT(dialogs.shown[0].text.size(), std::string("Error with curve number: 1\n").size());
    const auto computed = Computed();
    ASSERT_EQ(computed.size(), written.angularCurves.size() - 2);
    for (std::size_t i = 0; i < computed.size(); ++i) EXPECT_EQ(computed[i]->GetCurno(), total + int(i) + 1);
    EXPECT_TRUE(doc.Rows[written.angularCurves[2] - 1]->IsPlotLocked());
}

// Rewrites the values of a point file of "time,value" lines, keeping the times.
void RewriteValues(const std::string& path, const std::function<std::string(std::size_t)>& value) {
    std::istringstream in(testsupport::ReadBytes(path));
    std::string line, text;
    for (std::size_t k = 0; std::getline(in, line); ++k)
        text += line.substr(0, line.find(',')) + "," + value(k) + "\r\n";
    std::ofstream(path, std::ios::binary) << text;
}

// A channel whose computed copy holds no finite value (an infinity, or values near the largest
// double, become NaN in the filters) is reported as a failure of its row: no computed row for it,
// the others numbered without a gap and computed as before. A computed channel holding finite
// values keeps its row; its X-Y file is written when the point-file reader can read it back, and
// refused in words, and not written, when a sample is not a finite number.
TEST_F(Opened, AComputedChannelWithoutAFiniteValueIsReportedAndNothingUnreadableIsSaved) {
    const int infinite = written.angularCurves[0], huge = written.angularCurves[1], spike = written.angularCurves[2];
    RewriteValues(written.pointFiles[infinite - 1], [](std::size_t k) { return k % 2 ? "1e309" : "-1e309"; });
    RewriteValues(written.pointFiles[huge - 1], [](std::size_t k) { return k % 2 ? "1.7e308" : "-1.7e308"; });
    RewriteValues(written.pointFiles[spike - 1], [](std::size_t k) { return k == 300 ? "1e309" : "1.0"; });
    struct Case {
        bool butterworth;
        std::vector<int> failing;
    };
    // The Butterworth filter runs both ways: one infinity reaches every sample.
    for (const Case& c : {Case{true, {infinite, huge, spike}}, Case{false, {infinite}}}) {
        SCOPED_TRACE(c.butterworth);
        doc.CfcFilterOn = c.butterworth;
        dialogs.shown.clear();
        doc.Process();
        ASSERT_EQ(dialogs.shown.size(), c.failing.size());
        for (std::size_t i = 0; i < c.failing.size(); ++i) {
            EXPECT_EQ(dialogs.shown[i].text, "Error with curve number: " + std::to_string(c.failing[i]) +
                                                 "\nThe computed channel holds no finite value.");
            EXPECT_EQ(dialogs.shown[i].icon, kIconInformation);
        }
        const auto computed = Computed();
        ASSERT_EQ(computed.size(), written.angularCurves.size() - c.failing.size());
        for (std::size_t i = 0; i < computed.size(); ++i) {
            EXPECT_EQ(computed[i]->GetCurno(), total + int(i) + 1);
            const int source = written.angularCurves[i + c.failing.size()];
            EXPECT_EQ(computed[i]->GetInscom().rfind("CMP NO: " + std::to_string(source) + " ", 0), 0u);
            if (source > spike) {
                EXPECT_EQ(computed[i]->Signal->GetYValues(), Expected(source, c.butterworth));
            }
        }
    }

    // Without the Butterworth filter the huge values and the spike leave finite samples among the
    // others: their rows' files are refused, the other rows' files read back.
    testsupport::TempDir out;
    Chooser chooser;
    chooser.folder = out.path().string();
    CSaveCommands save(doc, chooser);
    dialogs.shown.clear();
    save.SaveNewAsciiXyFiles();
    std::vector<std::string> refusals;
    const auto computed = Computed();
    for (std::size_t i = 0; i < computed.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string path = out.dir() + "SAMPLE-1.0" + std::to_string(computed[i]->GetCurno());
        const std::vector<double>& y = computed[i]->Signal->GetYValues();
        const auto bad = std::find_if(y.begin(), y.end(), [](double v) { return !std::isfinite(v); });
        if (i < 2) {
            ASSERT_NE(bad, y.end());
            EXPECT_TRUE(std::any_of(y.begin(), y.end(), [](double v) { return std::isfinite(v); }));
        }
        if (bad != y.end()) {
            refusals.push_back("Error with curve number: " + std::to_string(computed[i]->GetCurno()) + "\nSample " +
                               std::to_string(bad - y.begin() + 1) + " is not a finite number. The file " + path +
                               " is not written.");
            EXPECT_FALSE(std::filesystem::exists(path));
            continue;
        }
        tq::CPoints back;
        ASSERT_NO_THROW(back.ReadFile(path));
        ASSERT_EQ(std::size_t(back.GetCount()), y.size());
        EXPECT_NEAR(back.GetYValues()[0], y[0], 5e-7);
    }
    ASSERT_EQ(dialogs.shown.size(), refusals.size());
    for (std::size_t i = 0; i < refusals.size(); ++i) {
        EXPECT_EQ(dialogs.shown[i].text, refusals[i]);
        EXPECT_EQ(dialogs.shown[i].icon, kIconExclamation);
    }
}

TEST_F(Opened, NewCurveNumbersNeverTakeOneTheTestUses) {
    doc.VehicleTest->SetTotcrv(5);  // less than the test's own 20 channels
    doc.Process();
    EXPECT_EQ(Computed().front()->GetCurno(), 21);
}

TEST_F(Opened, ProcessOfATestWithoutItsTestRecordSaysSoAndLeavesTheRows) {
    doc.VehicleTest->SetTest(nullptr);
    doc.Process();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Invalid Vehicle Test");
    EXPECT_EQ(dialogs.shown[0].icon, kIconError);
    EXPECT_EQ(doc.Rows.size(), 20u);
    EXPECT_TRUE(doc.Processed);
}

TEST(ProcessWithoutTest, OnlySetsProcessed) {
    CTorvelDoc doc;
    doc.Process();
    EXPECT_TRUE(doc.Processed);
    EXPECT_TRUE(doc.Rows.empty());
}

using testsupport::ReadBytes;

TEST_F(Opened, SaveWritesOneFilePerComputedChannelAndTheEv5FileListsEveryRow) {
    doc.Process();
    const auto computed = Computed();
    testsupport::TempDir out;
    Chooser chooser;
    chooser.folder = out.path().string();
    CSaveCommands save(doc, chooser);
    const std::string base = "SAMPLE-1";  // test number 0: TSTREF

    {
        // Each Save flushes the folder once, after its last file, not once a file.
        const testsupport::FolderFlushCount flushes;
        save.SaveNewUdsFiles();
        EXPECT_EQ(flushes(), 1);
    }
    std::size_t samples = 0;
    for (const auto& row : computed) samples += row->Signal->GetSampleCount();
    const long long allocationsBefore = benchsupport::Allocations();
    save.SaveNewAsciiXyFiles();
    // The lines are written from the channels' arrays: no object is made per sample.
    EXPECT_LT(benchsupport::Allocations() - allocationsBefore, static_cast<long long>(samples / 4));
    const auto original = doc.VehicleTest->GetInstrumentation();
    const double premax = original.front()->GetPremax();
    save.SaveNewEv5File();
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
    EXPECT_EQ(chooser.saved, out.path().string());
    EXPECT_EQ(chooser.offered, out.path().string());

    for (const auto& row : computed) {
        char nnn[4];
        std::snprintf(nnn, sizeof nnn, "%03d", row->GetCurno());
        tq::CUDSFile uds;
        uds.ReadFile(out.dir() + base + "_uds." + nnn);
        tq::CNSignal back;
        back.CopyFromUDSFile(uds);
        ASSERT_EQ(back.GetSampleCount(), row->Signal->GetSampleCount());
        for (std::size_t k = 0; k < back.GetSampleCount(); ++k)
            EXPECT_FLOAT_EQ(back.GetYValues()[k], row->Signal->GetYValues()[k]);
        EXPECT_EQ(back.GetCurno(), row->GetCurno());
        EXPECT_EQ(back.GetYunits(), "DEGREES/SEC");

        // One line per sample: x TAB y, six decimals, CR LF.
        std::string lines;
        for (std::size_t k = 0; k < row->Signal->GetSampleCount(); ++k) {
            char line[128];
            std::snprintf(line, sizeof line, "%.6f\t%.6f\r\n", row->Signal->GetXValues()[k],
                          row->Signal->GetYValues()[k]);
            lines += line;
        }
        EXPECT_EQ(ReadBytes(out.dir() + base + "." + nnn), lines);
    }

    // The EV5 file lists every row; the loaded test is as it was.
    auto readBack = std::make_shared<tq::CVehicleTest>();
    tq::CEV5Veh reader;
    reader.SetTest(readBack);
    ASSERT_TRUE(reader.Read(ReadBytes(out.dir() + base + "_new.ev5")));
    ASSERT_EQ(readBack->GetInstrumentation().size(), doc.Rows.size());
    EXPECT_EQ(readBack->GetTotcrv(), int(doc.Rows.size()));
    EXPECT_EQ(readBack->GetInstrumentation().back()->GetDastat(), "CM");
    EXPECT_EQ(doc.VehicleTest->GetInstrumentation(), original);
    EXPECT_EQ(doc.VehicleTest->GetTotcrv(), total);
    EXPECT_EQ(doc.VehicleTest->GetInstrumentation().front()->GetPremax(), premax);
    // Nothing but the named files in the folder.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(out.path())) ++files;
    EXPECT_EQ(files, 2 * computed.size() + 1);
}

// Process leaves each computed row's X array shared with its loaded channel, and a plotted curve
// (here a handle) shares its Y array: New UDS Files writes from the arrays where they lie. The Save
// takes from the heap each file's image and under 64 KB more a file, nowhere near a copy of its
// samples (16 bytes a sample against the image's 4).
TEST(SaveOfSharedSamples, NewUdsFilesCopiesNoSample) {
    testsupport::TempDir folder, out;
    sample::Options options;
    options.channels = 6;
    options.samples = 20000;
    const sample::Written written = sample::WriteSampleTest(folder.dir(), options);
    Dialogs dialogs;
    dialogs.mhdPath = written.mhdFile;
    CTorvelDoc doc;
    doc.SetDataSelection(testsupport::SelectLocalTest(folder.dir()));
    doc.SetDialogs(&dialogs);
    doc.OnFileOpen();
    doc.Process();
    std::vector<tq::SampleHandle> plotted;
    std::size_t computed = 0;
    for (const auto& row : doc.Rows) {
        if (row->GetStatus() != kRowComputedByProcess) continue;
        ++computed;
        const double* x = row->Signal->GetXValues().data();
        EXPECT_TRUE(std::any_of(doc.Rows.begin(), doc.Rows.end(), [&](const auto& other) {
            return other != row && other->Signal->GetXValues().data() == x;
        })) << row->GetCurno();
        plotted.push_back(row->Signal->GetSamples());
    }
    ASSERT_EQ(computed, written.angularCurves.size());
    ASSERT_GT(computed, 0u);
    Chooser chooser;
    chooser.folder = out.path().string();
    CSaveCommands save(doc, chooser);

    const long long before = benchsupport::AllocatedBytes();
    save.SaveNewUdsFiles();
    const long long allocated = benchsupport::AllocatedBytes() - before;

    ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
    long long writtenBytes = 0;
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(out.path())) {
        writtenBytes += static_cast<long long>(e.file_size());
        ++files;
    }
    ASSERT_EQ(files, computed);
    EXPECT_GT(writtenBytes, static_cast<long long>(computed) * options.samples * 4);
    EXPECT_LT(allocated, writtenBytes + static_cast<long long>(computed) * 64 * 1024);
}

TEST_F(Opened, SaveRefusalsAndFailures) {
    doc.Process();
    testsupport::TempDir out;
    Chooser chooser;
    chooser.folder = out.path().string();
    CSaveCommands save(doc, chooser);

    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string message;
        int icon;
    };
    const std::vector<Case> cases = {
        {"cancelled", [&] { chooser.ok = false; }, "", 0},
        {"no folder path", [&] { chooser.folder.clear(); }, "Please provided a valid path.", kIconExclamation},
        {"reference leaving the folder", [&] { doc.VehicleTest->SetTstref("../x"); },
         "Failure to create a valid file name!", kIconExclamation},
        {"reference with a slash", [&] { doc.VehicleTest->SetTstref("a/b"); }, "Failure to create a valid file name!",
         kIconExclamation},
        {"reference with a backslash", [&] { doc.VehicleTest->SetTstref("a\\b"); },
         "Failure to create a valid file name!", kIconExclamation},
        {"reference with a control character", [&] { doc.VehicleTest->SetTstref("a\tb"); },
         "Failure to create a valid file name!", kIconExclamation},
        {"reference \".\"", [&] { doc.VehicleTest->SetTstref("."); }, "Failure to create a valid file name!",
         kIconExclamation},
        {"reference \"..\"", [&] { doc.VehicleTest->SetTstref(".."); }, "Failure to create a valid file name!",
         kIconExclamation},
        {"folder missing", [&] { chooser.folder = out.dir() + "gone"; }, "Invalid Directory: " + out.dir() + "gone", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chooser = Chooser();
        chooser.folder = out.path().string();
        doc.VehicleTest->SetTstref("SAMPLE-1");
        c.arrange();
        dialogs.shown.clear();
        save.SaveNewUdsFiles();
        if (c.message.empty()) {
            EXPECT_TRUE(dialogs.shown.empty());
        } else {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].text.rfind(c.message, 0), 0u) << dialogs.shown[0].text;
            EXPECT_EQ(dialogs.shown[0].icon, c.icon);
        }
        EXPECT_TRUE(std::filesystem::is_empty(out.path()));
    }

    // A file that cannot be created: reported once per row, and the next row goes on.
    chooser = Chooser();
    chooser.folder = out.path().string();
    const auto computed = Computed();
    const std::string taken = out.dir() + "SAMPLE-1.0" + std::to_string(computed[0]->GetCurno());
    std::filesystem::create_directory(taken);
    dialogs.shown.clear();
    save.SaveNewAsciiXyFiles();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Failure to open the file: " + taken + " (" + std::strerror(EISDIR) + ").");
    EXPECT_EQ(dialogs.shown[0].icon, kIconExclamation);
    EXPECT_TRUE(std::filesystem::exists(out.dir() + "SAMPLE-1.0" + std::to_string(computed[1]->GetCurno())));

    // Two dots inside a name lead nowhere.
    doc.VehicleTest->SetTstref("VT..1");
    dialogs.shown.clear();
    save.SaveNewUdsFiles();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(std::filesystem::exists(out.dir() + "VT..1_uds.0" + std::to_string(computed[0]->GetCurno())));
}

// Save over files that stand at its names: a disk that fills up partway, a flush or a rename that
// fails reports every file and leaves each old one whole; a later Save replaces them, keeping
// their permission bits, while links planted at the first temporary names it tries reach nothing
// outside the folder.
TEST_F(Opened, SaveReplacesOldFilesOnlyWithWholeNewOnes) {
    doc.Process();
    const auto computed = Computed();
    testsupport::TempDir out, outside;
    Chooser chooser;
    chooser.folder = out.path().string();
    CSaveCommands save(doc, chooser);
    const std::string secret = outside.write("secret", "outside contents");
    std::set<std::string> names;
    const auto nnn = [](int curve) {
        char text[4];
        std::snprintf(text, sizeof text, "%03d", curve);
        return std::string(text);
    };
    for (const auto& row : computed) {
        names.insert("SAMPLE-1_uds." + nnn(row->GetCurno()));
        names.insert("SAMPLE-1." + nnn(row->GetCurno()));
    }
    names.insert("SAMPLE-1_new.ev5");
    for (const auto& name : names) ASSERT_EQ(::chmod(out.write(name, "old " + name).c_str(), 0600), 0);
    const std::vector<std::string> planted = {".planted-1", ".planted-2"};
    for (const auto& name : planted) std::filesystem::create_symlink(secret, out.path() / name);
    std::set<std::string> all = names;
    all.insert(planted.begin(), planted.end());
    const auto folderNames = [&] {
        std::set<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(out.path())) found.insert(e.path().filename());
        return found;
    };
    const auto saveAll = [&] {
        save.SaveNewUdsFiles();
        save.SaveNewAsciiXyFiles();
        save.SaveNewEv5File();
    };

    // Each fault, on every file of the three Saves: one box per file, naming it and the reason;
    // each old file whole and no temporary file left.
    std::vector<std::string> failed;
    for (const char* infix : {"_uds.", "."})
        for (const auto& row : computed) failed.push_back("SAMPLE-1" + std::string(infix) + nnn(row->GetCurno()));
    failed.push_back("SAMPLE-1_new.ev5");
    struct Fault {
        const char* what;
        int error;
        std::function<std::unique_ptr<testsupport::ReplaceFault>()> plant;  // none: a real file size limit
    };
    const auto plant = [](os::ReplaceCall call, int error, std::size_t after) {
        return [=] { return std::make_unique<testsupport::ReplaceFault>(call, error, after); };
    };
    const Fault faults[] = {
        {"a disk that fills up partway (a real refused write)", EFBIG, nullptr},
        {"no space left partway", ENOSPC, plant(os::ReplaceCall::Write, ENOSPC, 1000)},
        {"a flush that fails", EIO, plant(os::ReplaceCall::Sync, EIO, 0)},
        {"a rename that fails", EXDEV, plant(os::ReplaceCall::Rename, EXDEV, 0)},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        dialogs.shown.clear();
        if (fault.plant) {
            const auto planted = fault.plant();
            saveAll();
        } else {
            testsupport::FileSizeLimit full(1024);
            saveAll();
        }
        ASSERT_EQ(dialogs.shown.size(), failed.size());
        const std::string reason = std::string(" (") + std::strerror(fault.error) + ").";
        for (std::size_t i = 0; i < dialogs.shown.size(); ++i) {
            const bool ev5 = i + 1 == failed.size();
            EXPECT_EQ(dialogs.shown[i].text,
                      (ev5 ? "Error Occured: " : "") + std::string("Failure to write file: ") + out.dir() + failed[i] + reason);
            EXPECT_EQ(dialogs.shown[i].icon, ev5 ? kIconError : kIconExclamation);
        }
        for (const auto& name : names) EXPECT_EQ(ReadBytes(out.dir() + name), "old " + name);
        EXPECT_EQ(folderNames(), all);
    }

    dialogs.shown.clear();
    {
        std::vector<std::string> tried = planted;
        tried.push_back(".free");
        testsupport::ForcedTemporaryNames forced(tried);
        saveAll();
    }
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
    EXPECT_EQ(folderNames(), all);
    EXPECT_EQ(ReadBytes(secret), "outside contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.path()), {}), 1);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        struct stat st {};
        ASSERT_EQ(::stat((out.dir() + name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_NE(ReadBytes(out.dir() + name).rfind("old ", 0), 0u);
    }
    tq::CUDSFile uds;
    uds.ReadFile(out.dir() + "SAMPLE-1_uds." + nnn(computed.front()->GetCurno()));
    EXPECT_EQ(uds.GetCurno(), computed.front()->GetCurno());
}

// Memory that runs out while the Saves run (no allocation above 3,000 bytes, less than one X-Y
// file's text): the X-Y and EV5 files, streamed, are written whole; each UDS file, whose image
// does not fit, is told, naming it, and its old file stays whole. No temporary file is left.
TEST_F(Opened, SaveUnderMemoryThatRunsOutWritesWholeFilesOrSaysSo) {
    doc.Process();
    const auto computed = Computed();
    testsupport::TempDir reference, out;
    Chooser chooser;
    CSaveCommands save(doc, chooser);
    const auto saveAll = [&](const testsupport::TempDir& folder) {
        chooser.folder = folder.path().string();
        save.SaveNewUdsFiles();
        save.SaveNewAsciiXyFiles();
        save.SaveNewEv5File();
    };
    saveAll(reference);
    ASSERT_TRUE(dialogs.shown.empty());
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(reference.path())) {
        names.insert(e.path().filename());
        out.write(e.path().filename(), "old " + e.path().filename().string());
    }
    {
        benchsupport::RefuseAllocationsAbove(3000);
        saveAll(out);
        benchsupport::RefuseAllocationsAbove(0);
    }
    std::vector<std::string> refused;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        if (name.find("_uds.") != std::string::npos) {
            refused.push_back("Failure to write file: " + out.dir() + name + " (" + std::strerror(ENOMEM) + ").");
            EXPECT_EQ(ReadBytes(out.dir() + name), "old " + name);
        } else {
            EXPECT_GT(ReadBytes(reference.dir() + name).size(), 3000u);
            EXPECT_EQ(ReadBytes(out.dir() + name), ReadBytes(reference.dir() + name));
        }
    }
    ASSERT_EQ(dialogs.shown.size(), computed.size());
    for (std::size_t i = 0; i < dialogs.shown.size(); ++i) EXPECT_EQ(dialogs.shown[i].text, refused[i]);
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(out.path())) left.insert(e.path().filename());
    EXPECT_EQ(left, names);
}

TEST(SaveBaseName, FromTheTestNumberTheReferenceOrTheDate) {
    CTorvelDoc doc;
    doc.SourceType = 256;
    doc.VehicleTest = std::make_shared<tq::CVehicleTest>();
    doc.VehicleTest->SetTest(std::make_shared<tq::veh::CTest>());
    doc.VehicleTest->SetTestNumber(1234);
    EXPECT_EQ(SaveBaseName(doc), "v1234");
    doc.VehicleTest->SetTest(std::make_shared<tq::veh::CTest>());  // test number 0
    doc.VehicleTest->SetTstref("REF");
    EXPECT_EQ(SaveBaseName(doc), "REF");
    doc.VehicleTest->SetTstref("");
    EXPECT_EQ(SaveBaseName(doc).size(), 8u);
    EXPECT_EQ(SaveBaseName(doc), FormatCurrentDate("%m%d%Y"));
    doc.SourceType = 3;
    EXPECT_EQ(SaveBaseName(doc), "");
}

}  // namespace
