// File Open of a local test folder written by torvel-sample, loaded by the file agent, with the
// parameters of the folder's own MHD parameter file: every angular-rate channel finds its sensor,
// and Process turns what the sensors recorded back into the motion the sample was made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <new>
#include <string>

#include "app/GridData.h"
#include "bench/support/AllocationCounter.h"
#include "app/TorvelDoc.h"
#include "records/VehicleTest.h"
#include "records/quarvdb/MHD.h"
#include "records/veh/Instrumentation.h"
#include "signal/File.h"
#include "tests/support/LocalSelection.h"
#include "tests/support/TempDir.h"
#include "tools/SampleTest.h"

namespace {

class ParametersFromFile : public DocumentDialogs {
public:
    std::string path;
    std::vector<std::vector<std::string>> shown;
    bool RunParameterDialog(MhdList& parameters) override {
        tq::quarvdb::CMHDFile file;
        tq::CFile f;
        f.SetPathAndFileName(path);
        file.ReadFromFile(f);
        parameters = file.GetRecords();
        return true;
    }
    void ShowMessages(const std::vector<std::string>& m) override { shown.push_back(m); }
    void ShowTestSpecification(const std::shared_ptr<tq::CDataAgent>&, const std::shared_ptr<tq::CVehicleTest>&,
                               const std::shared_ptr<tq::CBioTest>&) override {}
    void ShowUdsSpecification(const std::vector<std::shared_ptr<tq::CNSignal>>&) override {}
    void ShowError(const std::string&) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};

TEST(FileOpen, ALocalTestGetsTheParametersOfItsOwnMhdFile) {
    testsupport::TempDir folder;
    sample::Options options;
    options.channels = 20;
    options.samples = 20;
    const sample::Written written = sample::WriteSampleTest(folder.dir(), options);
    ASSERT_FALSE(written.angularCurves.empty());

    auto selection = testsupport::SelectLocalTest(folder.dir());
    ASSERT_NE(selection, nullptr);

    ParametersFromFile dialogs;
    dialogs.path = written.mhdFile;
    CTorvelDoc doc;
    doc.SetDataSelection(std::move(selection));
    doc.SetDialogs(&dialogs);
    doc.OnFileOpen();

    ASSERT_EQ(doc.Rows.size(), 20u);
    for (std::size_t i = 0; i < doc.Rows.size(); ++i) EXPECT_EQ(doc.Rows[i]->GetCurno(), int(i) + 1);
    std::vector<int> shown;
    for (const auto& row : doc.Rows)
        if (row->GetRowState() == kRowShown) shown.push_back(row->GetCurno());
    EXPECT_EQ(shown, written.angularCurves);
    for (std::size_t i = 0; i < written.angularCurves.size(); ++i) {
        const auto& row = doc.Rows[written.angularCurves[i] - 1];
        EXPECT_EQ(row->GetModelSN(), written.serialNumbers[i]) << row->GetCurno();
        EXPECT_FALSE(row->GetModel().empty());
    }
    EXPECT_TRUE(doc.Messages.empty());
    EXPECT_TRUE(dialogs.shown.empty());
}

double Peak(const std::vector<double>& values) {
    double peak = 0.0;
    for (double v : values) peak = std::max(peak, std::abs(v));
    return peak;
}

// The sample as scripts/run writes it. Its angular rates are what the MHD sensors record of a known
// motion; Process must give that motion back, not "restore" a droop that is not there.
TEST(FileOpen, ProcessGivesTheSampleSensorsTheirMotionBack) {
    constexpr int kChannels = 24, kSamples = 4000;
    testsupport::TempDir folder;
    sample::Options options;
    options.channels = kChannels;
    options.samples = kSamples;
    const sample::Written written = sample::WriteSampleTest(folder.dir(), options);
    ASSERT_EQ(written.angularCurves.size(), 8u);
    ParametersFromFile dialogs;
    dialogs.path = written.mhdFile;
    CTorvelDoc doc;
    doc.SetDataSelection(testsupport::SelectLocalTest(folder.dir()));
    doc.SetDialogs(&dialogs);
    doc.OnFileOpen();
    ASSERT_EQ(doc.Rows.size(), std::size_t(kChannels));

    for (const bool butterworth : {false, true}) {
        SCOPED_TRACE(butterworth ? "Butterworth at CFC 180" : "no Butterworth");
        doc.CfcFilterOn = butterworth;
        doc.Process();
        std::vector<std::shared_ptr<grid_data>> computed;
        for (const auto& row : doc.Rows)
            if (row->GetStatus() == kRowComputedByProcess) computed.push_back(row);
        ASSERT_EQ(computed.size(), written.angularCurves.size());
        for (std::size_t i = 0; i < computed.size(); ++i) {
            const int curve = written.angularCurves[i];
            SCOPED_TRACE(curve);
            const std::vector<double> motion = sample::Motion(curve, kSamples);
            const std::vector<double> corrected = computed[i]->Signal->GetYValues();
            ASSERT_EQ(corrected.size(), motion.size());
            const double peak = Peak(motion);
            // The sensor droops: what it recorded stays well below the motion's peak.
            const auto& measured = doc.Rows[curve - 1];
            EXPECT_LT(std::max(measured->GetPreMax(), -measured->GetPreMin()), 0.9 * peak);
            if (butterworth) {
                // CFC 180 keeps the rotation (8 Hz) and smooths only the small 137 Hz ripple.
                EXPECT_NEAR(Peak(corrected), peak, 0.01 * peak);
                continue;
            }
            // The point files keep four decimals; the compensation's gain at low frequencies
            // turns that rounding into about 1e-4 deg/s. A hundred-thousandth of the peak (at
            // least 6e-4 deg/s for these channels) is room enough, and far below any droop.
            double worst = 0.0;
            for (std::size_t k = 0; k < motion.size(); ++k) worst = std::max(worst, std::abs(corrected[k] - motion[k]));
            EXPECT_LE(worst, 1e-5 * peak);
        }
    }
}

// The search for a channel's file lists its folder. Memory refused while it makes the name of an
// entry is a std::bad_alloc for the command to report, never the end of the program: the library's
// directory iterator makes each entry's path in a step that may not throw (std::terminate). Here
// only allocations longer than 265 bytes are refused: the path of the one entry with a name of 255
// bytes, met after others (tmpfs lists the newest first, ext4 by a hash of the names).
TEST(FileOpen, TheSearchForAChannelsFileThatIsRefusedMemoryGoesOn) {
    testsupport::TempDir folder;
    folder.write(std::string(251, 'n') + ".txt", "");
    for (int i = 10; i < 15; ++i) folder.write("run." + std::to_string(i), "");
    folder.write("run.004", "");
    tq::CFile f;
    f.SetKind(5);  // found by the extension
    f.SetPath(folder.dir());
    std::string found;
    benchsupport::RefuseAllocationsAbove(265);
    try {
        found = f.FindCurveFile(4);
    } catch (const std::bad_alloc&) {
    }
    benchsupport::RefuseAllocationsAbove(0);
    if (found.empty()) found = f.FindCurveFile(4);
    EXPECT_EQ(found, "run.004");
}

}  // namespace
