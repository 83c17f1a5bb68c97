// Property sheets and their pages: a row of tabs over one page at a time. A page is a dialog built
// from a template whose caption is the text of its tab; its window is made the first time the page
// becomes active. A sheet lives inside another window (a dialog or a page).
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

class QTabWidget;

namespace ui {

class CPropertySheet;

// Buttons of a sheet (PressButton).
constexpr int PSBTN_OK = 1;
constexpr int PSBTN_CANCEL = 2;

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(const DialogTemplate& dialogTemplate);
    ~CPropertyPage() override;

    // Each time the page becomes the active page of its sheet, once its window exists.
    virtual bool OnSetActive();
    // When another page is about to become active: the default saves the page's data.
    virtual bool OnKillActive();
    // OK and Cancel of the sheet reach every page whose window exists; the defaults do nothing
    // (a page never ends a dialog by itself).
    void OnOK() override;
    void OnCancel() override;

    // The sheet the page was added to, or nullptr.
    CPropertySheet* GetSheet() const { return m_sheet; }
    // The text of the page's tab: its template's caption.
    std::string GetTabText() const;

private:
    friend class CPropertySheet;
    CPropertySheet* m_sheet = nullptr;
};

class CPropertySheet : public CWnd {
public:
    CPropertySheet();
    ~CPropertySheet() override;

    // Appends a page (not owned) behind the others.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    // The active page, or nullptr while the sheet has no window or no pages.
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Makes page `index` active, building its window the first time.
    bool SetActivePage(int index);
    bool SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
    // Stacked tabs wrap onto further rows; without them one row scrolls with arrows.
    void EnableStackedTabs(bool stacked) { m_stacked = stacked; }

    // Builds the sheet's window as a visible child of `parent`, sized for its largest page, and
    // activates the first page.
    bool Create(CWnd* parent);
    // Destroys the sheet's window and the windows of its pages. The pages must still exist while
    // the sheet's window does.
    void DestroyWindow();
    // PSBTN_OK: OnOK of every page whose window exists, the active page's data saved first;
    // PSBTN_CANCEL: OnCancel of each of them.
    void PressButton(int button);

    struct Tabs;

private:
    void Activated(int index);
    bool Ensure(int index);

    std::vector<CPropertyPage*> m_pages;
    // The tabs, each page's place and the first page, on a sheet just made.
    void Fill(QTabWidget* tabs);
    std::vector<std::unique_ptr<CWnd>> m_holders;  // the place of each page inside its tab
    std::unique_ptr<Tabs> m_tabs;
    int m_active = -1;
    bool m_stacked = true;
    bool m_changing = false;       // SetActivePage is changing the tab
    std::exception_ptr m_failure;  // what that change failed with, for SetActivePage to throw
};

}  // namespace ui
