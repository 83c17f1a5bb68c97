/*
 * Implements a program's main window on Qt, with its menu, toolbars, status bar, splitter and help
 * window. A command from the menu, an accelerator, a button or PostCommand ends in
 * CFrameWnd::OnCmdMsg, which asks the active view, then the frame, then the application; update
 * queries take the same route and decide what is enabled or checked. LoadFrame has to succeed
 * first, because the bars and the splitter are refused without the frame's window. Two
 * application-wide event filters feed the accelerators and the idle pass, which refreshes toolbar
 * buttons and lock indicators. Teardown cuts the filters and connections before the window goes.
 */
#include "platform/ui/Frame.h"

#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QResizeEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/ui/App.h"
#include "platform/ui/Detail.h"
#include "platform/ui/Failures.h"
#include "platform/ui/View.h"

namespace ui {

using detail::Q;
using detail::S;

// ---------------------------------------------------------------------------------------------
// Lock keys.

namespace {

// Shared by the whole program and built on first use, so it can be set before other statics exist.
// An empty function means the LEDs are read instead.
KeyLockSource& LockSource() {
    static KeyLockSource source;
    return source;
}

// The kernel's keyboard LEDs (/sys/class/leds/<device>::capslock): on when any says so, unknown
// when there are none to read.
KeyLockState LedState(KeyLock key) {
    const char* suffix = key == KeyLock::Caps ? "::capslock" : key == KeyLock::Num ? "::numlock" : "::scrolllock";
    std::error_code ec;
    bool seen = false;
    // With the error code passed in, a directory that cannot be opened yields an end iterator
    // instead of an exception; the loop is skipped and the answer is Unknown.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/leds", ec)) {
        const std::string name = entry.path().filename().string();
        // The length test comes first because the subtraction is unsigned: a 4-letter name against
        // the 9 letters of "::numlock" would wrap to a huge position, and compare would throw.
        if (name.size() < std::strlen(suffix) || name.compare(name.size() - std::strlen(suffix), std::string::npos, suffix) != 0)
            continue;
        std::ifstream in(entry.path() / "brightness");
        int value = 0;
        // An LED that cannot be read does not count as seen, so it cannot turn Unknown into Off.
        if (!(in >> value)) continue;
        seen = true;
        if (value > 0) return KeyLockState::On;
    }
    return seen ? KeyLockState::Off : KeyLockState::Unknown;
}

// Splits a command's string at the first line break: "Opens a file\nOpen" gives the prompt "Opens
// a file" and the tooltip "Open". Without a break the whole string is the prompt and the tooltip
// is empty.
std::string PromptPart(const std::string& text, bool tooltip) {
    const size_t nl = text.find('\n');
    if (tooltip) return nl == std::string::npos ? std::string() : text.substr(nl + 1);
    return text.substr(0, nl);
}

}  // namespace

void SetKeyLockSource(KeyLockSource source) { LockSource() = std::move(source); }

KeyLockState QueryKeyLock(KeyLock key) {
    if (LockSource()) return LockSource()(key);
    return LedState(key);
}

// ---------------------------------------------------------------------------------------------
// The frame's widget and its state.

namespace {

// Passes the window's close and resize events on to the frame. After Forget it holds no frame, so
// events that arrive while the widget is hidden or deleted reach nobody.
class FrameWidget final : public QMainWindow {
public:
    explicit FrameWidget(CFrameWnd* frame) : m_frame(frame) {}
    void Forget() { m_frame = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override {
        // Qt is refused the close each time, so the window goes away only if OnClose decides so,
        // by way of DestroyWindow. An override that asks the user can simply return to keep the
        // window open.
        event->ignore();
        if (!m_frame) return;
        // A local copy, since OnClose normally leads to Forget, which clears m_frame while this
        // handler still runs.
        CFrameWnd* frame = m_frame;
        detail::Guarded([&] { frame->OnClose(); });
    }
    void resizeEvent(QResizeEvent* event) override {
        QMainWindow::resizeEvent(event);
        if (!m_frame) return;
        CFrameWnd* frame = m_frame;
        detail::Guarded([&] { frame->OnSize(isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED, width(), height()); });
    }

private:
    CFrameWnd* m_frame;
};

// Keys of the frame's window: the splitter while it tracks, then the accelerators. Mouse presses
// end a keyboard move of the splitter.
// Asks for the idle pass after each event that can change what the update handlers answer: every
// event but those that come by themselves while nothing happens (Qt's own timers, such as a
// caret's blink or the pass's own, painting, and the bookkeeping of objects made and deleted,
// such as a finished animation's). An idle program so runs no pass at all.
class IdleWatch final : public QObject {
public:
    explicit IdleWatch(QTimer& pass) : m_pass(pass) {}
    // While the pass runs: what it changes itself (a button's state) asks for no pass of its own.
    bool passing = false;

    bool eventFilter(QObject*, QEvent* event) override {
        // The result is false on each path: the watch observes events of the whole application and
        // consumes none.
        if (passing) return false;
        switch (event->type()) {
        case QEvent::Timer:
        case QEvent::ZeroTimerEvent:
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
        case QEvent::ChildRemoved:
        case QEvent::DeferredDelete: break;
        default:
            // A burst of events shares one pass: the timer is started by the first of them and
            // left alone until it fires.
            if (!m_pass.isActive()) m_pass.start();
        }
        return false;
    }

private:
    QTimer& m_pass;
};

// Installed on the application, so it sees a key before the focused widget does. While the
// splitter tracks, it gets the keys and accelerators are not tried; otherwise letters, digits and
// function keys are looked up as accelerators, and a key that is not used goes on to its widget.
class KeyFilter final : public QObject {
public:
    KeyFilter(CFrameWnd* frame, QWidget* window) : m_frame(frame), m_window(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_window || (event->type() != QEvent::KeyPress && event->type() != QEvent::MouseButtonPress))
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Dialogs and other top-level windows keep their keys. The same press also passes here
        // addressed to the QWindow, which is no QWidget, so the cast drops it and the key is not
        // handled twice.
        if (!widget || widget->window() != m_window) return false;
        CSplitterWnd* splitter = m_frame->GetSplitter();
        if (event->type() == QEvent::MouseButtonPress) {
            // Return makes TrackKey keep the bar where it is. The press itself is not consumed and
            // still reaches the widget under the pointer.
            if (splitter && splitter->IsTracking()) splitter->TrackKey(Qt::Key_Return, false);
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (splitter && splitter->IsTracking()) {
            bool used = false;
            detail::Guarded([&] { used = splitter->TrackKey(key->key(), key->modifiers() & Qt::ControlModifier); });
            return used;
        }
        UINT vk = 0;
        const int k = key->key();
        // Qt's key codes are turned into the virtual keys of the accelerator table by offset: F3
        // is Key_F1 + 2 and so becomes VK_F1 + 2. Other keys, such as Delete or Tab, leave vk at 0
        // and go on to the widget.
        if (k >= Qt::Key_A && k <= Qt::Key_Z) vk = UINT('A' + (k - Qt::Key_A));
        else if (k >= Qt::Key_0 && k <= Qt::Key_9) vk = UINT('0' + (k - Qt::Key_0));
        else if (k >= Qt::Key_F1 && k <= Qt::Key_F24) vk = VK_F1 + UINT(k - Qt::Key_F1);
        if (!vk) return false;
        // Other Qt modifiers, such as the keypad flag, are dropped, so a digit typed on the keypad
        // matches the same entry as one from the main row.
        unsigned mods = 0;
        if (key->modifiers() & Qt::ShiftModifier) mods |= FSHIFT;
        if (key->modifiers() & Qt::ControlModifier) mods |= FCONTROL;
        if (key->modifiers() & Qt::AltModifier) mods |= FALT;
        bool used = false;
        // The command may end the frame, and DestroyWindow then deletes this very filter. From
        // here on only locals are used, no members.
        CFrameWnd* frame = m_frame;
        detail::Guarded([&] { used = frame->TranslateAccelerator(vk, mods); });
        return used;
    }

private:
    CFrameWnd* m_frame;
    QPointer<QWidget> m_window;
};

}  // namespace

// Widgets sit in QPointers because their Qt parents may delete them first; the pointer then reads
// null instead of dangling. The actions and popups are plain pointers owned by the menus, valid as
// long as the window is.
struct CFrameWnd::Impl {
    QPointer<FrameWidget> widget;
    QPointer<QToolBar> rebar;
    std::map<UINT, QAction*> actions;
    std::vector<QMenu*> popups;  // top-level popups in order
    std::unique_ptr<KeyFilter> keys;
    QTimer idle;  // single shot: the idle pass, due once the events before it are handled
    std::unique_ptr<IdleWatch> idleWatch;
    QMetaObject::Connection focus;
};

CFrameWnd::CFrameWnd() : m_impl(std::make_unique<Impl>()) {}

CFrameWnd::~CFrameWnd() {
    // The filters come off the application first, so that no event caused by the teardown below is
    // still sent through them.
    if (m_impl->keys) qApp->removeEventFilter(m_impl->keys.get());
    if (m_impl->idleWatch) qApp->removeEventFilter(m_impl->idleWatch.get());
    QObject::disconnect(m_impl->focus);
    m_impl->idle.stop();
    // The bars, the splitter and the views are gone by now (members of the program's frame): what
    // the window's widgets still hear while they are deleted must not reach them.
    m_toolBar = nullptr;
    m_statusBar = nullptr;
    m_splitter = nullptr;
    m_activeView = nullptr;
    // After DestroyWindow the widget may still be waiting for its deferred deletion. Deleting it
    // directly is fine for Qt, which discards an object's pending events with it.
    if (m_impl->widget) {
        m_impl->widget->Forget();
        delete m_impl->widget.data();
    }
    Detach();
}

// Creates the window, menu and client, and returns false without a QApplication or when a window
// already exists. The window is attached before OnCreate runs, because the bars and the splitter
// created there ask the frame for it.
bool CFrameWnd::LoadFrame(const FrameResources& resources, const std::string& title) {
    if (!QApplication::instance() || m_impl->widget) return false;
    m_resources = resources;
    m_accelerators.assign(resources.accelerators.begin(), resources.accelerators.end());
    auto* w = new FrameWidget(this);
    // The frame decides when the widget dies, in DestroyWindow, the destructor or the failure path
    // below, so Qt must not delete it on close.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setWindowTitle(Q(title));
    if (resources.icon) w->setWindowIcon(QIcon(Q(resources.icon)));
    // A first size: the screen's work area, as the window has once it is shown maximised.
    if (QScreen* screen = QGuiApplication::primaryScreen()) w->resize(screen->availableGeometry().size());
    m_impl->widget = w;
    Attach(w, 0, nullptr);
    BuildMenu();
    // An OnCreate that throws never assigns the result, so it stays -1 and counts as a failure.
    int result = -1;
    detail::Guarded([&] { result = OnCreate(); });
    if (result == -1) {
        // The same order as in the other teardown paths: the widget forgets the frame and the
        // frame lets go of the handle before the delete, which itself can send events.
        w->Forget();
        Detach();
        delete w;
        return false;
    }
    m_impl->keys = std::make_unique<KeyFilter>(this, w);
    qApp->installEventFilter(m_impl->keys.get());
    // The signal also comes from the window system's activation, outside any event.
    m_impl->focus = QObject::connect(qApp, &QApplication::focusChanged, w, [this](QWidget*, QWidget* now) {
        // The new widget is null when focus leaves the program. The active view is then kept, and
        // commands still go to the pane last used.
        if (now) detail::Guarded([&] { ViewFocused(now); });
    });
    // The pass runs when the events that came are handled, not on a clock: what its update
    // handlers answer changes only through what the program handles.
    m_impl->idle.setSingleShot(true);
    m_impl->idle.setInterval(0);
    QObject::connect(&m_impl->idle, &QTimer::timeout, w, [this] {
        // As in a modal loop the program is not idle: a running dialog may be using what the
        // update handlers gather. The modal's end is an event too, after which the pass runs.
        if (CDialog::ActiveModal() || QApplication::activeModalWidget()) return;
        // The catch below makes sure the flag is cleared again; left set, it would make the watch
        // ignore events from then on and no further pass would be asked for.
        if (m_impl->idleWatch) m_impl->idleWatch->passing = true;
        try {
            OnIdle();
        } catch (...) {
            detail::ReportRecurringFailure(detail::Recurring::IdleUpdate);
        }
        // Tested again because a handler run by the pass may have ended the frame, and
        // DestroyWindow resets the watch.
        if (m_impl->idleWatch) m_impl->idleWatch->passing = false;
    });
    m_impl->idleWatch = std::make_unique<IdleWatch>(m_impl->idle);
    qApp->installEventFilter(m_impl->idleWatch.get());
    // The first pass is asked for by hand, so the toolbar gets its state without waiting for an
    // event.
    m_impl->idle.start();
    return true;
}

// Usually called from inside the widget's own closeEvent, which is why the widget is hidden now
// and deleted later from the event loop. Filters and connections go first, so that hiding the
// window starts no accelerator, idle pass or view change.
void CFrameWnd::DestroyWindow() {
    m_impl->idle.stop();
    if (m_impl->idleWatch) {
        qApp->removeEventFilter(m_impl->idleWatch.get());
        m_impl->idleWatch.reset();
    }
    if (m_impl->keys) {
        qApp->removeEventFilter(m_impl->keys.get());
        m_impl->keys.reset();
    }
    QObject::disconnect(m_impl->focus);
    // The help browser is a window without a parent, so it would stay open when the frame goes.
    if (m_help && m_help->GetSafeHwnd()) m_help->GetSafeHwnd()->close();
    if (m_impl->widget) {
        FrameWidget* w = m_impl->widget.data();
        w->Forget();
        w->hide();
        Detach();
        w->deleteLater();
    }
    // The program ends with its main window.
    if (AfxGetMainWnd() == this) {
        SetMainWnd(nullptr);
        QCoreApplication::quit();
    }
}

bool CFrameWnd::OnCreateClient() { return true; }

// The result follows LoadFrame's rule: -1 abandons the window, other values let it live. An
// override that creates bars can call this one for the client.
int CFrameWnd::OnCreate() { return OnCreateClient() ? 0 : -1; }

void CFrameWnd::OnClose() { DestroyWindow(); }

void CFrameWnd::BuildMenu() {
    QMenuBar* bar = m_impl->widget->menuBar();
    // The menu table is flat: Popup opens a level and End closes it, and the stack holds the open
    // levels. Popup File, Item Open, Popup Recent, Item A, End, End puts A in Recent and Recent in
    // File. An item or separator outside a popup is skipped, as is a surplus End.
    std::vector<QMenu*> stack;
    for (const MenuEntry& e : m_resources.menu) {
        switch (e.kind) {
        case MenuKind::Popup: {
            QMenu* menu = stack.empty() ? bar->addMenu(Q(e.text ? e.text : "")) : stack.back()->addMenu(Q(e.text ? e.text : ""));
            if (stack.empty()) m_impl->popups.push_back(menu);
            // Item states are worked out just before the menu shows, so the idle pass need not
            // touch menus. Between showings they may be stale; UpdateMenu refreshes them on
            // request.
            QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
                detail::Guarded([&] {
                    for (QAction* a : menu->actions()) {
                        if (a->isSeparator() || a->menu()) continue;
                        const CCmdUI state = QueryCommand(UINT(a->data().toUInt()));
                        a->setEnabled(state.enabled);
                        // A negative check value means the item has no check mark, 0 is unchecked
                        // and above 0 checked. The action is made checkable first, since a check
                        // has no effect without that. Setting the check does not emit triggered,
                        // so the refresh runs no command.
                        a->setCheckable(state.checked >= 0);
                        if (state.checked >= 0) a->setChecked(state.checked > 0);
                    }
                });
            });
            QObject::connect(menu, &QMenu::hovered, menu, [this](QAction* a) {
                if (!a->isSeparator() && !a->menu()) ShowPrompt(UINT(a->data().toUInt()));
            });
            QObject::connect(menu, &QMenu::aboutToHide, menu, [this] {
                if (m_statusBar) m_statusBar->ShowIdleMessage();
            });
            stack.push_back(menu);
            break;
        }
        case MenuKind::End:
            if (!stack.empty()) stack.pop_back();
            break;
        case MenuKind::Separator:
            if (!stack.empty()) stack.back()->addSeparator();
            break;
        case MenuKind::Item: {
            if (stack.empty()) break;
            QAction* a = stack.back()->addAction(Q(e.text ? e.text : ""));
            a->setData(QVariant::fromValue(uint(e.id)));
            const UINT id = e.id;
            // Choosing a checkable item flips its mark in Qt right away; the next refresh sets it
            // again from what the update handler answers.
            QObject::connect(a, &QAction::triggered, a, [this, id] { RunCommand(id); });
            // If an id appears twice in the table, the later item is the one the IsMenuItem and
            // GetMenuItemText queries see.
            m_impl->actions[id] = a;
            break;
        }
        }
    }
}

// Sends the signal that an opening menu would send, so the same refresh runs without showing
// anything. findChildren searches recursively, which covers submenus at any depth.
void CFrameWnd::UpdateMenu() {
    for (QMenu* top : m_impl->popups) {
        emit top->aboutToShow();
        for (QMenu* sub : top->findChildren<QMenu*>()) emit sub->aboutToShow();
    }
}

bool CFrameWnd::HasMenuItem(UINT id) const { return m_impl->actions.count(id) != 0; }

std::string CFrameWnd::GetMenuItemText(UINT id) const {
    const auto it = m_impl->actions.find(id);
    return it == m_impl->actions.end() ? std::string() : S(it->second->text());
}

bool CFrameWnd::IsMenuItemEnabled(UINT id) const {
    const auto it = m_impl->actions.find(id);
    return it != m_impl->actions.end() && it->second->isEnabled();
}

bool CFrameWnd::IsMenuItemChecked(UINT id) const {
    const auto it = m_impl->actions.find(id);
    return it != m_impl->actions.end() && it->second->isChecked();
}

std::vector<std::string> CFrameWnd::GetMenuTitles() const {
    std::vector<std::string> titles;
    for (QMenu* m : m_impl->popups) titles.push_back(S(m->title()));
    return titles;
}

std::vector<std::string> CFrameWnd::GetPopupItemTexts(int index) const {
    std::vector<std::string> texts;
    if (index < 0 || index >= int(m_impl->popups.size())) return texts;
    for (QAction* a : m_impl->popups[index]->actions())
        texts.push_back(a->isSeparator() ? std::string() : a->menu() ? S(a->menu()->title()) : S(a->text()));
    return texts;
}

// Goes down into submenus, adding nothing for the submenu entry itself, and gives 0 for a
// separator. GetPopupItemTexts does not go down, so the lists match by position only in a popup
// without submenus: Open, Recent with A and B, Exit gives 3 texts but 4 ids.
std::vector<UINT> CFrameWnd::GetPopupItemIds(int index) const {
    std::vector<UINT> ids;
    if (index < 0 || index >= int(m_impl->popups.size())) return ids;
    // A std::function, because a plain lambda cannot call itself by name.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu()) walk(a->menu());
            else ids.push_back(a->isSeparator() ? 0 : UINT(a->data().toUInt()));
        }
    };
    walk(m_impl->popups[index]);
    return ids;
}

// ---- routing --------------------------------------------------------------------------------

void CFrameWnd::MapCommand(UINT id, std::function<void()> handler) { m_commands[id] = std::move(handler); }
// A later mapping of the same id replaces the earlier one. Mapped handlers are looked up before
// the frame's built-in commands, so a program can override, for instance, the help command.
void CFrameWnd::MapUpdate(UINT id, std::function<void(CCmdUI&)> update) { m_updates[id] = std::move(update); }

// The first receiver that returns true ends the search. A view can therefore take over an id that
// the frame or the application also knows, as long as it is the active one.
bool CFrameWnd::OnCmdMsg(UINT id) {
    if (m_activeView && m_activeView->OnCommand(id)) return true;
    if (OnFrameCommand(id)) return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCommand(id);
}

// Keep this order equal to OnCmdMsg's, so that the receiver that would run a command is also the
// one that says whether it is enabled. Views and the application answer just enabled or not; a
// check mark can come only from the frame's update.
bool CFrameWnd::OnUpdateCmdMsg(CCmdUI& state) {
    if (m_activeView) {
        bool enabled = false;
        if (m_activeView->OnUpdateCommand(state.m_nID, &enabled)) {
            state.Enable(enabled);
            return true;
        }
    }
    if (OnFrameUpdate(state)) return true;
    if (CWinApp* app = AfxGetApp()) {
        bool enabled = false;
        if (app->OnUpdateCommand(state.m_nID, &enabled)) {
            state.Enable(enabled);
            return true;
        }
    }
    return false;
}

bool CFrameWnd::OnFrameCommand(UINT id) {
    const auto it = m_commands.find(id);
    if (it != m_commands.end() && it->second) {
        // A copy, because the handler may map the same id anew, which would destroy the stored
        // function while it runs.
        const auto handler = it->second;
        handler();
        return true;
    }
    switch (id) {
    case cmd::ViewToolbar:
        if (!m_toolBar) return false;
        ShowControlBar(m_toolBar, !m_toolBar->IsBarVisible());
        return true;
    case cmd::ViewStatusBar:
        if (!m_statusBar) return false;
        ShowControlBar(m_statusBar, !m_statusBar->IsBarVisible());
        return true;
    case cmd::WindowSplit:
        // With no splitter, or fewer than two panes, this is false and the id goes on to the
        // application.
        return m_splitter && m_splitter->DoKeyboardSplit();
    case cmd::NextPane:
    case cmd::PrevPane:
        if (!m_splitter) return false;
        ActivateNextPane(id == cmd::PrevPane);
        return true;
    case cmd::HelpIndex:
    case cmd::Help:
    case cmd::ContextHelp:
        ShowHelp();
        return true;
    case cmd::AppExit:
        // Goes through close, so leaving by command and by the window's close button both end in
        // OnClose.
        if (QWidget* w = GetSafeHwnd()) w->close();
        return true;
    default:
        return false;
    }
}

// Looks for an update handler first, then for a mapped command, then among the built-in ids. A
// command mapped without an update handler is simply enabled.
bool CFrameWnd::OnFrameUpdate(CCmdUI& state) {
    const auto up = m_updates.find(state.m_nID);
    if (up != m_updates.end() && up->second) {
        // Enabled beforehand, so a handler that only sets a check mark leaves its command usable.
        state.Enable(true);
        up->second(state);
        return true;
    }
    if (m_commands.count(state.m_nID)) {
        state.Enable(true);
        return true;
    }
    switch (state.m_nID) {
    case cmd::ViewToolbar:
        state.Enable(m_toolBar != nullptr);
        state.SetCheck(m_toolBar && m_toolBar->IsBarVisible() ? 1 : 0);
        return true;
    case cmd::ViewStatusBar:
        state.Enable(m_statusBar != nullptr);
        state.SetCheck(m_statusBar && m_statusBar->IsBarVisible() ? 1 : 0);
        return true;
    case cmd::WindowSplit:
        state.Enable(m_splitter != nullptr);
        return true;
    case cmd::NextPane:
    case cmd::PrevPane:
        state.Enable(m_splitter != nullptr);
        return true;
    case cmd::HelpIndex:
    case cmd::Help:
    case cmd::ContextHelp:
        state.Enable(!m_resources.helpPage.empty());
        return true;
    case cmd::AppExit:
        state.Enable(true);
        return true;
    default:
        return false;
    }
}

CCmdUI CFrameWnd::QueryCommand(UINT id) {
    CCmdUI state;
    state.m_nID = id;
    // A command that nobody answers for is disabled, so a menu item without a handler appears
    // grey.
    if (!OnUpdateCmdMsg(state)) state.Enable(false);
    return state;
}

// Asks the update route first and refuses a disabled command. RunCommand and PostCommand make no
// such check; menu actions can go straight to RunCommand because Qt does not trigger a disabled
// action.
bool CFrameWnd::SendCommand(UINT id) {
    if (!QueryCommand(id).enabled) return false;
    return RunCommand(id);
}

bool CFrameWnd::RunCommand(UINT id) {
    bool handled = false;
    // The name is handed over as a function, so its text is built only if it is asked for. If the
    // handler throws, handled keeps its false.
    detail::GuardedCommand([&] { return GetCommandName(id); }, [&] { handled = OnCmdMsg(id); });
    return handled;
}

// Runs the command from the event loop, after the current handler has returned. The widget is the
// call's context, so Qt drops the call if the widget is deleted first. The caller does not learn
// whether anyone handled it.
void CFrameWnd::PostCommand(UINT id) {
    QWidget* w = GetSafeHwnd();
    if (!w) return;
    QPointer<QWidget> guard(w);
    QMetaObject::invokeMethod(
        w, [this, guard, id] {
            if (guard && m_impl->widget) RunCommand(id);
        },
        Qt::QueuedConnection);
}

// The first entry with the same key and exactly the same modifiers wins: an entry for Ctrl+S does
// not fire on Ctrl+Shift+S. Other flags in the table's modifiers are masked off before comparing.
// True tells KeyFilter to consume the key, which also happens for a disabled command, so the key
// is not typed into the focused widget.
bool CFrameWnd::TranslateAccelerator(UINT key, unsigned modifiers) {
    for (const Accelerator& a : m_accelerators) {
        if (a.key != key || (a.modifiers & (FSHIFT | FCONTROL | FALT)) != modifiers) continue;
        // A command whose item is disabled is not given, as its menu item could not be chosen.
        if (!QueryCommand(a.id).enabled) return true;
        RunCommand(a.id);
        return true;
    }
    return false;
}

// Runs often, after nearly any burst of events, so update handlers should be cheap. Each button's
// state comes through the same routing as the menu's.
void CFrameWnd::OnIdle() {
    if (m_toolBar)
        for (UINT id : m_toolBar->GetButtonIds()) m_toolBar->SetButtonState(id, QueryCommand(id));
    if (m_statusBar) m_statusBar->UpdateIndicators();
}

std::string CFrameWnd::GetPrompt(UINT id) const {
    return m_resources.strings ? PromptPart(m_resources.strings(id), false) : std::string();
}

// Builds a readable name from the menu path. With popup "&File" and item "Save
// &As...\tCtrl+Shift+S" it returns "File > Save As". The first item with the id counts; an id that
// is in no menu falls back to its tooltip, which may be empty.
std::string CFrameWnd::GetCommandName(UINT id) const {
    // A menu text without its mnemonic marks, its accelerator and a trailing ellipsis.
    const auto plain = [](const char* text) {
        std::string out;
        for (const char* c = text ? text : ""; *c && *c != '\t'; ++c) {
            // A single mark is dropped, while a doubled one stands for a real ampersand: "R&&D"
            // becomes "R&D". A mark at the very end compares with the terminator and is dropped
            // too.
            if (*c == '&' && c[1] != '&') continue;
            if (*c == '&') ++c;
            out += *c;
        }
        while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
        return out;
    };
    std::vector<std::string> popups;
    for (const MenuEntry& e : m_resources.menu) {
        // The list holds the popups open at this point of the table, so it is the path to the item
        // when the id is found.
        if (e.kind == MenuKind::Popup) popups.push_back(plain(e.text));
        else if (e.kind == MenuKind::End && !popups.empty()) popups.pop_back();
        else if (e.kind == MenuKind::Item && e.id == id) {
            std::string name;
            for (const std::string& p : popups) name += p + " > ";
            return name + plain(e.text);
        }
    }
    return GetToolTipOfCommand(id);
}

std::string CFrameWnd::GetToolTipOfCommand(UINT id) const {
    return m_resources.strings ? PromptPart(m_resources.strings(id), true) : std::string();
}

void CFrameWnd::ShowPrompt(UINT id) {
    // A command without a prompt gives an empty text, for which the status bar shows its idle
    // message.
    if (m_statusBar) m_statusBar->SetMessage(GetPrompt(id));
}

// ---- bars and panes -------------------------------------------------------------------------

void CFrameWnd::ShowControlBar(CControlBar* bar, bool show) {
    if (bar) bar->ShowBar(show);
}

void CFrameWnd::GetClientAreaRect(CRect* rect) const {
    // The rectangle starts at 0, 0 in each case. It is the client widget's size once there is one,
    // an estimate from the frame before that, and empty without a window.
    QWidget* c = m_impl->widget ? m_impl->widget->centralWidget() : nullptr;
    if (c) *rect = {0, 0, c->width(), c->height()};
    else if (m_impl->widget) {
        // Before the client exists: the frame's inner area below the menu.
        const int menu = m_impl->widget->menuBar() ? m_impl->widget->menuBar()->sizeHint().height() : 0;
        *rect = {0, 0, m_impl->widget->width(), std::max(0, m_impl->widget->height() - menu)};
    } else *rect = {};
}

void CFrameWnd::SetActiveView(CView* view, bool focus) {
    // Set before the focus moves, so commands find the new view even if it cannot take the focus.
    // The view is not owned here.
    m_activeView = view;
    if (view && focus) view->SetFocus();
}

// Collects the panes row by row and moves one on, wrapping at the ends. If the active view is in
// no pane, either direction goes to the first.
void CFrameWnd::ActivateNextPane(bool previous) {
    if (!m_splitter) return;
    std::vector<CView*> panes;
    for (int r = 0; r < m_splitter->GetRowCount(); ++r)
        for (int c = 0; c < m_splitter->GetColumnCount(); ++c)
            if (CView* v = m_splitter->GetPane(r, c)) panes.push_back(v);
    if (panes.empty()) return;
    const auto it = std::find(panes.begin(), panes.end(), m_activeView);
    int index = it == panes.end() ? -1 : int(it - panes.begin());
    const int n = int(panes.size());
    // Going back adds n - 1 rather than subtracting 1, which keeps the value from turning
    // negative: with 3 panes, back from 0 is (0 + 2) % 3 = 2.
    index = index < 0 ? 0 : (index + (previous ? n - 1 : 1)) % n;
    SetActiveView(panes[index], true);
}

// The focus is often in a child widget of the view, hence the ancestor test. A widget outside the
// panes, such as a field in a dialog bar, changes nothing, so that bar's commands still go to the
// view used last.
void CFrameWnd::ViewFocused(QWidget* widget) {
    if (!m_splitter) return;
    for (int r = 0; r < m_splitter->GetRowCount(); ++r)
        for (int c = 0; c < m_splitter->GetColumnCount(); ++c) {
            CView* v = m_splitter->GetPane(r, c);
            QWidget* vw = v ? v->GetSafeHwnd() : nullptr;
            if (vw && (widget == vw || vw->isAncestorOf(widget))) {
                m_activeView = v;
                return;
            }
        }
}

void CFrameWnd::ShowHelp() {
    if (m_resources.helpPage.empty()) return;
    if (!m_help) m_help = std::make_unique<CHelpWindow>();
    m_help->ShowPage(m_resources.helpPage, S(m_impl->widget ? m_impl->widget->windowTitle() : QString()));
}

QWidget* CFrameWnd::ClientParent() const { return m_impl->widget.data(); }

// Creates the container toolbar on the first call and returns the same one afterwards. The frame's
// window owns it.
QWidget* CFrameWnd::BandParent() const {
    if (!m_impl->widget) return nullptr;
    if (!m_impl->rebar) {
        auto* rebar = new QToolBar(m_impl->widget);
        rebar->setObjectName(QStringLiteral("rebar"));
        rebar->setMovable(false);
        rebar->setFloatable(false);
        // Together with the context menu policy this keeps the user from hiding the container
        // through QMainWindow's own menu, which would bypass ShowBar.
        rebar->toggleViewAction()->setVisible(false);
        rebar->setContextMenuPolicy(Qt::PreventContextMenu);
        m_impl->widget->addToolBar(Qt::TopToolBarArea, rebar);
        m_impl->rebar = rebar;
    }
    return m_impl->rebar.data();
}

void CFrameWnd::SetClientWidget(QWidget* widget) {
    // QMainWindow takes ownership of the central widget and deletes the one it replaces.
    if (m_impl->widget) m_impl->widget->setCentralWidget(widget);
}

QWidget* CFrameWnd::StatusParent() const { return m_impl->widget.data(); }

void CFrameWnd::SetStatusWidget(QWidget* widget) {
    if (m_impl->widget) m_impl->widget->setStatusBar(qobject_cast<QStatusBar*>(widget));
}

// ---------------------------------------------------------------------------------------------
// Control bars.

void CControlBar::ShowBar(bool show) {
    m_shown = show;
    // The band is the action that QToolBar::addWidget returned. A widget inside a toolbar is shown
    // and hidden through that action, so hiding the widget alone would not do. The pointer is kept
    // as void*, so nothing but a QAction* may be stored in it.
    if (auto* band = static_cast<QAction*>(m_band)) {
        band->setVisible(show);
        if (QWidget* w = GetSafeHwnd()) w->setVisible(show);
        // An empty band container takes no room.
        if (auto* rebar = qobject_cast<QToolBar*>(band->parent())) {
            bool any = false;
            for (QAction* a : rebar->actions()) any = any || a->isVisible();
            rebar->setVisible(any);
        }
    } else if (QWidget* w = GetSafeHwnd()) {
        w->setVisible(show);
    }
}

namespace {

// The message pane shows the idle message again once the pointer leaves the toolbar.
class ToolbarLeave final : public QObject {
public:
    // Parented to the toolbar it watches, so it is deleted together with it.
    explicit ToolbarLeave(CFrameWnd* frame, QObject* parent) : QObject(parent), m_frame(frame) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Leave && m_frame->GetStatusBar()) m_frame->GetStatusBar()->ShowIdleMessage();
        return false;
    }

private:
    CFrameWnd* m_frame;
};

}  // namespace

struct CToolBar::Impl {
    QPointer<QToolBar> bar;
    // Kept in table order, without the separators. An id may occur more than once.
    std::vector<std::pair<UINT, QAction*>> buttons;
};

CToolBar::CToolBar() : m_impl(std::make_unique<Impl>()) {}
CToolBar::~CToolBar() = default;

// Needs a frame whose LoadFrame has made the window, and refuses a second call. The toolbar starts
// as a child of the frame's window; CReBar::AddBar moves it into the container.
bool CToolBar::Create(CFrameWnd* frame, std::span<const ToolbarButton> buttons) {
    if (!frame || !frame->GetSafeHwnd() || m_impl->bar) return false;
    m_frame = frame;
    auto* bar = new QToolBar(frame->GetSafeHwnd());
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setIconSize(QSize(16, 15));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolbarButton& b : buttons) {
        // Id 0 marks a separator, so it cannot be used for a command.
        if (b.id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* a = bar->addAction(QIcon(Q(b.image ? b.image : "")), QString());
        a->setData(QVariant::fromValue(uint(b.id)));
        const std::string tip = frame->GetToolTipOfCommand(b.id);
        a->setToolTip(Q(tip));
        a->setText(Q(tip));
        const UINT id = b.id;
        QObject::connect(a, &QAction::triggered, a, [frame, id] {
            detail::GuardedCommand([&] { return frame->GetCommandName(id); }, [&] { frame->OnCmdMsg(id); });
        });
        QObject::connect(a, &QAction::hovered, a, [frame, id] { frame->ShowPrompt(id); });
        m_impl->buttons.emplace_back(b.id, a);
    }
    bar->installEventFilter(new ToolbarLeave(frame, bar));
    m_impl->bar = bar;
    Attach(bar, 0xE800, frame);  // the toolbar's window id
    frame->RegisterToolBar(this);
    return true;
}

std::vector<UINT> CToolBar::GetButtonIds() const {
    std::vector<UINT> ids;
    for (const auto& b : m_impl->buttons) ids.push_back(b.first);
    return ids;
}

bool CToolBar::IsButtonEnabled(UINT id) const {
    for (const auto& b : m_impl->buttons)
        if (b.first == id) return b.second->isEnabled();
    return false;
}

std::string CToolBar::GetButtonToolTip(UINT id) const {
    for (const auto& b : m_impl->buttons)
        if (b.first == id) return S(b.second->toolTip());
    return {};
}

std::string CToolBar::GetButtonPrompt(UINT id) const { return m_frame ? m_frame->GetPrompt(id) : std::string(); }

// Triggers the action as a real click would, including the command routing. True means the button
// was pressed, not that a handler was found.
bool CToolBar::ClickButton(UINT id) {
    for (const auto& b : m_impl->buttons)
        if (b.first == id) {
            if (!b.second->isEnabled()) return false;
            b.second->trigger();
            return true;
        }
    return false;
}

// Follows the same check rule as the menus. There is no early exit, so buttons that share an id
// are all updated, whereas IsButtonEnabled answers from the first.
void CToolBar::SetButtonState(UINT id, const CCmdUI& state) {
    for (const auto& b : m_impl->buttons)
        if (b.first == id) {
            b.second->setEnabled(state.enabled);
            b.second->setCheckable(state.checked >= 0);
            if (state.checked >= 0) b.second->setChecked(state.checked > 0);
        }
}

CDialogBar::CDialogBar(const DialogTemplate& dialogTemplate) : CDialog(dialogTemplate) {}

bool CDialogBar::Create(CFrameWnd* frame) {
    if (!frame || !frame->GetSafeHwnd()) return false;
    m_frame = frame;
    return CDialog::Create(frame);
}

bool CDialogBar::OnCommand(UINT id, UINT code) {
    // Enter and Esc belong to the frame; a button click is a command of the frame's routing.
    if (static_cast<int>(id) == IDOK || static_cast<int>(id) == IDCANCEL) return true;
    // Only button clicks go to the frame's routing; other notifications, such as an edit field's
    // change, stay with the dialog.
    if (code != BN_CLICKED || !m_frame) return CDialog::OnCommand(id, code);
    bool handled = false;
    CFrameWnd* frame = m_frame;
    // A button that no menu item or prompt names is named by its own text ("Plot").
    const auto name = [&] {
        std::string command = frame->GetCommandName(id);
        if (command.empty()) {
            command = GetDlgItemText(static_cast<int>(id));
            std::erase(command, '&');
        }
        return command;
    };
    detail::GuardedCommand(name, [&] { handled = frame->OnCmdMsg(id); });
    return handled;
}

void CDialogBar::ShowBar(bool show) {
    if (auto* band = static_cast<QAction*>(m_band)) band->setVisible(show);
    ShowWindow(show ? SW_SHOW : SW_HIDE);
}

bool CReBar::Create(CFrameWnd* frame) {
    if (!frame || !frame->GetSafeHwnd()) return false;
    m_frame = frame;
    // The container belongs to the frame, which makes it on demand; this object only attaches to
    // it.
    QWidget* rebar = frame->BandParent();
    if (!rebar) return false;
    Attach(rebar, 0xE804, frame);  // the rebar's window id
    return true;
}

bool CReBar::AddWidget(QWidget* widget, void*& band) {
    auto* rebar = qobject_cast<QToolBar*>(GetSafeHwnd());
    if (!rebar || !widget) return false;
    // The band is a reference to the bar's own m_band, which ShowBar later uses to find its place
    // in the container. Adding the widget also makes the container its parent. A bar that was not
    // created yet has no widget and is refused above.
    band = rebar->addWidget(widget);
    widget->show();
    ++m_bands;
    return true;
}

bool CReBar::AddBar(CToolBar& bar) { return AddWidget(bar.GetSafeHwnd(), bar.m_band); }

bool CReBar::AddBar(CDialogBar& bar) {
    QWidget* w = bar.GetSafeHwnd();
    // Freezes the size the dialog template gave the bar; otherwise the toolbar's layout could
    // stretch or squeeze the controls' area.
    if (w) w->setFixedSize(w->size());
    return AddWidget(w, bar.m_band);
}

// ---------------------------------------------------------------------------------------------
// Status bar.

struct CStatusBar::Impl {
    QPointer<QStatusBar> bar;
    QPointer<QLabel> message;
    std::vector<std::pair<UINT, QPointer<QLabel>>> panes;  // indicators
    // Used when the program's strings have no idle message, or an empty one.
    std::string idle = "Ready";
};

CStatusBar::CStatusBar() : m_impl(std::make_unique<Impl>()) {}
CStatusBar::~CStatusBar() = default;

bool CStatusBar::Create(CFrameWnd* frame) {
    if (!frame || !frame->GetSafeHwnd() || m_impl->bar) return false;
    m_frame = frame;
    auto* bar = new QStatusBar(frame->StatusParent());
    bar->setSizeGripEnabled(true);
    m_impl->bar = bar;
    if (frame->Resources().strings) {
        const std::string idle = frame->Resources().strings(cmd::IdleMessage);
        // Read before SetIndicators runs, because the message label is created with this text.
        if (!idle.empty()) m_impl->idle = idle;
    }
    frame->SetStatusWidget(bar);
    Attach(bar, 0xE801, frame);  // the status bar's window id
    frame->RegisterStatusBar(this);
    return true;
}

// A separator id stands for the message pane, which is made once and stretches; further separators
// are ignored. The other ids become fixed panes at the right end. A second call adds to the panes
// already there.
bool CStatusBar::SetIndicators(std::span<const UINT> ids) {
    QStatusBar* bar = m_impl->bar;
    if (!bar) return false;
    for (UINT id : ids) {
        if (id == cmd::Separator) {
            if (!m_impl->message) {
                m_impl->message = new QLabel(Q(m_impl->idle), bar);
                bar->addWidget(m_impl->message, 1);
            }
            continue;
        }
        const char* sample = id == cmd::IndicatorCaps ? "CAP" : id == cmd::IndicatorNum ? "NUM" : "SCRL";
        auto* label = new QLabel(bar);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        // The width is measured from the full text plus 12 pixels of margin, so a pane keeps its
        // place and size while its text comes and goes.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1String(sample)) + 12);
        bar->addPermanentWidget(label);
        m_impl->panes.emplace_back(id, label);
    }
    UpdateIndicators();
    return true;
}

int CStatusBar::GetPaneCount() const { return (m_impl->message ? 1 : 0) + int(m_impl->panes.size()); }

std::string CStatusBar::GetPaneText(int index) const {
    // The message pane, when there is one, is pane 0 and shifts the indicators by one: index 1 is
    // then panes[0]. An index out of range, or a label already deleted, gives an empty text.
    if (m_impl->message) {
        if (index == 0) return S(m_impl->message->text());
        --index;
    }
    if (index < 0 || index >= int(m_impl->panes.size()) || !m_impl->panes[index].second) return {};
    return S(m_impl->panes[index].second->text());
}

void CStatusBar::SetMessage(const std::string& text) {
    if (m_impl->message) m_impl->message->setText(Q(text.empty() ? m_impl->idle : text));
}

void CStatusBar::ShowIdleMessage() { SetMessage({}); }

void CStatusBar::UpdateIndicators() {
    for (auto& [id, label] : m_impl->panes) {
        if (!label) continue;
        const KeyLock key = id == cmd::IndicatorCaps ? KeyLock::Caps : id == cmd::IndicatorNum ? KeyLock::Num : KeyLock::Scroll;
        const char* text = id == cmd::IndicatorCaps ? "CAP" : id == cmd::IndicatorNum ? "NUM" : "SCRL";
        // Unknown looks the same as Off: the pane stays empty unless the lock is known to be on.
        label->setText(QueryKeyLock(key) == KeyLockState::On ? QLatin1String(text) : QString());
    }
}

// ---------------------------------------------------------------------------------------------
// Splitter.

namespace {

// The splitter holds the sizes of all its panes but the last while it is laid out, and the last
// pane takes the rest. The program gives the first panes pixel sizes; once the window they were
// shown in changes size, they are held as shares of the splitter's length, so that the panes keep
// their proportion through sizes the user did not give them (while the frame's bars settle, the
// pixels stay). Once the user moves the bar, by a drag or from the keyboard, the proportion the user
// made is held the same way. It sizes the panes from its own events, so nothing outside watches it
// and nothing acts on its behalf while it is being destroyed.
class PaneSplitter final : public QSplitter {
public:
    using QSplitter::QSplitter;
    struct Held {
        std::vector<double> sizes;  // all panes but the last; empty: none held
        bool shares = false;        // shares of the length, else pixels
        bool program = false;       // the program's pixel sizes
    };
    Held held;

    // The program's sizes, in pixels.
    void Give(std::vector<double> pixels) {
        held = {std::move(pixels), false, true};
        Apply();
    }
    // The panes' sizes as shown, held as shares of the splitter's length.
    void HoldShares() {
        const int total = Length(size());
        const QList<int> shown = sizes();
        held = {};
        // Before the first layout there is no length to divide by; nothing is held then, and Apply
        // leaves the panes to Qt.
        if (total <= 0) return;
        // The last pane gets no entry, as it takes the rest. With a length of 400 and a first pane
        // of 100 the share is 0.25, so at a length of 800 that pane gets 200.
        for (qsizetype i = 0; i + 1 < shown.size(); ++i) held.sizes.push_back(double(shown[i]) / total);
        held.shares = true;
    }
    // Turns the held sizes into pixels for the present length. setSizes does not emit
    // splitterMoved, so this never looks like a move by the user.
    void Apply() {
        if (held.sizes.empty()) return;
        const int total = std::max(0, Length(size()));
        QList<int> sizes;
        int used = 0;
        for (double s : held.sizes) {
            const double wanted = held.shares ? s * total : s;
            // Each pane is limited to what the ones before it left over: with 300 pixels and held
            // sizes 200 and 150, they get 200 and 100, and the last pane gets 0.
            const int v = std::max(0, std::min(int(std::lround(wanted)), total - used));
            sizes.append(v);
            used += v;
        }
        while (sizes.size() < count()) sizes.append(std::max(0, total - used)), used = total;
        setSizes(sizes);
    }

protected:
    bool event(QEvent* event) override {
        // Before the splitter lays its panes out for the new size or the first show.
        if (event->type() == QEvent::Resize && held.program && isVisible() && window()->size() != shownIn) {
            // The window changed size: the panes' shares as they were shown.
            const int before = Length(static_cast<QResizeEvent*>(event)->oldSize());
            const QList<int> shown = sizes();
            if (before > 0) {
                for (std::size_t i = 0; i < held.sizes.size(); ++i)
                    held.sizes[i] = double(shown.value(qsizetype(i))) / before;
                held.shares = true;
                held.program = false;
            }
        }
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            Apply();
            // Recorded only while visible, so window sizes from before the first show do not count
            // as a change.
            if (isVisible()) shownIn = window()->size();
        }
        return QSplitter::event(event);
    }

private:
    QSize shownIn;  // the window's size at the last layout shown

    int Length(QSize size) const {
        // The handles take room that no pane gets: 3 panes with handles of 5 pixels in 600 leave
        // 590.
        return (orientation() == Qt::Vertical ? size.height() : size.width()) - handleWidth() * (count() - 1);
    }
};

}  // namespace

struct CSplitterWnd::Impl {
    QPointer<PaneSplitter> splitter;
    std::vector<QPointer<QWidget>> hosts;
    std::vector<CView*> views;
    QMetaObject::Connection moved;
    // While the bar moves from the keyboard: what to put back on Esc.
    PaneSplitter::Held before;
    QList<int> beforeSizes;
};

CSplitterWnd::CSplitterWnd() : m_impl(std::make_unique<Impl>()) {}

// The splitter's window may outlive this object (the frame deletes its window last).
CSplitterWnd::~CSplitterWnd() { QObject::disconnect(m_impl->moved); }

bool CSplitterWnd::CreateStatic(CFrameWnd* frame, int rows, int columns, int id) {
    if (!frame || !frame->ClientParent() || m_impl->splitter || rows < 1 || columns < 1) return false;
    // The panes form one row or one column; a grid is refused. Elsewhere, m_rows > 1 is therefore
    // enough to tell that the bars move vertically.
    if (rows > 1 && columns > 1) return false;
    m_frame = frame;
    m_rows = rows;
    m_columns = columns;
    auto* splitter = new PaneSplitter(rows > 1 ? Qt::Vertical : Qt::Horizontal, frame->ClientParent());
    splitter->setChildrenCollapsible(false);
    splitter->setOpaqueResize(true);
    const int count = rows * columns;
    for (int i = 0; i < count; ++i) {
        // Each pane gets an empty host widget now, so the splitter has its full number of panes
        // before the views are created into them.
        auto* host = new QWidget(splitter);
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        splitter->addWidget(host);
        // The last pane takes what the window gains or loses.
        splitter->setStretchFactor(i, i == count - 1 ? 1 : 0);
        m_impl->hosts.emplace_back(host);
    }
    m_impl->views.assign(count, nullptr);
    m_impl->moved = QObject::connect(splitter, &QSplitter::splitterMoved, splitter, [this, splitter] {
        // During a keyboard move the old state has to survive for Esc, so holding the new shares
        // is left to EndTracking.
        if (!m_tracking) splitter->HoldShares();
    });
    m_impl->splitter = splitter;
    frame->SetClientWidget(splitter);
    Attach(splitter, id, frame);
    frame->RegisterSplitter(this);
    return true;
}

// Creates the view inside its pane's host and, for any pane but the last, hands its size to the
// splitter as program pixels. The frame and CreateStatic come first: without them there are no
// hosts to put the view in.
bool CSplitterWnd::CreateView(int row, int column, CView* view, CSize size) {
    const int index = row * m_columns + column;
    if (!view || row < 0 || column < 0 || row >= m_rows || column >= m_columns || !m_impl->hosts[index]) return false;
    QWidget* host = m_impl->hosts[index];
    // The panes' window ids: the first pane's id plus 16 per row and 1 per column.
    if (!view->Create(host, CRect{0, 0, size.cx, size.cy}, 59648 + 16 * row + column)) return false;
    host->layout()->addWidget(view->GetSafeHwnd());
    m_impl->views[index] = view;
    if (index < int(m_impl->hosts.size()) - 1 && m_impl->splitter) {
        PaneSplitter& splitter = *m_impl->splitter;
        // Sizes given for earlier panes are kept while they are still the program's own. In a
        // column of three, heights 100 and then 80 give {100} and then {100, 80}. Creating pane 1
        // first leaves 0 for pane 0 until its own view arrives.
        std::vector<double> pixels = splitter.held.program ? splitter.held.sizes : std::vector<double>();
        if (int(pixels.size()) <= index) pixels.resize(index + 1, 0);
        pixels[index] = m_rows > 1 ? size.cy : size.cx;
        splitter.Give(std::move(pixels));
    }
    return true;
}

// Null also for a valid pane whose view has not been created, so callers have to test it.
CView* CSplitterWnd::GetPane(int row, int column) const {
    const int index = row * m_columns + column;
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns) return nullptr;
    return m_impl->views[index];
}

int CSplitterWnd::GetRowHeight(int row) const {
    if (!m_impl->splitter || row < 0 || row >= m_rows) return 0;
    // A single row has the whole height; the splitter's list would hold widths in that case.
    if (m_rows == 1) return m_impl->splitter->height();
    return m_impl->splitter->sizes().value(row);
}

int CSplitterWnd::GetColumnWidth(int column) const {
    if (!m_impl->splitter || column < 0 || column >= m_columns) return 0;
    if (m_columns == 1) return m_impl->splitter->width();
    return m_impl->splitter->sizes().value(column);
}

// The last row is refused, as it takes the rest. The other rows are held at the pixels they show
// now, and the whole set counts as the program's again, even after the user moved a bar.
void CSplitterWnd::SetRowHeight(int row, int height) {
    if (!m_impl->splitter || m_rows < 2 || row < 0 || row >= m_rows - 1) return;
    const QList<int> sizes = m_impl->splitter->sizes();
    std::vector<double> pixels(sizes.begin(), sizes.end() - 1);
    pixels[row] = std::max(0, height);
    m_impl->splitter->Give(std::move(pixels));
}

bool CSplitterWnd::DoKeyboardSplit() {
    if (!m_impl->splitter || m_impl->splitter->count() < 2) return false;
    // Both are saved: the held sizes may be empty, and then only the shown pixels can bring the
    // panes back. From here on KeyFilter sends the window's keys to TrackKey until tracking ends.
    m_impl->before = m_impl->splitter->held;
    m_impl->beforeSizes = m_impl->splitter->sizes();
    m_tracking = true;
    m_impl->splitter->setCursor(m_rows > 1 ? Qt::SplitVCursor : Qt::SplitHCursor);
    return true;
}

// While tracking the answer is true for each key, so none reaches a view or an accelerator. Arrows
// across the bar's direction leave delta at 0.
bool CSplitterWnd::TrackKey(int key, bool control) {
    if (!m_tracking) return false;
    // Arrow keys move the first bar: 16 pixels, 1 with Ctrl.
    const int step = control ? 1 : 16;
    int delta = 0;
    switch (key) {
    case Qt::Key_Up: delta = m_rows > 1 ? -step : 0; break;
    case Qt::Key_Down: delta = m_rows > 1 ? step : 0; break;
    case Qt::Key_Left: delta = m_columns > 1 ? -step : 0; break;
    case Qt::Key_Right: delta = m_columns > 1 ? step : 0; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: EndTracking(true); return true;
    case Qt::Key_Escape: EndTracking(false); return true;
    default: return true;  // other keys do nothing while the bar moves
    }
    if (delta) {
        QList<int> sizes = m_impl->splitter->sizes();
        // Only the first two panes trade room. With 100 and 200, Down gives 116 and 184; the sum
        // stays 300, and the clamp stops the bar at 0 and 300.
        const int total = sizes.value(0) + sizes.value(1);
        const int first = std::clamp(sizes.value(0) + delta, 0, total);
        sizes[0] = first;
        sizes[1] = total - first;
        // Dropped during the move, or a resize of the window would put the old sizes back through
        // Apply.
        m_impl->splitter->held = {};
        m_impl->splitter->setSizes(sizes);
    }
    return true;
}

// Called with true for Enter and for a mouse press, and with false for Esc. Tracking ends even if
// the splitter is already gone.
void CSplitterWnd::EndTracking(bool keep) {
    m_tracking = false;
    if (!m_impl->splitter) return;
    m_impl->splitter->unsetCursor();
    PaneSplitter& splitter = *m_impl->splitter;
    if (keep) {
        splitter.HoldShares();
    } else {
        // Back as it was, and held as before.
        splitter.setSizes(m_impl->beforeSizes);
        splitter.held = m_impl->before;
        // Fits the held sizes to the present length, in case the window changed size during the
        // move. With nothing held it does nothing, and the pixels set above stand.
        splitter.Apply();
    }
}

// ---------------------------------------------------------------------------------------------
// Help window.

CHelpWindow::CHelpWindow() = default;

CHelpWindow::~CHelpWindow() {
    if (QWidget* w = GetSafeHwnd()) {
        // The browser has no parent, so nobody else deletes it. The handle is given up first, so
        // that this object holds no pointer to a widget being destroyed.
        Detach();
        delete w;
    }
}

// Creates the browser on the first call and reuses it later, so a second request brings the same
// window to the front. A page that cannot be read still opens the window, with a message in place
// of the text, and returns false.
bool CHelpWindow::ShowPage(const std::string& path, const std::string& title) {
    auto* browser = qobject_cast<QTextBrowser*>(GetSafeHwnd());
    if (!browser) {
        browser = new QTextBrowser;
        browser->setReadOnly(true);
        browser->setOpenExternalLinks(false);
        browser->resize(640, 520);
        Attach(browser, 0, nullptr);
    }
    QFile file(Q(path));
    bool ok = file.open(QIODevice::ReadOnly);
    const QString text = ok ? QString::fromUtf8(file.readAll()) : QString();
    // The ending decides how the text is shown, whatever its case: "INDEX.HTM" is rendered as
    // HTML, and other names appear as plain text.
    const QString lower = Q(path).toLower();
    if (!ok) browser->setPlainText(QStringLiteral("The help page %1 cannot be read.").arg(Q(path)));
    else if (lower.endsWith(QLatin1String(".html")) || lower.endsWith(QLatin1String(".htm"))) browser->setHtml(text);
    else browser->setPlainText(text);
    browser->setWindowTitle(Q(title.empty() ? std::string("Help") : title + " Help"));
    browser->show();
    browser->raise();
    return ok;
}

std::string CHelpWindow::GetPageText() const {
    auto* browser = qobject_cast<QTextBrowser*>(GetSafeHwnd());
    return browser ? S(browser->toPlainText()) : std::string();
}

bool CHelpWindow::IsReadOnly() const {
    auto* browser = qobject_cast<QTextBrowser*>(GetSafeHwnd());
    return browser && browser->isReadOnly();
}

}  // namespace ui
