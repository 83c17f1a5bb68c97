/*
 * Runs the about box under scripted dialogs and checks its texts, links and pictures. A test
 * builds a CTQAboutDlg and queues a script with ExpectDialog before calling DoModal, because the
 * script inspects the controls while the modal call is still running. What the box does outside
 * itself, such as opening an address, beeping or showing a message, is read afterwards from the
 * desktop() record. Version data and settings come from the fixture's env and app and have to be
 * in place before the box uses them.
 */
#include <QtGui/QImage>

#include "entry/AboutDlg.h"
#include "platform/ui/Services.h"
#include "res/Resource.h"
#include "tests/support/UiFixture.h"

namespace {

class AboutTest : public testsupport::UiTest {
protected:
    // The application's About command.
    static void Compose(CTQAboutDlg& about, const std::string& title) {
        about.SetTitle(title);
        about.SetCaption("About: " + title);
        about.SetVersionFromModule();
        about.SetDescription("Utility Program for Torvel");
    }

    // Gives nullptr when the id is missing or the control is of another class. The first test
    // asserts on that; the link test dereferences the result directly, so it depends on these ids
    // staying static links.
    CStaticLink* Link(ui::CDialog& d, int id) { return dynamic_cast<CStaticLink*>(d.GetDlgItem(id)); }
};

TEST_F(AboutTest, ShowsTitleVersionDescriptionAndLinks) {
    CTQAboutDlg about;
    Compose(about, app.GetAppName());
    desktop().ExpectDialog(
        [&](ui::CDialog& d) {
            EXPECT_EQ(d.GetWindowText(), "About: Torvel");
            EXPECT_EQ(d.GetDlgItemText(IDC_ABOUT_TITLE), "Torvel");
            EXPECT_EQ(d.GetDlgItemText(IDC_ABOUT_VERSION), "Version: 1,0,0,0");
            EXPECT_EQ(d.GetDlgItemText(IDC_ABOUT_DESCRIPTION), "Utility Program for Torvel");
            EXPECT_EQ(d.GetDlgItemText(IDC_ABOUT_MAIL), "mailto:support@example.org");
            // The hidden mail control still carries its address, so text and visibility are
            // checked separately.
            EXPECT_FALSE(d.GetDlgItem(IDC_ABOUT_MAIL)->IsWindowVisible());
            EXPECT_EQ(d.GetDlgItemText(IDC_ABOUT_WEB), "https://www.example.org/");
            EXPECT_EQ(d.GetDlgItemText(IDC_ABOUT_SUPPORT), "https://example.net/");
            for (int id : {IDC_ABOUT_MAIL, IDC_ABOUT_WEB, IDC_ABOUT_SUPPORT}) {
                CStaticLink* link = Link(d, id);
                ASSERT_NE(link, nullptr) << id;
                EXPECT_TRUE(link->IsUnderlined());
                EXPECT_TRUE(link->HasHandCursor());
                EXPECT_EQ(link->GetTextColor(), CStaticLink::kUnvisited);
            }
            EXPECT_FALSE(d.GetDlgItem(IDC_ABOUT_GRIDFRAME)->IsWindowVisible());
            EXPECT_TRUE(ui::testing::IsDefaultButton(d, ui::IDOK));
            EXPECT_TRUE(ui::testing::SavePicture(d, PicturePath("about-box")));
            ui::testing::Click(d, ui::IDOK);
        },
        IDD_ABOUTBOX);
    EXPECT_EQ(about.DoModal(), ui::IDOK);
}

TEST_F(AboutTest, MissingVersionCaptionAndTitleHaveTheirOwnTexts) {
    // Has to come before SetVersionFromModule below, whose result is already fixed when
    // GetVersionText is read.
    env.system.version.reset();  // a program without version information
    struct Case {
        std::string title, caption, shownTitle, shownCaption;
    };
    // An empty caption falls back to the title, and with both empty a fixed text appears. A
    // caption that is set is shown as it stands: "About: " does not get the replacement title
    // appended.
    const Case cases[] = {
        {"", "", "No Application Title", "About Application Support Information"},
        {"Torvel", "", "Torvel", "Torvel"},
        {"", "About: ", "No Application Title", "About: "},
    };
    for (const Case& c : cases) {
        CTQAboutDlg about;
        about.SetTitle(c.title);
        about.SetCaption(c.caption);
        about.SetVersionFromModule();
        // Before the dialog runs the text is the bare prefix; "No Version" is first seen in the
        // control of the running dialog.
        EXPECT_EQ(about.GetVersionText(), "Version: ");
        desktop().ExpectDialog([&](ui::CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(IDC_ABOUT_TITLE), c.shownTitle);
            EXPECT_EQ(d.GetWindowText(), c.shownCaption);
            EXPECT_EQ(d.GetDlgItemText(IDC_ABOUT_VERSION), "Version: No Version");
            EXPECT_EQ(d.GetDlgItemText(IDC_ABOUT_DESCRIPTION), "");
        });
        // The script presses no button, so the run ends as cancelled.
        EXPECT_EQ(about.DoModal(), ui::IDCANCEL);
    }
    // Version numbers of four parts, as the version resource gives them.
    env.system.version = os::VersionInfo{{2, 1, 0, 7}, {1, 0, 0, 3}, "1.0.0.3"};
    CTQAboutDlg about;
    about.SetVersionFromModule();
    // The second group of four numbers is the one shown, joined by commas: 1,0,0,3 and not 2,1,0,7
    // or the dotted string.
    EXPECT_EQ(about.GetVersionText(), "Version: 1,0,0,3");
}

TEST_F(AboutTest, LinkTextsComeFromTheInstallationSettings) {
    // Both entries are written before the box is built. The support link gets no entry here and
    // keeps the address seen in the first test.
    app.WriteProfileString("Installation", "AboutWebLink", "https://crash.example.com/");
    app.WriteProfileString("Installation", "AboutMailLink", "mailto:help@example.com");
    CTQAboutDlg about;
    desktop().ExpectDialog([](ui::CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_ABOUT_WEB), "https://crash.example.com/");
        EXPECT_EQ(d.GetDlgItemText(IDC_ABOUT_MAIL), "mailto:help@example.com");
        EXPECT_EQ(d.GetDlgItemText(IDC_ABOUT_SUPPORT), "https://example.net/");
    });
    about.DoModal();
}

TEST_F(AboutTest, AnOpenedLinkTurnsPurpleAndAFailedOneReportsAndBeeps) {
    {
        CTQAboutDlg about;
        desktop().ExpectDialog([&](ui::CDialog& d) {
            ui::testing::ClickControl(d, IDC_ABOUT_WEB);
            EXPECT_EQ(Link(d, IDC_ABOUT_WEB)->GetTextColor(), CStaticLink::kVisited);
            EXPECT_EQ(Link(d, IDC_ABOUT_SUPPORT)->GetTextColor(), CStaticLink::kUnvisited);

            // Set between the two clicks, so the first address opens and the second fails with
            // this text.
            desktop().openFailure = "No application is associated with this address.";
            ui::testing::ClickControl(d, IDC_ABOUT_SUPPORT);
            EXPECT_EQ(Link(d, IDC_ABOUT_SUPPORT)->GetTextColor(), CStaticLink::kUnvisited);
        });
        about.DoModal();
    }
    // Two clicks leave one entry, because the address that failed to open is not recorded.
    EXPECT_EQ(desktop().openedUrls, std::vector<std::string>{"https://www.example.org/"});
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].text, "No application is associated with this address.");
    EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONINFORMATION);
    EXPECT_EQ(desktop().beeps, 1);

    // An about box opened later starts with blue links again.
    desktop().openFailure.clear();
    CTQAboutDlg later;
    desktop().ExpectDialog([&](ui::CDialog& d) {
        EXPECT_EQ(Link(d, IDC_ABOUT_WEB)->GetTextColor(), CStaticLink::kUnvisited);
    });
    later.DoModal();
}

TEST_F(AboutTest, PicturesLeaveMagentaTransparent) {
    CTQAboutDlg about;
    Compose(about, "Torvel");
    const std::string path = PicturePath("about-box-pictures");
    // An ASSERT inside the lambda leaves the lambda and not the test, so loading the picture is
    // asserted again below.
    desktop().ExpectDialog([&](ui::CDialog& d) { ASSERT_TRUE(ui::testing::SavePicture(d, path)); });
    about.DoModal();
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString(path)));
    int magenta = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == qRgb(255, 0, 255)) ++magenta;
    EXPECT_EQ(magenta, 0);
    // The logo's corner shows the dialog's background.
    const QRgb background = picture.pixel(picture.width() - 2, 2);
    // Pixel (9, 4) must match the background sampled near the right edge; a logo corner painted in
    // its own colour would differ.
    EXPECT_EQ(picture.pixel(8 + 1, 3 + 1), background);
}

}  // namespace
