// Entry Selection with one allocation refused, at every allocation in turn: memory that runs out
// while a folder or file is checked never makes a good one a bad one.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "tests/entry/SourceFixture.h"
#include "tests/support/AllocationFaults.h"

namespace {

namespace alloc = testsupport::alloc;
using tqres::CSourceSelection;

class EntrySelectionRefused : public testsupport::SourceSelectionTest {
protected:
    void SetUp() override { Installation(false); }
    static void ChooseFiles(CSourceSelection& d) {
        d.CheckRadioButton(IDC_SOURCE_WEB, IDC_SOURCE_FILES, IDC_SOURCE_FILES);
        d.OnBnClickedFiles();
    }
};

// The recent folders and zip files, all of them there: a dialog that opens lists every one.
TEST_F(EntrySelectionRefused, TheRecentListsKeepEveryEntryThatIsThere) {
    const std::vector<std::string> folders = {Folder("A"), Folder("B"), Folder("C")};
    const std::vector<std::string> zips = {tmp.write("one.zip", "PK"), tmp.write("two.zip", "PK")};
    for (std::size_t i = 0; i < folders.size(); ++i)
        app.WriteProfileString("FileDataSettings", "FileData" + std::to_string(i + 1), folders[i]);
    for (std::size_t i = 0; i < zips.size(); ++i)
        app.WriteProfileString("ZipDataSettings", "ZipData" + std::to_string(i + 1), zips[i]);
    long long k = 1;
    for (bool reached = true; reached; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k) + " refused");
        CSourceSelection dlg;
        bool opened = false;
        desktop().ExpectDialog([&](ui::CDialog&) { opened = true; }, IDD_SOURCE_SELECTION);
        alloc::RefuseNth(k);
        try {
            dlg.DoModal();
        } catch (const std::bad_alloc&) {
        }
        reached = alloc::Refused();
        alloc::Disarm();
        if (!opened) continue;  // the dialog failed as a whole: told by its command
        EXPECT_EQ(dlg.GetRecentFolders(), folders);
        EXPECT_EQ(dlg.GetRecentZipFiles(), zips);
    }
    EXPECT_GT(k, 10) << "the dialog takes memory";
}

// A selection in the path box and OK check the folder: memory refused then is not "Please choose
// a valid path." for a folder that is there.
TEST_F(EntrySelectionRefused, AGoodFolderIsNeverCalledInvalid) {
    const std::string a = Folder("A"), b = Folder("B");
    app.WriteProfileString("FileDataSettings", "FileData1", a);
    app.WriteProfileString("FileDataSettings", "FileData2", b);
    struct Action {
        const char* what;
        std::function<void(CSourceSelection&)> act;
    };
    const Action actions[] = {
        {"a selection in the box", [](CSourceSelection& d) { ui::testing::ChooseItem(d, IDC_SOURCE_PATH, 1); }},
        {"OK", [](CSourceSelection& d) { ui::testing::Click(d, ui::IDOK); }},  // B holds no test
    };
    for (const Action& action : actions) {
        long long k = 1;
        for (bool reached = true; reached; ++k) {
            SCOPED_TRACE(std::string(action.what) + ", allocation " + std::to_string(k) + " refused");
            desktop().messages.clear();
            CSourceSelection dlg;
            Run(dlg, [&](CSourceSelection& d) {
                ChooseFiles(d);
                alloc::RefuseNth(k);
                try {
                    action.act(d);
                } catch (const std::bad_alloc&) {
                }
                reached = alloc::Refused();
                alloc::Disarm();
            });
            for (const auto& message : desktop().messages)
                EXPECT_EQ(message.text.find("Please choose a valid path."), std::string::npos) << message.text;
        }
        EXPECT_GT(k, 3) << action.what << " takes no memory";
    }
}

}  // namespace
