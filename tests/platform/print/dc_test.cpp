/*
 * Pins down the arithmetic of a device context by drawing on a recording one and reading its
 * records back in device pixels. Tests that map or draw build their own page, so no mapping, font
 * or pen carries over. Where 1000 logical units span the 4800 x 6300 page, the factors are 4.8
 * across and 6.3 down; they differ, so swapped axes would show.
 */
#include <gtest/gtest.h>

#include "tests/support/RecordingDC.h"

using namespace print;

namespace {

// A 600 dpi page of 8 x 10.5 inches.
CRecordingDC Page600() { return CRecordingDC(600, 600, 4800, 6300); }

}  // namespace

TEST(DeviceContext, MulDivRoundsHalfAwayFromZero) {
    EXPECT_EQ(MulDiv(10, 600, 72), 83);
    EXPECT_EQ(MulDiv(-10, 600, 72), -83);
    // 1.5 goes to 2 and -1.5 to -2, whereas LPtoDP in the next test takes -1.5 to -1.
    EXPECT_EQ(MulDiv(1, 3, 2), 2);
    EXPECT_EQ(MulDiv(-1, 3, 2), -2);
    EXPECT_EQ(MulDiv(5, 1, 0), -1);
}

TEST(DeviceContext, AnisotropicConversionRoundsToNearestHalfUp) {
    CRecordingDC dc = Page600();
    // SetMapMode returns the mode in force before the call, MM_TEXT on a new page; 0 is left to
    // mean a refusal.
    EXPECT_EQ(dc.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(4800, 6300);
    Point p[3] = {{1, 1}, {3, 3}, {1000, 1000}};
    dc.LPtoDP(p, 3);
    EXPECT_EQ(p[0], (Point{5, 6}));  // 4.8 and 6.3
    EXPECT_EQ(p[1], (Point{14, 19}));  // 14.4 and 18.9
    EXPECT_EQ(p[2], (Point{4800, 6300}));
    Rect r{5, 6, 322, 733};
    dc.DPtoLP(r);
    EXPECT_EQ(r, (Rect{1, 1, 67, 116}));  // 67.08 and 116.35

    // Exact halves go up, also below zero.
    dc.SetWindowExt(2, 2);
    dc.SetViewportExt(3, 3);
    // The factor is 3/2: 1 gives 1.5 and so 2, -1 gives -1.5 and so -1, -3 gives -4.5 and so -4.
    Point h[2] = {{1, -1}, {-3, 3}};
    dc.LPtoDP(h, 2);
    EXPECT_EQ(h[0], (Point{2, -1}));
    EXPECT_EQ(h[1], (Point{-4, 5}));

    // Back to device units: extents are reset, origins kept.
    dc.SetViewportOrg(10, 20);
    dc.SetMapMode(MM_TEXT);
    Point q{7, 7};
    dc.LPtoDP(&q, 1);
    // With the 3/2 scale gone only the origin is added: 7 + 10 and 7 + 20.
    EXPECT_EQ(q, (Point{17, 27}));
    EXPECT_EQ(dc.SetMapMode(3), 0);  // an unknown mode is refused
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
}

TEST(DeviceContext, RestoreDCBringsBackMappingFontPenAndColour) {
    CRecordingDC dc = Page600();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(4800, 6300);
    // The mapping is set before the save and the rest is changed after it, so the restore has to
    // undo the new mode, font, pen and colour together.
    const int level = dc.SaveDC();
    dc.SetMapMode(MM_TEXT);
    dc.SelectFont(LogFont{-50, 700, false, false, false, "Times New Roman"});
    dc.SelectPen(Pen{PS_DASH, 3, 0});
    dc.SetTextColor(RGB(255, 255, 255));
    EXPECT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    TextMetric tm;
    dc.GetTextMetrics(tm);
    // The default font (10 points, 83 pixels) in logical units: 103 / 6.3 and 83 / 4.8.
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmMaxCharWidth, 17);
    EXPECT_FALSE(dc.RestoreDC(-1));  // nothing saved any more
}

TEST(DeviceContext, PenWidthIsLogicalAndScaledHorizontally) {
    CRecordingDC dc = Page600();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(4800, 6300);
    const Point line[2] = {{0, 0}, {100, 100}};
    // Width 0 still draws one pixel. The others take the horizontal factor: 1 gives 4.8 and so 5,
    // 2 gives 9.6 and so 10; the vertical factor would give 6 and 13.
    for (const auto& [width, device] : std::vector<std::pair<int, int>>{{0, 1}, {1, 5}, {2, 10}}) {
        dc.SelectPen(Pen{PS_DOT, width, 0});
        dc.Polyline(line, 2);
        const auto rec = dc.Records().back();
        EXPECT_EQ(rec.penWidth, device) << width;
        EXPECT_EQ(rec.penStyle, PS_DOT);
        EXPECT_EQ(rec.points, (std::vector<Point>{{0, 0}, {480, 630}}));
    }
}

TEST(DeviceContext, DrawTextWrapsAlignsAndMeasuresLikeWindows) {
    CRecordingDC dc = Page600();
    dc.SelectFont(LogFont{-20, 400, false, false, false, "Arial"});  // 10 px per character, lines of 25
    struct Case {
        const char* name;
        std::string text;
        unsigned format;
        std::vector<std::pair<std::string, Point>> lines;
        Rect calc;
    };
    const Rect box{100, 200, 200, 300};  // 10 characters wide
    // "aaaa bbbb" is 90 pixels wide, so centring moves it by (100 - 90) / 2 = 5 and "cccc" by 30;
    // "abc" set right starts at 200 - 30 = 170. Vertical centring gives (100 - 25) / 2 = 37.5, cut
    // to 37. The tab puts "b" in column 8, at 100 + 80. `calc` keeps the left and top of the box
    // whatever the alignment, and its right side may pass the box, as with 15 characters on one
    // line: 100 + 150 = 250.
    const std::vector<Case> cases = {
        {"word break", "aaaa bbbb cccc", DT_WORDBREAK, {{"aaaa bbbb", {100, 200}}, {"cccc", {100, 225}}},
         {100, 200, 190, 250}},
        {"long word stays whole", "abcdefghijklmno xy", DT_WORDBREAK, {{"abcdefghijklmno", {100, 200}}, {"xy", {100, 225}}},
         {100, 200, 250, 250}},
        {"line ends", "ab\r\ncd\nef", DT_WORDBREAK, {{"ab", {100, 200}}, {"cd", {100, 225}}, {"ef", {100, 250}}},
         {100, 200, 120, 275}},
        {"centred lines", "aaaa bbbb cccc", DT_WORDBREAK | DT_CENTER,
         {{"aaaa bbbb", {105, 200}}, {"cccc", {130, 225}}}, {100, 200, 190, 250}},
        {"right", "abc", DT_SINGLELINE | DT_RIGHT, {{"abc", {170, 200}}}, {100, 200, 130, 225}},
        {"single line centred vertically", "abc def ghi jkl", DT_SINGLELINE | DT_VCENTER,
         {{"abc def ghi jkl", {100, 237}}}, {100, 200, 250, 225}},
        {"vertical centring needs a single line", "abc", DT_WORDBREAK | DT_VCENTER, {{"abc", {100, 200}}},
         {100, 200, 130, 225}},
        {"tabs expanded to 8 characters", "a\tb", DT_SINGLELINE | DT_EXPANDTABS, {{"a", {100, 200}}, {"b", {180, 200}}},
         {100, 200, 190, 225}},
        {"no prefix processing", "&File", DT_SINGLELINE | DT_NOPREFIX, {{"&File", {100, 200}}}, {100, 200, 150, 225}},
    };
    for (const auto& c : cases) {
        dc.Clear();
        Rect r = box;
        const int height = dc.DrawText(c.text, r, c.format);
        // The rectangle goes in by reference but may change only under DT_CALCRECT.
        EXPECT_EQ(r, box) << c.name;
        const auto texts = dc.Records(DrawRecord::Text);
        ASSERT_EQ(texts.size(), c.lines.size()) << c.name;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.lines[i].first) << c.name;
            EXPECT_EQ((Point{texts[i].x, texts[i].top}), c.lines[i].second) << c.name;
            EXPECT_TRUE(texts[i].clipped) << c.name;
            EXPECT_EQ(texts[i].clip, box) << c.name;
        }
        // The result is the height of the text alone: 25 for the vertically centred line, without
        // the 37 pixels above it.
        EXPECT_EQ(height, c.calc.bottom - c.calc.top) << c.name;
        Rect calc = box;
        dc.Clear();
        dc.DrawText(c.text, calc, c.format | DT_CALCRECT);
        EXPECT_EQ(calc, c.calc) << c.name;
        EXPECT_TRUE(dc.Records().empty()) << c.name;
    }
}

TEST(DeviceContext, DrawTextWithoutClippingAndEmptyText) {
    CRecordingDC dc = Page600();
    dc.SelectFont(LogFont{-20, 400, false, false, false, "Arial"});
    Rect r{0, 0, 30, 10};
    // Six characters need 60 pixels and the rectangle has 30, so the text does run over the edge.
    dc.DrawText("abcdef", r, DT_SINGLELINE | DT_NOCLIP);
    ASSERT_EQ(dc.Records().size(), 1u);
    EXPECT_FALSE(dc.Records()[0].clipped);

    dc.Clear();
    Rect e{5, 5, 50, 50};
    EXPECT_EQ(dc.DrawText("", e, DT_WORDBREAK), 0);
    EXPECT_TRUE(dc.Records().empty());
    Rect calc{5, 5, 50, 50};
    dc.DrawText("", calc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(calc, (Rect{5, 5, 5, 5}));
    calc = {5, 5, 50, 50};
    // Empty text has no lines when wrapped but still one as a single line, hence a height of 25
    // and a bottom of 5 + 25 = 30.
    dc.DrawText("", calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(calc, (Rect{5, 5, 5, 30}));
}

TEST(DeviceContext, RectangleLeavesOutRightAndBottomEdges) {
    CRecordingDC dc = Page600();
    dc.SelectStockBrush(LTGRAY_BRUSH);
    dc.Rectangle(10, 20, 30, 40);
    const auto rec = dc.Records().back();
    EXPECT_EQ(rec.kind, DrawRecord::Polygon);
    EXPECT_EQ(rec.brush, LTGRAY_BRUSH);
    // The corners are the last pixels drawn: right 30 and bottom 40 become 29 and 39.
    EXPECT_EQ(rec.points, (std::vector<Point>{{10, 20}, {29, 20}, {29, 39}, {10, 39}}));
}
