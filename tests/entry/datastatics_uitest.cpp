// Statics that show data (a file name, a path, a title, a version, a description, an address)
// show an "&" in it as it stands: it marks no mnemonic there.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entry/AboutDlg.h"
#include "entry/BrowseForFolder.h"
#include "entry/FilterClass.h"
#include "res/Resource.h"
#include "signal/NSignal.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiFixture.h"

namespace {

class DataStaticsTest : public testsupport::UiTest {
protected:
    testsupport::TempDir tmp;
};

TEST_F(DataStaticsTest, AnAmpersandInTheDataShowsAsItStands) {
    const std::string folder = (tmp.path() / "R&D data").string();
    std::filesystem::create_directories(folder);
    // The about box case expects these two addresses in its web and support statics, so they must
    // be in the profile before the box is opened.
    app.WriteProfileString(CTQAboutDlg::kSection, CTQAboutDlg::kWebLinkEntry, "https://example.org/?a=1&b=2");
    app.WriteProfileString(CTQAboutDlg::kSection, CTQAboutDlg::kSupportLinkEntry, "https://example.net/q&a");

    struct Shown {
        int id;
        const char* set;  // set by the test when the program's data cannot hold an "&"; nullptr: as the program set it
        std::string shown;
    };
    // One dialog with the statics to look at in it. run returns after the dialog has closed, so
    // whatever acts on the dialog must be queued beforehand.
    struct Case {
        const char* dialog;
        std::function<void()> run;  // opens the dialog as the program does
        std::vector<Shown> statics;
    };
    const Case cases[] = {
        {"filter class",
         [] {
             auto signal = std::make_shared<tq::CNSignal>();
             signal->SetCfc(180);
             signal->SetFileName("A&B.001");
             tqres::CFilterClass dialog;
             dialog.HideCutoffOption();
             dialog.DoModal({signal}, 0);
         },
         {{IDC_FC_FILENAME, nullptr, "FileName: A&B.001"}}},
        {"about box",
         [] {
             CTQAboutDlg about;
             about.SetTitle("R&D Torvel");
             about.SetCaption("About: R&D Torvel");
             about.SetVersionFromModule();
             about.SetDescription("Utility Program for Torvel & its users");
             about.DoModal();
         },
         {{IDC_ABOUT_TITLE, nullptr, "R&D Torvel"},
          {IDC_ABOUT_DESCRIPTION, nullptr, "Utility Program for Torvel & its users"},
          {IDC_ABOUT_WEB, nullptr, "https://example.org/?a=1&b=2"},
          {IDC_ABOUT_SUPPORT, nullptr, "https://example.net/q&a"},
          {IDC_ABOUT_VERSION, "Version: 1.0 R&D", "Version: 1.0 R&D"}}},
        {"folder browser",
         [&] {
             CDestination destination;
             destination.SetTitle("Save to R&D:");
             destination.SetFlags(ui::BIF_RETURNONLYFSDIRS | ui::BIF_STATUSTEXT);
             // The start folder holds an "&" too, and the status line is expected to repeat its
             // whole path.
             destination.SetInitialFolder(folder);
             destination.SelectFolder();
         },
         {{ui::IDC_FOLDER_TITLE, nullptr, "Save to R&D:"}, {ui::IDC_FOLDER_STATUS, nullptr, folder}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // Queued before run, because the dialog is modal and takes its script while it runs. The
        // script may refer to c, which stays in scope for the whole call.
        desktop().ExpectDialog([&](ui::CDialog& d) {
            ui::testing::Show(d);
            for (const Shown& s : c.statics) {
                // For the version row the text set and the text expected are the same, so it is
                // the display check below that carries the weight.
                if (s.set) d.SetDlgItemText(s.id, s.set);
                // Reading the text back cannot tell a plain "&" from a mnemonic mark: a static
                // holding "R&D" could still be drawn as "RD" with the D underlined. The display is
                // therefore checked separately.
                EXPECT_EQ(d.GetDlgItemText(s.id), s.shown) << s.id;
                EXPECT_TRUE(ui::testing::ShowsAsPlain(d, s.id, s.shown)) << s.id << " " << s.shown;
            }
            // Ends the modal loop, which lets run return and the next case start.
            ui::testing::PressEscape(d);
        });
        c.run();
    }
}

}  // namespace
