// Combo boxes: CComboBox and the factory of drop-down lists and combo boxes with an edit field.
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <algorithm>

#include "platform/ui/ControlKinds.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Detail.h"

namespace ui {

using detail::Q;
using detail::S;

namespace {
// Answers nullptr both when the window has no widget and when its widget is not a QComboBox, so
// the one null check in each method covers both cases. `wnd` itself must not be null.
QComboBox* Combo(const CWnd* wnd) { return qobject_cast<QComboBox*>(wnd->GetSafeHwnd()); }
// A null box counts as invalid, so callers may pass the result of Combo() unchecked. With 3 items,
// 0 to 2 are valid and 3 is not.
bool Valid(QComboBox* c, int index) { return c && index >= 0 && index < c->count(); }
// Set while the edit field holds text the user typed: the box then has no selection.
constexpr const char* kTyped = "torvelTyped";
// The mark is a dynamic property of the widget, so the signal handlers set up by the factory can
// change it without knowing the CComboBox. A box that never got the mark reads as not typed.
void SetTyped(QComboBox* c, bool typed) { c->setProperty(kTyped, typed); }
bool IsTyped(const QComboBox* c) { return c->property(kTyped).toBool(); }

// The first item from `startAfter` + 1 (wrapping) whose text `matches`.
template <class Match>
int FindFrom(QComboBox* c, int startAfter, Match matches) {
    if (!c || c->count() == 0) return CB_ERR;
    const int n = c->count();
    // A negative start, or one past the end, begins at item 0. With 4 items and `startAfter` 2 the
    // order is 3, 0, 1, 2: the start item is tested last, so a match found only there still
    // counts. With `startAfter` 3, `first` is 4 and the remainder brings it back to 0.
    const int first = startAfter < 0 || startAfter >= n ? 0 : startAfter + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        if (matches(c->itemText(i))) return i;
    }
    return CB_ERR;
}
}  // namespace

int CComboBox::AddString(const std::string& text) {
    QComboBox* c = Combo(this);
    if (!c) return CB_ERR;
    int index = c->count();
    // A sorted box takes the text before the first item that compares greater, ignoring case.
    // Equal texts stay in order of arrival: "pear" added to "Apple", "Pear", "Plum" gets index 2.
    // The search relies on the items being in order already; InsertString puts an item where it is
    // told and does not sort.
    if (c->property("torvelSorted").toBool()) {
        index = 0;
        while (index < c->count() && QString::compare(c->itemText(index), Q(text), Qt::CaseInsensitive) <= 0) ++index;
    }
    return InsertString(index, text);
}

int CComboBox::InsertString(int index, const std::string& text) {
    QComboBox* c = Combo(this);
    if (!c) return CB_ERR;
    // An index outside the list appends, so the index answered can differ from the one passed in.
    if (index < 0 || index > c->count()) index = c->count();
    // Qt selects the first item put into an empty box; a box gets its selection only when asked.
    const bool wasEmpty = c->count() == 0;
    // Read before the insertion, because Qt's automatic selection overwrites the edit field with
    // the new item's text. Resetting the index to -1 then empties the field, and setEditText puts
    // the user's text back without emitting textEdited, so the typed mark stays as it was.
    const QString typed = c->isEditable() ? c->currentText() : QString();
    c->insertItem(index, Q(text));
    if (wasEmpty) {
        c->setCurrentIndex(-1);
        if (c->isEditable()) c->setEditText(typed);
    }
    return index;
}

int CComboBox::DeleteString(int index) {
    QComboBox* c = Combo(this);
    if (!Valid(c, index)) return CB_ERR;
    // The answer is the number of items left, not an index.
    c->removeItem(index);
    return c->count();
}

void CComboBox::ResetContent() {
    if (QComboBox* c = Combo(this)) {
        c->clear();
        // Typed text belongs to no item, so it is emptied separately from the list. The mark goes
        // with it, or GetCurSel would go on denying a later selection made by Qt.
        if (c->isEditable()) c->setEditText(QString());
        SetTyped(c, false);
    }
}

int CComboBox::GetCount() const {
    QComboBox* c = Combo(this);
    return c ? c->count() : CB_ERR;
}

int CComboBox::GetCurSel() const {
    QComboBox* c = Combo(this);
    // Qt can keep its current index while the user edits the text. If item 2 was chosen and the
    // user then types, currentIndex() may still be 2, but the mark makes the answer CB_ERR.
    return c && c->currentIndex() >= 0 && !IsTyped(c) ? c->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    QComboBox* c = Combo(this);
    if (!c) return CB_ERR;
    // Dropped before the index is checked, since clearing the selection ends the typed state just
    // as choosing an item does.
    SetTyped(c, false);
    // An invalid index, -1 included, is the way to clear the selection; the answer is CB_ERR then
    // too.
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

int CComboBox::FindStringExact(int startAfter, const std::string& text) const {
    const QString wanted = Q(text);
    return FindFrom(Combo(this), startAfter,
                    [&](const QString& item) { return QString::compare(item, wanted, Qt::CaseInsensitive) == 0; });
}

int CComboBox::FindString(int startAfter, const std::string& text) const {
    const QString wanted = Q(text);
    // An empty text is a prefix of every item, so it finds the first one visited.
    return FindFrom(Combo(this), startAfter,
                    [&](const QString& item) { return item.startsWith(wanted, Qt::CaseInsensitive); });
}

int CComboBox::SelectString(int startAfter, const std::string& text) {
    const int index = FindString(startAfter, text);
    // Without a match the present selection and any typed text stay untouched.
    if (index != CB_ERR) SetCurSel(index);
    return index;
}

int CComboBox::SetItemData(int index, std::uintptr_t data) {
    QComboBox* c = Combo(this);
    if (!Valid(c, index)) return CB_ERR;
    // The value is kept in the item itself, so it moves along when items before it are inserted or
    // deleted.
    c->setItemData(index, QVariant::fromValue<qulonglong>(data));
    return 0;
}

std::uintptr_t CComboBox::GetItemData(int index) const {
    QComboBox* c = Combo(this);
    // 0 stands for an invalid index and for an item without data as well as for a stored 0.
    return Valid(c, index) ? static_cast<std::uintptr_t>(c->itemData(index).toULongLong()) : 0;
}

// --- factory

namespace {

std::unique_ptr<CWnd> CreateComboBox(ControlSite& site) {
    const unsigned style = site.control.style;
    auto* combo = new QComboBox(site.window);
    combo->setEditable(!(style & cs::DropDownList));
    combo->setProperty("torvelSorted", bool(style & cs::Sort));
    // Otherwise Enter in the edit field would add the typed text to the list as a new item.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Only the user's choice notifies; a choice ends typed text.
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo, [combo] { SetTyped(combo, false); });
    // Connected after the handler that drops the mark: Qt runs slots in the order of connection,
    // so a CBN_SELCHANGE handler that calls GetCurSel already gets the new choice.
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), site.window, site.Command(CBN_SELCHANGE));
    if (combo->lineEdit()) {
        // textEdited comes from the user's typing only, not from setEditText. The mark is again
        // set before CBN_EDITCHANGE goes out, so GetCurSel answers CB_ERR in that handler.
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo] { SetTyped(combo, true); });
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, site.window, site.Command(CBN_EDITCHANGE));
    }
    auto wrapper = std::make_unique<CComboBox>();
    site.Place(combo, *wrapper);
    // The template's height includes the drop-down list; the box itself is one line high.
    const detail::DialogUnits units = detail::UnitsOf(site.dialog.GetTemplate());
    // The box takes its natural height, at least 12 vertical dialog units, but never more than the
    // template gives. With a hint of 22 pixels, 12 units making 24 and a template height of 120,
    // it becomes 24; with a template height of 20 it stays at 20.
    const int height = std::min(units.Y(site.control.cy), std::max(combo->sizeHint().height(), units.Y(12)));
    combo->resize(combo->width(), height);
    return wrapper;
}

// The initialiser is what matters: it registers the factory during static initialisation.
const bool kComboBoxRegistered = RegisterControlKind(ControlKind::ComboBox, {CreateComboBox, true});
}  // namespace

}  // namespace ui
