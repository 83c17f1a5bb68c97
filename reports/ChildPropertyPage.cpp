/*
 * Hosts a nested property sheet inside a property page: the sub-pages gathered beforehand become
 * its tabs in OnInitDialog, and data exchange, OK and Cancel are passed on to it.
 */
#include "reports/ChildPropertyPage.h"

namespace tqres {

namespace {
constexpr int kBottomStrip = 40;  // pixels below the nested sheet
}

CChildPropertyPage::CChildPropertyPage(const ui::DialogTemplate& dialogTemplate, int initialPage)
    : ui::CPropertyPage(dialogTemplate), m_initialPage(initialPage) {}

CChildPropertyPage::~CChildPropertyPage() { m_sheet.DestroyWindow(); }

void CChildPropertyPage::DoDataExchange(ui::CDataExchange* dx) {
    ui::CPropertyPage::DoDataExchange(dx);
    // Only the active sub-page is asked to save and validate here, and only on the way out of the
    // controls.
    if (dx->m_bSaveAndValidate && m_sheet.GetPageCount() > 0)
        if (ui::CPropertyPage* active = m_sheet.GetActivePage()) active->UpdateData(true);
}

bool CChildPropertyPage::OnInitDialog() {
    ui::CPropertyPage::OnInitDialog();
    if (m_pages.empty()) return false;
    // Pages are added only while the sheet has none, so a repeated initialization does not double
    // the tabs.
    if (m_sheet.GetPageCount() == 0)
        for (ui::CPropertyPage* page : m_pages) m_sheet.AddPage(page);
    m_sheet.EnableStackedTabs(false);
    if (!m_sheet.Create(this)) return false;
    m_sheet.SetActivePage(m_initialPage);
    ui::CRect client;
    GetClientRect(&client);
    m_sheet.MoveWindow(client.left, client.top, client.Width(), client.Height() - kBottomStrip, true);
    return true;
}

void CChildPropertyPage::OnOK() {
    // The nested sheet handles OK before this page does.
    if (m_sheet.GetPageCount() > 0) m_sheet.PressButton(ui::PSBTN_OK);
    ui::CPropertyPage::OnOK();
}

void CChildPropertyPage::OnCancel() { m_sheet.DestroyWindow(); }

void CChildPropertyPage::ActivateAllPages() {
    for (int i = m_sheet.GetPageCount() - 1; i >= 0; --i) m_sheet.SetActivePage(i);
}

}  // namespace tqres
