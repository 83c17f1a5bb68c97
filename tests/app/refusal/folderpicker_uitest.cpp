// The folder picker's OK with one allocation refused, at every allocation in turn, inside the
// command that opened it: the picker either answers the folder or closes and fails its caller;
// it never tells a failure while it stays open.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include <filesystem>
#include <new>
#include <string>

#include "entry/BrowseForFolder.h"
#include "platform/ui/Failures.h"
#include "tests/support/AllocationFaults.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiFixture.h"

namespace {

namespace alloc = testsupport::alloc;

class FolderPickerRefused : public testsupport::UiTest {};

TEST_F(FolderPickerRefused, OkEitherAnswersTheFolderOrClosesAndFailsItsCaller) {
    testsupport::TempDir tmp;
    // A path too long for a string's own room, so that taking it allocates.
    const std::string folder = tmp.dir() + "a-folder-of-crash-tests-with-a-long-name";
    std::filesystem::create_directories(folder);
    const std::string command = "File > Save > New UDS Files";
    long long k = 1;
    for (bool reached = true; reached; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k) + " refused");
        desktop().messages.clear();
        CDestination destination;
        destination.SetFlags(ui::BIF_RETURNONLYFSDIRS | ui::BIF_STATUSTEXT);
        destination.SetInitialFolder(folder);
        bool open = false;
        desktop().ExpectDialog(
            [&](ui::CDialog& d) {
                // On the screen before the refusal: only OK's own work is refused.
                d.ShowWindow(ui::SW_SHOW);
                QCoreApplication::processEvents();
                alloc::RefuseNth(k);
                try {
                    ui::testing::Click(d, ui::IDOK);
                } catch (const std::bad_alloc&) {
                    // refused in the click's own making, before the picker had it
                }
                reached = alloc::Refused();
                alloc::Disarm();
                open = d.IsRunning();
                if (open) ui::testing::Click(d, ui::IDOK);  // the user tries again
            },
            ui::IDD_FOLDER_BROWSER);
        bool chosen = false, failed = false;
        // As the Save runs it: the picker inside the user's command.
        ui::detail::GuardedCommand([&] { return command; }, [&] {
            try {
                chosen = destination.SelectFolder();
            } catch (const std::bad_alloc&) {
                failed = true;  // the command's failure, told by it
            }
        });
        for (const auto& message : desktop().messages) ADD_FAILURE() << "told while the picker is open: " << message.text;
        if (failed) {
            EXPECT_FALSE(open) << "the caller fails while the picker stays open";
        } else {
            EXPECT_TRUE(chosen);
            EXPECT_EQ(destination.GetSelectedPath(), folder);
        }
    }
    EXPECT_GT(k, 2) << "OK takes no memory";
}

}  // namespace
