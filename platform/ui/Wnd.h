// CWnd: a window or control of the user interface. The layer builds windows over Qt widgets; this
// header carries no Qt, so the program's dialogs compile without it.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Types.h"

class QWidget;

namespace ui {

namespace detail {
class WndLink;
}

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The Qt widget this window stands on, or nullptr while it has none.
    QWidget* GetSafeHwnd() const;
    bool IsWindow() const { return GetSafeHwnd() != nullptr; }
    // The control id; 0 for a top-level window.
    int GetDlgCtrlID() const { return m_id; }
    CWnd* GetParent() const { return m_parent; }

    // The child control `id` of this window, or nullptr.
    virtual CWnd* GetDlgItem(int id) const;

    // Texts are UTF-8. A multi-line edit shows "\r\n" and "\n" as line breaks and answers "\r\n".
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    int GetWindowTextLength() const { return static_cast<int>(GetWindowText().size()); }

    // SW_HIDE, SW_SHOW, SW_SHOWNORMAL, SW_RESTORE, SW_SHOWMAXIMIZED, SW_MINIMIZE.
    bool ShowWindow(int command);
    bool IsWindowVisible() const;
    // Returns whether the window was disabled before.
    bool EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;

    // The client area (left and top 0) and the outer rectangle in screen coordinates.
    void GetClientRect(CRect* rect) const;
    void GetWindowRect(CRect* rect) const;
    void ScreenToClient(CRect* rect) const;
    void ScreenToClient(CPoint* point) const;
    void ClientToScreen(CRect* rect) const;
    void ClientToScreen(CPoint* point) const;

    // A control is placed in its parent's client coordinates, a top-level window on the screen
    // (outer rectangle). A resize made here is a resize by code, never a drag.
    void MoveWindow(int x, int y, int width, int height, bool repaint = true);
    void MoveWindow(const CRect& rect, bool repaint = true);
    bool SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    // Centres a top-level window on its owner (or `alternateOwner`), else on the screen.
    void CenterWindow(CWnd* alternateOwner = nullptr);

    // Gives this window the keyboard focus. The layer records the request, since focus cannot be
    // observed on a window that is not shown; GetFocus answers the last one.
    CWnd* SetFocus();
    static CWnd* GetFocus();

    void Invalidate(bool erase = true);
    void UpdateWindow();
    // Stops painting the window (and its children) until UnlockWindowUpdate.
    bool LockWindowUpdate();
    void UnlockWindowUpdate();

    // Takes over control `id` of `parent` (a dialog): from now on the dialog answers this object for
    // that id and the control's messages reach it.
    bool SubclassDlgItem(int id, CWnd* parent);

    // A message box owned by this window (caption: the application title when empty).
    int MessageBox(const std::string& text, const std::string& caption = {}, UINT type = MB_OK);

    // Queues `message` for this window: OnMessage runs from the event loop after the current
    // handler has returned, and not at all when this window object is gone by then.
    void PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // A message posted to this window. The default ignores it.
    virtual void OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Messages. The layer calls these; the defaults do nothing.
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnSizing(UINT edge, CRect* rect);
    virtual void OnGetMinMaxInfo(MINMAXINFO* info);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    // Called once the object stands on its control (SubclassDlgItem).
    virtual void PreSubclassWindow();
    // Called after the window this object took over is gone.
    virtual void PostNcDestroy();

    // Layer use: a window that answers objects for its controls (a dialog) hears of an object that
    // took over its control `id`, and of one that goes. The default keeps no such table.
    virtual void RegisterItem(int id, CWnd* wnd);
    virtual void UnregisterItem(int id, CWnd* wnd);

    // Layer use: binds this object to `widget` (control `id` of `parent`); nullptr detaches it.
    void Attach(QWidget* widget, int id, CWnd* parent);
    void Detach();

protected:
    // Asks the layer to pass mouse presses to OnLButtonDown.
    void WantMouseMessages();
    // Registers this object with its parent as its control GetDlgCtrlID() (after Attach).
    void RegisterWithParent();

private:
    friend class detail::WndLink;
    std::unique_ptr<detail::WndLink> m_link;
    int m_id = 0;
    CWnd* m_parent = nullptr;
    // Whether the parent answers this object for control m_id (SubclassDlgItem registered it).
    bool m_registered = false;
};

// A batch of window moves that take effect together (EndDeferWindowPos).
struct DeferredMoves;
using HDWP = DeferredMoves*;
HDWP BeginDeferWindowPos(int count);
HDWP DeferWindowPos(HDWP batch, CWnd* wnd, const CWnd* insertAfter, int x, int y, int cx, int cy,
                    UINT flags);
bool EndDeferWindowPos(HDWP batch);

// The main window of the program, or nullptr.
CWnd* AfxGetMainWnd();
void SetMainWnd(CWnd* wnd);

}  // namespace ui
