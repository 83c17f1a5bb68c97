// What a print job tells the code that draws its pages: the drawing rectangle of the page in
// device pixels and the number of the page being drawn.
#pragma once

#include "platform/print/DC.h"

namespace print {

struct CPrintInfo {
    Rect m_rectDraw;
    unsigned m_nCurPage = 1;
};

// The drawing rectangle of a whole printable page: (0, 0, HORZRES, VERTRES).
inline Rect PrintableRect(const CDC& dc) { return Rect{0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)}; }

}  // namespace print
