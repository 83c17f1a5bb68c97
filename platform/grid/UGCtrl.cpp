/*
 * Implements a spreadsheet-like grid control on top of Qt's table views, with a paged printer for
 * the same cells. One GridModel holds the column defaults, the headings and the cells, and two
 * GridView objects show it: the main one, and a second laid over its left edge for the locked
 * columns. CUGCtrl::Impl is the shared state that model, delegate, header and views work through;
 * user actions arrive there and reach the owner as the virtual On... notifications, which can
 * refuse some of them. Build has to succeed before the cells can be used, and it makes the model
 * and both views as children of one frame. Printing is a two-step affair: PrintInit computes a
 * page layout and PrintPage draws from it.
 */
#include "platform/grid/UGCtrl.h"

#include <algorithm>
#include <cmath>

#include <QtCore/QAbstractTableModel>
#include <QtCore/QPointer>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolTip>

#include "platform/print/DC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Failures.h"
#include "platform/ui/Services.h"
#include "platform/ui/Text.h"

namespace grid {

namespace {

// The length is passed explicitly, so a zero byte inside the text does not end it.
QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
std::string S(const QString& text) { return text.toUtf8().toStdString(); }

QColor ToQColor(COLORREF c) { return QColor(gfx::GetRValue(c), gfx::GetGValue(c), gfx::GetBValue(c)); }

// The metric-compatible stand-ins of the Windows faces.
QString FamilyOf(const std::string& face) {
    // Only the start of the name is compared, ignoring case: "times new roman" gives the serif
    // face, "Courier New" the fixed-width one. Any other name, an empty one included, falls
    // through to the sans face.
    const QString f = Q(face);
    if (f.startsWith(QLatin1String("Times"), Qt::CaseInsensitive)) return QStringLiteral("Liberation Serif");
    if (f.startsWith(QLatin1String("Courier"), Qt::CaseInsensitive)) return QStringLiteral("Liberation Mono");
    return QStringLiteral("Liberation Sans");
}

Qt::Alignment ToQtAlignment(int a) {
    // Where several bits are set, right wins over centre and top over bottom. With no bit set in a
    // direction the text goes to the left and to the middle of the height, so 0 means left and
    // vertically centred.
    Qt::Alignment result = (a & UG_ALIGNRIGHT) ? Qt::AlignRight : (a & UG_ALIGNCENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    result |= (a & UG_ALIGNTOP) ? Qt::AlignTop : (a & UG_ALIGNBOTTOM) ? Qt::AlignBottom : Qt::AlignVCenter;
    return result;
}

// The runner used when none is installed: it builds a QMenu from the grid's menu, runs it modally
// and gives back the id of the chosen item. The id travels in the action's data.
class QtMenuRunner final : public MenuRunner {
public:
    int Run(const CUGMenu& menu, ui::CWnd& owner, ui::CPoint at) override {
        QMenu popup(owner.GetSafeHwnd());
        Fill(popup, menu);
        QAction* chosen = popup.exec(QPoint(at.x, at.y));
        // A dismissed menu yields no action and is answered as 0. RunMenu takes 0 as "nothing
        // chosen", so a menu item with the id 0 can be shown but its choice is not reported.
        return chosen ? chosen->data().toInt() : 0;
    }

private:
    // Recurses into submenus, so the nesting of the QMenu follows that of the CUGMenu. The entry
    // that opens a submenu carries no id of its own.
    static void Fill(QMenu& target, const CUGMenu& menu) {
        for (const CUGMenu::Item& item : menu.Items()) {
            if (item.separator) {
                target.addSeparator();
            } else if (item.submenu) {
                QMenu* sub = target.addMenu(Q(item.text));
                sub->setEnabled(item.enabled);
                Fill(*sub, *item.submenu);
            } else {
                QAction* action = target.addAction(Q(item.text));
                action->setData(item.id);
                action->setEnabled(item.enabled);
            }
        }
    }
};

// Hands out the pointer by reference, so that SetMenuRunner can assign through it. As a local
// static it exists from the first call, whatever order other static objects are set up in.
MenuRunner*& InstalledRunner() {
    static MenuRunner* runner = nullptr;
    return runner;
}

MenuRunner& CurrentRunner() {
    static QtMenuRunner qt;
    // Null means that nothing is installed and selects the Qt runner. The choice is made at each
    // call, so an installed runner takes effect with the next menu.
    return InstalledRunner() ? *InstalledRunner() : qt;
}

// In the units a caller gives to SetColWidth; SetNumberCols scales it like any other width.
constexpr int kDefaultColWidth = 75;

}  // namespace

MenuRunner::~MenuRunner() = default;

// Returns the runner it replaces, so a caller can put it back afterwards; passing null returns to
// the Qt menu. The pointer is kept without taking ownership, so the runner must live for as long
// as it is installed.
MenuRunner* SetMenuRunner(MenuRunner* runner) {
    MenuRunner* previous = InstalledRunner();
    InstalledRunner() = runner;
    return previous;
}

void CUGMenu::AppendItem(int id, const std::string& text, bool enabled) {
    Item item;
    item.id = id;
    item.text = text;
    item.enabled = enabled;
    m_items.push_back(std::move(item));
}

void CUGMenu::AppendSeparator() {
    Item item;
    item.separator = true;
    m_items.push_back(std::move(item));
}

CUGMenu* CUGMenu::AppendSubmenu(const std::string& text) {
    Item item;
    item.text = text;
    item.submenu = std::make_shared<CUGMenu>();
    // The item is copied, not moved, because its submenu pointer is still needed for the return
    // value. The submenu lives on the heap and is shared with the stored copy, so the returned
    // pointer stays good when m_items grows and moves its items.
    m_items.push_back(item);
    return item.submenu.get();
}

// Searches depth first in menu order and returns the first match, or null. Separators and submenu
// entries do not match, whatever their id holds. The pointer goes into m_items, so adding items to
// that menu can invalidate it.
const CUGMenu::Item* CUGMenu::Find(int id) const {
    for (const Item& item : m_items) {
        if (!item.separator && !item.submenu && item.id == id) return &item;
        if (item.submenu)
            if (const Item* found = item.submenu->Find(id)) return found;
    }
    return nullptr;
}

// Follows the same search order as Find, so with duplicate ids just the first item changes. False
// means that the id was not found at any depth.
bool CUGMenu::EnableItem(int id, bool enabled) {
    for (Item& item : m_items) {
        if (!item.separator && !item.submenu && item.id == id) {
            item.enabled = enabled;
            return true;
        }
        if (item.submenu && item.submenu->EnableItem(id, enabled)) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// The model: every cell of the grid, the column defaults and the heading row.

class GridModel final : public QAbstractTableModel {
public:
    explicit GridModel(CUGCtrl::Impl* impl, QObject* parent) : QAbstractTableModel(parent), m_impl(impl) {}

    // Indexed as rows[row][col]. Each line holds exactly as many cells as there are columns;
    // Resize, SetRows and RemoveCol keep it so, and Own indexes without checking on the strength
    // of it.
    std::vector<std::vector<CUGCell>> rows;
    // One entry per column. Its size is what Cols() reports, so the headings and each line must
    // change length together with it.
    std::vector<CUGCell> defaults;
    std::vector<CUGCell> headings;

    int Cols() const { return static_cast<int>(defaults.size()); }
    long Rows() const { return static_cast<long>(rows.size()); }
    // Row -1 is the heading row and counts as valid here. Code that needs a line of the body has
    // to rule out negative rows itself, as GotoCell and ContinueEditTo do.
    bool Valid(int col, long row) const { return col >= 0 && col < Cols() && row >= -1 && row < Rows(); }

    // The stored cell without its column default, as a reference for writing. There is no bounds
    // check: callers test Valid first or come with an index taken from the model.
    CUGCell& Own(int col, long row) { return row < 0 ? headings[col] : rows[row][col]; }
    const CUGCell& Own(int col, long row) const { return row < 0 ? headings[col] : rows[row][col]; }
    // What the grid shows for a cell: the column's default with the cell's own settings laid over
    // it. The result is a copy, so changing it leaves the grid as it was; writes go through Own,
    // followed by Changed.
    CUGCell Resolved(int col, long row) const {
        CUGCell cell = defaults[col];
        cell.Overlay(Own(col, row));
        return cell;
    }

    // Tells both views that one cell has new content. Code that writes through Own calls this
    // afterwards, otherwise the views have no reason to repaint.
    void Changed(int col, long row) {
        if (row < 0)
            emit headerDataChanged(Qt::Horizontal, col, col);
        else
            emit dataChanged(index(row, col), index(row, col));
    }
    void ColumnChanged(int col) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        // Without lines there is no valid index range to announce, so just the heading is
        // reported.
        if (!rows.empty()) emit dataChanged(index(0, col), index(int(rows.size()) - 1, col));
    }

    // Adds or drops columns at the right end. The data may change only between Qt's begin and end
    // calls, because the views adjust their sections and selection in them. From 3 to 5 columns
    // the announced range is 3 to 4; from 5 to 3 it is the same range, as a removal. An equal
    // count announces nothing.
    void SetCols(int count) {
        const int old = Cols();
        if (count < old) {
            beginRemoveColumns({}, count, old - 1);
            Resize(count);
            endRemoveColumns();
        } else if (count > old) {
            beginInsertColumns({}, old, count - 1);
            Resize(count);
            endInsertColumns();
        }
    }
    void SetRows(long count) {
        const long old = Rows();
        if (count < old) {
            beginRemoveRows({}, int(count), int(old - 1));
            rows.resize(count);
            endRemoveRows();
        } else if (count > old) {
            beginInsertRows({}, int(old), int(count - 1));
            rows.resize(count, std::vector<CUGCell>(Cols()));
            endInsertRows();
        }
    }
    void RemoveRow(long row) {
        beginRemoveRows({}, int(row), int(row));
        rows.erase(rows.begin() + row);
        endRemoveRows();
    }
    // Defaults, headings and the cells of each line lose the column inside one bracket, so that no
    // reader sees them with different lengths. The caller checks the range and drops the matching
    // entry of Impl::widths.
    void RemoveCol(int col) {
        beginRemoveColumns({}, col, col);
        defaults.erase(defaults.begin() + col);
        headings.erase(headings.begin() + col);
        for (auto& r : rows) r.erase(r.begin() + col);
        endRemoveColumns();
    }

    // Qt's table convention: a valid parent would ask for the children of a cell, and cells have
    // none.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : Cols(); }
    // Qt asks these while it paints and lays the grid out: a failure is told as the grid's drawing
    // and answers nothing for the cell.
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QVariant CellData(const QModelIndex& index, int role) const;
    QVariant HeadingData(int section, int role) const;
    void Resize(int count) {
        defaults.resize(count);
        headings.resize(count);
        for (auto& r : rows) r.resize(count);
    }
    CUGCtrl::Impl* m_impl;
};

// ---------------------------------------------------------------------------------------------

class GridView;

// The state behind one control, shared by model, delegates, headers and views, which hold plain
// pointers to it. The Qt objects are held in QPointer because the frame can be destroyed from
// outside, taking its children along; the pointers then turn null, which is what the public
// methods test for.
struct CUGCtrl::Impl {
    CUGCtrl* ctrl = nullptr;
    QPointer<QFrame> frame;
    // Children of the frame: gone with it when a dialog takes its placeholder away.
    QPointer<GridModel> model;
    QPointer<GridView> view;
    QPointer<GridView> frozen;
    QPointer<QStyledItemDelegate> delegate, frozenDelegate;  // one each: a delegate talks to its view
    QPointer<QObject> resizer;  // the frame's filter that places the views

    // Pixels on the screen, one entry per column in step with the model; 0 means a hidden column.
    // Both views take their section sizes from here, and a column the user drags is written back
    // here.
    std::vector<int> widths;
    // Column widths given to a grid inside a dialog are those of the dialog's template units.
    double widthScale = 1.0;
    // From the caller's units to pixels, with negative widths cut to 0, that is hidden. With a
    // scale of 1.5 a width of 75 is 112.5 and rounds to 113; UnscaledWidth turns 113 back into 75,
    // so a caller reads the value it set.
    int ScaledWidth(int width) const { return std::max(0, static_cast<int>(std::lround(width * widthScale))); }
    int UnscaledWidth(int pixels) const { return static_cast<int>(std::lround(pixels / widthScale)); }
    int thHeight = 20;
    int shWidth = 0;
    int rowHeight = 20;
    // How many columns from the left stay in place while the rest scrolls. It may exceed the
    // number of columns, so loops over it also stop at the end of widths.
    int locked = 0;
    // The index AddFont returns is valid for this list and for fontRequests, so the two must grow
    // together. The screen uses the QFont here; printing goes back to the face, height and weight
    // as asked.
    std::vector<std::pair<std::string, QFont>> fonts;  // face as asked, the font used
    std::vector<std::pair<int, int>> fontRequests;     // height, weight as asked
    int defFont = -1;
    bool hints = false;
    bool menuOn = false;
    // The last value given to EnableUpdate, kept so that IsUpdateEnabled can answer.
    bool updates = true;
    // True while ApplyWidth sets section sizes, so that the resize signals this causes are not
    // taken for a drag by the user.
    bool syncing = false;
    CUGMenu menu;
    // Valid from the accepted start of an edit until its editor is closed, and the sole thing
    // IsEditing looks at. Both views share it, so the grid has at most one edit at a time.
    QModelIndex editIndex;

    // Printing.
    bool printTopHeading = true;
    bool printSideHeading = false;
    int margins[4] = {0, 0, 0, 0};  // left, right, top, bottom in millimetres
    // Result of PrintInit and input of PrintPage. In its empty state it amounts to no pages, so
    // PrintPage refuses any page number.
    struct PageLayout {
        // One list of column numbers for each page across, in column order.
        std::vector<std::vector<int>> columnGroups;
        std::vector<int> widths;  // device pixels of each column on paper
        long startRow = 0, endRow = -1;
        long rowsPerPage = 1;
        int rowPages = 0;
    } layout;

    // Falls back in steps: the font asked for, then the grid's default font, then the font of the
    // frame. An index outside the list, such as -1, is therefore an ordinary way to ask for the
    // default.
    QFont FontOf(int index) const {
        if (index >= 0 && index < int(fonts.size())) return fonts[index].second;
        if (defFont >= 0 && defFont < int(fonts.size())) return fonts[defFont].second;
        return frame ? frame->font() : QFont();
    }
    GridView* ViewOf(int col) const;
    void ApplyWidth(int col);
    void ApplyAllWidths() {
        for (int c = 0; c < int(widths.size()); ++c) ApplyWidth(c);
        PlaceFrozen();
    }
    void ApplyHeadings();
    void PlaceViews();
    void PlaceFrozen();
    // Hidden columns add nothing, as their width is 0. With widths of 40, 0 and 60 and three
    // locked columns the result is 100.
    int FrozenWidth() const {
        int w = 0;
        for (int c = 0; c < locked && c < int(widths.size()); ++c) w += widths[c];
        return w;
    }
    void ToggleCheck(const QModelIndex& index);
    void ShowHint(GridView* view, const QModelIndex& index, int section, int col, QPoint global);
    void RunMenu(int col, long row, int section, QPoint global);
    void DoubleClick(int col, long row, int section, QWidget* from, QPoint local);
    void FinishEdit(const QModelIndex& index, const QString& text, bool cancelled);
    void ContinueEdit(const QModelIndex& index, bool forward);
    // The edit of `index` ended with a move to (col, row): OnEditContinue decides; on true the
    // grid moves there and, when `edit` is true, goes on editing there.
    void ContinueEditTo(const QModelIndex& index, int col, long row, bool edit);
    // The cell an arrow key leaves the edit of `index` for, set while the editor closes.
    QModelIndex arrowTarget;
    // An edit that ended when its editor lost the focus: a click on another cell that follows
    // is a move from it.
    QModelIndex endedByFocusLoss;
    ui::CRect ToGrid(QWidget* from, const QRect& r) const {
        // The views are nested inside the frame, so each has its own coordinates; handlers get
        // theirs relative to the frame. Right and bottom are computed from the size and lie one
        // past the last pixel, unlike QRect::right() and bottom().
        const QPoint tl = from->mapTo(frame.data(), r.topLeft());
        return ui::CRect{tl.x(), tl.y(), tl.x() + r.width(), tl.y() + r.height()};
    }
};

QVariant GridModel::data(const QModelIndex& index, int role) const {
    try {
        return CellData(index, role);
    } catch (...) {
        ui::detail::ReportRecurringFailure(ui::detail::Recurring::GridDrawing);
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical sections get no answer, so the side heading has no texts from the model. The range
    // check comes first because HeadingData indexes the columns unchecked.
    if (orientation != Qt::Horizontal || section < 0 || section >= Cols()) return {};
    try {
        return HeadingData(section, role);
    } catch (...) {
        ui::detail::ReportRecurringFailure(ui::detail::Recurring::GridDrawing);
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // If reading the cell fails below, these two flags are what remains: the cell can still be
    // selected but not edited.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    try {
        const CUGCell cell = Resolved(index.column(), index.row());
        // A check box is left out because it changes by a click or the space key through
        // ToggleCheck, not in a text editor. The missing flag is also what makes a programmatic
        // edit of such a cell fail in GridView::edit.
        if (!cell.GetReadOnly() && cell.GetCellType() != UGCT_CHECKBOX) f |= Qt::ItemIsEditable;
    } catch (...) {
        ui::detail::ReportRecurringFailure(ui::detail::Recurring::GridDrawing);
    }
    return f;
}

QVariant GridModel::CellData(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const CUGCell cell = Resolved(index.column(), index.row());
    switch (role) {
    case Qt::DisplayRole:
        // A check-box cell shows no text, though its stored value can still be read through the
        // edit role.
        return cell.GetCellType() == UGCT_CHECKBOX ? QVariant() : QVariant(Q(cell.GetText()));
    case Qt::EditRole:
        return Q(cell.GetText());
    case Qt::BackgroundRole:
        return QBrush(ToQColor(cell.GetBackColor()));
    case Qt::ForegroundRole:
        return QBrush(ToQColor(cell.GetTextColor()));
    case Qt::TextAlignmentRole:
        return int(ToQtAlignment(cell.GetAlignment()));
    case Qt::FontRole:
        return m_impl->FontOf(cell.GetFont());
    default:
        return {};
    }
}

QVariant GridModel::HeadingData(int section, int role) const {
    const CUGCell cell = Resolved(section, -1);
    switch (role) {
    case Qt::DisplayRole:
        return Q(cell.GetText());
    case Qt::TextAlignmentRole:
        // A heading without an alignment of its own is centred, whereas a body cell takes whatever
        // its alignment value gives. PrintPage applies the same rule on paper.
        return int(ToQtAlignment(cell.HasAlignment() ? cell.GetAlignment() : UG_ALIGNCENTER));
    case Qt::FontRole:
        return m_impl->FontOf(cell.GetFont());
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------------
// The delegate draws every cell (back colour, text, centred check box, the focus frame) and ends
// edits through the control.

class GridDelegate final : public QStyledItemDelegate {
public:
    GridDelegate(CUGCtrl::Impl* impl, QObject* parent) : QStyledItemDelegate(parent), m_impl(impl) {}

    // Qt calls it while it paints: a failure draws what it could of the cell, gives the painter back
    // as it came and is told as the grid's drawing.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        try {
            // Stands inside the try block, so that when PaintCell throws, the painter is restored
            // before the failure is reported.
            const ui::detail::SavedPainter saved(*painter);
            PaintCell(painter, option, index);
        } catch (...) {
            ui::detail::ReportRecurringFailure(ui::detail::Recurring::GridDrawing);
        }
    }

    // Paints from the resolved cell itself instead of asking the model role by role. The order
    // matters: background first, then the check box or the text, and the focus frame on top. It
    // may throw; paint() catches.
    void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
        const CUGCell cell = m_impl->model->Resolved(index.column(), index.row());
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const bool selected = option.state & QStyle::State_Selected;
        // The selection colour replaces the cell's own background, and further down the text
        // colour as well, so a selected cell stays readable whatever its colours are.
        painter->fillRect(option.rect, selected ? option.palette.highlight() : QBrush(ToQColor(cell.GetBackColor())));
        if (cell.GetCellType() == UGCT_CHECKBOX) {
            QStyleOptionViewItem box(option);
            // The style's box, made smaller where the row is lower, so that it stays whole
            // inside its cell with a pixel to spare above and below.
            const int sideY = std::min(style->pixelMetric(QStyle::PM_IndicatorHeight, &option, widget),
                                       option.rect.height() - 2);
            const int side = std::min(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, widget), sideY);
            box.rect = QRect(option.rect.left() + (option.rect.width() - side) / 2,
                             option.rect.top() + (option.rect.height() - sideY) / 2, side, sideY);
            // Replaces the state copied from the option, so the look of the box depends on its
            // value and, with the next line, on whether it may be changed; selection does not tint
            // it.
            box.state = QStyle::State_Enabled | (cell.GetBool() ? QStyle::State_On : QStyle::State_Off);
            if (cell.GetReadOnly()) box.state &= ~QStyle::State_Enabled;
            style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
        } else {
            const QFont font = m_impl->FontOf(cell.GetFont());
            // Two pixels of air on either side. The ellipsis is computed for this narrower width,
            // so the shortened text fits where it is drawn.
            const QRect textRect = option.rect.adjusted(2, 0, -2, 0);
            painter->setFont(font);
            painter->setPen(selected ? option.palette.highlightedText().color() : ToQColor(cell.GetTextColor()));
            // A text wider than its cell ends in an ellipsis: cut at an edge, what remained of a
            // number would read as another number. The cell keeps its whole text.
            const QString shown = QFontMetrics(font, painter->device()).elidedText(Q(cell.GetText()), Qt::ElideRight,
                                                                                   textRect.width());
            painter->drawText(textRect, int(ToQtAlignment(cell.GetAlignment())) | Qt::TextSingleLine, shown);
        }
        const auto* view = qobject_cast<const QAbstractItemView*>(widget);
        // Both views share one selection model and so agree on the current cell; whichever of them
        // paints that cell draws the frame. The frame pointer is tested because the coordinates
        // are converted through it.
        if (view && view->currentIndex() == index && m_impl->frame) {
            QWidget* viewport = view->viewport();
            ui::CRect r = m_impl->ToGrid(viewport, option.rect);
            // The handler gets the rectangle in frame coordinates and may change it. What it
            // leaves there is converted back to the viewport and drawn, so an override can widen
            // the frame over a whole line, within what the painter's clipping lets through.
            m_impl->ctrl->OnDrawFocusRect(&r);
            const QPoint tl = viewport->mapFrom(m_impl->frame.data(), QPoint(r.left, r.top));
            QStyleOptionFocusRect focus;
            focus.initFrom(viewport);
            focus.rect = QRect(tl.x(), tl.y(), r.Width(), r.Height());
            // Several Qt styles draw the focus frame only when this state is set; without it the
            // current cell could stay unmarked after a mouse click.
            focus.state |= QStyle::State_KeyboardFocusChange;
            focus.backgroundColor = ToQColor(cell.GetBackColor());
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
    }

    // Qt passes the mouse events of a cell through here. A check box toggles on the release of the
    // left button, provided the pointer is still inside the cell, so dragging off it cancels the
    // click. True tells the view that the event is used up; whether the cell is read-only is
    // decided in ToggleCheck.
    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint())) return false;
        const CUGCell cell = m_impl->model->Resolved(index.column(), index.row());
        if (cell.GetCellType() != UGCT_CHECKBOX) return false;
        m_impl->ToggleCheck(index);
        return true;
    }

    // Up and Down end the edit with a move to the line above or below; Left and Right do so at the
    // start or the end of the text (elsewhere they move the caret).
    bool eventFilter(QObject* object, QEvent* event) override {
        // The delegate filters the events of its open editor. The test of editIndex keeps keys out
        // once the edit is over.
        if (event->type() == QEvent::KeyPress && m_impl->editIndex.isValid()) {
            auto* edit = qobject_cast<QLineEdit*>(object);
            const int key = static_cast<QKeyEvent*>(event)->key();
            const QModelIndex at = m_impl->editIndex;
            int col = at.column();
            int row = at.row();
            bool move = false;
            // In the first line Up finds no target, and Down finds none in the last; the key then
            // goes on to the base class and the edit stays open.
            if (key == Qt::Key_Up && row > 0) { --row; move = true; }
            else if (key == Qt::Key_Down && row + 1 < m_impl->model->rowCount({})) { ++row; move = true; }
            else if (edit && key == Qt::Key_Left && edit->cursorPosition() == 0 && !edit->hasSelectedText()) {
                // Steps over hidden columns. If none is shown further left, col ends at -1 and
                // there is no move: unlike Tab, the arrow keys do not wrap to another line.
                while (--col >= 0 && m_impl->widths[col] <= 0) {}
                move = col >= 0;
            } else if (edit && key == Qt::Key_Right && edit->cursorPosition() == edit->text().size() && !edit->hasSelectedText()) {
                const int cols = m_impl->model->Cols();
                while (++col < cols && m_impl->widths[col] <= 0) {}
                move = col < cols;
            }
            if (move && edit) {
                // Has to be set before the signals, because closeEditor of the view runs inside
                // the second one and reads it there.
                m_impl->arrowTarget = m_impl->model->index(row, col);
                // Commit comes before close: the first signal leads through setModelData to
                // FinishEdit and stores the text, the second closes the editor and moves on.
                // Returning true keeps the editor from also acting on the key.
                emit const_cast<GridDelegate*>(this)->commitData(edit);
                emit const_cast<GridDelegate*>(this)->closeEditor(edit, QAbstractItemDelegate::NoHint);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    // The frameless editor takes the cell's font and alignment, so the text keeps its look while
    // it is edited. The view passes its viewport as the parent and disposes of the editor when it
    // closes.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        const CUGCell cell = m_impl->model->Resolved(index.column(), index.row());
        edit->setFont(m_impl->FontOf(cell.GetFont()));
        edit->setAlignment(ToQtAlignment(cell.GetAlignment()));
        return edit;
    }
    // Loads the resolved text, so a text that comes from the column default can be edited too.
    // Storing the result makes it the cell's own.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setText(Q(m_impl->model->Resolved(index.column(), index.row()).GetText()));
    }
    // Goes to FinishEdit and not through the model's setData, so that OnEditFinish can change or
    // refuse the text before it is stored.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) m_impl->FinishEdit(index, edit->text(), false);
    }

private:
    CUGCtrl::Impl* m_impl;
};

// ---------------------------------------------------------------------------------------------
// The heading row: double clicks, hints and the menu of the top heading.

class GridHeader final : public QHeaderView {
public:
    GridHeader(CUGCtrl::Impl* impl, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), m_impl(impl) {}

protected:
    // A heading too wide for its section ends in an ellipsis, as the cells' texts do.
    // Qt calls it while it paints the heading: a failure is told as the grid's drawing.
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        try {
            QHeaderView::initStyleOptionForIndex(option, logicalIndex);
            ElideText(option, logicalIndex);
        } catch (...) {
            ui::detail::ReportRecurringFailure(ui::detail::Recurring::GridDrawing);
        }
    }

    void ElideText(QStyleOptionHeader* option, int logicalIndex) const {
        // The section is painted in the font the model gives for it, so the text has to be
        // measured in that font; with the widget's own font the ellipsis would come too early or
        // too late.
        const QVariant font = model() ? model()->headerData(logicalIndex, orientation(), Qt::FontRole) : QVariant();
        const QFontMetrics metrics(font.canConvert<QFont>() ? font.value<QFont>() : this->font());
        // The margin applies on both sides: a section of 60 pixels with a margin of 4 leaves 52
        // for the text. A section narrower than its margins would give a negative room, which the
        // next statement cuts to 0.
        const int room = sectionSize(logicalIndex) - 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, option, this);
        option->text = metrics.elidedText(option->text, Qt::ElideRight, std::max(0, room));
    }

    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            const int col = logicalIndexAt(help->pos());
            // The null view tells ShowHint to attach the tip to the heading. Returning true ends
            // the event here, so Qt shows no tip of its own.
            m_impl->ShowHint(nullptr, {}, UG_TOPHEADING, col, help->globalPos());
            return true;
        }
        return QHeaderView::viewportEvent(event);
    }
    // Does not call the base class, so a double click on a section edge does not trigger Qt's own
    // handling of section handles. Beyond the last section the column is -1.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        const int col = logicalIndexAt(event->position().toPoint());
        m_impl->DoubleClick(col, -1, UG_TOPHEADING, viewport(), event->position().toPoint());
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        m_impl->RunMenu(logicalIndexAt(event->pos()), -1, UG_TOPHEADING, event->globalPos());
    }

private:
    CUGCtrl::Impl* m_impl;
};

// ---------------------------------------------------------------------------------------------
// The view. The grid has one; a second one over the same model shows the frozen columns.

class GridView final : public QTableView {
public:
    GridView(CUGCtrl::Impl* impl, QWidget* parent, bool frozen) : QTableView(parent), m_impl(impl), m_frozen(frozen) {
        setHorizontalHeader(new GridHeader(impl, this));
        // No user action opens an editor by itself. Edits start through StartEditAt, so the grid's
        // owner decides which key or click begins one.
        setEditTriggers(NoEditTriggers);
        setSelectionMode(SingleSelection);
        setSelectionBehavior(SelectItems);
        // Scrolling by pixels lets scrollTo correct the position by exact amounts, and it keeps
        // the two views level when their vertical values are copied from one to the other.
        setHorizontalScrollMode(ScrollPerPixel);
        setVerticalScrollMode(ScrollPerPixel);
        setWordWrap(false);
        setCornerButtonEnabled(false);
        setFrameStyle(QFrame::NoFrame);
        // With this on, Tab would move the current cell inside the view; off, it is free to move
        // the focus to the next control.
        setTabKeyNavigation(false);
        // Styles bring a minimum section size that would widen narrow columns on its own; with 1,
        // the widths kept in Impl are applied as they are. The same goes for low lines below.
        horizontalHeader()->setMinimumSectionSize(1);
        horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        horizontalHeader()->setHighlightSections(false);
        verticalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        if (frozen) {
            // The frozen view shows no bars, as it would lose room to them, but its vertical bar
            // still exists and holds the position that Build keeps equal to the main view's.
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            verticalHeader()->hide();
        }
    }

    bool IsFrozen() const { return m_frozen; }
    // Starts an edit as the grid's StartEdit does (through the kit's rules and the grid's answer).
    bool StartEditAt(const QModelIndex& index) { return edit(index, AllEditTriggers, nullptr); }

    // Besides Qt's scrolling it allows for the frozen view, which hides the left part of this
    // view's viewport.
    void scrollTo(const QModelIndex& index, ScrollHint hint) override {
        if (m_frozen || index.column() < m_impl->locked) {
            // Only the lines scroll for a frozen column.
            const int x = horizontalScrollBar()->value();
            // Qt may move both bars here; the horizontal value saved above is put back, since a
            // locked column is in sight at any scroll position.
            QTableView::scrollTo(index, hint);
            horizontalScrollBar()->setValue(x);
            return;
        }
        QTableView::scrollTo(index, hint);
        // Qt regards a cell as visible although the frozen view may lie over it. With 100 pixels
        // frozen and the cell starting at 60, covered is 40; scrolling back by 40 puts its left
        // edge right beside the frozen columns.
        const int covered = m_impl->FrozenWidth() - visualRect(index).left();
        if (covered > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
    }

protected:
    // Qt calls this for mouse and key events as well as for programmatic starts. Events go
    // straight to the base class, which hands them to the delegate's editorEvent; that is how a
    // click reaches a check box.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        if (trigger == AllEditTriggers && !event) {
            // Programmatic starts (StartEdit) pass the kit's rules and the grid's answer.
            if (!index.isValid() || !(m_impl->model->flags(index) & Qt::ItemIsEditable)) return false;
            // The owner's veto comes after the check of the flags, so OnEditStart is not asked
            // about read-only or check-box cells.
            if (!m_impl->ctrl->OnEditStart(index.column(), index.row())) return false;
            m_impl->editIndex = index;
        }
        return QTableView::edit(index, trigger, event);
    }

    // The one place where an edit ends, whatever ended it. Any text to be kept was committed
    // before this call, so what remains is to clear the edit's state and to decide by the hint and
    // by arrowTarget where to go next.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        const QModelIndex index = m_impl->editIndex;
        QString text;
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) text = edit->text();
        // Passes NoHint in place of the real hint, because Qt would otherwise pick and open the
        // next cell on its own. ContinueEdit does that instead, with the owner's consent and
        // without landing on hidden columns.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        m_impl->editIndex = {};
        // State is copied and cleared before any handler runs: the branches below can start a new
        // edit, which sets editIndex again and must not meet leftovers of the old one.
        const QModelIndex arrow = m_impl->arrowTarget;
        m_impl->arrowTarget = {};
        m_impl->endedByFocusLoss = {};
        if (!index.isValid()) return;
        // The edit was cancelled, as with Escape. The owner is still told through OnEditFinish,
        // but FinishEdit stores nothing.
        if (hint == QAbstractItemDelegate::RevertModelCache)
            m_impl->FinishEdit(index, text, true);
        else if (arrow.isValid())
            m_impl->ContinueEditTo(index, arrow.column(), arrow.row(), true);
        else if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
            m_impl->ContinueEdit(index, hint == QAbstractItemDelegate::EditNextItem);
        else if (hint == QAbstractItemDelegate::NoHint)
            m_impl->endedByFocusLoss = index;
    }

    // A click on another cell while a cell is edited ends that edit with a move to the clicked cell.
    void mousePressEvent(QMouseEvent* event) override {
        const QModelIndex target = indexAt(event->position().toPoint());
        // The cell being left: either the one still in edit or, if the focus change has already
        // closed its editor, the one noted in endedByFocusLoss.
        QModelIndex from = m_impl->editIndex;
        if (from.isValid()) {
            if (target.isValid() && target != from) {
                if (QWidget* editor = indexWidget(from)) {
                    // The same order as for the arrow keys: commit stores the text, then close
                    // ends the edit. Closing with NoHint sets endedByFocusLoss again, which is why
                    // it is cleared after this block.
                    emit itemDelegateForIndex(from)->commitData(editor);
                    closeEditor(editor, QAbstractItemDelegate::NoHint);
                }
            } else {
                // A click in the edited cell itself or on empty ground is no move, so it is left
                // to Qt.
                from = {};
            }
        } else {
            from = m_impl->endedByFocusLoss;
        }
        m_impl->endedByFocusLoss = {};
        if (from.isValid() && target.isValid() && target != from && event->button() == Qt::LeftButton) {
            m_impl->endedByFocusLoss = {};
            // The press is not passed on to Qt, because that would make the clicked cell current
            // even if OnEditContinue refuses the move or sends it elsewhere. The last argument
            // keeps the clicked cell from opening for editing.
            m_impl->ContinueEditTo(from, target.column(), target.row(), false);
            return;
        }
        QTableView::mousePressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        const QPoint p = event->position().toPoint();
        const QModelIndex index = indexAt(p);
        if (event->button() != Qt::LeftButton) return;
        if (index.isValid()) {
            // Makes the cell current first, so that a handler which calls StartEdit or
            // GetCurrentCol works on the cell that was double-clicked. The base class is left out,
            // so nothing else reacts to the click.
            if (currentIndex() != index) setCurrentIndex(index);
            m_impl->DoubleClick(index.column(), index.row(), UG_GRID, viewport(), p);
        }
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        const QModelIndex index = indexAt(event->pos());
        // Outside the cells column and row are both -1, and the menu can still open there.
        m_impl->RunMenu(index.isValid() ? index.column() : -1, index.isValid() ? index.row() : -1, UG_GRID,
                        event->globalPos());
    }

    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            const QModelIndex index = indexAt(help->pos());
            m_impl->ShowHint(this, index, UG_GRID, index.isValid() ? index.column() : -1, help->globalPos());
            return true;
        }
        return QTableView::viewportEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        // While an editor is open the space belongs to its text. Otherwise it toggles a current
        // check box, as a click does; on other cells it goes on to Qt.
        if (event->key() == Qt::Key_Space && state() != EditingState) {
            const QModelIndex index = currentIndex();
            if (index.isValid() && m_impl->model->Resolved(index.column(), index.row()).GetCellType() == UGCT_CHECKBOX) {
                m_impl->ToggleCheck(index);
                return;
            }
        }
        QTableView::keyPressEvent(event);
    }

    void resizeEvent(QResizeEvent* event) override {
        QTableView::resizeEvent(event);
        // The frozen view takes its position and height from the main view, so it must follow here
        // and in updateGeometries, when headings or scroll bars come and go. The frozen view
        // itself is excluded, since placing it would otherwise call back into its own placement.
        if (!m_frozen) m_impl->PlaceFrozen();
    }

    void updateGeometries() override {
        QTableView::updateGeometries();
        if (!m_frozen) m_impl->PlaceFrozen();
    }

private:
    CUGCtrl::Impl* m_impl;
    bool m_frozen;
};

GridView* CUGCtrl::Impl::ViewOf(int col) const { return col >= 0 && col < locked ? frozen.data() : view.data(); }

// Brings one column of both views in line with widths[col]. The main view keeps the locked columns
// too, underneath the frozen one, so that its scroll range and column positions still count them;
// the frozen view hides whatever is not locked.
void CUGCtrl::Impl::ApplyWidth(int col) {
    const int w = widths[col];
    // Showing or sizing a section makes the header emit sectionResized, which Build connects to
    // code that writes widths and calls this method. The flag breaks that circle.
    syncing = true;
    for (GridView* v : {view.data(), frozen.data()}) {
        const bool hide = w <= 0 || (v == frozen && col >= locked);
        v->setColumnHidden(col, hide);
        if (!hide) v->setColumnWidth(col, w);
    }
    syncing = false;
}

// Applies the heading height, line height and side width to the views. Both views need the same
// values for the first two, or the frozen lines would not stand level with the others.
void CUGCtrl::Impl::ApplyHeadings() {
    for (GridView* v : {view.data(), frozen.data()}) {
        QHeaderView* h = v->horizontalHeader();
        if (thHeight <= 0) {
            h->hide();
        } else {
            h->setFixedHeight(thHeight);
            h->show();
        }
        v->verticalHeader()->setDefaultSectionSize(rowHeight);
    }
    // The side heading belongs to the main view; the frozen view hid its own when it was made.
    QHeaderView* side = view->verticalHeader();
    if (shWidth <= 0) {
        side->hide();
    } else {
        side->setFixedWidth(shWidth);
        side->show();
    }
    // The side width moves the left edge of the frozen view and the heading height changes its
    // size, so it is placed last.
    PlaceFrozen();
}

void CUGCtrl::Impl::PlaceViews() {
    if (!frame) return;
    view->setGeometry(frame->contentsRect());
    PlaceFrozen();
}

// Lays the frozen view over the left columns of the main one. It may be called while Build has
// made only some of the views, hence the test at the start.
void CUGCtrl::Impl::PlaceFrozen() {
    if (!frozen || !view) return;
    if (locked <= 0) {
        frozen->hide();
        return;
    }
    // Starts to the right of the side heading, if there is one. isVisibleTo asks whether the
    // heading would show once its view does, which gives the right answer before the window is on
    // screen.
    const int x = view->geometry().x() + (view->verticalHeader()->isVisibleTo(view) ? view->verticalHeader()->width() : 0);
    const int headerHeight = view->horizontalHeader()->isVisibleTo(view) ? view->horizontalHeader()->height() : 0;
    // Heading plus viewport, without the horizontal scroll bar, which so stays free and usable
    // below the frozen columns.
    const int height = view->viewport()->height() + headerHeight;
    frozen->setGeometry(x, view->geometry().y(), FrozenWidth(), height);
    frozen->show();
    // The views are siblings in the frame, and the later in the stack covers the other; the frozen
    // one has to be on top.
    frozen->raise();
}

// Used by the mouse and by the space key, so the read-only rule is enforced here for both. The
// value is stored and the views are told before OnCheckChanged, so a handler that reads the cell
// finds the new state.
void CUGCtrl::Impl::ToggleCheck(const QModelIndex& index) {
    const int col = index.column();
    const long row = index.row();
    const CUGCell cell = model->Resolved(col, row);
    if (cell.GetReadOnly() || cell.GetCellType() != UGCT_CHECKBOX) return;
    const bool checked = !cell.GetBool();
    model->Own(col, row).SetNumber(checked ? 1.0 : 0.0);
    model->Changed(col, row);
    ctrl->OnCheckChanged(col, row, checked);
}

void CUGCtrl::Impl::ShowHint(GridView* v, const QModelIndex& index, int section, int col, QPoint global) {
    // Nothing is asked of the owner until UseHints has switched hints on.
    if (!hints) return;
    std::string text;
    long row = section == UG_TOPHEADING ? -1 : (index.isValid() ? index.row() : -1);
    // Over empty ground there is no cell to ask about; hiding the tip removes one that may still
    // show from the cell before.
    if (section == UG_GRID && !index.isValid()) {
        QToolTip::hideText();
        return;
    }
    QWidget* owner = v ? v->viewport() : view->horizontalHeader()->viewport();
    // The owner both agrees and supplies the text. Agreement with an empty text counts as no hint.
    if (ctrl->OnHint(col, row, section, &text) && !text.empty()) {
        // Plain text: a "<" or "&" of a value is shown as it is.
        QToolTip::showText(global, Qt::convertFromPlainText(Q(text), Qt::WhiteSpaceNormal), owner);
    } else {
        QToolTip::hideText();
    }
}

void CUGCtrl::Impl::RunMenu(int col, long row, int section, QPoint global) {
    if (!menuOn) return;
    // Asked before the menu is counted, because a handler may fill or empty the menu for the
    // clicked cell at this moment. A menu still empty afterwards is not shown.
    if (!ctrl->OnMenuStart(col, row, section)) return;
    if (menu.GetCount() == 0) return;
    const int item = CurrentRunner().Run(menu, *ctrl, ui::CPoint{global.x(), global.y()});
    if (item != 0) ctrl->OnMenuCommand(col, row, section, item);
}

void CUGCtrl::Impl::DoubleClick(int col, long row, int section, QWidget* from, QPoint local) {
    ui::CRect rect;
    // For a place without a cell, such as a column of -1, GetCellRect fails and leaves the
    // rectangle as it was constructed; the handler is called all the same.
    ctrl->GetCellRect(col, row, &rect);
    // Clicks come in viewport coordinates, and the views differ in their origin. Rectangle and
    // point both go to the handler relative to the frame.
    const QPoint p = from->mapTo(frame.data(), local);
    ui::CPoint point{p.x(), p.y()};
    if (section == UG_TOPHEADING)
        ctrl->OnTH_DClicked(col, row, &rect, &point, false);
    else
        ctrl->OnDClicked(col, row, &rect, &point, false);
}

void CUGCtrl::Impl::FinishEdit(const QModelIndex& index, const QString& text, bool cancelled) {
    std::string value = S(text);
    // OnEditFinish comes first in the condition, so it also hears of a cancelled edit. It gets a
    // pointer to the text and may change it; what it leaves there is stored if it returns true and
    // the edit was not cancelled.
    if (ctrl->OnEditFinish(index.column(), index.row(), &value, cancelled) && !cancelled) {
        model->Own(index.column(), index.row()).SetText(value);
        model->Changed(index.column(), index.row());
    }
}

void CUGCtrl::Impl::ContinueEdit(const QModelIndex& index, bool forward) {
    // The next shown cell to the right (forward) or left, wrapping to the next or previous line.
    const int cols = model->Cols();
    const long rowsCount = model->Rows();
    int col = index.column();
    long row = index.row();
    bool found = false;
    for (long steps = 0; steps < long(cols) * rowsCount; ++steps) {
        if (forward) {
            if (++col >= cols) {
                col = 0;
                if (++row >= rowsCount) break;
            }
        } else {
            if (--col < 0) {
                col = cols - 1;
                if (--row < 0) break;
            }
        }
        // Just hidden columns are passed over. A read-only cell can be the target; the grid then
        // moves there, and StartEdit fails.
        if (widths[col] > 0) {
            found = true;
            break;
        }
    }
    if (!found) return;
    ContinueEditTo(index, col, row, true);
}

void CUGCtrl::Impl::ContinueEditTo(const QModelIndex& index, int col, long row, bool edit) {
    int newCol = col;
    long newRow = row;
    // The owner sees where the move would lead and may redirect it by writing other numbers, which
    // is why the target is tested again below before it is used.
    if (!ctrl->OnEditContinue(index.column(), index.row(), &newCol, &newRow)) return;
    if (!model->Valid(newCol, newRow) || newRow < 0) return;
    ctrl->GotoCell(newCol, newRow);
    // Works on the current cell, so it has to follow GotoCell.
    if (edit) ctrl->StartEdit();
}

// ---------------------------------------------------------------------------------------------

CUGCtrl::CUGCtrl() : m_impl(std::make_unique<Impl>()) { m_impl->ctrl = this; }

CUGCtrl::~CUGCtrl() {
    if (m_impl->frame) {
        // The widgets go with their frame when the frame is ours alone; a dialog's placeholder
        // frame keeps its place until the dialog goes, without our views.
        QFrame* frame = m_impl->frame.data();
        // A placeholder frame that stays must not place views through this object any more.
        delete m_impl->resizer.data();
        // Order of removal: the filter is gone already, then both views, then the model they show.
        // A pointer that turned null because its widget went earlier is deleted without effect.
        delete m_impl->view.data();
        delete m_impl->frozen.data();
        delete m_impl->model.data();
        // CreateGrid marks the frames it makes with this property; those and frames without a
        // parent are deleted here. A frame taken over by AttachGrid has no mark and stays with its
        // dialog.
        if (!frame->parentWidget() || frame->property("torvelGridOwnsFrame").toBool()) delete frame;
    }
}

bool CUGCtrl::CreateGrid(ui::CWnd* parent, const ui::CRect& rect, int id) {
    // A control can be built once; a second call fails while its frame exists. A parent must
    // already have its window, while a null parent gives a top-level grid.
    if (m_impl->frame) return false;
    QWidget* parentWidget = parent ? parent->GetSafeHwnd() : nullptr;
    if (parent && !parentWidget) return false;
    auto* frame = new QFrame(parentWidget);
    frame->setProperty("torvelGridOwnsFrame", true);
    frame->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    if (!Build(parentWidget, frame, rect)) return false;
    Attach(frame, id, parent);
    if (!parentWidget || parent->IsWindowVisible()) frame->show();
    // Called last, when model and views exist, so that an override can set columns, fonts and
    // texts through the public methods.
    OnSetup();
    return true;
}

bool CUGCtrl::AttachGrid(ui::CWnd* dialog, int id) {
    if (m_impl->frame || !dialog) return false;
    if (!SubclassDlgItem(id, dialog)) return false;
    // Set before OnSetup runs, so that the column widths given there are already converted from
    // the dialog's units. For a parent that is no ui::CDialog the scale stays 1.
    if (const auto* owner = dynamic_cast<const ui::CDialog*>(dialog)) m_impl->widthScale = owner->HorizontalUnitScale();
    auto* frame = qobject_cast<QFrame*>(GetSafeHwnd());
    if (!frame) return false;
    const QRect g = frame->geometry();
    // QRect counts its right and bottom edge as inside, the grid's rectangle does not, hence the 1
    // added to each.
    if (!Build(frame->parentWidget(), frame, ui::CRect{g.left(), g.top(), g.right() + 1, g.bottom() + 1})) return false;
    OnSetup();
    return true;
}

// Creates model, delegates and views inside the frame, ties the two views together and places
// them. It fails if the widget is not a QFrame. Heading and line sizes set before this call are
// kept in Impl and take effect through ApplyHeadings at the end.
bool CUGCtrl::Build(QWidget*, QWidget* frameWidget, const ui::CRect&) {
    auto* frame = qobject_cast<QFrame*>(frameWidget);
    if (!frame) return false;
    Impl& d = *m_impl;
    d.frame = frame;
    // A frame without a border gets the usual sunken one; any other style is kept.
    if (frame->frameStyle() == QFrame::NoFrame) frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    d.model = new GridModel(&d, frame);
    d.delegate = new GridDelegate(&d, frame);
    d.frozenDelegate = new GridDelegate(&d, frame);
    d.view = new GridView(&d, frame, false);
    d.frozen = new GridView(&d, frame, true);
    for (GridView* v : {d.view.data(), d.frozen.data()}) {
        v->setModel(d.model);
        // A delegate announces commit and close to whichever view it is connected to. Sharing one
        // would make both views react to the end of a single edit.
        v->setItemDelegate(v == d.view ? d.delegate.data() : d.frozenDelegate.data());
        QPalette palette = v->palette();
        palette.setColor(QPalette::Base, Qt::white);
        v->setPalette(palette);
    }
    // Has to follow setModel, which gives each view a selection model of its own. Sharing it makes
    // current cell and selection the same in both views and lets one connection to currentChanged
    // serve the whole grid.
    d.frozen->setSelectionModel(d.view->selectionModel());
    // A click on a locked column does not take the keyboard focus to the frozen view.
    d.frozen->setFocusPolicy(Qt::NoFocus);
    d.frozen->hide();

    // One vertical position for both views.
    QObject::connect(d.view->verticalScrollBar(), &QScrollBar::valueChanged, d.frozen->verticalScrollBar(),
                     &QScrollBar::setValue);
    QObject::connect(d.frozen->verticalScrollBar(), &QScrollBar::valueChanged, d.view->verticalScrollBar(),
                     &QScrollBar::setValue);
    // A column the user sizes keeps its width in both views.
    for (GridView* v : {d.view.data(), d.frozen.data()}) {
        QObject::connect(v->horizontalHeader(), &QHeaderView::sectionResized, frame, [&d](int col, int, int size) {
            // Skips the signals of ApplyWidth and sizes of 0, which come from hiding a column and
            // not from a drag. The range test covers the time when the model already has columns
            // that widths does not know yet.
            if (d.syncing || col < 0 || col >= int(d.widths.size()) || size <= 0) return;
            // The header reports real pixels, the unit of widths, so no scaling is applied here.
            d.widths[col] = size;
            d.ApplyWidth(col);
            d.PlaceFrozen();
        });
    }
    QObject::connect(d.view->selectionModel(), &QItemSelectionModel::currentChanged, frame,
                     [this](const QModelIndex& now, const QModelIndex& before) {
                         // An invalid index, as before the first cell becomes current, is reported
                         // as -1 for both column and row.
                         OnCellChange(before.isValid() ? before.column() : -1, now.isValid() ? now.column() : -1,
                                      before.isValid() ? before.row() : -1, now.isValid() ? now.row() : -1);
                     });

    // The views follow the frame's size.
    struct ResizeFilter : QObject {
        Impl* impl;
        ResizeFilter(QObject* parent, Impl* i) : QObject(parent), impl(i) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Resize || e->type() == QEvent::Show) impl->PlaceViews();
            // The filter only watches; false lets the frame handle the event as usual.
            return false;
        }
    };
    d.resizer = new ResizeFilter(frame, &d);
    frame->installEventFilter(d.resizer);
    d.ApplyHeadings();
    d.PlaceViews();
    d.view->show();
    return true;
}

// Columns and lines -----------------------------------------------------------------------------

int CUGCtrl::SetNumberCols(int count) {
    // A negative count is refused, and without a model there is nothing to resize. Zero is allowed
    // and empties the grid of columns.
    if (count < 0 || !m_impl->model) return UG_ERROR;
    const int old = m_impl->model->Cols();
    m_impl->model->SetCols(count);
    // Just the added columns get the default width; those already there keep theirs, and a smaller
    // count cuts off the end. The model was resized first, because ApplyWidth needs the new
    // columns to exist in the views.
    m_impl->widths.resize(count, m_impl->ScaledWidth(kDefaultColWidth));
    for (int c = old; c < count; ++c) m_impl->ApplyWidth(c);
    m_impl->PlaceFrozen();
    return UG_SUCCESS;
}

int CUGCtrl::GetNumberCols() const { return m_impl->model ? m_impl->model->Cols() : 0; }

int CUGCtrl::SetNumberRows(long count) {
    if (count < 0 || !m_impl->model) return UG_ERROR;
    m_impl->model->SetRows(count);
    return UG_SUCCESS;
}

long CUGCtrl::GetNumberRows() const { return m_impl->model ? m_impl->model->Rows() : 0; }

// Returns a status, not the index of the new column, which is GetNumberCols() - 1 afterwards.
// AppendRow works the same way.
int CUGCtrl::AppendCol() { return SetNumberCols(GetNumberCols() + 1); }

int CUGCtrl::AppendRow() { return SetNumberRows(GetNumberRows() + 1); }

int CUGCtrl::DeleteCol(int col) {
    if (!m_impl->model || col < 0 || col >= GetNumberCols()) return UG_ERROR;
    m_impl->model->RemoveCol(col);
    m_impl->widths.erase(m_impl->widths.begin() + col);
    // The columns behind the deleted one move up by one, which can bring a column into the locked
    // range. With two locked columns, deleting column 0 turns the old column 2 into column 1, and
    // the frozen view, which had it hidden, must now show it.
    m_impl->ApplyAllWidths();
    return UG_SUCCESS;
}

int CUGCtrl::DeleteRow(long row) {
    if (!m_impl->model || row < 0 || row >= GetNumberRows()) return UG_ERROR;
    m_impl->model->RemoveRow(row);
    return UG_SUCCESS;
}

int CUGCtrl::SetColWidth(int col, int width) {
    if (!m_impl->model || col < 0 || col >= GetNumberCols()) return UG_ERROR;
    // Zero or a negative width hides the column; setting a positive one later shows it again.
    m_impl->widths[col] = m_impl->ScaledWidth(width);
    m_impl->ApplyWidth(col);
    if (col < m_impl->locked) m_impl->PlaceFrozen();
    return UG_SUCCESS;
}

int CUGCtrl::GetColWidth(int col) const {
    if (col < 0 || col >= int(m_impl->widths.size())) return 0;
    // Given back in the caller's units, so that the value fits SetColWidth also in a scaled
    // dialog. A column that does not exist answers 0, as a hidden one does.
    return m_impl->UnscaledWidth(m_impl->widths[col]);
}

int CUGCtrl::SetTH_NumberRows(int count) {
    // One heading row is all this grid offers.
    if (count < 0 || count > 1) return UG_ERROR;
    // No heading rows means a height of 0, which hides the heading. A count of 1 leaves the height
    // alone.
    if (count == 0) SetTH_Height(0);
    return UG_SUCCESS;
}

int CUGCtrl::SetTH_Height(int height) {
    // The value is kept even before the grid is built, when there is no view to apply it to.
    // Negative heights become 0.
    m_impl->thHeight = std::max(0, height);
    if (m_impl->view) m_impl->ApplyHeadings();
    return UG_SUCCESS;
}

int CUGCtrl::GetTH_Height() const { return m_impl->thHeight; }

int CUGCtrl::SetSH_Width(int width) {
    m_impl->shWidth = std::max(0, width);
    if (m_impl->view) m_impl->ApplyHeadings();
    return UG_SUCCESS;
}

int CUGCtrl::GetSH_Width() const { return m_impl->shWidth; }

int CUGCtrl::SetDefRowHeight(int height) {
    if (height < 1) return UG_ERROR;
    m_impl->rowHeight = height;
    if (m_impl->view) m_impl->ApplyHeadings();
    return UG_SUCCESS;
}

int CUGCtrl::GetDefRowHeight() const { return m_impl->rowHeight; }

int CUGCtrl::LockColumns(int count) {
    if (count < 0) return UG_ERROR;
    // Any count from 0 up is taken, also before the columns exist. All widths are applied again
    // because the frozen view must show or hide the columns between the old and the new limit.
    m_impl->locked = count;
    if (m_impl->view) m_impl->ApplyAllWidths();
    return UG_SUCCESS;
}

int CUGCtrl::GetLockedColumns() const { return m_impl->locked; }

// The width left for columns, computed from the settings and not from the views, so it is right
// even before Qt has laid them out.
int CUGCtrl::GetVisibleWidth() const {
    const Impl& d = *m_impl;
    if (!d.frame) return 0;
    const QRect contents = d.frame->contentsRect();
    int width = contents.width() - d.shWidth;
    const int available = contents.height() - d.thHeight;
    // Reckons with the vertical scroll bar as soon as the lines need more height than there is.
    // With 200 pixels inside, a heading of 20 and lines of 20, nine lines fit in the remaining 180
    // and a tenth brings the bar.
    if (long(d.rowHeight) * GetNumberRows() > available)
        width -= d.view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, d.view);
    return std::max(0, width);
}

// Stretches or shrinks the shown columns of the range in proportion, so that together they fill
// the visible width. Columns outside the range are not deducted, and hidden ones stay hidden.
// Without a shown column there is nothing to share out and the call fails.
int CUGCtrl::FitToWindow(int startCol, int endCol) {
    const int cols = GetNumberCols();
    if (startCol < 0 || endCol >= cols || startCol > endCol) return UG_ERROR;
    std::vector<int> shown;
    long sum = 0;
    for (int c = startCol; c <= endCol; ++c) {
        if (m_impl->widths[c] > 0) {
            shown.push_back(c);
            sum += m_impl->widths[c];
        }
    }
    if (shown.empty() || sum <= 0) return UG_ERROR;
    const int visible = GetVisibleWidth();
    // A check-box column keeps its whole box, with a pixel on either side and the grid line: a
    // column that the ratio would make narrower gets that width, and the others share the rest.
    int least = 0;
    if (GridView* view = m_impl->view)
        least = view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view) + 2 +
                (view->showGrid() ? 1 : 0);
    auto isCheckBox = [&](int col) {
        CUGCell cell;
        return GetColDefault(col, &cell) == UG_SUCCESS && cell.GetCellType() == UGCT_CHECKBOX;
    };
    std::vector<bool> kept(shown.size(), false);
    int keptWidth = 0;
    long shared = sum;
    // Repeated because each column that is kept at its minimum takes room from the others and
    // lowers the factor, which can push a further check box below its minimum. A kept column is
    // skipped from then on, so the loop ends after a limited number of passes.
    for (bool again = true; again;) {
        again = false;
        const double factor = shared > 0 ? double(visible - keptWidth) / double(shared) : 0.0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const int base = m_impl->widths[shown[i]];
            // Example with widths 20 for a check box and 180 for text, 100 pixels visible and a
            // minimum of 16: the factor 0.5 would give the box 10, so it is kept at 16, and the
            // text column is left with the other 84.
            if (kept[i] || !isCheckBox(shown[i]) || static_cast<int>(base * factor) >= least) continue;
            kept[i] = true;
            keptWidth += least;
            shared -= base;
            again = true;
        }
    }
    const double factor = shared > 0 ? double(visible - keptWidth) / double(shared) : 0.0;
    int given = 0;
    // The last shown column is left out here and gets the remainder, because cutting to whole
    // pixels would leave a gap at the right. Three columns of 100 on 200 pixels become 66, 66 and
    // 68.
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        const int w = kept[i] ? least : static_cast<int>(m_impl->widths[shown[i]] * factor);
        m_impl->widths[shown[i]] = w;
        given += w;
    }
    m_impl->widths[shown.back()] = std::max(0, visible - given);
    m_impl->ApplyAllWidths();
    return UG_SUCCESS;
}

int CUGCtrl::SetVScrollMode(int mode) {
    // With tracking the cells follow while the slider is dragged; without it they move when it is
    // let go. The setting goes to the bar of the main view and needs the grid to be built.
    if (m_impl->view) m_impl->view->verticalScrollBar()->setTracking(mode == UG_SCROLLTRACKING);
    return UG_SUCCESS;
}

int CUGCtrl::SetHScrollMode(int mode) {
    if (m_impl->view) m_impl->view->horizontalScrollBar()->setTracking(mode == UG_SCROLLTRACKING);
    return UG_SUCCESS;
}

// Fonts -------------------------------------------------------------------------------------------

int CUGCtrl::AddFont(const std::string& face, int height, int weight) {
    QFont font(FamilyOf(face));
    // A positive height asks for the line's height; the characters take about 7/8 of it.
    const int h = std::abs(height);
    // A positive height of 16 gives (16 * 7 + 4) / 8 = 14 pixels, the 4 serving to round. A
    // negative one means the character height itself: -12 gives 12. Zero is raised to 1, as Qt
    // accepts no smaller pixel size.
    font.setPixelSize(std::max(1, height > 0 ? (h * 7 + 4) / 8 : h));
    // Out-of-range weights are brought to the nearest end, so 0 becomes 100. The list below keeps
    // the weight as it was given.
    font.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
    m_impl->fonts.emplace_back(face, font);
    m_impl->fontRequests.emplace_back(height, weight);
    // The index the cells and SetDefFont refer to. Equal requests are not merged, so adding the
    // same font twice gives two indices.
    return int(m_impl->fonts.size()) - 1;
}

int CUGCtrl::SetDefFont(int index) {
    if (index < 0 || index >= int(m_impl->fonts.size())) return UG_ERROR;
    m_impl->defFont = index;
    if (m_impl->view)
        for (GridView* v : {m_impl->view.data(), m_impl->frozen.data()}) {
            // Cells without a font of their own take the default through FontOf; setting it on the
            // views and headers as well makes Qt measure with it and causes the repaint.
            v->setFont(m_impl->fonts[index].second);
            v->horizontalHeader()->setFont(m_impl->fonts[index].second);
        }
    return UG_SUCCESS;
}

int CUGCtrl::GetDefFont() const { return m_impl->defFont; }

// Cells ---------------------------------------------------------------------------------------------

int CUGCtrl::GetCell(int col, long row, CUGCell* cell) const {
    // Gives the resolved cell, column default included, while SetCell replaces the cell's own
    // settings. Writing back what was read here therefore stores the merged cell as its own. Row
    // -1 addresses the heading in both.
    if (!cell || !m_impl->model || !m_impl->model->Valid(col, row)) return UG_ERROR;
    *cell = m_impl->model->Resolved(col, row);
    return UG_SUCCESS;
}

int CUGCtrl::SetCell(int col, long row, const CUGCell* cell) {
    if (!cell || !m_impl->model || !m_impl->model->Valid(col, row)) return UG_ERROR;
    m_impl->model->Own(col, row) = *cell;
    m_impl->model->Changed(col, row);
    return UG_SUCCESS;
}

int CUGCtrl::GetColDefault(int col, CUGCell* cell) const {
    if (!cell || !m_impl->model || col < 0 || col >= GetNumberCols()) return UG_ERROR;
    *cell = m_impl->model->defaults[col];
    return UG_SUCCESS;
}

int CUGCtrl::SetColDefault(int col, const CUGCell* cell) {
    if (!cell || !m_impl->model || col < 0 || col >= GetNumberCols()) return UG_ERROR;
    m_impl->model->defaults[col] = *cell;
    // The whole column is announced, since each of its cells, and the heading, is resolved from
    // the default that just changed.
    m_impl->model->ColumnChanged(col);
    return UG_SUCCESS;
}

namespace {
// The common path of the QuickSet methods: check the place, let f change the cell's own settings
// in place, then tell the views. The cell's other settings stay, which sets these methods apart
// from SetCell.
template <class F>
int Quick(GridModel* model, int col, long row, F&& f) {
    if (!model || !model->Valid(col, row)) return UG_ERROR;
    f(model->Own(col, row));
    model->Changed(col, row);
    return UG_SUCCESS;
}
}  // namespace

int CUGCtrl::QuickSetText(int col, long row, const std::string& text) {
    return Quick(m_impl->model.data(), col, row, [&](CUGCell& c) { c.SetText(text); });
}

std::string CUGCtrl::QuickGetText(int col, long row) const {
    // A place outside the grid gives an empty text, which looks the same as an empty cell.
    if (!m_impl->model || !m_impl->model->Valid(col, row)) return {};
    return m_impl->model->Resolved(col, row).GetText();
}

int CUGCtrl::QuickSetNumber(int col, long row, double number) {
    return Quick(m_impl->model.data(), col, row, [&](CUGCell& c) { c.SetNumber(number); });
}

int CUGCtrl::QuickSetBackColor(int col, long row, COLORREF color) {
    return Quick(m_impl->model.data(), col, row, [&](CUGCell& c) { c.SetBackColor(color); });
}

int CUGCtrl::QuickSetTextColor(int col, long row, COLORREF color) {
    return Quick(m_impl->model.data(), col, row, [&](CUGCell& c) { c.SetTextColor(color); });
}

int CUGCtrl::QuickSetAlignment(int col, long row, int alignment) {
    return Quick(m_impl->model.data(), col, row, [&](CUGCell& c) { c.SetAlignment(alignment); });
}

int CUGCtrl::QuickSetFont(int col, long row, int index) {
    return Quick(m_impl->model.data(), col, row, [&](CUGCell& c) { c.SetFont(index); });
}

int CUGCtrl::QuickSetReadOnly(int col, long row, bool readOnly) {
    return Quick(m_impl->model.data(), col, row, [&](CUGCell& c) { c.SetReadOnly(readOnly); });
}

int CUGCtrl::QuickSetCellType(int col, long row, int type) {
    return Quick(m_impl->model.data(), col, row, [&](CUGCell& c) { c.SetCellType(type); });
}

int CUGCtrl::QuickSetCellTypeEx(int col, long row, int style) {
    return Quick(m_impl->model.data(), col, row, [&](CUGCell& c) { c.SetCellTypeEx(style); });
}

// Behaviour -----------------------------------------------------------------------------------------

void CUGCtrl::UseHints(bool on) { m_impl->hints = on; }

void CUGCtrl::EnableMenu(bool on) { m_impl->menuOn = on; }

void CUGCtrl::SetHighlightRow(bool on) {
    if (!m_impl->view) return;
    for (GridView* v : {m_impl->view.data(), m_impl->frozen.data()})
        v->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

int CUGCtrl::EnableUpdate(bool on) {
    m_impl->updates = on;
    // Not a counter: a single call with true turns painting on again after several with false.
    if (m_impl->frame) m_impl->frame->setUpdatesEnabled(on);
    return UG_SUCCESS;
}

bool CUGCtrl::IsUpdateEnabled() const { return m_impl->updates; }

void CUGCtrl::RedrawAll() {
    if (!m_impl->view) return;
    for (GridView* v : {m_impl->view.data(), m_impl->frozen.data()}) {
        // Schedules the repaint instead of painting at once, so repeated calls before the next
        // event round cost little.
        v->viewport()->update();
        v->horizontalHeader()->viewport()->update();
    }
}

int CUGCtrl::GetCurrentCol() const {
    if (!m_impl->view) return -1;
    const QModelIndex i = m_impl->view->currentIndex();
    // -1 stands for no current cell. GetCurrentRow answers the same way, so its -1 does not mean
    // the heading row here.
    return i.isValid() ? i.column() : -1;
}

long CUGCtrl::GetCurrentRow() const {
    if (!m_impl->view) return -1;
    const QModelIndex i = m_impl->view->currentIndex();
    return i.isValid() ? i.row() : -1;
}

int CUGCtrl::GotoCell(int col, long row) {
    // The heading row is valid for the model but cannot be the current cell, so it is refused
    // separately.
    if (!m_impl->model || !m_impl->model->Valid(col, row) || row < 0) return UG_ERROR;
    const QModelIndex index = m_impl->model->index(int(row), col);
    // Changing the current cell triggers OnCellChange from within this call, before the scrolling
    // below. With row highlighting the Rows flag extends the selection to the whole line; NoUpdate
    // adds no flag.
    m_impl->view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                             (m_impl->view->selectionBehavior() == QAbstractItemView::SelectRows
                                                                  ? QItemSelectionModel::Rows
                                                                  : QItemSelectionModel::NoUpdate));
    m_impl->view->scrollTo(index, QAbstractItemView::EnsureVisible);
    return UG_SUCCESS;
}

int CUGCtrl::StartEdit() {
    if (!m_impl->view) return UG_ERROR;
    const QModelIndex index = m_impl->view->currentIndex();
    if (!index.isValid()) return UG_ERROR;
    // The editor must open in the view that shows the column: for a locked one the main view would
    // open it underneath the frozen view.
    m_impl->ViewOf(index.column())->StartEditAt(index);
    // Judged by the recorded edit, so a cell that is not editable or a refusal by OnEditStart
    // comes back as an error.
    return IsEditing() ? UG_SUCCESS : UG_ERROR;
}

bool CUGCtrl::IsEditing() const { return m_impl->editIndex.isValid(); }

void CUGCtrl::ClearSelections() {
    // Removes the highlight but leaves the current cell where it is.
    if (m_impl->view) m_impl->view->selectionModel()->clearSelection();
}

// Menu ------------------------------------------------------------------------------------------------

int CUGCtrl::EmptyMenu() {
    m_impl->menu.Empty();
    return UG_SUCCESS;
}

int CUGCtrl::AddMenuItem(int id, const std::string& text, bool enabled) {
    m_impl->menu.AppendItem(id, text, enabled);
    return UG_SUCCESS;
}

int CUGCtrl::AddMenuSeparator() {
    m_impl->menu.AppendSeparator();
    return UG_SUCCESS;
}

// Gives access to the grid's own menu, for instance to add submenus. It remains the property of
// the control and must not be deleted.
CUGMenu* CUGCtrl::GetPopupMenu() { return &m_impl->menu; }

// Geometry ---------------------------------------------------------------------------------------------

int CUGCtrl::GetCellRect(int col, long row, ui::CRect* rect) const {
    const Impl& d = *m_impl;
    if (!rect || !d.model || !d.model->Valid(col, row)) return UG_ERROR;
    // A locked column is measured in the frozen view, where the user sees it. Its twin in the main
    // view scrolls and would give another place.
    GridView* v = d.ViewOf(col);
    if (row < 0) {
        QHeaderView* h = v->horizontalHeader();
        // Section positions are relative to the visible part of the heading, so the horizontal
        // scroll position is already accounted for. The result is converted to frame coordinates,
        // as for body cells.
        const QRect r(h->sectionViewportPosition(col), 0, h->sectionSize(col), h->height());
        *rect = d.ToGrid(h->viewport(), r);
    } else {
        *rect = d.ToGrid(v->viewport(), v->visualRect(d.model->index(int(row), col)));
    }
    return UG_SUCCESS;
}

bool CUGCtrl::CellFromPoint(ui::CPoint point, int* col, long* row) const {
    const Impl& d = *m_impl;
    if (!d.frame) return false;
    const QPoint p(point.x, point.y);
    // The frozen view is asked first because it lies on top; in the other order the point would
    // hit the main view's column hidden below it.
    for (GridView* v : {d.frozen.data(), d.view.data()}) {
        if (v == d.frozen && d.locked <= 0) continue;
        if (!v->geometry().contains(p)) continue;
        QHeaderView* h = v->horizontalHeader();
        const QPoint inHeader = h->viewport()->mapFrom(d.frame.data(), p);
        // The heading lies outside the viewport of the cells and has to be tested by itself. A hit
        // there is reported as row -1.
        if (!h->isHidden() && h->viewport()->rect().contains(inHeader)) {
            const int c = h->logicalIndexAt(inHeader.x());
            if (c < 0) return false;
            *col = c;
            *row = -1;
            return true;
        }
        const QPoint local = v->viewport()->mapFrom(d.frame.data(), p);
        // Inside the view but on neither heading nor cells, such as the side heading or a scroll
        // bar, so this view has no answer.
        if (!v->viewport()->rect().contains(local)) continue;
        const QModelIndex index = v->indexAt(local);
        if (!index.isValid()) return false;
        *col = index.column();
        *row = index.row();
        return true;
    }
    return false;
}

int CUGCtrl::SetHScrollPos(int x) {
    if (!m_impl->view) return 0;
    QScrollBar* bar = m_impl->view->horizontalScrollBar();
    bar->setValue(x);
    // The bar limits the value to its range, so the position really reached is returned and may
    // differ from x.
    return bar->value();
}

// Printing -------------------------------------------------------------------------------------------

int CUGCtrl::PrintSetOption(int option, long value) {
    // Options have to be set before PrintInit. PrintPage reads the margins and the heading flag
    // again but takes page counts and column widths from the stored layout, so a change in between
    // would make the two disagree.
    Impl& d = *m_impl;
    switch (option) {
    case UG_PRINT_TOPHEADING: d.printTopHeading = value != 0; break;
    case UG_PRINT_SIDEHEADING: d.printSideHeading = value != 0; break;
    case UG_PRINT_LEFTMARGIN: d.margins[0] = int(value); break;
    case UG_PRINT_RIGHTMARGIN: d.margins[1] = int(value); break;
    case UG_PRINT_TOPMARGIN: d.margins[2] = int(value); break;
    case UG_PRINT_BOTTOMMARGIN: d.margins[3] = int(value); break;
    default: return UG_ERROR;
    }
    return UG_SUCCESS;
}

namespace {
// Factors from screen pixels to device pixels, and the margins and the printable area in device
// pixels. Both print steps compute it from the device they are given, so they need devices of the
// same resolution and page size.
struct PrintScale {
    double x = 1.0, y = 1.0;
    int left = 0, right = 0, top = 0, bottom = 0, width = 0, height = 0;
};

PrintScale ScaleOf(print::CDC& dc, const int margins[4]) {
    PrintScale s;
    const int dpiX = std::max(1, dc.GetDeviceCaps(print::LOGPIXELSX));
    const int dpiY = std::max(1, dc.GetDeviceCaps(print::LOGPIXELSY));
    // The grid's pixels are those of a 96-dpi screen.
    s.x = dpiX / 96.0;
    s.y = dpiY / 96.0;
    // Margins are given in millimetres, and an inch has 25.4 of them: 10 mm at 600 dpi is 236
    // device pixels. Horizontal and vertical resolution are handled apart, since they may differ.
    s.left = int(std::lround(margins[0] * dpiX / 25.4));
    s.right = int(std::lround(margins[1] * dpiX / 25.4));
    s.top = int(std::lround(margins[2] * dpiY / 25.4));
    s.bottom = int(std::lround(margins[3] * dpiY / 25.4));
    // Margins larger than the page would leave nothing or less; at least 1 keeps the later
    // divisions and comparisons meaningful.
    s.width = std::max(1, dc.GetDeviceCaps(print::HORZRES) - s.left - s.right);
    s.height = std::max(1, dc.GetDeviceCaps(print::VERTRES) - s.top - s.bottom);
    return s;
}

// Selects the font a cell prints in (a heading's in bold).
void SelectPrintFont(print::CDC& dc, const CUGCtrl::Impl& d, const CUGCell& cell, bool heading, const PrintScale& s) {
    // A cell without a font of its own prints in the grid's default font. If that is missing too,
    // the fixed face and size below are used.
    const int fontIndex = cell.GetFont() >= 0 ? cell.GetFont() : d.defFont;
    print::LogFont font;
    if (fontIndex >= 0 && fontIndex < int(d.fonts.size())) {
        // Starts from the face, height and weight as asked and not from the substitute used on the
        // screen. The height keeps its sign: at 600 dpi, 16 becomes 100 and -12 becomes -75.
        font.faceName = d.fonts[fontIndex].first;
        font.height = int(std::lround(d.fontRequests[fontIndex].first * s.y));
        font.weight = d.fontRequests[fontIndex].second;
    } else {
        font.faceName = "Arial";
        font.height = int(std::lround(14 * s.y));
    }
    // Raises a lighter heading to bold and leaves a heavier one as it is.
    if (heading) font.weight = std::max(font.weight, 700);
    dc.SelectFont(font);
}

// The room a cell's text leaves on either side within its borders.
int PrintPadding(const PrintScale& s) { return int(2 * s.x); }

// The width a column needs on paper for the whole text of each printed cell (heading included),
// at most the page's width.
int PrintedTextWidth(print::CDC& dc, const CUGCtrl::Impl& d, int col, long firstRow, long lastRow,
                     const PrintScale& s) {
    int widest = 0;
    auto measure = [&](long row, bool heading) {
        const CUGCell cell = d.model->Resolved(col, row);
        // Check boxes and empty cells need no room for text, so they do not widen the column.
        if (cell.GetCellType() == UGCT_CHECKBOX || cell.GetText().empty()) return;
        SelectPrintFont(dc, d, cell, heading, s);
        // With the calculate flag DrawText draws nothing and writes the size it needs into the
        // rectangle, so measuring goes by the same font and format rules as the later printing.
        print::Rect r{0, 0, s.width, 0};
        dc.DrawText(ui::ToData(cell.GetText()), r, print::DT_CALCRECT | print::DT_SINGLELINE | print::DT_NOPREFIX);
        widest = std::max(widest, r.Width());
    };
    if (d.printTopHeading && d.thHeight > 0) measure(-1, true);
    for (long row = firstRow; row <= lastRow; ++row) measure(row, false);
    // Zero says that no text makes demands, and the scaled screen width decides alone.
    if (widest == 0) return 0;
    // The same padding that drawCell takes off on both sides is added here. At 600 dpi it is 12,
    // so a text of 500 gives a column of 525. A text wider than the page gets the page's width and
    // no more.
    return std::min(s.width, widest + 2 * PrintPadding(s) + 1);
}
}  // namespace

int CUGCtrl::PrintInit(print::CDC* dc, int startCol, long startRow, int endCol, long endRow) {
    Impl& d = *m_impl;
    // Cleared before any check, so that after a failed call PrintPage refuses to print instead of
    // using an older layout.
    d.layout = {};
    if (!dc || !d.model) return 0;
    const int cols = GetNumberCols();
    const long rows = GetNumberRows();
    // The range is cut to the grid, so a caller may pass a generous end to mean everything. An
    // empty column range yields no pages; an empty line range still yields a page, with the
    // heading if that is printed.
    startCol = std::max(0, startCol);
    endCol = std::min(cols - 1, endCol);
    startRow = std::max(0L, startRow);
    endRow = std::min(rows - 1, endRow);
    if (startCol > endCol) return 0;
    const PrintScale s = ScaleOf(*dc, d.margins);

    // Columns across: as many shown columns as the page width holds, at least one a page. A column
    // prints at its width on the screen, or wider where its texts need it: on paper every text is
    // printed whole.
    const int saved = dc->SaveDC();
    dc->SetMapMode(print::MM_TEXT);
    // Indexed by grid column and not by position in the range, so PrintPage can look a width up
    // directly.
    d.layout.widths.assign(cols, 0);
    std::vector<int> group;
    int used = 0;
    for (int c = startCol; c <= endCol; ++c) {
        if (d.widths[c] <= 0) continue;
        // PrintedTextWidth reads each line of the print range, so the time this takes grows with
        // the number of cells. Measuring selects fonts into the device, which is why its state is
        // saved around the loop.
        const int w = std::max(int(std::lround(d.widths[c] * s.x)), PrintedTextWidth(*dc, d, c, startRow, endRow, s));
        d.layout.widths[c] = w;
        if (w <= 0) continue;
        // Closes the page when the next column would go over the edge. On a page of 1000, columns
        // of 400 and 500 share the first page and one of 300 starts the second. The test for an
        // empty group lets a page have a column even if it fills it alone.
        if (!group.empty() && used + w > s.width) {
            d.layout.columnGroups.push_back(group);
            group.clear();
            used = 0;
        }
        group.push_back(c);
        used += w;
    }
    if (!group.empty()) d.layout.columnGroups.push_back(group);
    dc->RestoreDC(saved);
    if (d.layout.columnGroups.empty()) return 0;

    // The heading is repeated on each page, so its height is taken off before the lines are
    // counted.
    const int heading = d.printTopHeading && d.thHeight > 0 ? int(std::lround(d.thHeight * s.y)) : 0;
    const int line = std::max(1, int(std::lround(d.rowHeight * s.y)));
    d.layout.startRow = startRow;
    d.layout.endRow = endRow;
    // Whole lines only, and at least one, so that a very low page still makes progress. With 6000
    // pixels of height and 125 each for heading and line, 47 lines fit.
    d.layout.rowsPerPage = std::max(1, (s.height - heading) / line);
    const long count = endRow - startRow + 1;
    // Rounds up: 100 lines at 47 a page give (100 + 46) / 47 = 3 pages.
    d.layout.rowPages = count <= 0 ? 1 : int((count + d.layout.rowsPerPage - 1) / d.layout.rowsPerPage);
    return d.layout.rowPages * int(d.layout.columnGroups.size());
}

int CUGCtrl::PrintPage(print::CDC* dc, int page) {
    Impl& d = *m_impl;
    // Zero as long as PrintInit has not produced a layout, so any page number is then out of
    // range. It also guards the division by rowPages below.
    const int pages = d.layout.rowPages * int(d.layout.columnGroups.size());
    if (!dc || page < 1 || page > pages) return UG_ERROR;
    const PrintScale s = ScaleOf(*dc, d.margins);
    // Pages run down the lines first, then across the columns.
    const int across = (page - 1) / d.layout.rowPages;
    // With three pages down and two across, page 5 gives (5 - 1) / 3 = 1 and (5 - 1) % 3 = 1: the
    // second group of columns and the second block of lines.
    const int down = (page - 1) % d.layout.rowPages;
    const std::vector<int>& cols = d.layout.columnGroups[across];
    const long first = d.layout.startRow + long(down) * d.layout.rowsPerPage;
    // The last page of a column group may be short. For an empty line range this ends up before
    // first, so no line is drawn.
    const long last = std::min(d.layout.endRow, first + d.layout.rowsPerPage - 1);
    // Must stay the same formula as in PrintInit, otherwise the lines counted there would not fit
    // the page here.
    const int line = std::max(1, int(std::lround(d.rowHeight * s.y)));

    const int saved = dc->SaveDC();
    dc->SetMapMode(print::MM_TEXT);
    dc->SelectPen(print::Pen{print::PS_SOLID, 0, RGB(0, 0, 0)});
    // Draws one cell: border, then check box or text. Headings and body cells share it and differ
    // in the bold font and the default alignment.
    auto drawCell = [&](const CUGCell& cell, const print::Rect& r, bool heading) {
        // No filling, so the rectangles below draw outlines and leave the paper as it is;
        // background colours of the cells are not printed.
        dc->SelectStockBrush(print::NULL_BRUSH);
        // One pixel beyond the cell on the right and below, so that it overlaps the neighbour's
        // first pixel and adjoining cells share one border line.
        dc->Rectangle(r.left, r.top, r.right + 1, r.bottom + 1);
        SelectPrintFont(*dc, d, cell, heading, s);
        dc->SetTextColor(cell.GetTextColor());
        const int a = heading && !cell.HasAlignment() ? UG_ALIGNCENTER : cell.GetAlignment();
        print::Rect inner{r.left + PrintPadding(s), r.top, r.right - PrintPadding(s), r.bottom};
        if (cell.GetCellType() == UGCT_CHECKBOX) {
            // Two thirds of the smaller of width and height, so the box stays inside its cell: 60
            // wide and 125 high gives a side of 40.
            const int side = std::min(inner.Width(), r.Height()) * 2 / 3;
            const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
            dc->Rectangle(cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2);
            if (cell.GetBool()) {
                // A checked box is crossed corner to corner by two lines.
                const print::Point cross1[] = {{cx - side / 2, cy - side / 2}, {cx + side / 2, cy + side / 2}};
                const print::Point cross2[] = {{cx - side / 2, cy + side / 2}, {cx + side / 2, cy - side / 2}};
                dc->Polyline(cross1, 2);
                dc->Polyline(cross2, 2);
            }
            // A check-box cell prints no text, just as PaintCell shows none.
            return;
        }
        unsigned format = print::DT_SINGLELINE | print::DT_VCENTER | print::DT_NOPREFIX;
        format |= (a & UG_ALIGNRIGHT) ? print::DT_RIGHT : (a & UG_ALIGNCENTER) ? print::DT_CENTER : print::DT_LEFT;
        // The print layer draws Windows-1252 texts, as the data holds them.
        dc->DrawText(ui::ToData(cell.GetText()), inner, format);
    };

    int y = s.top;
    // The same condition as in PrintInit, which reserved the height for it. Drawn with row -1 on
    // each page, so columns keep their titles on later pages too.
    if (d.printTopHeading && d.thHeight > 0) {
        const int h = int(std::lround(d.thHeight * s.y));
        int x = s.left;
        for (int c : cols) {
            const int w = d.layout.widths[c];
            drawCell(d.model->Resolved(c, -1), print::Rect{x, y, x + w, y + h}, true);
            x += w;
        }
        y += h;
    }
    for (long r = first; r <= last; ++r) {
        // Each line starts again at the left margin and takes the column widths of the layout, so
        // body cells stand exactly below their headings.
        int x = s.left;
        for (int c : cols) {
            const int w = d.layout.widths[c];
            drawCell(d.model->Resolved(c, r), print::Rect{x, y, x + w, y + line}, false);
            x += w;
        }
        y += line;
    }
    dc->RestoreDC(saved);
    return UG_SUCCESS;
}

int CUGCtrl::CopyToClipBoard(const std::string& text) {
    // Puts the given text on the clipboard; the grid's selection plays no part in it.
    ui::SetClipboardText(text);
    return UG_SUCCESS;
}

// Notifications ------------------------------------------------------------------------------------

void CUGCtrl::OnSetup() {}
// The base version offers no hint, so switching hints on shows nothing until a derived class
// overrides this.
int CUGCtrl::OnHint(int, long, int, std::string*) { return false; }
// Agrees by default, so with EnableMenu on, any menu that has items opens without an override.
int CUGCtrl::OnMenuStart(int, long, int) { return true; }
void CUGCtrl::OnMenuCommand(int, long, int, int) {}
void CUGCtrl::OnDClicked(int, long, ui::CRect*, ui::CPoint*, bool) {}
void CUGCtrl::OnTH_DClicked(int, long, ui::CRect*, ui::CPoint*, bool) {}
void CUGCtrl::OnSH_DClicked(int, long, ui::CRect*, ui::CPoint*, bool) {}
void CUGCtrl::OnCellChange(int, int, long, long) {}
void CUGCtrl::OnCheckChanged(int, long, bool) {}
int CUGCtrl::OnEditStart(int, long) { return true; }
// Accepts the text as typed. An override may alter it through the pointer or return false to leave
// the cell as it was.
int CUGCtrl::OnEditFinish(int, long, std::string*, bool) { return true; }
// Leaves the proposed target alone and agrees, so by default Tab, the arrow keys and clicks move
// on as asked.
int CUGCtrl::OnEditContinue(int, long, int*, long*) { return true; }
void CUGCtrl::OnDrawFocusRect(ui::CRect*) {}

}  // namespace grid
