/*
 * Turns logical drawing calls into device-pixel primitives that a derived class paints. The
 * mapping mode, origins and extents in m_state drive the conversions, and the selected font and
 * pen are kept there both as requested and as sized for the device. Text is split, wrapped,
 * measured and aligned in device pixels before it reaches PaintText; shapes and bitmaps are
 * converted and passed on. Set the mapping before selecting a font or pen, because their device
 * sizes are worked out at selection. SaveDC and RestoreDC copy this whole state, mapping included.
 */
#include "platform/print/DC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace print {

namespace {

// Halves go upward for both signs: 2.5 gives 3 and -2.5 gives -2. A bare cast would cut toward
// zero and make the rounding uneven around the origin.
int RoundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Splits a paragraph into lines that fit `width`, breaking at blanks. A word wider than the
// width stays whole on its own line; the blanks at a break are dropped.
template <class Measure>
void WrapParagraph(std::string_view para, int width, Measure measure, std::vector<std::string_view>& lines) {
    const std::size_t n = para.size();
    std::size_t pos = 0;
    while (true) {
        const std::size_t start = pos;
        std::size_t end = pos;
        while (true) {
            // The candidate end j passes over the blanks and then one word, so a line grows by
            // whole words. It equals end just when the paragraph is used up.
            std::size_t j = end;
            while (j < n && para[j] == ' ') ++j;
            while (j < n && para[j] != ' ') ++j;
            if (j == end) break;
            // The first word is taken unmeasured, so an overlong word still moves the loop
            // forward. Later candidates are measured from the line start, not word by word, so
            // that blanks and tab stops count as they will be painted.
            if (end == start || measure(para.substr(start, j - start)) <= width)
                end = j;
            else
                break;
        }
        // An empty paragraph arrives here at once and yields one empty line, which keeps the
        // height of a blank line in the text.
        if (end >= n) {
            lines.push_back(para.substr(start));
            return;
        }
        lines.push_back(para.substr(start, end - start));
        pos = end;
        while (pos < n && para[pos] == ' ') ++pos;
        // Trailing blanks that did not fit produce no line of their own.
        if (pos >= n) return;
    }
}

}  // namespace

COLORREF StockBrushColor(int brush) {
    switch (brush) {
    case LTGRAY_BRUSH: return RGB(192, 192, 192);
    case GRAY_BRUSH: return RGB(128, 128, 128);
    case DKGRAY_BRUSH: return RGB(64, 64, 64);
    case BLACK_BRUSH: return RGB(0, 0, 0);
    default: return RGB(255, 255, 255);
    }
}

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    // The product is formed in 64 bits, as two large ints would overflow before the division
    // brings the value back down.
    const long long p = static_cast<long long>(number) * numerator;
    // MulDiv(10, 96, 72) gives 960 / 72 = 13 remainder 24, and 48 < 72 keeps 13. MulDiv(-5, 1, 2)
    // gives -2 remainder -1, and 2 >= 2 moves it to -3.
    long long q = p / denominator;
    const long long r = p % denominator;
    // Round half away from zero.
    if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(denominator))) q += ((p < 0) != (denominator < 0)) ? -1 : 1;
    return static_cast<int>(q);
}

// Rounds the bits up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
// units, so 16 bytes for 15 bytes of pixels.
std::int64_t DibStride(std::int64_t width, int bitCount) { return ((bitCount * width + 31) / 32) * 4; }

bool DibIsDrawable(const BitmapInfo& info, std::size_t bitsSize) {
    const auto& h = info.header;
    if (h.biCompression != BI_RGB || h.biPlanes != 1) return false;
    // With both sides capped at 65535, a 32-bit image needs at most 262140 x 65535 bytes. That
    // exceeds 32 bits but fits the 64-bit product below.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 65535 || std::abs(static_cast<long long>(h.biHeight)) > 65535)
        return false;
    switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    // Indexed formats need a colour table, but a short one is accepted: DibPixel paints an index
    // beyond its end black.
    if (h.biBitCount <= 8 && info.colors.empty()) return false;
    const std::int64_t need = DibStride(h.biWidth, h.biBitCount) * std::abs(static_cast<long long>(h.biHeight));
    return need <= static_cast<std::int64_t>(bitsSize);
}

COLORREF DibPixel(const BitmapInfo& info, const std::uint8_t* bits, int x, int y) {
    const auto& h = info.header;
    const int rows = std::abs(h.biHeight);
    // Bottom-up images store the last row first: with 100 rows, y = 0 reads stored row 99.
    // Top-down images use y as it is.
    const int row = h.biHeight > 0 ? rows - 1 - y : y;
    const std::uint8_t* p = bits + DibStride(h.biWidth, h.biBitCount) * row;
    auto palette = [&](unsigned index) {
        if (index >= info.colors.size()) return RGB(0, 0, 0);
        const RgbQuad& q = info.colors[index];
        return RGB(q.red, q.green, q.blue);
    };
    switch (h.biBitCount) {
    // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 shifted right by 5.
    case 1: return palette((p[x >> 3] >> (7 - (x & 7))) & 1);
    // Two pixels share a byte, the even x in the high half and the odd x in the low half.
    case 4: return palette((x & 1) ? (p[x >> 1] & 0x0F) : (p[x >> 1] >> 4));
    case 8: return palette(p[x]);
    case 16: {
        const unsigned v = p[2 * x] | (p[2 * x + 1] << 8);
        // Repeats the top bits in the low ones so that the full range is reached: 31 becomes 248 |
        // 7 = 255 and 16 becomes 128 | 4 = 132. A plain shift would stop at 248.
        auto c = [](unsigned five) { return static_cast<int>((five << 3) | (five >> 2)); };
        return RGB(c((v >> 10) & 31), c((v >> 5) & 31), c(v & 31));
    }
    case 24: return RGB(p[3 * x + 2], p[3 * x + 1], p[3 * x]);
    // The 32-bit format keeps the blue, green, red byte order of the 24-bit one; the fourth byte
    // is ignored.
    default: return RGB(p[4 * x + 2], p[4 * x + 1], p[4 * x]);
    }
}

// A resolution of zero or less is replaced by 96, so that the default font can be sized from it.
CDC::CDC(int dpiX, int dpiY, int width, int height)
    : m_dpiX(dpiX > 0 ? dpiX : 96), m_dpiY(dpiY > 0 ? dpiY : 96), m_width(width), m_height(height) {
    m_state.font.request = DefaultFont();
    // A fresh context is in MM_TEXT, where logical units are pixels, so the negated request height
    // is already the em height in pixels.
    m_state.font.pixelSize = -m_state.font.request.height;
    m_state.pen = Pen{};
    m_state.devicePen = DevicePen{};
}

CDC::~CDC() = default;

LogFont CDC::DefaultFont() const {
    LogFont f;
    // Negative because the 10 points are an em height, not a cell height: at 600 dpi, 6000 / 72
    // rounds to 83 and the height is -83.
    f.height = -MulDiv(10, m_dpiY, 72);
    f.faceName = "Arial";
    return f;
}

int CDC::GetDeviceCaps(int index) const {
    switch (index) {
    case HORZRES: return m_width;
    case VERTRES: return m_height;
    case LOGPIXELSX: return m_dpiX;
    case LOGPIXELSY: return m_dpiY;
    default: return 0;
    }
}

int CDC::SetMapMode(int mode) {
    const int old = m_state.mapMode;
    // An unsupported mode changes nothing. The 0 cannot be mistaken for an old mode, since both
    // supported modes are nonzero.
    if (mode != MM_TEXT && mode != MM_ANISOTROPIC) return 0;
    m_state.mapMode = mode;
    if (mode == MM_TEXT) {
        // Drops the scaling but keeps the origins, which MM_TEXT still applies as offsets. Going
        // back to MM_ANISOTROPIC therefore starts at one to one.
        m_state.windowExt = {1, 1};
        m_state.viewportExt = {1, 1};
    }
    return old;
}

Point CDC::SetWindowOrg(int x, int y) {
    const Point old = m_state.windowOrg;
    m_state.windowOrg = {x, y};
    return old;
}

Point CDC::SetViewportOrg(int x, int y) {
    const Point old = m_state.viewportOrg;
    m_state.viewportOrg = {x, y};
    return old;
}

Point CDC::SetWindowExt(int cx, int cy) {
    const Point old = m_state.windowExt;
    // Both extents serve as divisors, one in each direction of the conversion, so a zero is
    // ignored. The call also has no effect in MM_TEXT; the old extent is returned either way.
    if (m_state.mapMode == MM_ANISOTROPIC && cx != 0 && cy != 0) m_state.windowExt = {cx, cy};
    return old;
}

Point CDC::SetViewportExt(int cx, int cy) {
    const Point old = m_state.viewportExt;
    if (m_state.mapMode == MM_ANISOTROPIC && cx != 0 && cy != 0) m_state.viewportExt = {cx, cy};
    return old;
}

int CDC::ToDeviceX(int x) const {
    const auto& s = m_state;
    if (s.mapMode == MM_TEXT) return x - s.windowOrg.x + s.viewportOrg.x;
    // With origins at 0, a window extent of 1000 and a viewport extent of 600, x = 250 becomes 250
    // * 600 / 1000 = 150. ToLogicalX swaps the extents and turns 150 back into 250; with rounding,
    // other values may not return exactly.
    return RoundHalfUp(static_cast<double>(x - s.windowOrg.x) * s.viewportExt.x / s.windowExt.x + s.viewportOrg.x);
}

int CDC::ToDeviceY(int y) const {
    const auto& s = m_state;
    if (s.mapMode == MM_TEXT) return y - s.windowOrg.y + s.viewportOrg.y;
    return RoundHalfUp(static_cast<double>(y - s.windowOrg.y) * s.viewportExt.y / s.windowExt.y + s.viewportOrg.y);
}

int CDC::ToLogicalX(int x) const {
    const auto& s = m_state;
    if (s.mapMode == MM_TEXT) return x - s.viewportOrg.x + s.windowOrg.x;
    return RoundHalfUp(static_cast<double>(x - s.viewportOrg.x) * s.windowExt.x / s.viewportExt.x + s.windowOrg.x);
}

int CDC::ToLogicalY(int y) const {
    const auto& s = m_state;
    if (s.mapMode == MM_TEXT) return y - s.viewportOrg.y + s.windowOrg.y;
    return RoundHalfUp(static_cast<double>(y - s.viewportOrg.y) * s.windowExt.y / s.viewportExt.y + s.windowOrg.y);
}

void CDC::LPtoDP(Point* points, int count) const {
    for (int i = 0; i < count; ++i) points[i] = {ToDeviceX(points[i].x), ToDeviceY(points[i].y)};
}

void CDC::LPtoDP(Rect& r) const {
    // Corners are converted without reordering, so a mapping that flips an axis can leave right
    // below left or bottom below top.
    r = {ToDeviceX(r.left), ToDeviceY(r.top), ToDeviceX(r.right), ToDeviceY(r.bottom)};
}

void CDC::DPtoLP(Point* points, int count) const {
    for (int i = 0; i < count; ++i) points[i] = {ToLogicalX(points[i].x), ToLogicalY(points[i].y)};
}

void CDC::DPtoLP(Rect& r) const {
    r = {ToLogicalX(r.left), ToLogicalY(r.top), ToLogicalX(r.right), ToLogicalY(r.bottom)};
}

int CDC::SaveDC() {
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

bool CDC::RestoreDC(int level) {
    if (m_saved.empty()) return false;
    std::size_t index;
    if (level < 0) {
        if (static_cast<std::size_t>(-level) > m_saved.size()) return false;
        // With three saved states, -1 picks index 2 and -3 picks index 0.
        index = m_saved.size() + level;
    } else {
        if (level == 0 || static_cast<std::size_t>(level) > m_saved.size()) return false;
        index = static_cast<std::size_t>(level) - 1;
    }
    m_state = m_saved[index];
    // Discards the restored state and those saved after it: restoring level 1 empties the stack.
    // The state is copied out first, as this destroys it.
    m_saved.resize(index);
    return true;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    const COLORREF old = m_state.textColor;
    m_state.textColor = color;
    return old;
}

// Works out the em height in pixels with the vertical scale of the current mapping. A later change
// of mapping leaves the result as it is until the font is selected again.
CDC::DeviceFont CDC::Realise(const LogFont& font) {
    DeviceFont f;
    f.request = font;
    const auto& s = m_state;
    const double scaleY = s.mapMode == MM_TEXT ? 1.0 : std::fabs(static_cast<double>(s.viewportExt.y) / s.windowExt.y);
    if (font.height < 0) {
        // A height of -120 with a viewport extent of 600 over a window extent of 1440 gives 50
        // pixels. The floor of 1 keeps tiny fonts from vanishing.
        f.pixelSize = std::max(1, RoundHalfUp(-font.height * scaleY));
    } else if (font.height == 0) {
        // The default size comes from the device resolution, so the mapping does not scale it.
        f.pixelSize = -DefaultFont().height;
    } else {
        // A cell height: find the em height whose ascent + descent is that height.
        const int cell = std::max(1, RoundHalfUp(font.height * scaleY));
        // The cell height serves as a trial em height, and the measured cell then corrects it in
        // proportion: a wanted cell of 100 that measures 115 gives 100 * 100 / 115, rounded to 87.
        f.pixelSize = cell;
        const DeviceMetrics m = FontMetrics(f);
        const int got = m.ascent + m.descent;
        if (got > 0) f.pixelSize = std::max(1, RoundHalfUp(static_cast<double>(cell) * cell / got));
    }
    return f;
}

CDC::DevicePen CDC::Realise(const Pen& pen) const {
    DevicePen p;
    p.style = pen.style;
    p.color = pen.color;
    const auto& s = m_state;
    const double scaleX = s.mapMode == MM_TEXT ? 1.0 : std::fabs(static_cast<double>(s.viewportExt.x) / s.windowExt.x);
    // Width follows the horizontal scale, and neither a zero width nor a scaled-down pen gets
    // thinner than one device pixel.
    p.width = pen.width <= 0 ? 1 : std::max(1, RoundHalfUp(pen.width * scaleX));
    return p;
}

LogFont CDC::SelectFont(const LogFont& font) {
    const LogFont old = m_state.font.request;
    m_state.font = Realise(font);
    return old;
}

Pen CDC::SelectPen(const Pen& pen) {
    const Pen old = m_state.pen;
    m_state.pen = pen;
    m_state.devicePen = Realise(pen);
    return old;
}

int CDC::SelectStockBrush(int brush) {
    const int old = m_state.brush;
    // A value outside the stock range leaves the brush unchanged, so the returned old brush does
    // not tell whether the call took effect.
    if (brush >= WHITE_BRUSH && brush <= NULL_BRUSH) m_state.brush = brush;
    return old;
}

CDC::DeviceMetrics CDC::CurrentMetrics() { return FontMetrics(m_state.font); }

bool CDC::GetTextMetrics(TextMetric& tm) const {
    // The cast is needed because FontMetrics is not const, while this query is.
    DeviceMetrics m = const_cast<CDC*>(this)->FontMetrics(m_state.font);
    const auto& s = m_state;
    auto sx = [&](int d) {
        return s.mapMode == MM_TEXT ? d : RoundHalfUp(std::fabs(static_cast<double>(d) * s.windowExt.x / s.viewportExt.x));
    };
    auto sy = [&](int d) {
        return s.mapMode == MM_TEXT ? d : RoundHalfUp(std::fabs(static_cast<double>(d) * s.windowExt.y / s.viewportExt.y));
    };
    tm = TextMetric{};
    tm.tmAscent = sy(m.ascent);
    tm.tmDescent = sy(m.descent);
    // The sum is converted once, so it can differ from tmAscent plus tmDescent: at half scale, 3
    // and 1 pixels become 2 and 1, but their sum 4 becomes 2.
    tm.tmHeight = sy(m.ascent + m.descent);
    // The part of the cell height beyond the em height, held at zero when the cell is the smaller
    // one.
    tm.tmInternalLeading = std::max(0, sy(m.ascent + m.descent - s.font.pixelSize));
    tm.tmAveCharWidth = sx(m.aveCharWidth);
    tm.tmMaxCharWidth = sx(m.maxCharWidth);
    tm.tmWeight = s.font.request.weight;
    return true;
}

int CDC::LineWidth(std::string_view line, bool expandTabs, int tabWidth) {
    if (!expandTabs || line.find('\t') == std::string_view::npos) return TextAdvance(m_state.font, line);
    int x = 0;
    std::size_t pos = 0;
    while (true) {
        const std::size_t tab = line.find('\t', pos);
        x += TextAdvance(m_state.font, line.substr(pos, tab == std::string_view::npos ? std::string_view::npos : tab - pos));
        if (tab == std::string_view::npos) return x;
        // Moves to the next stop strictly beyond x: with stops every 40 pixels, 50 goes to 80, and
        // 40 also goes to 80. A tab width of zero adds no space.
        x = tabWidth > 0 ? (x / tabWidth + 1) * tabWidth : x;
        pos = tab + 1;
    }
}

void CDC::PaintLine(std::string_view line, int x, int top, bool expandTabs, int tabWidth, const Rect* clip) {
    if (line.empty()) return;
    if (!expandTabs || line.find('\t') == std::string_view::npos) {
        PaintText(m_state.font, m_state.textColor, TextRun{x, top, line}, clip);
        return;
    }
    // Counted from the start of the line, not from the page edge, with the same stops as
    // LineWidth. The two must stay in step, or centred and right-aligned lines with tabs would be
    // misplaced.
    int offset = 0;
    std::size_t pos = 0;
    while (true) {
        const std::size_t tab = line.find('\t', pos);
        const auto piece = line.substr(pos, tab == std::string_view::npos ? std::string_view::npos : tab - pos);
        if (!piece.empty()) PaintText(m_state.font, m_state.textColor, TextRun{x + offset, top, piece}, clip);
        offset += TextAdvance(m_state.font, piece);
        if (tab == std::string_view::npos) return;
        offset = tabWidth > 0 ? (offset / tabWidth + 1) * tabWidth : offset;
        pos = tab + 1;
    }
}

// Lays the text out in device pixels, on a converted copy of the rectangle. The caller's rectangle
// is written back only with DT_CALCRECT, and in that case nothing is painted.
int CDC::DrawText(std::string_view text, Rect& rect, unsigned format) {
    Rect r = rect;
    LPtoDP(r);
    const DeviceMetrics m = CurrentMetrics();
    const int lineHeight = m.ascent + m.descent;
    const bool calc = (format & DT_CALCRECT) != 0;
    const bool single = (format & DT_SINGLELINE) != 0;
    const bool tabs = (format & DT_EXPANDTABS) != 0;
    const int tabWidth = 8 * m.aveCharWidth;
    // Subtracting two converted positions cancels the origins. The result is negative when the
    // mapping flips the vertical axis.
    auto toLogicalHeight = [&](int h) { return ToLogicalY(r.top + h) - ToLogicalY(r.top); };

    if (text.empty()) {
        if (calc) {
            r.right = r.left;
            r.bottom = single ? r.top + lineHeight : r.top;
            DPtoLP(r);
            rect = r;
        }
        return 0;
    }

    std::vector<std::string_view> lines;
    if (single) {
        // Line breaks inside the text are not looked for in this mode; the text stays one line.
        lines.push_back(text);
    } else {
        std::size_t pos = 0;
        while (pos <= text.size()) {
            std::size_t end = text.find_first_of("\r\n", pos);
            const auto para = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
            if (format & DT_WORDBREAK)
                WrapParagraph(para, r.right - r.left, [&](std::string_view s) { return LineWidth(s, tabs, tabWidth); },
                              lines);
            else
                lines.push_back(para);
            if (end == std::string_view::npos) break;
            // A carriage return followed by a line feed counts as one break; either character
            // alone is a break too.
            pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
            // A break at the very end adds no empty line: "a\n" is one line, while "a\n\nb" is
            // three.
            if (pos == text.size()) break;
        }
    }

    int y = r.top;
    // Centring needs the height of a single line, so DT_VCENTER has no effect on multi-line text.
    // A line taller than the rectangle starts above its top.
    if (single && (format & DT_VCENTER)) y = r.top + (r.bottom - r.top - lineHeight) / 2;
    const Rect* clip = (format & DT_NOCLIP) ? nullptr : &r;
    int maxWidth = 0;
    for (const auto& line : lines) {
        const int w = LineWidth(line, tabs, tabWidth);
        maxWidth = std::max(maxWidth, w);
        if (!calc) {
            int x = r.left;
            if (format & DT_CENTER)
                x = r.left + (r.right - r.left - w) / 2;
            else if (format & DT_RIGHT)
                x = r.right - w;
            PaintLine(line, x, y, tabs, tabWidth, clip);
        }
        y += lineHeight;
    }
    const int height = static_cast<int>(lines.size()) * lineHeight;
    // Must be computed before DPtoLP below, because the lambda reads r.top as a device coordinate.
    const int logicalHeight = toLogicalHeight(height);
    if (calc) {
        r.right = r.left + maxWidth;
        r.bottom = r.top + height;
        DPtoLP(r);
        rect = r;
    }
    return logicalHeight;
}

bool CDC::Polyline(const Point* points, int count) {
    if (count < 2) return false;
    // Converts a copy, so the caller's points stay in logical units.
    std::vector<Point> pts(points, points + count);
    LPtoDP(pts.data(), count);
    PaintPolyline(pts, m_state.devicePen);
    return true;
}

bool CDC::Polygon(const Point* points, int count) {
    if (count < 2) return false;
    std::vector<Point> pts(points, points + count);
    LPtoDP(pts.data(), count);
    PaintPolygon(pts, m_state.devicePen, m_state.brush);
    return true;
}

bool CDC::Rectangle(int left, int top, int right, int bottom) {
    Rect r{left, top, right, bottom};
    // Converting first makes the excluded edge one device pixel wide at whatever scale: a device
    // rectangle from 0 to 10 has its corners at 0 and 9.
    LPtoDP(r);
    // The right and bottom edges are not part of the rectangle.
    std::vector<Point> pts{{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
    PaintPolygon(pts, m_state.devicePen, m_state.brush);
    return true;
}

int CDC::StretchDIBits(int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                       int srcHeight, const void* bits, const BitmapInfo& info, std::uint32_t usage,
                       std::uint32_t rop) {
    const auto& h = info.header;
    if (!bits || usage != DIB_RGB_COLORS || rop != SRCCOPY) return 0;
    // The whole image is drawn; a part of it is not supported.
    if (xSrc != 0 || ySrc != 0 || srcWidth != h.biWidth || srcHeight != std::abs(h.biHeight)) return 0;
    // The size comes from the header itself, so the check below decides on format, dimensions and
    // colour table. The caller must supply at least this many bytes.
    const std::size_t size = static_cast<std::size_t>(DibStride(h.biWidth, h.biBitCount) * std::abs(static_cast<long long>(h.biHeight)));
    if (!DibIsDrawable(info, size)) return 0;
    Rect dest{xDest, yDest, xDest + destWidth, yDest + destHeight};
    LPtoDP(dest);
    // An empty destination, or one mirrored by its size or the mapping, is not drawn.
    if (dest.right <= dest.left || dest.bottom <= dest.top) return 0;
    PaintBitmap(dest, info, static_cast<const std::uint8_t*>(bits));
    // Counts source rows, not the rows covered at the destination.
    return std::abs(h.biHeight);
}

int CDC::Escape(int escape, int inSize, const void* in, void* out) { return DeviceEscape(escape, inSize, in, out); }

// Answers 0 for each escape until a derived class overrides it.
int CDC::DeviceEscape(int, int, const void*, void*) { return 0; }

}  // namespace print
