/*
 * Checks the folder texts that CDirectory composes from a root, a database and a test number. Test
 * folders are grouped by the number rounded down to 10000 and to 100; uds and evdata add a folder
 * for the test itself. The setters can be called again in between, and the path getters follow the
 * current state.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "agents/Directory.h"
#include "records/values/Database.h"

TEST(Directory, FoldersOfEachKind) {
    tq::CDirectory dir;
    dir.SetDatabaseKind(tq::VEHDB);
    dir.SetTestNumber(12345);
    // 12345 rounds down to 10000 and 12300; a short number such as 7 is padded to 00007.
    EXPECT_EQ(dir.GetUdsPath(), "Q:\\uds\\vehdb\\v10000\\v12300\\v12345\\");
    EXPECT_EQ(dir.GetEvdataPath(), "Q:\\evdata\\vehdb\\v10000\\v12300\\v12345\\");
    EXPECT_EQ(dir.GetPhotosPath(), "Q:\\photos\\vehdb\\v10000\\v12300\\");
    EXPECT_EQ(dir.GetReportsPath(), "Q:\\reports\\vehdb\\v10000\\v12300\\");
    EXPECT_EQ(dir.GetVideosPath(), "Q:\\videos\\vehdb\\v10000\\v12300\\");

    dir.SetDatabase("biodb");
    dir.SetTestNumber(7);
    EXPECT_EQ(dir.GetEvdataPath(), "Q:\\evdata\\biodb\\b00000\\b00000\\b00007\\");
    dir.SetDatabase("Comdb");
    EXPECT_EQ(dir.GetUdsPath(), "Q:\\uds\\comdb\\c00000\\c00000\\c00007\\");

    tq::CDirectory array;
    array.SetMode(2);
    // Mode 2 has a fixed root, so this call has no effect on it.
    array.SetRoot("ignored");
    array.SetTestNumber(12345);
    EXPECT_EQ(array.GetRoot(), "/array/data");
    EXPECT_EQ(array.GetEvdataPath(), "/array/data/evdata/vehdb/v10000/v12300/v12345");
    EXPECT_EQ(array.GetPhotosPath(), "/array/data/photos/vehdb/v10000/v12300");
    array.SetMode(1);
    EXPECT_EQ(array.GetRoot(), "Q:\\");

    // Before a test number is set its texts are empty.
    tq::CDirectory fresh;
    EXPECT_EQ(fresh.GetEvdataPath(), "Q:\\evdata\\vehdb\\v\\v\\v\\");
}

TEST(Directory, RootIsTheFirstLetterAndOtherTextsFail) {
    tq::CDirectory dir;
    dir.SetRoot("d");
    EXPECT_EQ(dir.GetRoot(), "d:\\");
    dir.SetRoot("X:\\data\\");
    EXPECT_EQ(dir.GetRoot(), "X:\\");

    try {
        dir.SetRoot("1abc");
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "1 is not a letter of the alphabet.");
    }
    // The failed call has also cleared the former root X:\.
    EXPECT_EQ(dir.GetRoot(), "");
    dir.SetTestNumber(123);
    // Without a root or separators the folders are relative texts.
    EXPECT_EQ(dir.GetPhotosPath(), "photosvehdbv00000v00100");
    try {
        dir.SetRoot("");
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Path is empty");
    }

    // A failed database or test number leaves the defaults in place.
    dir.SetRoot("q");
    dir.SetDatabase("biodb");
    EXPECT_THROW(dir.SetDatabase("xyz"), std::invalid_argument);
    EXPECT_THROW(dir.SetTestNumber(0), std::out_of_range);
    // The failures reset biodb to vehdb and number 123 to empty texts.
    EXPECT_EQ(dir.GetUdsPath(), "q:\\uds\\vehdb\\v\\v\\v\\");
}
