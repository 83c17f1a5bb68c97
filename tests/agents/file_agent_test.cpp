// The file agent on folders written by the sample generator and on small hand-made folders.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "agents/DataAgentFile.h"
#include "platform/os/Drives.h"
#include "records/BioTest.h"
#include "records/ComTest.h"
#include "records/EV5VehExt.h"
#include "records/VehicleTest.h"
#include "records/bio/Instrumentation.h"
#include "records/com/Instrumentation.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Intrusion.h"
#include "records/values/Database.h"
#include "signal/File.h"
#include "signal/NSignal.h"
#include "tests/support/TempDir.h"
#include "tools/SampleTest.h"

namespace fs = std::filesystem;

namespace {

// Twelve channels give the curve numbers 1 to 12, so kChannels + 1 is a curve the test does not
// have.
constexpr int kChannels = 12;
constexpr int kSamples = 50;

// A generated test folder and a file agent set up for it as the entry dialog sets it up.
class FileAgent : public ::testing::Test {
protected:
    void SetUp() override {
        sample::Options options;
        options.channels = kChannels;
        options.samples = kSamples;
        options.udsFiles = true;
        // The result lists the paths of the written files. pointFiles counts from 0 and curves
        // from 1, so curve 3 is at index 2.
        written = sample::WriteSampleTest(folder.dir(), options);
    }

    // The files have to be set before LoadTest, which reads them. signalKind chooses where curves
    // come from later: FK_EV5 for the text point files, FK_UDS for the UDS-1992 files. It may be
    // called again on the same agent to load the test anew. The result is that of LoadTest; the
    // set-up calls are checked here.
    bool Open(int signalKind = tq::FK_EV5, bool intrusions = true) {
        EXPECT_TRUE(agent.SetTestFile(folder.dir(), tq::FK_EV5));
        EXPECT_TRUE(agent.SetSignalFile(folder.dir(), signalKind));
        if (intrusions) {
            EXPECT_TRUE(agent.SetIP5File(folder.dir()));
        }
        return agent.LoadTest(tq::VEHDB);
    }

    // Gives the record inside the agent's own test, not a copy, so a change made through it
    // affects the next LoadSignal. Several tests use this to alter a channel after the load. It
    // needs a loaded vehicle test.
    std::shared_ptr<tq::veh::CInstrumentation> Channel(int curve) const {
        return agent.GetVehicleTest()->FindInstrumentation(curve);
    }

    testsupport::TempDir folder;
    sample::Written written;
    tq::CDataAgentFile agent;
};

std::vector<double> Xs(const tq::CNSignal& signal) { return signal.GetXValues(); }

std::vector<double> Ys(const tq::CNSignal& signal) { return signal.GetYValues(); }

TEST_F(FileAgent, GeneratedTestLoadsWithEveryChannelFromItsPointFile) {
    std::vector<std::string> messages;
    agent.SetNotifier([&](const std::string& text) { messages.push_back(text); });
    ASSERT_TRUE(Open()) << agent.GetErrorText();
    // The notifier reports problems that do not stop a load, so a good folder leaves it unused.
    EXPECT_TRUE(messages.empty());
    const auto test = agent.GetVehicleTest();
    ASSERT_TRUE(test);
    EXPECT_EQ(test->GetTitle(), "TORVEL SAMPLE FRONTAL IMPACT");
    ASSERT_EQ(test->GetInstrumentation().size(), static_cast<std::size_t>(kChannels));
    EXPECT_EQ(test->GetIntrusions().size(), 4u);
    // EV5 rows carry no signal-file name: each measured channel is given its store name.
    EXPECT_EQ(Channel(4)->GetSignalname(), "v00000_004va0.uds");

    const int first = sample::FirstPoint(kSamples);
    for (int curve = 1; curve <= kChannels; ++curve) {
        SCOPED_TRACE(curve);
        tq::CNSignal signal;
        ASSERT_TRUE(agent.LoadSignal(curve, signal)) << agent.GetErrorText();
        EXPECT_EQ(agent.GetPointCount(), kSamples);
        const std::vector<double> xs = Xs(signal), ys = Ys(signal);
        ASSERT_EQ(xs.size(), static_cast<std::size_t>(kSamples));
        // Steps of 7 over 50 samples check 0, 7 and so on up to 49, so both the first and the last
        // sample are covered.
        for (int k = 0; k < kSamples; k += 7) {
            // The time step is in microseconds and the signal's x values are in seconds, hence the
            // factor 0.000001. Times count from the first point number, not from 0.
            EXPECT_DOUBLE_EQ(xs[k], (first + k) * sample::kTimeStep * 0.000001);
            // The values have passed through a text file, so they are compared with a small
            // tolerance and not exactly.
            EXPECT_NEAR(ys[k], sample::SampleValue(curve, k, kSamples), 0.00006);
        }
        // The header is written from the records, the source is the point file.
        EXPECT_EQ(signal.GetTstsrc(), "ASCII DATA");
        EXPECT_EQ(signal.GetCurno(), curve);
        EXPECT_EQ(signal.GetNfp(), first);
        EXPECT_EQ(signal.GetNlp(), first + kSamples - 1);
        EXPECT_EQ(signal.GetFileform(), "Y");
        EXPECT_EQ(signal.GetFileName(), fs::path(written.pointFiles[curve - 1]).filename().string());
        EXPECT_EQ(signal.GetPath(), folder.dir());
        EXPECT_EQ(signal.GetSensorAttachment(), Channel(curve)->GetSenatt());
    }
    tq::CNSignal signal;
    ASSERT_TRUE(agent.LoadSignal(4, signal));
    EXPECT_EQ(signal.GetVehicle1Make(), "SM");
    EXPECT_EQ(signal.GetOccupant1Type(), "H3");
    EXPECT_EQ(signal.GetOccupant1Restraint1(), "3PT");
}

TEST_F(FileAgent, UdsChannelsKeepTheFilesOwnHeader) {
    ASSERT_TRUE(Open(tq::FK_UDS)) << agent.GetErrorText();
    for (int curve : {1, 4, kChannels}) {
        SCOPED_TRACE(curve);
        tq::CNSignal signal;
        ASSERT_TRUE(agent.LoadSignal(curve, signal)) << agent.GetErrorText();
        EXPECT_EQ(agent.GetPointCount(), kSamples);
        // The source text tells the two ways apart: a UDS file keeps its own "SAMPLE DATA", while
        // a curve read from a point file gets "ASCII DATA".
        EXPECT_EQ(signal.GetTstsrc(), "SAMPLE DATA");
        EXPECT_EQ(signal.GetFileName(), Channel(curve)->GetSignalname());
        EXPECT_EQ(signal.GetSensorAttachment(), Channel(curve)->GetSenatt());
        const std::vector<double> ys = Ys(signal);
        ASSERT_EQ(ys.size(), static_cast<std::size_t>(kSamples));
        // Both sides are cast to float because the file holds its samples in single precision;
        // comparing them as doubles would fail on the lost digits.
        for (int k = 0; k < kSamples; k += 9)
            EXPECT_FLOAT_EQ(static_cast<float>(ys[k]),
                            static_cast<float>(sample::SampleValue(curve, k, kSamples)));
    }

    // The names come from the test file: one that leaves the folder is refused.
    Channel(2)->SetSignalname("../" + Channel(2)->GetSignalname());
    tq::CNSignal signal;
    EXPECT_FALSE(agent.LoadSignal(2, signal));
    EXPECT_EQ(agent.GetErrorText(), "Invalid signal file name: ../v00000_002aa0.uds");
    // The channel still has a usable name here, so the status NO alone causes the refusal. For
    // channel 5 it is the other way round: the status AM is fine and the empty name is refused.
    Channel(3)->SetDastat("NO");
    EXPECT_FALSE(agent.LoadSignal(3, signal));
    EXPECT_EQ(agent.GetErrorText(), "No UDS file - Curve Number: 003 Datstat: NO");
    Channel(5)->SetSignalname("");
    EXPECT_FALSE(agent.LoadSignal(5, signal));
    EXPECT_EQ(agent.GetErrorText(), "No UDS file - Curve Number: 005 Datstat: AM");
}

TEST_F(FileAgent, ExtensionFileLoadsWithItsSignalNames) {
    ASSERT_TRUE(Open(tq::FK_UDS, false));
    // The same test as an EV5 Extension file in a folder with the UDS-1992 files only.
    testsupport::TempDir other;
    // Writes the loaded test with the signal names it was given, which gives an Extension file
    // that fits the generated UDS files.
    tq::CEV5VehExt writer;
    writer.SetTest(agent.GetVehicleTest());
    std::string text;
    ASSERT_TRUE(writer.WriteToString(text)) << writer.GetErrorText();
    other.write("sample.e5x", text);
    // The copies keep their file names, because the channel records refer to them by name.
    for (const auto& path : written.udsFiles) fs::copy_file(path, other.path() / fs::path(path).filename());

    tq::CDataAgentFile ext;
    ASSERT_TRUE(ext.SetTestFile(other.dir(), tq::FK_EV5X));
    ASSERT_TRUE(ext.SetSignalFile(other.dir(), tq::FK_UDS));
    tq::CVehicleTest loaded;
    // No aggregate was loaded with LoadTest before; loading into the caller's object is enough for
    // the LoadSignal below to find its channel.
    ASSERT_TRUE(ext.LoadTestInto(loaded)) << ext.GetErrorText();
    EXPECT_EQ(loaded.GetTitle(), "TORVEL SAMPLE FRONTAL IMPACT");
    ASSERT_EQ(loaded.GetInstrumentation().size(), static_cast<std::size_t>(kChannels));
    EXPECT_EQ(loaded.FindInstrumentation(6)->GetSignalname(), "v00000_006va0.uds");
    tq::CNSignal signal;
    ASSERT_TRUE(ext.LoadSignal(6, signal)) << ext.GetErrorText();
    EXPECT_EQ(signal.GetNlp(), sample::FirstPoint(kSamples) + kSamples - 1);
    EXPECT_EQ(Ys(signal).size(), static_cast<std::size_t>(kSamples));
}

TEST_F(FileAgent, PointTimesComeFromTheFirstPointAndTimeStep) {
    ASSERT_TRUE(Open());
    // The file is replaced after the test was loaded and takes effect, because points are read at
    // the time of LoadSignal. The first column, 5 to 7, is there to be ignored: with the first
    // point -10 and a step of 100 microseconds, the times are -10 * 100 * 0.000001 = -0.001, then
    // -0.0009 and -0.0008.
    folder.write("sample.001", "5,1\r\n6,2\r\n7,3\r\n");
    Channel(1)->SetNfp(-10);
    tq::CNSignal signal;
    ASSERT_TRUE(agent.LoadSignal(1, signal));
    const std::vector<double> xs = Xs(signal);
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_DOUBLE_EQ(xs[0], -0.001);
    EXPECT_DOUBLE_EQ(xs[1], -0.0009);
    EXPECT_DOUBLE_EQ(xs[2], -0.0008);
    EXPECT_EQ(Ys(signal), (std::vector<double>{1, 2, 3}));

    // Lines of three numbers keep their y and z.
    folder.write("sample.001", "5,1,7\r\n6,2,0\r\n7,3,-9\r\n");
    ASSERT_TRUE(agent.LoadSignal(1, signal));
    EXPECT_DOUBLE_EQ(Xs(signal)[2], -0.0008);
    EXPECT_EQ(Ys(signal), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(signal.GetZValues(), (std::vector<double>{7, 0, -9}));

    // Without a time step no times can be computed, so x comes from the file's first column, 5, 6,
    // 7, and the form changes from "Y" to "X-Y".
    Channel(1)->SetDelt(0.0);
    ASSERT_TRUE(agent.LoadSignal(1, signal));
    EXPECT_EQ(Xs(signal), (std::vector<double>{5, 6, 7}));
    EXPECT_EQ(signal.GetZValues(), (std::vector<double>{7, 0, -9}));
    EXPECT_EQ(signal.GetFileform(), "X-Y");
}

TEST_F(FileAgent, BrokenIntrusionFileIsReportedAndTheTestStillLoads) {
    // Takes the place of the generated intrusion file. The x stands where a number is expected, so
    // reading the row fails.
    folder.write("sample.ip5", "----- INTRUSION -----\n1|1|DASH|x|0|0|0|0|0|REF\n----- END -----\n");
    std::vector<std::string> messages;
    agent.SetNotifier([&](const std::string& text) { messages.push_back(text); });
    ASSERT_TRUE(Open()) << agent.GetErrorText();
    // A broken intrusion file costs one message and the intrusion rows, while the test and its
    // channels are kept. A missing file, tried below, makes the whole load fail.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Failure to convert the value: x");
    EXPECT_TRUE(agent.GetVehicleTest()->GetIntrusions().empty());
    EXPECT_EQ(agent.GetVehicleTest()->GetInstrumentation().size(), static_cast<std::size_t>(kChannels));

    // Without the file the load fails.
    fs::remove(written.ip5File);
    tq::CDataAgentFile again;
    ASSERT_TRUE(again.SetTestFile(folder.dir(), tq::FK_EV5));
    // Succeeds although the file is gone, since the folder exists; the missing file shows when the
    // test is loaded.
    ASSERT_TRUE(again.SetIP5File(folder.dir()));
    EXPECT_FALSE(again.LoadTest(tq::VEHDB));
    EXPECT_EQ(again.GetErrorText(), "A file with the extension: ip5 was not found.");
    EXPECT_FALSE(again.GetVehicleTest());
}

TEST_F(FileAgent, FailedLoadsComposeTheirText) {
    // The content does not matter: the kind is refused with its own text.
    const std::string zip = folder.write("test.zip", "PK");
    struct Case {
        // Set-up accepts kinds that cannot be read, and the refusal comes with LoadTest. The
        // captured folder and zip path have to outlive the table, which they do as they belong to
        // the fixture and to this test body.
        const char* what;
        std::function<void(tq::CDataAgentFile&)> setUp;
        std::string text;
    } cases[] = {
        {"zip", [&](tq::CDataAgentFile& a) { a.SetZipFile(zip); },
         "Failure to load test number: 5\nZip File Type: Not Developed."},
        {"xml", [&](tq::CDataAgentFile& a) { a.SetTestFile(folder.dir(), tq::FK_XML); },
         "Failure to load test number: 5\nXML File Type: Not Developed."},
        {"other kind", [&](tq::CDataAgentFile& a) { a.SetTestFile(folder.dir(), 7); },
         "Failure to load test number: 5\nUnknown File Type."},
        // Not given: a test file from the store must be an EV5 file, and a new agent's is none.
        {"not given", [](tq::CDataAgentFile&) {}, "Failure to load test number: 5\nUnknow File Type."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tq::CDataAgentFile a;
        c.setUp(a);
        // Setting the number is what brings the "Failure to load test number: 5" prefix into the
        // text; the agent further down has no number and reports the bare reason.
        ASSERT_TRUE(a.SetTestNumber(5));
        EXPECT_FALSE(a.LoadTest(tq::VEHDB));
        EXPECT_EQ(a.GetErrorText(), c.text);
        EXPECT_FALSE(a.GetVehicleTest());
        // A curve load after it fails with the aggregate's text.
        tq::CNSignal signal;
        // The failed load has left no aggregate, so the curve load fails too and its text replaces
        // that of the test load.
        EXPECT_FALSE(a.LoadSignal(1, signal));
        EXPECT_EQ(a.GetErrorText(), "Invalid Vehicle Test");
    }

    // No test number: no prefix.
    testsupport::TempDir empty;
    tq::CDataAgentFile a;
    ASSERT_TRUE(a.SetTestFile(empty.dir(), tq::FK_EV5));
    EXPECT_FALSE(a.LoadTest(tq::VEHDB));
    EXPECT_EQ(a.GetErrorText(), "A file with the extension: ev5 was not found.");
}

TEST_F(FileAgent, SetUpCallsRefuseNoKindAndMissingFolders) {
    // A refused number leaves an error text behind. The refusals of FK_NOTSET must not alter it,
    // so a caller learns of them from the result alone.
    ASSERT_TRUE(agent.SetTestNumber(0) == false);
    const std::string before = agent.GetErrorText();
    EXPECT_FALSE(agent.SetTestFile(folder.dir(), tq::FK_NOTSET));
    EXPECT_FALSE(agent.SetSignalFile(folder.dir(), tq::FK_NOTSET));
    EXPECT_EQ(agent.GetErrorText(), before);
    // The refused call has not stored the folder either.
    EXPECT_EQ(agent.GetTestFile()->GetPath(), "");

    EXPECT_FALSE(agent.SetTestFile(folder.dir() + "missing", tq::FK_EV5));
    // The folder is reported with a slash added at its end, even if the caller gave none.
    EXPECT_EQ(agent.GetErrorText(), "Invalid Directory: " + folder.dir() + "missing/");
    EXPECT_FALSE(agent.SetIP5File(folder.dir() + "missing"));

    // No lists, codes or values from local files.
    EXPECT_FALSE(agent.LoadSelection(tq::VEHDB));
    EXPECT_FALSE(agent.LoadSelectionSpare(tq::VEHDB));
    EXPECT_FALSE(agent.LoadCodes(1, tq::VEHDB));
    EXPECT_FALSE(agent.LoadValues(5));
    // The values object exists although nothing can be loaded into it, so callers get an empty one
    // and not null. A base agent has none before its first load.
    EXPECT_TRUE(agent.GetValues());
}

TEST_F(FileAgent, CurveFailures) {
    ASSERT_TRUE(Open());
    // Index 2 is the file of curve 3. It is removed after the test has loaded, so the channel
    // record exists and just the points are missing.
    fs::remove(written.pointFiles[2]);
    tq::CNSignal signal;
    EXPECT_FALSE(agent.LoadSignal(3, signal));
    EXPECT_EQ(agent.GetErrorText(), "Curve Number Extension: 3 was not found.");
    EXPECT_FALSE(agent.LoadSignal(kChannels + 1, signal));
    EXPECT_NE(agent.GetErrorText(), "");

    tq::CDataAgentFile other;
    ASSERT_TRUE(other.SetTestFile(folder.dir(), tq::FK_EV5));
    // The unknown kind 7 is accepted here and does not disturb the test load; it fails when the
    // first curve is asked for.
    ASSERT_TRUE(other.SetSignalFile(folder.dir(), 7));
    ASSERT_TRUE(other.LoadTest(tq::VEHDB));
    EXPECT_FALSE(other.LoadSignal(1, signal));
    EXPECT_EQ(other.GetErrorText(), "Unknown File Type.");
}

// The folder is listed once for a test load: a point file copied in after the first curve was
// loaded is found, and a file renamed between two test loads is found under its new name.
TEST_F(FileAgent, PointFilesChangedAfterTheFolderWasListedAreFound) {
    ASSERT_TRUE(Open());
    const std::string held = folder.dir() + "held.txt";
    // Moved away before the first curve is loaded, so a listing made at that point does not
    // contain curve 3. Finding it after it is moved back means the folder is looked at again when
    // a curve is not in the listing.
    fs::rename(written.pointFiles[2], held);
    tq::CNSignal signal;
    ASSERT_TRUE(agent.LoadSignal(1, signal)) << agent.GetErrorText();
    fs::rename(held, written.pointFiles[2]);
    ASSERT_TRUE(agent.LoadSignal(3, signal)) << agent.GetErrorText();
    EXPECT_EQ(signal.GetFileName(), "sample.003");
    EXPECT_EQ(signal.GetSampleCount(), std::size_t(kSamples));

    fs::rename(written.pointFiles[2], folder.dir() + "a.3");  // first in search order
    // A new load drops the old listing, in which curve 3 was still sample.003. The extension is
    // matched by its number, so "3" serves as well as "003".
    ASSERT_TRUE(Open());
    ASSERT_TRUE(agent.LoadSignal(3, signal)) << agent.GetErrorText();
    EXPECT_EQ(signal.GetFileName(), "a.3");
}

TEST_F(FileAgent, StoreFoldersAreFoundThroughTheDriveTable) {
    // The signal files of vehicle test 5 in the store's per-test folder of UDS-1992 files.
    testsupport::TempDir store;
    // The folder CDirectory composes for vehicle test 5: 5 rounds down to 00000 twice, and then
    // comes 00005. The store's folder stands in for the root of drive Q:.
    const fs::path uds = store.path() / "uds/vehdb/v00000/v00000/v00005";
    fs::create_directories(uds);
    for (std::string path : written.udsFiles) {
        std::string name = fs::path(path).filename().string();
        // Replaces the five digits after the letter, so v00000_001aa0.uds becomes
        // v00005_001aa0.uds, the name the agent gives the channel once the test number is 5.
        fs::copy_file(path, uds / name.replace(1, 5, "00005"));
    }
    // No signal file is set, which leaves the agent to look for curves in the store.
    ASSERT_TRUE(agent.SetTestFile(folder.dir(), tq::FK_EV5));
    ASSERT_TRUE(agent.SetTestNumber(5));
    ASSERT_TRUE(agent.LoadTest(tq::VEHDB)) << agent.GetErrorText();
    // Named with the test number now.
    EXPECT_EQ(Channel(1)->GetSignalname(), "v00005_001aa0.uds");

    // The store's drive Q: is not mapped by the empty table.
    tq::CNSignal signal;
    EXPECT_FALSE(agent.LoadSignal(7, signal));
    EXPECT_EQ(agent.GetErrorText(), "Drive Q: is not mapped to a folder.");

    // The table holds for the rest of this scope. The same agent then finds the curve, so the
    // failure before has not been remembered and no new test load is needed.
    os::ScopedDriveTable drives({{'q', store.dir()}});
    ASSERT_TRUE(agent.LoadSignal(7, signal)) << agent.GetErrorText();
    EXPECT_EQ(signal.GetTstsrc(), "SAMPLE DATA");
    EXPECT_EQ(signal.GetPath(), uds.string() + "/");
    EXPECT_EQ(Ys(signal).size(), static_cast<std::size_t>(kSamples));
}

TEST(FileAgentKinds, BiomechanicsAndComponentTestsLoadWithTheirChannels) {
    struct Case {
        const char* fixture;
        int fileKind;
        int database;
        int nfp;
        double delt;
        const char* source;
    } cases[] = {
        {"biomechanics.ev5", tq::FK_EV5, tq::BIODB, -500, 5e-05, "BIOMECHANICS DB"},
        {"biomechanics.e5x", tq::FK_EV5X, tq::BIODB, -500, 5e-05, "BIOMECHANICS DB"},
        {"component.ev5", tq::FK_EV5, tq::COMDB, -200, 0.0001, "COMPONENT DB"},
        {"component.e5x", tq::FK_EV5X, tq::COMDB, -200, 0.0001, "COMPONENT DB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        testsupport::TempDir dir;
        fs::copy_file(fs::path(TORVEL_SOURCE_DIR) / "tests/fixtures/ev5" / c.fixture,
                      dir.path() / c.fixture);
        // The first column is 0 in each line, so the expected times can come only from the
        // channel's first point and step. The extensions .1 and .02 both count as curve numbers,
        // and run.02 has lines with a y value alone.
        dir.write("run.1", "0,1.5\r\n0,2.5\r\n0,3.5\r\n");
        dir.write("run.02", "4\r\n5\r\n");

        tq::CDataAgentFile agent;
        ASSERT_TRUE(agent.SetTestFile(dir.dir(), c.fileKind));
        ASSERT_TRUE(agent.SetSignalFile(dir.dir(), tq::FK_EV5));
        ASSERT_TRUE(agent.LoadTest(c.database)) << agent.GetErrorText();
        EXPECT_EQ(agent.GetDatabase().GetKind(), c.database);
        if (c.database == tq::BIODB) {
            ASSERT_TRUE(agent.GetBioTest());
            EXPECT_EQ(agent.GetBioTest()->GetInstrumentation().size(), 2u);
            // An EV5 file carries no signal names, so the agent composes one, here with b for
            // biomechanics. An Extension file brings its own names, which are not compared.
            if (c.fileKind == tq::FK_EV5) {
                EXPECT_EQ(agent.GetBioTest()->FindInstrumentation(1)->GetSignalname(),
                          "b00000_001aa0.uds");
            }
        } else {
            ASSERT_TRUE(agent.GetComTest());
            EXPECT_EQ(agent.GetComTest()->GetInstrumentation().size(), 2u);
        }

        tq::CNSignal signal;
        ASSERT_TRUE(agent.LoadSignal(1, signal)) << agent.GetErrorText();
        EXPECT_EQ(agent.GetPointCount(), 3);
        EXPECT_EQ(signal.GetTstsrc(), "ASCII DATA");
        EXPECT_EQ(signal.GetFileName(), "run.1");
        EXPECT_EQ(signal.GetYValues(), (std::vector<double>{1.5, 2.5, 3.5}));
        ASSERT_EQ(signal.GetXValues().size(), 3u);
        // The third sample has point number nfp + 2. For the biomechanics files that is -498,
        // times 5e-05 and 0.000001, which gives -2.49e-08 seconds.
        EXPECT_DOUBLE_EQ(signal.GetXValues()[2], (c.nfp + 2) * c.delt * 0.000001);
        ASSERT_TRUE(agent.LoadSignal(2, signal)) << agent.GetErrorText();
        EXPECT_EQ(signal.GetYValues(), (std::vector<double>{4, 5}));

        // The test handed over to a caller's object of the kind.
        if (c.database == tq::BIODB) {
            tq::CBioTest mine;
            // The object's class has to fit the database kind, since LoadTestInto chooses the
            // database by class; hence one branch for each kind.
            ASSERT_TRUE(agent.LoadTestInto(mine)) << agent.GetErrorText();
            EXPECT_EQ(mine.GetInstrumentation().size(), 2u);
            EXPECT_EQ(mine.GetTitle(), "Sled test of a belted subject");
        } else {
            tq::CComTest mine;
            ASSERT_TRUE(agent.LoadTestInto(mine)) << agent.GetErrorText();
            EXPECT_EQ(mine.GetComponents().size(), 2u);
            EXPECT_EQ(mine.GetTitle(), "Component study");
        }
    }
}

}  // namespace
