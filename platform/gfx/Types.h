// Colours and small geometry types shared by the user-interface layer and the print layer: plain
// values, no Qt.
#pragma once

#include <cstdint>

namespace gfx {

// A colour as 0x00BBGGRR.
using COLORREF = std::uint32_t;

// Masking keeps the low eight bits of each part, so 256 becomes 0 and cannot spill into the next
// part. RGB(1, 2, 3) gives 0x030201.
constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xff) | ((g & 0xff) << 8) | ((b & 0xff) << 16));
}
constexpr int GetRValue(COLORREF c) { return c & 0xff; }
constexpr int GetGValue(COLORREF c) { return (c >> 8) & 0xff; }
constexpr int GetBValue(COLORREF c) { return (c >> 16) & 0xff; }

struct CPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const CPoint&, const CPoint&) = default;
};

struct CSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const CSize&, const CSize&) = default;
};

// The right and bottom edges lie just outside the area: left 2 and right 5 give a width of 3.
// Nothing keeps the edges in order, so a width or height can be negative; IsRectEmpty counts that
// as empty, just like zero.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return {Width(), Height()}; }
    CPoint TopLeft() const { return {left, top}; }
    CPoint BottomRight() const { return {right, bottom}; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    friend bool operator==(const CRect&, const CRect&) = default;
};

}  // namespace gfx
