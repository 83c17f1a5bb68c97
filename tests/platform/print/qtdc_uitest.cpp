#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/print/QtDC.h"
#include "tests/support/QtApp.h"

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
    image.fill(Qt::white);
    QPainter painter(&image);
    CQtDC dc(painter, 600, 600, 4800, 200);
    dc.SelectFont(LogFont{-83, 400, false, false, false, "Times New Roman"});
    TextMetric tm;
    dc.GetTextMetrics(tm);
    // Liberation Serif: ascent 0.891 em, descent 0.216 em.
    EXPECT_EQ(tm.tmAscent, 74);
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
    painter.end();
    int dark = 0;
    for (int y = 10; y < 102; ++y)
        for (int x = 100; x < 100 + 435; ++x) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 500);
    for (int y = 0; y < 200; ++y)
        for (int x = 560; x < 4800; x += 7) ASSERT_GT(qGray(image.pixel(x, y)), 200) << x << "," << y;
}
