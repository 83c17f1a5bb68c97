/*
 * Gives a Qt widget the calls of a Win32-style window: text, show state, geometry, focus and
 * posted messages. Each CWnd owns a link object that holds the widget, filters its mouse events
 * and serves as the target of queued calls. Attach binds a widget, RegisterWithParent then enters
 * the object in its parent's table, and Detach lets the widget go without deleting it. The focus
 * and main-window pointers are shared by all objects and cleared when the object they name is
 * destroyed. Deferred moves are gathered in a batch and carried out by SetWindowPos.
 */
#include "platform/ui/Wnd.h"

#include <vector>

#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include "platform/ui/Detail.h"
#include "platform/ui/Failures.h"
#include "platform/ui/Services.h"

namespace ui {
namespace detail {

// The event filter follows the widget: it leaves the old one before the pointer changes and goes
// onto the new one if mouse messages were asked for. This lets wantMouse be called before or after
// a widget is attached.
void WndLink::setWidget(QWidget* widget) {
    if (m_widget && m_wantMouse) m_widget->removeEventFilter(this);
    m_widget = widget;
    if (m_widget && m_wantMouse) m_widget->installEventFilter(this);
}

void WndLink::wantMouse() {
    if (m_wantMouse) return;
    m_wantMouse = true;
    if (m_widget) m_widget->installEventFilter(this);
}

// A left press is consumed, so the widget's own press handling does not run. The point is relative
// to the widget and the flags are passed as 0. Qt sends the second press of a double click as
// another event type, which passes through here.
bool WndLink::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_widget && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint p = mouse->position().toPoint();
            CWnd* wnd = m_wnd;
            Guarded([&] { wnd->OnLButtonDown(0, CPoint{p.x(), p.y()}); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QMargins& KnownFrameMargins() {
    static QMargins margins;
    return margins;
}

// A window not shown yet may have no frame, so its frame and client rectangles are equal and the
// known margins are added. With margins of 8 left, right and bottom and 31 on top, a 400 by 300
// client at (100, 100) gives 416 by 339 at (92, 69).
QRect OuterRect(const QWidget* window) {
    const QRect frame = window->frameGeometry(), client = window->geometry();
    if (frame == client && !window->isVisible()) return client.marginsAdded(KnownFrameMargins());
    return frame;
}

int& CodeResizeDepth() {
    static int depth = 0;
    return depth;
}

QWidget* TopLevelOf(const CWnd* wnd) {
    if (!wnd || !wnd->GetSafeHwnd()) return nullptr;
    return wnd->GetSafeHwnd()->window();
}

}  // namespace detail

using detail::Q;
using detail::S;

namespace {
// The object SetFocus was last called on. It is not updated when the user moves the focus with
// mouse or keyboard.
CWnd* g_focus = nullptr;
CWnd* g_mainWnd = nullptr;

// The edit control works with bare line feeds. GetWindowText turns each one back into a CR LF
// pair, so text set with bare line feeds is read back with pairs.
QString ToEditText(const std::string& text) {
    QString t = Q(text);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}
}  // namespace

CWnd::CWnd() : m_link(std::make_unique<detail::WndLink>(this)) {}

CWnd::~CWnd() {
    // A dialog must not answer an object that is gone for its control. Only the parent an object
    // registered with hears of it: any other parent may be part-destroyed by now (a bar or pane
    // that is a member of its frame goes while the frame is being destroyed).
    if (m_parent && m_registered) m_parent->UnregisterItem(m_id, this);
    if (g_focus == this) g_focus = nullptr;
    if (g_mainWnd == this) g_mainWnd = nullptr;
}

QWidget* CWnd::GetSafeHwnd() const { return m_link->widget(); }

// Only stores the links; the parent's table is untouched until RegisterWithParent is called, which
// needs the id and parent set here.
void CWnd::Attach(QWidget* widget, int id, CWnd* parent) {
    m_link->setWidget(widget);
    m_id = id;
    m_parent = parent;
}

// Clearing m_registered keeps the destructor from calling the former parent. The parent's own
// table is not changed here.
void CWnd::Detach() {
    m_link->setWidget(nullptr);
    m_parent = nullptr;
    m_registered = false;
    if (g_focus == this) g_focus = nullptr;
}

void CWnd::WantMouseMessages() { m_link->wantMouse(); }

void CWnd::RegisterWithParent() {
    if (!m_parent) return;
    m_parent->RegisterItem(m_id, this);
    // A parent that keeps no table of its controls answers something else (or nothing) for the id.
    m_registered = m_parent->GetDlgItem(m_id) == this;
}

// The call is always queued, even from the same thread, so OnMessage runs from the event loop and
// not before PostMessage returns.
void CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The link lives as long as this object; Qt drops the call when the link is gone.
    QMetaObject::invokeMethod(
        m_link.get(), [this, message, wParam, lParam] { detail::Guarded([&] { OnMessage(message, wParam, lParam); }); },
        Qt::QueuedConnection);
}

void CWnd::OnMessage(UINT, WPARAM, LPARAM) {}

CWnd* CWnd::GetDlgItem(int) const { return nullptr; }

void CWnd::SetWindowText(const std::string& text) {
    QWidget* w = GetSafeHwnd();
    if (!w) return;
    // The window test comes first because a label or button without a parent is itself a window,
    // and its text is then the title. GetWindowText tests in the same order, so both use the same
    // property.
    if (w->isWindow()) {
        w->setWindowTitle(Q(text));
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(Q(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(Q(text));
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->setText(Q(text));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        plain->setPlainText(ToEditText(text));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The text of a combo box that is not editable is left as it is.
        if (combo->isEditable()) combo->setEditText(Q(text));
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(Q(text));
    } else {
        w->setWindowTitle(Q(text));
    }
}

std::string CWnd::GetWindowText() const {
    QWidget* w = GetSafeHwnd();
    if (!w) return {};
    if (w->isWindow()) return S(w->windowTitle());
    if (auto* label = qobject_cast<QLabel*>(w)) return S(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return S(button->text());
    if (auto* line = qobject_cast<QLineEdit*>(w)) return S(line->text());
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        QString t = plain->toPlainText();
        t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        return S(t);
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) return S(combo->currentText());
    if (auto* group = qobject_cast<QGroupBox*>(w)) return S(group->title());
    return S(w->windowTitle());
}

// The answer is the visibility before the command, so it is read before the switch. Commands not
// listed, SW_SHOW among them, simply show the widget.
bool CWnd::ShowWindow(int command) {
    QWidget* w = GetSafeHwnd();
    if (!w) return false;
    const bool wasVisible = IsWindowVisible();
    detail::CodeResize byCode;
    switch (command) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMAXIMIZED: w->showMaximized(); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED: w->showMinimized(); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL: w->isWindow() ? w->showNormal() : w->show(); break;
    default: w->show(); break;
    }
    return wasVisible;
}

bool CWnd::IsWindowVisible() const {
    // A control counts as visible when it would show with its window; a window when it is shown.
    QWidget* w = GetSafeHwnd();
    if (!w) return false;
    return w->isWindow() ? w->isVisible() : w->isVisibleTo(w->window());
}

bool CWnd::EnableWindow(bool enable) {
    QWidget* w = GetSafeHwnd();
    if (!w) return false;
    // Measured against the direct parent, so only the control's own state counts and a disabled
    // dialog does not make it look disabled. IsWindowEnabled, in contrast, includes the ancestors.
    const bool wasDisabled = !w->isEnabledTo(w->parentWidget() ? w->parentWidget() : w);
    w->setEnabled(enable);
    return wasDisabled;
}

bool CWnd::IsWindowEnabled() const {
    QWidget* w = GetSafeHwnd();
    return w && w->isEnabled();
}

void CWnd::GetClientRect(CRect* rect) const {
    QWidget* w = GetSafeHwnd();
    *rect = w ? CRect{0, 0, w->width(), w->height()} : CRect{};
}

void CWnd::GetWindowRect(CRect* rect) const {
    QWidget* w = GetSafeHwnd();
    if (!w) {
        *rect = {};
        return;
    }
    if (w->isWindow()) {
        // Right and bottom are computed as left plus width and top plus height, since QRect's
        // right() is one less: left 10 and width 100 give 110 here, but 109 from right().
        const QRect f = detail::OuterRect(w);
        *rect = {f.left(), f.top(), f.left() + f.width(), f.top() + f.height()};
        return;
    }
    const QPoint p = w->mapToGlobal(QPoint(0, 0));
    *rect = {p.x(), p.y(), p.x() + w->width(), p.y() + w->height()};
}

void CWnd::ScreenToClient(CPoint* point) const {
    QWidget* w = GetSafeHwnd();
    if (!w) return;
    const QPoint p = w->mapFromGlobal(QPoint(point->x, point->y));
    *point = {p.x(), p.y()};
}

// Converts two opposite corners through the point overload; without a widget the rectangle comes
// back unchanged.
void CWnd::ScreenToClient(CRect* rect) const {
    CPoint a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ScreenToClient(&a);
    ScreenToClient(&b);
    *rect = {a.x, a.y, b.x, b.y};
}

void CWnd::ClientToScreen(CPoint* point) const {
    QWidget* w = GetSafeHwnd();
    if (!w) return;
    const QPoint p = w->mapToGlobal(QPoint(point->x, point->y));
    *point = {p.x(), p.y()};
}

void CWnd::ClientToScreen(CRect* rect) const {
    CPoint a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ClientToScreen(&a);
    ClientToScreen(&b);
    *rect = {a.x, a.y, b.x, b.y};
}

void CWnd::MoveWindow(int x, int y, int width, int height, bool repaint) {
    // SWP_NOZORDER is needed because a null insertAfter would otherwise raise the window.
    SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER);
    if (repaint) Invalidate();
}

void CWnd::MoveWindow(const CRect& r, bool repaint) { MoveWindow(r.left, r.top, r.Width(), r.Height(), repaint); }

// Top-level windows take an outer rectangle in screen coordinates, children one in their parent's
// coordinates. Negative sizes become 0.
bool CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    QWidget* w = GetSafeHwnd();
    if (!w) return false;
    detail::CodeResize byCode;
    if (w->isWindow()) {
        // The outer rectangle is given; Qt sizes the client area.
        const QRect frame = detail::OuterRect(w), client = w->geometry();
        // The frame's share is taken off the requested size. An outer 416 by 339 around a client
        // of 400 by 300 leaves 16 and 39, so a request for 500 by 400 makes the client 484 by 361.
        const int extraW = frame.width() - client.width(), extraH = frame.height() - client.height();
        const QSize before = w->size();
        if (!(flags & SWP_NOSIZE)) {
            const QSize size(std::max(0, cx - extraW), std::max(0, cy - extraH));
            // Equal minimum and maximum sizes would hold a fixed-size window at its old size, so
            // the fixed size is changed before the resize.
            if (w->minimumSize() == w->maximumSize()) w->setFixedSize(size);
            w->resize(size);
        }
        if (!(flags & SWP_NOMOVE)) w->move(x, y);
        // A window that is not shown hears of its new size at once, as a shown one does through
        // its resize event (Qt holds that back until the window is shown).
        if (!w->isVisible() && w->size() != before) {
            const QSize now = w->size();
            detail::Guarded([&] { OnSize(SIZE_RESTORED, now.width(), now.height()); });
        }
    } else {
        if (!(flags & SWP_NOSIZE) && !(flags & SWP_NOMOVE))
            w->setGeometry(x, y, std::max(0, cx), std::max(0, cy));
        else if (!(flags & SWP_NOSIZE))
            w->resize(std::max(0, cx), std::max(0, cy));
        else if (!(flags & SWP_NOMOVE))
            w->move(x, y);
    }
    if (!(flags & SWP_NOZORDER) && insertAfter == nullptr) w->raise();
    if (flags & SWP_SHOWWINDOW) w->show();
    if (flags & SWP_HIDEWINDOW) w->hide();
    return true;
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    QWidget* w = GetSafeHwnd();
    if (!w) return;
    QRect area;
    QWidget* owner = alternateOwner ? alternateOwner->GetSafeHwnd() : nullptr;
    if (!owner && w->isWindow()) owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    // A hidden owner is passed over: a window is then centred on its screen and a child within its
    // parent.
    if (owner && owner->isVisible()) {
        area = owner->frameGeometry();
    } else if (!w->isWindow() && w->parentWidget()) {
        area = QRect(QPoint(0, 0), w->parentWidget()->size());
    } else {
        QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    }
    // Moving a window places its frame, so the outer size is used. In the area 1024 by 768 at the
    // origin the centre is (511, 383), and a 400 by 300 window goes to (311, 233).
    const QSize size = w->isWindow() ? detail::OuterRect(w).size() : w->size();
    detail::CodeResize byCode;
    w->move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
}

// The object is recorded even when it has no widget. The result is the object recorded before,
// which may be null or this one.
CWnd* CWnd::SetFocus() {
    CWnd* previous = g_focus;
    g_focus = this;
    if (QWidget* w = GetSafeHwnd()) w->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus() { return g_focus; }

void CWnd::Invalidate(bool) {
    if (QWidget* w = GetSafeHwnd()) w->update();
}

// This is a switch and not a counter: after two locks, a single UnlockWindowUpdate turns painting
// on again.
bool CWnd::LockWindowUpdate() {
    QWidget* w = GetSafeHwnd();
    if (!w) return false;
    w->setUpdatesEnabled(false);
    return true;
}

void CWnd::UnlockWindowUpdate() {
    if (QWidget* w = GetSafeHwnd()) w->setUpdatesEnabled(true);
}

// Paints before returning, while Invalidate only schedules a paint that Qt may merge with others.
void CWnd::UpdateWindow() {
    if (QWidget* w = GetSafeHwnd()) w->repaint();
}

bool CWnd::SubclassDlgItem(int id, CWnd* parent) {
    if (!parent) return false;
    CWnd* existing = parent->GetDlgItem(id);
    if (!existing || !existing->GetSafeHwnd()) return false;
    QWidget* widget = existing->GetSafeHwnd();
    // The earlier object lets go first, so two objects do not serve one widget. Registration then
    // offers this object under the same id, and PreSubclassWindow runs last, when widget, id and
    // parent are all in place.
    if (existing != this) existing->Detach();
    Attach(widget, id, parent);
    RegisterWithParent();
    PreSubclassWindow();
    return true;
}

int CWnd::MessageBox(const std::string& text, const std::string& caption, UINT type) {
    return CurrentDesktop().MessageBox(this, text, caption.empty() ? AfxGetAppName() : caption, type);
}

void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnSizing(UINT, CRect*) {}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {}
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}
void CWnd::RegisterItem(int, CWnd*) {}
void CWnd::UnregisterItem(int, CWnd*) {}

CWnd* AfxGetMainWnd() { return g_mainWnd; }
void SetMainWnd(CWnd* wnd) { g_mainWnd = wnd; }

}  // namespace ui

namespace ui {

// The windows are kept as plain pointers, so each must stay alive until EndDeferWindowPos has run.
struct DeferredMoves {
    struct Move {
        CWnd* wnd;
        const CWnd* after;
        int x, y, cx, cy;
        UINT flags;
    };
    std::vector<Move> moves;
};

// The count only reserves room: more moves may be added, and a negative count reserves none. The
// batch lives until EndDeferWindowPos deletes it.
HDWP BeginDeferWindowPos(int count) {
    auto* batch = new DeferredMoves;
    batch->moves.reserve(count > 0 ? count : 0);
    return batch;
}

HDWP DeferWindowPos(HDWP batch, CWnd* wnd, const CWnd* insertAfter, int x, int y, int cx, int cy,
                    UINT flags) {
    if (!batch) return nullptr;
    // A null window adds nothing but the batch is still returned, so a chain of calls can go on.
    if (wnd) batch->moves.push_back({wnd, insertAfter, x, y, cx, cy, flags});
    return batch;
}

bool EndDeferWindowPos(HDWP batch) {
    if (!batch) return false;
    // Every move takes effect together: painting waits until the last one is done.
    QWidget* top = nullptr;
    for (const auto& m : batch->moves)
        if (!top) top = detail::TopLevelOf(m.wnd);
    // Painting is suspended only for the top-level window of the first move that has one, and
    // switched back on only if it was on before.
    const bool updates = top && top->updatesEnabled();
    if (updates) top->setUpdatesEnabled(false);
    // Moves run in the order they were added, so the later of two full moves of one window decides
    // its place.
    for (const auto& m : batch->moves) m.wnd->SetWindowPos(m.after, m.x, m.y, m.cx, m.cy, m.flags);
    if (updates) top->setUpdatesEnabled(true);
    delete batch;
    return true;
}

}  // namespace ui
