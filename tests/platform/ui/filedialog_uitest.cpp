// The file dialogs of a run open in the folder of the file last chosen in one of them; the first in
// the working folder.
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/App.h"
#include "platform/ui/FileDialog.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiFixture.h"

namespace {

using ui::CFileDialog;

class FileDialogTest : public testsupport::UiTest {
protected:
    testsupport::TempDir dir;
    std::vector<std::string> FoldersAskedFor() const {
        std::vector<std::string> folders;
        for (const ui::FileDialogRequest& request : env.desktop.fileDialogs) folders.push_back(request.folder);
        return folders;
    }
};

TEST_F(FileDialogTest, OpensInTheFolderOfTheRunsLastChosenFile) {
    const std::string a = dir.dir() + "a/", b = dir.dir() + "b/", work = dir.dir() + "work/";
    const std::string first = dir.write("a/first.xml", "x");
    const std::string second = dir.write("b/second.ev5", "x");
    env.system.workingDirectory = work;
    const char* xml = "XML Files (*.xml)|*.xml||";
    const char* ev5 = "EV5 Files (*.ev5)|*.ev5||";
    // Chosen; cancelled; a missing file refused, then chosen; cancelled.
    desktop().AnswerNextFileDialogs({first, "", b + "missing.ev5", second, ""});

    CFileDialog open(true, nullptr, "", ui::OFN_FILEMUSTEXIST, xml);
    ASSERT_EQ(open.DoModal(), ui::IDOK);
    CFileDialog save(false, "ev5", "*.ev5", ui::OFN_HIDEREADONLY, ev5);
    EXPECT_EQ(save.DoModal(), ui::IDCANCEL);
    CFileDialog other(false, "ev5", "*.ev5", ui::OFN_FILEMUSTEXIST, ev5);
    ASSERT_EQ(other.DoModal(), ui::IDOK);
    EXPECT_EQ(other.GetPathName(), second);
    EXPECT_EQ(open.DoModal(), ui::IDCANCEL);
    // The refused file does not move the dialog; a cancelled one leaves the run's folder as it was.
    EXPECT_EQ(FoldersAskedFor(), (std::vector<std::string>{work, a, a, a, b}));

    // A new run starts in the working folder again.
    desktop().fileDialogs.clear();
    {
        ui::CWinApp next("Torvel");
        CFileDialog again(true, nullptr, "", 0, xml);
        EXPECT_EQ(again.DoModal(), ui::IDCANCEL);
    }
    EXPECT_EQ(FoldersAskedFor(), (std::vector<std::string>{work}));
}

TEST_F(FileDialogTest, TheDesktopsDialogOpensInTheFolderItIsGiven) {
    dir.write("here/one.xml", "x");
    ui::FileDialogRequest request;
    request.title = "Read";
    request.filter = "XML Files (*.xml)|*.xml||";
    request.folder = dir.dir() + "here/";
    std::string shown;
    // Looks at the dialog once it is up, as a user would, and cancels it.
    std::function<void()> look = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                shown = d->directory().absolutePath().toStdString();
                d->reject();
                return;
            }
        }
        QTimer::singleShot(0, look);
    };
    QTimer::singleShot(0, look);
    EXPECT_EQ(desktop().Desktop::ChooseFile(nullptr, request), "");
    EXPECT_EQ(shown + "/", request.folder);
}

}  // namespace
