/*
 * Turns each primitive the base device context hands down into one DrawRecord, appended to a
 * single list, so a test can read back what was drawn and in what order. Text sizes come from the
 * font's pixel size alone, with no real font involved, so a layout measures the same on every
 * machine. Fields that a kind of record does not fill keep their defaults.
 */
#include "tests/support/RecordingDC.h"

#include <cstdlib>
#include <cstring>

namespace print {

std::vector<DrawRecord> CRecordingDC::Records(DrawRecord::Kind kind) const {
    std::vector<DrawRecord> out;
    for (const auto& r : m_records)
        if (r.kind == kind) out.push_back(r);
    return out;
}

// Integer division throughout: a font of 10 pixels gets ascent 10, descent 2 and characters 5
// wide, and its ascent and descent add up to LineHeight, 12.
CDC::DeviceMetrics CRecordingDC::FontMetrics(const DeviceFont& font) {
    DeviceMetrics m;
    m.ascent = font.pixelSize;
    m.descent = font.pixelSize / 4;
    m.aveCharWidth = CharWidth(font.pixelSize);
    m.maxCharWidth = font.pixelSize;
    return m;
}

// Each byte counts as one character, so a character encoded in two bytes takes two widths.
int CRecordingDC::TextAdvance(const DeviceFont& font, std::string_view text) {
    return static_cast<int>(text.size()) * CharWidth(font.pixelSize);
}

void CRecordingDC::PaintText(const DeviceFont& font, COLORREF color, const TextRun& run, const Rect* clip) {
    DrawRecord r;
    r.kind = DrawRecord::Text;
    r.text = std::string(run.text);
    r.x = run.x;
    r.top = run.top;
    r.font = font.request;
    r.pixelSize = font.pixelSize;
    r.color = color;
    r.clipped = clip != nullptr;
    if (clip) r.clip = *clip;
    m_records.push_back(std::move(r));
}

void CRecordingDC::PaintPolyline(const std::vector<Point>& points, const DevicePen& pen) {
    DrawRecord r;
    r.kind = DrawRecord::Polyline;
    r.points = points;
    r.penStyle = pen.style;
    r.penWidth = pen.width;
    m_records.push_back(std::move(r));
}

void CRecordingDC::PaintPolygon(const std::vector<Point>& points, const DevicePen& pen, int brush) {
    DrawRecord r;
    r.kind = DrawRecord::Polygon;
    r.points = points;
    r.penStyle = pen.style;
    r.penWidth = pen.width;
    r.brush = brush;
    m_records.push_back(std::move(r));
}

void CRecordingDC::PaintBitmap(const Rect& dest, const BitmapInfo& info, const std::uint8_t* bits) {
    DrawRecord r;
    r.kind = DrawRecord::Bitmap;
    r.dest = dest;
    r.info = info;
    // The height can be negative, so its absolute value gives the number of rows; `bits` must hold
    // that many full strides.
    const auto size = DibStride(info.header.biWidth, info.header.biBitCount) * std::abs(info.header.biHeight);
    r.bits.assign(bits, bits + size);
    m_records.push_back(std::move(r));
}

int CRecordingDC::DeviceEscape(int escape, int inSize, const void* in, void*) {
    DrawRecord r;
    r.kind = DrawRecord::Escape;
    r.escape = escape;
    // Four 32-bit integers need 16 bytes; a shorter or different escape is still logged, with an
    // empty-handed default `dest`.
    if (escape == SET_BOUNDS && in && inSize >= 16) {
        std::int32_t v[4];
        std::memcpy(v, in, sizeof v);
        r.dest = {v[0], v[1], v[2], v[3]};
    }
    m_records.push_back(std::move(r));
    return 1;
}

}  // namespace print
