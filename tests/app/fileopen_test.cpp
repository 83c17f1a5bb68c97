// File Open of a local test folder written by torvel-sample, loaded by the file agent, with the
// parameters of the folder's own MHD parameter file: every angular-rate channel finds its sensor.
#include <gtest/gtest.h>

#include "app/GridData.h"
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

}  // namespace
