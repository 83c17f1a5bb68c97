// One printed page laid out on a device context: texts at a row and column or wrapped in a
// rectangle, lines, boxes, check boxes, ruled tables, framed regions and bitmap files. Positions are
// page units (Units) or inches from the top left of the printable area (Inches).
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/print/DC.h"
#include "platform/print/PrintInfo.h"
#include "reports/PageUnits.h"
#include "reports/PrintFlags.h"
#include "reports/Printer.h"
#include "reports/TextFormat.h"

struct TableHeader;
class CPrintRegion;

// A printf format: a character pointer (never a number, never a null pointer constant).
template <class F>
concept PageFormat = std::same_as<std::decay_t<F>, const char*> || std::same_as<std::decay_t<F>, char*>;

class CPage {
public:
    using TextCallback = std::function<std::string(std::uint32_t)>;

    // The longest formatted texts: of Print, and of PrintCell.
    static constexpr std::size_t kFormatLimit = 5119;
    static constexpr std::size_t kCellFormatLimit = 999;
    static constexpr int kStackSize = 10;

    // mapMode 1: page units are device pixels; 8: the printable rectangle is 1000 x 1000 units.
    // Any other mode counts as 1. Neither info nor dc is owned; dc must outlive the page.
    CPage(print::CPrintInfo* info, print::CDC* dc, int mapMode);
    virtual ~CPage();
    CPage(const CPage&) = delete;
    CPage& operator=(const CPage&) = delete;

    // Returns the callback set before.
    virtual TextCallback SetTextCallback(TextCallback callback);
    // The text at the current row and col (-1: after the last text); returns the row below it.
    virtual int PrintText(const std::string& text, int col, std::uint32_t flags, int size);

    // A cell of a table drawn by Table.
    template <PageFormat F, class... A>
    void PrintCell(TableHeader& header, int row, int col, int size, std::uint32_t flags, F format, const A&... args) {
        PrintCellText(header, row, col, size, flags, tqprint::FormatBounded(kCellFormatLimit, format, args...));
    }

    // In a region: the row returned counts from the region's inner top.
    virtual Inches Print(CPrintRegion* region, Inches row, Inches col, std::uint32_t flags, int size, CallbackData data);
    virtual Units Print(CPrintRegion* region, Units row, Units col, std::uint32_t flags, int size, CallbackData data);
    template <PageFormat F, class... A>
    Inches Print(CPrintRegion* region, Inches row, Inches col, std::uint32_t flags, int size, F format, const A&... args) {
        return PrintRegionText(region, row, col, flags, size, Formatted(format, args...));
    }
    template <PageFormat F, class... A>
    Units Print(CPrintRegion* region, Units row, Units col, std::uint32_t flags, int size, F format, const A&... args) {
        return PrintRegionText(region, row, col, flags, size, Formatted(format, args...));
    }

    // On the page, with the current flags and point size.
    virtual Inches Print(Inches row, Inches col, CallbackData data);
    virtual Units Print(Units row, Units col, CallbackData data);
    template <PageFormat F, class... A>
    Inches Print(Inches row, Inches col, F format, const A&... args) {
        return PrintPageText(row, col, PT_KEEP, 0, Formatted(format, args...), nullptr);
    }
    template <PageFormat F, class... A>
    Units Print(Units row, Units col, F format, const A&... args) {
        return PrintPageText(row, col, PT_KEEP, 0, Formatted(format, args...), nullptr);
    }

    // On the page with flags and size. The forms with a column pointer set it to the column after
    // the text, so that the caller can go on on the same line.
    virtual Inches Print(Inches row, Inches col, std::uint32_t flags, int size, CallbackData data);
    template <PageFormat F, class... A>
    Inches Print(Inches row, Inches* col, std::uint32_t flags, int size, F format, const A&... args) {
        return PrintPageText(row, col ? *col : Inches(0.0), flags, size, Formatted(format, args...), col);
    }
    template <PageFormat F, class... A>
    Inches Print(Inches row, Inches col, std::uint32_t flags, int size, F format, const A&... args) {
        return PrintPageText(row, col, flags, size, Formatted(format, args...), nullptr);
    }
    virtual Units Print(Units row, Units col, std::uint32_t flags, int size, CallbackData data);
    template <PageFormat F, class... A>
    Units Print(Units row, Units* col, std::uint32_t flags, int size, F format, const A&... args) {
        return PrintPageText(row, col ? *col : Units(0), flags, size, Formatted(format, args...), col);
    }
    template <PageFormat F, class... A>
    Units Print(Units row, Units col, std::uint32_t flags, int size, F format, const A&... args) {
        return PrintPageText(row, col, flags, size, Formatted(format, args...), nullptr);
    }

    // A text wrapped inside a rectangle; the page's state stays as it was.
    virtual void PrintInRect(CPrintRegion* region, Inches top, Inches left, Inches bottom, Inches right,
                             std::uint32_t flags, int size, CallbackData data);
    virtual void PrintInRect(CPrintRegion* region, Units top, Units left, Units bottom, Units right,
                             std::uint32_t flags, int size, CallbackData data);
    virtual void PrintInRect(CPrintRegion* region, Inches top, Inches left, Inches bottom, Inches right,
                             std::uint32_t flags, int size, const std::string& text);
    virtual void PrintInRect(CPrintRegion* region, Units top, Units left, Units bottom, Units right,
                             std::uint32_t flags, int size, const std::string& text);
    virtual void PrintInRect(Inches top, Inches left, Inches bottom, Inches right, std::uint32_t flags, int size,
                             CallbackData data);
    virtual void PrintInRect(Units top, Units left, Units bottom, Units right, std::uint32_t flags, int size,
                             CallbackData data);
    virtual void PrintInRect(Inches top, Inches left, Inches bottom, Inches right, std::uint32_t flags, int size,
                             const std::string& text);
    virtual void PrintInRect(Units top, Units left, Units bottom, Units right, std::uint32_t flags, int size,
                             const std::string& text);

    // Settings.
    virtual double SetSpacing(double factor);
    // nullptr only reads the face name.
    virtual std::string SetFontName(const char* faceName);
    virtual double GetNextColumn(int inInches, int withGap);
    virtual print::COLORREF SetTextColor(print::COLORREF color);
    virtual int SetPointSize(int size);
    virtual Inches SetRightLimit(Inches limit);
    virtual Units SetRightLimit(Units limit);
    virtual Inches SetBottomLimit(Inches limit);
    virtual Units SetBottomLimit(Units limit);

    // Lines and boxes; width in page units, pen and shade flags (PT_KEEP keeps the current ones).
    virtual void Line(CPrintRegion* region, Inches top, Inches left, Inches bottom, Inches right, int width,
                      std::uint32_t pen);
    virtual void Line(CPrintRegion* region, Units top, Units left, Units bottom, Units right, int width,
                      std::uint32_t pen);
    virtual void Line(Inches top, Inches left, Inches bottom, Inches right, int width, std::uint32_t pen);
    virtual void Line(Units top, Units left, Units bottom, Units right, int width, std::uint32_t pen);
    virtual void Box(CPrintRegion* region, Inches top, Inches left, Inches bottom, Inches right, int width,
                     std::uint32_t shade, std::uint32_t pen);
    virtual void Box(CPrintRegion* region, Units top, Units left, Units bottom, Units right, int width,
                     std::uint32_t shade, std::uint32_t pen);
    virtual void Box(Inches top, Inches left, Inches bottom, Inches right, int width, std::uint32_t shade,
                     std::uint32_t pen);
    virtual void Box(Units top, Units left, Units bottom, Units right, int width, std::uint32_t shade,
                     std::uint32_t pen);

    // A label with a square box as high as the point size; marked: a cross, or filled with the shade.
    virtual void CheckBox(CPrintRegion* region, const std::string& text, int marked, Inches row, Inches col, int size,
                          int textFirst, int width, std::uint32_t shade, std::uint32_t flags);
    virtual void CheckBox(CPrintRegion* region, const std::string& text, int marked, Units row, Units col, int size,
                          int textFirst, int width, std::uint32_t shade, std::uint32_t flags);
    virtual void CheckBox(const std::string& text, int marked, Inches row, Inches col, int size, int textFirst,
                          int width, std::uint32_t shade, std::uint32_t flags);
    virtual void CheckBox(const std::string& text, int marked, Units row, Units col, int size, int textFirst,
                          int width, std::uint32_t shade, std::uint32_t flags);

    // Draws the empty table of a header and gives the header its table object.
    virtual void Table(TableHeader& header);
    // A framed region of the page, owned by the page; nullptr when it lies outside the page.
    virtual CPrintRegion* CreateRegion(Units top, Units left, Units bottom, Units right);
    virtual CPrintRegion* CreateRegion(Inches top, Inches left, Inches bottom, Inches right);
    // A Windows bitmap file stretched into the rectangle.
    virtual void PrintBitmap(Inches top, Inches left, Inches bottom, Inches right, const std::string& fileName);
    virtual void PrintBitmap(Units top, Units left, Units bottom, Units right, const std::string& fileName);

    void SaveState();
    void RestoreState();
    int InchesToUnits(double inches, int axis) const;
    double UnitsToInches(int units, int axis) const;
    void PointToUnits(double& row, double& col) const;
    void RectToUnits(double& top, double& left, double& bottom, double& right) const;

    // For the tables, the regions and the reports.
    PrintState& State() { return m_state; }
    const PrintState& State() const { return m_state; }
    CPrinter& Printer() { return m_printer; }
    print::CPrintInfo* GetPrintInfo() const { return m_info; }
    print::CDC* DC() const { return m_state.dc; }
    int MapMode() const;
    int PixelsPerInchX() const { return m_pixelsX; }
    int PixelsPerInchY() const { return m_pixelsY; }
    int LastColumn() const { return m_lastColumn; }
    void SetLastColumn(int column) { m_lastColumn = column; }
    const print::TextMetric& TextMetrics() const { return m_metrics; }
    double Spacing() const { return m_spacing; }
    int StateDepth() const { return m_stackTop + 1 + m_stackOverflow; }

private:
    template <PageFormat F, class... A>
    static std::string Formatted(F format, const A&... args) {
        return tqprint::FormatBounded(kFormatLimit, format, args...);
    }
    int ExtraSpacing() const;
    Units PrintPageText(Units row, Units col, std::uint32_t flags, int size, const std::string& text, Units* nextCol);
    Inches PrintPageText(Inches row, Inches col, std::uint32_t flags, int size, const std::string& text,
                         Inches* nextCol);
    Units PrintRegionText(CPrintRegion* region, Units row, Units col, std::uint32_t flags, int size,
                          const std::string& text);
    Inches PrintRegionText(CPrintRegion* region, Inches row, Inches col, std::uint32_t flags, int size,
                           const std::string& text);
    void PrintCellText(TableHeader& header, int row, int col, int size, std::uint32_t flags, const std::string& text);
    // The rectangle operations: region offsets and clipping, then the drawing step, state restored.
    enum class RectOp { Text, Line, Box };
    void RectOperation(RectOp op, CPrintRegion* region, int top, int left, int bottom, int right,
                       std::uint32_t flags, int size, const std::string& text, int width, std::uint32_t shade,
                       std::uint32_t pen, bool keepLastColumn);
    bool InchRectOutsideLimits(Inches top, Inches left) const;
    void CheckBoxAt(CPrintRegion* region, const std::string& text, int marked, int row, int col, int size,
                    int textFirst, int width, std::uint32_t shade, std::uint32_t flags);

    print::CPrintInfo* m_info;
    CPrinter m_printer;
    PrintState m_state;
    std::array<PrintState, kStackSize> m_stack;
    int m_stackTop = -1;
    int m_stackOverflow = 0;  // saves refused on a full stack, not yet matched by a restore
    int m_pixelsX = 0;
    int m_pixelsY = 0;
    int m_lastColumn = 0;
    print::TextMetric m_metrics;
    TextCallback m_callback;
    double m_spacing = 1.0;
    double m_printableWidth = 0.0;
    double m_printableHeight = 0.0;
    std::vector<std::unique_ptr<CPrintRegion>> m_regions;
};
