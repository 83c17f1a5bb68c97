// The anchor arithmetic of resizable dialogs: how a registered control moves and sizes when the
// user drags one or two edges of its dialog. Pure arithmetic, no window.
#pragma once

#include <cstdint>

#include "platform/ui/Types.h"

// Anchor modes, per dialog edge.
enum AnchorMode : int {
    Keep = 0,          // keeps its client coordinates
    Stretch = 1,       // its far side keeps its distance from the dragged edge
    Move = 2,          // moves with the dragged edge
    Centre = 3,        // keeps its size, its centre at a fixed fraction of the client size
    Scale = 4,         // both sides scale with the client size
    Proportional = 5,  // the sides move by given shares of the total size change
};

// Options of a registered control.
enum AnchorOption : int {
    ExcludeFromErase = 1,
    RepaintOnMove = 2,
};

// The dialog edges being dragged.
struct DraggedEdges {
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    bool Any() const { return left || right || top || bottom; }
};

// The edges of a sizing edge value (1 left ... 8 bottom-right); none for any other value.
DraggedEdges EdgesOfSizing(int edge);

class CAnchoredControl {
public:
    CAnchoredControl() = default;
    // A record for control `id` whose rectangle (client coordinates) is `rect` in a dialog whose
    // client rectangle is `client`: modes masked to 4 bits, options to 2 bits; a centred or scaled
    // axis gets its position ratio from the control's centre.
    CAnchoredControl(int id, int leftMode, int rightMode, int topMode, int bottomMode, int options,
                     const ui::CRect& rect, const ui::CRect& client, double horizontalPosition,
                     double horizontalSize, double verticalPosition, double verticalSize);

    int Id() const { return m_id; }
    int LeftMode() const { return m_flags & 15; }
    int RightMode() const { return (m_flags >> 4) & 15; }
    int TopMode() const { return (m_flags >> 8) & 15; }
    int BottomMode() const { return (m_flags >> 12) & 15; }
    int Options() const { return (m_flags >> 16) & 3; }
    std::uint32_t Flags() const { return m_flags; }
    const ui::CRect& Rect() const { return m_rect; }
    double HorizontalPosition() const { return m_hPos; }
    double HorizontalSize() const { return m_hSize; }
    double VerticalPosition() const { return m_vPos; }
    double VerticalSize() const { return m_vSize; }

    // The mode that applies on each axis for the dragged edges.
    int HorizontalMode(const DraggedEdges& edges) const;
    int VerticalMode(const DraggedEdges& edges) const;

    // Lays the control out for one size change: `newClient`, `previousClient` and `initialClient`
    // are the dialog's client rectangles (any origin), `current` the control's rectangle now.
    // Returns true with `*target` set when the control must move; the record keeps the result for
    // the axes whose mode continues from it.
    bool Layout(const DraggedEdges& edges, const ui::CRect& newClient, const ui::CRect& previousClient,
                const ui::CRect& initialClient, const ui::CRect& current, ui::CRect* target);

private:
    int m_id = 0;
    std::uint32_t m_flags = 0;
    ui::CRect m_rect;
    double m_hPos = -1.0;
    double m_hSize = -1.0;
    double m_vPos = -1.0;
    double m_vSize = -1.0;
};
