/*
 * Drives the folder browser through CDestination and CBrowseForFolder and checks which path they
 * hold afterwards. A test sets up the owner, queues a script on the test desktop and calls
 * SelectFolder, which runs the browser with that script. The script moves the selection inside the
 * browser; OK hands it to the owner as the selected path, while cancelling leaves the earlier path
 * alone. The folders are created under a temporary directory first, because the browser does not
 * select a folder that is missing.
 */
#include <filesystem>
#include <new>

#include "entry/BrowseForFolder.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiFixture.h"

namespace {

class FolderPickerTest : public testsupport::UiTest {
protected:
    testsupport::TempDir tmp;
    // Creates missing parents as well: "evdata/12345" also makes "evdata", which the first test
    // selects later on.
    std::string Folder(const std::string& name) {
        const auto p = tmp.path() / name;
        std::filesystem::create_directories(p);
        return p.string();
    }
    // The cast to a reference throws std::bad_cast if another kind of dialog came up, so a script
    // cannot go on with the wrong type.
    static ui::CFolderBrowserDlg& Browser(ui::CDialog& d) { return dynamic_cast<ui::CFolderBrowserDlg&>(d); }
};

TEST_F(FolderPickerTest, OpensAtTheStartFolderAndTheStatusLineFollowsTheSelection) {
    const std::string start = Folder("evdata/12345");
    const std::string other = Folder("evdata/other");
    CDestination destination;
    destination.SetTitle("New UDS Files");
    destination.SetFlags(ui::BIF_RETURNONLYFSDIRS | ui::BIF_STATUSTEXT);
    destination.SetInitialFolder(start);
    std::vector<std::string> statuses;
    desktop().ExpectDialog(
        [&](ui::CDialog& d) {
            ui::CFolderBrowserDlg& browser = Browser(d);
            EXPECT_EQ(d.GetDlgItemText(ui::IDC_FOLDER_TITLE), "New UDS Files");
            EXPECT_TRUE(d.GetDlgItem(ui::IDC_FOLDER_STATUS)->IsWindowVisible());
            EXPECT_EQ(browser.GetSelectedItem().path, start);
            statuses.push_back(browser.GetStatusText());
            // A title is refused while the browser is open and accepted again once SelectFolder
            // has returned, as the end of this test shows.
            EXPECT_FALSE(destination.SetTitle("changed while open"));
            browser.SetSelection(other);  // as a click on the folder would
            statuses.push_back(browser.GetStatusText());
            browser.SetSelection(tmp.dir() + "evdata");
            statuses.push_back(browser.GetStatusText());
            EXPECT_TRUE(ui::testing::SavePicture(d, PicturePath("folder-picker")));
            ui::testing::Click(d, ui::IDOK);
        },
        ui::IDD_FOLDER_BROWSER);
    ASSERT_TRUE(destination.SelectFolder());
    // The first status was read before the script selected anything, so the line is already filled
    // when the dialog opens.
    EXPECT_EQ(statuses, (std::vector<std::string>{start, other, tmp.dir() + "evdata"}));
    EXPECT_EQ(destination.GetSelectedPath(), tmp.dir() + "evdata");
    EXPECT_TRUE(destination.SetTitle("closed again"));
}

TEST_F(FolderPickerTest, CancelReturnsFalseAndKeepsTheSelectedPath) {
    const std::string first = Folder("first");
    CDestination destination;
    destination.SetFlags(5);
    destination.SetInitialFolder(first);
    desktop().ExpectDialog([](ui::CDialog& d) { ui::testing::Click(d, ui::IDOK); });
    ASSERT_TRUE(destination.SelectFolder());
    EXPECT_EQ(destination.GetSelectedPath(), first);

    // The unary plus turns each lambda into a plain function pointer. Without it the two closures
    // have different types and the braced list has no common element type.
    for (auto cancel : {+[](ui::CDialog& d) { ui::testing::Click(d, ui::IDCANCEL); },
                        +[](ui::CDialog& d) { ui::testing::PressEscape(d); }}) {
        desktop().ExpectDialog([&](ui::CDialog& d) {
            // Moves the selection away from the first folder, so that a path wrongly taken over on
            // cancel would show below.
            Browser(d).SetSelection(Folder("second"));
            cancel(d);
        });
        EXPECT_FALSE(destination.SelectFolder());
        EXPECT_EQ(destination.GetSelectedPath(), first);
    }
}

TEST_F(FolderPickerTest, OnlyFileSystemFoldersCanBeConfirmedWithFlagsFive) {
    // Without a start folder the top item, which is no folder, is selected.
    CDestination strict;
    strict.SetFlags(5);
    desktop().ExpectDialog([](ui::CDialog& d) {
        EXPECT_FALSE(Browser(d).GetSelectedItem().HasPath());
        EXPECT_FALSE(d.GetDlgItem(ui::IDOK)->IsWindowEnabled());
        EXPECT_FALSE(Browser(d).CanConfirm());
        ui::testing::PressEnter(d);  // nothing to confirm: stays open
        EXPECT_TRUE(d.IsRunning());
    });
    // Nothing was confirmed, so the call reports false.
    EXPECT_FALSE(strict.SelectFolder());

    // Flags that allow other items: the top item is confirmed with an empty path.
    CBrowseForFolder loose;
    loose.SetFlags(0);
    desktop().ExpectDialog([](ui::CDialog& d) {
        EXPECT_FALSE(d.GetDlgItem(ui::IDC_FOLDER_STATUS)->IsWindowVisible());
        EXPECT_TRUE(d.GetDlgItem(ui::IDOK)->IsWindowEnabled());
        ui::testing::Click(d, ui::IDOK);
    });
    EXPECT_TRUE(loose.SelectFolder());
    // A true result does not promise a path: with flags like these the caller has to expect an
    // empty one.
    EXPECT_EQ(loose.GetSelectedPath(), "");
}

TEST_F(FolderPickerTest, ARootLimitsTheTreeAndMissingFoldersSelectTheDeepestExistingOne) {
    const std::string root = Folder("store");
    Folder("store/uds/b12345");
    CBrowseForFolder browse(nullptr, root);
    browse.SetFlags(5);
    desktop().ExpectDialog([&](ui::CDialog& d) {
        ui::CFolderBrowserDlg& browser = Browser(d);
        EXPECT_EQ(browser.GetSelectedItem().path, root);
        // False does not mean that the selection stayed where it was. Here "missing" does not
        // exist, so the call reports false and still moves from the root down to b12345.
        EXPECT_FALSE(browser.SetSelection(root + "/uds/b12345/missing"));
        EXPECT_EQ(browser.GetSelectedItem().path, root + "/uds/b12345");
        EXPECT_FALSE(browser.SetSelection("/"));  // outside the root: nothing changes
        EXPECT_EQ(browser.GetSelectedItem().path, root + "/uds/b12345");
        ui::testing::Click(d, ui::IDOK);
    });
    ASSERT_TRUE(browse.SelectFolder());
    EXPECT_EQ(browse.GetSelectedPath(), root + "/uds/b12345");
}

TEST_F(FolderPickerTest, ABrowserWhoseRunFailsIsClosedAgainForItsOwner) {
    CDestination destination;
    destination.SetInitialFolder(Folder("start"));
    // The exception starts in the script, inside the modal run, and has to pass through
    // SelectFolder to the caller with its type unchanged.
    desktop().ExpectDialog([](ui::CDialog&) { throw std::bad_alloc(); }, ui::IDD_FOLDER_BROWSER);
    EXPECT_THROW(destination.SelectFolder(), std::bad_alloc);
    // The owner has to let go of the browser on the way out as well, since a pointer left behind
    // would refer to a dialog that is gone.
    EXPECT_EQ(destination.Browser(), nullptr);
    EXPECT_TRUE(destination.SetTitle("closed again"));
    // Carries no expectation: the call just has to return when there is no browser.
    destination.SetStatusText("no browser to show it");
}

}  // namespace
