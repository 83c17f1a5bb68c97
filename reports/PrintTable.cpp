/*
 * Draws ruled tables and framed regions by filling in the page's shared PrintState and passing it
 * to the page's printer. Draw settles the column widths, then draws headings, border, row lines
 * and column lines between a saved and a restored state. Cells are printed by separate calls that
 * work out their place again from the same header, so the header must not change between drawing
 * the table and filling it. A region works alike: it is bound to a page first, and its title moves
 * the start of the inner area down.
 */
#include "reports/PrintTable.h"

#include <algorithm>

#include "reports/Page.h"

// Defined here, where CPrintTable is a complete type, because destroying the unique_ptr member
// needs the full class.
TableHeader::TableHeader() = default;
TableHeader::~TableHeader() = default;

// Loops over the columns rely on this bound to stay inside the fixed array: a header asking for 25
// columns gets 20.
int TableHeader::ColumnCount() const { return std::clamp(columns, 0, kMaxColumns); }

// Header, page and state are held by reference, so the header and the page must outlive the table.
CPrintTable::CPrintTable(TableHeader& header, CPage& page) : m_header(header), m_page(page), m_state(page.State()) {}

// A cell row is one and a half times the point size per text line, cut to an int before it is
// multiplied by cellLines. At 9 points and 600 pixels per inch, 75 pixels become 112.5, cut to
// 112, and two lines take 224. In the anisotropic mode the points count directly as units, so the
// same row is 13 high.
int CPrintTable::GetRowHeight(int which) {
    const TableHeader& h = m_header;
    const int p = h.pointSize;
    const bool units = m_page.MapMode() == print::MM_ANISOTROPIC;
    const double pixels = p / 72.0 * m_page.PixelsPerInchY();
    if (which == 1) return (units ? static_cast<int>(p * 1.5) : static_cast<int>(pixels * 1.5)) * h.cellLines;
    // A single heading row gets the same extra half line as a cell; any other headingRow value
    // uses the bare text height, 75 pixels in that example.
    if (h.headingRow == 1) return units ? static_cast<int>(p * 1.5) : static_cast<int>(pixels * 1.5);
    return units ? p : static_cast<int>(pixels);
}

int CPrintTable::HeadingOffset() { return m_header.noHeadings == 0 ? GetRowHeight(0) * m_header.headingRow : 0; }

// Cuts each width to an int before adding, as DrawColumnLines does, so that texts and rules do not
// drift apart by fractions.
int CPrintTable::ColumnLeft(int col) const {
    int x = static_cast<int>(m_header.left);
    for (int j = 0; j < col; ++j) x += static_cast<int>(m_header.column[static_cast<std::size_t>(j)].width);
    return x;
}

void CPrintTable::Draw() {
    TableHeader& h = m_header;
    const int columns = h.ColumnCount();
    m_page.SaveState();
    if (columns < 1) {
        // Nothing to draw: the table ends where it starts.
        h.bottom = static_cast<int>(h.top);
        m_page.RestoreState();
        return;
    }
    // The division drops the remainder: a width of 1000 over 3 columns gives 333 each, and
    // DrawHeadings gives the missing unit to the last column. The caller's own widths are
    // overwritten.
    if (h.equalWidths == 1) {
        const int width = static_cast<int>(h.right - h.left) / columns;
        for (int i = 0; i < columns; ++i) h.column[static_cast<std::size_t>(i)].width = width;
    }
    DrawHeadings();
    DrawBorder();
    DrawRowLines();
    DrawColumnLines();
    m_page.RestoreState();
}

void CPrintTable::DrawHeadings() {
    TableHeader& h = m_header;
    if (h.noHeadings == 1) return;
    const int columns = h.ColumnCount();
    if (columns < 1) return;
    const int top = static_cast<int>(h.top);
    const int left = static_cast<int>(h.left);
    const int right = static_cast<int>(h.right);
    m_page.SetPointSize(h.pointSize);
    const int height = GetRowHeight(0);
    const int bandBottom = top + height * h.headingRow;
    m_page.Box(Units(top), Units(left), Units(bandBottom), Units(right), h.lineWidth, 0, 0);

    // The last column ends at the right edge.
    int x = left;
    for (int i = 0; i < columns; ++i) x += static_cast<int>(h.column[static_cast<std::size_t>(i)].width);
    auto& last = h.column[static_cast<std::size_t>(columns - 1)].width;
    // The correction is stored in the header, so cells printed later in the last column use it as
    // well: widths adding up to 999 in a table 1000 wide add 1.
    if (x < right)
        last += right - x;
    else if (x > right)
        last -= x - right;

    x = left;
    for (int i = 0; i < columns; ++i) {
        const auto& column = h.column[static_cast<std::size_t>(i)];
        const int cellRight = static_cast<int>(x + column.width);
        m_state.left = x;
        m_state.top = top;
        m_state.right = cellRight;
        m_state.bottom = bandBottom;
        m_state.text = column.heading.empty() ? tqprint::FormatBounded(CPage::kCellFormatLimit, "Col %d", i + 1)
                                              : column.heading;
        m_state.textFlags = PT_BOLD | PT_SHADE | PT_CENTER | PT_VCENTER;
        m_state.shadeFlags = h.headingShade;
        // DrawString turns its text white only for dark gray and black, so the white text on light
        // gray, value 2, has to be set here.
        const bool white = h.headingShade >= 2;
        const print::COLORREF old = white ? m_page.SetTextColor(print::RGB(255, 255, 255)) : 0;
        m_page.Printer().DrawString(m_state);
        if (white) m_page.SetTextColor(old);
        m_page.SetLastColumn(m_state.lastRight);
        x = cellRight;
    }
}

// Stores the table's bottom even if no box is drawn. With top 100, a heading of 112 and 4 rows of
// 112 it is 660.
void CPrintTable::DrawBorder() {
    TableHeader& h = m_header;
    const int top = static_cast<int>(h.top);
    const int bottom = top + HeadingOffset() + h.rows * GetRowHeight(1);
    h.bottom = bottom;
    if (h.border != 0 && h.plain != 1)
        m_page.Box(Units(top), Units(static_cast<int>(h.left)), Units(bottom), Units(static_cast<int>(h.right)),
                   h.lineWidth, 0, 0);
}

void CPrintTable::DrawRowLines() {
    const TableHeader& h = m_header;
    if (h.rowLines == 0 || h.plain == 1) return;
    const int rowHeight = GetRowHeight(1);
    const int top = static_cast<int>(h.top);
    // With headings the first line lies on the band's lower edge and the last row's bottom is left
    // to the border. Without headings the lines start one row down, so the last one falls on the
    // table's bottom.
    int y = h.noHeadings == 0 ? top + HeadingOffset() : top + rowHeight;
    for (int i = 0; i < h.rows; ++i) {
        m_page.Line(Units(y), Units(static_cast<int>(h.left)), Units(y), Units(static_cast<int>(h.right)), h.lineWidth,
                    0);
        y += rowHeight;
    }
}

void CPrintTable::DrawColumnLines() {
    const TableHeader& h = m_header;
    if (h.columnLines == 0 || h.plain == 1) return;
    const int y1 = static_cast<int>(h.top) + HeadingOffset();
    const int y2 = y1 + h.rows * GetRowHeight(1);
    int x = static_cast<int>(h.left);
    // Stops before the last column, whose right edge belongs to the border.
    for (int i = 0; i < h.ColumnCount() - 1; ++i) {
        x += static_cast<int>(h.column[static_cast<std::size_t>(i)].width);
        m_state.left = x;
        m_state.top = y1;
        m_state.right = x;
        m_state.bottom = y2;
        m_page.Printer().DrawLine(m_state, h.lineWidth);
    }
}

// Shrinks the cell by the inset on all four sides to keep text off the rules. The state is not
// restored here: rectangle, text, flags and size stay as set for this cell.
void CPrintTable::PrintCellAt(const std::string& text, int rowTop, int rowHeight, int col, int inset, int size,
                              std::uint32_t flags) {
    const int x = ColumnLeft(col);
    const int cellRight = static_cast<int>(x + m_header.column[static_cast<std::size_t>(col)].width);
    m_state.left = x + inset;
    m_state.top = rowTop + inset;
    m_state.right = cellRight - inset;
    m_state.bottom = rowTop + rowHeight - inset;
    m_state.text = text;
    m_state.textFlags = flags;
    m_state.pointSize = size;
    m_page.Printer().DrawString(m_state);
    m_page.SetLastColumn(m_state.lastRight);
}

void CPrintTable::PrintGridCell(const std::string& text, int row, int col, int size, std::uint32_t flags) {
    const TableHeader& h = m_header;
    if (row >= h.rows || col < 0 || col >= h.ColumnCount()) return;
    if (size < 1) size = h.pointSize;
    // Between row lines the text may be smaller than the table's point size but not larger, since
    // the row height is derived from that size.
    if (h.rowLines == 1 && h.plain == 0 && size > h.pointSize) size = h.pointSize;
    const int rowHeight = GetRowHeight(1);
    // Rows count from 0: with top 100, a heading of 112 and rows of 112, row 2 starts at 436.
    const int rowTop = static_cast<int>(h.top + HeadingOffset() + static_cast<double>(rowHeight) * row);
    // DrawText centres vertically only in single-line mode, so the two flags go together.
    if (h.cellLines == 1) flags |= PT_SINGLELINE | PT_VCENTER;
    PrintCellAt(text, rowTop, rowHeight, col, 2, size, flags);
}

// Does nothing unless the table is plain. The caller's flags are used unchanged, so long text
// wraps unless PT_SINGLELINE is passed.
void CPrintTable::PrintPlainCell(const std::string& text, int row, int col, int size, std::uint32_t flags) {
    const TableHeader& h = m_header;
    if (h.plain == 0 || col < 0 || col >= h.ColumnCount()) return;
    if (size < 1) size = h.pointSize;
    const int rowHeight = GetRowHeight(1);
    const int rowTop = static_cast<int>(h.top) + GetRowHeight(0) * h.headingRow + rowHeight * row;
    PrintCellAt(text, rowTop, rowHeight, col, 1, size, flags);
}

bool CPrintRegion::Create(CPage& page, int t, int l, int r, int b) {
    m_page = &page;
    top = t;
    left = l;
    right = r;
    bottom = b;
    const PrintState& s = page.State();
    if (top < 0 || left < 0 || right > s.pageWidth || bottom > s.pageHeight) return false;
    // A rectangle beyond the page is refused, but one that only passes the state's current right
    // or bottom is cut back. With a page width of 5000 and a state right of 4800, 4900 becomes
    // 4800 while 5100 returns false.
    if (bottom > s.bottom) bottom = s.bottom;
    if (right > s.right) right = s.right;
    innerTop = top + 1;
    innerLeft = left + 1;
    return true;
}

void CPrintRegion::PrintTitle(const std::string& text, int size, std::uint32_t flags, std::uint32_t shade) {
    if (!m_page) return;
    CPage& page = *m_page;
    page.SaveState();
    PrintState& s = page.State();
    s.top = top;
    s.left = left;
    s.right = right;
    s.bottom = bottom;
    s.text = text;
    s.pointSize = size;
    int bandBottom;
    // A shaded band ends where the measured text ends; an unshaded one is two text lines high, a
    // third of an inch at 12 points.
    if (flags & PT_SHADE) {
        page.Printer().MeasureString(s);
        bandBottom = s.textBottom;
    } else {
        bandBottom = top + page.InchesToUnits(2.0 * size / 72.0, AXIS_VERT);
    }
    s.bottom = bandBottom;
    s.textFlags = flags;
    s.shadeFlags = shade;
    page.Printer().DrawString(s);
    // Belongs to the region, not to the page state, so it survives the restore below.
    innerTop = bandBottom + 1;
    page.RestoreState();
}

// Sets only the rectangle, so the page's current shade and pen flags decide fill and line style.
// With a shade set, the fill covers what was already drawn inside.
void CPrintRegion::DrawFrame() {
    if (!m_page) return;
    CPage& page = *m_page;
    page.SaveState();
    PrintState& s = page.State();
    s.top = top;
    s.left = left;
    s.right = right;
    s.bottom = bottom;
    page.Printer().DrawBox(s, 1);
    page.RestoreState();
}
