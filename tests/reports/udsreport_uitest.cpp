#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <regex>
#include <span>
#include <sstream>
#include <new>

#include "platform/print/PreviewFrame.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/QtDC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Wnd.h"
#include "reports/Page.h"
#include "reports/UdsReport.h"
#include "res/DialogTemplate.h"
#include "res/Resource.h"
#include "signal/NSignal.h"
#include "tests/reports/support/NoThreads.h"
#include "tests/support/LocaleEnvironment.h"
#include "tests/support/PdfTools.h"
#include "tests/support/PreviewPages.h"
#include "tests/support/PrintFaults.h"
#include "tests/support/ScriptedPrintDialog.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiFixture.h"

using print::CPreviewFrame;
using testsupport::PdfPages;
using testsupport::PdfPageText;
using testsupport::RunTool;

namespace {

// A channel of `count` values 1, 2, ... listed on the data pages.
std::shared_ptr<tq::CNSignal> Channel(int count, double first = 1.0) {
    auto c = std::make_shared<tq::CNSignal>();
    c->SetFileform("Y");
    c->SetTstno(12345);
    c->SetCurno(7);
    c->SetClsspd(56.3);
    c->SetTstsrc("KELVRANE LAB");
    c->SetNfp(0);
    c->SetNlp(count - 1);
    c->SetDel(0.0001);
    std::vector<double> x, y;
    for (int i = 0; i < count; ++i) {
        x.push_back(i * 0.0001);
        y.push_back(first + i);
    }
    c->SetSamples(std::move(x), std::move(y));
    return c;
}

std::filesystem::path PrintFolder() {
    const auto out = std::filesystem::path(TORVEL_BINARY_DIR) / "print";
    std::filesystem::create_directories(out);
    return out;
}

void DeleteLaterNow() {
    ui::testing::ProcessEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class UdsReportPrinting : public testsupport::UiTest {
protected:
    void SetUp() override {
        env.system.now = std::chrono::system_clock::from_time_t(1709640000);  // March 2024
        mainWnd.Attach(&mainWidget, 0, nullptr);
        ui::SetMainWnd(&mainWnd);
        mainWidget.show();
    }
    void TearDown() override {
        UdsReport::WaitForPrintThreads();
        ui::SetMainWnd(nullptr);
        mainWnd.Detach();
    }

    CPreviewFrame* Frame() const {
        ui::CWnd* main = ui::AfxGetMainWnd();
        return main ? qobject_cast<CPreviewFrame*>(main->GetSafeHwnd()) : nullptr;
    }
    static int OpenFrames() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<CPreviewFrame*>(w) && w->isVisible();
        return n;
    }

    QWidget mainWidget;
    ui::CWnd mainWnd;
};

TEST_F(UdsReportPrinting, AMainWindowThatIsNotMaximisedComesBackWhereItWas) {
    // Placed by the window system, not by the program, as the program's main window is once the
    // user has restored it from maximised.
    mainWidget.hide();
    QWidget placed;
    placed.resize(640, 480);
    placed.showMaximized();
    ui::testing::ProcessEvents();
    placed.showNormal();
    ui::testing::ProcessEvents();
    ASSERT_FALSE(placed.testAttribute(Qt::WA_Moved));
    ui::CWnd placedWnd;
    placedWnd.Attach(&placed, 0, nullptr);
    ui::SetMainWnd(&placedWnd);
    const QRect before = placed.frameGeometry();
    UdsReport report;
    report.SetSignal(Channel(5));
    report.ShowPreview();
    ui::testing::ProcessEvents();
    ASSERT_FALSE(placed.isVisible());
    ASSERT_NE(Frame(), nullptr);
    Frame()->EndPreview();
    DeleteLaterNow();
    EXPECT_TRUE(placed.isVisible());
    EXPECT_EQ(placed.frameGeometry(), before);
    // Its place is told to the window system as the program's: shown again without one, it is
    // placed anew by the window manager, as a new window is.
    EXPECT_TRUE(placed.testAttribute(Qt::WA_Moved));
    ui::SetMainWnd(&mainWnd);
    placedWnd.Detach();
}

TEST_F(UdsReportPrinting, PreviewShowsThePagesAndEndsEveryWayWithTheMainWindowBack) {
    UdsReport report;
    report.SetSignal(Channel(570));  // 3 data pages
    report.SetMode(UdsReport::Full);

    enum Way { CloseButton, CloseBox, MenuExit };
    for (Way way : {CloseButton, CloseBox, MenuExit}) {
        SCOPED_TRACE(way);
        report.ShowPreview();
        ui::testing::ProcessEvents();
        QPointer<CPreviewFrame> frame = Frame();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->windowTitle().toStdString(), "UDSDialog Print Preview");
        EXPECT_TRUE(frame->isVisible());
        EXPECT_TRUE(frame->isMaximized());
        EXPECT_FALSE(mainWidget.isVisible());
        EXPECT_EQ(report.previewOpen, 1);
        EXPECT_EQ(frame->HighestPage(), 4);
        EXPECT_EQ(frame->PreviewWidget()->pageCount(), 4);

        // Page 1: no Prev; the Print button is never shown.
        QAction* print = frame->ToolbarAction(CPreviewFrame::Print);
        QAction* next = frame->ToolbarAction(CPreviewFrame::Next);
        QAction* prev = frame->ToolbarAction(CPreviewFrame::Prev);
        EXPECT_FALSE(print->isVisible());
        EXPECT_FALSE(prev->isEnabled());
        EXPECT_TRUE(next->isEnabled());
        for (int i = 0; i < 3; ++i) next->trigger();
        EXPECT_EQ(frame->CurrentPage(), 4);
        EXPECT_FALSE(next->isEnabled());
        EXPECT_TRUE(prev->isEnabled());
        prev->trigger();
        EXPECT_EQ(frame->CurrentPage(), 3);
        EXPECT_TRUE(next->isEnabled());
        EXPECT_FALSE(print->isVisible());

        // A second Preview brings the open one forward.
        report.ShowPreview();
        ui::testing::ProcessEvents();
        EXPECT_EQ(Frame(), frame.data());
        EXPECT_EQ(OpenFrames(), 1);

        switch (way) {
            case CloseButton: frame->ToolbarAction(CPreviewFrame::Close)->trigger(); break;
            case CloseBox: frame->close(); break;
            case MenuExit: frame->MenuAction(ID_APP_EXIT)->trigger(); break;
        }
        DeleteLaterNow();
        EXPECT_FALSE(frame);
        EXPECT_EQ(report.previewOpen, 0);
        EXPECT_EQ(ui::AfxGetMainWnd(), &mainWnd);
        EXPECT_TRUE(mainWidget.isVisible());
        EXPECT_EQ(OpenFrames(), 0);
    }
}

TEST_F(UdsReportPrinting, SpecificationPreviewIsOnePage) {
    UdsReport report;
    report.SetSignal(Channel(570));
    report.ShowPreview();
    ui::testing::ProcessEvents();
    CPreviewFrame* frame = Frame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->PreviewWidget()->pageCount(), 1);
    EXPECT_FALSE(frame->ToolbarAction(CPreviewFrame::Prev)->isEnabled());
    EXPECT_FALSE(frame->ToolbarAction(CPreviewFrame::Next)->isEnabled());
    // The menu offers only Exit: nothing in the preview prints, edits or opens the about box.
    EXPECT_TRUE(frame->MenuAction(ID_APP_EXIT)->isEnabled());
    EXPECT_FALSE(frame->MenuAction(ID_FILE_PRINT)->isEnabled());
    EXPECT_FALSE(frame->MenuAction(ID_EDIT_COPY)->isEnabled());
}

TEST_F(UdsReportPrinting, ReportGoneOrDialogGoneEndsItsPreview) {
    {
        UdsReport report;
        report.SetSignal(Channel(10));
        report.ShowPreview();
        ui::testing::ProcessEvents();
        ASSERT_TRUE(Frame());
    }
    DeleteLaterNow();
    EXPECT_EQ(ui::AfxGetMainWnd(), &mainWnd);
    EXPECT_TRUE(mainWidget.isVisible());
    EXPECT_EQ(OpenFrames(), 0);

    // A preview opened from a modal dialog belongs to it (so that the dialog does not block it)
    // and ends when the dialog ends.
    UdsReport report;
    report.SetSignal(Channel(10));
    QPointer<CPreviewFrame> frame;
    desktop().ExpectDialog([&](ui::CDialog& dialog) {
        report.ShowPreview();
        ui::testing::ProcessEvents();
        frame = Frame();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->parentWidget(), dialog.GetSafeHwnd());
        EXPECT_TRUE(frame->isWindow());
    });
    ui::CDialog dialog(res::Dialog(IDD_ERROR_DIALOG));
    dialog.DoModal();
    DeleteLaterNow();
    EXPECT_FALSE(frame);
    EXPECT_EQ(report.previewOpen, 0);
    EXPECT_EQ(ui::AfxGetMainWnd(), &mainWnd);
    EXPECT_TRUE(mainWidget.isVisible());
}

TEST_F(UdsReportPrinting, DirectPrintWritesEveryPageToThePrinter) {
    print::testing::ScriptedPrintDialog dialog;
    const std::string pdf = (PrintFolder() / "uds-full-report.pdf").string();
    std::filesystem::remove(pdf);
    dialog.outputFile = pdf;

    UdsReport report;
    report.SetSignal(Channel(570));
    report.SetMode(UdsReport::Full);
    report.Print();

    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_FALSE(dialog.shown[0].options.pageRange);
    EXPECT_FALSE(dialog.shown[0].options.selection);
    EXPECT_EQ(dialog.shown[0].owner, nullptr);
    ASSERT_EQ(PdfPages(pdf), 4);
    EXPECT_NE(RunTool("pdfinfo '" + pdf + "'").find("Torvel"), std::string::npos);  // the job's name
    for (int page = 1; page <= 4; ++page) {
        const std::string text = PdfPageText(pdf, page);
        EXPECT_NE(text.find("Full UDS File Report"), std::string::npos) << page;
        EXPECT_NE(text.find("Test Number: 12345"), std::string::npos) << page;
        EXPECT_NE(text.find("Page: " + std::to_string(page)), std::string::npos) << page;
        EXPECT_NE(text.find("Date: 3/5/2024"), std::string::npos) << page;
        EXPECT_EQ(text.find("Closing Speed: 56.3(kph)") != std::string::npos, page == 1) << page;
    }
    EXPECT_NE(PdfPageText(pdf, 2).find(" 1.000000"), std::string::npos);
    const std::string last = PdfPageText(pdf, 4);
    EXPECT_NE(last.find("381.000000"), std::string::npos);
    EXPECT_NE(last.find("570.000000"), std::string::npos);
    EXPECT_EQ(last.find("380.000000"), std::string::npos);

    // The specification report: one page. Cancel: nothing.
    const std::string spec = (PrintFolder() / "uds-specification-report.pdf").string();
    std::filesystem::remove(spec);
    dialog.outputFile = spec;
    report.SetMode(UdsReport::Specification);
    report.Print();
    ASSERT_EQ(PdfPages(spec), 1);
    EXPECT_NE(PdfPageText(spec, 1).find("UDS File Specification Report"), std::string::npos);

    std::filesystem::remove(spec);
    dialog.answer = false;
    report.Print();
    EXPECT_EQ(dialog.shown.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(spec));
}

// A print dialog in which the user also chose the paper.
class PaperDialog : public print::testing::ScriptedPrintDialog {
public:
    QPageSize paper{QPageSize::Letter};
    bool Run(QPrinter& printer, const print::PrintDialogOptions& options, QWidget* owner) override {
        if (!ScriptedPrintDialog::Run(printer, options, owner)) return false;
        printer.setPageSize(paper);
        return true;
    }
};

TEST_F(UdsReportPrinting, FullReportKeepsEveryBoxOnA4AndLetter) {
    auto channel = Channel(570);
    channel->SetVehicle1Year(2019);
    channel->SetDesc("HEAD ANGULAR RATE X");
    UdsReport report;
    report.SetSignal(channel);
    report.SetMode(UdsReport::Full);
    // The title lines of the boxes and the curve table as pdftotext lays the page out (runs of
    // blanks made one): boxes side by side share a line.
    const char* const titles[] = {"File Test",       "Vehicle One Vehicle Two", "Occupant One Occupant Two",
                                  "Occupant InJury", "Curve User Data",         "Curve: 7"};
    struct Paper {
        QPageSize::PageSizeId id;
        const char* name;
        double widthInches;  // of the sheet
    };
    for (const Paper& paper : {Paper{QPageSize::A4, "a4", 210.0 / 25.4}, Paper{QPageSize::Letter, "letter", 8.5}}) {
        SCOPED_TRACE(paper.name);
        PaperDialog dialog;
        dialog.paper = QPageSize(paper.id);
        const std::string pdf = (PrintFolder() / (std::string("uds-full-report-") + paper.name + ".pdf")).string();
        std::filesystem::remove(pdf);
        dialog.outputFile = pdf;
        report.Print();
        ASSERT_EQ(PdfPages(pdf), 4);
        EXPECT_NE(RunTool("pdfinfo '" + pdf + "'").find(paper.id == QPageSize::A4 ? "(A4)" : "(letter)"), std::string::npos);

        const std::string text = PdfPageText(pdf, 1);
        const std::vector<std::string> lines = testsupport::TextLines(text);
        for (const char* title : titles) EXPECT_NE(std::ranges::find(lines, title), lines.end()) << title;
        // The texts at the right of the widest boxes and the second curve table.
        for (const char* right : {"Ref Number:", "AIS:", "ID5: 0", "Location:", "Curve Description: HEAD"})
            EXPECT_NE(text.find(right), std::string::npos) << right;
        EXPECT_NE(PdfPageText(pdf, 4).find("570.000000"), std::string::npos);

        // The 8-inch layout fills the printable width inside the 0.25-inch margins: Letter as it is,
        // A4 scaled down evenly across and down the page.
        const double margin = 0.25 * 72;
        const double scale = std::min(1.0, (paper.widthInches - 0.5) / UdsReport::kLayoutWidth);
        const auto words = testsupport::Words(pdf, 1);
        auto word = [&](const std::string& w) {
            const auto found = words.find(w);
            if (found == words.end()) ADD_FAILURE() << "no word " << w;
            return found == words.end() ? testsupport::Word{-1, -1, -1, -1} : found->second;
        };
        const testsupport::Word date = word("Date:");
        EXPECT_NEAR(date.xMin, margin, 1.0);
        EXPECT_NEAR(date.yMin, margin + 10.3 * 72 * scale, 1.5);
        EXPECT_NEAR(word("Source:").xMin, margin + (1.8 + 0.01) * 72 * scale, 1.5);
        EXPECT_NEAR(word("Ref").xMin, margin + (1.8 + 4.3) * 72 * scale, 1.5);

        if (paper.id == QPageSize::A4) {
            const std::string png = PicturePath("uds-report-a4");
            std::filesystem::create_directories(std::filesystem::path(png).parent_path());
            std::filesystem::remove(png);
            RunTool("pdftoppm -r 100 -f 1 -l 1 -singlefile -png '" + pdf + "' '" + png.substr(0, png.size() - 4) + "'");
            EXPECT_TRUE(std::filesystem::exists(png));
        }
    }
}

namespace {

// The text of k / 64, which a double and six decimals hold exactly (1/64 is 0.015625).
std::string SixtyFourths(int k) {
    const int whole = std::abs(k) / 64, millionths = std::abs(k) % 64 * 15625;
    std::string fraction = std::to_string(millionths);
    fraction.insert(0, 6 - fraction.size(), '0');
    return (k < 0 ? "-" : "") + std::to_string(whole) + "." + fraction;
}

// The numbers with six decimals of the pages, in reading order.
std::vector<std::string> SixDecimalNumbers(const std::vector<std::string>& pages) {
    std::vector<std::string> numbers;
    const std::regex number(R"((?:^|[^\d.-])(-?\d+\.\d{6})(?![\d.]))");
    for (const std::string& page : pages)
        for (auto it = std::sregex_iterator(page.begin(), page.end(), number); it != std::sregex_iterator(); ++it)
            numbers.push_back((*it)[1].str());
    return numbers;
}

}  // namespace

// The preview shows what prints, and what prints is the whole report: on each common paper,
// upright and on its side, the specification and the full report print every box, every line of
// the curve tables, every value of the channel once and in order and the page foot on every page;
// the preview holds the same pages and paints nothing beside them.
TEST_F(UdsReportPrinting, EveryPaperPrintsTheWholeReportAndThePreviewShowsIt) {
    // 300 values: the full report has the first page, a full data page (38 lines) and one of 22.
    const int count = 300;
    std::vector<double> x, y;
    std::vector<std::string> values;
    for (int i = 0; i < count; ++i) {
        const int k = i * 37 - 5000;
        x.push_back(i * 0.0001);
        y.push_back(k / 64.0);
        values.push_back(SixtyFourths(k));
    }
    auto channel = Channel(count);
    channel->SetSamples(std::move(x), std::move(y));
    channel->SetTstref("REF-42");
    channel->SetVehicle1Make("ARDEN");
    channel->SetVehicle1Year(2019);
    channel->SetVehicle2Make("BRISK");
    channel->SetVehicle2Year(2021);
    channel->SetOccupant1Type("H3");
    channel->SetOccupant2Type("H3");
    channel->SetAis("3");
    channel->SetId5(5);
    channel->SetYunits("DEG/SEC");
    channel->SetSenatt("HEAD");
    channel->SetCurtyp("TIME");
    channel->SetDesc("HEAD ANGULAR RATE X");
    channel->SetCd2("LAST LINE");
    UdsReport report;
    report.SetSignal(channel);
    // What the first page holds: each box's title and the texts at its right, the curve tables down
    // to their last lines, the page foot.
    const char* const firstPage[] = {"File", "Version:", "Test",
                                     "Ref Number: REF-42", "Vehicle One", "Year: 2019",
                                     "Vehicle Two", "Make: BRISK", "Speed:",
                                     "Occupant One", "Occupant Two", "Secondary Restraint:",
                                     "Occupant InJury", "AIS: 3", "Curve User Data",
                                     "ID5: 5", "RD5: 0.0000", "Curve: 7",
                                     "Location:", "Time Range:", "TO:",
                                     "Units: DEG/SEC", "SenAtt: HEAD", "Type: TIME",
                                     "Curve Description: HEAD", "CD1:", "CD2: LAST LINE",
                                     "Page: 1", "Date: 3/5/2024"};

    struct Paper {
        QPageSize::PageSizeId id;
        const char* name;
    };
    const Paper papers[] = {{QPageSize::A4, "a4"},
                            {QPageSize::A5, "a5"},
                            {QPageSize::Letter, "letter"},
                            {QPageSize::Legal, "legal"}};
    print::testing::ScriptedPrintDialog dialog;
    for (const Paper& paper : papers)
        for (QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape})
            for (UdsReport::Mode mode : {UdsReport::Specification, UdsReport::Full}) {
                const std::string name = std::string("uds-") + paper.name +
                                         (orientation == QPageLayout::Portrait ? "-portrait" : "-landscape") +
                                         (mode == UdsReport::Full ? "-full" : "-spec");
                SCOPED_TRACE(name);
                // Print Setup: the run's paper and orientation.
                dialog.outputFile = (PrintFolder() / (name + "-setup.pdf")).string();
                dialog.choose = [&](QPrinter& printer) {
                    printer.setPageSize(QPageSize(paper.id));
                    printer.setPageOrientation(orientation);
                };
                ASSERT_TRUE(app.DoPrintSetup(nullptr));
                dialog.choose = {};
                report.SetMode(mode);

                report.ShowPreview();
                ui::testing::ProcessEvents();
                CPreviewFrame* frame = Frame();
                ASSERT_NE(frame, nullptr);
                const testsupport::PreviewPages preview(frame->PreviewWidget(), frame->Page());
                const std::string previewPdf = (PrintFolder() / (name + "-preview.pdf")).string();
                ASSERT_TRUE(preview.WritePdf(previewPdf));

                const std::string printedPdf = (PrintFolder() / (name + "-printed.pdf")).string();
                std::filesystem::remove(printedPdf);
                dialog.outputFile = printedPdf;
                report.Print();

                const int pages = mode == UdsReport::Full ? 3 : 1;
                EXPECT_EQ(frame->HighestPage(), pages);
                EXPECT_EQ(preview.Count(), pages);
                ASSERT_EQ(PdfPages(printedPdf), pages);
                const std::vector<std::string> shown = testsupport::PdfTexts(previewPdf);
                const std::vector<std::string> printed = testsupport::PdfTexts(printedPdf);
                ASSERT_EQ(shown.size(), static_cast<std::size_t>(pages));
                ASSERT_EQ(printed.size(), static_cast<std::size_t>(pages));

                std::string words;  // the first page's lines, one blank between words
                for (const std::string& line : testsupport::TextLines(printed[0])) words += line + " ";
                for (const char* text : firstPage) EXPECT_NE(words.find(text), std::string::npos) << text;
                // The title is centred over the boxes, as the title of "Curve User Data" is in its
                // box as wide as the layout.
                const auto boxes = testsupport::Words(printedPdf, 1);
                auto lineCentre = [&](const std::string& first, const std::string& last, double y) {
                    double from = -1.0, to = -1.0;
                    for (const auto& [word, box] : boxes) {
                        if (std::abs(box.yMin - y) >= 1.0) continue;
                        if (word == first) from = box.xMin;
                        if (word == last) to = box.xMax;
                    }
                    return (from + to) / 2;
                };
                const auto user = boxes.find("User"), title = boxes.find("Report");
                ASSERT_NE(user, boxes.end());
                ASSERT_NE(title, boxes.end());
                EXPECT_NEAR(lineCentre(mode == UdsReport::Full ? "Full" : "UDS", "Report", title->second.yMin),
                            lineCentre("Curve", "Data", user->second.yMin), 2.0);
                for (int n = 0; n < pages; ++n) {
                    const std::string foot = "Page: " + std::to_string(n + 1);
                    EXPECT_NE(printed[n].find(foot), std::string::npos) << foot;
                    EXPECT_NE(printed[n].find("Date: 3/5/2024"), std::string::npos) << "page " << n + 1;
                }
                EXPECT_EQ(SixDecimalNumbers(printed), mode == UdsReport::Full ? values : std::vector<std::string>{});

                for (int n = 0; n < pages; ++n) {
                    EXPECT_EQ(testsupport::TextLines(shown[n]), testsupport::TextLines(printed[n]))
                        << "page " << n + 1;
                    EXPECT_EQ(preview.InkAroundPaper(n + 1, 30), 0) << "page " << n + 1;
                }

                if (paper.id == QPageSize::A4 && orientation == QPageLayout::Portrait &&
                    mode == UdsReport::Full) {
                    // The previewed and the printed first page side by side, for a person to compare.
                    const int dpi = 100;
                    const QImage left = preview.Image(1, dpi);
                    const std::string printedPng = (PrintFolder() / (name + "-printed-page1")).string();
                    RunTool("pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 -singlefile -png '" +
                            printedPdf + "' '" + printedPng + "'");
                    const QImage right(QString::fromStdString(printedPng + ".png"));
                    ASSERT_FALSE(right.isNull());
                    const int gap = 20;
                    QImage both(left.width() + gap + right.width(), std::max(left.height(), right.height()),
                                QImage::Format_RGB32);
                    both.fill(Qt::darkGray);
                    {
                        QPainter painter(&both);
                        painter.drawImage(0, 0, left);
                        painter.drawImage(left.width() + gap, 0, right);
                    }
                    const std::string png = PicturePath("uds-report-a4-preview-and-print");
                    std::filesystem::create_directories(std::filesystem::path(png).parent_path());
                    EXPECT_TRUE(both.save(QString::fromStdString(png)));
                }
                frame->EndPreview();
                DeleteLaterNow();
            }
}

TEST_F(UdsReportPrinting, PrintsAndPreviewsOnTheRunsPrinter) {
    testsupport::LocaleEnvironment locale;
    locale.Set("LC_ALL", "C");
    const std::string setupFile = (PrintFolder() / "uds-run-setup.pdf").string();
    const std::string directFile = (PrintFolder() / "uds-run-direct.pdf").string();
    print::testing::ScriptedPrintDialog dialog;
    dialog.outputFile = setupFile;
    dialog.choose = [](QPrinter& printer) { printer.setPageSize(QPageSize(QPageSize::B5)); };
    ASSERT_TRUE(app.DoPrintSetup(nullptr));

    UdsReport report;
    report.SetSignal(Channel(5));
    dialog.outputFile = directFile;
    dialog.choose = {};
    report.Print();
    report.PrintInThread();
    UdsReport::WaitForPrintThreads();
    ASSERT_EQ(dialog.shown.size(), 3u);
    EXPECT_EQ(dialog.shown[0].startPage.pageSize().id(), QPageSize::A4);
    for (std::size_t i : {1u, 2u}) EXPECT_EQ(dialog.shown[i].startPage.pageSize().id(), QPageSize::B5) << i;
    EXPECT_EQ(dialog.shown[1].startFile, setupFile);
    EXPECT_EQ(dialog.shown[2].startFile, directFile);

    report.ShowPreview();
    ui::testing::ProcessEvents();
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(Frame()->Page().pageSize().id(), QPageSize::B5);
    EXPECT_EQ(Frame()->Page().orientation(), QPageLayout::Portrait);
    Frame()->EndPreview();
    DeleteLaterNow();
}

TEST_F(UdsReportPrinting, ThreadedPrintWorksOnItsOwnCopyOfTheChannel) {
    print::testing::ScriptedPrintDialog dialog;
    const std::string pdf = (PrintFolder() / "uds-full-report-thread.pdf").string();
    std::filesystem::remove(pdf);
    dialog.outputFile = pdf;

    auto channel = Channel(570);
    auto report = std::make_unique<UdsReport>();
    report->SetSignal(channel);
    report->SetMode(UdsReport::Full);
    // The worker is held at its second page while the test looks at the channel.
    std::promise<void> atSecondPage, goOn;
    std::shared_future<void> released = goOn.get_future().share();
    std::atomic<bool> holding{true};
    print::SetPrintFault([&atSecondPage, released, &holding](print::PrintStep step, const std::string&) {
        if (step == print::PrintStep::NewPage && holding.exchange(false)) {
            atSecondPage.set_value();
            released.wait();
        }
        return true;
    });
    struct Release {
        std::promise<void>& goOn;
        ~Release() {
            goOn.set_value();
            UdsReport::WaitForPrintThreads();
            print::SetPrintFault({});
        }
    };
    report->PrintInThread();
    {
        Release release{goOn};
        ASSERT_EQ(atSecondPage.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
        // The channel's sample arrays are its own alone while the worker prints: it reads arrays
        // of its own, and an edit of the channel in place races with nothing.
        const tq::SampleHandle held = channel->GetSamples();
        EXPECT_EQ(held.x.use_count(), 2);
        EXPECT_EQ(held.y.use_count(), 2);
        // While it prints, the channel is processed again, replaced and released, and the report
        // goes.
        channel->EditYValues([](std::span<double> y) { y[569] = -99.0; });
        channel->SetSamples({0.0}, {-99.0});
        channel->SetFileform("");
        report->SetSignal(Channel(5, 1000.0));
        channel.reset();
        report.reset();
    }

    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_TRUE(dialog.shown[0].onUserInterfaceThread);
    EXPECT_EQ(dialog.shown[0].owner, &mainWidget);
    EXPECT_TRUE(dialog.shown[0].options.pageRange);
    EXPECT_EQ(dialog.shown[0].options.maxPage, 4);
    ASSERT_EQ(PdfPages(pdf), 4);
    for (int page = 1; page <= 4; ++page)
        EXPECT_NE(PdfPageText(pdf, page).find("Full UDS File Report"), std::string::npos) << page;
    const std::string last = PdfPageText(pdf, 4);
    EXPECT_NE(last.find("570.000000"), std::string::npos);
    EXPECT_EQ(last.find("-99.000000"), std::string::npos);

    // Cancel starts nothing.
    std::filesystem::remove(pdf);
    dialog.answer = false;
    UdsReport other;
    other.SetSignal(Channel(5));
    other.PrintInThread();
    UdsReport::WaitForPrintThreads();
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// With no thread to be had, the threaded print prints the whole report on the calling thread,
// untold, as on a thread of its own.
TEST_F(UdsReportPrinting, ThreadedPrintWithNoThreadToBeHadPrintsHere) {
    print::testing::ScriptedPrintDialog dialog;
    const std::string pdf = (PrintFolder() / "uds-full-report-no-thread.pdf").string();
    std::filesystem::remove(pdf);
    dialog.outputFile = pdf;
    UdsReport report;
    report.SetSignal(Channel(570));
    report.SetMode(UdsReport::Full);
    {
        const testsupport::NoThreads noThreads;
        report.PrintInThread();
        EXPECT_GE(noThreads.Refused(), 1) << "the print asked for no thread";
    }
    UdsReport::WaitForPrintThreads();
    ui::testing::ProcessEvents();
    EXPECT_TRUE(desktop().messages.empty()) << desktop().messages[0].text;
    ASSERT_EQ(PdfPages(pdf), 4);
    EXPECT_NE(PdfPageText(pdf, 4).find("570.000000"), std::string::npos);
}

// A print to a file replaces the file only when the whole job was written. A refused page, a
// refused end, a disk that fills and a rename that fails each leave the old PDF as it was and no
// temporary file beside it, and an error box names the file; printed directly or from the print
// thread, whose failure is told on the user-interface thread.
TEST_F(UdsReportPrinting, AFailedPrintToAFileKeepsTheOldFileAndSaysWhich) {
    testsupport::TempDir folder;
    const std::filesystem::path pdf = folder.path() / "report.pdf";
    print::testing::ScriptedPrintDialog dialog;
    dialog.outputFile = pdf.string();
    UdsReport report;
    report.SetSignal(Channel(570));
    report.SetMode(UdsReport::Full);
    report.Print();
    ASSERT_EQ(PdfPages(pdf.string()), 4);
    const std::string old = testsupport::FileBytes(pdf);
    EXPECT_EQ(testsupport::FolderEntries(folder.path()), std::vector<std::string>{"report.pdf"});

    // The next print holds other values.
    report.SetSignal(Channel(570, 5000.0));
    auto print = [&report](bool threaded) {
        if (threaded) {
            report.PrintInThread();
            UdsReport::WaitForPrintThreads();
        } else {
            report.Print();
        }
    };
    for (const bool threaded : {false, true})
        for (const auto& fault : testsupport::kPrintFaults) {
            SCOPED_TRACE(std::string(fault.name) + (threaded ? ", threaded" : ", direct"));
            desktop().messages.clear();
            {
                testsupport::PrintFault meet(fault.kind);
                print(threaded);
            }
            ui::testing::ProcessEvents();
            testsupport::ExpectFailedPrintKept(pdf, old, desktop().messages);
        }

    // Memory that runs out while the job prints is told as the other failures are, naming the file.
    print::SetPrintFault([](print::PrintStep step, const std::string&) -> bool {
        if (step == print::PrintStep::NewPage) throw std::bad_alloc();
        return true;
    });
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded ? "memory runs out, threaded" : "memory runs out, direct");
        desktop().messages.clear();
        print(threaded);
        ui::testing::ProcessEvents();
        testsupport::ExpectFailedPrintKept(pdf, old, desktop().messages);
        ASSERT_EQ(desktop().messages.size(), 1u);
        EXPECT_EQ(desktop().messages[0].text, "Failure to print to file: " + pdf.string() + " (Cannot allocate memory).");
    }
    print::SetPrintFault({});

    // Without a fault the new report takes the old one's place, whole.
    desktop().messages.clear();
    report.PrintInThread();
    UdsReport::WaitForPrintThreads();
    ui::testing::ProcessEvents();
    EXPECT_TRUE(desktop().messages.empty());
    ASSERT_EQ(PdfPages(pdf.string()), 4);
    EXPECT_NE(PdfPageText(pdf.string(), 2).find("5000.000000"), std::string::npos);
    EXPECT_EQ(testsupport::FolderEntries(folder.path()), std::vector<std::string>{"report.pdf"});
}

// A job sent to a printer that cannot take it is told, printed directly or from the print thread.
TEST_F(UdsReportPrinting, AJobAPrinterRefusesIsTold) {
    print::testing::ScriptedPrintDialog dialog;
    dialog.choose = [](QPrinter& printer) {
        printer.setOutputFileName({});
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(QStringLiteral("Torvel Test Printer"));
    };
    UdsReport report;
    report.SetSignal(Channel(10));
    report.Print();
    report.PrintInThread();
    UdsReport::WaitForPrintThreads();
    ui::testing::ProcessEvents();
    ASSERT_EQ(desktop().messages.size(), 2u);
    for (const auto& message : desktop().messages) {
        EXPECT_EQ(message.text, "Failure to print to the printer (the printer cannot be opened).");
        EXPECT_EQ(message.Icon(), ui::MB_ICONERROR);
    }
}

TEST_F(UdsReportPrinting, PagesRenderedForAPersonToLookAt) {
    auto channel = Channel(570, -3.0);
    channel->SetVehicle1Make("ARDEN");
    channel->SetVehicle1Year(2019);
    channel->SetDesc("HEAD ANGULAR RATE X");
    UdsReport report;
    report.SetSignal(channel);
    report.SetMode(UdsReport::Full);
    const int dpi = 100;
    for (int page : {1, 2}) {
        QImage image(8 * dpi, static_cast<int>(10.5 * dpi), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            print::CQtDC dc(painter, dpi, dpi, image.width(), image.height());
            print::CPrintInfo info{print::PrintableRect(dc), static_cast<unsigned>(page)};
            CPage on(&info, &dc, print::MM_ANISOTROPIC);
            report.DrawPage(&on, page);
        }
        const std::string name = page == 1 ? "uds-report-page1.png" : "uds-report-data-page.png";
        ASSERT_TRUE(image.save(QString::fromStdString((PrintFolder() / name).string())));
        // Page 1: the File box's frame runs down its left edge; a data page has no boxes.
        EXPECT_EQ(qGray(image.pixel(0, static_cast<int>(1.7 * dpi))) < 128, page == 1) << page;
    }
}

}  // namespace
