#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/os/Drives.h"

TEST(OsDrives, DrivePathsMapToTheLettersFolder) {
    os::ScopedDriveTable drives({{'q', "/srv/store/"}, {'X', "/mnt/x"}});
    struct Case {
        const char* path;
        const char* local;
    } cases[] = {
        {"Q:\\uds\\vehdb\\v10000\\v12300\\v12345\\", "/srv/store/uds/vehdb/v10000/v12300/v12345/"},
        {"q:\\evdata\\run.ev5", "/srv/store/evdata/run.ev5"},
        {"Q:\\", "/srv/store/"},
        {"Q:", "/srv/store/"},
        {"x:\\a\\b", "/mnt/x/a/b"},
        {"X:a", "/mnt/x/a"},
        // No drive letter: the path is the local one already.
        {"/array/data/evdata/vehdb/v10000/v12300/v12345", "/array/data/evdata/vehdb/v10000/v12300/v12345"},
        {"relative\\name", "relative\\name"},
        {"", ""},
        {"1:\\x", "1:\\x"},
    };
    for (const Case& c : cases) EXPECT_EQ(os::MapDrivePath(c.path), c.local) << c.path;
    EXPECT_EQ(os::MappedDrives(), (std::vector<char>{'Q', 'X'}));
}

TEST(OsDrives, UnmappedLetterFailsAndTheTableIsEmptyByDefault) {
    EXPECT_TRUE(os::GetDriveTable().empty());
    try {
        os::MapDrivePath("Q:\\");
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Drive Q: is not mapped to a folder.");
    }
    os::ScopedDriveTable drives({{'R', "/"}});
    EXPECT_EQ(os::MapDrivePath("r:\\uds\\"), "/uds/");
    EXPECT_THROW(os::MapDrivePath("Q:\\uds\\"), std::logic_error);
}

TEST(OsDrives, BadTableIsRefusedAndTheFormerKept) {
    os::ScopedDriveTable drives({{'Q', "/srv"}});
    EXPECT_THROW(os::SetDriveTable({{'1', "/x"}}), std::invalid_argument);
    EXPECT_THROW(os::SetDriveTable({{'R', ""}}), std::invalid_argument);
    EXPECT_EQ(os::MapDrivePath("Q:\\a"), "/srv/a");
}
