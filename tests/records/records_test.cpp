// Defaults of every record class and a round trip of every field through its accessors and its
// field table, driven by the classes' field lists.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "signal/CurveNumber.h"
#include "records/Instrumentation.h"
#include "records/Media.h"
#include "records/Occupant.h"
#include "records/Record.h"
#include "records/Tracking.h"
#include "records/bio/Instrumentation.h"
#include "records/quarvdb/CodeTables.h"
#include "records/values/Database.h"
#include "records/values/Security.h"
#include "records/veh/Barrier.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Intrusion.h"
#include "records/veh/Occupant.h"
#include "records/veh/Restraint.h"
#include "records/veh/Test.h"
#include "records/veh/Vehicle.h"

namespace {

using tq::FieldKind;

// Compares member by member, since std::tm may have padding or further platform members that a
// byte comparison would include. Day 0 exists in no month, so a real date never passes as this
// one.
bool IsZeroDate(const std::tm& t) {
    return t.tm_sec == 0 && t.tm_min == 0 && t.tm_hour == 0 && t.tm_mday == 0 && t.tm_mon == 0 &&
           t.tm_year == 0 && t.tm_wday == 0 && t.tm_yday == 0 && t.tm_isdst == 0;
}

// ---------------------------------------------------------------------------------------------
// Defaults: the fields named in a table hold the given value, every other field of the record's
// field table is empty, 0, 0.0 or the all-zero date.

struct Default {
    // The column code in upper case, as FindField expects it.
    const char* code;
    // The alternative has to match the kind of the field, because std::get throws on any other. A
    // whole number for a Real field must be written as 1.0, since 1 would be stored as int.
    std::variant<const char*, int, double> value;
};

template <class R>
void ExpectDefaults(const R& rec, const std::vector<Default>& named) {
    // Fields() describes each field with its code, kind and member pointer. Going through the
    // table instead of a list of getters means that a field added to a class is checked here
    // without a change to this function.
    const auto& table = R::Fields();
    // Looks up all named codes first. The loop below only asks about fields that exist, so a
    // misspelt code would otherwise pass unnoticed.
    for (const auto& d : named) ASSERT_NE(tq::FindField(table, d.code), nullptr) << d.code;
    for (const auto& f : table) {
        // Stays null when the field is not named, and the branches below then expect the zero
        // value of its kind.
        const Default* d = nullptr;
        for (const auto& n : named)
            if (std::string(n.code) == f.code) d = &n;
        switch (f.kind()) {
            case FieldKind::Text:
                EXPECT_EQ(rec.*tq::FieldMember<std::string>(f), d ? std::get<const char*>(d->value) : "") << f.code;
                break;
            case FieldKind::Int:
                EXPECT_EQ(rec.*tq::FieldMember<std::int32_t>(f), d ? std::get<int>(d->value) : 0) << f.code;
                break;
            case FieldKind::Real:
                EXPECT_DOUBLE_EQ(rec.*tq::FieldMember<double>(f), d ? std::get<double>(d->value) : 0.0) << f.code;
                break;
            case FieldKind::Date:
                // The variant has no date alternative, so a date field can only be expected to be
                // all zero. Naming one in the list is reported here.
                EXPECT_EQ(d, nullptr) << f.code;
                EXPECT_TRUE(IsZeroDate(rec.*tq::FieldMember<std::tm>(f))) << f.code;
                break;
        }
    }
}

// A record with a test number, a database and a security object.
template <class R>
void ExpectNewRecord(const R& rec, const char* database) {
    EXPECT_EQ(rec.GetNumber(), 0);
    // Number 0 means that no test is set and gives an empty text, not a row of zeros.
    EXPECT_EQ(rec.GetPaddedText(), "");
    EXPECT_EQ(rec.GetDatabase()->GetName(), database);
    EXPECT_EQ(rec.GetSecurity()->GetText(), "PRIVATE");
}

TEST(RecordDefaults, ChannelRecords) {
    // The records in these tests are const, so every getter used on them has to be callable on a
    // const object.
    const tq::CInstrumentation base;
    ExpectNewRecord(base, "vehdb");
    ExpectDefaults(base, {});
    EXPECT_EQ(base.GetCurno(), 0);
    // An unset curve number gives three zeros, unlike the unset test number, whose text is empty.
    EXPECT_EQ(base.GetCurveNumberText(), "000");

    const tq::veh::CInstrumentation veh;
    ExpectNewRecord(veh, "vehdb");
    EXPECT_EQ(veh.GetDatabase()->GetKind(), tq::VEHDB);
    // These presets belong to the vehicle channel alone: the base class above and the biomechanics
    // channel below start with every field empty or 0.
    ExpectDefaults(veh, {{"SENLOC", "01"},
                         {"SENTYP", "AC"},
                         {"SENATT", "HDCG"},
                         {"AXIS", "XL"},
                         {"XUNITS", "SEC"},
                         {"YUNITS", "G'S"},
                         {"DELT", 0.0001},
                         {"DASTAT", "AM"},
                         {"CHSTAT", "P"}});
    EXPECT_EQ(veh.GetCurno(), 0);

    const tq::bio::CInstrumentation bio;
    ExpectNewRecord(bio, "biodb");
    EXPECT_EQ(bio.GetDatabase()->GetKind(), tq::BIODB);
    ExpectDefaults(bio, {});
}

TEST(RecordDefaults, OccupantRecords) {
    const tq::COccupant base;
    ExpectNewRecord(base, "vehdb");
    // The vehicle number 1 comes from the base class. It is named again for the derived class
    // below, because a derived table lists the inherited fields too.
    ExpectDefaults(base, {{"VEHNO", 1}});

    const tq::veh::COccupant occ;
    ExpectNewRecord(occ, "vehdb");
    ExpectDefaults(occ, {{"VEHNO", 1},
                         {"OCCLOC", "01"},
                         {"OCCSEX", "M"},
                         {"SEPOSN", "CN"},
                         {"OCCTYP", "H3"},
                         {"MTHCAL", "H3"},
                         {"DUMSIZ", "50"}});
}

TEST(RecordDefaults, VehicleTestRecords) {
    const tq::veh::CTest test;
    ExpectNewRecord(test, "vehdb");
    ExpectDefaults(test, {{"VERNO", "V5"},
                          {"TSTPRF", "OTH"},
                          {"TSTTYP", "DEV"},
                          {"TSTCFN", "VTB"},
                          {"TKSURF", "UNK"},
                          {"TKCOND", "UNK"},
                          {"RECTYP", "DDA"},
                          {"LINK", "UMB"},
                          {"MEASUR", "MET"}});

    const tq::veh::CVehicle vehicle;
    ExpectNewRecord(vehicle, "vehdb");
    ExpectDefaults(vehicle, {{"VEHNO", 1},
                             {"MAKE", "32"},
                             {"MODEL", "99"},
                             {"BODY", "UN"},
                             {"MODIND", "P"},
                             {"BMPENG", "UN"},
                             {"SILENG", "UN"},
                             {"APLENG", "UN"}});

    const tq::veh::CBarrier barrier;
    ExpectNewRecord(barrier, "vehdb");
    ExpectDefaults(barrier, {{"BARRIG", "R"}, {"BARSHP", "FLB"}});

    const tq::veh::CRestraint restraint;
    ExpectNewRecord(restraint, "vehdb");
    ExpectDefaults(restraint, {{"VEHNO", 1},
                               {"OCCLOC", "01"},
                               {"RSTNO", 1},
                               {"RSTTYP", "3PT"},
                               {"RSTMNT", "BP"},
                               {"DEPLOY", "NA"}});

    const tq::veh::CIntrusion intrusion;
    ExpectNewRecord(intrusion, "vehdb");
    // Nothing is preset here, whereas vehicles and restraints start as number 1.
    ExpectDefaults(intrusion, {});
}

TEST(RecordDefaults, TrackingAndCodeTableRecords) {
    const tq::CTrack track;
    // Number and database are checked one by one, since ExpectNewRecord would also ask for the
    // padded text and a security object.
    EXPECT_EQ(track.GetNumber(), 0);
    EXPECT_EQ(track.GetDatabase()->GetName(), "vehdb");
    ExpectDefaults(track, {});

    ExpectDefaults(tq::quarvdb::CCodes{}, {});
    ExpectDefaults(tq::quarvdb::CFilterClass{}, {});
}

TEST(RecordDefaults, MediaRecords) {
    const tq::CPhotos photo;
    // The MIME type is set on construction and differs for each kind. Clear does not bring it
    // back, as the media tests show.
    ExpectDefaults(photo, {{"MIMETYPE", "image/jpeg"}});
    const tq::CReports report;
    ExpectDefaults(report, {{"MIMETYPE", "application/pdf"}});
    const tq::CVideos video;
    ExpectDefaults(video, {{"MIMETYPE", "video/msvideo"}});
    // The casts give the three addresses one common type, which the braced list needs. Media
    // records return their security as plain text, so ExpectNewRecord, which expects an object,
    // does not fit them.
    for (const tq::CElectricMediaBase* m : {static_cast<const tq::CElectricMediaBase*>(&photo),
                                            static_cast<const tq::CElectricMediaBase*>(&report),
                                            static_cast<const tq::CElectricMediaBase*>(&video)}) {
        EXPECT_EQ(m->GetTestNumberText(), "");
        EXPECT_EQ(m->GetSecurity(), "PRIVATE");
    }
}

// ---------------------------------------------------------------------------------------------
// Round trip: every field gets a value of its own through its setter; every getter, and the
// field table's member of the same position, must give back exactly that value.

std::string ValueTEXT(int n) { return "value " + std::to_string(n); }
// The argument is the position of the field in its table, so each field of a record gets a number
// no other field has.
std::int32_t ValueINT(int n) { return 1000 + n; }
// A quarter has an exact binary form, so the round trip can compare with EXPECT_EQ and needs no
// tolerance.
double ValueREAL(int n) { return n + 0.25; }
// The remainders keep every member within its normal range, and the year alone already makes each
// date different. Position 30 gives second 30, minute 31, hour 6, day 3, month 6, year 130,
// weekday 2 and day of year 30. The weekday need not fit the date, because the records are
// expected to store the members untouched.
std::tm ValueDATE(int n) {
    std::tm t{};
    t.tm_sec = n % 60;
    t.tm_min = (n + 1) % 60;
    t.tm_hour = n % 24;
    t.tm_mday = 1 + n % 28;
    t.tm_mon = n % 12;
    t.tm_year = 100 + n;
    t.tm_wday = n % 7;
    t.tm_yday = n;
    t.tm_isdst = n % 2;
    return t;
}

// Covers all nine standard members, so a setter or getter that normalised the date would be
// noticed.
bool SameDate(const std::tm& a, const std::tm& b) {
    return a.tm_sec == b.tm_sec && a.tm_min == b.tm_min && a.tm_hour == b.tm_hour && a.tm_mday == b.tm_mday &&
           a.tm_mon == b.tm_mon && a.tm_year == b.tm_year && a.tm_wday == b.tm_wday &&
           a.tm_yday == b.tm_yday && a.tm_isdst == b.tm_isdst;
}

// The macros below form these names by pasting the kind from the field list onto ExpectValue. The
// stem is passed along so that a failure names its field.
void ExpectValueTEXT(const std::string& v, int n, const char* stem) { EXPECT_EQ(v, ValueTEXT(n)) << stem; }
void ExpectValueINT(std::int32_t v, int n, const char* stem) { EXPECT_EQ(v, ValueINT(n)) << stem; }
void ExpectValueREAL(double v, int n, const char* stem) { EXPECT_EQ(v, ValueREAL(n)) << stem; }
void ExpectValueDATE(const std::tm& v, int n, const char* stem) { EXPECT_TRUE(SameDate(v, ValueDATE(n))) << stem; }

// Named for the same pasting: TEXT in a field list becomes KindTEXT, which maps the spelling of
// the list to the enumerator.
constexpr FieldKind KindTEXT = FieldKind::Text;
constexpr FieldKind KindINT = FieldKind::Int;
constexpr FieldKind KindREAL = FieldKind::Real;
constexpr FieldKind KindDATE = FieldKind::Date;

// What the setters were called for, in order. ExpectTableHolds compares it with the class's own
// table.
struct Listed {
    std::string stem;
    FieldKind kind;
};

// The getters could agree with the setters while the table points at the wrong members. Reading
// each value through the member pointer, at the position that produced it, finds swapped, missing
// or reordered entries.
template <class R>
void ExpectTableHolds(const R& rec, const std::vector<Listed>& listed) {
    const auto& table = R::Fields();
    // Has to stop the function, because the loop indexes both lists with the same counter.
    ASSERT_EQ(table.size(), listed.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& f = table[i];
        const int n = static_cast<int>(i);
        EXPECT_EQ(f.stem, listed[i].stem) << i;
        // Also an ASSERT: the kind selects the member type and the value function, so going on
        // with a wrong kind would compare unrelated values.
        ASSERT_EQ(f.kind(), listed[i].kind) << f.code;
        switch (f.kind()) {
            case FieldKind::Text: EXPECT_EQ(rec.*tq::FieldMember<std::string>(f), ValueTEXT(n)) << f.code; break;
            case FieldKind::Int: EXPECT_EQ(rec.*tq::FieldMember<std::int32_t>(f), ValueINT(n)) << f.code; break;
            case FieldKind::Real: EXPECT_EQ(rec.*tq::FieldMember<double>(f), ValueREAL(n)) << f.code; break;
            case FieldKind::Date: EXPECT_TRUE(SameDate(rec.*tq::FieldMember<std::tm>(f), ValueDATE(n))) << f.code; break;
        }
    }
}

#define GET_TEXT(r, Stem) r.Get##Stem()
#define GET_INT(r, Stem) r.Get##Stem()
#define GET_REAL(r, Stem) r.Get##Stem()
// Date getters fill a buffer of the caller, so the lambda supplies one. Its return type is deduced
// without the reference, so the date is copied out before the buffer goes away.
#define GET_DATE(r, Stem) [&] { std::tm b{}; return r.Get##Stem(b); }()

// Applied by a field list to each of its fields, and uses only the stem and the kind. A field with
// stem Vehno and kind INT at position 0 becomes rec.SetVehno(ValueINT(0)) and adds "Vehno" with
// KindINT to the list. It relies on rec, n and listed being in scope under these names.
#define SET_FIELD(CODE, Stem, KIND, COL, DEF, MEANING) \
    rec.Set##Stem(Value##KIND(n++));                   \
    listed.push_back({#Stem, Kind##KIND});
// Reads the field through its getter and moves n on by one, in step with SET_FIELD.
#define CHECK_FIELD(CODE, Stem, KIND, COL, DEF, MEANING) ExpectValue##KIND(GET_##KIND(rec, Stem), n++, #Stem);
// Stands in for the base list of a class that inherits no listed fields, and expands to nothing.
#define NO_FIELDS(X)

// All setters run before the first getter, so a setter that writes into another field's member is
// caught when that other field is read. The counter then restarts at 0, which gives every field
// the same number in both passes. Base fields come before own fields, because the class's table is
// expected in that order.
#define ROUND_TRIP_TEST(Name, Class, BASE_FIELDS, OWN_FIELDS) \
    TEST(RecordFieldRoundTrip, Name) {                        \
        Class rec;                                            \
        std::vector<Listed> listed;                           \
        int n = 0;                                            \
        BASE_FIELDS(SET_FIELD)                                \
        OWN_FIELDS(SET_FIELD)                                 \
        n = 0;                                                \
        BASE_FIELDS(CHECK_FIELD)                              \
        OWN_FIELDS(CHECK_FIELD)                               \
        ExpectTableHolds(rec, listed);                        \
    }

// One test for each record class. A derived class names the list of its base first and its own
// second, and both together have to match its table in number and order.
ROUND_TRIP_TEST(Instrumentation, tq::CInstrumentation, NO_FIELDS, TQ_INSTRUMENTATION_FIELDS)
ROUND_TRIP_TEST(VehicleInstrumentation, tq::veh::CInstrumentation, TQ_INSTRUMENTATION_FIELDS,
                TQ_VEH_INSTRUMENTATION_FIELDS)
ROUND_TRIP_TEST(BiomechanicsInstrumentation, tq::bio::CInstrumentation, TQ_INSTRUMENTATION_FIELDS,
                TQ_BIO_INSTRUMENTATION_FIELDS)
ROUND_TRIP_TEST(Occupant, tq::COccupant, NO_FIELDS, TQ_OCCUPANT_FIELDS)
ROUND_TRIP_TEST(VehicleOccupant, tq::veh::COccupant, TQ_OCCUPANT_FIELDS, TQ_VEH_OCCUPANT_FIELDS)
ROUND_TRIP_TEST(VehicleTestRow, tq::veh::CTest, NO_FIELDS, TQ_VEH_TEST_FIELDS)
ROUND_TRIP_TEST(Vehicle, tq::veh::CVehicle, NO_FIELDS, TQ_VEH_VEHICLE_FIELDS)
ROUND_TRIP_TEST(Barrier, tq::veh::CBarrier, NO_FIELDS, TQ_VEH_BARRIER_FIELDS)
ROUND_TRIP_TEST(Restraint, tq::veh::CRestraint, NO_FIELDS, TQ_VEH_RESTRAINT_FIELDS)
ROUND_TRIP_TEST(Intrusion, tq::veh::CIntrusion, NO_FIELDS, TQ_VEH_INTRUSION_FIELDS)
ROUND_TRIP_TEST(Track, tq::CTrack, NO_FIELDS, TQ_TRACK_FIELDS)
ROUND_TRIP_TEST(Photos, tq::CPhotos, TQ_MEDIA_FIELDS, TQ_PHOTOS_FIELDS)
ROUND_TRIP_TEST(Reports, tq::CReports, TQ_MEDIA_FIELDS, TQ_REPORTS_FIELDS)
ROUND_TRIP_TEST(Videos, tq::CVideos, TQ_MEDIA_FIELDS, TQ_VIDEOS_FIELDS)
ROUND_TRIP_TEST(Codes, tq::quarvdb::CCodes, NO_FIELDS, TQ_CODES_FIELDS)
ROUND_TRIP_TEST(FilterClass, tq::quarvdb::CFilterClass, NO_FIELDS, TQ_FILTERCLASS_FIELDS)

// ---------------------------------------------------------------------------------------------

TEST(RecordFields, CodesAndStemsFollowTheColumnNames) {
    // The rule "code with only its first letter upper case", and the stems given where it does
    // not hold.
    auto stemOf = [](const auto& table, const char* code) {
        // A code that is not found gives a text of its own, so the comparison fails with a
        // readable message and no null pointer is followed.
        const auto* f = tq::FindField(table, code);
        return f ? std::string(f->stem) : std::string("(missing)");
    };
    const auto& vehicle = tq::veh::CVehicle::Fields();
    // A fixed count, so adding or removing a vehicle field means changing it here too.
    EXPECT_EQ(vehicle.size(), 92u);
    EXPECT_EQ(stemOf(vehicle, "BX21"), "Bx21");
    EXPECT_EQ(stemOf(vehicle, "AX1"), "Ax1");
    EXPECT_EQ(stemOf(tq::veh::COccupant::Fields(), "CNTRH1D"), "Cntrh1d");
    EXPECT_EQ(stemOf(tq::veh::CTest::Fields(), "OFFSET"), "Offset");
    // The rule alone would give "Orig_filename" here and "Postmax" for POSTMAX below. Such stems
    // are given separately, because the accessor names are built from them.
    EXPECT_EQ(stemOf(tq::CPhotos::Fields(), "ORIG_FILENAME"), "OrigFilename");
    EXPECT_EQ(stemOf(tq::CPhotos::Fields(), "ORIG_CDLABEL"), "OrigCdlabel");
    EXPECT_EQ(stemOf(tq::quarvdb::CCodes::Fields(), "MEASUREMENT_TYPE"), "MeasurementType");
    EXPECT_EQ(stemOf(tq::CInstrumentation::Fields(), "POSTMAX"), "PostMax");

    // Each media table names the sequence number and the load date by columns of its own.
    EXPECT_EQ(stemOf(tq::CPhotos::Fields(), "PHOTONO"), "SequenceNo");
    // The stem LoadDate is shared by the three kinds, so code working on the media base uses the
    // same accessors, while the column code differs from table to table.
    EXPECT_EQ(stemOf(tq::CPhotos::Fields(), "PHOTOLOADDATE"), "LoadDate");
    EXPECT_EQ(stemOf(tq::CReports::Fields(), "REPNO"), "SequenceNo");
    EXPECT_EQ(stemOf(tq::CReports::Fields(), "ELECREPTLOADDATE"), "LoadDate");
    EXPECT_EQ(stemOf(tq::CVideos::Fields(), "CAMNO"), "SequenceNo");
    EXPECT_EQ(stemOf(tq::CVideos::Fields(), "ELECVIDEOLOADDATE"), "LoadDate");
    EXPECT_TRUE(tq::FindField(tq::CPhotos::Fields(), "PHOTONO")->column);
    // The shared stem is no code: only the column name of the table finds the field.
    EXPECT_EQ(tq::FindField(tq::CPhotos::Fields(), "SEQUENCENO"), nullptr);

    // Fields that no column holds.
    for (const char* code : {"POSTMAX", "POSTMIN"})
        EXPECT_FALSE(tq::FindField(tq::veh::CInstrumentation::Fields(), code)->column) << code;
    for (const char* code : {"VEHICLECOUNT", "OCCUPANTCOUNT"})
        EXPECT_FALSE(tq::FindField(tq::veh::CTest::Fields(), code)->column) << code;
    // A counterpart from the same table that does have a column, so the flag is not simply false
    // for every field of the test record.
    EXPECT_TRUE(tq::FindField(tq::veh::CTest::Fields(), "TOTCRV")->column);
    EXPECT_STREQ(tq::FindField(tq::veh::CVehicle::Fields(), "VEHSPD")->meaning, "Vehicle Speed");
}

TEST(RecordFields, DateGetterFillsTheCallersBufferAndReturnsIt) {
    tq::veh::CTest test;
    std::tm in{};
    in.tm_mday = 17;
    in.tm_mon = 5;
    in.tm_year = 99;
    test.SetTstdat(in);
    in.tm_mday = 1;  // the record holds its own copy
    std::tm out{};
    std::tm& returned = test.GetTstdat(out);
    // Compares addresses: the returned reference is the caller's own buffer, so the call can be
    // used within an expression, as GET_DATE does.
    EXPECT_EQ(&returned, &out);
    EXPECT_EQ(out.tm_mday, 17);
    EXPECT_EQ(out.tm_mon, 5);
    EXPECT_EQ(out.tm_year, 99);
}

TEST(RecordFields, NeighbouringArrayFieldsStayApart) {
    tq::veh::CVehicle vehicle;
    // Sets a field in the middle of a numbered run. A member pointer or accessor that is off by
    // one would show in Bx6 or Bx8.
    vehicle.SetBx7(12);
    EXPECT_EQ(vehicle.GetBx6(), 0);
    EXPECT_EQ(vehicle.GetBx7(), 12);
    EXPECT_EQ(vehicle.GetBx8(), 0);
}

TEST(RecordValues, CurveNumberOfAChannel) {
    tq::veh::CInstrumentation channel;
    channel.SetCurno(1);
    EXPECT_EQ(channel.GetCurno(), 1);
    channel.SetCurno(999);
    EXPECT_EQ(channel.GetCurno(), 999);
    channel.SetCurno(7);
    // The channel pads the number to three digits, while its curve number object gives it without
    // padding.
    EXPECT_EQ(channel.GetCurveNumberText(), "007");
    EXPECT_EQ(channel.GetCurveNumber()->GetText(), "7");
    // The bounds 1 and 999 were accepted above. A refused number leaves the former 7 in place,
    // whereas a refused test number of a media record falls back to 0.
    for (int bad : {0, 1000, -1}) {
        EXPECT_THROW(channel.SetCurno(bad), std::out_of_range) << bad;
        EXPECT_EQ(channel.GetCurno(), 7) << bad;
        EXPECT_EQ(channel.GetCurveNumberText(), "007") << bad;
    }
    try {
        channel.SetCurno(1000);
    } catch (const std::out_of_range& e) {
        // That 1000 throws is already checked in the loop above; this one is about the wording of
        // the message.
        EXPECT_STREQ(e.what(), "Curve Number: 1000 is out of range.");
    }
}

// Every record kind with a security object takes exactly "PUBLIC" as public.
template <class R>
void ExpectSecurityRule() {
    // The given text and the text expected back. Lower case and a trailing blank both count as
    // private, so nothing is trimmed or folded before the comparison.
    struct Case {
        const char* text;
        const char* expected;
    };
    for (const Case& c : {Case{"PUBLIC", "PUBLIC"}, Case{"public", "PRIVATE"}, Case{"PUBLIC ", "PRIVATE"},
                          Case{"", "PRIVATE"}}) {
        R rec;
        rec.SetSecurity(c.text);
        // One function serves ten record classes, so the message includes the class name. The
        // quotes make the trailing blank visible.
        EXPECT_EQ(rec.GetSecurity()->GetText(), c.expected) << typeid(R).name() << " '" << c.text << "'";
    }
}

TEST(RecordValues, SecurityTextOfEveryRecordKind) {
    // Base and derived classes are both listed, so a derived class that replaced the rule would be
    // found too.
    ExpectSecurityRule<tq::CInstrumentation>();
    ExpectSecurityRule<tq::veh::CInstrumentation>();
    ExpectSecurityRule<tq::bio::CInstrumentation>();
    ExpectSecurityRule<tq::COccupant>();
    ExpectSecurityRule<tq::veh::COccupant>();
    ExpectSecurityRule<tq::veh::CTest>();
    ExpectSecurityRule<tq::veh::CVehicle>();
    ExpectSecurityRule<tq::veh::CBarrier>();
    ExpectSecurityRule<tq::veh::CRestraint>();
    ExpectSecurityRule<tq::veh::CIntrusion>();
}

// The record base starts in the database of the kind it is given (the vehicle database for any
// other kind), private, with objects of its own.
TEST(RecordValues, RecordBaseStartsInTheDatabaseOfItsKind) {
    struct Case {
        int kind;
        const char* name;
    };
    // The kind is compared as a whole and not as a set of flags: BIODB | VEHDB equals no single
    // kind and falls back to the vehicle database, just as the unknown 8 does.
    for (const Case& c : {Case{tq::BIODB, "biodb"}, Case{tq::COMDB, "comdb"}, Case{tq::VEHDB, "vehdb"},
                          Case{8, "vehdb"}, Case{tq::BIODB | tq::VEHDB, "vehdb"}}) {
        const tq::CRecord plain(c.kind);
        EXPECT_EQ(plain.GetDatabase()->GetName(), c.name) << c.kind;
        const tq::CSecuredRecord secured(c.kind);
        EXPECT_EQ(secured.GetDatabase()->GetName(), c.name) << c.kind;
        EXPECT_EQ(secured.GetSecurity()->GetText(), "PRIVATE") << c.kind;
        EXPECT_EQ(secured.GetNumber(), 0);
    }
    // Without an argument the record starts in the vehicle database as well.
    EXPECT_EQ(tq::CRecord().GetDatabase()->GetName(), "vehdb");
    // Two records of the same kind. Changing the security and database of the first must leave the
    // second alone, which would fail if both shared one object.
    tq::CSecuredRecord a(tq::BIODB);
    const tq::CSecuredRecord b(tq::BIODB);
    a.SetSecurity("PUBLIC");
    a.GetDatabase()->SetKind(tq::COMDB);
    EXPECT_EQ(b.GetSecurity()->GetText(), "PRIVATE");
    EXPECT_EQ(b.GetDatabase()->GetName(), "biodb");
}

TEST(RecordValues, TrackingRecordTakesTheKindOfItsDatabase) {
    tq::CTrack track;
    track.SetKind(16);
    EXPECT_EQ(track.GetDatabase()->GetName(), "comdb");
    // An unknown kind is ignored here and the former database stays, while the constructor of the
    // record base turns it into the vehicle database.
    track.SetKind(8);
    EXPECT_EQ(track.GetDatabase()->GetName(), "comdb");
    track.SetKind(4);
    EXPECT_EQ(track.GetDatabase()->GetName(), "biodb");
    std::tm qc{};
    // The buffer starts with a value other than zero, so the check passes only if the getter
    // really overwrites it.
    qc.tm_year = 1;
    EXPECT_TRUE(IsZeroDate(track.GetQcdate(qc)));
}

}  // namespace
