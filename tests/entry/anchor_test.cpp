/*
 * Checks how an anchored control moves or changes size when the edges of its dialog are dragged.
 * EdgesOfSizing turns a sizing code into dragged edges, and Layout combines these with the new,
 * previous and initial client rectangles, the control's current rectangle and the modes of its
 * four sides to give a target. Modes that move by the step store their result in the record, while
 * centred, scaled and proportional ones are compared with values worked out from the registered
 * rectangle. Tests with several drags therefore hand the previous client and the current rectangle
 * on from step to step.
 */
#include <gtest/gtest.h>

#include "entry/Anchor.h"

namespace {

using ui::CRect;

// A registered control of a dialog whose initial client rectangle is `client`.
CAnchoredControl Record(int l, int r, int t, int b, const CRect& rect, const CRect& client = {0, 0, 400, 300},
                        double hPos = -1.0, double hSize = -1.0, double vPos = -1.0, double vSize = -1.0) {
    // Id 7 and options 0 are fixed because the tests using this helper look at neither. Ratios
    // left at -1.0 are not given by the caller; a centred axis then works from rect and client.
    return CAnchoredControl(7, l, r, t, b, 0, rect, client, hPos, hSize, vPos, vSize);
}

struct Step {
    int edge;
    CRect from, to;  // client rectangles before and after (screen coordinates)
};

}  // namespace

TEST(Anchor, SizingEdgesGiveTheDraggedEdges) {
    struct Case {
        int edge;
        bool l, r, t, b;
    };
    // The codes are numbered like the Windows WMSZ values, so the corners 4, 5, 7 and 8 set two
    // edges. 0 and 9 lie outside that range and set none.
    const Case cases[] = {{1, 1, 0, 0, 0}, {2, 0, 1, 0, 0}, {3, 0, 0, 1, 0}, {4, 1, 0, 1, 0}, {5, 0, 1, 1, 0},
                          {6, 0, 0, 0, 1}, {7, 1, 0, 0, 1}, {8, 0, 1, 0, 1}, {0, 0, 0, 0, 0}, {9, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        const DraggedEdges e = EdgesOfSizing(c.edge);
        EXPECT_EQ(e.left, bool(c.l)) << c.edge;
        EXPECT_EQ(e.right, bool(c.r)) << c.edge;
        EXPECT_EQ(e.top, bool(c.t)) << c.edge;
        EXPECT_EQ(e.bottom, bool(c.b)) << c.edge;
    }
}

TEST(Anchor, ModesAndOptionsShareOneWordAndAreMasked) {
    // 17 and 3 + 32 need more than four bits and come back as 1 and 3. Options 7 come back as 3,
    // so two bits of them are kept.
    const CAnchoredControl r(5, 17, 2, 3 + 32, 4, 7, {1, 2, 3, 4}, {0, 0, 100, 100}, -1, -1, -1, -1);
    EXPECT_EQ(r.LeftMode(), 1);
    EXPECT_EQ(r.RightMode(), 2);
    EXPECT_EQ(r.TopMode(), 3);
    EXPECT_EQ(r.BottomMode(), 4);
    EXPECT_EQ(r.Options(), 3);
    // Four bits per side from the lowest up, then the options: 0x34321.
    EXPECT_EQ(r.Flags(), 1u | 2u << 4 | 3u << 8 | 4u << 12 | 3u << 16);
    // Centre and scale axes take their position ratio from the control's centre.
    EXPECT_DOUBLE_EQ(r.VerticalPosition(), 3.0 / 100);
    // Left and right modes 1 and 2 derive no ratio, so the -1 passed in stays.
    EXPECT_DOUBLE_EQ(r.HorizontalPosition(), -1.0);
}

TEST(Anchor, OneDragMovesAndSizesByMode) {
    const CRect initial{100, 100, 500, 400};
    const CRect rect{10, 10, 50, 30};
    struct Case {
        const char* what;
        int l, r, t, b;
        Step step;
        bool moves;
        CRect expected;
    };
    // Dragging to 540 by 430 adds 40 to the width and 30 to the height. Growth at the left edge
    // counts as well: from 100 to 80 a control with left mode 2 shifts 20 to the right in client
    // coordinates.
    const Case cases[] = {
        {"bottom-right: right and bottom mode 2 move by (40, 30)", 0, 2, 0, 2,
         {8, initial, {100, 100, 540, 430}}, true, {50, 40, 90, 60}},
        {"bottom-right: right mode 1 widens by 40, bottom 0 stays", 0, 1, 0, 0,
         {8, initial, {100, 100, 540, 430}}, true, {10, 10, 90, 30}},
        {"bottom-right: mode 0 everywhere stays", 0, 0, 0, 0, {8, initial, {100, 100, 540, 430}}, false, {}},
        {"left edge 20 to the left: left mode 2 moves by 20", 2, 0, 0, 0,
         {1, initial, {80, 100, 500, 400}}, true, {30, 10, 70, 30}},
        {"left edge: left mode 0 keeps its client coordinates", 0, 2, 0, 0, {1, initial, {80, 100, 500, 400}}, false, {}},
        {"right edge: left 0, right 2 follows the right edge", 0, 2, 0, 0,
         {2, initial, {100, 100, 530, 400}}, true, {40, 10, 80, 30}},
        {"top edge: top mode 1 stretches the bottom side", 0, 0, 1, 0, {3, initial, {100, 90, 500, 400}}, true, {10, 10, 50, 40}},
        {"modes 6 to 15 leave the axis unchanged", 0, 9, 0, 15, {8, initial, {100, 100, 540, 430}}, false, {}},
        {"left mode 4 with the right edge dragged and right mode 0: current place kept", 4, 0, 0, 0,
         {2, initial, {100, 100, 540, 400}}, false, {}},
    };
    for (const Case& c : cases) {
        // A fresh record per case, because a moving mode writes its result back and the next case
        // would start from it.
        CAnchoredControl record = Record(c.l, c.r, c.t, c.b, rect);
        CRect target;
        EXPECT_EQ(record.Layout(EdgesOfSizing(c.step.edge), c.step.to, c.step.from, initial, rect, &target), c.moves)
            << c.what;
        if (c.moves) {
            EXPECT_EQ(target, c.expected) << c.what;
            EXPECT_EQ(record.Rect(), c.expected) << c.what;  // moving modes continue from the result
        }
    }
}

TEST(Anchor, CentredControlKeepsWidthAndCentreFractionOverManyDrags) {
    const CRect initial{0, 0, 400, 300};
    const CRect rect{100, 40, 161, 63};  // odd width and height
    CAnchoredControl record = Record(3, 3, 3, 3, rect, initial);
    const double hFraction = (100 + 161) * 0.5 / 400, vFraction = (40 + 63) * 0.5 / 300;
    CRect previous = initial, current = rect;
    const int widths[] = {437, 391, 523, 400, 612, 333};
    const int heights[] = {317, 290, 401, 300, 359, 305};
    for (int i = 0; i < 6; ++i) {
        const CRect next{0, 0, widths[i], heights[i]};
        CRect target = current;
        // Codes 4 and 8 alternate between opposite corners; both drag a horizontal and a vertical
        // edge, so both axes are laid out at each step.
        record.Layout(EdgesOfSizing(i % 2 ? 4 : 8), next, previous, initial, current, &target);
        current = target;
        previous = next;
        EXPECT_EQ(current.Width(), 61);
        EXPECT_EQ(current.Height(), 23);
        // For width 437 the centre is 437 * 0.32625 = 142.57; less 30.5 this is 112.07, cut to
        // 112. Expecting the value from the original fraction catches rounding that piles up over
        // the drags.
        EXPECT_EQ(current.left, static_cast<int>(widths[i] * hFraction - 61 * 0.5)) << widths[i];
        EXPECT_EQ(current.top, static_cast<int>(heights[i] * vFraction - 23 * 0.5)) << heights[i];
    }
}

TEST(Anchor, ScaledControlReturnsExactlyToItsRectangleAtTheInitialSize) {
    const CRect initial{0, 0, 400, 300};
    const CRect rect{33, 17, 97, 71};
    CAnchoredControl record = Record(4, 4, 4, 4, rect, initial);
    CRect previous = initial, current = rect;
    // The last size equals the initial one, so rounding carried over from the three sizes before
    // it would show in the comparison.
    const CRect sizes[] = {{0, 0, 517, 333}, {0, 0, 431, 301}, {0, 0, 799, 612}, {0, 0, 400, 300}};
    for (const CRect& next : sizes) {
        CRect target = current;
        record.Layout(EdgesOfSizing(8), next, previous, initial, current, &target);
        current = target;
        previous = next;
    }
    EXPECT_EQ(current, rect);
    EXPECT_EQ(record.Rect(), rect);  // a scaled axis is never recorded
    // In between: both sides scale from the registered rectangle.
    CRect target;
    ASSERT_TRUE(record.Layout(EdgesOfSizing(2), {0, 0, 600, 300}, initial, initial, rect, &target));
    // Width 600 over 400 scales by 1.5: 49.5 and 145.5 are cut to 49 and 145. The height is
    // unchanged, so 17 and 71 stay.
    EXPECT_EQ(target, (CRect{49, 17, 145, 71}));
}

TEST(Anchor, ProportionalSidesMoveByTheirSharesOfTheTotalChange) {
    const CRect initial{0, 0, 400, 300};
    const CRect rect{100, 10, 200, 30};
    // The position share 0.5 moves both sides, and the size share 0.25 moves the right side
    // further.
    CAnchoredControl record = Record(5, 5, 0, 0, rect, initial, 0.5, 0.25);
    CRect target;
    ASSERT_TRUE(record.Layout(EdgesOfSizing(2), {0, 0, 441, 300}, initial, initial, rect, &target));
    // L + trunc(0.5 * 41) = 120; R = trunc(100 + 100 + 20.5 + 10.25) = 230
    EXPECT_EQ(target, (CRect{120, 10, 230, 30}));
    // Computed from the registered rectangle again at the next drag.
    ASSERT_TRUE(record.Layout(EdgesOfSizing(2), {0, 0, 480, 300}, {0, 0, 441, 300}, initial, target, &target));
    // The total change is 80: 100 + 40 and 200 + 40 + 20. Adding the last step of 39 to the
    // already cut 120 and 230 would give 139 and 259 instead.
    EXPECT_EQ(target, (CRect{140, 10, 260, 30}));
}
