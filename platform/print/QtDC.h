// The device context over a QPainter: draws in device pixels (the painter keeps no transform) on a
// QPrinter, a QPdfWriter or a QImage. On a QPrinter, a print preview's too, it draws only on the
// sheet of paper. Texts are decoded from Windows-1252.
#pragma once

#include <memory>
#include <string>

#include "platform/print/DC.h"

class QPainter;

namespace print {

class CQtDC : public CDC {
public:
    // Resolution and printable size taken from the painter's device.
    explicit CQtDC(QPainter& painter);
    CQtDC(QPainter& painter, int dpiX, int dpiY, int width, int height);
    ~CQtDC() override;

    // The family of the face that the platform actually uses for a font request.
    std::string FaceUsed(const LogFont& font) const;

protected:
    DeviceMetrics FontMetrics(const DeviceFont& font) override;
    int TextAdvance(const DeviceFont& font, std::string_view text) override;
    void PaintText(const DeviceFont& font, COLORREF color, const TextRun& run, const Rect* clip) override;
    void PaintPolyline(const std::vector<Point>& points, const DevicePen& pen) override;
    void PaintPolygon(const std::vector<Point>& points, const DevicePen& pen, int brush) override;
    void PaintBitmap(const Rect& dest, const BitmapInfo& info, const std::uint8_t* bits) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace print
