/*
 * Draws one sample report page through CPage and CQtDC, first into a 600 dpi PDF and then into a
 * 150 dpi image, and checks that texts, boxes and the bitmap land at the inches they were given.
 * The PDF is read back with command line tools for its page size, fonts, word boxes and colours;
 * the image is probed at single pixels. A painter has to end before its output is read, so the
 * drawing sits in a block of its own. A last test draws past the edges of a two-page preview and
 * looks for ink beside the paper.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "platform/print/PreviewFrame.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/PrinterSettings.h"
#include "platform/print/QtDC.h"
#include "reports/Page.h"
#include "reports/PrintTable.h"
#include "tests/support/PdfTools.h"
#include "tests/support/PreviewPages.h"
#include "tests/support/TempDir.h"
#include "tests/support/Testing.h"

using namespace print;
using testsupport::RunTool;
using testsupport::Word;
using testsupport::Words;

namespace {

// Gives the low `bytes` bytes of v, lowest first, as bitmap headers store numbers: Le(70, 4) is 46
// 00 00 00. At most 4, since shifting a 32-bit value by 32 or more is undefined.
std::string Le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

// A 4 x 4 bitmap of 4 bits per pixel with four colours in stripes.
std::string StripesBitmap() {
    // 4 + 4 + 4 + 2 + 2 + 16 + 4 + 4 bytes make the 40 that the header states for itself. The 4
    // after the zeros is the number of palette entries.
    std::string info = Le(40, 4) + Le(4, 4) + Le(4, 4) + Le(1, 2) + Le(4, 2) + std::string(16, '\0') + Le(4, 4) + Le(0, 4);
    // Entries are blue, green, red and a spare byte, so the first one is red. The length 16 has to
    // be passed, as the string would otherwise end at its first zero byte.
    const std::string palette = std::string("\0\0\xc0\0\0\xc0\0\0\xc0\0\0\0\x40\x40\x40\0", 16);
    std::string bits;
    // One hex digit per pixel gives palette entries 0, 1, 2, 3 from left to right; the two zero
    // bytes fill the row up to a multiple of four, as the format requires.
    for (int row = 0; row < 4; ++row) bits += std::string("\x01\x23\0\0", 4);
    const std::string rest = info + palette + bits;
    return "BM" + Le(static_cast<std::uint32_t>(14 + rest.size()), 4) + Le(0, 4) + Le(14 + 40 + 16, 4) + rest;
}

// A page laid out as the channel report lays out its first page.
void DrawSample(CPage& page, const std::string& bitmap) {
    page.Print(Inches(0.0), Inches(0.0), PT_CENTER | PT_BOLD, 16, "%s", "UDS File Specification Report");
    page.Print(Inches(0.5), Inches(0.0), PT_CENTER | PT_BOLD, 16, "%s", "Test Number: 12345        Curve Number: 7");
    // Arguments go top, left, bottom, right. CreateRegion gives nullptr for a box off the page;
    // its texts are then left out and the searches for their words fail.
    if (CPrintRegion* file = page.CreateRegion(Inches(1.0), Inches(0.0), Inches(2.4), Inches(1.6))) {
        file->DrawFrame();
        // The title moves the region's inner top below its band, so it has to come before the
        // rows, which count from there.
        file->PrintTitle("File", 15, PT_CENTER | PT_SHADE | PT_BOLD, 0);
        page.SetSpacing(1.5);
        Inches row = page.Print(file, Inches(0.0), Inches(0.01), PT_SINGLELINE, 12, "%s", "Version:  Alpha");
        row = page.Print(file, row, Inches(0.01), PT_SINGLELINE, 12, "%s%s", "Form: ", "Y");
        page.Print(file, row, Inches(0.01), PT_SINGLELINE, 12, "%s", "Number Format: IEEE");
    }
    if (CPrintRegion* test = page.CreateRegion(Inches(1.0), Inches(1.8), Inches(2.4), Inches(8.0))) {
        test->DrawFrame();
        test->PrintTitle("Test", 15, PT_CENTER | PT_SHADE | PT_BOLD, 0);
        page.SetSpacing(1.0);
        const Inches row = page.Print(test, Inches(0.0), Inches(0.01), PT_SINGLELINE, 12, "%s", "Source: Kelvrane");
        // Row 0.0 again, not `row`: this text shares the line with Source, 2.7 inches into the
        // box.
        page.Print(test, Inches(0.0), Inches(2.7), PT_SINGLELINE, 12, "Test Number: %d", 12345);
        page.Print(test, row, Inches(0.01), PT_SINGLELINE, 12, "Closing Speed: %g(kph)", 56.3);
    }
    page.SetFontName("Arial");
    page.CheckBox("Marked", 1, Inches(2.6), Inches(0.2), 12, 0, 1, 0, PT_SINGLELINE);
    page.CheckBox("Filled", 1, Inches(2.6), Inches(2.2), 12, 1, 1, SHADE_BLACK, PT_SINGLELINE);
    page.Box(Inches(2.6), Inches(4.2), Inches(2.9), Inches(5.2), 1, SHADE_LIGHTGRAY, 0);
    page.Line(Inches(2.75), Inches(5.4), Inches(2.75), Inches(8.0), 1, PEN_DASH);
    page.PrintInRect(Inches(3.1), Inches(0.0), Inches(3.6), Inches(8.0), PT_RIGHT | PT_SINGLELINE, 12,
                     std::string("Right & aligned"));
    page.PrintBitmap(Inches(3.1), Inches(0.2), Inches(3.6), Inches(0.7), bitmap);
    page.SetFontName("Times New Roman");

    TableHeader table;
    table.inInches = 1;
    table.equalWidths = 0;
    table.pointSize = 15;
    table.columns = 4;
    table.rows = 3;
    table.top = 3.8;
    table.right = 8.0;
    // They add up to 8.0, the table's right edge, so the last column needs no fitting.
    const double widths[4] = {3.3, 1.9, 1.5, 1.3};
    for (int i = 0; i < 4; ++i) {
        table.column[static_cast<std::size_t>(i)].width = widths[i];
        table.column[static_cast<std::size_t>(i)].heading = " ";
    }
    table.column[0].heading = "Curve: 7";
    // Has to run before the cells: PrintCell needs the layout set up here and prints nothing
    // without it. Cell rows count from 0 below the heading, so row 2 is the last of three.
    page.Table(table);
    page.PrintCell(table, 0, 0, 12, 0, "%s", "Status: OK");
    page.PrintCell(table, 0, 3, 12, 0, "%s", "Location: LEFT");
    page.PrintCell(table, 2, 1, 12, 0, "Number of Points: %d", 10000);

    page.Print(Inches(10.3), Inches(0.0), PT_CENTER, 12, "Page: %d", 1);
    page.Print(Inches(10.3), Inches(0.0), 0, 12, "Date: %s", "3/5/2024");
}

}  // namespace

TEST(PrintedPage, PdfAtPrinterResolutionPlacesTextsAtTheirInches) {
    ui::testing::EnsureApplication();
    testsupport::TempDir dir;
    const std::string bitmap = dir.write("stripes.bmp", StripesBitmap());
    const std::filesystem::path out = std::filesystem::path(TORVEL_BINARY_DIR) / "print";
    std::filesystem::create_directories(out);
    const std::string pdf = (out / "sample-page.pdf").string();
    {
        QPdfWriter writer(QString::fromStdString(pdf));
        writer.setResolution(600);
        writer.setPageLayout(ProgramPage(QPageSize(QPageSize::Letter)));
        QPainter painter(&writer);
        CQtDC dc(painter);
        ASSERT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
        ASSERT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
        ASSERT_EQ(dc.GetDeviceCaps(HORZRES), 4800);  // 8 x 10.5 inches inside the margins
        ASSERT_EQ(dc.GetDeviceCaps(VERTRES), 6300);
        CPrintInfo info{PrintableRect(dc), 1};
        // Mode 8 divides the printable area into 1000 units each way, here 4.8 pixels across and
        // 6.3 down.
        CPage page(&info, &dc, 8);
        DrawSample(page, bitmap);
    }
    const std::string pdfinfo = RunTool("pdfinfo '" + pdf + "'");
    EXPECT_TRUE(std::regex_search(pdfinfo, std::regex("Page size: +612 x 792 pts \\(letter\\)"))) << pdfinfo;
    EXPECT_TRUE(std::regex_search(pdfinfo, std::regex("Pages: +1\n"))) << pdfinfo;
    const std::string fonts = RunTool("pdffonts '" + pdf + "'");
    EXPECT_NE(fonts.find("LiberationSerif-Bold"), std::string::npos) << fonts;
    // The blank after the name keeps LiberationSerif-Bold from matching.
    EXPECT_NE(fonts.find("LiberationSerif "), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;

    const auto words = Words(pdf);
    ASSERT_FALSE(words.empty()) << "pdftotext found no text";
    // Word boxes are in points from the sheet's corner, page positions in inches from the
    // printable area, so these 18 points are added throughout.
    const double margin = 0.25 * 72;
    // The word's box; the first one that starts right of minX and below minY.
    auto find = [&](const std::string& w, double minX = 0, double minY = 0) {
        const auto [from, to] = words.equal_range(w);
        for (auto it = from; it != to; ++it)
            if (it->second.xMin >= minX && it->second.yMin >= minY) return it->second;
        // A lambda that returns a value cannot use ASSERT; the box of -1 lets the test go on to
        // its other checks.
        ADD_FAILURE() << "no word " << w;
        return Word{-1, -1, -1, -1};
    };
    // Left-aligned texts start at their column; the line's top is at its row.
    const Word date = find("Date:");
    EXPECT_NEAR(date.xMin, margin, 1.0);
    EXPECT_NEAR(date.yMin, margin + 10.3 * 72, 1.5);
    const Word source = find("Source:");
    EXPECT_NEAR(source.xMin, margin + (1.8 + 0.01) * 72, 1.5);
    const Word version = find("Version:");
    EXPECT_NEAR(version.xMin, margin + 0.01 * 72, 1.5);
    EXPECT_GT(version.yMin, margin + 1.0 * 72 + 15);  // below the title band
    const Word form = find("Form:");
    // A line of 12 points (1.107 em in Liberation Serif) and the extra spacing of 1.5: 7 units.
    EXPECT_NEAR(form.yMin - version.yMin, 12.0 * 1.107 + 7 * 10.5 / 1000 * 72, 1.0);
    // The page heading and the box title also contain "Test". Both stand higher than the Version
    // line, which is level with the wanted text, so the limit on y rules them out.
    const Word number = find("Test", margin + 1.8 * 72, version.yMin - 1);
    EXPECT_NEAR(number.xMin, margin + (1.8 + 2.7) * 72, 1.5);
    // Centred texts are centred on the printable width.
    const Word page = find("Page:");
    // "1" is a whole word only in "Page: 1". The middle of the two words should be at 18 + 288 =
    // 306 points.
    const Word one = find("1");
    EXPECT_NEAR((page.xMin + one.xMax) / 2, margin + 4.0 * 72, 1.5);
    const Word title = find("UDS");
    EXPECT_NEAR(title.yMin, margin, 1.0);
    // A right-aligned text ends at the right edge.
    EXPECT_NEAR(find("aligned").xMax, margin + 8.0 * 72, 1.5);
    EXPECT_NEAR(find("Right").yMin, margin + 3.1 * 72, 1.5);
    // Table cells: inset in their column, below the heading row.
    EXPECT_NEAR(find("Location:").xMin, margin + (3.3 + 1.9 + 1.5) * 72 + 2 * 8.0 / 1000 * 72, 1.5);
    const Word heading = find("Curve:");
    // The page heading has a "7" too, so the search starts at the table heading's own height.
    EXPECT_NEAR((heading.xMin + find("7", 0, heading.yMin - 1).xMax) / 2, margin + 3.3 / 2 * 72, 2.0);
    EXPECT_GT(find("Status:").yMin, heading.yMax);

    // The bitmap keeps its colours in the PDF: its first stripe is red.
    const std::string png = (out / "sample-page-pdf").string();
    // pdftoppm adds ".png" itself, and -singlefile keeps a page number out of the name. The stem
    // ends in -pdf, so the picture does not overwrite sample-page.png from the next test.
    RunTool("pdftoppm -r 100 -singlefile -png '" + pdf + "' '" + png + "'");
    QImage rendered(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(rendered.isNull());
    // Three pixels inside the bitmap's left edge and halfway down it: x = 45 + 3, y = 360 at 100
    // dpi. A stripe is 0.5 / 4 inch, about 12 pixels, wide.
    const QRgb stripe = rendered.pixel(static_cast<int>((0.25 + 0.2) * 100) + 3, static_cast<int>((0.25 + 3.35) * 100));
    EXPECT_GT(qRed(stripe), 150);
    EXPECT_LT(qGreen(stripe), 60);
    EXPECT_LT(qBlue(stripe), 60);
}

TEST(PrintedPage, RenderedToAnImageForAPersonToLookAt) {
    ui::testing::EnsureApplication();
    testsupport::TempDir dir;
    const std::string bitmap = dir.write("stripes.bmp", StripesBitmap());
    const int dpi = 150;
    QImage image(8 * dpi, static_cast<int>(10.5 * dpi), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        // The image holds the printable area alone, 1200 x 1575 pixels, so no margin is added to
        // the positions below.
        CQtDC dc(painter, dpi, dpi, image.width(), image.height());
        CPrintInfo info{PrintableRect(dc), 1};
        CPage page(&info, &dc, 8);
        DrawSample(page, bitmap);
    }
    const std::filesystem::path out = std::filesystem::path(TORVEL_BINARY_DIR) / "print";
    std::filesystem::create_directories(out);
    ASSERT_TRUE(image.save(QString::fromStdString((out / "sample-page.png").string())));

    // The frame of the "File" box runs along its left edge, the bitmap's stripes are coloured.
    EXPECT_LT(qGray(image.pixel(0, dpi + 40)), 128);
    EXPECT_GT(qGray(image.pixel(2, dpi + 40)), 200);
    const QRgb stripe = image.pixel(static_cast<int>(0.2 * dpi) + 5, static_cast<int>(3.35 * dpi));
    EXPECT_GT(qRed(stripe), 150);
    EXPECT_LT(qGreen(stripe), 80);
    // The light gray box is filled light gray.
    const QRgb gray = image.pixel(static_cast<int>(4.7 * dpi), static_cast<int>(2.75 * dpi));
    EXPECT_EQ(qGray(gray), 192);
}

// A preview shows only what the paper holds: texts, lines and boxes drawn past the sheet's edges,
// on the first page and on the next, leave nothing beside the page, and their parts on it stay.
TEST(PrintedPage, APreviewShowsNothingDrawnPastTheSheet) {
    ui::testing::EnsureApplication();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(ProgramPage(QPageSize(QPageSize::A5)));
    CPreviewFrame frame(
        [](QPrinter& on) {
            QPainter painter(&on);
            for (int n = 1; n <= 2; ++n) {
                // Only between pages; a call before the first would leave an empty page in front
                // and make three.
                if (n > 1) on.newPage();
                CQtDC dc(painter);
                const int w = dc.GetDeviceCaps(HORZRES), h = dc.GetDeviceCaps(VERTRES);
                const int inch = dc.GetDeviceCaps(LOGPIXELSX);
                dc.SelectStockBrush(GRAY_BRUSH);
                dc.Rectangle(w - inch, h - inch, w + 3 * inch, h + 3 * inch);  // past the right and bottom
                const Point line[] = {{inch, inch}, {-3 * inch, -3 * inch}};  // past the left and top
                dc.Polyline(line, 2);
                dc.SelectFont(LogFont{-inch, 400, false, false, false, "Arial"});
                // The rectangle only gives the starting corner; being empty, it would hide the
                // text without DT_NOCLIP.
                Rect text{w / 2, h - inch / 2, 0, 0};  // runs past the right and below the bottom
                dc.DrawText("WWWWWWWWWWWWWWWWWWWWWWWW", text, DT_SINGLELINE | DT_NOCLIP);
            }
        },
        {}, std::move(printer));
    const testsupport::PreviewPages pages(frame.PreviewWidget(), frame.Page());
    ASSERT_EQ(pages.Count(), 2);
    for (int n = 1; n <= 2; ++n) {
        EXPECT_EQ(pages.InkAroundPaper(n, 30), 0) << "page " << n;
        // The box's part on the page, half an inch inside its printable area's corner, is gray.
        const QImage image = pages.Image(n, 30);
        const int corner = static_cast<int>((0.25 + 0.5) * 30);
        // 22 pixels from the sheet's corner lies between the printable edge at 7.5 and the box's
        // inner corner at 37.5.
        EXPECT_EQ(qGray(image.pixel(image.width() - corner, image.height() - corner)), 128) << "page " << n;
    }
}
