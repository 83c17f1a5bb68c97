#include <gtest/gtest.h>

#include <QPrinter>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/print/DC.h"
#include "platform/print/PrintInfo.h"
#include "platform/ui/View.h"
#include "tests/support/PdfTools.h"
#include "tests/support/PrintFaults.h"
#include "tests/support/ScriptedPrintDialog.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiFixture.h"

namespace {

// A view of three pages, each printing "Page n of 3" and the view's edition; it counts the jobs
// that began and ended for it.
class PagesView : public ui::CView {
public:
    std::string edition = "first";
    int begun = 0, ended = 0;
    // What fails: its start (OnBeginPrinting), or memory on its second page.
    enum class Failure { None, Begin, Memory } failure = Failure::None;

    bool OnPreparePrinting(print::CPrintInfo* info) override {
        info->SetMaxPage(3);
        return DoPreparePrinting(info);
    }
    void OnBeginPrinting(print::CDC*, print::CPrintInfo*) override {
        ++begun;
        if (failure == Failure::Begin) throw std::runtime_error("The pages cannot be laid out.");
    }
    void OnPrint(print::CDC* dc, print::CPrintInfo* info) override {
        if (failure == Failure::Memory && info->m_nCurPage == 2) throw std::bad_alloc();
        print::Rect rect = info->m_rectDraw;
        dc->DrawText("Page " + std::to_string(info->m_nCurPage) + " of 3, " + edition + " edition", rect,
                     print::DT_LEFT | print::DT_NOPREFIX);
    }
    void OnEndPrinting(print::CDC*, print::CPrintInfo*) override { ++ended; }
};

class ViewPrint : public testsupport::UiTest {
protected:
    PagesView view;
    void SetUp() override { ASSERT_TRUE(view.Create(static_cast<QWidget*>(nullptr), ui::CRect{0, 0, 200, 100}, 1)); }
};

// A print to a file replaces the file only when the whole job was written; a refused page, a
// refused end, a disk that fills and a rename that fails each leave the old PDF as it was and no
// temporary file beside it, an error box names the file, and the job has ended for the view.
TEST_F(ViewPrint, AFailedPrintToAFileKeepsTheOldFileAndSaysWhich) {
    testsupport::TempDir folder;
    const std::filesystem::path pdf = folder.path() / "grid.pdf";
    print::testing::ScriptedPrintDialog dialog;
    dialog.outputFile = pdf.string();
    ASSERT_TRUE(view.OnCommand(ui::ID_FILE_PRINT_CMD));
    ASSERT_EQ(testsupport::PdfPages(pdf.string()), 3);
    const std::string old = testsupport::FileBytes(pdf);
    EXPECT_EQ(testsupport::FolderEntries(folder.path()), std::vector<std::string>{"grid.pdf"});
    EXPECT_TRUE(desktop().messages.empty());

    view.edition = "second";
    for (const auto& fault : testsupport::kPrintFaults) {
        SCOPED_TRACE(fault.name);
        desktop().messages.clear();
        view.begun = view.ended = 0;
        {
            testsupport::PrintFault meet(fault.kind);
            view.OnCommand(ui::ID_FILE_PRINT_CMD);
        }
        testsupport::ExpectFailedPrintKept(pdf, old, desktop().messages);
        EXPECT_EQ(view.begun, 1);
        EXPECT_EQ(view.ended, 1);
    }

    // Without a fault the new pages take the old file's place, whole.
    desktop().messages.clear();
    view.OnCommand(ui::ID_FILE_PRINT_CMD);
    EXPECT_TRUE(desktop().messages.empty());
    const std::vector<std::string> pages = testsupport::PdfTexts(pdf.string());
    ASSERT_EQ(pages.size(), 3u);
    for (int n = 1; n <= 3; ++n)
        EXPECT_NE(pages[n - 1].find("Page " + std::to_string(n) + " of 3, second edition"), std::string::npos) << n;
    EXPECT_EQ(testsupport::FolderEntries(folder.path()), std::vector<std::string>{"grid.pdf"});
}

// A view that fails as it begins its job, or runs out of memory while printing it, has its job
// ended all the same; the old file stays as it was and the error box says what failed, for memory
// naming the file.
TEST_F(ViewPrint, AViewThatFailsWhilePrintingEndsItsJob) {
    testsupport::TempDir folder;
    const std::filesystem::path pdf = folder.path() / "grid.pdf";
    print::testing::ScriptedPrintDialog dialog;
    dialog.outputFile = pdf.string();
    ASSERT_TRUE(view.OnCommand(ui::ID_FILE_PRINT_CMD));
    const std::string old = testsupport::FileBytes(pdf);

    struct Case {
        PagesView::Failure failure;
        std::string message;
    };
    const Case cases[] = {
        {PagesView::Failure::Begin, "The pages cannot be laid out."},
        {PagesView::Failure::Memory, "Failure to print to file: " + pdf.string() + " (Cannot allocate memory)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        desktop().messages.clear();
        view.begun = view.ended = 0;
        view.failure = c.failure;
        view.OnCommand(ui::ID_FILE_PRINT_CMD);
        EXPECT_EQ(view.begun, 1);
        EXPECT_EQ(view.ended, 1);
        EXPECT_TRUE(testsupport::FileBytes(pdf) == old);
        EXPECT_EQ(testsupport::FolderEntries(folder.path()), std::vector<std::string>{"grid.pdf"});
        ASSERT_EQ(desktop().messages.size(), 1u);
        EXPECT_EQ(desktop().messages[0].text, c.message);
        EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONERROR);
    }
}

// A print to a file in a folder that is not there, and a job sent to a printer that cannot take
// it, are told with the file's or the printer's name.
TEST_F(ViewPrint, AJobThatCannotStartSaysWhere) {
    testsupport::TempDir folder;
    print::testing::ScriptedPrintDialog dialog;
    dialog.outputFile = (folder.path() / "gone" / "grid.pdf").string();
    view.OnCommand(ui::ID_FILE_PRINT_CMD);
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_NE(desktop().messages[0].text.find(dialog.outputFile), std::string::npos) << desktop().messages[0].text;
    EXPECT_TRUE(testsupport::FolderEntries(folder.path()).empty());

    desktop().messages.clear();
    dialog.choose = [](QPrinter& printer) {
        printer.setOutputFileName({});
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(QStringLiteral("Torvel Test Printer"));
    };
    view.OnCommand(ui::ID_FILE_PRINT_CMD);
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].text, "Failure to print to the printer (the printer cannot be opened).");
    EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONERROR);
}

}  // namespace
