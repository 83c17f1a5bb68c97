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
QComboBox* Combo(const CWnd* wnd) { return qobject_cast<QComboBox*>(wnd->GetSafeHwnd()); }
bool Valid(QComboBox* c, int index) { return c && index >= 0 && index < c->count(); }
}  // namespace

int CComboBox::AddString(const std::string& text) {
    QComboBox* c = Combo(this);
    if (!c) return CB_ERR;
    int index = c->count();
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
    if (index < 0 || index > c->count()) index = c->count();
    c->insertItem(index, Q(text));
    return index;
}

int CComboBox::DeleteString(int index) {
    QComboBox* c = Combo(this);
    if (!Valid(c, index)) return CB_ERR;
    c->removeItem(index);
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
    c->setItemData(index, QVariant::fromValue<qulonglong>(data));
    return 0;
}

std::uintptr_t CComboBox::GetItemData(int index) const {
    QComboBox* c = Combo(this);
    return Valid(c, index) ? static_cast<std::uintptr_t>(c->itemData(index).toULongLong()) : 0;
}

// --- factory

namespace {

std::unique_ptr<CWnd> CreateComboBox(ControlSite& site) {
    const unsigned style = site.control.style;
    auto* combo = new QComboBox(site.window);
    combo->setEditable(!(style & cs::DropDownList));
    combo->setProperty("torvelSorted", bool(style & cs::Sort));
    combo->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), site.window, site.Command(CBN_SELCHANGE));
    if (combo->lineEdit())
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, site.window, site.Command(CBN_EDITCHANGE));
    auto wrapper = std::make_unique<CComboBox>();
    site.Place(combo, *wrapper);
    // The template's height includes the drop-down list; the box itself is one line high.
    const int height = std::min(detail::DluY(site.control.cy), std::max(combo->sizeHint().height(), detail::DluY(12)));
    combo->resize(combo->width(), height);
    return wrapper;
}

const bool kRegistered = RegisterControlKind(ControlKind::ComboBox, {CreateComboBox, true});
}  // namespace

}  // namespace ui
