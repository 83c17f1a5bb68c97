/*
 * Checks the field table that CUDSFields::Fields() returns against the header object whose members
 * it describes. A table entry carries a code, a record number, an index, an offset, a width and a
 * kind, and its As<T>() gives a pointer to member that the tests apply to a header to read or set
 * the field. One test walks the table for default values, one for positions, and one fills a
 * header through it and reads back through the named getters. The last leaves the table aside and
 * checks setters and Assign.
 */
#include <gtest/gtest.h>

#include <set>

#include "signal/UDSFields.h"

namespace {

TEST(UDSFields, DefaultsOfANewHeader) {
    const tq::CUDSFields h;
    EXPECT_EQ(h.GetFilever(), "UDS-1992");
    EXPECT_EQ(h.GetNchan(), 1);
    EXPECT_EQ(h.GetFileform(), "X-Y");
    EXPECT_EQ(h.GetNumform(), "");
    EXPECT_EQ(h.GetDimsys(), "MET");
    EXPECT_EQ(h.GetTstsrc(), "USER DATA");
    EXPECT_EQ(h.GetTstnam(), "0");
    EXPECT_EQ(h.GetTstprf(), "OTHER");
    EXPECT_EQ(h.GetTstcfn(), "OTH");
    EXPECT_EQ(h.GetOccupant1Restraint1(), "NONE");
    EXPECT_EQ(h.GetOccupant1Restraint2(), "NONE");
    EXPECT_EQ(h.GetOccupant2Restraint1(), "");
    EXPECT_EQ(h.GetOccupant2Restraint2(), "");
    EXPECT_EQ(h.GetIchan(), 1);
    EXPECT_EQ(h.GetChanform(), "X-Y");
    EXPECT_EQ(h.GetCurnam(), "0");
    EXPECT_EQ(h.GetXtype(), "TIME");
    EXPECT_EQ(h.GetXunits(), "SECONDS");
    EXPECT_EQ(h.GetStatus(), "COMPUTED");
    EXPECT_EQ(h.GetCurtyp(), "TIME SERIES");
    EXPECT_EQ(h.GetDesc(), "COMPUTED / SIMULATED DATA");
    EXPECT_DOUBLE_EQ(h.GetPrefil(), 1650.0);
    EXPECT_DOUBLE_EQ(h.GetSclfac(), 1.0);
    // The label has its own getter and is checked by name, because the table starts record 3
    // behind its 12 label bytes.
    EXPECT_EQ(h.GetCurveHeaderLabel(), "");

    // Every field not named above is zero or empty.
    const std::set<std::string> named = {"FILEVER", "NCHAN", "FILEFORM", "DIMSYS", "TSTSRC", "TSTNAM",
                                         "TSTPRF", "TSTCFN", "Occupant1Restraint1", "Occupant1Restraint2",
                                         "ICHAN", "CHANFORM", "CURNAM", "XTYPE", "XUNITS", "STATUS",
                                         "CURTYP", "DESC", "PREFIL", "SCLFAC"};
    // Walking the table means that a field added later is covered too: it must start as zero or
    // empty, or its code must be added to the set above.
    for (const auto& f : tq::CUDSFields::Fields()) {
        if (named.count(f.code)) continue;
        switch (f.kind()) {
            case tq::FieldKind::Text: EXPECT_EQ(h.*f.As<std::string>(), "") << f.code; break;
            case tq::FieldKind::Int: EXPECT_EQ(h.*f.As<std::int32_t>(), 0) << f.code; break;
            case tq::FieldKind::Real: EXPECT_EQ(h.*f.As<double>(), 0.0f) << f.code; break;
            case tq::FieldKind::Date: ADD_FAILURE() << f.code; break;
        }
    }
}

TEST(UDSFields, TableMatchesTheRecordLayout) {
    const auto& fields = tq::CUDSFields::Fields();
    int counts[4] = {0, 0, 0, 0};
    // Records are numbered from 1, so slot 0 stays unused. Record 1 starts at offset 0 with its
    // first field, while records 2 and 3 start at 12, behind the record label.
    int end[4] = {0, 0, 12, 12};
    for (const auto& f : fields) {
        ASSERT_GE(f.record, 1);
        ASSERT_LE(f.record, 3);
        // The index restarts in each record, so it is compared with that record's own running
        // count.
        EXPECT_EQ(f.index, counts[f.record]++) << f.code;
        EXPECT_EQ(f.offset, end[f.record]) << f.code;  // each field follows the one before it
        end[f.record] = f.offset + f.width;
        // As<T>() must be non-null for exactly the type of the field's kind. The other tests
        // dereference it after switching on kind() without a null check.
        EXPECT_EQ(f.As<std::string>() != nullptr, f.kind() == tq::FieldKind::Text) << f.code;
        EXPECT_EQ(f.As<std::int32_t>() != nullptr, f.kind() == tq::FieldKind::Int) << f.code;
        EXPECT_EQ(f.As<double>() != nullptr, f.kind() == tq::FieldKind::Real) << f.code;
        if (f.kind() != tq::FieldKind::Text) {
            EXPECT_EQ(f.width, 4) << f.code;
        }
    }
    // Together 93 fields. The ends below lie short of 512, and the remainder of each record is
    // unused.
    EXPECT_EQ(counts[1], 38);
    EXPECT_EQ(counts[2], 17);
    EXPECT_EQ(counts[3], 38);
    EXPECT_EQ(end[1], 380);
    EXPECT_EQ(end[2], 186);
    EXPECT_EQ(end[3], 444);
}

// Setting each field through the table and reading it through its named getter catches
// cross-wired accessors.
TEST(UDSFields, AccessorsReachTheirOwnFields) {
    tq::CUDSFields h;
    // n is the 1-based position in the table, so each field gets a value of its own: the seventh,
    // TSTNO, becomes 1007. Inserting a field shifts the expected numbers of those behind it.
    int n = 0;
    for (const auto& f : tq::CUDSFields::Fields()) {
        ++n;
        switch (f.kind()) {
            case tq::FieldKind::Text: (h.*f.As<std::string>()).assign(1, 'T').append(std::to_string(n)); break;
            case tq::FieldKind::Int: h.*f.As<std::int32_t>() = 1000 + n; break;
            case tq::FieldKind::Real: h.*f.As<double>() = 0.5f + static_cast<float>(n); break;
            case tq::FieldKind::Date: ADD_FAILURE() << f.code; break;
        }
    }
    EXPECT_EQ(h.GetFilever(), "T1");
    EXPECT_EQ(h.GetNchan(), 1002);
    EXPECT_EQ(h.GetTstno(), 1007);
    EXPECT_DOUBLE_EQ(h.GetClsspd(), 14.5);
    EXPECT_EQ(h.GetAis(), "T38");
    // Record 2 begins at position 39, after the 38 fields of record 1, and record 3 at 56, after
    // 17 more.
    EXPECT_EQ(h.GetVehicle2Number(), 1039);
    EXPECT_EQ(h.GetOccupant2Restraint2(), "T55");
    EXPECT_EQ(h.GetIchan(), 1056);
    EXPECT_EQ(h.GetCurno(), 1058);
    EXPECT_DOUBLE_EQ(h.GetDel(), 75.5);
    EXPECT_EQ(h.GetId5(), 1086);
    EXPECT_DOUBLE_EQ(h.GetRd1(), 87.5);
    EXPECT_EQ(h.GetCd2(), "T93");
}

TEST(UDSFields, SettersStoreUnchangedAndAssignCopies) {
    auto source = std::make_shared<tq::CUDSFields>();
    // 200 characters are more than the 70 bytes TITLE has in the file, and the lower case status
    // must survive as well: cutting and upper-casing are not the setters' work.
    const std::string longTitle(200, 'a');
    source->SetTitle(longTitle);
    source->SetStatus("am");
    source->SetRd5(2.25f);
    source->SetCurveHeaderLabel("CURVE HDR");
    tq::CUDSFields copy;
    copy.Assign(source);
    EXPECT_EQ(copy.GetTitle(), longTitle);
    EXPECT_EQ(copy.GetStatus(), "am");
    EXPECT_DOUBLE_EQ(copy.GetRd5(), 2.25);
    EXPECT_EQ(copy.GetCurveHeaderLabel(), "CURVE HDR");
    // Changing the source after Assign shows that the copy holds its own text.
    source->SetTitle("changed");
    EXPECT_EQ(copy.GetTitle(), longTitle);
}

}  // namespace
