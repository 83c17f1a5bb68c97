// What a print job tells the code that draws its pages: the drawing rectangle of the page in
// device pixels, the number of the page being drawn, the pages the job holds, whether it is a
// preview and the page orientation the job asks for.
#pragma once

#include "platform/print/DC.h"

namespace print {

struct CPrintInfo {
    Rect m_rectDraw;
    unsigned m_nCurPage = 1;
    unsigned m_nMinPage = 1;
    unsigned m_nMaxPage = 0xffff;
    bool m_bPreview = false;
    // True: the printer is set to landscape before the job starts; false keeps the orientation of
    // the run's printer.
    bool m_bLandscape = false;

    void SetMaxPage(unsigned page) { m_nMaxPage = page; }
    unsigned GetMaxPage() const { return m_nMaxPage; }
};

// The drawing rectangle of a whole printable page: (0, 0, HORZRES, VERTRES).
inline Rect PrintableRect(const CDC& dc) { return Rect{0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)}; }

}  // namespace print
