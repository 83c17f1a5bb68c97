/*
 * Runs the error dialog with different message lists and compares the text that ends up in its
 * read-only box. A test hands the messages to CErrorDialog first; the shared helper then queues a
 * script on the test desktop, starts the modal run and passes back what the script read. The
 * script has to be queued before DoModal, which returns only once the dialog has ended. Checks on
 * Enter, Esc and the close box queue their own scripts, because the helper ends the dialog with
 * OK.
 */
#include "entry/ErrorDialog.h"
#include "platform/ui/Controls.h"
#include "res/Resource.h"
#include "tests/support/UiFixture.h"

namespace {

class ErrorDialogTest : public testsupport::UiTest {
protected:
    // Runs the dialog and answers the text of its box (and its line count).
    std::string Shown(tqres::CErrorDialog& dialog, int* lines = nullptr, const char* picture = nullptr) {
        std::string text;
        desktop().ExpectDialog(
            [&](ui::CDialog& d) {
                auto* edit = dynamic_cast<ui::CEdit*>(d.GetDlgItem(IDC_ERROR_TEXT));
                // A failed ASSERT leaves just this lambda: the text stays empty and the OK click
                // below is skipped.
                ASSERT_NE(edit, nullptr);
                EXPECT_TRUE(edit->IsReadOnly());
                text = edit->GetWindowText();
                if (lines) *lines = edit->GetLineCount();
                EXPECT_EQ(d.GetWindowText(), "Error and Warning Messages");
                if (picture) {
                    EXPECT_TRUE(ui::testing::SavePicture(d, PicturePath(picture)));
                }
                ui::testing::Click(d, ui::IDOK);
            },
            IDD_ERROR_DIALOG);
        EXPECT_EQ(dialog.DoModal(), ui::IDOK);
        return text;
    }
};

TEST_F(ErrorDialogTest, EachMessageStartsALineAndKeepsItsLineBreaks) {
    tqres::CErrorDialog dialog;
    dialog.SetMessages({"Warning", "two\nwords"});
    int lines = 0;
    EXPECT_EQ(Shown(dialog, &lines), "Warning\r\ntwo\r\nwords\r\n");
    EXPECT_EQ(lines, 4);  // three lines, each ending with a line break
}

TEST_F(ErrorDialogTest, EmptyMessagesAndTrailingLineFeedsGiveEmptyLines) {
    tqres::CErrorDialog dialog;
    dialog.SetMessages({"first", "", "ends with a feed\n", "last"});
    // The feed in the third message becomes one break and the end of the message adds another,
    // hence the blank line before "last".
    EXPECT_EQ(Shown(dialog), "first\r\n\r\nends with a feed\r\n\r\nlast\r\n");
}

TEST_F(ErrorDialogTest, NoMessagesShowTheNoMessagesLineAndAnEmptyListChangesNothing) {
    tqres::CErrorDialog none;
    EXPECT_EQ(Shown(none), "No Error Messages:");

    tqres::CErrorDialog kept;
    kept.SetMessages({"kept"});
    kept.SetMessages({});
    // The second, empty list does not clear the first one.
    EXPECT_EQ(Shown(kept), "kept\r\n");
}

TEST_F(ErrorDialogTest, DataTextsAreShownAsWindows1252AndEscAndCloseEndIt) {
    tqres::CErrorDialog dialog;
    std::vector<std::string> messages;
    for (int row = 1; row <= 30; ++row)
        messages.push_back("No MHD parameters found for channel " + std::to_string(row) +
                           " (INSMAN \"ARS Pro\xb2 SN 10" + std::to_string(40 + row) + "\").");
    dialog.SetMessages(messages);
    const std::string text = Shown(dialog, nullptr, "error-dialog");
    // Row 1 gives "10" followed by 41, so serial 1041. Its byte b2 is the superscript two in
    // Windows-1252 and comes back as the UTF-8 pair c2 b2.
    EXPECT_NE(text.find("ARS Pro\xc2\xb2 SN 1041"), std::string::npos);

    // Enter belongs to the box (it inserts line breaks), so it does not end the dialog.
    tqres::CErrorDialog entered;
    desktop().ExpectDialog([](ui::CDialog& d) {
        ui::testing::PressEnter(d);
        EXPECT_TRUE(d.IsRunning());
        ui::testing::Click(d, ui::IDOK);
    });
    EXPECT_EQ(entered.DoModal(), ui::IDOK);

    for (auto end : {ui::testing::PressEscape, ui::testing::CloseBox}) {
        tqres::CErrorDialog again;
        desktop().ExpectDialog([end](ui::CDialog& d) { end(d); });
        EXPECT_EQ(again.DoModal(), ui::IDCANCEL);
    }
}

}  // namespace
