/*
 * Drives CResizeDlg as a user would and compares control rectangles before and after. The dialogs
 * share one in-memory template and register its controls with anchor modes in OnInitDialog. A test
 * queues a script before DoModal; while the dialog is open the script drags edges and measures
 * through Place, in client coordinates, and Outer, in screen coordinates. AddControl takes the
 * modes in the order left, right, top, bottom, where Keep is 0, Stretch 1 and Move 2.
 */
#include "entry/ResizeDlg.h"
#include "res/DialogTemplate.h"
#include "tests/support/UiFixture.h"

namespace {

using res::ControlKind;
using ui::CRect;

constexpr int kGrid = 10, kButton = 11, kLabel = 12, kCorner = 13, kStretch = 14;

// A row gives id, kind, left, top, width, height, text and style in template units. The grid ends
// at 5 + 150 = 155, clear of the right-hand column at 160. The button's centre, 70 + 25 = 95, is
// off the middle of the 200 wide dialog, so a centred control must keep its share of the width,
// not jump to the middle.
constexpr res::ControlTemplate kControls[] = {
    {kGrid, ControlKind::Custom, 5, 5, 150, 60, "", res::cs::Border},
    {kButton, ControlKind::PushButton, 70, 75, 50, 14, "Close"},
    {kLabel, ControlKind::Static, 5, 75, 40, 8, "Label"},
    {kCorner, ControlKind::PushButton, 160, 75, 30, 14, "Corner"},
    {kStretch, ControlKind::Edit, 160, 5, 30, 12, ""},
};
constexpr res::DialogTemplate kTemplate{
    4999, "Resizable", 200, 100, res::ds::Caption | res::ds::SysMenu | res::ds::Resizable, "MS Shell Dlg", 8,
    kControls};

// The anchors of the program's resizable dialogs (a grid, centred buttons), a corner control, a
// control stretched to the right and one that keeps its place.
class Sample : public CResizeDlg {
public:
    Sample() : CResizeDlg(kTemplate) {}
    bool OnInitDialog() override {
        // The base goes first: the size grip is expected as record 0, ahead of the controls
        // registered below.
        const bool result = CResizeDlg::OnInitDialog();
        AddControl(kGrid, Stretch, Stretch, Keep, Stretch, ExcludeFromErase);
        AddControl(kButton, Centre, Centre, Keep, Move, 0);
        AddControl(kCorner, Keep, Move, Keep, Move, RepaintOnMove);
        AddControl(kStretch, Keep, Stretch, Keep, Keep, 0);
        AddControl(kLabel, Keep, Keep, Keep, Keep, 0);
        AddControl(999, Move, Move, Move, Move, 0);  // no such control: ignored
        return result;
    }
};

// A dialog that, as one with a strip to cut away does, shrinks itself with the last sizing edge set
// before the base takes its initial size, then registers its controls.
class Trimmed : public CResizeDlg {
public:
    Trimmed() : CResizeDlg(kTemplate) {}
    // -1 is neither the edge set below nor the cleared value 0, so a 0 read later proves that the
    // assignment ran.
    int edgeAfterTrim = -1;
    bool OnInitDialog() override {
        CRect outer;
        GetWindowRect(&outer);
        m_lastSizingEdge = 8;
        SetWindowPos(nullptr, 0, 0, outer.Width(), outer.Height() - 20, ui::SWP_NOMOVE | ui::SWP_NOZORDER);
        edgeAfterTrim = m_lastSizingEdge;
        // The base runs after the cut, so the height reduced by 20 becomes part of the initial,
        // and so the minimum, size.
        const bool result = CResizeDlg::OnInitDialog();
        AddControl(kButton, Centre, Centre, Keep, Move, 0);
        AddControl(kCorner, Keep, Move, Keep, Move, 0);
        return result;
    }
};

CRect Place(ui::CDialog& d, int id) {
    CRect r;
    // The id must exist in the dialog, as the result of GetDlgItem is used unchecked. Client
    // coordinates hide a shift of the whole window: a control that travels with the left edge
    // reads as unmoved.
    d.GetDlgItem(id)->GetWindowRect(&r);
    d.ScreenToClient(&r);
    return r;
}

CRect Outer(ui::CDialog& d) {
    CRect r;
    d.GetWindowRect(&r);
    return r;
}

CRect Moved(CRect r, int dx, int dy) {
    r.OffsetRect(dx, dy);
    return r;
}

class ResizeDlgTest : public testsupport::UiTest {
protected:
    // Runs a sample dialog, shown off screen, with `script` in place of the user.
    void Run(const std::function<void(Sample&)>& script, bool horizontal = true, bool vertical = true) {
        Sample sample;
        sample.SetResizable(horizontal, vertical);
        // DoModal blocks until the dialog closes, so the script has to be queued before it.
        desktop().ExpectDialog([&](ui::CDialog&) {
            ui::testing::Show(sample);
            script(sample);
        });
        sample.DoModal();
        EXPECT_TRUE(desktop().unexpectedDialogs.empty());
    }
};

TEST_F(ResizeDlgTest, DraggingTheBottomRightCornerMovesAndSizesByAnchor) {
    Run([](Sample& d) {
        const CRect grid = Place(d, kGrid), button = Place(d, kButton), label = Place(d, kLabel),
                    corner = Place(d, kCorner), stretch = Place(d, kStretch), grip = Place(d, CResizeDlg::kSizeGripId);
        CRect client;
        d.GetClientRect(&client);
        EXPECT_EQ(grip.right, client.right);
        EXPECT_EQ(grip.bottom, client.bottom);
        ASSERT_EQ(d.Records().size(), 6u);  // the grip first, then the five controls
        EXPECT_EQ(d.Records()[0].Id(), CResizeDlg::kSizeGripId);

        // The four numbers shift the left, top, right and bottom edges: 40 wider and 30 higher
        // here.
        ui::testing::DragEdges(d, 0, 0, 40, 30);
        EXPECT_EQ(Place(d, kCorner), Moved(corner, 40, 30));
        EXPECT_EQ(Place(d, kStretch), (CRect{stretch.left, stretch.top, stretch.right + 40, stretch.bottom}));
        EXPECT_EQ(Place(d, kGrid), (CRect{grid.left, grid.top, grid.right + 40, grid.bottom + 30}));
        EXPECT_EQ(Place(d, kLabel), label);
        EXPECT_EQ(Place(d, CResizeDlg::kSizeGripId), Moved(grip, 40, 30));
        const CRect b = Place(d, kButton);
        EXPECT_EQ(b.Width(), button.Width());
        EXPECT_EQ(b.top, button.top + 30);
        // A centred control keeps its centre at the same fraction of the client width. With a
        // width of 400 and a button from 140 to 240 the fraction is 190 / 400 = 0.475; at 440 the
        // centre is 209 and the left side 209 - 50 = 159. The cast drops decimals.
        EXPECT_EQ(b.left, static_cast<int>((client.Width() + 40) * ((button.left + button.right) * 0.5 / client.Width()) -
                                           button.Width() * 0.5));
    });
}

TEST_F(ResizeDlgTest, DraggingTheLeftEdgeKeepsMovedControlsOnTheScreen) {
    Run([](Sample& d) {
        const CRect corner = Place(d, kCorner), label = Place(d, kLabel), grid = Place(d, kGrid);
        CRect cornerOnScreen;
        d.GetDlgItem(kCorner)->GetWindowRect(&cornerOnScreen);
        ui::testing::DragEdges(d, -20, 0, 0, 0);
        // Left mode 0: client coordinates kept, so the control moves with the edge.
        EXPECT_EQ(Place(d, kCorner), corner);
        EXPECT_EQ(Place(d, kLabel), label);
        // The grid's left mode 1 stretches its right side by the change.
        EXPECT_EQ(Place(d, kGrid), (CRect{grid.left, grid.top, grid.right + 20, grid.bottom}));
        // Then the right edge: the corner control (right mode 2) follows it.
        ui::testing::DragEdges(d, 0, 0, 15, 0);
        EXPECT_EQ(Place(d, kCorner), Moved(corner, 15, 0));
    });
}

TEST_F(ResizeDlgTest, MaximisingAndRestoringMoveNothingAndLaterDragsCountFromTheRestoredSize) {
    Run([](Sample& d) {
        const CRect corner = Place(d, kCorner), grid = Place(d, kGrid);
        const CRect before = Outer(d);
        ui::testing::Maximize(d);
        EXPECT_GT(Outer(d).Width(), before.Width());
        EXPECT_EQ(Place(d, kCorner), corner);
        EXPECT_EQ(Place(d, kGrid), grid);
        ui::testing::Restore(d);
        EXPECT_EQ(Outer(d).Size(), before.Size());
        EXPECT_EQ(Place(d, kCorner), corner);
        // The offsets are checked against rectangles taken before maximising, so a leftover of the
        // larger size would show here.
        ui::testing::DragEdges(d, 0, 0, 10, 5);
        EXPECT_EQ(Place(d, kCorner), Moved(corner, 10, 5));
        // A resize by code is no drag either.
        const CRect now = Outer(d);
        d.MoveWindow(now.left, now.top, now.Width() + 50, now.Height() + 50);
        ui::testing::ProcessEvents();
        EXPECT_EQ(Outer(d).Width(), now.Width() + 50);
        EXPECT_EQ(Place(d, kCorner), Moved(corner, 10, 5));
    });
}

TEST_F(ResizeDlgTest, TheInitialSizeIsTheMinimumAndALockedDirectionStaysAtIt) {
    Run([](Sample& d) {
        const CRect initial = Outer(d);
        ui::testing::DragEdges(d, 0, 0, -30, -30);
        EXPECT_EQ(Outer(d).Size(), initial.Size());
    });
    Run(
        [](Sample& d) {
            const CRect initial = Outer(d);
            ui::testing::DragEdges(d, 0, 0, 60, 40);
            EXPECT_EQ(Outer(d).Width(), initial.Width());
            EXPECT_EQ(Outer(d).Height(), initial.Height() + 40);
            // The height is 40 above the minimum here, so of the 80 asked for just 40 are given
            // back.
            ui::testing::DragEdges(d, 0, 0, -60, -80);
            EXPECT_EQ(Outer(d).Width(), initial.Width());
            EXPECT_EQ(Outer(d).Height(), initial.Height());
            ui::MINMAXINFO info{};
            // 5000 stands apart from the real size: the locked width must be overwritten with the
            // initial one, the free height left as handed in.
            info.ptMaxSize = info.ptMaxTrackSize = {5000, 5000};
            d.OnGetMinMaxInfo(&info);
            EXPECT_EQ(info.ptMaxSize.x, initial.Width());
            EXPECT_EQ(info.ptMaxTrackSize.x, initial.Width());
            EXPECT_EQ(info.ptMaxSize.y, 5000);
            EXPECT_EQ(info.ptMinTrackSize, (ui::CPoint{initial.Width(), initial.Height()}));
        },
        false, true);
}

TEST_F(ResizeDlgTest, RegisteringAnIdAgainReplacesItsRecordInPlace) {
    Run([](Sample& d) {
        d.AddControl(kGrid, Move, Move, Centre, Centre, RepaintOnMove);
        ASSERT_EQ(d.Records().size(), 6u);
        // Index 1 is the slot the grid took at its first registration, right behind the grip.
        const CAnchoredControl& r = d.Records()[1];
        EXPECT_EQ(r.Id(), kGrid);
        EXPECT_EQ(r.LeftMode(), Move);
        EXPECT_EQ(r.TopMode(), Centre);
        EXPECT_EQ(r.Options(), RepaintOnMove);
        EXPECT_GT(r.VerticalPosition(), 0.0);
        EXPECT_TRUE(ui::testing::SavePicture(d, PicturePath("resizable-dialog")));
    });
}

TEST_F(ResizeDlgTest, AResizeBeforeTheControlsAreRegisteredClearsTheEdgeAndMovesNothing) {
    // Run builds a Sample, so this dialog is queued and opened by hand.
    Trimmed d;
    desktop().ExpectDialog([&](ui::CDialog&) {
        EXPECT_EQ(d.edgeAfterTrim, 0);  // the size change was heard at once, with no record yet
        const CRect button = Place(d, kButton), corner = Place(d, kCorner), initial = Outer(d);
        ui::testing::Show(d);
        EXPECT_EQ(Place(d, kButton), button);
        EXPECT_EQ(Place(d, kCorner), corner);
        // The trimmed size is the minimum; a drag counts from it.
        ui::testing::DragEdges(d, 0, 0, 0, -15);
        EXPECT_EQ(Outer(d).Size(), initial.Size());
        // The refused shrink must leave no debt: the corner control moves by exactly the 10 of
        // this drag.
        ui::testing::DragEdges(d, 0, 0, 0, 10);
        EXPECT_EQ(Place(d, kCorner), Moved(corner, 0, 10));
    });
    d.DoModal();
}

}  // namespace
