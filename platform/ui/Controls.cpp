/*
 * Carries out Win32-style calls on statics, buttons, edit boxes, combo boxes and list boxes on the
 * Qt widget bound to the wrapper. Methods fetch that widget when they run and, where they need a
 * particular class, cast it with qobject_cast; a missing or unsuitable widget makes them do
 * nothing or answer an error or neutral value. A label's image and transparent colour and a combo
 * box's sorting flag are dynamic properties of the widget, so the methods here hold no copy that
 * could fall out of step. Text passes through Q on its way into Qt and through S on its way out.
 */
#include "platform/ui/Controls.h"

#include <QtGui/QBitmap>
#include <QtGui/QPixmap>
#include <QtGui/QTextCursor>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSizeGrip>

#include "platform/ui/Detail.h"
#include "platform/ui/Dialog.h"

namespace ui {

using detail::Q;
using detail::S;

namespace {
constexpr const char* kImageProperty = "torvelImage";
constexpr const char* kKeyProperty = "torvelTransparent";

// Goes channel by channel because a COLORREF holds red in its low byte: RGB(255, 0, 0) is
// 0x0000FF, which QColor would read as blue if given the bare number.
QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Builds what the label shows from the stored image and key colour. The mask goes on a local copy,
// so the stored image stays whole and a later key colour starts from the full picture, not from
// one already cut out.
void ShowImage(QLabel* label) {
    QPixmap pixmap = label->property(kImageProperty).value<QPixmap>();
    if (pixmap.isNull()) return;
    const QVariant key = label->property(kKeyProperty);
    if (key.isValid()) {
        // Every pixel of the key colour is left out, so the dialog shows through.
        const QBitmap mask = pixmap.createMaskFromColor(ToQColor(key.toUInt()), Qt::MaskInColor);
        pixmap.setMask(mask);
    }
    label->setPixmap(pixmap);
}
}  // namespace

// --- CStatic

bool CStatic::SetBitmap(const std::string& image) {
    auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
    if (!label) return false;
    QPixmap pixmap;
    // A failed load returns before the label is touched, so the earlier image stays.
    if (image.empty() || !pixmap.load(Q(image))) return false;
    label->setProperty(kImageProperty, pixmap);
    label->resize(pixmap.size());
    ShowImage(label);
    return true;
}

bool CStatic::HasBitmap() const {
    auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
    return label && !label->property(kImageProperty).value<QPixmap>().isNull();
}

void CStatic::SetTransparentColor(COLORREF color) {
    auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
    if (!label) return;
    // The colour is stored even when there is no image yet; ShowImage then returns early, and the
    // next SetBitmap applies it.
    label->setProperty(kKeyProperty, static_cast<unsigned>(color));
    label->setAttribute(Qt::WA_TranslucentBackground);
    ShowImage(label);
}

void CStatic::SetTextColor(COLORREF color) {
    QWidget* w = GetSafeHwnd();
    if (!w) return;
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    w->setPalette(palette);
}

COLORREF CStatic::GetTextColor() const {
    QWidget* w = GetSafeHwnd();
    // The answer without a widget is the same as for black text.
    if (!w) return 0;
    const QColor c = w->palette().color(QPalette::WindowText);
    return RGB(c.red(), c.green(), c.blue());
}

void CStatic::SetUnderline(bool underline) {
    QWidget* w = GetSafeHwnd();
    if (!w) return;
    QFont font = w->font();
    font.setUnderline(underline);
    w->setFont(font);
}

bool CStatic::IsUnderlined() const {
    QWidget* w = GetSafeHwnd();
    return w && w->font().underline();
}

void CStatic::SetHandCursor(bool hand) {
    QWidget* w = GetSafeHwnd();
    if (!w) return;
    if (hand)
        w->setCursor(Qt::PointingHandCursor);
    else
        w->unsetCursor();
}

bool CStatic::HasHandCursor() const {
    QWidget* w = GetSafeHwnd();
    // A widget without a cursor of its own reports its parent's, so WA_SetCursor is tested first:
    // a hand inherited from the parent does not count.
    return w && w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
}

// A label marked as a picture is not a text static even while it has no image loaded.
bool CStatic::IsTextStatic() const {
    auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
    return label && label->property(kImageProperty).value<QPixmap>().isNull() &&
           !label->property("torvelPicture").toBool();
}

// Makes the widget itself instead of binding to one from the template. The grip is placed in the
// bottom right corner from the dialog's size at the time of the call, so the dialog should have
// its size by then. The Qt parent owns the grip; the wrapper is registered with the dialog under
// the id.
bool CStatic::CreateSizeGrip(CDialog* parent, int id) {
    QWidget* host = parent ? parent->GetSafeHwnd() : nullptr;
    if (!host) return false;
    auto* grip = new QSizeGrip(host);
    const QSize size = grip->sizeHint();
    grip->setGeometry(host->width() - size.width(), host->height() - size.height(), size.width(), size.height());
    grip->setProperty(detail::kIdProperty, id);
    grip->raise();
    grip->show();
    Attach(grip, id, parent);
    parent->RegisterItem(id, this);
    return true;
}

// --- CButton

int CButton::GetCheck() const {
    // Check boxes come first because isChecked answers just yes or no and would lose the
    // indeterminate state.
    if (auto* check = qobject_cast<QCheckBox*>(GetSafeHwnd())) {
        switch (check->checkState()) {
        case Qt::Checked: return BST_CHECKED;
        case Qt::PartiallyChecked: return BST_INDETERMINATE;
        default: return BST_UNCHECKED;
        }
    }
    auto* button = qobject_cast<QAbstractButton*>(GetSafeHwnd());
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int state) {
    if (auto* check = qobject_cast<QCheckBox*>(GetSafeHwnd())) {
        check->setCheckState(state == BST_CHECKED         ? Qt::Checked
                             : state == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                          : Qt::Unchecked);
        return;
    }
    // Buttons other than check boxes have two states here: BST_INDETERMINATE clears them just as
    // BST_UNCHECKED does.
    if (auto* button = qobject_cast<QAbstractButton*>(GetSafeHwnd())) {
        if (!button->isCheckable()) return;
        // An exclusive group would refuse to clear its checked button.
        QButtonGroup* group = button->group();
        const bool exclusive = group && group->exclusive();
        if (exclusive && state != BST_CHECKED) group->setExclusive(false);
        button->setChecked(state == BST_CHECKED);
        // Put back at once, so that the group again allows one checked button at a time.
        if (exclusive && state != BST_CHECKED) group->setExclusive(true);
    }
}

// --- CEdit

void CEdit::SetReadOnly(bool readOnly) {
    if (auto* line = qobject_cast<QLineEdit*>(GetSafeHwnd())) line->setReadOnly(readOnly);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(GetSafeHwnd())) plain->setReadOnly(readOnly);
}

bool CEdit::IsReadOnly() const {
    if (auto* line = qobject_cast<QLineEdit*>(GetSafeHwnd())) return line->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(GetSafeHwnd())) return plain->isReadOnly();
    return false;
}

// Selects from start to end; a negative start drops the selection and a negative end means the end
// of the text, so (0, -1) selects everything. Positions past the text are cut to its length.
void CEdit::SetSel(int start, int end) {
    if (auto* line = qobject_cast<QLineEdit*>(GetSafeHwnd())) {
        const int size = int(line->text().size());
        if (start < 0) {
            line->deselect();
            return;
        }
        const int e = end < 0 || end > size ? size : end;
        // Qt wants a length, not an end: in a text of 5 characters (3, -1) gives e = 5 and selects
        // 2 characters from position 3. An end before the start gives a negative length, which
        // selects backwards.
        line->setSelection(std::min(start, size), e - std::min(start, size));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(GetSafeHwnd())) {
        QTextCursor cursor = plain->textCursor();
        if (start < 0) {
            cursor.clearSelection();
        } else {
            // characterCount includes the closing paragraph separator, so the last cursor position
            // is one less: 0 in an empty document.
            cursor.setPosition(std::min(start, plain->document()->characterCount() - 1));
            if (end < 0)
                cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            else
                cursor.setPosition(std::min(end, plain->document()->characterCount() - 1),
                                   QTextCursor::KeepAnchor);
        }
        // As on Windows, selecting does not scroll the box.
        const int v = plain->verticalScrollBar()->value(), h = plain->horizontalScrollBar()->value();
        // setTextCursor scrolls the cursor into view, which is why the scroll positions are read
        // before it and restored after it.
        plain->setTextCursor(cursor);
        plain->verticalScrollBar()->setValue(v);
        plain->horizontalScrollBar()->setValue(h);
    }
}

void CEdit::LimitText(int maxChars) {
    // Zero or less restores 32767, the length QLineEdit starts with. Text already longer than a
    // new limit is cut.
    if (auto* line = qobject_cast<QLineEdit*>(GetSafeHwnd())) line->setMaxLength(maxChars > 0 ? maxChars : 32767);
}

int CEdit::GetLineCount() const {
    // Blocks are paragraphs: a long line wrapped on the screen counts once, and an empty document
    // has one block.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(GetSafeHwnd())) return plain->document()->blockCount();
    return GetSafeHwnd() ? 1 : 0;
}

// Inserts at the cursor when nothing is selected. In the multi-line box each CR LF pair becomes a
// single newline first.
void CEdit::ReplaceSel(const std::string& text) {
    if (auto* line = qobject_cast<QLineEdit*>(GetSafeHwnd())) line->insert(Q(text));
    if (auto* plain = qobject_cast<QPlainTextEdit*>(GetSafeHwnd())) {
        QString t = Q(text);
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        plain->insertPlainText(t);
    }
}

// --- CComboBox

namespace {
QComboBox* Combo(const CWnd* wnd) { return qobject_cast<QComboBox*>(wnd->GetSafeHwnd()); }
// Includes the null check, so callers may use the combo box once this answers true.
bool Valid(QComboBox* c, int index) { return c && index >= 0 && index < c->count(); }
}  // namespace

int CComboBox::AddString(const std::string& text) {
    QComboBox* c = Combo(this);
    if (!c) return CB_ERR;
    int index = c->count();
    // In a sorted box the text goes before the first item that is greater, ignoring case: "b"
    // added to "A", "B", "C" lands at index 2, after its equal. This relies on the items already
    // being in order.
    if (c->property("torvelSorted").toBool()) {
        index = 0;
        while (index < c->count() && QString::compare(c->itemText(index), Q(text), Qt::CaseInsensitive) <= 0) ++index;
    }
    c->insertItem(index, Q(text));
    return index;
}

int CComboBox::InsertString(int index, const std::string& text) {
    QComboBox* c = Combo(this);
    if (!c) return CB_ERR;
    // An index out of range, such as -1, appends. The sorting flag is not consulted, so the caller
    // chooses the place even in a sorted box.
    if (index < 0 || index > c->count()) index = c->count();
    c->insertItem(index, Q(text));
    return index;
}

int CComboBox::DeleteString(int index) {
    QComboBox* c = Combo(this);
    if (!Valid(c, index)) return CB_ERR;
    c->removeItem(index);
    // Answers the number of items left, not the index removed.
    return c->count();
}

void CComboBox::ResetContent() {
    if (QComboBox* c = Combo(this)) {
        c->clear();
        if (c->isEditable()) c->setEditText(QString());
    }
}

int CComboBox::GetCount() const {
    QComboBox* c = Combo(this);
    return c ? c->count() : CB_ERR;
}

int CComboBox::GetCurSel() const {
    QComboBox* c = Combo(this);
    return c && c->currentIndex() >= 0 ? c->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    QComboBox* c = Combo(this);
    if (!c) return CB_ERR;
    // An invalid index clears the selection and still answers CB_ERR, so a caller clearing it with
    // -1 must not take that as a failure.
    if (!Valid(c, index)) {
        c->setCurrentIndex(-1);
        return CB_ERR;
    }
    c->setCurrentIndex(index);
    return index;
}

std::string CComboBox::GetLBText(int index) const {
    QComboBox* c = Combo(this);
    return Valid(c, index) ? S(c->itemText(index)) : std::string();
}

// Searches circularly from the item after startAfter, ignoring case. With 4 items and startAfter 2
// the order is 3, 0, 1, 2, so the starting item is looked at last and can be found again. A
// negative or too large startAfter begins at 0.
int CComboBox::FindStringExact(int startAfter, const std::string& text) const {
    QComboBox* c = Combo(this);
    if (!c || c->count() == 0) return CB_ERR;
    const int n = c->count();
    const int first = startAfter < 0 || startAfter >= n ? 0 : startAfter + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        if (QString::compare(c->itemText(i), Q(text), Qt::CaseInsensitive) == 0) return i;
    }
    return CB_ERR;
}

int CComboBox::SetItemData(int index, std::uintptr_t data) {
    QComboBox* c = Combo(this);
    if (!Valid(c, index)) return CB_ERR;
    // Stored as a 64-bit number, which is wide enough for a pointer-sized value; GetItemData
    // converts it back.
    c->setItemData(index, QVariant::fromValue<qulonglong>(data));
    return 0;
}

std::uintptr_t CComboBox::GetItemData(int index) const {
    QComboBox* c = Combo(this);
    // 0 is the answer for an invalid index and for an item without data alike.
    return Valid(c, index) ? static_cast<std::uintptr_t>(c->itemData(index).toULongLong()) : 0;
}

// --- CListBox

namespace {
QListWidget* List(const CWnd* wnd) { return qobject_cast<QListWidget*>(wnd->GetSafeHwnd()); }
}  // namespace

int CListBox::AddString(const std::string& text) {
    QListWidget* l = List(this);
    if (!l) return CB_ERR;
    l->addItem(Q(text));
    return l->count() - 1;
}

int CListBox::DeleteString(int index) {
    QListWidget* l = List(this);
    if (!l || index < 0 || index >= l->count()) return CB_ERR;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete l->takeItem(index);
    return l->count();
}

void CListBox::ResetContent() {
    if (QListWidget* l = List(this)) l->clear();
}

int CListBox::GetCount() const {
    QListWidget* l = List(this);
    return l ? l->count() : CB_ERR;
}

int CListBox::GetCurSel() const {
    QListWidget* l = List(this);
    // Qt's row -1, meaning no current item, becomes CB_ERR; the list box shares the combo box's
    // error value.
    return l && l->currentRow() >= 0 ? l->currentRow() : CB_ERR;
}

int CListBox::SetCurSel(int index) {
    QListWidget* l = List(this);
    if (!l) return CB_ERR;
    // Row -1 leaves the list without a current item, so an index out of range clears the selection
    // and answers CB_ERR.
    l->setCurrentRow(index >= 0 && index < l->count() ? index : -1);
    return index >= 0 && index < l->count() ? index : CB_ERR;
}

std::string CListBox::GetText(int index) const {
    QListWidget* l = List(this);
    // The range is checked before item(index) is used, since Qt answers a null item for a row that
    // does not exist.
    return l && index >= 0 && index < l->count() ? S(l->item(index)->text()) : std::string();
}

}  // namespace ui
