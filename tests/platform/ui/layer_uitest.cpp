// The layer itself: profile, modal runs, message boxes, wait cursor, shell open, tooltips, texts.
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Services.h"
#include "platform/ui/Text.h"
#include "platform/ui/ToolTip.h"
#include "tests/support/UiFixture.h"

using namespace ui;

namespace {

// Checks the ui layer against a recording desktop in place of a real one. A test queues scripts
// for dialogs or answers for message boxes first, then makes the call, then reads what the desktop
// recorded: dialogs run, messages shown, addresses opened. The order matters, because a dialog
// that finds no script is ended at once. The settings tests go through the application's profile,
// whose files lie under a folder private to the test environment, and Probe is the one dialog that
// the modal tests run.
class LayerTest : public testsupport::UiTest {};

// Scripts can be tied to this id, and a dialog that ran without a script is recorded by it.
constexpr UINT kProbeId = 4990;
constexpr int kProbeText = 1132;

// A read-only box that takes Enter for line breaks, and an OK button.
constexpr ControlTemplate kProbeControls[] = {
    {kProbeText, ControlKind::Edit, 0, 3, 356, 195, "",
     cs::Multiline | cs::ReadOnly | cs::VScroll | cs::Border | cs::AutoVScroll | cs::AutoHScroll | cs::WantReturn},
    {IDOK, ControlKind::PushButton, 136, 203, 50, 14, "OK", cs::Default},
};
// The geometry test repeats these sizes and those of the OK button, so they change together. The
// edit box stands first in the control list, which is why it has the focus when the dialog opens.
constexpr DialogTemplate kProbe{kProbeId, "Probe", 357, 222, ds::ModalFrame | ds::Caption | ds::SysMenu,
                                "MS Shell Dlg", 8, kProbeControls};

// A dialog whose init and OK can be scripted.
class Probe : public CDialog {
public:
    Probe() : CDialog(kProbe) {}
    // Left empty, the init answers true and the dialog places the focus itself. A script that
    // answers false keeps the focus it has set.
    std::function<bool(Probe&)> init;
    // Counts runs, not objects: one Probe can go through DoModal several times, and each run calls
    // the init again.
    int inits = 0;
    bool OnInitDialog() override {
        ++inits;
        // The base init runs before the script, and its answer is dropped: the script alone
        // decides what is returned.
        CDialog::OnInitDialog();
        return init ? init(*this) : true;
    }
};

TEST_F(LayerTest, ProfileReadsWritesAndDeletesInThePrivateFolder) {
    EXPECT_EQ(app.GetAppName(), "Torvel");
    EXPECT_EQ(app.GetProfileString("Settings", "Selection", "none"), "none");
    EXPECT_TRUE(app.WriteProfileString("Settings", "Selection", "SS_WEB"));
    EXPECT_TRUE(app.WriteProfileString("TestNumber", "0", "12345"));
    EXPECT_TRUE(app.WriteProfileString("TestNumber", "1", "00042"));
    EXPECT_EQ(app.GetProfileString("Settings", "Selection"), "SS_WEB");
    // The stored text is 00042 and the number read is 42: leading zeros do not make it octal,
    // which would give 34.
    EXPECT_EQ(app.GetProfileInt("TestNumber", "1", -1), 42);
    // An entry that was never written gives the caller's default.
    EXPECT_EQ(app.GetProfileInt("TestNumber", "7", -1), -1);
    // An empty value is a value, not a missing entry.
    EXPECT_TRUE(app.WriteProfileString("Settings", "Drive", ""));
    EXPECT_EQ(app.GetProfileString("Settings", "Drive", "x"), "");

    // Written at once to the file under the private folder, in the "Kelvrane" key.
    const auto file = std::filesystem::path(env.ProfileFolder()) / "user" / "Kelvrane" / "Torvel.conf";
    // The application object is still alive here, so the file cannot owe its existence to a save
    // at exit.
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(content.find("[Settings]"), std::string::npos);
    EXPECT_NE(content.find("Selection=SS_WEB"), std::string::npos);

    EXPECT_TRUE(app.DeleteProfileSection("TestNumber"));
    EXPECT_EQ(app.GetProfileString("TestNumber", "0", "gone"), "gone");
    EXPECT_TRUE(app.GetProfileEntries("TestNumber").empty());
    // Deleting one section leaves the entries of the others in place.
    EXPECT_EQ(app.GetProfileString("Settings", "Selection"), "SS_WEB");
    EXPECT_TRUE(app.DeleteProfileEntry("Settings", "Selection"));
    EXPECT_EQ(app.GetProfileString("Settings", "Selection", "gone"), "gone");
}

TEST_F(LayerTest, InstallationDefaultsComeFromTheSystemWideFile) {
    const auto system = std::filesystem::path(env.ProfileFolder()) / "system" / "Kelvrane";
    std::filesystem::create_directories(system);
    // After the C++ escapes the file holds Root="Q:\\evdata", and reading it must undo the doubled
    // backslash. The services line has a comma without quotes, which QSettings takes for a list of
    // two, yet the profile has to give back the one text.
    std::ofstream(system / "Torvel.conf") << "[Installation]\nAboutWebLink=https://example.com/\n"
                                             "Services=web, database\nRoot=\"Q:\\\\evdata\"\n";
    // The profile reads its files when it is opened.
    SetProfileFolder(env.ProfileFolder());
    EXPECT_EQ(app.GetProfileString("Installation", "AboutWebLink"), "https://example.com/");
    EXPECT_EQ(app.GetProfileString("Installation", "Services"), "web, database");
    EXPECT_EQ(app.GetProfileString("Installation", "Root"), "Q:\\evdata");
    // Texts the program writes come back unchanged.
    const std::string awkward = "a, b \\ \"c\" @Variant(x) ";
    // Each odd part of this text means something in the QSettings file format: the comma separates
    // list items, the backslash starts an escape, quotes delimit, a leading @ marks a typed value,
    // and a blank at the end is lost unless quoted. Written without care, one of them would come
    // back changed.
    app.WriteProfileString("Settings", "SavePath", awkward);
    EXPECT_EQ(app.GetProfileString("Settings", "SavePath"), awkward);
    // The same key exists in the system-wide file, and from now on the user's own value is the one
    // read.
    app.WriteProfileString("Installation", "AboutWebLink", "https://example.net/");
    EXPECT_EQ(app.GetProfileString("Installation", "AboutWebLink"), "https://example.net/");
}

// A profile that cannot be written (its folder is a file): each write answers false, the first
// one tells the user which file, and the program goes on without another box.
TEST_F(LayerTest, AProfileThatCannotBeWrittenIsToldOnce) {
    const auto blocked = std::filesystem::path(env.ProfileFolder()) / "blocked";
    std::filesystem::create_directories(blocked);
    // A plain file where a directory is needed makes the write fail even for root, whom permission
    // bits would not stop.
    std::ofstream(blocked / "user") << "a file where the profile's folder would be";
    SetProfileFolder(blocked.string());
    EXPECT_FALSE(app.WriteProfileString("Settings", "SavePath", "/data/out"));
    EXPECT_FALSE(app.WriteProfileInt("TestNumber", "0", 12345));
    // Restored before the first assertion that can leave the test, so a failure below does not
    // keep the profile on the blocked folder.
    SetProfileFolder(env.ProfileFolder());
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].text, "Failure to write file: " + (blocked / "user" / "Kelvrane" / "Torvel.conf").string() +
                                              " (the settings cannot be saved there). Settings changed from now on "
                                              "are not kept.");
    EXPECT_EQ(desktop().messages[0].Icon(), MB_ICONEXCLAMATION);
    EXPECT_TRUE(app.WriteProfileString("Settings", "SavePath", "/data/out"));
    EXPECT_EQ(app.GetProfileString("Settings", "SavePath"), "/data/out");
    // Still the one message from the first failed write: neither the second failure nor the later
    // success adds another.
    EXPECT_EQ(desktop().messages.size(), 1u);
}

TEST_F(LayerTest, InitMayEndTheDialogBeforeItIsShown) {
    Probe probe;
    probe.init = [](Probe& p) {
        p.EndDialog(IDOK);
        return true;
    };
    EXPECT_EQ(probe.DoModal(), IDOK);
    EXPECT_EQ(probe.inits, 1);
    EXPECT_TRUE(desktop().ranDialogs.empty());   // never reached the modal run
    // No script was queued, so a dialog that had run after all would be listed here.
    EXPECT_TRUE(desktop().unexpectedDialogs.empty());
    EXPECT_FALSE(probe.IsWindow());              // the window is gone after DoModal
}

// Each queued script serves one run, so the same dialog is run again and again with a new script
// before each.
TEST_F(LayerTest, ScriptsEndDialogsThroughTheirControlsAndUnscriptedOnesEndAtOnce) {
    Probe probe;
    desktop().ExpectDialog([](CDialog& d) { ui::testing::Click(d, IDOK); }, kProbeId);
    EXPECT_EQ(probe.DoModal(), IDOK);
    desktop().ExpectDialog([](CDialog& d) { ui::testing::PressEscape(d); });
    EXPECT_EQ(probe.DoModal(), IDCANCEL);
    desktop().ExpectDialog([](CDialog& d) { ui::testing::CloseBox(d); });
    EXPECT_EQ(probe.DoModal(), IDCANCEL);
    desktop().ExpectDialog([](CDialog& d) {
        ui::testing::PressEnter(d);  // the focused box inserts line breaks: it takes Enter
        EXPECT_TRUE(d.IsRunning());
        // With the focus on the button, Enter no longer goes to the edit box and presses OK
        // instead.
        d.GetDlgItem(IDOK)->SetFocus();
        ui::testing::PressEnter(d);  // the focused button
    });
    EXPECT_EQ(probe.DoModal(), IDOK);
    EXPECT_EQ(desktop().ranDialogs.size(), 4u);

    // No script: ended with IDCANCEL and recorded, so that a test never waits.
    EXPECT_EQ(probe.DoModal(), IDCANCEL);
    EXPECT_EQ(desktop().unexpectedDialogs, std::vector<unsigned>{kProbeId});
    // Four scripted runs and the unscripted one, each with its own init.
    EXPECT_EQ(probe.inits, 5);
}

TEST_F(LayerTest, RealModalLoopRunsNestedDialogsWhileTheOuterOneHides) {
    // The modal loop itself, ended from timers instead of a user.
    desktop().useModalLoop = true;
    Probe outer;
    Probe inner;
    // Starts as true, so the test also fails if the timer that reads the visibility never fires.
    bool outerVisibleDuringInner = true;
    int innerResult = 0;
    outer.MapCommand(kProbeText, EN_CHANGE, [] {});
    outer.init = [&](Probe& p) {
        // A zero timer set during init fires only once the outer dialog's loop is running, which
        // is what IsRunning confirms.
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(p.IsRunning());
            p.ShowWindow(SW_HIDE);
            // Has to be set before inner.DoModal, which blocks until the inner dialog ends. The
            // timer then fires inside the inner loop, sees the outer dialog hidden and the inner
            // one active, and ends the inner one; only then does the outer handler continue.
            QTimer::singleShot(0, [&] {
                outerVisibleDuringInner = outer.IsWindowVisible();
                EXPECT_EQ(CDialog::ActiveModal(), &inner);
                inner.EndDialog(IDNO);
            });
            innerResult = inner.DoModal();
            p.ShowWindow(SW_SHOW);
            p.EndDialog(IDYES);
        });
        return true;
    };
    EXPECT_EQ(outer.DoModal(), IDYES);
    EXPECT_EQ(innerResult, IDNO);
    EXPECT_FALSE(outerVisibleDuringInner);
    // Both runs have taken themselves off the record of active dialogs.
    EXPECT_EQ(CDialog::ActiveModal(), nullptr);
}

TEST_F(LayerTest, FocusRequestsAreRecordedAndInitGivesTheFirstTabStopTheFocus) {
    Probe probe;
    int focusAtInit = 0;
    // Reads the focus while the dialog is up, giving 0 when no control has it. It ends nothing
    // itself: a scripted dialog still open when its script returns is ended for it, so DoModal
    // comes back.
    const auto recordFocus = [&](CDialog&) { focusAtInit = CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0; };
    desktop().ExpectDialog(recordFocus);
    probe.DoModal();
    EXPECT_EQ(focusAtInit, kProbeText);
    EXPECT_EQ(CWnd::GetFocus(), nullptr);  // its control is gone with the dialog

    // An init that sets the focus itself and returns false keeps its choice.
    probe.init = [](Probe& p) {
        // OK is the second control, and the run before ended with the edit box's id in
        // focusAtInit, so finding IDOK there proves that this choice held.
        p.GetDlgItem(IDOK)->SetFocus();
        return false;
    };
    desktop().ExpectDialog(recordFocus);
    probe.DoModal();
    EXPECT_EQ(focusAtInit, IDOK);
}

TEST_F(LayerTest, TemplateGeometryIsInDialogUnits) {
    Probe probe;
    desktop().ExpectDialog([](CDialog& d) {
        CRect client;
        d.GetClientRect(&client);
        using ui::testing::PixelsX, ui::testing::PixelsY;
        EXPECT_EQ(client, (CRect{0, 0, PixelsX(357), PixelsY(222)}));  // 357 x 222 units
        CRect ok;
        d.GetDlgItem(IDOK)->GetWindowRect(&ok);
        // GetWindowRect answers in screen coordinates, while the template counts from the dialog's
        // client corner.
        d.ScreenToClient(&ok);
        // The right and bottom edges are 136 + 50 = 186 and 203 + 14 = 217 units. The edges are
        // converted rather than the width and height, as rounding could make those differ by a
        // pixel.
        EXPECT_EQ(ok, (CRect{PixelsX(136), PixelsY(203), PixelsX(186), PixelsY(217)}));  // 136, 203; 50 x 14
        EXPECT_TRUE(ui::testing::IsDefaultButton(d, IDOK));
        // Moving a control by code.
        d.GetDlgItem(IDOK)->MoveWindow(10, 20, 30, 40);
        d.GetDlgItem(IDOK)->GetWindowRect(&ok);
        d.ScreenToClient(&ok);
        // MoveWindow takes pixels, not dialog units, as a position and a size: 10 + 30 = 40 and 20
        // + 40 = 60.
        EXPECT_EQ(ok, (CRect{10, 20, 40, 60}));
        // As in Win32, the answer tells whether the control was disabled before the call. It was
        // enabled, hence false.
        EXPECT_FALSE(d.GetDlgItem(IDOK)->EnableWindow(false));
        EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        d.GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
        EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowVisible());
        // Shows that the dialog itself is still up, so the button is invisible through its own
        // hiding alone.
        EXPECT_TRUE(d.GetDlgItem(kProbeText)->IsWindowVisible());
    });
    probe.DoModal();
}

TEST_F(LayerTest, ExceptionsNeverLeaveAHandler) {
    Probe probe;
    probe.MapCommand(IDOK, BN_CLICKED, [] { throw std::runtime_error("Curve Number: 1000 is out of range."); });
    desktop().ExpectDialog([](CDialog& d) { ui::testing::Click(d, IDOK); });
    // The handler failed and the dialog stays open; the failure is shown with the error icon.
    EXPECT_EQ(probe.DoModal(), IDCANCEL);
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].text, "Curve Number: 1000 is out of range.");
    EXPECT_EQ(desktop().messages[0].Icon(), MB_ICONERROR);
}

TEST_F(LayerTest, AHandlerMappedToOkRunsInPlaceOfOnOk) {
    Probe probe;
    int calls = 0;
    probe.MapCommand(IDOK, BN_CLICKED, [&] { ++calls; });
    desktop().ExpectDialog([&](CDialog& d) {
        ui::testing::Click(d, IDOK);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(d.HasEnded());  // OnOK would have ended it
        // IDRETRY can come only from this call, so DoModal returning it shows that the click on OK
        // left no result behind.
        d.EndDialog(IDRETRY);
    });
    EXPECT_EQ(probe.DoModal(), IDRETRY);
}

TEST_F(LayerTest, MessageBoxesAreRecordedWithTitleAndAnsweredAsScripted) {
    // One answer for three boxes: the first takes it, and the others get IDOK for a plain box and
    // IDYES for a yes/no box.
    desktop().AnswerNextMessages({IDNO});
    EXPECT_EQ(AfxMessageBox("Your password will expire. Change it now?", MB_YESNO | MB_ICONWARNING), IDNO);
    EXPECT_EQ(AfxMessageBox("Invalid Source Type", MB_ICONERROR), IDOK);
    EXPECT_EQ(AfxMessageBox("Change?", MB_YESNO), IDYES);
    ASSERT_EQ(desktop().messages.size(), 3u);
    // The calls give no title, so the box carries the application's name.
    EXPECT_EQ(desktop().messages[0].caption, "Torvel");
    // MB_ICONWARNING and MB_ICONEXCLAMATION are two names of one value.
    EXPECT_EQ(desktop().messages[0].Icon(), MB_ICONEXCLAMATION);
    EXPECT_EQ(desktop().messages[0].Buttons(), MB_YESNO);
    EXPECT_EQ(desktop().messages[1].text, "Invalid Source Type");
    EXPECT_EQ(desktop().messages[1].Icon(), MB_ICONERROR);
    EXPECT_EQ(desktop().messages[2].Icon(), 0u);
}

TEST_F(LayerTest, WaitCursorNestsAndBeepAndClipboardGoThroughTheDesktop) {
    {
        CWaitCursor outer;
        EXPECT_TRUE(desktop().waitCursorShown);
        {
            CWaitCursor inner;
        }
        // The end of the inner object must not take the cursor away while the outer one lives.
        EXPECT_TRUE(desktop().waitCursorShown);
    }
    EXPECT_FALSE(desktop().waitCursorShown);
    // Two objects, but the cursor was switched on once: only the outermost one reaches the
    // desktop.
    EXPECT_EQ(desktop().waitCursorOn, 1);
    MessageBeep();
    EXPECT_EQ(desktop().beeps, 1);
    SetClipboardText("TSTNO\tCURNO\n");
    EXPECT_EQ(GetClipboardText(), "TSTNO\tCURNO\n");
}

TEST_F(LayerTest, ShellOpenOpensAddressesAndPlainFilesAndNeverRunsPrograms) {
    const std::filesystem::path dir = env.ProfileFolder();
    // Creates the file with exact permission bits, since ShellOpen is tried on files with and
    // without execute permission, and returns its full path.
    const auto write = [&](const std::string& name, const std::string& text, mode_t mode) {
        const auto p = dir / name;
        std::ofstream(p) << text;
        ::chmod(p.c_str(), mode);
        return p.string();
    };
    // The blank in the name is there to show up as %20 in the address handed on.
    const std::string photo = write("photo 1.txt", "a photo\n", 0644);
    const std::string script = write("setup.sh", "#!/bin/sh\nrm -rf /\n", 0644);       // no execute bit
    const std::string entry = write("launch.desktop", "[Desktop Entry]\nType=Application\nExec=xterm\n", 0644);
    // The start of an ELF binary, with execute permission and no extension. The literal is split
    // after \x7f because E is a hex digit and would be read as part of the escape.
    const std::string program = write("program", "\x7f" "ELF\x02\x01\x01", 0755);

    EXPECT_TRUE(ShellOpen("https://example.org/JEX/getmedia.aspx?a=1&b=2").ok);
    EXPECT_TRUE(ShellOpen("mailto:support@example.org").ok);
    const ShellOpenResult file = ShellOpen(photo);
    EXPECT_TRUE(file.ok) << file.error;
    ASSERT_EQ(desktop().openedUrls.size(), 3u);
    EXPECT_EQ(desktop().openedUrls[0], "https://example.org/JEX/getmedia.aspx?a=1&b=2");
    // Only the file name is written here in its encoded form, so the check relies on a folder path
    // that needs no encoding.
    EXPECT_EQ(desktop().openedUrls[2], "file://" + photo.substr(0, photo.find("photo")) + "photo%201.txt");

    // A file named relative to the working directory is handed on by its absolute path.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const ShellOpenResult relative = ShellOpen("photo 1.txt");
    // The working directory belongs to the whole process, so it is put back before any check can
    // end the test.
    std::filesystem::current_path(before);
    EXPECT_TRUE(relative.ok) << relative.error;
    ASSERT_EQ(desktop().openedUrls.size(), 4u);
    EXPECT_EQ(desktop().openedUrls[3], desktop().openedUrls[2]);
    // Back to three entries, so that the count after the loop shows whether a refused target got
    // through.
    desktop().openedUrls.pop_back();

    // A script and a desktop launcher without execute permission, an executable, a file: address
    // and a path that does not exist: each must be refused with a reason and never reach the
    // desktop.
    for (const std::string& refused : {script, entry, program, std::string("file:///etc/passwd"),
                                       std::string("/no/such/file.pdf")}) {
        const ShellOpenResult r = ShellOpen(refused);
        EXPECT_FALSE(r.ok) << refused;
        EXPECT_FALSE(r.error.empty()) << refused;
    }
    EXPECT_EQ(desktop().openedUrls.size(), 3u);

    desktop().openFailure = "No application is associated with this address.";
    const ShellOpenResult failed = ShellOpen("https://example.org/");
    EXPECT_FALSE(failed.ok);
    // The desktop's own reason comes back to the caller word for word.
    EXPECT_EQ(failed.error, "No application is associated with this address.");
}

TEST_F(LayerTest, ToolTipsShowLineBreaksAndColourMarkupAsRichText) {
    // The colour is in Win32 order, blue, green, red from the high byte down, so 0x0000FF is pure
    // red and becomes #ff0000.
    EXPECT_EQ(CPPToolTip::ToRichText("<ct=0x0000FF>To plot a checked signal</ct>"),
              "<qt><span style=\"color:#ff0000\">To plot a checked signal</span></qt>");
    // The line break becomes a tag and the ampersand is escaped; the blank before the break stays.
    EXPECT_EQ(CPPToolTip::ToRichText("User Name: \nTo login into the QUARV R&D Database"),
              "<qt>User Name: <br>To login into the QUARV R&amp;D Database</qt>");
    // Markup that is known passes through, and the rest is escaped into visible text. That
    // includes a ct tag whose value is no hex number.
    EXPECT_EQ(CPPToolTip::ToRichText("a <b>b</b> <script>x</script> <ct=zz>"),
              "<qt>a <b>b</b> &lt;script&gt;x&lt;/script&gt; &lt;ct=zz&gt;</qt>");

    Probe probe;
    // Declared outside the init so that it is still alive when the script looks at the button's
    // tip.
    CPPToolTip tips;
    probe.init = [&](Probe& p) {
        tips.Create(&p);
        tips.AddTool(p.GetDlgItem(IDOK), "Test Number Range: 1 - 99999");
        return true;
    };
    desktop().ExpectDialog([&](CDialog& d) {
        EXPECT_EQ(ui::testing::ToolTipOf(d, IDOK), "<qt>Test Number Range: 1 - 99999</qt>");
        // The tip keeps the text as it was given, while the control carries the rich-text form.
        EXPECT_EQ(tips.GetToolText(d.GetDlgItem(IDOK)), "Test Number Range: 1 - 99999");
    });
    probe.DoModal();
}

TEST_F(LayerTest, DataTextsAreWindows1252) {
    // Byte 0xDF is a sharp s, 0x80 the euro sign and 0x96 an en dash, each becoming its UTF-8
    // sequence. The last two tell Windows-1252 from Latin-1, where they are control characters.
    // The literals are split before e, which would otherwise extend the hex escape.
    EXPECT_EQ(FromData("Stra\xdf" "e \x80 \x96"), "Stra\xc3\x9f" "e \xe2\x82\xac \xe2\x80\x93");
    // The way back: the three bytes of the euro sign shrink to the single byte 0x80.
    EXPECT_EQ(ToData("Stra\xc3\x9f" "e \xe2\x82\xac"), "Stra\xdf" "e \x80");
}

}  // namespace
