// Media rows: test number, database and security objects, and Clear of each kind.
#include <gtest/gtest.h>

#include <stdexcept>

#include "records/Media.h"

namespace {

TEST(MediaRecords, TestNumberIsAFreshObjectEachTime) {
    tq::CReports report;
    // The text is padded to five digits, and the accepted numbers run from 1 to 99999. The calls
    // below try both ends and the first value beyond each.
    report.SetTestNumber(123);
    EXPECT_EQ(report.GetTestNumberText(), "00123");
    // A refused number leaves the fresh object at 0, not the former number.
    EXPECT_THROW(report.SetTestNumber(0), std::out_of_range);
    EXPECT_EQ(report.GetTestNumberText(), "");
    report.SetTestNumber(99999);
    EXPECT_EQ(report.GetTestNumberText(), "99999");
    EXPECT_THROW(report.SetTestNumber(100000), std::out_of_range);
    EXPECT_EQ(report.GetTestNumberText(), "");
}

TEST(MediaRecords, SecurityText) {
    tq::CVideos video;
    video.SetSecurity("PUBLIC");
    EXPECT_EQ(video.GetSecurity(), "PUBLIC");
    video.SetSecurity("public");
    EXPECT_EQ(video.GetSecurity(), "PRIVATE");
    // Made public again first, so the empty text has to change the value instead of finding it
    // private already.
    video.SetSecurity("PUBLIC");
    video.SetSecurity("");
    EXPECT_EQ(video.GetSecurity(), "PRIVATE");
}

TEST(MediaRecords, ClearEmptiesEveryKindButKeepsTheLoadDate) {
    // Stands for 3 March 2004: tm_mon counts from 0 and tm_year from 1900.
    std::tm loaded{};
    loaded.tm_mday = 3;
    loaded.tm_mon = 2;
    loaded.tm_year = 104;

    // Gives the shared fields values that differ from their cleared state, so a field that Clear
    // forgets shows up in expectCleared.
    auto fill = [&](tq::CElectricMediaBase& m) {
        m.SetTestNumber(42);
        m.SetSequenceNo(5);
        m.SetOrigFilename("IMG_0001.JPG");
        m.SetOrigCdlabel("DISC 7");
        m.SetFilename("v00042_5.jpg");
        m.SetFilesize(2048);
        m.SetSecurity("PUBLIC");
        m.SetLoadDate(loaded);
    };
    auto expectCleared = [&](const tq::CElectricMediaBase& m) {
        EXPECT_EQ(m.GetTestNumberText(), "");
        EXPECT_EQ(m.GetSequenceNo(), 0);
        EXPECT_EQ(m.GetOrigFilename(), "");
        EXPECT_EQ(m.GetOrigCdlabel(), "");
        EXPECT_EQ(m.GetFilename(), "");
        EXPECT_EQ(m.GetFilesize(), 0);
        // A new photo, report or video starts with a MIME type of its own kind, but Clear leaves
        // this empty. A cleared object is therefore not the same as a new one.
        EXPECT_EQ(m.GetMimetype(), "");
        EXPECT_EQ(m.GetSecurity(), "PRIVATE");
        std::tm d{};
        m.GetLoadDate(d);
        EXPECT_EQ(d.tm_mday, 3);
        EXPECT_EQ(d.tm_mon, 2);
        EXPECT_EQ(d.tm_year, 104);
    };

    tq::CPhotos photo;
    fill(photo);
    photo.SetComments("front view");
    tq::CElectricMediaBase& asBase = photo;
    asBase.Clear();  // virtual: the kind's own fields go too
    expectCleared(photo);
    EXPECT_EQ(photo.GetComments(), "");

    tq::CReports report;
    fill(report);
    report.SetTotalpages(30);
    // The call goes through the base class, as for the photo. If Clear were not virtual, the page
    // count of 30 would survive.
    static_cast<tq::CElectricMediaBase&>(report).Clear();
    expectCleared(report);
    EXPECT_EQ(report.GetTotalpages(), 0);

    tq::CVideos video;
    fill(video);
    video.SetVscfactor(2.5);
    video.SetViewdesc("overhead");
    video.SetComments("high speed");
    static_cast<tq::CElectricMediaBase&>(video).Clear();
    expectCleared(video);
    EXPECT_EQ(video.GetVscfactor(), 0.0);
    EXPECT_EQ(video.GetViewdesc(), "");
    EXPECT_EQ(video.GetComments(), "");
}

}  // namespace
