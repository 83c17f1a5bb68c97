// The drawing surface of the print engine: a device context with the device resolution and
// printable size, two mapping modes, a stack of saved drawing states, text drawing and measuring
// with the Windows text-drawing rules, fonts, pens, stock brushes, polylines, polygons and
// stretched device-independent bitmaps.
//
// Coordinates handed to the drawing calls are logical units; they are converted to device pixels
// with the current mapping mode, rounded to the nearest pixel as the Windows conversion rounds.
// An implementation supplies the device and a few primitives in device pixels (font metrics, text
// advance, text, polyline, polygon, bitmap); the layout of texts is done here, once for all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Types.h"

namespace print {

// Colours and geometry are the ones the user-interface layer uses too.
using gfx::COLORREF;  // 0x00BBGGRR
using gfx::GetBValue;
using gfx::GetGValue;
using gfx::GetRValue;
using gfx::RGB;
using Point = gfx::CPoint;
using Rect = gfx::CRect;

// Device capabilities.
enum : int { HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88, LOGPIXELSY = 90 };

// Mapping modes.
enum : int { MM_TEXT = 1, MM_ANISOTROPIC = 8 };

// Text-drawing format.
enum : unsigned {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_EXPANDTABS = 0x40,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
};

// Pen styles.
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4 };

// Stock brushes.
enum : int {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    HOLLOW_BRUSH = NULL_BRUSH,
};
// The colour of a stock brush (NULL_BRUSH has none; it answers white).
COLORREF StockBrushColor(int brush);

// Printer escape: the bounding rectangle of the next drawing (16 bytes: left, top, right, bottom).
enum : int { SET_BOUNDS = 4109 };

// A font request. Height in logical units: negative for the character (em) height, positive for
// the cell height (ascent + descent), 0 for the default size.
struct LogFont {
    int height = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::string faceName;
    friend bool operator==(const LogFont&, const LogFont&) = default;
};

// Metrics of the selected font, in logical units.
struct TextMetric {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 0;
};

// A pen: style, width in logical units (0: one device pixel), colour.
struct Pen {
    int style = PS_SOLID;
    int width = 0;
    COLORREF color = RGB(0, 0, 0);
    friend bool operator==(const Pen&, const Pen&) = default;
};

// The 40-byte information header of a device-independent bitmap and its colour table.
struct BitmapInfoHeader {
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;  // positive: bottom-up rows; negative: top-down
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;  // 0: uncompressed RGB
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
    friend bool operator==(const BitmapInfoHeader&, const BitmapInfoHeader&) = default;
};
struct RgbQuad {
    std::uint8_t blue = 0, green = 0, red = 0, reserved = 0;
    friend bool operator==(const RgbQuad&, const RgbQuad&) = default;
};
struct BitmapInfo {
    BitmapInfoHeader header;
    std::vector<RgbQuad> colors;
};
enum : std::uint32_t { BI_RGB = 0, DIB_RGB_COLORS = 0, SRCCOPY = 0x00CC0020 };

// Bytes per row of an uncompressed bitmap (rows are padded to 4 bytes).
std::int64_t DibStride(std::int64_t width, int bitCount);
// The colour of pixel (x, y) of a validated uncompressed bitmap, y counted from the top row.
COLORREF DibPixel(const BitmapInfo& info, const std::uint8_t* bits, int x, int y);
// True when the header describes an uncompressed bitmap that these bits and colours can hold.
bool DibIsDrawable(const BitmapInfo& info, std::size_t bitsSize);

int MulDiv(int number, int numerator, int denominator);

class CDC {
public:
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Device.
    int GetDeviceCaps(int index) const;

    // Mapping.
    int SetMapMode(int mode);
    int GetMapMode() const { return m_state.mapMode; }
    Point SetWindowOrg(int x, int y);
    Point SetWindowExt(int cx, int cy);
    Point SetViewportOrg(int x, int y);
    Point SetViewportExt(int cx, int cy);
    void LPtoDP(Point* points, int count) const;
    void LPtoDP(Rect& rect) const;
    void DPtoLP(Point* points, int count) const;
    void DPtoLP(Rect& rect) const;

    // Drawing state.
    int SaveDC();  // the level of the saved state (1 for the first), 0 on failure
    bool RestoreDC(int level);  // level > 0: that saved state; -1: the last one
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_state.textColor; }
    LogFont SelectFont(const LogFont& font);  // returns the font selected before
    Pen SelectPen(const Pen& pen);            // returns the pen selected before
    int SelectStockBrush(int brush);          // returns the brush selected before

    // Text. DrawText returns the height of the text in logical units (0 for nothing drawn).
    int DrawText(std::string_view text, Rect& rect, unsigned format);
    bool GetTextMetrics(TextMetric& metrics) const;

    // Shapes, in logical units.
    bool Polyline(const Point* points, int count);
    bool Polygon(const Point* points, int count);
    bool Rectangle(int left, int top, int right, int bottom);

    // A bitmap stretched from the source rectangle (the whole image) to the destination; bits hold
    // DibStride(width, bit count) x |height| bytes. Returns the lines drawn, 0 when nothing is drawn.
    int StretchDIBits(int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                      int srcHeight, const void* bits, const BitmapInfo& info, std::uint32_t usage,
                      std::uint32_t rop);

    // Printer escapes; answers 0 where the device does not know the escape.
    int Escape(int escape, int inSize, const void* in, void* out);

protected:
    // dpiX, dpiY: pixels per inch; width, height: printable size in pixels.
    CDC(int dpiX, int dpiY, int width, int height);

public:
    // A realised font: the request and its em height in device pixels.
    struct DeviceFont {
        LogFont request;
        int pixelSize = 0;  // em height in device pixels
    };
    struct DeviceMetrics {
        int ascent = 0;
        int descent = 0;
        int aveCharWidth = 0;
        int maxCharWidth = 0;
    };
    struct DevicePen {
        int style = PS_SOLID;
        int width = 1;  // device pixels
        COLORREF color = RGB(0, 0, 0);
    };
    struct TextRun {
        int x = 0;  // left edge of the run, device pixels
        int top = 0;  // top of the line cell; the baseline is top + ascent
        std::string_view text;
    };

protected:
    virtual DeviceMetrics FontMetrics(const DeviceFont& font) = 0;
    virtual int TextAdvance(const DeviceFont& font, std::string_view text) = 0;
    // One line of text; clip is the rectangle to clip to, or null for no clipping.
    virtual void PaintText(const DeviceFont& font, COLORREF color, const TextRun& run, const Rect* clip) = 0;
    virtual void PaintPolyline(const std::vector<Point>& points, const DevicePen& pen) = 0;
    virtual void PaintPolygon(const std::vector<Point>& points, const DevicePen& pen, int brush) = 0;
    virtual void PaintBitmap(const Rect& dest, const BitmapInfo& info, const std::uint8_t* bits) = 0;
    virtual int DeviceEscape(int escape, int inSize, const void* in, void* out);

    // The default font of a fresh device context: Arial, 10 points at the device resolution.
    LogFont DefaultFont() const;

private:
    struct State {
        int mapMode = MM_TEXT;
        Point windowOrg, viewportOrg;
        Point windowExt{1, 1}, viewportExt{1, 1};
        DeviceFont font;
        Pen pen;
        DevicePen devicePen;
        int brush = WHITE_BRUSH;
        COLORREF textColor = RGB(0, 0, 0);
    };

    DeviceFont Realise(const LogFont& font);
    DevicePen Realise(const Pen& pen) const;
    int ToDeviceX(int x) const;
    int ToDeviceY(int y) const;
    int ToLogicalX(int x) const;
    int ToLogicalY(int y) const;
    DeviceMetrics CurrentMetrics();
    int LineWidth(std::string_view line, bool expandTabs, int tabWidth);
    void PaintLine(std::string_view line, int x, int top, bool expandTabs, int tabWidth, const Rect* clip);

    int m_dpiX, m_dpiY, m_width, m_height;
    State m_state;
    std::vector<State> m_saved;
};

}  // namespace print
