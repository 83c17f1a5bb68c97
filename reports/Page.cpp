/*
 * Draws texts, shapes, tables and bitmaps on one page and converts between inches and page units.
 * Inch forms convert and callback forms fetch their text, then both join the paths that end in
 * PrintText, RectOperation or CheckBoxAt. m_state carries position, limits, text and style to the
 * drawing code. Region, rectangle, check box and bitmap calls change it between SaveState and
 * RestoreState, while plain page text leaves its row, size and flags behind for the next text. The
 * last column, the spacing and the callback lie outside m_state, so a restore does not touch them.
 */
#include "reports/Page.h"

#include "reports/PrintTable.h"

using print::CDC;

CPage::CPage(print::CPrintInfo* info, CDC* dc, int mapMode) : m_info(info) {
    m_state.dc = dc;
    // Copies made by SaveState share this pointer to the page's single m_metrics, so a restore
    // does not bring back older metric values.
    m_state.metrics = &m_metrics;
    // The rectangle of the print info has priority; without it the printable area of the device
    // context counts, and without either the rectangle is empty.
    print::Rect r = info ? info->m_rectDraw : (dc ? print::PrintableRect(*dc) : print::Rect{});
    if (mapMode != print::MM_TEXT && mapMode != print::MM_ANISOTROPIC) mapMode = print::MM_TEXT;
    // The mode has to be set before the extents below, since GDI ignores window and viewport
    // extents in MM_TEXT.
    if (dc) dc->SetMapMode(mapMode);
    if (mapMode == print::MM_ANISOTROPIC) {
        if (dc) {
            dc->SetWindowOrg(0, 0);
            dc->SetWindowExt(1000, 1000);
            dc->SetViewportOrg(r.left, r.top);
            dc->SetViewportExt(r.right, r.bottom);
        }
        m_state.left = m_state.top = 0;
        // The limits can be narrowed later, while pageWidth and pageHeight keep the full extent
        // for the unit conversions and for resetting a limit with -1.
        m_state.right = m_state.bottom = m_state.pageWidth = m_state.pageHeight = 1000;
    } else {
        m_state.left = r.left;
        m_state.top = r.top;
        m_state.right = m_state.pageWidth = r.right;
        m_state.bottom = m_state.pageHeight = r.bottom;
    }
    m_pixelsX = dc ? dc->GetDeviceCaps(print::LOGPIXELSX) : 0;
    m_pixelsY = dc ? dc->GetDeviceCaps(print::LOGPIXELSY) : 0;
    // The printable size in inches relates units to paper in the anisotropic mode: 4800 pixels at
    // 600 per inch give 8.0. A resolution of 0 gives 0.0, which InchesToUnits answers with 0 units
    // instead of dividing by it.
    m_printableWidth = m_pixelsX > 0 ? static_cast<double>(r.right) / m_pixelsX : 0.0;
    m_printableHeight = m_pixelsY > 0 ? static_cast<double>(r.bottom) / m_pixelsY : 0.0;
}

// Defined here because the header only forward-declares CPrintRegion, and destroying m_regions
// needs the complete type.
CPage::~CPage() = default;

// The mode is read from the device context at each call, so the conversions follow a change made
// there. Without a context the page counts as MM_TEXT with a resolution of 0, and inches convert
// to 0 units.
int CPage::MapMode() const { return m_state.dc ? m_state.dc->GetMapMode() : print::MM_TEXT; }

// Units and inches.

int CPage::InchesToUnits(double inches, int axis) const {
    // Negative inches become 0, so the special column -1 of PrintText cannot be passed through an
    // inch form.
    if (inches <= 0) return 0;
    const bool horizontal = axis == AXIS_HORZ;
    if (MapMode() == print::MM_TEXT) return static_cast<int>(inches * (horizontal ? m_pixelsX : m_pixelsY));
    const double printable = horizontal ? m_printableWidth : m_printableHeight;
    const int extent = horizontal ? m_state.pageWidth : m_state.pageHeight;
    if (printable <= 0.0 || extent <= 0) return 0;
    // Inches divided by the inches per unit, cut to a whole unit. With 1000 units over 8.5
    // printable inches, 1 inch is 1 / 0.0085 = 117.6 and becomes 117.
    return static_cast<int>(inches / (printable / extent));
}

double CPage::UnitsToInches(int units, int axis) const {
    if (units < 1) return 0.0;
    const bool horizontal = axis == AXIS_HORZ;
    if (MapMode() == print::MM_TEXT) {
        const int ppi = horizontal ? m_pixelsX : m_pixelsY;
        return ppi > 0 ? static_cast<double>(units) / ppi : 0.0;
    }
    const double printable = horizontal ? m_printableWidth : m_printableHeight;
    const int extent = horizontal ? m_state.pageWidth : m_state.pageHeight;
    if (extent <= 0) return 0.0;
    // Reverses InchesToUnits except for the part that was cut off: 117 units over the same 8.5
    // inches give 0.9945, not 1.
    return printable / extent * units;
}

void CPage::PointToUnits(double& row, double& col) const {
    // The results are whole numbers kept in doubles, so the casts to int in the callers lose
    // nothing more. RectToUnits works the same way.
    row = InchesToUnits(row, AXIS_VERT);
    col = InchesToUnits(col, AXIS_HORZ);
}

void CPage::RectToUnits(double& top, double& left, double& bottom, double& right) const {
    top = InchesToUnits(top, AXIS_VERT);
    left = InchesToUnits(left, AXIS_HORZ);
    bottom = InchesToUnits(bottom, AXIS_VERT);
    right = InchesToUnits(right, AXIS_HORZ);
}

// State stack. A save on a full stack is counted; its restore leaves the state as it is, so that
// the saves and restores stay paired.

void CPage::SaveState() {
    // m_stackTop is the index of the newest saved state, -1 when there is none. With ten states
    // stored it is 9, and the eleventh save is only counted.
    if (m_stackTop + 1 >= kStackSize) {
        ++m_stackOverflow;
        return;
    }
    m_stack[static_cast<std::size_t>(++m_stackTop)] = m_state;
}

void CPage::RestoreState() {
    // The counted saves are the innermost ones, so they are paired off before a stored state is
    // popped. Popping first would bring back the state of an outer save too early.
    if (m_stackOverflow > 0) {
        --m_stackOverflow;
        return;
    }
    // A restore without a matching save changes nothing.
    if (m_stackTop < 0) return;
    m_state = m_stack[static_cast<std::size_t>(m_stackTop--)];
}

// Texts.

CPage::TextCallback CPage::SetTextCallback(TextCallback callback) {
    TextCallback old = std::move(m_callback);
    m_callback = std::move(callback);
    return old;
}

int CPage::ExtraSpacing() const {
    // Factors up to 1.0 add nothing, so spacing can widen the line distance but not tighten it.
    // Above that, the share over 1.0 of the point size is added: 18 points are 0.25 inch, 150
    // units at 600 per inch in MM_TEXT, and a factor of 1.5 adds 75.
    if (m_spacing <= 1.0) return 0;
    return static_cast<int>(InchesToUnits(m_state.pointSize / 72.0, AXIS_VERT) * (m_spacing - 1.0));
}

int CPage::PrintText(const std::string& text, int col, std::uint32_t flags, int size) {
    // A start beyond the right or bottom limit draws nothing and returns the row unchanged,
    // leaving the earlier text, size, flags and last column in place. A start exactly on a limit
    // is still drawn.
    if (col > m_state.right || m_state.top > m_state.bottom) return m_state.top;
    m_state.text = text;
    // A size of 0 and PT_KEEP keep the current values. New values stay in the state for later
    // texts unless the caller has saved it.
    if (size > 0) m_state.pointSize = size;
    if (flags != PT_KEEP) m_state.textFlags = flags;
    m_state.left = col == -1 ? m_state.lastRight : col;
    m_printer.DrawString(m_state);
    // Copied out of the state because callers such as PrintRegionText restore the state right
    // afterwards, which also resets lastRight.
    m_lastColumn = m_state.lastRight;
    return m_state.textBottom;
}

Units CPage::PrintPageText(Units row, Units col, std::uint32_t flags, int size, const std::string& text,
                           Units* nextCol) {
    // The row stays in m_state.top after the call, as no save surrounds a text on the page.
    m_state.top = row.value;
    const int next = PrintText(text, col.value, flags, size) + ExtraSpacing();
    if (nextCol) *nextCol = Units(static_cast<int>(GetNextColumn(0, 0)));
    return Units(next);
}

Inches CPage::PrintPageText(Inches row, Inches col, std::uint32_t flags, int size, const std::string& text,
                            Inches* nextCol) {
    double r = row.value, c = col.value;
    PointToUnits(r, c);
    // No column pointer is passed on, since the unit form would write units; the next column is
    // read below from the same m_lastColumn, converted to inches.
    const Units next = PrintPageText(Units(static_cast<int>(r)), Units(static_cast<int>(c)), flags, size, text, nullptr);
    if (nextCol) *nextCol = Inches(GetNextColumn(1, 0));
    return Inches(UnitsToInches(next.value, AXIS_VERT));
}

Units CPage::PrintRegionText(CPrintRegion* region, Units row, Units col, std::uint32_t flags, int size,
                             const std::string& text) {
    if (!region) return Units(0);
    // The save confines the region's limits, and also the size and flags of this text, to this one
    // call. Page text, in contrast, hands its size and flags on to the next text.
    SaveState();
    m_state.top = region->innerTop + row.value;
    m_state.left = region->innerLeft;
    m_state.right = region->right;
    m_state.bottom = region->bottom;
    // The inner offsets turn region positions into page positions, and taking innerTop off again
    // makes the result usable as the next row in the same region. With innerTop 100 and single
    // spacing, a text whose bottom is at 150 returns 50.
    const int next = PrintText(text, region->innerLeft + col.value, flags, size) + ExtraSpacing() - region->innerTop;
    RestoreState();
    return Units(next);
}

Inches CPage::PrintRegionText(CPrintRegion* region, Inches row, Inches col, std::uint32_t flags, int size,
                              const std::string& text) {
    if (!region) return Inches(0.0);
    double r = row.value, c = col.value;
    PointToUnits(r, c);
    const Units next = PrintRegionText(region, Units(static_cast<int>(r)), Units(static_cast<int>(c)), flags, size, text);
    return Inches(UnitsToInches(next.value, AXIS_VERT));
}

Inches CPage::Print(CPrintRegion* region, Inches row, Inches col, std::uint32_t flags, int size, CallbackData data) {
    // Without a callback nothing is printed and the returned row is 0, not the row passed in, so a
    // caller that chains rows would start again at the top. The other callback forms of Print do
    // the same.
    if (!m_callback) return Inches(0.0);
    return PrintRegionText(region, row, col, flags, size, m_callback(data.value));
}

Units CPage::Print(CPrintRegion* region, Units row, Units col, std::uint32_t flags, int size, CallbackData data) {
    if (!m_callback) return Units(0);
    return PrintRegionText(region, row, col, flags, size, m_callback(data.value));
}

Inches CPage::Print(Inches row, Inches col, CallbackData data) {
    if (!m_callback) return Inches(0.0);
    return PrintPageText(row, col, PT_KEEP, 0, m_callback(data.value), nullptr);
}

Units CPage::Print(Units row, Units col, CallbackData data) {
    if (!m_callback) return Units(0);
    return PrintPageText(row, col, PT_KEEP, 0, m_callback(data.value), nullptr);
}

Inches CPage::Print(Inches row, Inches col, std::uint32_t flags, int size, CallbackData data) {
    if (!m_callback) return Inches(0.0);
    return PrintPageText(row, col, flags, size, m_callback(data.value), nullptr);
}

Units CPage::Print(Units row, Units col, std::uint32_t flags, int size, CallbackData data) {
    if (!m_callback) return Units(0);
    return PrintPageText(row, col, flags, size, m_callback(data.value), nullptr);
}

// Rectangles: texts, lines and boxes.

void CPage::RectOperation(RectOp op, CPrintRegion* region, int top, int left, int bottom, int right,
                          std::uint32_t flags, int size, const std::string& text, int width, std::uint32_t shade,
                          std::uint32_t pen, bool keepLastColumn) {
    // Shared path of the rectangle texts, lines and boxes. The changes to style and limits last
    // for this one operation; only m_lastColumn can keep a result of it.
    SaveState();
    if (op == RectOp::Text) {
        m_state.text = text;
        if (size > 0) m_state.pointSize = size;
        if (flags != PT_KEEP) m_state.textFlags = flags;
    } else {
        // Text, size and flags are ignored for lines and boxes, as pen and shade are for texts. A
        // shade is taken over for boxes only.
        if (pen != PT_KEEP) m_state.penFlags = pen;
        if (op == RectOp::Box && shade != PT_KEEP) m_state.shadeFlags = shade;
    }
    if (region) {
        // Offsets are added before clipping, because region->bottom and region->right are page
        // positions. With innerTop 100 and bottom 400, rows 250 to 350 become 350 to 450 and are
        // cut to 350 to 400. Only the far edges limit the rectangle; the near ones are not
        // checked.
        top += region->innerTop;
        bottom += region->innerTop;
        left += region->innerLeft;
        right += region->innerLeft;
        top = std::min(top, region->bottom);
        bottom = std::min(bottom, region->bottom);
        left = std::min(left, region->right);
        right = std::min(right, region->right);
    }
    m_state.top = top;
    m_state.left = left;
    m_state.bottom = bottom;
    m_state.right = right;
    switch (op) {
    case RectOp::Text:
        m_printer.DrawString(m_state);
        // Has to be read before RestoreState puts the old lastRight back.
        if (!keepLastColumn) m_lastColumn = m_state.lastRight;
        break;
    case RectOp::Line: m_printer.DrawLine(m_state, width); break;
    case RectOp::Box: m_printer.DrawBox(m_state, width); break;
    }
    RestoreState();
}

bool CPage::InchRectOutsideLimits(Inches top, Inches left) const {
    // Only the top left corner counts: a rectangle that starts within the limits and reaches past
    // them is still printed. The limits are converted to inches for the comparison, so the given
    // position is not rounded.
    return left.value > UnitsToInches(m_state.right, AXIS_HORZ) || top.value > UnitsToInches(m_state.bottom, AXIS_VERT);
}

void CPage::PrintInRect(CPrintRegion* region, Inches top, Inches left, Inches bottom, Inches right,
                        std::uint32_t flags, int size, CallbackData data) {
    if (!m_callback) return;
    PrintInRect(region, top, left, bottom, right, flags, size, m_callback(data.value));
}

void CPage::PrintInRect(CPrintRegion* region, Units top, Units left, Units bottom, Units right,
                        std::uint32_t flags, int size, CallbackData data) {
    if (!m_callback) return;
    PrintInRect(region, top, left, bottom, right, flags, size, m_callback(data.value));
}

void CPage::PrintInRect(CPrintRegion* region, Inches top, Inches left, Inches bottom, Inches right,
                        std::uint32_t flags, int size, const std::string& text) {
    if (!region) return;
    double t = top.value, l = left.value, b = bottom.value, r = right.value;
    RectToUnits(t, l, b, r);
    // The zeros stand for width, shade and pen, which RectOp::Text does not read.
    RectOperation(RectOp::Text, region, static_cast<int>(t), static_cast<int>(l), static_cast<int>(b),
                  static_cast<int>(r), flags, size, text, 0, 0, 0, false);
}

void CPage::PrintInRect(CPrintRegion* region, Units top, Units left, Units bottom, Units right,
                        std::uint32_t flags, int size, const std::string& text) {
    if (!region) return;
    RectOperation(RectOp::Text, region, top.value, left.value, bottom.value, right.value, flags, size, text, 0, 0, 0,
                  true);
}

void CPage::PrintInRect(Inches top, Inches left, Inches bottom, Inches right, std::uint32_t flags, int size,
                        CallbackData data) {
    // The callback runs before the position is tested, so it is called even for a rectangle that
    // the text form then leaves out.
    if (!m_callback) return;
    PrintInRect(top, left, bottom, right, flags, size, m_callback(data.value));
}

void CPage::PrintInRect(Units top, Units left, Units bottom, Units right, std::uint32_t flags, int size,
                        CallbackData data) {
    if (!m_callback) return;
    PrintInRect(top, left, bottom, right, flags, size, m_callback(data.value));
}

void CPage::PrintInRect(Inches top, Inches left, Inches bottom, Inches right, std::uint32_t flags, int size,
                        const std::string& text) {
    if (InchRectOutsideLimits(top, left)) return;
    double t = top.value, l = left.value, b = bottom.value, r = right.value;
    RectToUnits(t, l, b, r);
    RectOperation(RectOp::Text, nullptr, static_cast<int>(t), static_cast<int>(l), static_cast<int>(b),
                  static_cast<int>(r), flags, size, text, 0, 0, 0, false);
}

void CPage::PrintInRect(Units top, Units left, Units bottom, Units right, std::uint32_t flags, int size,
                        const std::string& text) {
    // The same corner test as InchRectOutsideLimits, made directly in units. The region forms have
    // no such test, because RectOperation cuts their rectangles to the region instead.
    if (left.value > m_state.right || top.value > m_state.bottom) return;
    RectOperation(RectOp::Text, nullptr, top.value, left.value, bottom.value, right.value, flags, size, text, 0, 0, 0,
                  false);
}

void CPage::Line(CPrintRegion* region, Inches top, Inches left, Inches bottom, Inches right, int width,
                 std::uint32_t pen) {
    if (!region) return;
    double t = top.value, l = left.value, b = bottom.value, r = right.value;
    RectToUnits(t, l, b, r);
    RectOperation(RectOp::Line, region, static_cast<int>(t), static_cast<int>(l), static_cast<int>(b),
                  static_cast<int>(r), 0, 0, {}, width, 0, pen, true);
}

void CPage::Line(CPrintRegion* region, Units top, Units left, Units bottom, Units right, int width, std::uint32_t pen) {
    if (!region) return;
    RectOperation(RectOp::Line, region, top.value, left.value, bottom.value, right.value, 0, 0, {}, width, 0, pen, true);
}

void CPage::Line(Inches top, Inches left, Inches bottom, Inches right, int width, std::uint32_t pen) {
    // Without a region there is neither clipping nor a test against the page limits here; the
    // converted corners go to the drawing step as they are.
    double t = top.value, l = left.value, b = bottom.value, r = right.value;
    RectToUnits(t, l, b, r);
    RectOperation(RectOp::Line, nullptr, static_cast<int>(t), static_cast<int>(l), static_cast<int>(b),
                  static_cast<int>(r), 0, 0, {}, width, 0, pen, true);
}

void CPage::Line(Units top, Units left, Units bottom, Units right, int width, std::uint32_t pen) {
    // The end points are not sorted, so a line may run upwards, with top greater than bottom. The
    // second diagonal in CheckBoxAt depends on this.
    RectOperation(RectOp::Line, nullptr, top.value, left.value, bottom.value, right.value, 0, 0, {}, width, 0, pen, true);
}

void CPage::Box(CPrintRegion* region, Inches top, Inches left, Inches bottom, Inches right, int width,
                std::uint32_t shade, std::uint32_t pen) {
    if (!region) return;
    double t = top.value, l = left.value, b = bottom.value, r = right.value;
    RectToUnits(t, l, b, r);
    RectOperation(RectOp::Box, region, static_cast<int>(t), static_cast<int>(l), static_cast<int>(b),
                  static_cast<int>(r), 0, 0, {}, width, shade, pen, true);
}

void CPage::Box(CPrintRegion* region, Units top, Units left, Units bottom, Units right, int width,
                std::uint32_t shade, std::uint32_t pen) {
    if (!region) return;
    RectOperation(RectOp::Box, region, top.value, left.value, bottom.value, right.value, 0, 0, {}, width, shade, pen,
                  true);
}

void CPage::Box(Inches top, Inches left, Inches bottom, Inches right, int width, std::uint32_t shade,
                std::uint32_t pen) {
    double t = top.value, l = left.value, b = bottom.value, r = right.value;
    RectToUnits(t, l, b, r);
    RectOperation(RectOp::Box, nullptr, static_cast<int>(t), static_cast<int>(l), static_cast<int>(b),
                  static_cast<int>(r), 0, 0, {}, width, shade, pen, true);
}

void CPage::Box(Units top, Units left, Units bottom, Units right, int width, std::uint32_t shade, std::uint32_t pen) {
    RectOperation(RectOp::Box, nullptr, top.value, left.value, bottom.value, right.value, 0, 0, {}, width, shade, pen,
                  true);
}

// Check boxes.

void CPage::CheckBoxAt(CPrintRegion* region, const std::string& text, int marked, int row, int col, int size,
                       int textFirst, int width, std::uint32_t shade, std::uint32_t flags) {
    SaveState();
    // Row and column become page positions here, so everything below uses the page forms with no
    // region. Passing the region on to Box or Line as well would add the offsets twice.
    if (region) {
        m_state.bottom = region->bottom;
        m_state.right = region->right;
        m_state.left = region->innerLeft;
        row += region->innerTop;
        col += region->innerLeft;
    }
    // One point is 1/72 inch, and each axis is converted on its own so that the box is square on
    // paper even where the resolutions differ: 18 points at 600 by 300 pixels per inch give sx 150
    // and sy 75 in MM_TEXT.
    const double side = size / 72.0;
    const int sx = InchesToUnits(side, AXIS_HORZ);
    const int sy = InchesToUnits(side, AXIS_VERT);
    int x;
    if (textFirst == 1) {
        // The label has to be printed first, because the box is placed from the column where it
        // ended plus a gap of one widest character.
        PrintPageText(Units(row), Units(col), flags, size, text, nullptr);
        x = static_cast<int>(GetNextColumn(0, 1));
    } else {
        x = col;
        // Any textFirst other than 1 puts the box first, with a gap as wide as the box before the
        // label. With col 100 and sx 150 the box covers 100 to 250 and the label starts at 400.
        PrintPageText(Units(row), Units(col + 2 * sx), flags, size, text, nullptr);
    }
    Box(Units(row), Units(x), Units(row + sy), Units(x + sx), width, 0, 0);
    if (marked != 0) {
        // The empty frame is already drawn at this point. A shade draws the box a second time with
        // that shade; a shade of 0 means a cross made of two diagonals.
        if (shade != 0) {
            Box(Units(row), Units(x), Units(row + sy), Units(x + sx), width, shade, 0);
        } else {
            Line(Units(row), Units(x), Units(row + sy), Units(x + sx), width, 0);
            Line(Units(row + sy), Units(x), Units(row), Units(x + sx), width, 0);
        }
    }
    RestoreState();
}

void CPage::CheckBox(CPrintRegion* region, const std::string& text, int marked, Inches row, Inches col, int size,
                     int textFirst, int width, std::uint32_t shade, std::uint32_t flags) {
    if (!region) return;
    double r = row.value, c = col.value;
    PointToUnits(r, c);
    CheckBoxAt(region, text, marked, static_cast<int>(r), static_cast<int>(c), size, textFirst, width, shade, flags);
}

void CPage::CheckBox(CPrintRegion* region, const std::string& text, int marked, Units row, Units col, int size,
                     int textFirst, int width, std::uint32_t shade, std::uint32_t flags) {
    if (!region) return;
    CheckBoxAt(region, text, marked, row.value, col.value, size, textFirst, width, shade, flags);
}

void CPage::CheckBox(const std::string& text, int marked, Inches row, Inches col, int size, int textFirst, int width,
                     std::uint32_t shade, std::uint32_t flags) {
    double r = row.value, c = col.value;
    PointToUnits(r, c);
    CheckBoxAt(nullptr, text, marked, static_cast<int>(r), static_cast<int>(c), size, textFirst, width, shade, flags);
}

void CPage::CheckBox(const std::string& text, int marked, Units row, Units col, int size, int textFirst, int width,
                     std::uint32_t shade, std::uint32_t flags) {
    CheckBoxAt(nullptr, text, marked, row.value, col.value, size, textFirst, width, shade, flags);
}

// Settings.

double CPage::SetSpacing(double factor) {
    const double old = m_spacing;
    // A factor of 0 or less leaves the spacing alone, so such a call only reads it.
    if (factor > 0) m_spacing = factor;
    return old;
}

std::string CPage::SetFontName(const char* faceName) {
    std::string old = m_state.faceName;
    if (faceName) m_state.faceName = faceName;
    return old;
}

double CPage::GetNextColumn(int inInches, int withGap) {
    // The column comes from m_lastColumn, which outlives RestoreState, so it can be asked for
    // after region and cell texts too. It counts from the page's origin, not from a region's inner
    // left.
    const int column = m_lastColumn + (withGap ? m_metrics.tmMaxCharWidth : 0);
    return inInches ? UnitsToInches(column, AXIS_HORZ) : static_cast<double>(column);
}

print::COLORREF CPage::SetTextColor(print::COLORREF color) {
    // The color is kept by the device context and not in m_state, so RestoreState does not undo
    // it; the caller sets the returned color again. Without a context the result is 0.
    return m_state.dc ? m_state.dc->SetTextColor(color) : 0;
}

int CPage::SetPointSize(int size) {
    const int old = m_state.pointSize;
    m_state.pointSize = size;
    return old;
}

Units CPage::SetRightLimit(Units limit) {
    const int old = m_state.right;
    // A positive limit is taken as it is, with no check against the page width; -1 goes back to
    // the full page, and other values such as 0 only read the limit. As part of m_state, the limit
    // is undone by RestoreState.
    if (limit.value > 0)
        m_state.right = limit.value;
    else if (limit.value == -1)
        m_state.right = m_state.pageWidth;
    return Units(old);
}

Inches CPage::SetRightLimit(Inches limit) {
    const int old = m_state.right;
    // The -1 is compared before any conversion, since InchesToUnits would turn it into 0.
    if (limit.value > 0.0)
        m_state.right = InchesToUnits(limit.value, AXIS_HORZ);
    else if (limit.value == -1.0)
        m_state.right = m_state.pageWidth;
    return Inches(UnitsToInches(old, AXIS_HORZ));
}

Units CPage::SetBottomLimit(Units limit) {
    const int old = m_state.bottom;
    // Follows the rules of SetRightLimit, with pageHeight as the full extent.
    if (limit.value > 0)
        m_state.bottom = limit.value;
    else if (limit.value == -1)
        m_state.bottom = m_state.pageHeight;
    return Units(old);
}

Inches CPage::SetBottomLimit(Inches limit) {
    const int old = m_state.bottom;
    if (limit.value > 0.0)
        m_state.bottom = InchesToUnits(limit.value, AXIS_VERT);
    else if (limit.value == -1.0)
        m_state.bottom = m_state.pageHeight;
    return Inches(UnitsToInches(old, AXIS_VERT));
}

// Tables, regions, bitmaps.

void CPage::PrintCellText(TableHeader& header, int row, int col, int size, std::uint32_t flags,
                          const std::string& text) {
    // A header without a table object, such as a new one that Table found too wide, makes its
    // cells print nothing.
    if (!header.table) return;
    SaveState();
    if (header.plain == 0)
        header.table->PrintGridCell(text, row, col, size, flags);
    else
        header.table->PrintPlainCell(text, row, col, size, flags);
    // Taken before the restore, so that GetNextColumn can go on after the cell while the page's
    // own state returns.
    m_lastColumn = m_state.lastRight;
    RestoreState();
}

void CPage::Table(TableHeader& header) {
    // The header is converted in place. This method leaves top, left, right and the column widths
    // in page units; only bottom is turned back into inches after drawing.
    if (header.inInches) {
        header.top = InchesToUnits(header.top, AXIS_VERT);
        header.left = InchesToUnits(header.left, AXIS_HORZ);
        header.right = InchesToUnits(header.right, AXIS_HORZ);
        header.bottom = InchesToUnits(header.bottom, AXIS_VERT);
        for (int i = 0; i < header.ColumnCount(); ++i)
            header.column[static_cast<std::size_t>(i)].width =
                InchesToUnits(header.column[static_cast<std::size_t>(i)].width, AXIS_HORZ);
    }
    // A table that reaches past the current right limit is not drawn at all. The test comes after
    // the conversion because m_state.right is in units.
    if (m_state.right < header.right) return;
    header.table = std::make_unique<CPrintTable>(header, *this);
    // A local copy in place of SaveState brings the state back even when the save stack is full.
    const PrintState kept = m_state;
    header.table->Draw();
    // Converted after Draw, so a bottom changed while drawing reaches the caller in inches as
    // well.
    if (header.inInches) header.bottom = UnitsToInches(static_cast<int>(header.bottom), AXIS_VERT);
    m_state = kept;
}

CPrintRegion* CPage::CreateRegion(Units top, Units left, Units bottom, Units right) {
    // If Create fails, the unique_ptr deletes the region and the caller gets nullptr. Otherwise
    // m_regions owns it, and the raw pointer stays valid as the vector grows, because only the
    // unique_ptrs move; it ends with the page.
    auto region = std::make_unique<CPrintRegion>();
    if (!region->Create(*this, top.value, left.value, right.value, bottom.value)) return nullptr;
    m_regions.push_back(std::move(region));
    return m_regions.back().get();
}

CPrintRegion* CPage::CreateRegion(Inches top, Inches left, Inches bottom, Inches right) {
    double t = top.value, l = left.value, b = bottom.value, r = right.value;
    RectToUnits(t, l, b, r);
    return CreateRegion(Units(static_cast<int>(t)), Units(static_cast<int>(l)), Units(static_cast<int>(b)),
                        Units(static_cast<int>(r)));
}

void CPage::PrintBitmap(Units top, Units left, Units bottom, Units right, const std::string& fileName) {
    SaveState();
    m_state.top = top.value;
    m_state.left = left.value;
    m_state.bottom = bottom.value;
    m_state.right = right.value;
    // The file name travels in the text field of the state, next to the target rectangle, and the
    // restore below brings the earlier text back.
    m_state.text = fileName;
    DibFile::Print(m_state);
    RestoreState();
}

void CPage::PrintBitmap(Inches top, Inches left, Inches bottom, Inches right, const std::string& fileName) {
    double t = top.value, l = left.value, b = bottom.value, r = right.value;
    RectToUnits(t, l, b, r);
    PrintBitmap(Units(static_cast<int>(t)), Units(static_cast<int>(l)), Units(static_cast<int>(b)),
                Units(static_cast<int>(r)), fileName);
}
