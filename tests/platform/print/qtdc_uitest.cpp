/*
 * Checks that a GDI-style device context drawing through a QPainter picks fonts, measures, draws
 * and reports page sizes as expected. Each test starts the GUI application first, because Qt needs
 * it for fonts, then opens a painter on an image or a PDF printer and wraps the context around it.
 * Where text is measured or drawn, a font is selected beforehand, and DT_CALCRECT hands the
 * measured box back through the caller's rectangle.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "platform/print/PrinterSettings.h"
#include "platform/print/QtDC.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"

using namespace print;

TEST(QtDeviceContext, WindowsFacesResolveToTheirMetricCompatibleStandIns) {
    testsupport::GuiApp();
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    CQtDC dc(painter, 600, 600, 100, 100);
    LogFont f;
    f.height = -83;
    for (const auto& [face, used] : std::vector<std::pair<std::string, std::string>>{
             {"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"}}) {
        f.faceName = face;
        f.weight = 400;
        EXPECT_EQ(dc.FaceUsed(f), used) << face;
        f.weight = 700;
        EXPECT_EQ(dc.FaceUsed(f), used) << face;
    }
}

TEST(QtDeviceContext, MetricsOfTheLiberationFacesAtPrinterResolution) {
    testsupport::GuiApp();
    QImage image(4800, 200, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the ink counts below need this known white
    // background.
    image.fill(Qt::white);
    QPainter painter(&image);
    CQtDC dc(painter, 600, 600, 4800, 200);
    dc.SelectFont(LogFont{-83, 400, false, false, false, "Times New Roman"});
    TextMetric tm;
    dc.GetTextMetrics(tm);
    // Liberation Serif: ascent 0.891 em, descent 0.216 em.
    EXPECT_EQ(tm.tmAscent, 74);
    // With an em of 83 pixels, 0.891 * 83 = 73.95 rounds to 74 and 0.216 * 83 = 17.93 to 18, which
    // add up to the height of 92.
    EXPECT_EQ(tm.tmDescent, 18);
    EXPECT_EQ(tm.tmHeight, 92);
    // The measured box: anchored at the left, as wide as the text, one line high.
    Rect r{100, 10, 4000, 190};
    dc.DrawText("Test Number", r, DT_SINGLELINE | DT_CENTER | DT_CALCRECT);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.bottom, 10 + 92);
    // "Test Number" in Times New Roman advances 5.249 em.
    EXPECT_NEAR(r.right - r.left, 5.249 * 83, 3);

    // Drawing in device pixels: ink appears inside the text's box.
    Rect d{100, 10, 4000, 190};
    dc.DrawText("Test Number", d, DT_SINGLELINE | DT_NOCLIP);
    // Painting has to end before the image's pixels are read back.
    painter.end();
    int dark = 0;
    for (int y = 10; y < 102; ++y)
        for (int x = 100; x < 100 + 435; ++x) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 500);
    // The text ends near 100 + 436 = 536, so everything from 560 on must stay white; centred in
    // the rectangle it would start near 1832 and fail here. Every seventh column is sampled.
    for (int y = 0; y < 200; ++y)
        for (int x = 560; x < 4800; x += 7) ASSERT_GT(qGray(image.pixel(x, y)), 200) << x << "," << y;
}

TEST(QtDeviceContext, ProgramPageOnLetterHasQuarterInchMargins) {
    testsupport::GuiApp();
    testsupport::TempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.dir() + "job.pdf"));
    // The layout is set before the painter begins on the printer, so the context sees its final
    // page area.
    printer.setPageLayout(ProgramPage(QPageSize(QPageSize::Letter)));
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    QPainter painter(&printer);
    CQtDC dc(painter);
    const int dpi = dc.GetDeviceCaps(LOGPIXELSX);
    EXPECT_GE(dpi, 300);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), dpi);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 8 * dpi);
    // Letter is 8.5 by 11 inches, less a quarter inch on each side: 8 by 10.5. Multiplying by 21
    // before halving keeps the half inch, so 600 dpi gives 6300.
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), dpi * 21 / 2);
}

TEST(QtDeviceContext, TextsAreDecodedFromWindows1252) {
    testsupport::GuiApp();
    QImage image(400, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    CQtDC dc(painter, 96, 96, 400, 100);
    dc.SelectFont(LogFont{-40, 400, false, false, false, "Arial"});
    // e acute and the euro sign of Windows-1252 are one character each, as wide as their glyphs.
    Rect cafe{0, 0, 400, 100}, plain{0, 0, 400, 100}, euro{0, 0, 400, 100}, e{0, 0, 400, 100};
    dc.DrawText("Caf\xe9", cafe, DT_SINGLELINE | DT_CALCRECT);
    dc.DrawText("Cafe", plain, DT_SINGLELINE | DT_CALCRECT);
    dc.DrawText("\x80", euro, DT_SINGLELINE | DT_CALCRECT);
    dc.DrawText("e", e, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(cafe.right, plain.right);
    EXPECT_EQ(euro.right, e.right);  // 0.556 em in Liberation Sans, as is "e"
    // Two empty measurements would also be equal, so the width must be positive too.
    EXPECT_GT(euro.right, 0);
}
