// CUGCtrl: the grid control of the program's grids. Columns and lines by count, column widths
// (0 hides a column), a heading row and a side heading (height or width 0 hides them), a default
// line height, fonts, cells with texts, colours, alignment, read-only flags and check boxes,
// frozen leading columns, fitting columns to the visible width, hints, a popup menu, editing,
// painting switched off and on, and printing of its lines on a print-layer device.
//
// The program's grids derive from it and override the notifications (the On... virtuals). Line -1
// is the heading row. Texts are UTF-8. The header carries no Qt.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/grid/UGCell.h"
#include "platform/ui/Wnd.h"

namespace print {
class CDC;
}

namespace grid {

// Where a notification happened.
constexpr int UG_GRID = 1;
constexpr int UG_TOPHEADING = 2;
constexpr int UG_SIDEHEADING = 3;
constexpr int UG_CORNERBUTTON = 4;

// Scroll-bar modes.
constexpr int UG_SCROLLNORMAL = 0;
constexpr int UG_SCROLLTRACKING = 1;

// Print options.
constexpr int UG_PRINT_TOPHEADING = 1;
constexpr int UG_PRINT_SIDEHEADING = 2;
constexpr int UG_PRINT_LEFTMARGIN = 3;   // margins in millimetres
constexpr int UG_PRINT_RIGHTMARGIN = 4;
constexpr int UG_PRINT_TOPMARGIN = 5;
constexpr int UG_PRINT_BOTTOMMARGIN = 6;

// Results of the operations.
constexpr int UG_SUCCESS = 0;
constexpr int UG_ERROR = 1;

// A popup menu: items, separators and submenus.
class CUGMenu {
public:
    struct Item {
        int id = 0;  // 0 for a separator or a submenu
        std::string text;
        bool enabled = true;
        bool separator = false;
        std::shared_ptr<CUGMenu> submenu;
    };
    void Empty() { m_items.clear(); }
    void AppendItem(int id, const std::string& text, bool enabled = true);
    void AppendSeparator();
    // A new submenu appended at the end; it lives as long as its item.
    CUGMenu* AppendSubmenu(const std::string& text);
    // Greys or enables the item `id` (in this menu or a submenu); false when there is none.
    bool EnableItem(int id, bool enabled);
    const std::vector<Item>& Items() const { return m_items; }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // The item `id` anywhere in the menu, or nullptr.
    const Item* Find(int id) const;

private:
    std::vector<Item> m_items;
};

// Shows a popup menu at a screen position and answers the id of the chosen item, 0 for none. The
// grid uses the Qt one unless a test installed another.
class MenuRunner {
public:
    virtual ~MenuRunner();
    virtual int Run(const CUGMenu& menu, ui::CWnd& owner, ui::CPoint screenPosition) = 0;
};
// Installs `runner` (not owned; nullptr restores the Qt one); returns the one it replaces.
MenuRunner* SetMenuRunner(MenuRunner* runner);

class CUGCtrl : public ui::CWnd {
public:
    CUGCtrl();
    ~CUGCtrl() override;

    // Creates the grid as a child of `parent`'s window (a top-level window when parent is null) in
    // `rect`, then runs OnSetup.
    bool CreateGrid(ui::CWnd* parent, const ui::CRect& rect, int id);
    // Puts the grid in the place and size of control `id` of `dialog` (the placeholder becomes the
    // grid's frame), so that the dialog answers the grid for that id; then runs OnSetup. The column
    // widths such a grid is given are meant for the dialog's template units, as its controls are:
    // SetColWidth scales them by the dialog's horizontal unit scale (ui::CDialog), so that the
    // columns stay under the controls they were drawn to line up with.
    bool AttachGrid(ui::CWnd* dialog, int id);

    // Columns and lines.
    int SetNumberCols(int count);
    int GetNumberCols() const;
    int SetNumberRows(long count);
    long GetNumberRows() const;
    int AppendCol();
    int AppendRow();
    int DeleteCol(int col);
    int DeleteRow(long row);
    // Widths in the grid's unit: pixels, or in a grid attached to a dialog its template units (see
    // AttachGrid). GetColWidth answers in the unit SetColWidth takes, so that a width read and set
    // back leaves the column as it is.
    int SetColWidth(int col, int width);
    int GetColWidth(int col) const;
    int SetTH_NumberRows(int count);
    int SetTH_Height(int height);
    int GetTH_Height() const;
    int SetSH_Width(int width);
    int GetSH_Width() const;
    int SetDefRowHeight(int height);
    int GetDefRowHeight() const;
    // Columns 0 .. count-1 stay in view while the others scroll sideways.
    int LockColumns(int count);
    int GetLockedColumns() const;
    // Scales the widths of the shown columns startCol .. endCol so that they fill the visible width
    // in the ratio of their widths: each but the last gets its width times the ratio with the
    // fraction dropped, the last the rest. Hidden columns stay hidden. A check-box column is never
    // made narrower than its box (with a pixel on either side); the other columns then share the
    // rest in their ratio.
    int FitToWindow(int startCol, int endCol);
    // The width the columns have to fill: the grid window's client width less the side heading and
    // a vertical scroll bar the lines need.
    int GetVisibleWidth() const;
    int SetVScrollMode(int mode);
    int SetHScrollMode(int mode);

    // Fonts: face, height in pixels (a line's height as a font request gives it), weight (400
    // normal, 700 bold). AddFont answers the index.
    int AddFont(const std::string& face, int height, int weight);
    int SetDefFont(int index);
    int GetDefFont() const;

    // Cells. GetCell answers the column's default cell with the cell's own properties over it.
    int GetCell(int col, long row, CUGCell* cell) const;
    int SetCell(int col, long row, const CUGCell* cell);
    int GetColDefault(int col, CUGCell* cell) const;
    int SetColDefault(int col, const CUGCell* cell);
    int QuickSetText(int col, long row, const std::string& text);
    std::string QuickGetText(int col, long row) const;
    int QuickSetNumber(int col, long row, double number);
    int QuickSetBackColor(int col, long row, COLORREF color);
    int QuickSetTextColor(int col, long row, COLORREF color);
    int QuickSetAlignment(int col, long row, int alignment);
    int QuickSetFont(int col, long row, int index);
    int QuickSetReadOnly(int col, long row, bool readOnly);
    int QuickSetCellType(int col, long row, int type);
    int QuickSetCellTypeEx(int col, long row, int style);

    // Behaviour.
    void UseHints(bool on);
    void EnableMenu(bool on);
    void SetHighlightRow(bool on);
    // Painting off (false) and on (true); changes made while it is off are shown when it is on.
    int EnableUpdate(bool on);
    bool IsUpdateEnabled() const;
    void RedrawAll();
    int GetCurrentCol() const;
    long GetCurrentRow() const;
    int GotoCell(int col, long row);
    // Starts editing the current cell; refused (UG_ERROR) for a read-only or check-box cell, for no
    // current cell, and when OnEditStart answers false.
    int StartEdit();
    bool IsEditing() const;
    void ClearSelections();

    // The popup menu that OnMenuStart fills.
    int EmptyMenu();
    int AddMenuItem(int id, const std::string& text, bool enabled = true);
    int AddMenuSeparator();
    CUGMenu* GetPopupMenu();

    // Where cells are, in the grid window's client coordinates (line -1: the heading row). The rect
    // of a column behind the frozen ones or out of view is what the view would show, possibly
    // outside the window. CellFromPoint answers false outside every cell.
    int GetCellRect(int col, long row, ui::CRect* rect) const;
    bool CellFromPoint(ui::CPoint point, int* col, long* row) const;
    // Scrolls sideways to `x` pixels of the scrolling columns (clamped); answers the offset set.
    int SetHScrollPos(int x);

    // Printing: lays out columns startCol .. endCol and lines startRow .. endRow on `dc`'s page and
    // answers the number of pages; PrintPage draws page `page` (1 for the first).
    int PrintSetOption(int option, long value);
    int PrintInit(print::CDC* dc, int startCol, long startRow, int endCol, long endRow);
    int PrintPage(print::CDC* dc, int page);

    // Puts a text on the clipboard (as the user-interface layer's clipboard does).
    int CopyToClipBoard(const std::string& text);

    // Notifications. The defaults do nothing, allow what is asked and show no hint.
    virtual void OnSetup();
    // `text` gets the hint; true shows it (an empty text shows none). Shown as plain text.
    virtual int OnHint(int col, long row, int section, std::string* text);
    // True lets the menu show (when the menu is enabled and holds items).
    virtual int OnMenuStart(int col, long row, int section);
    virtual void OnMenuCommand(int col, long row, int section, int item);
    virtual void OnDClicked(int col, long row, ui::CRect* rect, ui::CPoint* point, bool processed);
    virtual void OnTH_DClicked(int col, long row, ui::CRect* rect, ui::CPoint* point, bool processed);
    virtual void OnSH_DClicked(int col, long row, ui::CRect* rect, ui::CPoint* point, bool processed);
    virtual void OnCellChange(int oldCol, int newCol, long oldRow, long newRow);
    // A check box the user ticked or cleared (its text is "1" or "0" already).
    virtual void OnCheckChanged(int col, long row, bool checked);
    virtual int OnEditStart(int col, long row);
    // The edit of (col, row) ends with `text` (cancelled: Esc). True stores the text in the cell.
    virtual int OnEditFinish(int col, long row, std::string* text, bool cancelled);
    // The edit ended with a move to (newCol, newRow): Tab, Shift+Tab, Up, Down, Left at the start
    // or Right at the end of the text (true continues editing there), or a click on another cell
    // (true moves there). Enter and Esc end an edit without a move.
    virtual int OnEditContinue(int oldCol, long oldRow, int* newCol, long* newRow);
    // The focus frame of the current cell is drawn in `rect` (grid window coordinates).
    virtual void OnDrawFocusRect(ui::CRect* rect);

    struct Impl;

private:
    bool Build(QWidget* parentWidget, QWidget* frame, const ui::CRect& rect);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace grid
