// A channel's header has one store per field: whatever path writes a field (the channel's own
// setter, a tq::CUDSFields& to it, the header's field table), every path reads the same value.
#include <gtest/gtest.h>

#include <string>

#include "signal/Data.h"
#include "signal/FieldTable.h"
#include "signal/UDSFile.h"

namespace {

using tq::CData;
using tq::CUDSFields;

// The three ways to reach a field: the CData setters, the same object seen as a CUDSFields&, and
// text given to the field table.
enum class Path { Channel, Header, Table };

// Values are built from the row number n, so two fields that shared a store or were swapped would
// show different values from those expected.
std::string TextValue(int n) { return "V" + std::to_string(n); }
int IntValue(int n) { return 1000 + n; }
// For n = 3 this is 31 / 10, one division of exact numbers, which gives the double nearest to 3.1.
// Parsing RealText's "3.1" gives the same double, so the table path can be compared exactly.
double RealValue(int n) { return (10.0 * n + 1.0) / 10.0; }  // n.1, which no float holds
std::string RealText(int n) { return std::to_string(n) + ".1"; }

void Write(CData& d, Path path) {
    // The type of the reference chooses the setter: calls through h run the header's own, even
    // though the object is a CData.
    CUDSFields& h = d;
    const auto& table = CUDSFields::Fields();
    int n = 0;
#define WRITE_TEXT(CODE, Stem)                                                              \
    if (path == Path::Channel) d.Set##Stem(TextValue(n));                                 \
    else if (path == Path::Header) h.Set##Stem(TextValue(n));                             \
    else EXPECT_TRUE(tq::SetFieldText(d, table, #CODE, TextValue(n))) << #CODE;
#define WRITE_INT(CODE, Stem)                                                               \
    if (path == Path::Channel) d.Set##Stem(IntValue(n));                                  \
    else if (path == Path::Header) h.Set##Stem(IntValue(n));                              \
    else EXPECT_TRUE(tq::SetFieldText(d, table, #CODE, std::to_string(IntValue(n)))) << #CODE;
// The header's setter is handed a float, so this path loses digits that the other two keep.
#define WRITE_FLOAT(CODE, Stem)                                                             \
    if (path == Path::Channel) d.Set##Stem(RealValue(n));                                 \
    else if (path == Path::Header) h.Set##Stem(static_cast<float>(RealValue(n)));         \
    else EXPECT_TRUE(tq::SetFieldText(d, table, #CODE, RealText(n))) << #CODE;
// KIND picks the writer by token pasting, so a field of a new kind does not compile until it has a
// WRITE_ macro here and a WANT_ macro below. n goes up once per row, in step with CHECK.
#define WRITE(rec, CODE, Stem, KIND, width, offset, def) \
    ++n;                                                 \
    WRITE_##KIND(CODE, Stem)
    TQ_UDS_FIELDS(WRITE)
#undef WRITE
#undef WRITE_TEXT
#undef WRITE_INT
#undef WRITE_FLOAT
}

template <class T>
T TableValue(const CData& d, const char* code) {
    const auto* f = tq::FindField(CUDSFields::Fields(), code);
    // Null both when the code is unknown and when the field's type is not T. Either way the
    // failure is recorded and a default value returned, since a gtest ASSERT cannot be used in a
    // function that returns a value.
    const auto member = f ? f->As<T>() : nullptr;
    if (!member) {
        ADD_FAILURE() << code;
        return T{};
    }
    return d.*member;
}

void ExpectEveryPathReads(const CData& d, Path path) {
    const CUDSFields& h = d;
    int n = 0;
#define WANT_TEXT std::string want = TextValue(n);
#define WANT_INT int want = IntValue(n);
// After a header write the expected value is the float widened again: 3.1 becomes about 3.0999999.
#define WANT_FLOAT \
    double want = path == Path::Header ? static_cast<double>(static_cast<float>(RealValue(n))) : RealValue(n);
// The braces give every row its own want, whose type also selects the As<T> used on the table.
#define CHECK(rec, CODE, Stem, KIND, width, offset, def)                    \
    ++n;                                                                   \
    {                                                                      \
        WANT_##KIND                                                        \
        EXPECT_EQ(d.Get##Stem(), want) << #CODE;                           \
        EXPECT_EQ(h.Get##Stem(), want) << #CODE;                           \
        EXPECT_EQ(TableValue<decltype(want)>(d, #CODE), want) << #CODE;    \
    }
    TQ_UDS_FIELDS(CHECK)
#undef CHECK
#undef WANT_TEXT
#undef WANT_INT
#undef WANT_FLOAT
    EXPECT_EQ(d.GetChannelStatus(), d.GetStatus());
}

TEST(HeaderPaths, EveryFieldWrittenThroughOnePathReadsBackThroughTheOthers) {
    for (const Path path : {Path::Channel, Path::Header, Path::Table}) {
        SCOPED_TRACE(static_cast<int>(path));
        CData d;
        Write(d, path);
        ExpectEveryPathReads(d, path);

        // The field texts read back into another channel give the same values.
        CData copy;
        // The text has to carry enough digits for an exact return, including the long ones of a
        // widened float.
        for (const auto& f : CUDSFields::Fields())
            EXPECT_TRUE(tq::SetFieldText(copy, f, tq::FieldText(d, f))) << f.code;
        ExpectEveryPathReads(copy, path);
    }
}

TEST(HeaderPaths, StatusIsOneValueThatOnlyTheChannelsSettersNormalise) {
    CData d;
    CUDSFields& h = d;
    EXPECT_EQ(d.GetChannelStatus(), "");
    // The starting values differ: a channel begins with an empty status, a plain header with
    // COMPUTED.
    EXPECT_EQ(CUDSFields().GetStatus(), "COMPUTED");

    h.SetStatus("am");
    EXPECT_EQ(d.GetChannelStatus(), "am");
    EXPECT_TRUE(tq::SetFieldText(d, CUDSFields::Fields(), "STATUS", "qd"));
    EXPECT_EQ(d.GetChannelStatus(), "qd");
    EXPECT_EQ(d.GetStatus(), "qd");
    d.SetStatus("am");
    EXPECT_EQ(h.GetStatus(), "AS MEASURED");
    // This setter writes the same store as SetStatus, so the table shows the long form of "cf".
    d.SetChannelStatus("cf");
    EXPECT_EQ(tq::FieldText(d, CUDSFields::Fields(), "STATUS"), "CHANNEL FAILED");

    // A channel read from an image normalises the image's status.
    tq::CUDSFile image;
    image.SetStatus("am");
    CData read;
    tq::PointList points{std::make_shared<tq::CPoint>(0.0, 1.0, 0.0)};
    image.SetPoints(points);
    read.CopyFromUDSFile(image);
    EXPECT_EQ(read.GetStatus(), "AS MEASURED");
}

TEST(HeaderPaths, APlainHeaderHoldsOnlyFloats) {
    CUDSFields plain;
    EXPECT_TRUE(tq::SetFieldText(plain, CUDSFields::Fields(), "DEL", "0.0001"));
    // Compared with the float 0.0001f widened to double, because the plain header no longer holds
    // the double 0.0001.
    EXPECT_EQ(plain.GetDel(), static_cast<double>(0.0001f));
    EXPECT_EQ(tq::FieldText(plain, CUDSFields::Fields(), "DEL"), "1e-04");  // the float's shortest text
    // 1e300 is beyond the float range, yet the text is accepted and the field becomes infinite.
    EXPECT_TRUE(tq::SetFieldText(plain, CUDSFields::Fields(), "HIC", "1e300"));
    EXPECT_TRUE(std::isinf(plain.GetHic()));
    EXPECT_EQ(tq::FieldText(plain, CUDSFields::Fields(), "HIC"), "inf");

    CData channel;
    channel.SetDel(0.0001);
    channel.SetHic(0.002f);  // a channel writes the double it holds
    // 0.002f is widened before the channel stores it, so the text is the shortest one for that
    // double and shows the float's rounding error.
    EXPECT_EQ(tq::FieldText(channel, CUDSFields::Fields(), "HIC"), "0.0020000000949949026");
    CUDSFields copy;
    // The value narrows on the way into the plain header, whereas the same Assign into a channel
    // below keeps 0.0001 exactly.
    copy.Assign(channel);
    EXPECT_EQ(copy.GetDel(), static_cast<double>(0.0001f));
    CData back;
    back.Assign(channel);  // a channel keeps the double
    EXPECT_EQ(back.GetDel(), 0.0001);
}

}  // namespace
