// A page of the print engine on a recording device context, with the device-to-page arithmetic
// that the tests use to predict positions.
#pragma once

#include <cmath>

#include "platform/print/PrintInfo.h"
#include "tests/support/RecordingDC.h"
#include "reports/Page.h"

namespace testsupport {

struct RecordedPage {
    // width x height pixels at dpi, mapped in mapMode.
    RecordedPage(int mapMode = 8, int width = 4800, int height = 6300, int dpi = 600)
        : dc(dpi, dpi, width, height), info{print::PrintableRect(dc), 1}, page(&info, &dc, mapMode) {}

    // Page units <-> device pixels as the device context rounds them (mode 8 only).
    int DevX(int units) const { return static_cast<int>(std::floor(units * dc.GetDeviceCaps(8) / 1000.0 + 0.5)); }
    int DevY(int units) const { return static_cast<int>(std::floor(units * dc.GetDeviceCaps(10) / 1000.0 + 0.5)); }
    int UnitX(int device) const { return static_cast<int>(std::floor(device * 1000.0 / dc.GetDeviceCaps(8) + 0.5)); }
    int UnitY(int device) const { return static_cast<int>(std::floor(device * 1000.0 / dc.GetDeviceCaps(10) + 0.5)); }

    std::vector<print::DrawRecord> Texts() const { return dc.Records(print::DrawRecord::Text); }
    std::vector<print::DrawRecord> Polygons() const { return dc.Records(print::DrawRecord::Polygon); }
    std::vector<print::DrawRecord> Polylines() const { return dc.Records(print::DrawRecord::Polyline); }

    print::CRecordingDC dc;
    print::CPrintInfo info;
    CPage page;
};

// Font pixels of a point size at 600 dpi, and the recording metrics of such a font.
inline int Pixels600(int points) { return print::MulDiv(points, 600, 72); }
inline int LineHeight(int pixels) { return print::CRecordingDC::LineHeight(pixels); }
inline int CharWidth(int pixels) { return print::CRecordingDC::CharWidth(pixels); }

}  // namespace testsupport
