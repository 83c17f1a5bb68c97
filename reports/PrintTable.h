// Ruled tables and framed regions of a printed page.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CPage;
class CPrintTable;
struct PrintState;

// The description of a ruled table, owned by the caller. With inInches the geometry is in inches
// until CPage::Table converts it to page units (and turns bottom back into inches).
struct TableHeader {
    static constexpr int kMaxColumns = 20;
    struct Column {
        double width = 0.0;
        std::string heading;  // empty: "Col %d" with the column's number from 1
    };

    int inInches = 0;
    int equalWidths = 1;
    std::uint32_t headingShade = 0;
    int pointSize = 10;
    int lineWidth = 1;
    int columns = 2;
    int rows = 2;
    int border = 1;
    int columnLines = 1;
    int rowLines = 1;
    int plain = 0;
    int noHeadings = 0;
    int headingRow = 1;
    int cellLines = 1;
    double top = 0.0;
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;  // set when the table is drawn
    std::array<Column, kMaxColumns> column{};
    std::unique_ptr<CPrintTable> table;  // made by CPage::Table

    TableHeader();
    ~TableHeader();
    TableHeader(const TableHeader&) = delete;
    TableHeader& operator=(const TableHeader&) = delete;

    // The columns that exist: columns, kept within 0 and kMaxColumns.
    int ColumnCount() const;
};

class CPrintTable final {
public:
    CPrintTable(TableHeader& header, CPage& page);

    virtual void Draw();
    virtual void PrintGridCell(const std::string& text, int row, int col, int size, std::uint32_t flags);
    virtual void PrintPlainCell(const std::string& text, int row, int col, int size, std::uint32_t flags);
    virtual void DrawHeadings();
    virtual void DrawBorder();
    virtual void DrawRowLines();
    virtual void DrawColumnLines();
    // which 1: the cell row height; otherwise the heading height.
    virtual int GetRowHeight(int which);

private:
    int HeadingOffset();
    int ColumnLeft(int col) const;
    void PrintCellAt(const std::string& text, int rowTop, int rowHeight, int col, int inset, int size,
                     std::uint32_t flags);

    TableHeader& m_header;
    CPage& m_page;
    PrintState& m_state;
};

class CPrintRegion {
public:
    int innerTop = 0;
    int innerLeft = 0;
    int top = 0;
    int left = 0;
    int right = 0;
    int bottom = 0;

    virtual ~CPrintRegion() = default;
    // Binds the region to a page; false when it lies outside the page.
    virtual bool Create(CPage& page, int top, int left, int right, int bottom);
    // The title band at the region's top; region texts start below it.
    virtual void PrintTitle(const std::string& text, int size, std::uint32_t flags, std::uint32_t shade);
    // The region's rectangle as a box of width 1.
    virtual void DrawFrame();

private:
    CPage* m_page = nullptr;
};
