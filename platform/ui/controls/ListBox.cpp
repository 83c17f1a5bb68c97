// List boxes: CListBox and its factory.
#include <QtWidgets/QListWidget>

#include "platform/ui/ControlKinds.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Detail.h"

namespace ui {

using detail::Q;
using detail::S;

namespace {
// nullptr when the window has no widget or one of another class; the methods then answer CB_ERR,
// an empty text or do nothing.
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
    // takeItem only removes the item from the list and hands it over, so it must be deleted here.
    // The answer is the number of items left.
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
    return l && l->currentRow() >= 0 ? l->currentRow() : CB_ERR;
}

int CListBox::SetCurSel(int index) {
    QListWidget* l = List(this);
    if (!l) return CB_ERR;
    // An index outside the list clears the current row and answers CB_ERR: with 3 items, 3 and -1
    // both do so.
    l->setCurrentRow(index >= 0 && index < l->count() ? index : -1);
    return index >= 0 && index < l->count() ? index : CB_ERR;
}

std::string CListBox::GetText(int index) const {
    QListWidget* l = List(this);
    // The range is checked first because item() answers nullptr outside it. An empty result can
    // also be the text of a valid item.
    return l && index >= 0 && index < l->count() ? S(l->item(index)->text()) : std::string();
}

// --- factory

namespace {

std::unique_ptr<CWnd> CreateListBox(ControlSite& site) {
    auto* list = new QListWidget(site.window);
    // Here the widget does the sorting, whereas a combo box has CComboBox::AddString look for the
    // place.
    if (site.control.style & cs::Sort) list->setSortingEnabled(true);
    auto wrapper = std::make_unique<CListBox>();
    site.Place(list, *wrapper);
    return wrapper;
}

const bool kListBoxRegistered = RegisterControlKind(ControlKind::ListBox, {CreateListBox, true});
}  // namespace

}  // namespace ui
