/*
 * Works out where a control goes when its dialog changes size, treating the horizontal and
 * vertical axes alike. Layout picks one mode per axis from the dragged edges, lets LayoutAxis
 * compute the two sides and reports a move only if the rectangle differs. Keep, Stretch, Move and
 * Centre build on the stored rectangle, which follows each step. Scale and Proportional compute
 * from the stored rectangle and the initial client size, and leave the record alone, so their
 * rounding does not add up over many steps.
 */
#include "entry/Anchor.h"

#include <cstdint>

DraggedEdges EdgesOfSizing(int edge) {
    DraggedEdges e;
    switch (edge) {
    case 1: e.left = true; break;
    case 2: e.right = true; break;
    case 3: e.top = true; break;
    case 4: e.top = e.left = true; break;
    case 5: e.top = e.right = true; break;
    case 6: e.bottom = true; break;
    case 7: e.bottom = e.left = true; break;
    case 8: e.bottom = e.right = true; break;
    // Any other value drags no edge, which gives Keep on both axes.
    default: break;
    }
    return e;
}

// Packs left, right, top and bottom modes into four bits each from bit 0 up, and the options into
// bits 16 and 17. Modes 1, 2, 0, 3 with option 1 give 0x13021.
CAnchoredControl::CAnchoredControl(int id, int leftMode, int rightMode, int topMode, int bottomMode,
                                   int options, const ui::CRect& rect, const ui::CRect& client,
                                   double horizontalPosition, double horizontalSize,
                                   double verticalPosition, double verticalSize)
    : m_id(id),
      m_flags(static_cast<std::uint32_t>(leftMode & 15) | static_cast<std::uint32_t>(rightMode & 15) << 4 |
              static_cast<std::uint32_t>(topMode & 15) << 8 | static_cast<std::uint32_t>(bottomMode & 15) << 12 |
              static_cast<std::uint32_t>(options & 3) << 16),
      m_rect(rect),
      m_hPos(horizontalPosition),
      m_hSize(horizontalSize),
      m_vPos(verticalPosition),
      m_vSize(verticalSize) {
    const auto centredOrScaled = [](int mode) { return mode == Centre || mode == Scale; };
    // One centred or scaled edge is enough to replace the position passed in. Sides 40 and 60 in a
    // client 200 wide give 50 / 200 = 0.25. A client of zero width keeps the passed value,
    // avoiding a division by zero.
    if ((centredOrScaled(LeftMode()) || centredOrScaled(RightMode())) && client.Width() != 0)
        m_hPos = (rect.left + rect.right) * 0.5 / client.Width();
    if ((centredOrScaled(TopMode()) || centredOrScaled(BottomMode())) && client.Height() != 0)
        m_vPos = (rect.top + rect.bottom) * 0.5 / client.Height();
}

int CAnchoredControl::HorizontalMode(const DraggedEdges& edges) const {
    // The left edge wins if both are dragged, but a Keep there lets the right edge decide.
    if (edges.left && LeftMode() != Keep) return LeftMode();
    if (edges.right && RightMode() != Keep) return RightMode();
    return Keep;
}

int CAnchoredControl::VerticalMode(const DraggedEdges& edges) const {
    if (edges.top && TopMode() != Keep) return TopMode();
    if (edges.bottom && BottomMode() != Keep) return BottomMode();
    return Keep;
}

namespace {

// One axis: `low`/`high` are the record's sides, `curLow`/`curHigh` the control's current sides.
// Returns whether the axis is recorded (continues from this result).
bool LayoutAxis(int mode, int lowMode, int highMode, int& low, int& high, int curLow, int curHigh,
                int newSize, int initialSize, int change, int totalChange, double position, double size) {
    const auto trunc = [](double v) { return static_cast<int>(v); };
    switch (mode) {
    case Keep:
        // With a scaling mode on either edge the record may still hold the original sides, so the
        // control's current sides are used and it stays put.
        if (lowMode == Scale || lowMode == Proportional || highMode == Scale || highMode == Proportional) {
            low = curLow;
            high = curHigh;
            return false;
        }
        return true;
    case Stretch: high += change; return true;
    case Move:
        low += change;
        high += change;
        return true;
    case Centre: {
        // The width is taken before low changes. Position 0.25, width 20 and new size 300 give 75
        // - 10 = 65 and 85.
        const int w = high - low;
        low = trunc(newSize * position - w * 0.5);
        high = low + w;
        return true;
    }
    case Scale:
        // The product is formed in 64 bits so it cannot overflow int before the division. A side
        // at 50 in an initial size of 200 goes to 75 at 300. With an initial size of 0 the
        // recorded sides are returned.
        if (initialSize != 0) {
            low = static_cast<int>(static_cast<std::int64_t>(low) * newSize / initialSize);
            high = static_cast<int>(static_cast<std::int64_t>(high) * newSize / initialSize);
        }
        return false;
    case Proportional: {
        const int w = high - low;
        // The far side must be computed first because it needs the old low. Sides 10 and 50,
        // shares 0.5 and 0.25 and a total change of 40 give 50 + 20 + 10 = 80, then 10 + 20 = 30.
        high = trunc(low + w + position * totalChange + size * totalChange);
        low = low + trunc(position * totalChange);
        return false;
    }
    default: return true;  // 6 to 15 leave the axis unchanged
    }
}

}  // namespace

bool CAnchoredControl::Layout(const DraggedEdges& edges, const ui::CRect& newClient,
                              const ui::CRect& previousClient, const ui::CRect& initialClient,
                              const ui::CRect& current, ui::CRect* target) {
    int L = m_rect.left, R = m_rect.right, T = m_rect.top, B = m_rect.bottom;
    const bool hRecorded =
        LayoutAxis(HorizontalMode(edges), LeftMode(), RightMode(), L, R, current.left, current.right,
                   newClient.Width(), initialClient.Width(), newClient.Width() - previousClient.Width(),
                   newClient.Width() - initialClient.Width(), m_hPos, m_hSize);
    const bool vRecorded =
        LayoutAxis(VerticalMode(edges), TopMode(), BottomMode(), T, B, current.top, current.bottom,
                   newClient.Height(), initialClient.Height(), newClient.Height() - previousClient.Height(),
                   newClient.Height() - initialClient.Height(), m_vPos, m_vSize);

    // Each axis is compared with what it started from: the record where the mode continues from
    // it, otherwise the control's current sides.
    ui::CRect compare;
    compare.left = hRecorded ? m_rect.left : current.left;
    compare.right = hRecorded ? m_rect.right : current.right;
    compare.top = vRecorded ? m_rect.top : current.top;
    compare.bottom = vRecorded ? m_rect.bottom : current.bottom;
    const ui::CRect result{L, T, R, B};
    if (result == compare) return false;

    *target = result;
    // An axis that is not recorded keeps its earlier sides, which the next Scale or Proportional
    // step needs as its base.
    if (hRecorded) {
        m_rect.left = L;
        m_rect.right = R;
    }
    if (vRecorded) {
        m_rect.top = T;
        m_rect.bottom = B;
    }
    return true;
}
