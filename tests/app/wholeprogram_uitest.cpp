// The whole program from start to save over a local test folder, following the README's steps:
// the sample folder offered by the profile as scripts/run leaves it, "Local File System", OK, the
// MHD parameter file read in "Torvel Parameters", then Process and the three Save commands.
#include "tests/support/WholeProgram.h"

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

}  // namespace
