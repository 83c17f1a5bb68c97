/*
 * Runs a cascade of drop-down lists that narrows a list of tests down to one test number.
 * BuildList collects the values a level may offer under the choices above it; FillBox shows them,
 * selects one, stores it through ReadSelected and moves on to the next level. Opening the dialog
 * starts this at level 0, a user's change at the changed level. The levels share m_values and
 * m_testNumber, so a level must be settled before the one below is built. The derived dialogs
 * supply the rows, their columns and the detail fields.
 */
#include "entry/TestSelectDlg.h"

#include <algorithm>
#include <set>

#include "platform/ui/Controls.h"
#include "platform/ui/Services.h"
#include "records/bio/Selection.h"
#include "records/com/Selection.h"
#include "records/veh/Selection.h"
#include "res/DialogTemplate.h"
#include "res/Resource.h"
#include "signal/Conversions.h"

namespace {

// Null when the id has no control or the control is not a combo box, so callers test the result.
ui::CComboBox* Box(const ui::CDialog& dialog, int id) { return dynamic_cast<ui::CComboBox*>(dialog.GetDlgItem(id)); }

}  // namespace

CTestSelectDlg::CTestSelectDlg(const ui::DialogTemplate& dialogTemplate, std::vector<LevelSpec> levels,
                               int testNumberBox, ui::CWnd* parent)
    : ui::CDialog(dialogTemplate, parent), m_levels(std::move(levels)) {
    // The test-number box becomes the last level, so `level + 1 == m_levels.size()` identifies it
    // throughout. Its slot in m_values stays empty, because its value lives in m_testNumber.
    m_levels.push_back({testNumberBox, true});
    m_values.assign(m_levels.size(), std::string());
    m_lists.assign(m_levels.size(), {});
    for (std::size_t level = 0; level < m_levels.size(); ++level)
        MapCommand(m_levels[level].box, ui::CBN_SELCHANGE, [this, level] { OnSelChange(level); });
}

CTestSelectDlg::~CTestSelectDlg() = default;

// Decides whether FillBox looks for a remembered value or takes the first entry. A numeric level
// needs at least 1900, so "0" counts as not set and "1998" as set.
bool CTestSelectDlg::IsSet(std::size_t level) const {
    if (level + 1 == m_levels.size()) return m_testNumber >= 1;
    if (!m_levels[level].numeric) return !m_values[level].empty();
    return tq::StringToInt(m_values[level]) >= 1900;
}

bool CTestSelectDlg::MatchesLevel(std::size_t row, std::size_t level) const {
    return Column(row, level) == m_values[level];
}

// The loop stops before the last level, which has no column to compare.
bool CTestSelectDlg::CountsForTestNumbers(std::size_t row) const {
    for (std::size_t level = 0; level + 1 < m_levels.size(); ++level)
        if (!MatchesLevel(row, level)) return false;
    return true;
}

// Leaves m_testNumber alone. With the texts cleared, the next fill selects the first entry at each
// level.
void CTestSelectDlg::ResetLevels() {
    for (std::size_t level = 0; level + 1 < m_levels.size(); ++level) m_values[level].clear();
}

// Depends only on the levels above, never on the level's own value, so rebuilding a level after a
// change in it gives the same choices. The sets drop duplicates and sort: numbers by value, so 9
// comes before 10, where text order would put "10" first.
void CTestSelectDlg::BuildList(std::size_t level) {
    const bool testNumbers = level + 1 == m_levels.size();
    std::vector<std::string> texts;
    std::set<long long> numbers;
    std::set<std::string> seen;
    for (std::size_t row = 0; row < RowCount(); ++row) {
        bool matches = true;
        if (testNumbers) {
            matches = CountsForTestNumbers(row);
        } else {
            for (std::size_t above = 0; above < level && matches; ++above) matches = MatchesLevel(row, above);
        }
        if (!matches) continue;
        if (testNumbers)
            numbers.insert(RowTestNumber(row));
        else if (m_levels[level].numeric)
            numbers.insert(tq::StringToInt(Column(row, level)));
        else
            seen.insert(Column(row, level));  // byte order
    }
    if (testNumbers || m_levels[level].numeric)
        for (long long n : numbers) texts.push_back(tq::IntToString(static_cast<int>(n)));
    else
        texts.assign(seen.begin(), seen.end());
    m_lists[level] = std::move(texts);
}

// Copies the box's selection into the remembered state. Without a selection the text is empty.
// Numeric texts pass through an integer and back, so that they compare equal to what Column
// returns for the same number.
void CTestSelectDlg::ReadSelected(std::size_t level) {
    ui::CComboBox* box = Box(*this, m_levels[level].box);
    if (!box) return;
    const int sel = box->GetCurSel();
    const std::string text = sel >= 0 ? box->GetLBText(sel) : std::string();
    if (level + 1 == m_levels.size()) {
        m_testNumber = tq::StringToInt(text);
        ShowRememberedDetails();
    } else {
        m_values[level] = m_levels[level].numeric ? tq::IntToString(tq::StringToInt(text)) : text;
        OnLevelSettled(level);
    }
}

// Searches all rows, not just those matching the levels, and the first row with the number
// supplies the details.
void CTestSelectDlg::ShowRememberedDetails() {
    for (std::size_t row = 0; row < RowCount(); ++row)
        if (RowTestNumber(row) == m_testNumber) {
            ShowDetails(&row);
            return;
        }
    ShowDetails(nullptr);
}

void CTestSelectDlg::FillBox(std::size_t level) {
    ui::CComboBox* box = Box(*this, m_levels[level].box);
    if (!box) return;
    box->ResetContent();
    const std::vector<std::string>& list = m_lists[level];
    // With nothing to offer here, the levels below have nothing either: all boxes from this one
    // down are emptied and disabled, and the cascade ends without changing the remembered values.
    if (list.empty()) {
        for (std::size_t below = level; below < m_levels.size(); ++below)
            if (ui::CWnd* w = GetDlgItem(m_levels[below].box)) {
                if (auto* b = Box(*this, m_levels[below].box)) b->ResetContent();
                w->EnableWindow(false);
            }
        return;
    }
    // A single entry leaves nothing to choose, so the box shows it but stays disabled.
    box->EnableWindow(list.size() >= 2);
    for (const std::string& text : list) box->AddString(text);
    box->Invalidate();

    int index = -1;
    if (IsSet(level)) {
        const std::string wanted = level + 1 == m_levels.size() ? tq::IntToString(m_testNumber) : m_values[level];
        // FindString matches prefixes, searching from the top. With 12 and 120 listed, a
        // remembered 12 finds 12, since the shorter value sorts first; with only 120 and 125
        // listed it finds 120.
        index = box->FindString(-1, wanted);
    }
    box->SetCurSel(index >= 0 ? index : 0);
    // The remembered value follows what the box shows, so the levels below are built from the
    // shown value even when the remembered one was only a prefix of it.
    ReadSelected(level);

    if (level + 1 < m_levels.size()) {
        // Each call goes one level deeper and ends at the test-number box, so one call refreshes
        // everything from its level down.
        BuildList(level + 1);
        FillBox(level + 1);
    }
}

void CTestSelectDlg::OnSelChange(std::size_t level) {
    const bool wait = level + 1 < m_levels.size() || WaitInTestNumberHandler();
    std::unique_ptr<ui::CWaitCursor> cursor;
    if (wait) cursor = std::make_unique<ui::CWaitCursor>();
    // The selection must be read first, because FillBox empties the box and then restores the
    // choice from the remembered value.
    ReadSelected(level);
    BuildList(level);
    FillBox(level);
}

bool CTestSelectDlg::OnInitDialog() {
    ui::CDialog::OnInitDialog();
    CenterWindow();
    ui::CWaitCursor wait;
    if (m_testNumber > 0) {
        bool found = false;
        for (std::size_t row = 0; row < RowCount() && !found; ++row) {
            if (RowTestNumber(row) != m_testNumber) continue;
            found = true;
            // The levels take the values of the remembered test's row, so the cascade leads back
            // to that test.
            for (std::size_t level = 0; level + 1 < m_levels.size(); ++level) m_values[level] = Column(row, level);
        }
        if (!found) {
            // Zero makes IsSet false for the last level, so the first remaining number gets
            // selected. The hook runs before the lists are built, so levels it clears also start
            // at their first entry.
            m_testNumber = 0;
            OnTestNumberNotFound();
        }
    }
    BuildList(0);
    FillBox(0);
    return true;
}

// --- vehicle

CDAVehTNDlg::CDAVehTNDlg(ui::CWnd* parent)
    : CTestSelectDlg(res::Dialog(IDD_VEH_TEST_SELECT),
                     {{IDC_VEH_TYPE, false}, {IDC_VEH_MAKE, false}, {IDC_VEH_MODEL, false}, {IDC_VEH_YEAR, true}},
                     IDC_VEH_TESTNO, parent) {}

CDAVehTNDlg::~CDAVehTNDlg() = default;

std::string CDAVehTNDlg::Column(std::size_t row, std::size_t level) const {
    const tq::veh::CSelection& r = *Selections[row];
    switch (level) {
    case 0: return r.GetTsttypd();
    case 1: return r.GetMaked();
    case 2: return r.GetModeld();
    // The base asks only for levels 0 to 3 here; the test number comes from RowTestNumber instead.
    default: return tq::IntToString(r.GetYear());
    }
}

int CDAVehTNDlg::RowTestNumber(std::size_t row) const { return Selections[row]->GetNumber(); }

void CDAVehTNDlg::ShowDetails(const std::size_t* row) {
    const tq::veh::CSelection* r = row ? Selections[*row].get() : nullptr;
    SetDlgItemText(IDC_VEH_IMPANG, r ? tq::IntToString(r->GetImpang()) : "");
    SetDlgItemText(IDC_VEH_CLSSPD, r ? tq::DoubleToText(r->GetClsspd()) : "");
    SetDlgItemText(IDC_VEH_BODY, r ? r->GetBody() : "");
    SetDlgItemText(IDC_VEH_VEHLEN, r ? tq::IntToString(r->GetVehlen()) : "");
    SetDlgItemText(IDC_VEH_VEHWID, r ? tq::IntToString(r->GetVehwid()) : "");
    SetDlgItemText(IDC_VEH_VEHTWT, r ? tq::DoubleToText(r->GetVehtwt()) : "");
    SetDlgItemText(IDC_VEH_VIN, r ? r->GetVin() : "");
}

// --- component

CDAComTNDlg::CDAComTNDlg(ui::CWnd* parent)
    : CTestSelectDlg(res::Dialog(IDD_COM_TEST_SELECT),
                     {{IDC_COM_TYPE, false}, {IDC_COM_PERFORMER, false}, {IDC_COM_REFERENCE, false}},
                     IDC_COM_TESTNO, parent) {}

CDAComTNDlg::~CDAComTNDlg() = default;

std::string CDAComTNDlg::Column(std::size_t row, std::size_t level) const {
    const tq::com::CSelection& r = *Selections[row];
    switch (level) {
    case 0: return r.GetTsttypd();
    case 1: return r.GetTstprfd();
    default: return r.GetTstref();
    }
}

int CDAComTNDlg::RowTestNumber(std::size_t row) const { return Selections[row]->GetNumber(); }

// Level 2 is the reference. A test sharing the chosen reference is listed even when its type
// differs from the one shown; reopening with that test remembered sets all levels from its own
// row.
bool CDAComTNDlg::CountsForTestNumbers(std::size_t row) const { return MatchesLevel(row, 2); }

// --- biomechanics

namespace {
// Exact, case-sensitive comparison with the texts that level 0 lists.
bool IsBiologicalType(const std::string& type) {
    return type == "ANIMAL" || type == "HUMAN VOLUNTEER" || type == "CADAVER";
}
}  // namespace

CDABioTNDlg::CDABioTNDlg(ui::CWnd* parent)
    : CTestSelectDlg(res::Dialog(IDD_BIO_TEST_SELECT),
                     {{IDC_BIO_OCCTYPE, false}, {IDC_BIO_CONFIG, false}, {IDC_BIO_PERFORMER, false},
                      {IDC_BIO_REFERENCE, false}},
                     IDC_BIO_TESTNO, parent) {}

CDABioTNDlg::~CDABioTNDlg() = default;

std::string CDABioTNDlg::Column(std::size_t row, std::size_t level) const {
    const tq::bio::CSelection& r = *Selections[row];
    switch (level) {
    case 0: return r.GetOcctypd();
    case 1: return r.GetTstcfnd();
    case 2: return r.GetTstprfd();
    default: return r.GetTstref();
    }
}

int CDABioTNDlg::RowTestNumber(std::size_t row) const { return Selections[row]->GetNumber(); }

void CDABioTNDlg::EmptyDetails() {
    for (int id : {IDC_BIO_IMPANG, IDC_BIO_CLSSPD, IDC_BIO_SEX, IDC_BIO_AGE, IDC_BIO_WEIGHT}) SetDlgItemText(id, "");
}

void CDABioTNDlg::ShowDetails(const std::size_t* row) {
    if (!row) {
        EmptyDetails();
        return;
    }
    const tq::bio::CSelection& r = *Selections[*row];
    SetDlgItemText(IDC_BIO_IMPANG, tq::IntToString(r.GetImpang()));
    SetDlgItemText(IDC_BIO_CLSSPD, tq::DoubleToText(r.GetClsspd()));
    SetDlgItemText(IDC_BIO_SEX, r.GetOccsexd());
    if (r.IsBiological()) {
        SetDlgItemText(IDC_BIO_AGE, tq::IntToString(r.GetOccage()));
        SetDlgItemText(IDC_BIO_WEIGHT, tq::IntToString(r.GetOccwt()));
    } else {
        // The age field doubles as the size field for rows that are not biological.
        SetDlgItemText(IDC_BIO_AGE, r.GetDumsizd());
    }
}

// Only the occupant type at level 0 changes the layout. It runs before the lower levels are
// filled, so the labels are set by the time ShowDetails writes the values.
void CDABioTNDlg::OnLevelSettled(std::size_t level) {
    if (level != 0) return;
    const std::string& type = Remembered(0);
    if (type.empty()) {
        EmptyDetails();
        return;
    }
    const bool biological = IsBiologicalType(type);
    SetDlgItemText(IDC_BIO_AGE_LABEL, biological ? "Age" : "Size");
    for (int id : {IDC_BIO_WEIGHT_LABEL, IDC_BIO_WEIGHT})
        if (ui::CWnd* w = GetDlgItem(id)) w->ShowWindow(biological ? ui::SW_SHOW : ui::SW_HIDE);
}
