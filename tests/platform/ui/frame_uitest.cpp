// The frame window: menus and accelerators, command and update routing, toolbar, dialog bar,
// status bar, splitter and panes, help window.
#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <stdexcept>

#include "platform/ui/Dialog.h"
#include "platform/ui/Frame.h"
#include "platform/ui/View.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiFixture.h"

using namespace ui;

namespace {

constexpr UINT kDo = 32001, kCheckable = 32002, kNobody = 32003, kViewOnly = 32004, kAppCmd = 32005;
constexpr UINT kBarButton = 1001, kBarCheck = 1002;

constexpr MenuEntry kMenu[] = {
    {MenuKind::Popup, "&File"},
    {MenuKind::Item, "&Do It\tCtrl+D", kDo},
    {MenuKind::Popup, "&More"},
    {MenuKind::Item, "Nobody", kNobody},
    {MenuKind::End},
    {MenuKind::Separator},
    {MenuKind::Item, "E&xit", cmd::AppExit},
    {MenuKind::End},
    {MenuKind::Popup, "&View"},
    {MenuKind::Item, "&Toolbar", cmd::ViewToolbar},
    {MenuKind::Item, "&Status Bar", cmd::ViewStatusBar},
    {MenuKind::Item, "S&plit", cmd::WindowSplit},
    {MenuKind::Item, "&Check", kCheckable},
    {MenuKind::Item, "View &only", kViewOnly},
    {MenuKind::End},
    {MenuKind::Popup, "&Help"},
    {MenuKind::Item, "&Help Topics", cmd::HelpIndex},
    {MenuKind::Item, "&App", kAppCmd},
    {MenuKind::End},
};

constexpr Accelerator kAccelerators[] = {
    {'D', FCONTROL, kDo},
    {VK_F1, 0, cmd::Help},
    {VK_F6, 0, cmd::NextPane},
    {VK_F6, FSHIFT, cmd::PrevPane},
    {'N', FCONTROL, kNobody},
};

constexpr ToolbarButton kButtons[] = {{kDo, ":/none.png"}, {0}, {kViewOnly, ":/none.png"}, {kNobody, ":/none.png"}};

constexpr ControlTemplate kBarControls[] = {
    {kBarCheck, ControlKind::CheckBox, 0, 3, 60, 10, "Check", 0},
    {kBarButton, ControlKind::PushButton, 70, 1, 50, 14, "Button", 0},
};
constexpr DialogTemplate kBar{128, nullptr, 130, 15, ds::Child, "MS Shell Dlg", 8, kBarControls};

constexpr UINT kIndicators[] = {cmd::Separator, cmd::IndicatorCaps, cmd::IndicatorNum, cmd::IndicatorScroll};

std::string Strings(UINT id) {
    switch (id) {
    case kDo: return "Does it\nDo It";
    case kViewOnly: return "Only the view\nView Only";
    case cmd::IdleMessage: return "Ready";
    default: return {};
    }
}

// A view that records the commands it gets and decides kViewOnly.
class RecordingView : public CView {
public:
    std::vector<UINT> commands;
    bool viewOnlyEnabled = true;
    bool updatesFail = false;
    int viewOnlyAsked = 0;  // how often kViewOnly's state was asked
    bool OnCommand(UINT id) override {
        if (id != kViewOnly && id != kDo) return false;
        commands.push_back(id);
        return true;
    }
    bool OnUpdateCommand(UINT id, bool* enabled) override {
        if (updatesFail) throw std::bad_alloc();
        if (id == kDo) {
            *enabled = true;
            return true;
        }
        if (id != kViewOnly) return false;
        ++viewOnlyAsked;
        *enabled = viewOnlyEnabled;
        return true;
    }
};

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("Frame test") {}
    int commands = 0;
    bool OnCommand(unsigned id) override {
        if (id != kAppCmd) return false;
        ++commands;
        return true;
    }
    bool OnUpdateCommand(unsigned id, bool* enabled) override {
        if (id != kAppCmd) return false;
        *enabled = true;
        return true;
    }
};

class TestFrame : public CFrameWnd {
public:
    CToolBar toolBar;
    CDialogBar dialogBar{kBar};
    CReBar reBar;
    CStatusBar statusBar;
    CSplitterWnd splitter;
    RecordingView top, bottom;
    int clientHeight = 0;
    std::vector<std::string> order;
    bool documentTakesDo = false;

    bool OnCreateClient() override {
        CRect r;
        GetClientAreaRect(&r);
        clientHeight = r.Height();
        if (!splitter.CreateStatic(this, 2, 1)) return false;
        if (!splitter.CreateView(0, 0, &top, CSize{r.Width(), r.Height() / 3})) return false;
        if (!splitter.CreateView(1, 0, &bottom, CSize{0, 0})) return false;
        SetActiveView(&top);
        return true;
    }
    int OnCreate() override {
        if (CFrameWnd::OnCreate() == -1) return -1;
        if (!toolBar.Create(this, kButtons) || !dialogBar.Create(this) || !reBar.Create(this) ||
            !reBar.AddBar(toolBar) || !reBar.AddBar(dialogBar) || !statusBar.Create(this) ||
            !statusBar.SetIndicators(kIndicators))
            return -1;
        MapCommand(kCheckable, [this] { order.push_back("check"); });
        MapUpdate(kCheckable, [](CCmdUI& s) { s.SetCheck(1); });
        MapCommand(kBarButton, [this] { order.push_back("bar button"); });
        return 0;
    }
    // The program's order: a "document" first, then the standard routing.
    bool OnCmdMsg(UINT id) override {
        if (documentTakesDo && id == kDo) {
            order.push_back("document");
            return true;
        }
        return CFrameWnd::OnCmdMsg(id);
    }
};

// A frame that answers its dialog bar's controls as its own, the bar declared after the rebar (so
// it goes first); it counts the questions it gets once it is being destroyed.
int g_askedWhileDestroyed = 0;
const CWnd* g_beingDestroyed = nullptr;

class BarItemsFrame : public CFrameWnd {
public:
    CReBar reBar;
    CDialogBar dialogBar{kBar};
    CSplitterWnd splitter;
    RecordingView top, bottom;

    ~BarItemsFrame() override { g_beingDestroyed = this; }
    CWnd* GetDlgItem(int id) const override {
        if (g_beingDestroyed == this) {
            ++g_askedWhileDestroyed;
            return nullptr;
        }
        return dialogBar.GetDlgItem(id);
    }
    bool OnCreateClient() override {
        return splitter.CreateStatic(this, 2, 1) && splitter.CreateView(0, 0, &top, CSize{200, 100}) &&
               splitter.CreateView(1, 0, &bottom, CSize{0, 0});
    }
    int OnCreate() override {
        if (CFrameWnd::OnCreate() == -1) return -1;
        return dialogBar.Create(this) && reBar.Create(this) && reBar.AddBar(dialogBar) ? 0 : -1;
    }
};

class FrameTest : public testsupport::UiTest {
protected:
    TestApp testApp;
    TestFrame frame;
    testsupport::TempDir dir;
    std::string help;

    void SetUp() override {
        help = (std::filesystem::path(dir.path()) / "help.html").string();
        std::ofstream(help) << "<html><body><h1>Frame help</h1><p>What each window does.</p></body></html>";
        FrameResources r{kMenu, kAccelerators, Strings, nullptr, help};
        ASSERT_TRUE(frame.LoadFrame(r, "Frame"));
        frame.GetSafeHwnd()->showMaximized();
        ui::testing::ProcessEvents();
    }
    void TearDown() override { SetKeyLockSource({}); }

    bool Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget* target = nullptr) {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QWidget* w = target ? target : frame.top.GetSafeHwnd();
        QApplication::sendEvent(w, &press);
        return press.isAccepted();
    }
};

TEST_F(FrameTest, MenuItemsKeepTheirTextsAndTheAcceleratorsGiveTheirCommands) {
    EXPECT_EQ(frame.GetMenuTitles(), (std::vector<std::string>{"&File", "&View", "&Help"}));
    EXPECT_EQ(frame.GetPopupItemTexts(0), (std::vector<std::string>{"&Do It\tCtrl+D", "&More", "", "E&xit"}));
    EXPECT_EQ(frame.GetPopupItemIds(0), (std::vector<UINT>{kDo, kNobody, 0, cmd::AppExit}));

    // The menu item and its accelerator reach the active view; the document comes first when the
    // program's routing says so.
    QAction* item = nullptr;
    for (QAction* a : frame.GetSafeHwnd()->findChildren<QAction*>())
        if (a->data().toUInt() == kDo && qobject_cast<QMenu*>(a->parent())) item = a;
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_TRUE(Key(Qt::Key_D, Qt::ControlModifier));
    EXPECT_EQ(frame.top.commands, (std::vector<UINT>{kDo, kDo}));
    frame.documentTakesDo = true;
    EXPECT_TRUE(frame.SendCommand(kDo));
    EXPECT_EQ(frame.order, (std::vector<std::string>{"document"}));
    EXPECT_EQ(frame.top.commands.size(), 2u);

    // A command nobody handles is disabled: its accelerator gives nothing; an unknown key passes.
    EXPECT_FALSE(frame.QueryCommand(kNobody).enabled);
    EXPECT_FALSE(frame.SendCommand(kNobody));
    EXPECT_FALSE(Key(Qt::Key_Q, Qt::ControlModifier));
    // The application is the last target.
    EXPECT_TRUE(frame.SendCommand(kAppCmd));
    EXPECT_EQ(testApp.commands, 1);
}

TEST_F(FrameTest, UpdateRoutingEnablesAndChecksMenuItemsAndToolbarButtons) {
    frame.UpdateMenu();
    EXPECT_TRUE(frame.IsMenuItemEnabled(kDo));           // the view handles it
    EXPECT_FALSE(frame.IsMenuItemEnabled(kNobody));      // nobody does
    EXPECT_TRUE(frame.IsMenuItemEnabled(kCheckable));
    EXPECT_TRUE(frame.IsMenuItemChecked(kCheckable));    // the frame's update handler
    EXPECT_TRUE(frame.IsMenuItemChecked(cmd::ViewToolbar));
    EXPECT_TRUE(frame.IsMenuItemChecked(cmd::ViewStatusBar));
    EXPECT_TRUE(frame.IsMenuItemEnabled(kViewOnly));

    // The view's own rule, asked while it is the active view; the toolbar follows on idle.
    frame.top.viewOnlyEnabled = false;
    frame.UpdateMenu();
    frame.OnIdle();
    EXPECT_FALSE(frame.IsMenuItemEnabled(kViewOnly));
    EXPECT_FALSE(frame.toolBar.IsButtonEnabled(kViewOnly));
    EXPECT_FALSE(frame.toolBar.IsButtonEnabled(kNobody));
    EXPECT_TRUE(frame.toolBar.IsButtonEnabled(kDo));
    EXPECT_FALSE(frame.toolBar.ClickButton(kViewOnly));
    // The state follows the view that is active now.
    frame.SetActiveView(&frame.bottom);
    frame.OnIdle();
    EXPECT_TRUE(frame.toolBar.IsButtonEnabled(kViewOnly));
    EXPECT_TRUE(frame.toolBar.ClickButton(kViewOnly));
    EXPECT_EQ(frame.bottom.commands, (std::vector<UINT>{kViewOnly}));

    // Tooltips and fly-by prompts from "prompt\ntooltip".
    EXPECT_EQ(frame.toolBar.GetButtonIds(), (std::vector<UINT>{kDo, kViewOnly, kNobody}));
    EXPECT_EQ(frame.toolBar.GetButtonToolTip(kDo), "Do It");
    EXPECT_EQ(frame.statusBar.GetPaneText(0), "Ready");
    // Pointing at a button shows its prompt; leaving the toolbar the idle message.
    QAction* button = nullptr;
    for (QAction* a : frame.toolBar.GetSafeHwnd()->actions())
        if (a->data().toUInt() == kDo) button = a;
    ASSERT_NE(button, nullptr);
    emit button->hovered();
    EXPECT_EQ(frame.statusBar.GetPaneText(0), "Does it");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(frame.toolBar.GetSafeHwnd(), &leave);
    EXPECT_EQ(frame.statusBar.GetPaneText(0), "Ready");
    // The same for a menu item.
    QMenu* file = frame.GetSafeHwnd()->findChildren<QMenu*>().value(0);
    ASSERT_NE(file, nullptr);
    for (QAction* a : file->actions())
        if (a->data().toUInt() == kDo) emit file->hovered(a);
    EXPECT_EQ(frame.statusBar.GetPaneText(0), "Does it");
    emit file->aboutToHide();
    EXPECT_EQ(frame.statusBar.GetPaneText(0), "Ready");
}

TEST_F(FrameTest, ToolbarAndStatusBarToggleWithTheirCheckMarks) {
    QWidget* bar = frame.toolBar.GetSafeHwnd();
    QWidget* status = frame.statusBar.GetSafeHwnd();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_TRUE(status->isVisible());
    EXPECT_TRUE(frame.SendCommand(cmd::ViewToolbar));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(frame.dialogBar.GetSafeHwnd()->isVisible());  // the other band stays
    EXPECT_EQ(frame.QueryCommand(cmd::ViewToolbar).checked, 0);
    EXPECT_TRUE(frame.SendCommand(cmd::ViewStatusBar));
    EXPECT_FALSE(status->isVisible());
    EXPECT_EQ(frame.QueryCommand(cmd::ViewStatusBar).checked, 0);
    frame.SendCommand(cmd::ViewToolbar);
    frame.SendCommand(cmd::ViewStatusBar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(frame.QueryCommand(cmd::ViewToolbar).checked, 1);
}

TEST_F(FrameTest, DialogBarButtonsGoThroughTheFramesRouting) {
    EXPECT_EQ(frame.reBar.GetBandCount(), 2);
    ui::testing::Click(frame.dialogBar, kBarButton);
    EXPECT_EQ(frame.order, (std::vector<std::string>{"bar button"}));
    // Enter and Esc in the bar end nothing.
    ui::testing::PressEscape(frame.dialogBar);
    EXPECT_TRUE(frame.dialogBar.GetSafeHwnd()->isVisible());
}

TEST_F(FrameTest, AFailingCommandIsReportedByTheNameTheUserKnowsItBy) {
    static constexpr ControlTemplate kOkOnly[] = {{IDOK, ControlKind::PushButton, 10, 10, 50, 14, "OK", cs::Default}};
    static constexpr DialogTemplate kOpened{4992, "Opened", 80, 40, ds::ModalFrame | ds::Caption, "MS Shell Dlg", 8, kOkOnly};
    const auto fromMenu = [&](UINT id) {
        for (QAction* a : frame.GetSafeHwnd()->findChildren<QAction*>())
            if (a->data().toUInt() == id && qobject_cast<QMenu*>(a->parent())) return a->trigger();
        ADD_FAILURE() << "no menu item " << id;
    };
    struct Case {
        const char* what;
        std::function<void()> give;
        std::function<void()> fail;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"menu item", [&] { fromMenu(kCheckable); }, [] { throw std::bad_alloc(); },
         "View > Check failed: Not enough memory."},
        {"item of a nested popup, by its accelerator", [&] { frame.TranslateAccelerator('N', FCONTROL); },
         [] { throw std::runtime_error("Failure to write file: /x/y.ev5"); },
         "File > More > Nobody failed: Failure to write file: /x/y.ev5"},
        {"a button of a dialog the command opened: no failure of the command, told by its text alone",
         [&] { fromMenu(kCheckable); },
         [&] {
             desktop().ExpectDialog([](CDialog& d) { ui::testing::Click(d, IDOK); });
             CDialog opened(kOpened);
             opened.MapCommand(IDOK, BN_CLICKED, [] { throw std::bad_alloc(); });
             EXPECT_EQ(opened.DoModal(), IDCANCEL);
         },
         "Not enough memory."},
        {"a bar's button that no menu item names, by its text", [&] { ui::testing::Click(frame.dialogBar, kBarButton); },
         [] { throw std::bad_alloc(); }, "Button failed: Not enough memory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop().messages.clear();
        for (UINT id : {kCheckable, kNobody, kBarButton}) frame.MapCommand(id, c.fail);
        c.give();
        ASSERT_EQ(desktop().messages.size(), 1u);
        EXPECT_EQ(desktop().messages[0].text, c.message);
        EXPECT_EQ(desktop().messages[0].Icon(), MB_ICONERROR);
    }
}

TEST_F(FrameTest, AnIdleUpdateThatFailsIsToldOnceAsWhatItIsAndTheProgramGoesOn) {
    // The toolbar's idle update asks the view of its buttons' states, which fails every time;
    // the update runs after each event, here a click in the view.
    frame.top.updatesFail = true;
    desktop().messages.clear();
    QWidget* view = frame.top.GetSafeHwnd();
    for (int i = 0; i < 8; ++i) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), view->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        ui::testing::ProcessEvents();
    }
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].text, "Updating the toolbar failed: Not enough memory.");
    // The commands go on.
    frame.top.updatesFail = false;
    EXPECT_TRUE(frame.SendCommand(kCheckable));
    EXPECT_EQ(frame.order, (std::vector<std::string>{"check"}));
}

TEST_F(FrameTest, SplitterKeepsTheProportionLastSetThroughSizesTheUserDidNotGive) {
    CSplitterWnd& s = frame.splitter;
    QWidget* window = frame.GetSafeHwnd();
    // The upper pane has a third of the client height the frame was made with (kept in proportion
    // while the window was maximised after it was shown).
    const int first = frame.clientHeight / 3;
    EXPECT_NEAR(s.GetRowHeight(0), first, first / 100.0 + 1);
    EXPECT_GT(s.GetRowHeight(1), first);
    const double share = double(s.GetRowHeight(0)) / (s.GetRowHeight(0) + s.GetRowHeight(1));
    const auto resize = [&](int height) {
        window->resize(700, height);
        ui::testing::ProcessEvents();
        return s.GetRowHeight(0) + s.GetRowHeight(1);
    };

    // Sizes the user did not make: the panes keep their proportion, in either direction and back.
    window->showNormal();
    for (int height : {900, 320, 480, 1200}) {
        const int total = resize(height);
        EXPECT_NEAR(s.GetRowHeight(0), share * total, 1.5) << height;
    }
    window->resize(700, 600);
    ui::testing::ProcessEvents();
    const int base = s.GetRowHeight(0);

    // Split: arrow keys move the bar, Esc puts it back as it was held, Enter keeps it.
    ASSERT_TRUE(frame.SendCommand(cmd::WindowSplit));
    EXPECT_TRUE(s.IsTracking());
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(s.GetRowHeight(0), base + 32);
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(s.GetRowHeight(0), base + 31);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(s.IsTracking());
    EXPECT_EQ(s.GetRowHeight(0), base);
    EXPECT_NEAR(s.GetRowHeight(0), share * resize(400), 1.5);

    // A drag of the bar: the panes keep the proportion the user gave them, in any window size the
    // user did not give them, and neither pane empties while the other has room.
    auto* splitter = qobject_cast<QSplitter*>(s.GetSafeHwnd());
    ASSERT_NE(splitter, nullptr);
    resize(600);
    QSplitterHandle* handle = splitter->handle(1);
    const QPointF grip(handle->width() / 2.0, handle->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, grip, handle->mapToGlobal(grip), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    const QPointF to = grip + QPointF(0, 125);
    QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, handle->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(handle, &release);
    const int draggedTotal = s.GetRowHeight(0) + s.GetRowHeight(1);
    const int dragged = s.GetRowHeight(0);
    EXPECT_NEAR(dragged, share * draggedTotal + 125, 2.5);
    const double draggedShare = double(dragged) / draggedTotal;
    for (int height : {900, 400, 300, 600}) {
        const int total = resize(height);
        EXPECT_NEAR(s.GetRowHeight(0), draggedShare * total, 1.5) << height;
        EXPECT_GT(s.GetRowHeight(1), 0) << height;
    }
    EXPECT_EQ(s.GetRowHeight(0), dragged);

    // A move from the keyboard: held the same way.
    frame.SendCommand(cmd::WindowSplit);
    Key(Qt::Key_Up);
    Key(Qt::Key_Return);
    EXPECT_FALSE(s.IsTracking());
    EXPECT_EQ(s.GetRowHeight(0), dragged - 16);
    // Keys reach the views again.
    EXPECT_TRUE(Key(Qt::Key_D, Qt::ControlModifier));
    const double movedShare = double(dragged - 16) / draggedTotal;
    const int total = resize(800);
    EXPECT_NEAR(s.GetRowHeight(0), movedShare * total, 1.5);
}

TEST_F(FrameTest, F6AndShiftF6CycleThePanes) {
    ASSERT_EQ(frame.GetActiveView(), &frame.top);
    EXPECT_TRUE(Key(Qt::Key_F6));
    EXPECT_EQ(frame.GetActiveView(), &frame.bottom);
    EXPECT_EQ(CWnd::GetFocus(), &frame.bottom);
    Key(Qt::Key_F6);
    EXPECT_EQ(frame.GetActiveView(), &frame.top);
    Key(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(frame.GetActiveView(), &frame.bottom);
    // Focus moving into a pane makes its view the active one.
    frame.ViewFocused(frame.top.GetSafeHwnd());
    EXPECT_EQ(frame.GetActiveView(), &frame.top);
}

// The toolbar follows what the program handles: after an event the idle pass asks the buttons'
// states once the event loop has handled it; while nothing happens no pass runs at all.
TEST_F(FrameTest, TheIdlePassFollowsEventsAndNeverRunsWhileNothingHappens) {
    // The event loop run for a while: how often the state was asked in that time.
    auto runLoop = [this](int ms) {
        frame.top.viewOnlyAsked = 0;
        int asked = 0;
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, [&] {
            asked = frame.top.viewOnlyAsked;
            loop.quit();
        });
        loop.exec();
        return asked;
    };
    runLoop(600);  // the window's own animations end
    EXPECT_TRUE(frame.toolBar.IsButtonEnabled(kViewOnly));
    EXPECT_EQ(runLoop(1200), 0) << "the idle pass ran while nothing happened";

    // A click in the view (no command) and the state it asks for now shows on the toolbar.
    frame.top.viewOnlyEnabled = false;
    QWidget* view = frame.top.GetSafeHwnd();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), view->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    frame.top.viewOnlyAsked = 0;
    ui::testing::ProcessEvents();
    EXPECT_GE(frame.top.viewOnlyAsked, 1);
    EXPECT_FALSE(frame.toolBar.IsButtonEnabled(kViewOnly));
    // The pass settles: what it changed itself asks for no further pass.
    EXPECT_EQ(runLoop(300), 0);
}

TEST_F(FrameTest, LockPanesShowWhatThePlatformTellsAndStayEmptyOtherwise) {
    EXPECT_EQ(frame.statusBar.GetPaneCount(), 4);
    SetKeyLockSource([](KeyLock k) { return k == KeyLock::Caps ? KeyLockState::On : k == KeyLock::Num ? KeyLockState::Off : KeyLockState::Unknown; });
    frame.OnIdle();
    EXPECT_EQ(frame.statusBar.GetPaneText(1), "CAP");
    EXPECT_EQ(frame.statusBar.GetPaneText(2), "");
    EXPECT_EQ(frame.statusBar.GetPaneText(3), "");
    SetKeyLockSource([](KeyLock) { return KeyLockState::On; });
    frame.OnIdle();
    EXPECT_EQ(frame.statusBar.GetPaneText(2), "NUM");
    EXPECT_EQ(frame.statusBar.GetPaneText(3), "SCRL");
}

TEST_F(FrameTest, HelpCommandsShowTheReadOnlyPage) {
    EXPECT_EQ(frame.GetHelpWindow(), nullptr);
    EXPECT_TRUE(Key(Qt::Key_F1));
    ASSERT_NE(frame.GetHelpWindow(), nullptr);
    EXPECT_TRUE(frame.GetHelpWindow()->IsWindowVisible());
    EXPECT_TRUE(frame.GetHelpWindow()->IsReadOnly());
    EXPECT_NE(frame.GetHelpWindow()->GetPageText().find("What each window does."), std::string::npos);
    EXPECT_EQ(frame.GetHelpWindow()->GetPageText().find("<h1>"), std::string::npos);
    frame.GetHelpWindow()->ShowWindow(SW_HIDE);
    EXPECT_TRUE(frame.SendCommand(cmd::HelpIndex));
    EXPECT_TRUE(frame.GetHelpWindow()->IsWindowVisible());

    // A plain-text page shows as it stands; a missing one says so.
    CHelpWindow plain;
    const std::string text = (std::filesystem::path(dir.path()) / "help.txt").string();
    std::ofstream(text) << "Plain <b>help</b>";
    EXPECT_TRUE(plain.ShowPage(text, "T"));
    EXPECT_EQ(plain.GetPageText(), "Plain <b>help</b>");
    EXPECT_FALSE(plain.ShowPage(text + ".missing", "T"));
    EXPECT_NE(plain.GetPageText().find("cannot be read"), std::string::npos);
}

// Whether the window was closed before (its widgets deleted while the frame object lives) or goes
// with the frame, the bars and panes that are members of the frame do not call into it.
TEST_F(FrameTest, BarsAndPanesGoingWithTheirFrameDoNotCallIntoIt) {
    for (const bool closedFirst : {true, false}) {
        SCOPED_TRACE(closedFirst ? "closed first" : "destroyed with its window");
        g_askedWhileDestroyed = 0;
        auto other = std::make_unique<BarItemsFrame>();
        FrameResources r{kMenu, kAccelerators, Strings, nullptr, help};
        ASSERT_TRUE(other->LoadFrame(r, "Other"));
        other->GetSafeHwnd()->show();
        ui::testing::ProcessEvents();
        ASSERT_NE(other->GetDlgItem(kBarButton), nullptr);
        if (closedFirst) {
            EXPECT_TRUE(other->SendCommand(cmd::AppExit));
            ui::testing::ProcessEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(other->IsWindow());
        }
        other.reset();
        g_beingDestroyed = nullptr;
        EXPECT_EQ(g_askedWhileDestroyed, 0);
    }
}

TEST_F(FrameTest, ExitClosesTheWindowThroughOnClose) {
    QPointer<QWidget> w = frame.GetSafeHwnd();
    EXPECT_TRUE(frame.SendCommand(cmd::AppExit));
    ui::testing::ProcessEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(frame.IsWindow());
}

}  // namespace
