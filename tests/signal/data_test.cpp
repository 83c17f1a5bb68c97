/*
 * Exercises the channel data object from its header fields to its file form. Values go in through
 * setters, a point list or a file image, and come out as extremes, times, a filter class, fresh
 * points or a saved file that is read back. Times follow from NFP, NLP and DEL, while the extremes
 * follow from the samples, so the tests set these separately. Failures surface as std::logic_error
 * with an exact text, and the checks after them confirm that the channel kept its former state.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "signal/Data.h"
#include "signal/UDSFile.h"
#include "tests/signal/support/UdsImage.h"
#include "tests/support/TempDir.h"

namespace data_test {
namespace {

using tq::CData;

// X is dx times the index, Z is half the index, and Y is given. Z therefore differs from point to
// point, which lets a test notice when it is lost or mixed up.
tq::PointList Points(const std::vector<double>& ys, double dx = 0.001) {
    tq::PointList points;
    for (std::size_t i = 0; i < ys.size(); ++i)
        points.push_back(std::make_shared<tq::CPoint>(dx * static_cast<double>(i), ys[i], 0.5 * static_cast<double>(i)));
    return points;
}

TEST(DataFields, DoublesStartAtTheHeaderDefaultsAndAssignCopiesThem) {
    auto a = std::make_shared<tq::CDataFields>();
    EXPECT_EQ(a->GetPrefil(), 1650.0);
    EXPECT_EQ(a->GetSclfac(), 1.0);
    EXPECT_EQ(a->GetDel(), 0.0);
    a->SetDel(0.0001);  // kept as a double, not as a float
    // Far beyond float range, so a field narrowed to float would come back infinite.
    a->SetRd5(1e300);
    a->SetTstnam("T1");
    tq::CDataFields b;
    b.Assign(a);
    // Changing the source after the copy shows that the two objects do not share values.
    a->SetDel(1.0);
    EXPECT_EQ(b.GetDel(), 0.0001);
    EXPECT_EQ(b.GetRd5(), 1e300);
    EXPECT_EQ(b.GetTstnam(), "T1");
}

TEST(Data, HeaderTableSeesTheChannelsValues) {
    CData d;
    // A reference to the header part of the same object, not a copy, so later changes made through
    // d must be visible here.
    const tq::CUDSFields& header = d;
    EXPECT_EQ(header.GetStatus(), "");
    d.SetChannelStatus("qd");
    d.SetDel(0.5);
    d.SetClip3m(2.5);
    d.SetHic(1e300);
    EXPECT_EQ(header.GetStatus(), "QUESTIONABLE DATA");
    EXPECT_EQ(header.GetDel(), 0.5);
    EXPECT_EQ(header.GetClip3m(), 2.5);
    // One store: the header sees the channel's double; only the file image narrows it.
    EXPECT_EQ(header.GetHic(), 1e300);
    EXPECT_EQ(d.GetHic(), 1e300);
}

TEST(Data, StatusIsNormalised) {
    // Codes and full names match in any letter case, and text that is not recognised is stored in
    // upper case. Blanks are not trimmed: " am" misses the code "am" and becomes " AM".
    const std::pair<const char*, const char*> cases[] = {
        {"am", "AS MEASURED"}, {"As Measured", "AS MEASURED"}, {"CM", "COMPUTED"}, {"computed", "COMPUTED"},
        {"dft", "DFT"}, {"CF", "CHANNEL FAILED"}, {"sf", "SYSTEM FAILED"}, {"Filtered", "FILTERED"},
        {"aligend", "ALIGEND"}, {"modified", "MODIFIED"}, {"MN", "MEANINGLESS"}, {"no", "NO DATA"},
        {"No Data", "NO DATA"}, {"QD", "QUESTIONABLE DATA"}, {"subsampled", "SUBSAMPLED"},
        {"sc", "SCALING FACTOR"}, {"scaled", "SCALING FACTOR"}, {"Scaling Factor", "SCALING FACTOR"},
        {"truncated", "TRUNCATED"}, {"un", "NOT KNOW"}, {"not know", "NOT KNOW"}, {"xyz", "XYZ"},
        {" am", " AM"}, {"distorted", "DISTORTED"}, {"", ""},
    };
    for (const auto& [given, stored] : cases) {
        CData d;
        // Starts from a known status so that the empty text is seen to replace it, not merely to
        // leave a new object's empty status.
        d.SetChannelStatus("COMPUTED");
        d.SetChannelStatus(given);
        EXPECT_EQ(d.GetChannelStatus(), stored) << given;
        EXPECT_EQ(d.GetStatus(), stored) << given;
    }
}

// 1001 is the result when no class fits. A cut-off close to a class's nominal value selects that
// class, with the tested edges excluded: 90 and 110 fail, 90.001 and 100 give 60. With a cut-off
// of 0 the prefilter frequency decides, so 1650 gives 1000 but 1630 gives 1001. A negative or NaN
// cut-off fits nothing, even with a prefilter of 1650.
TEST(Data, ClassFromFilterFrequencies) {
    struct Case {
        double prefil, fcut;
        int cfc;
    };
    const Case cases[] = {
        {1650, 0, 1000}, {1650, 300, 180}, {0, 110, 1001}, {0, 1700, 1001}, {0, 100, 60}, {0, 90, 1001},
        {0, 90.001, 60}, {0, 280, 1001}, {0, 319.9, 180}, {0, 1000, 600}, {0, 1020, 1001}, {1630, 0, 1001},
        {0, 0, 1001}, {0, std::nan(""), 1001}, {1650, -300, 1001},
    };
    for (const auto& c : cases) EXPECT_EQ(CData::CfcFromFrequency(c.prefil, c.fcut), c.cfc) << c.prefil << " " << c.fcut;
}

TEST(Data, SetPointsFillsArraysAndRanges) {
    CData d;
    EXPECT_EQ(d.GetCfc(), 1001);
    d.SetNfp(0);
    // Deliberately larger than the four points set below: the end time comes from the index range,
    // 999 * 0.0001 = 0.0999, and not from the number of samples.
    d.SetNlp(999);
    d.SetDel(0.0001);
    d.SetPoints(Points({3, 5, 5, 1}));
    EXPECT_EQ(d.GetYMax(), 5.0);
    EXPECT_EQ(d.GetYMin(), 1.0);
    // A NaN sample, first or inside, hides neither extreme.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    d.SetPoints(Points({nan, 5, nan, -1}));
    EXPECT_EQ(d.GetYMax(), 5.0);
    EXPECT_EQ(d.GetYMin(), -1.0);
    d.SetPoints(Points({3, 5, 5, 1}));
    EXPECT_EQ(d.GetStartTime(), 0.0);
    // Values that the call cannot produce here, so an output left unwritten would fail the checks.
    double start = -1, end = -1;
    d.GetTimeRange(start, end);
    EXPECT_EQ(start, 0.0);
    EXPECT_DOUBLE_EQ(end, 0.0999);

    try {
        d.SetPoints({});
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "No Information.");
    }
    // The empty list is refused before anything is replaced, so the four earlier points and their
    // extremes remain.
    EXPECT_EQ(d.GetPoints().size(), 4u);
    EXPECT_EQ(d.GetYMax(), 5.0);
}

TEST(Data, GetPointsMakesNewObjectsFromTheArrays) {
    CData d;
    d.SetPoints(Points({3, 5, 5, 1}));
    const tq::PointList first = d.GetPoints();
    const tq::PointList second = d.GetPoints();
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NE(first[i].get(), second[i].get());
        EXPECT_EQ(first[i]->GetX(), second[i]->GetX());
        EXPECT_EQ(first[i]->GetY(), second[i]->GetY());
        EXPECT_EQ(first[i]->GetZ(), 0.5 * static_cast<double>(i));
        EXPECT_EQ(first[i]->GetText(), "");
    }
    first[0]->SetY(100);  // the list is a copy, never the master
    EXPECT_EQ(d.GetPoints()[0]->GetY(), 3.0);
}

TEST(Data, CopyFromFileImage) {
    testsupport::CurveSpec s;
    // Indices 10 to 13 inclusive match the four Y values. A first index other than zero also makes
    // the start time 10 * DEL instead of 0.
    s.nfp = 10;
    s.nlp = 13;
    s.del = 0.0001f;
    s.y = {1, -4, 9, 2};
    const std::string bytes = testsupport::BuildCurve(s);
    tq::CUDSFile image;
    image.ReadFromBuffer(bytes.data(), bytes.size());
    image.SetFileName("v04711_041.uds");
    image.SetPath("/store/uds/");
    image.SetSensorAttachment("SEAT");

    CData d;
    d.CopyFromUDSFile(image);
    EXPECT_EQ(d.GetFileName(), "v04711_041.uds");
    EXPECT_EQ(d.GetPath(), "/store/uds/");
    EXPECT_EQ(d.GetSensorAttachment(), "SEAT");
    EXPECT_EQ(d.GetTstno(), 4711);
    EXPECT_EQ(d.GetCurno(), 41);
    EXPECT_EQ(d.GetYunits(), "DEG/SEC");
    EXPECT_EQ(d.GetChannelStatus(), "AS MEASURED");
    EXPECT_EQ(d.GetClip3m(), 3.5);
    EXPECT_EQ(d.GetHic(), 812.25);
    // The image holds DEL as a float. Widened to double, it differs from the literal 0.0001, so
    // the expected value takes the same detour.
    EXPECT_EQ(d.GetDel(), static_cast<double>(0.0001f));
    EXPECT_EQ(d.GetFcut(), 300.0);
    EXPECT_EQ(d.GetCfc(), 180);  // from FCUT 300
    EXPECT_EQ(d.GetYMax(), 9.0);
    EXPECT_EQ(d.GetYMin(), -4.0);
    EXPECT_DOUBLE_EQ(d.GetStartTime(), 10 * static_cast<double>(0.0001f));
    ASSERT_EQ(d.GetPoints().size(), 4u);
    EXPECT_EQ(d.GetPoints()[3]->GetY(), 2.0);

    // An image without samples is refused with the same error as an empty point list.
    tq::CUDSFile empty;
    CData e;
    try {
        e.CopyFromUDSFile(empty);
        FAIL() << "no error";
    } catch (const std::logic_error& ex) {
        EXPECT_STREQ(ex.what(), "No Information.");
    }
}

// A DEL of 0 gives no spacing to rebuild X from, so the file stores X-Y pairs; a nonzero DEL
// stores Y alone. The form, version and number format set on the channel do not steer this: the
// file gets its own values and the channel keeps what it had.
TEST(Data, SaveAsUDSChoosesTheFormFromDelAndReadsBack) {
    testsupport::TempDir dir;
    for (const double del : {0.0, 0.0001}) {
        CData d;
        d.SetNfp(0);
        d.SetNlp(3);
        d.SetDel(del);
        d.SetHic(1e40);  // beyond float range
        d.SetClip3m(2.75);
        d.SetChannelStatus("cm");
        d.SetFileform("nonsense");
        d.SetFilever("OLD");
        d.SetPoints(Points({3, 5, 5, 1}, 0.0001));
        d.SetFileName("keep.uds");
        const std::string path = dir.dir() + "save.uds";
        d.SaveAsUDS(path);

        tq::CUDSFile in;
        in.ReadFile(path);
        EXPECT_EQ(in.GetFileform(), del == 0.0 ? "X-Y" : "Y");
        EXPECT_EQ(in.GetFilever(), "UDS-1992");
        EXPECT_EQ(in.GetNumform(), "IEEE");
        EXPECT_EQ(in.GetStatus(), "COMPUTED");
        EXPECT_EQ(in.GetClip3m(), 2.75);
        // 1e40 exceeds the largest float, about 3.4e38, so the file holds infinity while the
        // channel keeps its double.
        EXPECT_TRUE(std::isinf(in.GetHic()));
        ASSERT_EQ(in.GetPoints().size(), 4u);
        EXPECT_EQ(in.GetPoints()[1]->GetY(), 5.0);
        // In X-Y form the stored X is 0.0003 rounded to float. In Y form X is rebuilt on reading
        // from the index and the float DEL, so the expected value is a float product, which can
        // differ in its last digit.
        EXPECT_EQ(in.GetPoints()[3]->GetX(), static_cast<double>(static_cast<float>(del == 0.0 ? 0.0003 : 3 * static_cast<float>(del))));
        // Saving leaves the channel alone.
        EXPECT_EQ(d.GetFileform(), "nonsense");
        EXPECT_EQ(d.GetNumform(), "");
        EXPECT_EQ(d.GetHic(), 1e40);
    }
}

TEST(Data, SaveAsUDSPassesWriterFailuresOn) {
    testsupport::TempDir dir;
    // Turns the outcome into text, so a save that wrongly succeeds shows up as "no error" in the
    // comparison.
    const auto error = [&](CData& d, const std::string& path) {
        try {
            d.SaveAsUDS(path);
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The range 4 to 3 would also fail the size check, as 3 - 4 + 1 is 0 and there are two points.
    // The expected text shows that the crossed indices are reported first.
    CData crossed;
    crossed.SetNfp(4);
    crossed.SetNlp(3);
    crossed.SetPoints(Points({1, 2}));
    EXPECT_EQ(error(crossed, dir.dir() + "a.uds"), "Crossed array indices, NFP > NLP");
    EXPECT_EQ(crossed.GetNlp(), 3);
    CData good;
    good.SetNfp(0);
    good.SetNlp(1);
    good.SetPoints(Points({1, 2}));
    EXPECT_EQ(error(good, dir.dir() + "missing/a.uds"),
              "Failure to open file for writing: " + dir.dir() + "missing/a.uds (" + std::strerror(ENOENT) + ").");
    // Has an index range but no points: 1 - 0 + 1 asks for two samples and the array holds none.
    CData none;
    none.SetNfp(0);
    none.SetNlp(1);
    EXPECT_EQ(error(none, dir.dir() + "b.uds"), "NLP - NFP + 1: 2 does not equal to array size: 0");
}

TEST(Data, AssignCopiesEverythingButThePointList) {
    auto a = std::make_shared<CData>();
    a->SetNfp(2);
    a->SetNlp(4);
    a->SetDel(0.5);
    a->SetPoints(Points({7, 8, 9}));
    a->SetChannelStatus("QD");
    a->SetCfc(600);
    a->SetClip3m(4.0);
    a->SetFileName("f");
    a->SetPath("p/");
    a->SetSensorAttachment("s");
    a->SetCurnam("ABC");
    CData b;
    b.Assign(a);
    // Replaces the source's three points with one after the copy, so b passes the checks below
    // only if it holds samples and extremes of its own.
    a->SetPoints(Points({1}));
    EXPECT_EQ(b.GetChannelStatus(), "QUESTIONABLE DATA");
    EXPECT_EQ(b.GetCfc(), 600);
    EXPECT_EQ(b.GetClip3m(), 4.0);
    EXPECT_EQ(b.GetFileName(), "f");
    EXPECT_EQ(b.GetPath(), "p/");
    EXPECT_EQ(b.GetSensorAttachment(), "s");
    EXPECT_EQ(b.GetCurnam(), "ABC");
    EXPECT_EQ(b.GetDel(), 0.5);
    EXPECT_EQ(b.GetYMax(), 9.0);
    // NFP times DEL, 2 * 0.5, from the copied header values.
    EXPECT_EQ(b.GetStartTime(), 1.0);
    ASSERT_EQ(b.GetPoints().size(), 3u);
    EXPECT_EQ(b.GetPoints()[2]->GetY(), 9.0);
}

}  // namespace

}  // namespace data_test
