// The main window of a single-document program: a frame with a menu bar built from a description
// table, an accelerator table, a band container ("rebar") with a flat toolbar and a dialog bar, a
// status bar with the message pane and the keyboard-lock panes, and a static splitter whose panes
// hold the views. Commands from the menu, the accelerators, the toolbar and the dialog bar go
// through one routing that the program orders (OnCmdMsg); the enable and check state of a command
// is asked through the same routing before a menu opens and, for the toolbar, when the program is
// idle. The layer knows nothing of the program: the program hands it its tables, its pictures and
// the texts of its string table. No Qt in this header.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/Wnd.h"

class QWidget;

namespace ui {

class CView;
class CFrameWnd;
class CHelpWindow;

// Command ids the frame itself knows.
namespace cmd {
constexpr UINT FileOpen = 57601;
constexpr UINT AppExit = 57665;
constexpr UINT HelpIndex = 57667;    // Help Topics
constexpr UINT ContextHelp = 57669;  // Shift+F1
constexpr UINT Help = 57670;         // F1
constexpr UINT WindowSplit = 57653;
constexpr UINT NextPane = 57680;
constexpr UINT PrevPane = 57681;
constexpr UINT ViewToolbar = 59392;
constexpr UINT ViewStatusBar = 59393;
// Status-bar panes.
constexpr UINT Separator = 0;        // the message pane
constexpr UINT IndicatorCaps = 59137;
constexpr UINT IndicatorNum = 59138;
constexpr UINT IndicatorScroll = 59139;
// The string of the idle message of the status bar.
constexpr UINT IdleMessage = 57345;
}  // namespace cmd

// A menu as a flat table: a Popup entry opens a popup (its text is the popup's), End closes it.
// Texts mark the mnemonic with "&" and give the accelerator's text after "\t".
enum class MenuKind { Item, Separator, Popup, End };
struct MenuEntry {
    MenuKind kind;
    const char* text = nullptr;
    UINT id = 0;
};

// Keys of the accelerator table: letters and digits as their upper-case character, function keys
// from VK_F1.
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_F6 = 0x75;
constexpr unsigned FSHIFT = 0x04;
constexpr unsigned FCONTROL = 0x08;
constexpr unsigned FALT = 0x10;
struct Accelerator {
    UINT key;
    unsigned modifiers;
    UINT id;
};

// A toolbar button: its command and its picture (a Qt resource path or a file); id 0 is a separator.
struct ToolbarButton {
    UINT id;
    const char* image = nullptr;
};

// The enable and check state of one command while the routing asks for it.
struct CCmdUI {
    UINT m_nID = 0;
    bool enabled = false;
    int checked = -1;  // -1: not a command with a check mark
    void Enable(bool on = true) { enabled = on; }
    void SetCheck(int state = 1) { checked = state; }
};

// A lock key's state as the platform tells it.
enum class KeyLock { Caps, Num, Scroll };
enum class KeyLockState { Unknown, Off, On };
using KeyLockSource = std::function<KeyLockState(KeyLock)>;
// The source the status bar asks; the default reads the keyboard LEDs the kernel reports and
// answers Unknown where there are none. A test installs its own; an empty one restores the default.
void SetKeyLockSource(KeyLockSource source);
KeyLockState QueryKeyLock(KeyLock key);

class CControlBar : public CWnd {
public:
    // Shows or hides the bar (the frame lays itself out again).
    void ShowBar(bool show);
    bool IsBarVisible() const { return m_shown; }

protected:
    friend class CFrameWnd;
    friend class CReBar;
    CFrameWnd* m_frame = nullptr;
    bool m_shown = true;
    void* m_band = nullptr;  // the rebar band that holds the bar, if any
};

class CToolBar : public CControlBar {
public:
    CToolBar();
    ~CToolBar() override;
    // A flat toolbar of the frame with these buttons (16 x 15 pictures). Tooltips and fly-by
    // prompts come from the frame's strings ("prompt\ntooltip").
    bool Create(CFrameWnd* frame, std::span<const ToolbarButton> buttons);
    // The commands of the buttons, separators left out.
    std::vector<UINT> GetButtonIds() const;
    bool IsButtonEnabled(UINT id) const;
    std::string GetButtonToolTip(UINT id) const;
    std::string GetButtonPrompt(UINT id) const;
    // Presses the button as a click would (nothing when it is disabled).
    bool ClickButton(UINT id);
    // Layer use: the state of button `id`.
    void SetButtonState(UINT id, const CCmdUI& state);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// A bar made from a dialog template; a click of one of its buttons goes to the frame's routing.
class CDialogBar : public CDialog {
public:
    explicit CDialogBar(const DialogTemplate& dialogTemplate);
    bool Create(CFrameWnd* frame);
    bool OnCommand(UINT id, UINT code) override;
    void ShowBar(bool show);

private:
    friend class CReBar;
    CFrameWnd* m_frame = nullptr;
    void* m_band = nullptr;
};

// The band container at the top of the frame: its bands in the order they are added, in one row.
class CReBar : public CControlBar {
public:
    bool Create(CFrameWnd* frame);
    bool AddBar(CToolBar& bar);
    bool AddBar(CDialogBar& bar);
    int GetBandCount() const { return m_bands; }

private:
    bool AddWidget(QWidget* widget, void*& band);
    int m_bands = 0;
};

class CStatusBar : public CControlBar {
public:
    CStatusBar();
    ~CStatusBar() override;
    bool Create(CFrameWnd* frame);
    // The panes: cmd::Separator for the message pane, the indicators for the lock keys.
    bool SetIndicators(std::span<const UINT> ids);
    int GetPaneCount() const;
    // The text a pane shows now; pane 0 is the message pane.
    std::string GetPaneText(int index) const;
    // The message pane: a prompt while one is shown, else the idle message.
    void SetMessage(const std::string& text);
    void ShowIdleMessage();
    // Reads the lock keys again.
    void UpdateIndicators();

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// A static splitter: rows x columns panes, each holding one view.
class CSplitterWnd : public CWnd {
public:
    CSplitterWnd();
    ~CSplitterWnd() override;
    // Becomes the frame's client area. Only one column or one row is supported.
    bool CreateStatic(CFrameWnd* frame, int rows, int columns, int id = 59648);
    // Creates `view` in pane (row, column) with the given size (0 x 0: it takes the rest).
    bool CreateView(int row, int column, CView* view, CSize size);
    CView* GetPane(int row, int column) const;
    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_columns; }
    // The size of a row (a column) now.
    int GetRowHeight(int row) const;
    int GetColumnWidth(int column) const;
    void SetRowHeight(int row, int height);

    // Moving the splitter bar from the keyboard: arrow keys move it, Enter keeps the place, Esc
    // puts it back; a mouse press also keeps it.
    bool DoKeyboardSplit();
    bool IsTracking() const { return m_tracking; }
    // Layer use: a key while tracking (Qt key codes); true when the splitter used it.
    bool TrackKey(int key, bool control);

    struct Impl;

private:
    void EndTracking(bool keep);
    std::unique_ptr<Impl> m_impl;
    CFrameWnd* m_frame = nullptr;
    int m_rows = 0, m_columns = 0;
    bool m_tracking = false;
};

// What the frame is made from.
struct FrameResources {
    std::span<const MenuEntry> menu;
    std::span<const Accelerator> accelerators;
    // The text of string `id` ("" when none): prompts "prompt\ntooltip", the idle message.
    std::function<std::string(UINT)> strings;
    // The window icon (a Qt resource path or a file), may be null.
    const char* icon = nullptr;
    // The help page the help commands show (HTML or plain text; a Qt resource path or a file).
    std::string helpPage;
};

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Builds the window with its menu and accelerators, then OnCreate (which makes the bars) with
    // OnCreateClient first; false when OnCreate fails (-1) or the client cannot be made.
    bool LoadFrame(const FrameResources& resources, const std::string& title);
    // Destroys the window with its bars and panes; the event loop ends when it was the main window.
    void DestroyWindow();

    // Creation: OnCreateClient makes the client area (the default: nothing); OnCreate creates the
    // bars. The base OnCreate calls OnCreateClient and answers -1 when it fails.
    virtual bool OnCreateClient();
    virtual int OnCreate();
    // The window is closing (the close box, File Exit).
    virtual void OnClose();

    // Routing. OnCmdMsg runs the command: the default asks the active view, then the frame's own
    // handlers (MapCommand, then the frame's standard commands), then the application. The
    // program overrides it to choose its own order. True when something handled the command.
    virtual bool OnCmdMsg(UINT id);
    // The enable and check state: true when some target decided it. A command nobody handles is
    // disabled.
    virtual bool OnUpdateCmdMsg(CCmdUI& state);
    // The frame's own part of the routing, for an override of OnCmdMsg / OnUpdateCmdMsg.
    bool OnFrameCommand(UINT id);
    bool OnFrameUpdate(CCmdUI& state);
    void MapCommand(UINT id, std::function<void()> handler);
    void MapUpdate(UINT id, std::function<void(CCmdUI&)> update);

    // A command as the menu, an accelerator or a toolbar button gives it: asks its state first and
    // does nothing when it is disabled. True when it ran.
    bool SendCommand(UINT id);
    // The state of a command as the routing answers it now.
    CCmdUI QueryCommand(UINT id);
    // Posts the command: it runs from the event loop.
    void PostCommand(UINT id);
    // A key as the accelerator table sees it (VK key, modifiers): true when it gave a command.
    bool TranslateAccelerator(UINT key, unsigned modifiers);

    // The idle pass: the toolbar's button states and the status bar's lock panes. Runs once the
    // event loop has handled the events that came (all but timers and painting), while the window
    // exists and no modal dialog runs; never while nothing happens. Tests call it directly.
    void OnIdle();
    // Asks the states of the items of the popup that holds `id` (top-level popups are numbered by
    // their position) as opening it would. UpdateMenu updates every popup.
    void UpdateMenu();
    // The menu's view of a command (after the last update).
    bool HasMenuItem(UINT id) const;
    std::string GetMenuItemText(UINT id) const;
    bool IsMenuItemEnabled(UINT id) const;
    bool IsMenuItemChecked(UINT id) const;
    // The texts of the top-level popups, and of the items of popup `index` ("" for a separator,
    // the popup's text for a popup).
    std::vector<std::string> GetMenuTitles() const;
    std::vector<std::string> GetPopupItemTexts(int index) const;
    std::vector<UINT> GetPopupItemIds(int index) const;
    // The accelerator table as the frame holds it.
    const std::vector<Accelerator>& GetAccelerators() const { return m_accelerators; }

    // The name of a command as the user knows it: its menu item's path ("File > Save > New EV5
    // File"), else its tooltip; "" for neither. A failing command is reported by this name.
    std::string GetCommandName(UINT id) const;
    // The prompt of a command for the status bar ("" when none) and its tooltip.
    std::string GetPrompt(UINT id) const;
    std::string GetToolTipOfCommand(UINT id) const;
    // Shows the command's prompt in the message pane, as pointing at its menu item or button does.
    void ShowPrompt(UINT id);

    // Bars and client.
    void RegisterToolBar(CToolBar* bar) { m_toolBar = bar; }
    void RegisterStatusBar(CStatusBar* bar) { m_statusBar = bar; }
    void RegisterSplitter(CSplitterWnd* splitter) { m_splitter = splitter; }
    CToolBar* GetToolBar() const { return m_toolBar; }
    CStatusBar* GetStatusBar() const { return m_statusBar; }
    CSplitterWnd* GetSplitter() const { return m_splitter; }
    void ShowControlBar(CControlBar* bar, bool show);
    // The client area's rectangle (below the bars, above the status bar).
    void GetClientAreaRect(CRect* rect) const;

    // The active view (the pane that has or last had the focus).
    CView* GetActiveView() const { return m_activeView; }
    void SetActiveView(CView* view, bool focus = true);
    // Moves the active view to the next (previous) pane.
    void ActivateNextPane(bool previous);

    CHelpWindow* GetHelpWindow() const { return m_help.get(); }
    void ShowHelp();

    const FrameResources& Resources() const { return m_resources; }

    // Layer use.
    QWidget* ClientParent() const;
    QWidget* BandParent() const;
    void SetClientWidget(QWidget* widget);
    QWidget* StatusParent() const;
    void SetStatusWidget(QWidget* widget);
    void ViewFocused(QWidget* widget);

    struct Impl;

private:
    void BuildMenu();
    // Runs the command through OnCmdMsg; a failure is reported by the command's name. True when
    // something handled it.
    bool RunCommand(UINT id);
    std::unique_ptr<Impl> m_impl;
    FrameResources m_resources;
    std::vector<Accelerator> m_accelerators;
    std::map<UINT, std::function<void()>> m_commands;
    std::map<UINT, std::function<void(CCmdUI&)>> m_updates;
    CToolBar* m_toolBar = nullptr;
    CStatusBar* m_statusBar = nullptr;
    CSplitterWnd* m_splitter = nullptr;
    CView* m_activeView = nullptr;
    std::unique_ptr<CHelpWindow> m_help;
};

// A read-only window that shows one page: HTML (".htm", ".html") or plain text, from a file or a
// Qt resource path.
class CHelpWindow : public CWnd {
public:
    CHelpWindow();
    ~CHelpWindow() override;
    // Opens the window (or raises it) on the page; false when the page cannot be read (the window
    // then says so).
    bool ShowPage(const std::string& path, const std::string& title);
    // The page's text as shown (without markup).
    std::string GetPageText() const;
    bool IsReadOnly() const;
};

}  // namespace ui
