// The shared field-table vocabulary: rows written from a field list, tables of derived classes,
// and the text form of every kind of field.
#include <gtest/gtest.h>

#include <string>

#include "signal/FieldMacros.h"

namespace {

// One list feeds three expansions: TQ_FIELD_ACCESSORS, TQ_FIELD_MEMBER and TQ_FIELD_ROWS. Add or
// move a field here and the accessors, members and table rows follow together. The COL or NOCOL
// entry ends up as the row's column flag, which is false for MADE.
#define PART_FIELDS(X)                                  \
    X(PARTNO, Partno, INT, COL, 7, "Part Number")       \
    X(NAME, Name, TEXT, COL, "bolt", "Name")            \
    X(MASS, Mass, REAL, COL, 0.5, "Mass")               \
    X(MADE, Made, DATE, NOCOL, {}, "Made")

class CPart {
public:
    virtual ~CPart() = default;
    PART_FIELDS(TQ_FIELD_ACCESSORS)
    static const tq::FieldTable<CPart>& Fields() {
        // Built on the first call and kept for the program's life, so callers can hold the
        // returned reference.
        static const auto table = TQ_FIELD_ROWS(CPart, PART_FIELDS);
        return table;
    }

private:
    PART_FIELDS(TQ_FIELD_MEMBER)
};

#define SCREW_FIELDS(X) X(PITCH, Pitch, REAL, COL, 1.25, "Pitch")

class CScrew : public CPart {
public:
    SCREW_FIELDS(TQ_FIELD_ACCESSORS)
    static const tq::FieldTable<CScrew>& Fields() {
        // The base rows go in front, which puts PITCH at index 4 after the four rows of CPart.
        static const auto table = tq::JoinFields(CPart::Fields(), TQ_FIELD_ROWS(CScrew, SCREW_FIELDS));
        return table;
    }

private:
    SCREW_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace

#include "signal/FieldMacrosEnd.h"

#if defined(TQ_FIELD_ACCESSORS) || defined(TQ_FIELD_MEMBER) || defined(TQ_FIELD_ROWS) || defined(TQ_FIELD_GET_TEXT)
#error "the field helper macros outlive signal/FieldMacrosEnd.h"
#endif

namespace {

TEST(FieldTable, RowsFollowTheListAndReachTheirMembers) {
    const auto& table = CScrew::Fields();
    // Four base rows and one of CScrew. This must be an ASSERT, since a longer table would make
    // the loop below read past the end of codes and kinds.
    ASSERT_EQ(table.size(), 5u);
    const char* codes[] = {"PARTNO", "NAME", "MASS", "MADE", "PITCH"};
    const tq::FieldKind kinds[] = {tq::FieldKind::Int, tq::FieldKind::Text, tq::FieldKind::Real,
                                   tq::FieldKind::Date, tq::FieldKind::Real};
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_STREQ(table[i].code, codes[i]);
        EXPECT_EQ(table[i].kind(), kinds[i]) << codes[i];
    }
    EXPECT_FALSE(tq::FindField(table, "MADE")->column);
    EXPECT_STREQ(tq::FindField(table, "PITCH")->meaning, "Pitch");
    EXPECT_EQ(tq::FindField(table, "NOPE"), nullptr);

    CScrew s;
    s.*tq::FindField(table, "PARTNO")->As<std::int32_t>() = 9;  // a base field through the derived table
    EXPECT_EQ(s.GetPartno(), 9);
    // Asking for a type other than the field's own gives a null member pointer, so test the result
    // of As before using it.
    EXPECT_EQ(tq::FindField(table, "PARTNO")->As<double>(), nullptr);
    EXPECT_EQ(tq::FieldText(s, table, "PITCH"), "1.25");
}

TEST(FieldTable, TextOfEveryKindReadsBack) {
    CPart p;
    const auto& t = CPart::Fields();
    struct Case {
        const char* code;
        const char* given;
        bool ok;
        const char* shown;  // the field's text afterwards
    };
    // The cases share one CPart, so their order matters: "12x" shows "0" because the empty text
    // before it set zero, and "abc" shows the -0.0025 left by the case above. 99999999999 is
    // refused because it is beyond the 32-bit maximum of 2147483647.
    const Case cases[] = {
        {"PARTNO", "42", true, "42"},       {"PARTNO", " -3 ", true, "-3"},   {"PARTNO", "+5", true, "5"},
        {"PARTNO", "", true, "0"},          {"PARTNO", "12x", false, "0"},    {"PARTNO", "1.5", false, "0"},
        {"PARTNO", "99999999999", false, "0"},
        {"NAME", " nut ", true, " nut "},   {"NAME", "", true, ""},
        {"MASS", "0.1", true, "0.1"},       {"MASS", "-2.5e-3", true, "-0.0025"}, {"MASS", "abc", false, "-0.0025"},
        {"MADE", "2003-07-14", true, "2003-07-14 00:00:00"},
        {"MADE", "1999-12-31 23:59:58", true, "1999-12-31 23:59:58"},
        {"MADE", "1999-13-01", false, "1999-12-31 23:59:58"},
        {"MADE", "yesterday", false, "1999-12-31 23:59:58"},
        {"MADE", "", true, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tq::SetFieldText(p, t, c.code, c.given), c.ok) << c.code << " " << c.given;
        EXPECT_EQ(tq::FieldText(p, t, c.code), c.shown) << c.code << " " << c.given;
    }
    EXPECT_FALSE(tq::SetFieldText(p, t, "NOPE", "1"));
    // An unknown code reads as empty text, just as an empty field does; the false from
    // SetFieldText tells them apart.
    EXPECT_EQ(tq::FieldText(p, t, "NOPE"), "");

    tq::SetFieldText(p, t, "MADE", "2003-07-14 08:30:00");
    std::tm out{};
    p.GetMade(out);
    // std::tm counts years from 1900 and months from 0, so 2003 is 103 and July is 6.
    EXPECT_EQ(out.tm_year, 103);
    EXPECT_EQ(out.tm_mon, 6);
    EXPECT_EQ(out.tm_mday, 14);
    EXPECT_EQ(out.tm_hour, 8);
    EXPECT_EQ(out.tm_min, 30);
}

}  // namespace
