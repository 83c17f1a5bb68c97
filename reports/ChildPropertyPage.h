// A property page that holds a property sheet of its own: the host of nested tabs. The sheet
// fills the page except a strip of 40 pixels at the bottom.
#pragma once

#include <vector>

#include "platform/ui/PropertySheet.h"

namespace tqres {

class CChildPropertyPage : public ui::CPropertyPage {
public:
    // The caption of the template is the page's tab text; `initialPage` is the nested sheet's
    // first active page.
    CChildPropertyPage(const ui::DialogTemplate& dialogTemplate, int initialPage = 0);
    ~CChildPropertyPage() override;

    // Appends a page of the nested sheet (not owned), in tab order.
    void AddSubPage(ui::CPropertyPage* page) { m_pages.push_back(page); }
    const std::vector<ui::CPropertyPage*>& GetSubPages() const { return m_pages; }
    ui::CPropertySheet& GetNestedSheet() { return m_sheet; }

    void DoDataExchange(ui::CDataExchange* dx) override;
    // Builds the nested sheet from the sub-pages; false, and no sheet, without sub-pages.
    bool OnInitDialog() override;
    // Presses OK of the nested sheet.
    void OnOK() override;
    // Destroys the nested sheet.
    void OnCancel() override;

    // Activates every page of the nested sheet from the last to the first, so that every page
    // window exists and the first page is active.
    void ActivateAllPages();

private:
    ui::CPropertySheet m_sheet;
    int m_initialPage;
    std::vector<ui::CPropertyPage*> m_pages;
};

}  // namespace tqres
