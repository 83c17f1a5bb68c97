/*
 * Prints on a page backed by a recording device and compares the recorded texts, polygons and
 * lines with positions worked out by hand. Coordinates start as page units or inches, are
 * converted to device pixels for drawing, and the resulting text edges are converted back to units
 * for the return values and the next column. Much of the page's state outlives a call: flags,
 * size, limits, spacing and the last text's edges. The order of calls within a test therefore
 * matters, and Clear drops only the records, not that state.
 */
#include <gtest/gtest.h>

#include "reports/PrintTable.h"
#include "tests/reports/support/PageFixture.h"

using namespace print;
using testsupport::CharWidth;
using testsupport::LineHeight;
using testsupport::Pixels600;
using testsupport::RecordedPage;

// The factors are truncated to whole units per inch before use: 1000 / 11 is 90.9 and becomes 90.
TEST(PageUnits, ConversionsFollowTheMappingMode) {
    // Mode 8 on 8 x 11 inches at 600 dpi: 1000 / 8 and 1000 / 11 units per inch, truncated.
    RecordedPage m8(8, 4800, 6600);
    EXPECT_EQ(m8.page.InchesToUnits(1.0, AXIS_HORZ), 125);
    EXPECT_EQ(m8.page.InchesToUnits(1.0, AXIS_VERT), 90);
    EXPECT_EQ(m8.page.InchesToUnits(1.0, 3), 90);  // any other axis is vertical
    // The way back uses the page's real size, not the truncated factor: 90 * 11 / 1000 = 0.99, so
    // a round trip from 1 inch does not return exactly 1.
    EXPECT_NEAR(m8.page.UnitsToInches(90, AXIS_VERT), 0.99, 1e-12);
    EXPECT_EQ(m8.page.InchesToUnits(0.0, AXIS_HORZ), 0);
    // Negative lengths become 0, which is why the inch forms of the limit setters need their own
    // handling of -1.
    EXPECT_EQ(m8.page.InchesToUnits(-2.0, AXIS_VERT), 0);
    EXPECT_EQ(m8.page.UnitsToInches(0, AXIS_HORZ), 0.0);
    EXPECT_EQ(m8.page.State().right, 1000);
    EXPECT_EQ(m8.page.State().pageHeight, 1000);

    // Mode 1 and any unknown mode: device pixels.
    for (int mode : {1, 0, 5}) {
        RecordedPage m1(mode, 4800, 6600);
        EXPECT_EQ(m1.dc.GetMapMode(), MM_TEXT) << mode;
        // One unit is one pixel here, so 1.5 inches at 600 dpi are 900 units.
        EXPECT_EQ(m1.page.InchesToUnits(1.5, AXIS_HORZ), 900) << mode;
        EXPECT_DOUBLE_EQ(m1.page.UnitsToInches(300, AXIS_VERT), 0.5) << mode;
        EXPECT_EQ(m1.page.State().right, 4800) << mode;
        EXPECT_EQ(m1.page.State().bottom, 6600) << mode;
    }
}

TEST(PageState, StartsWithTheDefaults) {
    RecordedPage p;
    const PrintState& s = p.page.State();
    EXPECT_EQ(s.pointSize, 10);
    EXPECT_EQ(s.textFlags, 0x420u);
    EXPECT_EQ(s.shadeFlags, 0u);
    EXPECT_EQ(s.penFlags, 0u);
    EXPECT_EQ(s.faceName, "Times New Roman");
    EXPECT_EQ(s.lastRight, 0);
    EXPECT_EQ(p.page.Spacing(), 1.0);
    EXPECT_EQ(p.page.StateDepth(), 0);
    // The return value is Units(0), not the row passed in, so it cannot be told from a row by the
    // caller.
    EXPECT_EQ(p.page.Print(Units(0), Units(0), CallbackData(1)), Units(0));  // no callback: nothing
    EXPECT_TRUE(p.dc.Records().empty());
}

TEST(PagePrint, TextAtRowAndColumnReturnsTheRowBelowIt) {
    RecordedPage p;
    // 10 points at 600 dpi are 10 * 600 / 72 = 83.3 pixels, cut to 83.
    const int px = Pixels600(10);
    ASSERT_EQ(px, 83);
    const Units next = p.page.Print(Units(100), Units(50), "A%s", "B");
    const auto texts = p.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "AB");
    // A negative font height asks for the height of the characters, not of the whole line cell.
    EXPECT_EQ(texts[0].font.height, -83);
    EXPECT_EQ(texts[0].font.weight, 400);
    EXPECT_EQ(texts[0].font.faceName, "Times New Roman");
    EXPECT_EQ(texts[0].x, p.DevX(50));
    EXPECT_EQ(texts[0].top, p.DevY(100));
    EXPECT_FALSE(texts[0].clipped);  // 0x420: no clipping
    // The line height is added in device pixels and only the sum is converted to units. Converting
    // the two parts separately could round differently.
    const int bottom = p.UnitY(p.DevY(100) + LineHeight(px));
    EXPECT_EQ(next, Units(bottom));
    EXPECT_EQ(p.page.State().textBottom, bottom);
    EXPECT_EQ(p.page.GetNextColumn(0, 0), p.UnitX(p.DevX(50) + 2 * CharWidth(px)));

    // Column -1 continues at the right edge of the last text, on the row given.
    p.page.Print(Units(200), Units(-1), "CD");
    // The column was kept in units, so the expected position goes through UnitX and back through
    // DevX, with the rounding that brings.
    EXPECT_EQ(p.Texts().back().x, p.DevX(p.UnitX(p.DevX(50) + 2 * CharWidth(px))));
    EXPECT_EQ(p.Texts().back().top, p.DevY(200));
}

TEST(PagePrint, InchFormsConvertTruncatingAndReturnInches) {
    RecordedPage p;  // 8 x 10.5 inches: 125 units per inch across, 95 down
    Inches col(1.0);
    // The column is passed by address because it is read as the start and then overwritten with
    // the right edge of the printed text.
    const Inches next = p.page.Print(Inches(0.5), &col, PT_BOLD, 12, "%d items", 3);
    const int rowUnits = p.page.InchesToUnits(0.5, AXIS_VERT);
    // 0.5 * 95 = 47.5, cut to 47.
    EXPECT_EQ(rowUnits, 47);
    const auto t = p.Texts().back();
    EXPECT_EQ(t.text, "3 items");
    EXPECT_EQ(t.top, p.DevY(47));
    EXPECT_EQ(t.x, p.DevX(125));
    EXPECT_EQ(t.font.weight, 700);
    EXPECT_EQ(t.pixelSize, Pixels600(12));
    const int bottom = p.UnitY(p.DevY(47) + LineHeight(Pixels600(12)));
    EXPECT_DOUBLE_EQ(next.value, p.page.UnitsToInches(bottom, AXIS_VERT));
    EXPECT_DOUBLE_EQ(col.value, p.page.UnitsToInches(p.page.LastColumn(), AXIS_HORZ));
    // Flags and size set by a page print stay in force.
    EXPECT_EQ(p.page.State().pointSize, 12);
    EXPECT_EQ(p.page.State().textFlags, PT_BOLD);
    // No flags or size are given, so this text takes the 12 points left by the print before it.
    p.page.Print(Inches(1.0), Inches(1.0), "again");
    EXPECT_EQ(p.Texts().back().pixelSize, Pixels600(12));
}

TEST(PagePrint, SpacingAddsRoomBelowOnlyAboveOne) {
    RecordedPage p;
    const Units plain = p.page.Print(Units(100), Units(0), "x");
    // The setter returns the spacing that was in force before the call.
    EXPECT_EQ(p.page.SetSpacing(1.5), 1.0);
    // The extra room is the point size in units times the part of the spacing above 1: 10 / 72 *
    // 95 is cut to 13, and 13 * 0.5 to 6.
    const int extra = static_cast<int>(p.page.InchesToUnits(10 / 72.0, AXIS_VERT) * 0.5);
    EXPECT_EQ(extra, 6);
    EXPECT_EQ(p.page.Print(Units(100), Units(0), "x"), Units(plain.value + extra));
    p.page.SetSpacing(0.5);
    // A spacing below 1 is stored but does not pull the next row up.
    EXPECT_EQ(p.page.Print(Units(100), Units(0), "x"), plain);
    // Zero and negative spacings are refused: the call returns the current value and leaves it in
    // place.
    EXPECT_EQ(p.page.SetSpacing(0), 0.5);
    EXPECT_EQ(p.page.SetSpacing(-2), 0.5);
    EXPECT_EQ(p.page.Spacing(), 0.5);
}

TEST(PagePrint, NothingBeyondTheLimitsAndEmptyTexts) {
    RecordedPage p;
    const Units first = p.page.Print(Units(100), Units(0), "x");
    EXPECT_EQ(p.page.SetRightLimit(Units(500)), Units(1000));
    // The text at row 100 is dropped from the records so that the checks for no records see only
    // the refused prints. Its stored bottom edge stays.
    p.dc.Clear();
    // A column past the right limit draws nothing and gives the row back unchanged, so a caller
    // that chains rows does not move down.
    EXPECT_EQ(p.page.Print(Units(300), Units(501), "beyond"), Units(300));
    p.page.SetBottomLimit(Units(400));
    EXPECT_EQ(p.page.Print(Units(401), Units(0), "below"), Units(401));
    EXPECT_TRUE(p.dc.Records().empty());
    // With spacing, the unchanged row gets the extra room as usual.
    p.page.SetSpacing(2.0);
    // Here the room is 13 * (2.0 - 1) = 13 units, which gives 414 although nothing was drawn.
    EXPECT_EQ(p.page.Print(Units(401), Units(0), "below"), Units(401 + p.page.InchesToUnits(10 / 72.0, AXIS_VERT)));
    p.page.SetSpacing(1.0);
    // An empty text draws nothing and returns the bottom of the text before it.
    EXPECT_EQ(p.page.Print(Units(350), Units(0), "%s", ""), first);
    EXPECT_TRUE(p.dc.Records().empty());
}

TEST(PageSettings, LimitsResetAndRead) {
    RecordedPage p;
    EXPECT_EQ(p.page.SetRightLimit(Units(700)), Units(1000));
    EXPECT_EQ(p.page.SetBottomLimit(Units(800)), Units(1000));
    EXPECT_EQ(p.page.SetRightLimit(Units(0)), Units(700));  // only reads
    // Other negative values only read as well; -1 alone is seen to reset. The right limit is still
    // 700 further down, until -1 puts it back to 1000.
    EXPECT_EQ(p.page.SetRightLimit(Units(-5)), Units(700));
    EXPECT_EQ(p.page.SetBottomLimit(Units(-1)), Units(800));
    EXPECT_EQ(p.page.State().bottom, 1000);
    EXPECT_EQ(p.page.State().right, 700);  // untouched by the bottom reset
    EXPECT_EQ(p.page.SetRightLimit(Units(-1)), Units(700));
    EXPECT_EQ(p.page.State().right, 1000);
    // The old limit comes back in inches, 1000 units being the full 8; the new one is 4 * 125 =
    // 500 units.
    EXPECT_DOUBLE_EQ(p.page.SetRightLimit(Inches(4.0)).value, 8.0);
    EXPECT_EQ(p.page.State().right, 500);
    // The reset value has to be recognised before conversion, since a negative length would
    // convert to 0 and merely read.
    EXPECT_DOUBLE_EQ(p.page.SetRightLimit(Inches(-1.0)).value, 4.0);
    EXPECT_EQ(p.page.State().right, 1000);
    EXPECT_DOUBLE_EQ(p.page.SetBottomLimit(Inches(0.0)).value, 10.5);

    EXPECT_EQ(p.page.SetFontName("Arial"), "Times New Roman");
    // A null name reads the current face and changes nothing, as a size of 0 does for the point
    // size.
    EXPECT_EQ(p.page.SetFontName(nullptr), "Arial");
    EXPECT_EQ(p.page.SetPointSize(14), 10);
    EXPECT_EQ(p.page.SetPointSize(0), 14);
    EXPECT_EQ(p.page.SetTextColor(RGB(1, 2, 3)), RGB(0, 0, 0));
    // The colour reaches the device at once, without waiting for a text to be printed.
    EXPECT_EQ(p.dc.GetTextColor(), RGB(1, 2, 3));
}

TEST(PageRegions, RegionPrintCountsFromTheInnerTopAndRestoresThePage) {
    RecordedPage p;
    p.page.Print(Units(10), Units(10), PT_SINGLELINE, 11, "page");
    CPrintRegion* region = p.page.CreateRegion(Units(100), Units(100), Units(300), Units(400));
    ASSERT_NE(region, nullptr);
    // The arguments are top, left, bottom, right. The inside starts one unit in from the region's
    // top and left edges.
    EXPECT_EQ(region->innerTop, 101);
    EXPECT_EQ(region->innerLeft, 101);
    const Units next = p.page.Print(region, Units(5), Units(20), PT_BOLD, 14, "%s", "in region");
    const auto t = p.Texts().back();
    // Region columns and rows count from the inside corner: 101 + 20 = 121 across and 101 + 5 =
    // 106 down.
    EXPECT_EQ(t.x, p.DevX(121));
    EXPECT_EQ(t.top, p.DevY(106));
    EXPECT_EQ(t.pixelSize, Pixels600(14));
    const int bottom = p.UnitY(p.DevY(106) + LineHeight(Pixels600(14)));
    // The returned row is again relative to the inside top, so it can be passed straight to the
    // next print in the same region.
    EXPECT_EQ(next, Units(bottom - 101));
    // The page's row, flags and size are as before; the next column is the region text's end.
    EXPECT_EQ(p.page.State().top, 10);
    EXPECT_EQ(p.page.State().textFlags, PT_SINGLELINE);
    EXPECT_EQ(p.page.State().pointSize, 11);
    EXPECT_EQ(p.page.StateDepth(), 0);
    // Unlike the returned row, the next column is in page units, and it survives the restoring of
    // the page's state. The text has 9 characters.
    EXPECT_EQ(p.page.GetNextColumn(0, 0), p.UnitX(p.DevX(121) + 9 * CharWidth(Pixels600(14))));

    // The region's right edge is the text's right limit: a column beyond it prints nothing.
    p.dc.Clear();
    // The column is 101 + 300 = 401, one past the region's right edge of 400. The row comes back
    // relative to the region, as 5.
    EXPECT_EQ(p.page.Print(region, Units(5), Units(300), 0, 0, "x"), Units(5 + 101 - 101));
    EXPECT_TRUE(p.dc.Records().empty());
    // A null region is accepted, prints nothing and returns 0.
    EXPECT_EQ(p.page.Print(nullptr, Units(5), Units(5), 0, 0, "x"), Units(0));
}

TEST(PageRegions, RectanglesReachingPastARegionAreClipped) {
    RecordedPage p;
    CPrintRegion* region = p.page.CreateRegion(Units(100), Units(100), Units(300), Units(400));
    ASSERT_NE(region, nullptr);
    // The rectangle would end at 101 + 500 = 601 down and 101 + 600 = 701 across, so both edges
    // are cut back to the region's 300 and 400.
    p.page.PrintInRect(region, Units(0), Units(0), Units(500), Units(600), PT_SINGLELINE, 0, "clipped");
    const auto t = p.Texts().back();
    EXPECT_TRUE(t.clipped);
    EXPECT_EQ(t.clip, (Rect{p.DevX(101), p.DevY(101), p.DevX(400), p.DevY(300)}));
    EXPECT_EQ(p.page.LastColumn(), 0);  // the int region form leaves the last column alone
    // The inch form with a string does store the right edge of its text as the last column, so
    // callers can continue from it.
    p.page.PrintInRect(region, Inches(0.0), Inches(0.0), Inches(9.0), Inches(9.0), PT_SINGLELINE, 0, std::string("x"));
    EXPECT_EQ(p.page.LastColumn(), p.UnitX(p.DevX(101) + CharWidth(Pixels600(10))));

    p.page.Box(region, Units(10), Units(10), Units(900), Units(900), 1, SHADE_GRAY, 0);
    // The corners run clockwise from the top left. The box starts at 101 + 10 = 111 and its far
    // edges are cut to the region.
    EXPECT_EQ(p.Polygons().back().points,
              (std::vector<Point>{{p.DevX(111), p.DevY(111)}, {p.DevX(400), p.DevY(111)}, {p.DevX(400), p.DevY(300)},
                                  {p.DevX(111), p.DevY(300)}}));
    EXPECT_EQ(p.Polygons().back().brush, GRAY_BRUSH);
    p.page.Line(region, Units(0), Units(0), Units(900), Units(50), 1, 0);
    // Only the end point's row is cut, from 1001 to 300, while its column stays at 101 + 50 = 151.
    // The line therefore changes its slope instead of stopping where it would cross the edge.
    EXPECT_EQ(p.Polylines().back().points, (std::vector<Point>{{p.DevX(101), p.DevY(101)}, {p.DevX(151), p.DevY(300)}}));
    EXPECT_EQ(p.page.State().shadeFlags, 0u);  // restored

    // Page forms are compared with the limits for texts only.
    p.dc.Clear();
    p.page.SetRightLimit(Units(200));
    p.page.PrintInRect(Units(0), Units(201), Units(50), Units(300), 0, 0, std::string("no"));
    EXPECT_TRUE(p.dc.Records().empty());
    // 1.7 * 125 is 212 after truncation, past the limit of 200, so the inch form is held to the
    // same limit.
    p.page.PrintInRect(Inches(0.0), Inches(1.7), Inches(0.5), Inches(3.0), 0, 0, std::string("no"));
    EXPECT_TRUE(p.dc.Records().empty());
    // The box starts at the same column, 201, as the refused text and is drawn all the same.
    p.page.Box(Units(0), Units(201), Units(50), Units(300), 1, 0, 0);
    EXPECT_EQ(p.Polygons().size(), 1u);
}

TEST(PagePrinter, FlagsChooseFormatBrushAndPen) {
    EXPECT_EQ(CPrinter::TextFormat(0x420), DT_LEFT | DT_NOPREFIX | DT_NOCLIP | DT_WORDBREAK);
    // Centring wins over right alignment when both are set. Word breaking is added whenever the
    // single-line flag is absent.
    EXPECT_EQ(CPrinter::TextFormat(PT_CENTER | PT_RIGHT), DT_CENTER | DT_NOPREFIX | DT_WORDBREAK);
    EXPECT_EQ(CPrinter::TextFormat(PT_RIGHT | PT_SINGLELINE | PT_VCENTER | PT_EXPANDTABS),
              DT_RIGHT | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS);

    RecordedPage p;
    // With several pen flags set, one wins: dash comes before dot.
    p.page.Line(Units(0), Units(0), Units(10), Units(10), 2, PEN_DASH | PEN_DOT);
    EXPECT_EQ(p.Polylines().back().penStyle, PS_DASH);
    EXPECT_EQ(p.Polylines().back().penWidth, 10);
    p.page.Line(Units(0), Units(0), Units(10), Units(10), 1, PEN_DASHDOTDOT);
    EXPECT_EQ(p.Polylines().back().penStyle, PS_DASHDOTDOT);
    // Light gray wins over dark gray, and a box given the dash-dot pen gets a solid outline. The
    // dotted pen below is kept.
    p.page.Box(Units(0), Units(0), Units(10), Units(10), 1, SHADE_LIGHTGRAY | SHADE_DARKGRAY, PEN_DASHDOT);
    EXPECT_EQ(p.Polygons().back().penStyle, PS_SOLID);
    EXPECT_EQ(p.Polygons().back().brush, LTGRAY_BRUSH);
    p.page.Box(Units(0), Units(0), Units(10), Units(10), 1, 0, PEN_DOT);
    EXPECT_EQ(p.Polygons().back().penStyle, PS_DOT);
    EXPECT_EQ(p.Polygons().back().brush, HOLLOW_BRUSH);
    // 0xFFFF keeps the current pen and shade.
    p.page.State().penFlags = PEN_DASH;
    p.page.State().shadeFlags = SHADE_BLACK;
    p.page.Box(Units(0), Units(0), Units(10), Units(10), 1, PT_KEEP, PT_KEEP);
    EXPECT_EQ(p.Polygons().back().penStyle, PS_DASH);
    EXPECT_EQ(p.Polygons().back().brush, BLACK_BRUSH);
}

TEST(PagePrinter, FontAttributesAndCentring) {
    RecordedPage p;
    p.page.PrintInRect(Units(0), Units(100), Units(100), Units(300), PT_BOLD | PT_ITALIC | PT_UNDERLINE | PT_STRIKEOUT |
                                                                           PT_CENTER | PT_RIGHT | PT_SINGLELINE,
                       10, std::string("abc"));
    const auto t = p.Texts().back();
    EXPECT_EQ(t.font.weight, 700);
    EXPECT_TRUE(t.font.italic && t.font.underline && t.font.strikeOut);
    const int left = p.DevX(100), right = p.DevX(300);
    // The width is measured in device pixels, three characters of the 83-pixel font, and half of
    // what is left over goes before the text.
    EXPECT_EQ(t.x, left + (right - left - 3 * CharWidth(83)) / 2);
    EXPECT_TRUE(t.clipped);
}

TEST(PagePrinter, StateWithoutExtentDrawsAtNaturalSize) {
    // In mode 1 units are pixels, so the expected numbers need no conversion.
    RecordedPage p(1);
    // A copy: DrawString writes the text's edges into the state it is given, and the page's own
    // state is left out of it.
    PrintState s = p.page.State();
    s.left = 40;
    s.top = 60;
    // With right and bottom both 0 there is no rectangle to fit or clip to, so the text takes the
    // size it needs from (40, 60).
    s.right = 0;
    s.bottom = 0;
    s.text = "natural";
    p.page.Printer().DrawString(s);
    const auto t = p.Texts().back();
    EXPECT_EQ((Point{t.x, t.top}), (Point{40, 60}));
    EXPECT_FALSE(t.clipped);
    EXPECT_EQ((Rect{s.textLeft, s.textTop, s.textRight, s.textBottom}),
              (Rect{40, 60, 40 + 7 * CharWidth(83), 60 + LineHeight(83)}));
    EXPECT_EQ(s.lastRight, 40 + 7 * CharWidth(83));
}

TEST(PagePrinter, ShadedTextIsFramedAndWhiteOnDarkShades) {
    RecordedPage p(1);
    p.page.PrintInRect(Units(100), Units(100), Units(200), Units(400), PT_SHADE | PT_SINGLELINE, 0, std::string("a"));
    ASSERT_EQ(p.Polygons().size(), 1u);
    EXPECT_EQ(p.Polygons()[0].brush, HOLLOW_BRUSH);
    EXPECT_EQ(p.Polygons()[0].penWidth, 1);
    // The right and bottom edges are exclusive, so the frame's last pixels are at 399 and 199
    // instead of 400 and 200.
    EXPECT_EQ(p.Polygons()[0].points, (std::vector<Point>{{100, 100}, {399, 100}, {399, 199}, {100, 199}}));
    EXPECT_EQ(p.Texts().back().color, RGB(0, 0, 0));

    for (std::uint32_t shade : {SHADE_DARKGRAY, SHADE_BLACK}) {
        p.page.Box(Units(0), Units(0), Units(1), Units(1), 1, shade, 0);  // sets no state
        // The shade has to be set in the state itself, because the text print passes no shade and
        // a shade given to Box does not last beyond that call.
        p.page.State().shadeFlags = shade;
        p.page.PrintInRect(Units(100), Units(100), Units(200), Units(400), PT_SHADE, 0, std::string("b"));
        EXPECT_EQ(p.Texts().back().color, RGB(255, 255, 255)) << shade;
        EXPECT_EQ(p.Polygons().back().brush, shade == SHADE_BLACK ? BLACK_BRUSH : DKGRAY_BRUSH);
        // White is used for that one text only; the device's colour is put back afterwards.
        EXPECT_EQ(p.dc.GetTextColor(), RGB(0, 0, 0));
    }
    // A light shade keeps the text colour.
    p.page.State().shadeFlags = SHADE_LIGHTGRAY;
    p.page.PrintInRect(Units(100), Units(100), Units(200), Units(400), PT_SHADE, 0, std::string("c"));
    EXPECT_EQ(p.Texts().back().color, RGB(0, 0, 0));
}

TEST(PageCheckBox, FrameCrossOrFilledSquare) {
    struct Case {
        int marked;
        std::uint32_t shade;
        std::size_t polygons, polylines;
    };
    // An unmarked box is a frame alone. A mark without a shade adds two lines for the cross; a
    // mark with a shade adds a second, filled polygon instead.
    for (const Case c : {Case{0, 0, 1, 0}, Case{1, 0, 1, 2}, Case{1, SHADE_BLACK, 2, 0}}) {
        RecordedPage p;
        p.page.CheckBox("Yes", c.marked, Units(100), Units(50), 10, 0, 1, c.shade, PT_SINGLELINE);
        // The box is 10 points on each side but its units differ by axis: 10 / 72 * 125 is cut to
        // 17 and 10 / 72 * 95 to 13.
        const int sx = p.page.InchesToUnits(10 / 72.0, AXIS_HORZ), sy = p.page.InchesToUnits(10 / 72.0, AXIS_VERT);
        EXPECT_EQ(sx, 17);
        EXPECT_EQ(sy, 13);
        ASSERT_EQ(p.Polygons().size(), c.polygons);
        ASSERT_EQ(p.Polylines().size(), c.polylines);
        const std::vector<Point> frame{{p.DevX(50), p.DevY(100)}, {p.DevX(67), p.DevY(100)}, {p.DevX(67), p.DevY(113)},
                                       {p.DevX(50), p.DevY(113)}};
        EXPECT_EQ(p.Polygons()[0].points, frame);
        EXPECT_EQ(p.Polygons()[0].brush, HOLLOW_BRUSH);
        if (c.polygons == 2) {
            EXPECT_EQ(p.Polygons()[1].brush, BLACK_BRUSH);
        }
        if (c.polylines == 2) {
            // The corners run clockwise from the top left, so 0 to 2 and 3 to 1 are the two
            // diagonals.
            EXPECT_EQ(p.Polylines()[0].points, (std::vector<Point>{frame[0], frame[2]}));
            EXPECT_EQ(p.Polylines()[1].points, (std::vector<Point>{frame[3], frame[1]}));
        }
        // The label after a gap of two box widths.
        EXPECT_EQ(p.Texts().back().x, p.DevX(50 + 2 * sx));
        EXPECT_EQ(p.page.State().top, 0);
        EXPECT_EQ(p.page.StateDepth(), 0);
    }

    // Label first: the box starts one widest character after the label.
    RecordedPage p;
    // The 1 after the point size puts the label first.
    p.page.CheckBox("No", 1, Units(100), Units(50), 10, 1, 1, 0, PT_SINGLELINE);
    const int labelRight = p.UnitX(p.DevX(50) + 2 * CharWidth(83));
    const int x = labelRight + p.page.TextMetrics().tmMaxCharWidth;
    EXPECT_GT(p.page.TextMetrics().tmMaxCharWidth, 0);
    EXPECT_EQ(p.Polygons()[0].points[0], (Point{p.DevX(x), p.DevY(100)}));
}

TEST(PageState, SavesBeyondTheStackStayPaired) {
    RecordedPage p;
    for (int i = 0; i < 15; ++i) {
        p.page.SaveState();
        p.page.SetPointSize(20 + i);
    }
    // The depth counts each save, so that each restore has its partner.
    EXPECT_EQ(p.page.StateDepth(), 15);
    for (int i = 0; i < 15; ++i) p.page.RestoreState();
    // The sizes set were 20 to 34. Getting 10 back shows that the oldest saved state, not a later
    // one, is what the last restore brings.
    EXPECT_EQ(p.page.State().pointSize, 10);
    EXPECT_EQ(p.page.StateDepth(), 0);
    p.page.RestoreState();  // empty: nothing
    EXPECT_EQ(p.page.State().pointSize, 10);
}

TEST(PageCallback, CallbackFormsPrintTheCallbacksText) {
    RecordedPage p;
    EXPECT_FALSE(p.page.SetTextCallback([](std::uint32_t v) { return "value " + std::to_string(v); }));
    // The number is handed to the callback when the text is printed, and the string it returns is
    // drawn like any other text.
    p.page.Print(Units(10), Units(10), CallbackData(7));
    EXPECT_EQ(p.Texts().back().text, "value 7");
    p.page.PrintInRect(Units(10), Units(10), Units(50), Units(500), 0, 0, CallbackData(8));
    EXPECT_EQ(p.Texts().back().text, "value 8");
}
