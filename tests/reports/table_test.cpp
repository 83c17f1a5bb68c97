#include <gtest/gtest.h>

#include "reports/PrintTable.h"
#include "tests/reports/support/PageFixture.h"

using namespace print;
using testsupport::LineHeight;
using testsupport::Pixels600;
using testsupport::RecordedPage;

namespace {

std::vector<Point> Quad(const RecordedPage& p, int top, int left, int bottom, int right) {
    return {{p.DevX(left), p.DevY(top)}, {p.DevX(right), p.DevY(top)}, {p.DevX(right), p.DevY(bottom)},
            {p.DevX(left), p.DevY(bottom)}};
}

}  // namespace

TEST(PrintTable, StartValuesInModeEight) {
    RecordedPage p;
    TableHeader h;
    h.right = 1000;
    p.page.Table(h);
    ASSERT_TRUE(h.table);
    EXPECT_EQ(h.column[0].width, 500);
    EXPECT_EQ(h.column[1].width, 500);
    EXPECT_EQ(h.table->GetRowHeight(0), 15);
    EXPECT_EQ(h.table->GetRowHeight(1), 15);
    EXPECT_EQ(h.bottom, 45);

    const auto texts = p.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Col 1");
    EXPECT_EQ(texts[1].text, "Col 2");
    EXPECT_EQ(texts[0].font.weight, 700);
    EXPECT_EQ(texts[0].x, (p.DevX(500) - 5 * testsupport::CharWidth(83)) / 2);  // centred in its cell
    EXPECT_TRUE(texts[0].clipped);

    // Heading frame, one framed rectangle per heading, the border.
    const auto boxes = p.Polygons();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].points, Quad(p, 0, 0, 15, 1000));
    EXPECT_EQ(boxes[0].penWidth, 5);
    EXPECT_EQ(boxes[1].points[0], (Point{0, 0}));
    EXPECT_EQ(boxes[1].points[2], (Point{p.DevX(500) - 1, p.DevY(15) - 1}));
    EXPECT_EQ(boxes[1].penWidth, 1);  // the thin frame of a shaded text
    EXPECT_EQ(boxes[1].brush, HOLLOW_BRUSH);
    EXPECT_EQ(boxes[2].points[0], (Point{p.DevX(500), 0}));
    EXPECT_EQ(boxes[3].points, Quad(p, 0, 0, 45, 1000));

    // A line under the heading, one between the rows, one column line.
    const auto lines = p.Polylines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].points, (std::vector<Point>{{0, p.DevY(15)}, {p.DevX(1000), p.DevY(15)}}));
    EXPECT_EQ(lines[1].points, (std::vector<Point>{{0, p.DevY(30)}, {p.DevX(1000), p.DevY(30)}}));
    EXPECT_EQ(lines[2].points, (std::vector<Point>{{p.DevX(500), p.DevY(15)}, {p.DevX(500), p.DevY(45)}}));
    EXPECT_EQ(p.page.StateDepth(), 0);
    EXPECT_EQ(p.page.State().pointSize, 10);

    // A cell: inset by 2, single line, centred vertically, clipped.
    p.dc.Clear();
    p.page.PrintCell(h, 1, 1, 0, 0, "%s", "cell");
    const auto cell = p.Texts();
    ASSERT_EQ(cell.size(), 1u);
    EXPECT_EQ(cell[0].x, p.DevX(502));
    const Rect clip{p.DevX(502), p.DevY(32), p.DevX(998), p.DevY(43)};
    EXPECT_EQ(cell[0].clip, clip);
    EXPECT_EQ(cell[0].top, clip.top + (clip.bottom - clip.top - LineHeight(83)) / 2);
    EXPECT_EQ(p.page.LastColumn(), p.UnitX(p.DevX(502) + 4 * testsupport::CharWidth(83)));

    // Rows at or beyond the count and columns outside the table print nothing.
    p.dc.Clear();
    p.page.PrintCell(h, 2, 0, 0, 0, "%s", "no");
    p.page.PrintCell(h, 0, 2, 0, 0, "%s", "no");
    p.page.PrintCell(h, 0, -1, 0, 0, "%s", "no");
    p.page.PrintCell(h, 0, 25, 0, 0, "%s", "no");
    EXPECT_TRUE(p.dc.Records().empty());
}

TEST(PrintTable, LastColumnIsFittedToTheRightEdge) {
    struct Case {
        double first, second, fitted;
    };
    for (const Case c : {Case{2.0, 3.0, 4.0}, Case{4.0, 3.0, 2.0}}) {
        RecordedPage p;  // 125 units per inch across
        TableHeader h;
        h.inInches = 1;
        h.equalWidths = 0;
        h.right = 6.0;
        h.column[0].width = c.first;
        h.column[1].width = c.second;
        h.column[0].heading = "A";
        h.column[1].heading = "B";
        p.page.Table(h);
        ASSERT_TRUE(h.table);
        EXPECT_EQ(h.right, 750);
        EXPECT_EQ(h.column[0].width, c.first * 125);
        EXPECT_DOUBLE_EQ(p.page.UnitsToInches(static_cast<int>(h.column[1].width), AXIS_HORZ), c.fitted);
        EXPECT_DOUBLE_EQ(h.bottom, p.page.UnitsToInches(45, AXIS_VERT));  // back in inches
        const auto boxes = p.Polygons();
        EXPECT_EQ(boxes[2].points[1].x, p.DevX(750) - 1);  // the last heading ends at the edge
        EXPECT_EQ(p.Texts()[1].text, "B");
    }
}

TEST(PrintTable, VariantsOfLinesHeadingsAndCells) {
    {
        // No headings: cells start at the top, a line under every row.
        RecordedPage p;
        TableHeader h;
        h.right = 1000;
        h.noHeadings = 1;
        p.page.Table(h);
        EXPECT_EQ(h.bottom, 30);
        EXPECT_TRUE(p.Texts().empty());
        ASSERT_EQ(p.Polygons().size(), 1u);
        const auto lines = p.Polylines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].points[0].y, p.DevY(15));
        EXPECT_EQ(lines[1].points[0].y, p.DevY(30));
        EXPECT_EQ(lines[2].points, (std::vector<Point>{{p.DevX(500), 0}, {p.DevX(500), p.DevY(30)}}));
        p.page.PrintCell(h, 0, 0, 0, 0, "%s", "x");
        EXPECT_EQ(p.Texts().back().clip.top, p.DevY(2));
    }
    {
        // Two lines per cell: rows twice as high, cell texts wrap.
        RecordedPage p;
        TableHeader h;
        h.right = 200;
        h.cellLines = 2;
        p.page.Table(h);
        EXPECT_EQ(h.table->GetRowHeight(1), 30);
        EXPECT_EQ(h.bottom, 75);
        p.dc.Clear();
        p.page.PrintCell(h, 0, 0, 0, 0, "%s", "aaaa bbbb cccc");
        const auto texts = p.Texts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "aaaa bbbb");
        EXPECT_EQ(texts[1].top, texts[0].top + LineHeight(83));
    }
    {
        // A larger cell size is reduced in a ruled table, kept in a plain one.
        RecordedPage ruled;
        TableHeader r;
        r.right = 1000;
        ruled.page.Table(r);
        ruled.page.PrintCell(r, 0, 0, 20, 0, "%s", "big");
        EXPECT_EQ(ruled.Texts().back().pixelSize, Pixels600(10));

        RecordedPage plain;
        TableHeader h;
        h.right = 1000;
        h.plain = 1;
        plain.page.Table(h);
        EXPECT_EQ(plain.Polylines().size(), 0u);  // no lines
        EXPECT_EQ(plain.Polygons().size(), 3u);   // the heading frame and the headings, no border
        plain.page.PrintCell(h, 3, 1, 20, PT_SINGLELINE, "%s", "big");  // a plain cell is not limited to rows
        const auto t = plain.Texts().back();
        EXPECT_EQ(t.pixelSize, Pixels600(20));
        EXPECT_EQ(t.clip.left, plain.DevX(501));
        EXPECT_EQ(t.clip.top, plain.DevY(15 + 45 + 1));
    }
    {
        // Shaded headings of light gray and more get white text.
        RecordedPage p;
        TableHeader h;
        h.right = 1000;
        h.headingShade = SHADE_LIGHTGRAY;
        p.page.Table(h);
        EXPECT_EQ(p.Texts()[0].color, RGB(255, 255, 255));
        EXPECT_EQ(p.Polygons()[1].brush, LTGRAY_BRUSH);
        EXPECT_EQ(p.dc.GetTextColor(), RGB(0, 0, 0));
    }
}

TEST(PrintTable, TablesThatCannotBeDrawn) {
    {
        // Wider than the right limit: no table, no cells.
        RecordedPage p;
        p.page.SetRightLimit(Units(500));
        TableHeader h;
        h.right = 600;
        p.page.Table(h);
        EXPECT_FALSE(h.table);
        p.page.PrintCell(h, 0, 0, 0, 0, "%s", "x");
        EXPECT_TRUE(p.dc.Records().empty());
    }
    {
        // No columns: nothing drawn, nothing divided by zero.
        RecordedPage p;
        TableHeader h;
        h.right = 1000;
        h.top = 100;
        h.columns = 0;
        p.page.Table(h);
        ASSERT_TRUE(h.table);
        EXPECT_EQ(h.bottom, 100);
        p.page.PrintCell(h, 0, 0, 0, 0, "%s", "x");
        EXPECT_TRUE(p.dc.Records().empty());
    }
    {
        // More than 20 columns are taken as 20.
        RecordedPage p;
        TableHeader h;
        h.right = 1000;
        h.columns = 30;
        h.pointSize = 5;  // the headings fit their columns on one line
        p.page.Table(h);
        EXPECT_EQ(p.Texts().size(), 20u);
        EXPECT_EQ(p.Texts().back().text, "Col 20");
        EXPECT_EQ(h.column[19].width, 50);
    }
}

TEST(PrintRegion, CreateChecksThePageAndClipsToTheLimits) {
    RecordedPage p(1, 5100, 6600);  // 8.5 x 11 inches in device pixels
    p.page.SetRightLimit(Inches(7.5));
    CPrintRegion* r = p.page.CreateRegion(Inches(1.0), Inches(0.0), Inches(3.0), Inches(8.0));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->right, 4500);
    EXPECT_EQ(r->top, 600);
    EXPECT_EQ(r->bottom, 1800);
    EXPECT_EQ(r->innerLeft, 1);
    EXPECT_EQ(r->innerTop, 601);

    EXPECT_EQ(p.page.CreateRegion(Units(0), Units(-1), Units(10), Units(10)), nullptr);
    EXPECT_EQ(p.page.CreateRegion(Units(-1), Units(0), Units(10), Units(10)), nullptr);
    EXPECT_EQ(p.page.CreateRegion(Units(0), Units(0), Units(10), Units(5101)), nullptr);
    EXPECT_EQ(p.page.CreateRegion(Units(0), Units(0), Units(6601), Units(10)), nullptr);
    CPrintRegion* negative = p.page.CreateRegion(Inches(0.5), Inches(-1.0), Inches(1.0), Inches(1.0));
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(negative->left, 0);
    p.page.SetBottomLimit(Units(1000));
    CPrintRegion* low = p.page.CreateRegion(Units(900), Units(0), Units(2000), Units(100));
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->bottom, 1000);
}

TEST(PrintRegion, TitleBandAndFrame) {
    RecordedPage p;
    CPrintRegion* r = p.page.CreateRegion(Units(100), Units(0), Units(300), Units(500));
    ASSERT_NE(r, nullptr);
    r->DrawFrame();
    ASSERT_EQ(p.Polygons().size(), 1u);
    EXPECT_EQ(p.Polygons()[0].points, Quad(p, 100, 0, 300, 500));
    EXPECT_EQ(p.Polygons()[0].penWidth, 5);

    // Without PT_SHADE the band is twice the point size high.
    r->PrintTitle("Plain", 12, PT_CENTER, 0);
    const int band = p.page.InchesToUnits(24 / 72.0, AXIS_VERT);
    EXPECT_EQ(band, 31);
    EXPECT_EQ(r->innerTop, 100 + band + 1);
    EXPECT_EQ(p.Texts().back().clip, (Rect{0, p.DevY(100), p.DevX(500), p.DevY(100 + band)}));

    // With PT_SHADE the band ends at the measured text, and the title is framed thinly.
    p.dc.Clear();
    r->PrintTitle("Shaded", 15, PT_BOLD | PT_SHADE | PT_CENTER, 0);
    const int bottom = p.UnitY(p.DevY(100) + LineHeight(Pixels600(15)));
    EXPECT_EQ(r->innerTop, bottom + 1);
    ASSERT_EQ(p.Polygons().size(), 1u);
    EXPECT_EQ(p.Polygons()[0].points[2], (Point{p.DevX(500) - 1, p.DevY(bottom) - 1}));
    EXPECT_EQ(p.Polygons()[0].brush, HOLLOW_BRUSH);
    EXPECT_EQ(p.Texts().back().font.weight, 700);
    EXPECT_EQ(p.page.StateDepth(), 0);
    EXPECT_EQ(p.page.State().pointSize, 10);

    // Region texts count from the new inner top.
    p.page.Print(r, Units(0), Units(0), PT_SINGLELINE, 12, "%s", "line");
    EXPECT_EQ(p.Texts().back().top, p.DevY(bottom + 1));
}
