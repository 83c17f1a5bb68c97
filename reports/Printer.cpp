/*
 * Turns a PrintState into device context calls for text, lines and boxes, and loads bitmap files
 * for output. Text is laid out in device pixels, and the box it took is written back to the state
 * in logical units, where tables and titles read it. Lines and boxes are drawn in the caller's own
 * mapping mode and put the previous pen and brush back. Bitmaps are checked in full by
 * DibFile::Read before DibFile::Print stretches them into the state's rectangle. Without a device
 * context nothing is drawn.
 */
#include "reports/Printer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "reports/PrintFlags.h"

// Centre wins over right, and left is the default. DT_NOPREFIX keeps an ampersand in the text from
// being taken as an underline mark, and text wraps at words unless PT_SINGLELINE is set.
unsigned CPrinter::TextFormat(std::uint32_t f) {
    unsigned format = print::DT_NOPREFIX;
    if (f & PT_CENTER)
        format |= print::DT_CENTER;
    else if (f & PT_RIGHT)
        format |= print::DT_RIGHT;
    else
        format |= print::DT_LEFT;
    if (f & PT_VCENTER) format |= print::DT_VCENTER;
    if (f & PT_EXPANDTABS) format |= print::DT_EXPANDTABS;
    if (f & PT_NOCLIP) format |= print::DT_NOCLIP;
    format |= (f & PT_SINGLELINE) ? print::DT_SINGLELINE : print::DT_WORDBREAK;
    return format;
}

// A shade of 0 gives the hollow brush, which leaves the background visible. PT_KEEP must be
// resolved before this point: its bits include SHADE_GRAY and would select gray.
int CPrinter::ShadeBrush(std::uint32_t shade) {
    if (shade & SHADE_GRAY) return print::GRAY_BRUSH;
    if (shade & SHADE_LIGHTGRAY) return print::LTGRAY_BRUSH;
    if (shade & SHADE_DARKGRAY) return print::DKGRAY_BRUSH;
    if (shade & SHADE_BLACK) return print::BLACK_BRUSH;
    return print::HOLLOW_BRUSH;
}

// Dash is tested before dot although its bit is higher, so a value of 3 gives a dashed line.
int CPrinter::LineStyle(std::uint32_t pen) {
    if (pen & PEN_DASH) return print::PS_DASH;
    if (pen & PEN_DOT) return print::PS_DOT;
    if (pen & PEN_DASHDOT) return print::PS_DASHDOT;
    if (pen & PEN_DASHDOTDOT) return print::PS_DASHDOTDOT;
    return print::PS_SOLID;
}

// Boxes know only dash and dot; the two mixed styles, which DrawLine honours, come out solid here.
int CPrinter::BoxStyle(std::uint32_t pen) {
    if (pen & PEN_DASH) return print::PS_DASH;
    if (pen & PEN_DOT) return print::PS_DOT;
    return print::PS_SOLID;
}

namespace {

print::LogFont FontOf(const PrintState& s, print::CDC& dc) {
    print::LogFont f;
    // A negative height asks for the character height without internal leading. It is in pixels,
    // 10 points at 600 per inch giving -83, so the font fits only while the mapping mode is
    // MM_TEXT.
    f.height = -print::MulDiv(s.pointSize, dc.GetDeviceCaps(print::LOGPIXELSY), 72);
    f.weight = (s.textFlags & PT_BOLD) ? 700 : 400;
    f.italic = (s.textFlags & PT_ITALIC) != 0;
    f.underline = (s.textFlags & PT_UNDERLINE) != 0;
    f.strikeOut = (s.textFlags & PT_STRIKEOUT) != 0;
    f.faceName = s.faceName;
    return f;
}

// Expects a box already in logical units. lastRight repeats the right edge, and the table code
// passes it on to the page as the last column.
void RecordBox(PrintState& s, const print::Rect& box) {
    s.textLeft = box.left;
    s.textTop = box.top;
    s.textRight = box.right;
    s.textBottom = box.bottom;
    s.lastRight = box.right;
}

}  // namespace

// Works out the text's box without drawing, from the state's rectangle, font and flags. With
// wrapping text the width is kept and the bottom moves to fit the lines.
void CPrinter::MeasureString(PrintState& s) {
    if (!s.dc) return;
    print::CDC& dc = *s.dc;
    print::Rect r{s.left, s.top, s.right, s.bottom};
    // Must come before the switch to MM_TEXT, because the conversion uses the mapping mode in
    // force.
    dc.LPtoDP(r);
    const int saved = dc.SaveDC();
    dc.SetMapMode(print::MM_TEXT);
    dc.SelectFont(FontOf(s, dc));
    dc.DrawText(s.text, r, TextFormat(s.textFlags) | print::DT_CALCRECT);
    dc.RestoreDC(saved);
    // RestoreDC has brought the caller's mapping mode back by now, so the pixels are turned into
    // the caller's units.
    dc.DPtoLP(r);
    RecordBox(s, r);
}

// Empty text returns at once: no shade is painted and the recorded box keeps its earlier values.
void CPrinter::DrawString(PrintState& s) {
    if (!s.dc || s.text.empty()) return;
    print::CDC& dc = *s.dc;
    print::Rect r{s.left, s.top, s.right, s.bottom};
    dc.LPtoDP(r);
    const int saved = dc.SaveDC();
    dc.SetMapMode(print::MM_TEXT);
    dc.SelectFont(FontOf(s, dc));
    const unsigned format = TextFormat(s.textFlags);
    // A state without extent: the rectangle is the text's own size.
    if (s.right == 0 && s.bottom == 0) dc.DrawText(s.text, r, format | print::DT_CALCRECT);
    // Copied before drawing so that the final measuring starts from the same rectangle as the
    // text.
    print::Rect measured = r;
    const bool shaded = (s.textFlags & PT_SHADE) != 0;
    const bool white = shaded && (s.shadeFlags & (SHADE_DARKGRAY | SHADE_BLACK));
    const print::COLORREF oldColor = white ? dc.SetTextColor(print::RGB(255, 255, 255)) : dc.GetTextColor();
    if (shaded) {
        // The shade first, then the text over it; the frame uses the current pen.
        const int oldBrush = dc.SelectStockBrush(ShadeBrush(s.shadeFlags));
        dc.Rectangle(r.left, r.top, r.right, r.bottom);
        dc.SelectStockBrush(oldBrush);
    }
    dc.DrawText(s.text, r, format);
    if (white) dc.SetTextColor(oldColor);
    // Measures the text alone, so the recorded box can be smaller than the shaded rectangle.
    dc.DrawText(s.text, measured, format | print::DT_CALCRECT);
    dc.RestoreDC(saved);
    dc.DPtoLP(measured);
    RecordBox(s, measured);
    if (s.metrics) dc.GetTextMetrics(*s.metrics);
}

void CPrinter::DrawLine(PrintState& s, int width) {
    if (!s.dc) return;
    print::CDC& dc = *s.dc;
    const print::Pen old = dc.SelectPen(print::Pen{LineStyle(s.penFlags), width, print::RGB(0, 0, 0)});
    const print::Point points[2] = {{s.left, s.top}, {s.right, s.bottom}};
    dc.Polyline(points, 2);
    dc.SelectPen(old);
}

void CPrinter::DrawBox(PrintState& s, int width) {
    if (!s.dc) return;
    print::CDC& dc = *s.dc;
    const int oldBrush = dc.SelectStockBrush(ShadeBrush(s.shadeFlags));
    const print::Pen oldPen = dc.SelectPen(print::Pen{BoxStyle(s.penFlags), width, print::RGB(0, 0, 0)});
    const print::Point points[4] = {
        {s.left, s.top}, {s.right, s.top}, {s.right, s.bottom}, {s.left, s.bottom}};
    // Polygon joins the last corner to the first and fills the inside, so four points are enough
    // and the brush matters as much as the pen.
    dc.Polygon(points, 4);
    dc.SelectStockBrush(oldBrush);
    dc.SelectPen(oldPen);
}

namespace {

// Limits how much memory one file can claim, since the whole file is read at once: 268,435,456
// bytes.
constexpr std::size_t kMaxBitmapFile = 256u << 20;

// Puts the bytes together lowest first, whatever the machine's byte order: 28 00 00 00 in hex
// gives 40. The casts through unsigned char stop bytes above 7F from spreading their sign. The
// caller checks that all four bytes exist.
std::uint32_t Le32(const std::string& d, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(d[at])) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 1])) << 8) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 2])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 3])) << 24);
}

std::uint16_t Le16(const std::string& d, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(d[at]) |
                                      (static_cast<unsigned char>(d[at + 1]) << 8));
}

}  // namespace

// Accepts uncompressed bitmaps with a 40-byte or 12-byte header. On false, info and bits may be
// partly filled and must not be used.
bool DibFile::Read(const std::string& path, print::BitmapInfo& info, std::string& bits) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    // A failed tellg gives -1, so this test catches it together with the empty file.
    if (length <= 0 || static_cast<std::size_t>(length) > kMaxBitmapFile) return false;
    in.seekg(0, std::ios::beg);
    std::string data(static_cast<std::size_t>(length), '\0');
    // Read in pieces of at most 32768 bytes.
    for (std::size_t done = 0; done < data.size();) {
        const std::size_t piece = std::min<std::size_t>(32768, data.size() - done);
        if (!in.read(data.data() + done, static_cast<std::streamsize>(piece))) return false;
        done += piece;
    }

    // The 14-byte file header is optional.
    std::size_t pos = 0;
    // Stays 0 without a file header; the pixels are then taken to follow the colour table
    // directly.
    std::uint32_t offBits = 0;
    if (data.size() >= 14 && data[0] == 'B' && data[1] == 'M') {
        offBits = Le32(data, 10);
        pos = 14;
    }
    if (data.size() < pos + 4) return false;
    const std::uint32_t headerSize = Le32(data, pos);
    print::BitmapInfoHeader& h = info.header;
    // The 12-byte form fills only four fields, so the others must start from zero.
    h = print::BitmapInfoHeader{};
    std::size_t entrySize;
    bool windowsForm;
    if (headerSize == 40) {
        if (data.size() < pos + 40) return false;
        h.biWidth = static_cast<std::int32_t>(Le32(data, pos + 4));
        h.biHeight = static_cast<std::int32_t>(Le32(data, pos + 8));
        h.biPlanes = Le16(data, pos + 12);
        h.biBitCount = Le16(data, pos + 14);
        h.biCompression = Le32(data, pos + 16);
        h.biSizeImage = Le32(data, pos + 20);
        h.biXPelsPerMeter = static_cast<std::int32_t>(Le32(data, pos + 24));
        h.biYPelsPerMeter = static_cast<std::int32_t>(Le32(data, pos + 28));
        h.biClrUsed = Le32(data, pos + 32);
        h.biClrImportant = Le32(data, pos + 36);
        entrySize = 4;
        windowsForm = true;
    } else if (headerSize == 12) {
        if (data.size() < pos + 12) return false;
        // The short header holds 16-bit unsigned sizes, so its height cannot be negative, and its
        // colour entries have three bytes instead of four.
        h.biWidth = Le16(data, pos + 4);
        h.biHeight = Le16(data, pos + 6);
        h.biPlanes = Le16(data, pos + 8);
        h.biBitCount = Le16(data, pos + 10);
        entrySize = 3;
        windowsForm = false;
    } else {
        return false;
    }

    // An explicit count wins; otherwise the bit depth implies a full table, and depths above 8
    // have none.
    std::uint32_t colors;
    if (windowsForm && h.biClrUsed != 0) {
        colors = h.biClrUsed;
    } else {
        switch (h.biBitCount) {
        case 1: colors = 2; break;
        case 4: colors = 16; break;
        case 8: colors = 256; break;
        default: colors = 0; break;
        }
    }
    if (!windowsForm) h.biClrUsed = h.biClrImportant = colors;
    if (h.biClrUsed == 0) h.biClrUsed = colors;
    // Checks before anything is used: a drawable image, a colour table that fits its bit count.
    if (h.biCompression != print::BI_RGB || h.biPlanes != 1 || h.biWidth <= 0 || h.biHeight == 0)
        return false;
    if (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 16 && h.biBitCount != 24 &&
        h.biBitCount != 32)
        return false;
    // A 4-bit image may name at most 16 colours. The limit of 256 holds for deeper images too and
    // keeps the table size small in the sums below.
    if (colors > 256 || (h.biBitCount <= 8 && (colors == 0 || colors > (1u << h.biBitCount)))) return false;
    // A negative height marks rows stored from the top down. Widening first keeps the absolute
    // value of the smallest 32-bit number in range.
    const std::int64_t rows = std::llabs(static_cast<long long>(h.biHeight));
    if (h.biWidth > 65535 || rows > 65535) return false;
    // Rows are padded to four bytes: 10 pixels at 24 bits need 30 bytes but take 32, so 20 rows
    // need 640.
    const std::int64_t needed = print::DibStride(h.biWidth, h.biBitCount) * rows;
    // Uncompressed images may leave the size at 0. If the needed size does not fit 32 bits, the
    // cast makes it smaller and the next test refuses the image.
    if (h.biSizeImage == 0) h.biSizeImage = static_cast<std::uint32_t>(needed);
    if (h.biSizeImage < needed) return false;

    const std::size_t table = pos + headerSize;
    if (data.size() < table + colors * entrySize) return false;
    info.colors.assign(colors, print::RgbQuad{});
    for (std::uint32_t i = 0; i < colors; ++i) {
        const std::size_t at = table + i * entrySize;
        info.colors[i].blue = static_cast<std::uint8_t>(data[at]);
        info.colors[i].green = static_cast<std::uint8_t>(data[at + 1]);
        info.colors[i].red = static_cast<std::uint8_t>(data[at + 2]);
    }
    // With a file header, a 40-byte header and 256 colours, the table ends at 14 + 40 + 1024 =
    // 1078.
    const std::size_t start = offBits != 0 ? offBits : table + colors * entrySize;
    // The first test keeps the unsigned subtraction from wrapping, and subtracting avoids a sum
    // that could overflow.
    if (start > data.size() || data.size() - start < h.biSizeImage) return false;
    bits.assign(data, start, h.biSizeImage);
    return true;
}

// The state's text is the file's path here. The image fills the whole rectangle, so its
// proportions follow the state, not the file.
bool DibFile::Print(PrintState& s) {
    if (!s.dc) return false;
    print::BitmapInfo info;
    std::string bits;
    if (!Read(s.text, info, bits)) return false;
    const std::int32_t bounds[4] = {s.left, s.top, s.right, s.bottom};
    s.dc->Escape(print::SET_BOUNDS, sizeof bounds, bounds, nullptr);
    // The source height is passed as a positive number, while the header keeps its sign to tell
    // the row order. The call returns the number of scan lines copied, so 0 counts as failure.
    return s.dc->StretchDIBits(s.left, s.top, s.right - s.left, s.bottom - s.top, 0, 0, info.header.biWidth,
                               std::abs(info.header.biHeight), bits.data(), info, print::DIB_RGB_COLORS,
                               print::SRCCOPY) > 0;
}
