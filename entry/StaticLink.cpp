/*
 * Turns static controls into clickable links and into pictures with a see-through colour. Both set
 * themselves up in PreSubclassWindow, after the base class has run. A click on a link picks its
 * target, opens it through the shell and recolours the link only when that succeeded.
 */
#include "entry/StaticLink.h"

#include "platform/ui/Services.h"
#include "res/Strings.h"

CStaticLink::CStaticLink(bool deleteOnDestroy) : m_deleteOnDestroy(deleteOnDestroy) {}

CStaticLink::~CStaticLink() = default;

void CStaticLink::PreSubclassWindow() {
    ui::CStatic::PreSubclassWindow();
    if (IsTextStatic()) {
        SetUnderline(true);
        SetTextColor(m_color);
    }
    SetHandCursor(true);
    // The whole static takes mouse clicks.
    WantMouseMessages();
}

void CStaticLink::PostNcDestroy() {
    // Only an object made with new may set the flag, and nothing may touch the object after this.
    if (m_deleteOnDestroy) delete this;
}

void CStaticLink::OnLButtonDown(ui::UINT, ui::CPoint) {
    std::string target = m_link;
    if (target.empty() && !res::LoadString(static_cast<unsigned>(GetDlgCtrlID()), target))
        target = GetWindowText();
    const ui::ShellOpenResult opened = ui::ShellOpen(target);
    if (opened.ok) {
        m_color = kVisited;
        if (IsTextStatic()) SetTextColor(m_color);
        Invalidate();
        return;
    }
    ui::AfxMessageBox(opened.error, ui::MB_OK | ui::MB_ICONINFORMATION);
    ui::MessageBeep();
}

CTransparentImage::~CTransparentImage() = default;

void CTransparentImage::PreSubclassWindow() {
    ui::CStatic::PreSubclassWindow();
    if (HasBitmap()) SetTransparentColor(kTransparent);
}
