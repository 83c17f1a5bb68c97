// A device context that draws nothing and logs every primitive, with fixed font metrics, for
// exact tests of layouts.
//
// Metrics of a font of em height p device pixels: ascent p, descent p / 4, every character
// p / 2 wide (at least 1), average character width p / 2, maximum character width p.
#pragma once

#include <string>
#include <vector>

#include "platform/print/DC.h"

namespace print {

struct DrawRecord {
    enum Kind { Text, Polyline, Polygon, Bitmap, Escape };
    Kind kind = Text;
    // Text: one line at (x, top), with its font and colour; clipped to clip when clipped.
    std::string text;
    int x = 0;
    int top = 0;
    LogFont font;
    int pixelSize = 0;
    COLORREF color = 0;
    bool clipped = false;
    Rect clip;
    // Shapes: device points, pen style and device width, stock brush (polygons).
    std::vector<Point> points;
    int penStyle = PS_SOLID;
    int penWidth = 0;
    int brush = WHITE_BRUSH;
    // Bitmap: destination and the image; Escape: code and the rectangle it carried.
    Rect dest;
    BitmapInfo info;
    std::vector<std::uint8_t> bits;
    int escape = 0;
};

class CRecordingDC : public CDC {
public:
    CRecordingDC(int dpiX, int dpiY, int width, int height) : CDC(dpiX, dpiY, width, height) {}

    const std::vector<DrawRecord>& Records() const { return m_records; }
    std::vector<DrawRecord> Records(DrawRecord::Kind kind) const;
    void Clear() { m_records.clear(); }

    static int CharWidth(int pixelSize) { return pixelSize / 2 > 0 ? pixelSize / 2 : 1; }
    static int LineHeight(int pixelSize) { return pixelSize + pixelSize / 4; }

protected:
    DeviceMetrics FontMetrics(const DeviceFont& font) override;
    int TextAdvance(const DeviceFont& font, std::string_view text) override;
    void PaintText(const DeviceFont& font, COLORREF color, const TextRun& run, const Rect* clip) override;
    void PaintPolyline(const std::vector<Point>& points, const DevicePen& pen) override;
    void PaintPolygon(const std::vector<Point>& points, const DevicePen& pen, int brush) override;
    void PaintBitmap(const Rect& dest, const BitmapInfo& info, const std::uint8_t* bits) override;
    int DeviceEscape(int escape, int inSize, const void* in, void* out) override;

private:
    std::vector<DrawRecord> m_records;
};

}  // namespace print
