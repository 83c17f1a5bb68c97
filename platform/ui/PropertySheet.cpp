#include "platform/ui/PropertySheet.h"

#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/ui/Detail.h"
#include "platform/ui/Failures.h"

namespace ui {

using detail::Q;

// --- pages

CPropertyPage::CPropertyPage(const DialogTemplate& dialogTemplate) : CDialog(dialogTemplate) {}

CPropertyPage::~CPropertyPage() = default;

bool CPropertyPage::OnSetActive() { return true; }

bool CPropertyPage::OnKillActive() { return UpdateData(true); }

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

std::string CPropertyPage::GetTabText() const {
    const char* caption = GetTemplate().caption;
    return caption ? caption : "";
}

// --- sheets

struct CPropertySheet::Tabs {
    QPointer<QTabWidget> widget;
};

CPropertySheet::CPropertySheet() = default;

CPropertySheet::~CPropertySheet() { DestroyWindow(); }

void CPropertySheet::AddPage(CPropertyPage* page) {
    if (!page) return;
    page->m_sheet = this;
    m_pages.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
    const auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetSafeHwnd() ? GetPage(m_active) : nullptr; }

int CPropertySheet::GetActiveIndex() const { return GetSafeHwnd() ? m_active : -1; }

bool CPropertySheet::Create(CWnd* parent) {
    QWidget* host = parent ? parent->GetSafeHwnd() : nullptr;
    if (!host || GetSafeHwnd()) return false;
    // A sheet that fails part way is taken away whole: no tab without its page's place is left,
    // and no window of its own (it is held from the moment it exists).
    m_tabs = std::make_unique<Tabs>();
    try {
        auto* tabs = new QTabWidget(host);
        m_tabs->widget = tabs;
        tabs->setUsesScrollButtons(!m_stacked);
        tabs->tabBar()->setExpanding(false);
        tabs->setFocusPolicy(Qt::TabFocus);
        Attach(tabs, 0, parent);
        Fill(tabs);
    } catch (...) {
        DestroyWindow();
        throw;
    }
    return true;
}

void CPropertySheet::Fill(QTabWidget* tabs) {
    // One place per page, as large as the page's template; the sheet fits the largest.
    QSize largest(0, 0);
    for (CPropertyPage* page : m_pages) {
        const DialogTemplate& t = page->GetTemplate();
        auto* place = new QWidget;
        const detail::DialogUnits units = detail::UnitsOf(t);
        place->setMinimumSize(units.X(t.cx), units.Y(t.cy));
        largest = largest.expandedTo(place->minimumSize());
        tabs->addTab(place, Q(page->GetTabText()));
        auto holder = std::make_unique<CWnd>();
        holder->Attach(place, 0, this);
        m_holders.push_back(std::move(holder));
    }
    tabs->resize(tabs->sizeHint().expandedTo(largest));
    // Qt calls this slot while it switches tabs: nothing may escape into Qt. A failure goes back to
    // the code that changed the tab (SetActivePage), else (the user clicked a tab) is reported.
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this](int index) noexcept {
        try {
            Activated(index);
        } catch (...) {
            if (m_changing)
                m_failure = std::current_exception();
            else
                detail::ReportCurrentException();
        }
    });
    m_active = -1;
    if (!m_pages.empty()) Activated(tabs->currentIndex());
    tabs->show();
}

bool CPropertySheet::Ensure(int index) {
    CPropertyPage* page = GetPage(index);
    if (!page) return false;
    if (page->GetSafeHwnd()) return true;
    try {
        return page->Create(m_holders[static_cast<std::size_t>(index)].get());
    } catch (...) {
        // A window that failed part way is taken away, so that the next activation builds it whole.
        page->DestroyWindow();
        throw;
    }
}

void CPropertySheet::Activated(int index) {
    CPropertyPage* page = GetPage(index);
    if (!page) return;
    if (index != m_active) {
        if (CPropertyPage* previous = GetPage(m_active); previous && previous->GetSafeHwnd())
            detail::Guarded([&] { previous->OnKillActive(); });
        m_active = index;
    } else if (page->GetSafeHwnd()) {
        return;
    }
    // A page whose window could not be built is built again the next time it is activated.
    if (!Ensure(index)) return;
    detail::Guarded([&] { page->OnSetActive(); });
}

bool CPropertySheet::SetActivePage(int index) {
    if (!GetPage(index) || !m_tabs || !m_tabs->widget) return false;
    if (m_tabs->widget->currentIndex() != index) {
        struct Changing {
            bool& flag;
            const bool outer = std::exchange(flag, true);
            ~Changing() { flag = outer; }
        };
        m_failure = nullptr;
        {
            Changing changing{m_changing};
            m_tabs->widget->setCurrentIndex(index);  // reaches Activated
        }
        if (std::exception_ptr failure = std::exchange(m_failure, nullptr)) std::rethrow_exception(failure);
    } else {
        Activated(index);
    }
    return m_active == index;
}

void CPropertySheet::DestroyWindow() {
    // The pages' windows live inside the sheet's: once that has gone with its parent, so have they.
    if (m_tabs && m_tabs->widget)
        for (CPropertyPage* page : m_pages)
            if (page->GetSafeHwnd()) page->DestroyWindow();
    for (auto& holder : m_holders) holder->Detach();
    m_holders.clear();
    if (m_tabs) {
        delete m_tabs->widget.data();
        m_tabs.reset();
    }
    Detach();
    m_active = -1;
}

void CPropertySheet::PressButton(int button) {
    if (!GetSafeHwnd()) return;
    if (button == PSBTN_OK) {
        if (CPropertyPage* active = GetActivePage(); active && active->GetSafeHwnd() && !active->OnKillActive()) return;
        for (CPropertyPage* page : m_pages)
            if (page->GetSafeHwnd()) page->OnOK();
    } else if (button == PSBTN_CANCEL) {
        for (CPropertyPage* page : m_pages)
            if (page->GetSafeHwnd()) page->OnCancel();
    }
}

}  // namespace ui
