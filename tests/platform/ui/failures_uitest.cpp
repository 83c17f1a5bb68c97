// Failures inside Qt's event loops: what escapes an event's handler, a modal loop left by an
// exception, a dialog whose window fails to hide, a file dialog whose loop fails, a dialog's
// teardown under refused allocations.
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QTabWidget>

#include <functional>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/Failures.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/View.h"
#include "platform/ui/Services.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Wnd.h"
#include "tests/support/AllocationFaults.h"
#include "tests/support/UiFixture.h"

using namespace ui;

namespace failures {

// OK spans x 60 to 110 and Cancel 116 to 166, so both lie inside the template's width of 172 with
// a gap of 6 between them.
constexpr ControlTemplate kFailingControls[] = {
    {IDOK, ControlKind::PushButton, 60, 40, 50, 14, "OK", cs::Default},
    {IDCANCEL, ControlKind::PushButton, 116, 40, 50, 14, "Cancel"},
};
// Holds a reference to the control table, so the table must be declared before it and live as
// long. It also makes the plain host dialog in the property sheet case.
constexpr DialogTemplate kFailingTemplate{4991, "Failing", 172, 60, ds::ModalFrame | ds::Caption | ds::SysMenu,
                                   "MS Shell Dlg", 8, kFailingControls};

// A dialog with OK and Cancel whose test supplies the start-up work as a callback, so that it can
// queue events or note the window before the run proceeds.
class FailingProbe : public CDialog {
public:
    FailingProbe() : CDialog(kFailingTemplate) {}
    // May stay empty, as in the command and out-of-memory tests. It is not cleared after use, so a
    // probe that runs twice calls it at both initialisations.
    std::function<void(FailingProbe&)> init;
    // The base class goes first, so the callback finds a dialog whose own initialisation is done.
    bool OnInitDialog() override {
        CDialog::OnInitDialog();
        if (init) init(*this);
        return true;
    }
};

// Throws std::bad_alloc once, the next time `signal` of `sender` comes (with `when` true of its
// arguments), as Qt's own code does where an allocation is refused. Disconnects on destruction.
class FailOnce {
public:
    // Owner is apart from Sender because a signal may belong to a base class: qApp is a
    // QApplication, while focusWindowChanged is QGuiApplication's. The type_identity_t keeps
    // `when` out of template deduction, which would fail on a lambda; Arg comes from the signal
    // alone.
    template <class Sender, class Owner, class Arg>
    FailOnce(Sender* sender, void (Owner::*signal)(Arg), std::type_identity_t<std::function<bool(Arg)>> when) {
        // With no context object the slot is called directly by the emitting code, so the
        // exception travels out through whatever emitted the signal. The slot keeps `this`, so the
        // object must stay at its address; tests that create it late hold it by unique_ptr.
        m_connection = QObject::connect(sender, signal, [this, when](Arg arg) {
            if (!m_armed || !when(arg)) return;
            // Disarmed before the throw, since unwinding may emit the same signal again and a
            // second exception must not follow the first.
            m_armed = false;
            throw std::bad_alloc();
        });
    }
    // Without a context object nothing else ends the connection while the sender lives, and a
    // later signal would call a slot whose `this` is gone. If the sender went first, this does
    // nothing.
    ~FailOnce() { QObject::disconnect(m_connection); }
    // Signals that `when` turned down don't count, so true means that the exception was really
    // thrown.
    bool Fired() const { return !m_armed; }

private:
    bool m_armed = true;
    QMetaObject::Connection m_connection;
};

// Ends a modal run that is still going after two seconds, so that a dialog that fails to end
// fails its test instead of hanging it.
class Watchdog {
public:
    // The rescue runs from a timer event, so it needs some event loop to be turning. Declare the
    // watchdog after whatever the rescue captures: it is then destroyed first, and its timer with
    // it.
    explicit Watchdog(std::function<void()> rescue) {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this, rescue] {
            // Noted before the rescue runs, so the bark is on record even if the rescue throws.
            m_barked = true;
            rescue();
        });
        m_timer.start(2000);
    }
    bool Barked() const { return m_barked; }

private:
    QTimer m_timer;
    bool m_barked = false;
};

class EventFailures : public testsupport::UiTest {
protected:
    // Real nested event loops are the default here; tests that drive the dialog by a script switch
    // this off in their own body.
    void SetUp() override { desktop().useModalLoop = true; }
    // Copies just the texts, in the order shown, so one comparison checks the wording, the number
    // and the order of the messages.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : env.desktop.messages) texts.push_back(m.text);
        return texts;
    }
};

// Three events throw and a fourth, queued behind them, presses Cancel. The fourth can run only if
// the loop outlived the failures before it.
TEST_F(EventFailures, WhatEscapesAnEventHandlerInsideAModalLoopIsReportedAndTheDialogRunsOn) {
    FailingProbe probe;
    bool runningAfterTheFailure = false;
    probe.init = [&](FailingProbe& p) {
        // A zero timer waits for the event loop, so the exception comes out of an event during the
        // run and not out of the initialisation.
        QTimer::singleShot(0, [] { throw std::bad_alloc(); });
        QTimer::singleShot(0, [] { throw std::runtime_error("Failure to read the list."); });
        // An int carries no message and is no std::exception, which is the case that must read
        // "Unknown error."
        QTimer::singleShot(0, [] { throw 42; });
        QTimer::singleShot(0, [&] {
            // Read before the click, because Cancel ends the run and both conditions would then be
            // false.
            runningAfterTheFailure = p.IsRunning() && CDialog::ActiveModal() == &p;
            ui::testing::Click(p, IDCANCEL);
        });
    };
    // IDABORT is a result no button here gives, so a rescued run can't pass for a cancelled one.
    Watchdog watchdog([&] { probe.EndDialog(IDABORT); });
    EXPECT_EQ(probe.DoModal(), IDCANCEL);
    EXPECT_FALSE(watchdog.Barked());
    EXPECT_TRUE(runningAfterTheFailure);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Not enough memory.", "Failure to read the list.", "Unknown error."}));
    for (const auto& m : desktop().messages) EXPECT_EQ(m.Icon(), MB_ICONERROR);
    EXPECT_EQ(CDialog::ActiveModal(), nullptr);
}

TEST_F(EventFailures, AFailureThatLeavesTheModalLoopEndsAndHidesTheDialogAndFailsItsCaller) {
    // The dialog's activation is told by the window system, outside any event: what fails there
    // leaves the loop.
    for (bool scripted : {false, true}) {
        SCOPED_TRACE(scripted ? "a test's script in place of the loop" : "the modal loop");
        desktop().useModalLoop = !scripted;
        FailingProbe outer, probe;
        // Turns null when the widget is destroyed, which lets the test check the window's end
        // after the dialog has let go of it.
        QPointer<QWidget> window;
        probe.init = [&](FailingProbe& p) { window = p.GetSafeHwnd(); };
        // Stays empty in the scripted pass, where the script throws by itself; the check on
        // Fired() allows for that.
        std::unique_ptr<FailOnce> failure;
        if (scripted)
            desktop().ExpectDialog([](CDialog& d) {
                // Shown first, so that the failure finds a window on the screen that has to be
                // taken away.
                ui::testing::Show(d);
                throw std::bad_alloc();
            });
        else
            failure = std::make_unique<FailOnce>(qApp, &QGuiApplication::focusWindowChanged,
                                                 [&](QWindow* w) { return window && w == window->windowHandle(); });
        Watchdog watchdog([&] { probe.EndDialog(IDABORT); });
        // The original exception type must reach the caller, past the cleanup whose effects are
        // checked below.
        EXPECT_THROW(probe.DoModal(), std::bad_alloc);
        EXPECT_FALSE(watchdog.Barked());
        EXPECT_TRUE(!failure || failure->Fired());
        EXPECT_TRUE(probe.HasEnded());
        EXPECT_FALSE(probe.IsRunning());
        // No button was pressed, so a run left by a failure reads as cancelled and a caller that
        // looks for IDOK makes no change.
        EXPECT_EQ(probe.GetResult(), IDCANCEL);
        EXPECT_TRUE(window.isNull());
        // The caller's report is owned by a dialog that still exists, or by none.
        EXPECT_EQ(CDialog::ActiveModal(), nullptr);
        // The same dialog runs again as it did the first time.
        desktop().useModalLoop = false;
        // The focus failure may still be connected here, but it has fired and is disarmed, so this
        // run can end normally by OK.
        desktop().ExpectDialog([](CDialog& d) { ui::testing::Click(d, IDOK); });
        EXPECT_EQ(probe.DoModal(), IDOK);
    }
}

TEST_F(EventFailures, ADialogWhoseWindowFailsToHideEndsAllTheSame) {
    FailingProbe probe;
    QPointer<QWidget> window;
    std::unique_ptr<FailOnce> failure;
    // The failure is set up in a queued event and not here, because it needs the native window,
    // which a widget may not have before it is shown.
    probe.init = [&](FailingProbe& p) {
        window = p.GetSafeHwnd();
        QTimer::singleShot(0, [&] {
            // Hiding the window fails while OK ends the dialog.
            failure = std::make_unique<FailOnce>(window->windowHandle(), &QWindow::visibleChanged,
                                                 [](bool visible) { return !visible; });
            ui::testing::Click(p, IDOK);
        });
    };
    Watchdog watchdog([&] { probe.EndDialog(IDABORT); });
    const int result = probe.DoModal();
    EXPECT_FALSE(watchdog.Barked());
    // An assertion, since the checks after it prove nothing if hiding the window did not fail.
    ASSERT_TRUE(failure && failure->Fired());
    // The result given by OK stands although the exception came while that same click was being
    // carried out.
    EXPECT_EQ(result, IDOK);
    // Nothing failed that the user asked for: the window goes with the dialog.
    EXPECT_EQ(Texts(), std::vector<std::string>{});
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(CDialog::ActiveModal(), nullptr);
}

// OK ends the dialog but the hide fails, so the window remains. Three ways of cancelling it are
// then tried, and each must reach the Cancel handler and replace the earlier result.
TEST_F(EventFailures, AnEndedDialogStillOnTheScreenAnswersItsButtons) {
    desktop().useModalLoop = false;
    const std::vector<std::pair<const char*, std::function<void(CDialog&)>>> cancels = {
        {"Cancel", [](CDialog& d) { ui::testing::Click(d, IDCANCEL); }},
        {"Esc", [](CDialog& d) { ui::testing::PressEscape(d); }},
        {"close box", [](CDialog& d) { ui::testing::CloseBox(d); }},
    };
    for (const auto& [name, cancel] : cancels) {
        SCOPED_TRACE(name);
        // The desktop lasts through all three passes, so its messages are emptied for the last
        // check to concern this pass alone.
        desktop().messages.clear();
        FailingProbe probe;
        bool cancelAnswered = false;
        desktop().ExpectDialog([&](CDialog& d) {
            ui::testing::Show(d);
            {
                FailOnce failure(d.GetSafeHwnd()->windowHandle(), &QWindow::visibleChanged,
                                 [](bool visible) { return !visible; });
                ui::testing::Click(d, IDOK);
                // Inside a lambda an ASSERT leaves just the lambda. The script then stops before
                // cancelling, and the checks after DoModal report it too.
                ASSERT_TRUE(failure.Fired());
            }
            ASSERT_TRUE(d.HasEnded());
            // Mapped after OK was pressed, so the flag can be set only by a command that arrives
            // once the dialog has ended. Its EndDialog turns the stored IDOK into IDCANCEL, which
            // DoModal must return.
            d.MapCommand(IDCANCEL, BN_CLICKED, [&] {
                cancelAnswered = true;
                d.EndDialog(IDCANCEL);
            });
            cancel(d);
        });
        EXPECT_EQ(probe.DoModal(), IDCANCEL);
        EXPECT_TRUE(cancelAnswered);
        EXPECT_EQ(Texts(), std::vector<std::string>{});
    }
}

TEST_F(EventFailures, AFailureThatLeavesTheProgramsLoopIsReportedAndTheProgramGoesOn) {
    QWidget mainWidget;
    CWnd mainWnd;
    // The wrapper takes on a widget that lives on the stack, so it is detached again below, before
    // either goes out of scope.
    mainWnd.Attach(&mainWidget, 0, nullptr);
    SetMainWnd(&mainWnd);
    // The main window's activation fails, outside any event.
    FailOnce failure(qApp, &QGuiApplication::focusWindowChanged,
                     [&](QWindow* w) { return w && w == mainWidget.windowHandle(); });
    mainWidget.show();
    mainWidget.activateWindow();
    bool ranOn = false;
    QTimer later;
    // The timer repeats: a tick that comes before the failure returns at once, and the next, 50 ms
    // later, looks again.
    later.setInterval(50);
    QObject::connect(&later, &QTimer::timeout, [&] {
        if (!failure.Fired()) return;
        // Reached only when the loop still delivers events after the failure, which is what the
        // test is about.
        ranOn = true;
        SetMainWnd(nullptr);  // as closing the main window does
        QCoreApplication::quit();
    });
    later.start();
    Watchdog watchdog([] { QCoreApplication::quit(); });
    // Starts at -1 because quit() gives 0. The watchdog's quit gives 0 as well, so the code alone
    // doesn't prove a good run; Barked() and ranOn do.
    int code = -1;
    EXPECT_NO_THROW(code = app.Run());
    // Repeated for the path where the watchdog ended the loop, so that the global pointer doesn't
    // outlast mainWnd.
    SetMainWnd(nullptr);
    mainWnd.Detach();
    EXPECT_FALSE(watchdog.Barked());
    EXPECT_TRUE(ranOn);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Not enough memory."}));
}

TEST_F(EventFailures, WhatTheUserIsToldOfADialogsFailureAgreesWithWhatItsCommandDid) {
    // The user's command opens the dialog and, when it ends with OK, makes its one change.
    desktop().useModalLoop = false;
    // `changed` is whether the command made its change, and `told` the exact messages the user may
    // see for it.
    struct Case {
        const char* what;
        std::function<void(CDialog&)> script;
        bool changed;
        std::vector<std::string> told;
    };
    const std::vector<Case> cases = {
        {"OK's handler fails, the dialog stays and OK is pressed again",
         [](CDialog& d) {
             bool failed = false;
             d.MapCommand(IDOK, BN_CLICKED, [&] {
                 // exchange returns the old value: false on the first click, which throws, and
                 // true on the second, which goes on to end the dialog.
                 if (!std::exchange(failed, true)) throw std::bad_alloc();
                 d.EndDialog(IDOK);
             });
             ui::testing::Click(d, IDOK);
             // The exception does not come out of Click: it is reported at the handler, and the
             // script goes on with the dialog still open.
             EXPECT_FALSE(d.HasEnded());
             ui::testing::Click(d, IDOK);
         },
         true, {"Not enough memory."}},
        {"the window fails to hide as OK ends the dialog",
         [](CDialog& d) {
             ui::testing::Show(d);
             FailOnce failure(d.GetSafeHwnd()->windowHandle(), &QWindow::visibleChanged,
                              [](bool visible) { return !visible; });
             ui::testing::Click(d, IDOK);
             EXPECT_TRUE(failure.Fired());
         },
         true, {}},
        {"a failure leaves the dialog's run",
         [](CDialog& d) {
             ui::testing::Show(d);
             throw std::bad_alloc();
         },
         false, {"File > Save failed: Not enough memory."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop().messages.clear();
        desktop().ExpectDialog(c.script);
        bool changed = false;
        // The command's name appears only in the third case, where the exception gets as far as
        // this guard. In the first the handler's failure is told without it, as the command itself
        // then succeeds.
        detail::GuardedCommand([] { return std::string("File > Save"); }, [&] {
            FailingProbe probe;
            // When DoModal throws, the assignment is skipped and `changed` stays false, in step
            // with the message that the command failed.
            if (probe.DoModal() == IDOK) changed = true;
        });
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(Texts(), c.told);
    }
}

// A window whose painting fails (its painter open) while `fails` is set.
class FailingPainting : public QWidget {
public:
    bool fails = false;

protected:
    // The fill comes before the throw, so the painter is at work when the exception passes; its
    // destructor ends the painting during unwinding.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (fails) throw std::bad_alloc();
    }
};

// A view whose drawing fails while `fails` is set.
class FailingView : public CView {
public:
    bool fails = false;
    void OnDraw(print::CDC*) override {
        if (fails) throw std::bad_alloc();
    }
};

TEST_F(EventFailures, AFailedDrawingIsToldOnceAsWhatItIsAfterThePaintingEnded) {
    FailingPainting window;
    window.resize(120, 80);
    window.show();
    // Lets the first painting happen while both flags are still false.
    ui::testing::ProcessEvents();
    QWidget viewHost;
    viewHost.resize(120, 80);
    FailingView view;
    ASSERT_TRUE(view.Create(&viewHost, CRect{0, 0, 100, 60}, 1));
    viewHost.show();
    ui::testing::ProcessEvents();
    // A window's painting and a view's drawing fail at every repaint.
    window.fails = view.fails = true;
    // Three rounds of two windows make six failures, which must come to a single message in the
    // end.
    for (int i = 0; i < 3; ++i) {
        // repaint() paints before it returns, so the failure has happened by the time the checks
        // run.
        window.repaint();
        view.GetSafeHwnd()->repaint();
        // Nothing is shown while Qt paints: a message box there would paint again inside it.
        EXPECT_EQ(Texts(), std::vector<std::string>{});
        EXPECT_FALSE(window.paintingActive());
        EXPECT_FALSE(view.GetSafeHwnd()->paintingActive());
    }
    // The report waits for the event loop, so it appears here, when no painting is under way.
    ui::testing::ProcessEvents();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Drawing the window failed: Not enough memory."});
    // The windows draw again once they can.
    window.fails = false;
    // grab() runs the paint handler again, now without the failure. The point read next, (60, 40),
    // is the middle of the 120 by 80 window.
    const QImage drawn = window.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(60, 40), QColor(Qt::white));
}

// A control of a dialog taken over by an object of the program's that outlives the dialog (as
// DDX_Control does); the object counts the times it hears that the control's window is gone.
class TakenOverButton : public CButton {
public:
    int gone = 0;
    void PostNcDestroy() override { ++gone; }
};

class TakingOver : public FailingProbe {
public:
    // Keeps a reference, so the button must be declared before the dialog and outlive it.
    explicit TakingOver(TakenOverButton& ok) : m_ok(ok) {}
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDOK, m_ok); }

private:
    TakenOverButton& m_ok;
};

// Covers two ways a dialog goes, the end of a modal run and its destructor. In both, the button
// taken over must hear of its window's end exactly once.
TEST_F(EventFailures, NoRefusedAllocationUndoesTheEndOfADialogOrBreaksItsTeardown) {
    namespace alloc = testsupport::alloc;
    desktop().useModalLoop = false;
    // Each allocation of the program's code from the dialog's end on is refused in turn, until one
    // past the last (which refuses nothing).
    bool refused = true;
    // If teardown made 3 allocations, k = 1 to 3 would each refuse one, and k = 4 would refuse
    // none and stop the loop. The limit of 100 bounds a run that doesn't settle, and the check
    // after the loop then fails.
    for (long long k = 1; refused && k < 100; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k));
        refused = false;
        {
            SCOPED_TRACE("a modal run ended by OK");
            TakenOverButton ok;
            TakingOver probe(ok);
            QPointer<QWidget> window;
            desktop().ExpectDialog([&](CDialog& d) {
                window = d.GetSafeHwnd();
                ui::testing::Click(d, IDOK);
                // Armed after the click, so the count starts once OK has ended the dialog and
                // covers the rest of the run.
                alloc::RefuseNth(k);
            });
            int result = -1;
            EXPECT_NO_THROW(result = probe.DoModal());
            refused = alloc::Refused();
            // Disarmed before the checks, so that they run with memory available.
            alloc::Disarm();
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(ok.gone, 1);
            EXPECT_TRUE(window.isNull());
        }
        {
            SCOPED_TRACE("a dialog inside another window, taken away by its destructor");
            QWidget host;
            CWnd hostWnd;
            hostWnd.Attach(&host, 0, nullptr);
            TakenOverButton ok;
            // Held by pointer so that the destructor runs at a chosen moment, between arming and
            // disarming.
            auto probe = std::make_unique<TakingOver>(ok);
            ASSERT_TRUE(probe->Create(&hostWnd));
            const QPointer<QWidget> window = probe->GetSafeHwnd();
            alloc::RefuseNth(k);
            // An exception leaving the destructor would by default terminate the whole program, so
            // a refusal here has to be dealt with inside it.
            probe.reset();
            // Keeps the first part's answer, so k goes on until neither part is refused: with 2
            // and 5 allocations the last pass is k = 6.
            refused = alloc::Refused() || refused;
            alloc::Disarm();
            EXPECT_EQ(ok.gone, 1);
            EXPECT_TRUE(window.isNull());
            hostWnd.Detach();
        }
    }
    EXPECT_FALSE(refused);
}

TEST_F(EventFailures, AQtDialogsModalRunEndsWhenTheDialogIsDoneHiddenOrDestroyed) {
    struct Case {
        const char* what;
        std::function<void(QDialog*)> end;
        int result;
    };
    const std::vector<Case> cases = {
        {"done", [](QDialog* d) { d->done(QDialog::Accepted); }, QDialog::Accepted},
        {"hidden by the program", [](QDialog* d) { d->hide(); }, QDialog::Rejected},
        {"destroyed", [](QDialog* d) { delete d; }, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* dialog = new QDialog;
        const QPointer<QDialog> guard = dialog;
        // Queued before the run, so it acts once the loop inside ExecDialog is turning.
        QTimer::singleShot(0, [&] { c.end(dialog); });
        // If the dialog is gone but its loop goes on, there is nothing left to call done() on, so
        // the loop itself is told to exit. The -1 differs from both Accepted and Rejected.
        Watchdog watchdog([&] {
            if (guard) guard->done(-1);
            else QCoreApplication::exit(-1);
        });
        EXPECT_EQ(detail::ExecDialog(*dialog), c.result);
        EXPECT_FALSE(watchdog.Barked());
        // The dialog has no parent, so the test deletes it, unless the case already did; the guard
        // is null then.
        if (guard) {
            EXPECT_FALSE(guard->isVisible());
            delete guard.data();
        }
    }
}

TEST_F(EventFailures, ADialogOrSheetWhoseMakingRunsOutOfMemoryLeavesNothingBehind) {
    namespace alloc = testsupport::alloc;
    desktop().useModalLoop = false;
    // All three pages use id 8 for their edit, which works because it is looked up on its page and
    // not on the sheet.
    static constexpr ControlTemplate kPageControls[] = {{8, ControlKind::Edit, 5, 5, 80, 12, ""}};
    static constexpr DialogTemplate kPages[] = {
        {4981, "First", 150, 60, 0, "MS Shell Dlg", 8, kPageControls},
        {4982, "Second", 150, 60, 0, "MS Shell Dlg", 8, kPageControls},
        {4983, "Third", 150, 60, 0, "MS Shell Dlg", 8, kPageControls},
    };
    // Counted beforehand, so that widgets which already exist are not taken for ones left behind.
    const qsizetype widgets = QApplication::allWidgets().size();
    // Each allocation of the program's code while a window is made is refused in turn, until one
    // past the last.
    const auto eachRefusal = [](const std::function<void()>& make, const std::function<void()>& check) {
        bool refused = true;
        for (long long k = 1; refused && k < 400; ++k) {
            SCOPED_TRACE("allocation " + std::to_string(k));
            alloc::RefuseNth(k);
            // Making may fail or may cope with the refusal; both are accepted here and `check`
            // judges what is left. Any other exception goes through and fails the test.
            try {
                make();
            } catch (const std::bad_alloc&) {
            }
            refused = alloc::Refused();
            alloc::Disarm();
            check();
        }
        EXPECT_FALSE(refused);
    };
    {
        SCOPED_TRACE("a modal dialog: no window is left once the dialog is gone");
        // The temporary dialog is destroyed before `make` returns or throws, so the count is taken
        // when nothing of it should remain.
        eachRefusal([] { FailingProbe().DoModal(); },
                    [&] { EXPECT_EQ(QApplication::allWidgets().size(), widgets); });
    }
    {
        SCOPED_TRACE("a dialog inside another window: none is left once the dialog is gone");
        QWidget host;
        CWnd hostWnd;
        hostWnd.Attach(&host, 0, nullptr);
        // Counted again because the host is itself a widget.
        const qsizetype withHost = QApplication::allWidgets().size();
        eachRefusal([&] { FailingProbe().Create(&hostWnd); },
                    [&] { EXPECT_EQ(QApplication::allWidgets().size(), withHost); });
        hostWnd.Detach();
    }
    {
        SCOPED_TRACE("a property sheet: made whole or not at all, and made whole once the memory is back");
        CDialog host(kFailingTemplate);
        ASSERT_TRUE(host.Create(nullptr));
        CPropertyPage first(kPages[0]), second(kPages[1]), third(kPages[2]);
        // One sheet and its pages serve every refusal, so anything a failed Create left in them
        // would show in the next attempt.
        CPropertySheet sheet;
        for (CPropertyPage* page : {&first, &second, &third}) sheet.AddPage(page);
        const auto whole = [&] {
            auto* tabs = qobject_cast<QTabWidget*>(sheet.GetSafeHwnd());
            ASSERT_NE(tabs, nullptr);
            EXPECT_EQ(tabs->count(), 3);
            for (int i = 0; i < 3; ++i) {
                // Each page is made active before its edit is looked for, so a page that is
                // present as a tab but lacks its controls is found out.
                EXPECT_TRUE(sheet.SetActivePage(i));
                EXPECT_NE(sheet.GetPage(i)->GetDlgItem(8), nullptr);
            }
        };
        eachRefusal(
            [&] { sheet.Create(&host); },
            [&] {
                // Without a window there must be no tab widget left in the host either, and a
                // second Create, with memory back, must succeed. If Create coped with the refusal,
                // the sheet is checked as it is.
                if (!sheet.GetSafeHwnd()) {
                    EXPECT_TRUE(host.GetSafeHwnd()->findChildren<QTabWidget*>().isEmpty());
                    ASSERT_TRUE(sheet.Create(&host));
                }
                whole();
                // Takes the window away so that the next refusal starts again from a sheet that
                // has none.
                sheet.DestroyWindow();
            });
    }
}

// A desktop whose file dialogs are Qt's own, as the program's are.
class QtFileDialogs : public ui::testing::FakeDesktop {
public:
    // The qualified call skips FakeDesktop and runs the base class's own code, while the rest of
    // the fake, such as its message list, stays in use.
    std::string ChooseFile(CWnd* owner, const FileDialogRequest& request) override {
        return Desktop::ChooseFile(owner, request);
    }
};

TEST_F(EventFailures, AFileDialogWhoseLoopFailsGoesAndFailsItsCaller) {
    QtFileDialogs files;
    // The previous desktop is kept and put back before the checks, since `files` is local and must
    // not stay installed after it is gone.
    Desktop* previous = SetDesktop(&files);
    QPointer<QFileDialog> shown;
    // Its activation fails, outside any event.
    FailOnce failure(qApp, &QGuiApplication::focusWindowChanged, [&](QWindow* w) {
        // The dialog is made inside DoModal and the test has no pointer to it, so it is found as
        // the active modal widget.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Focus changes of other windows return false and leave the failure armed for the file
        // dialog's own.
        if (!dialog || !w || dialog->windowHandle() != w) return false;
        // Noted here because the exception follows as soon as this returns true; the pointer later
        // shows whether the dialog was destroyed.
        shown = dialog;
        return true;
    });
    Watchdog watchdog([] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    // The filter holds pairs of description and pattern split by "|" and closed by "||", here a
    // single pair.
    CFileDialog dialog(true, "xml", nullptr, OFN_FILEMUSTEXIST, "MHD Parameter File (*.xml)|*.xml||");
    EXPECT_THROW(dialog.DoModal(), std::bad_alloc);
    SetDesktop(previous);
    EXPECT_FALSE(watchdog.Barked());
    EXPECT_TRUE(failure.Fired());
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace failures
