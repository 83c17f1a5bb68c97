/*
 * Pins down three small value classes that are set from one number or text and then answer with
 * several derived forms of it. The cases start from a value that differs from the expected one, so
 * a setter that does nothing cannot pass. Bad input is handled in three ways: CTestNumber and
 * SetByName throw and keep the former state, CSecurity falls back to private, and SetKind ignores
 * the call. Messages are compared as whole strings, so a change of wording or spacing breaks these
 * tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "records/values/Database.h"
#include "records/values/Security.h"
#include "records/values/TestNumber.h"

namespace {

// One number with its six expected texts. The last four cut the number down to a multiple of 10,
// 100, 1000 or 10000 and keep five digits, so 45 gives 00040 and then 00000 for the rest.
struct NumberTexts {
    int number;
    const char* text;
    const char* padded;
    const char* tens;
    const char* hundreds;
    const char* thousands;
    const char* tenThousands;
};

TEST(TestNumber, NewObjectIsZeroWithEmptyTexts) {
    tq::CTestNumber n;
    EXPECT_EQ(n.GetNumber(), 0);
    for (const std::string* t : {&n.GetText(), &n.GetPaddedText(), &n.GetTensText(), &n.GetHundredsText(),
                                 &n.GetThousandsText(), &n.GetTenThousandsText()})
        EXPECT_TRUE(t->empty());
}

// The cases cover both ends of the range, 1 and 99999, and the step to five digits at 10000, where
// padding no longer adds anything.
TEST(TestNumber, SetBuildsAllTexts) {
    const std::vector<NumberTexts> cases = {
        {1, "1", "00001", "00000", "00000", "00000", "00000"},
        {7, "7", "00007", "00000", "00000", "00000", "00000"},
        {45, "45", "00045", "00040", "00000", "00000", "00000"},
        {123, "123", "00123", "00120", "00100", "00000", "00000"},
        {999, "999", "00999", "00990", "00900", "00000", "00000"},
        {10000, "10000", "10000", "10000", "10000", "10000", "10000"},
        {12345, "12345", "12345", "12340", "12300", "12000", "10000"},
        {99999, "99999", "99999", "99990", "99900", "99000", "90000"},
    };
    tq::CTestNumber n;
    n.Set(54321);  // every case overwrites the texts of the number before it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        n.Set(c.number);
        EXPECT_EQ(n.GetNumber(), c.number);
        EXPECT_EQ(n.GetText(), c.text);
        EXPECT_EQ(n.GetPaddedText(), c.padded);
        EXPECT_EQ(n.GetTensText(), c.tens);
        EXPECT_EQ(n.GetHundredsText(), c.hundreds);
        EXPECT_EQ(n.GetThousandsText(), c.thousands);
        EXPECT_EQ(n.GetTenThousandsText(), c.tenThousands);
    }
}

TEST(TestNumber, OutOfRangeThrowsAndKeepsFormerNumber) {
    tq::CTestNumber n;
    n.Set(12345);
    // 0 and 100000 lie just outside the limits on either side, and -5 shows that the sign is kept
    // in the message.
    for (int bad : {0, -5, 100000}) {
        SCOPED_TRACE(bad);
        try {
            n.Set(bad);
            FAIL() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Test Number: " + std::to_string(bad) + " is out of range.  Range 1 to 99999");
        }
        // The range check has to come before any text is rebuilt. Otherwise the number and its
        // texts could disagree after the throw.
        EXPECT_EQ(n.GetNumber(), 12345);
        EXPECT_EQ(n.GetText(), "12345");
        EXPECT_EQ(n.GetHundredsText(), "12300");
        EXPECT_EQ(n.GetTenThousandsText(), "10000");
    }
}

TEST(Security, OnlyTheExactWordIsPublic) {
    tq::CSecurity s;
    EXPECT_EQ(s.GetLevel(), 2);
    EXPECT_EQ(s.GetText(), "PRIVATE");
    s.Set("PUBLIC");
    EXPECT_EQ(s.GetLevel(), 1);
    EXPECT_EQ(s.GetText(), "PUBLIC");
    for (const char* text : {"public", "PUBLIC ", "", "PRIVATE", "PUBLI"}) {
        SCOPED_TRACE(text);
        // Starting from public each time proves that the second call really lowers the level.
        // Without it the private result could be left over from the case before.
        s.Set("PUBLIC");
        s.Set(text);
        EXPECT_EQ(s.GetLevel(), 2);
        EXPECT_EQ(s.GetText(), "PRIVATE");
    }
}

// Compares all six properties together, because they must change as one set: a database with the
// name of one kind and the index of another would fail here.
void ExpectDatabase(const tq::CDatabase& d, const char* name, const char* longName, const char* letter,
                    const char* shortName, int index, int kind) {
    EXPECT_EQ(d.GetName(), name);
    EXPECT_EQ(d.GetLongName(), longName);
    EXPECT_EQ(d.GetLetter(), letter);
    EXPECT_EQ(d.GetShortName(), shortName);
    EXPECT_EQ(d.GetIndex(), index);
    EXPECT_EQ(d.GetKind(), kind);
}

TEST(Database, NewObjectIsVehicle) {
    ExpectDatabase(tq::CDatabase(), "vehdb", "Vehicle Database", "v", "veh", 1, 256);
}

// Either case of the first letter is enough and the rest is not checked, so even bogus selects the
// biomechanics database.
TEST(Database, SetByNameUsesOnlyTheFirstCharacter) {
    struct Case {
        const char* text;
        int kind;
    };
    const Case cases[] = {
        {"Biomechanics Database", tq::BIODB}, {"b", tq::BIODB},    {"BIODB", tq::BIODB}, {"bogus", tq::BIODB},
        {"comdb", tq::COMDB},                 {"C", tq::COMDB},    {"vehdb", tq::VEHDB}, {"VEHDB", tq::VEHDB},
        {"Vehicle Database", tq::VEHDB},      {"v", tq::VEHDB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        tq::CDatabase d;
        d.SetByName(c.kind == tq::VEHDB ? "c" : "v");  // start from another database
        d.SetByName(c.text);
        switch (c.kind) {
            case tq::BIODB: ExpectDatabase(d, "biodb", "Biomechanics Database", "b", "bio", 2, 4); break;
            case tq::COMDB: ExpectDatabase(d, "comdb", "Component Database", "c", "com", 3, 16); break;
            default: ExpectDatabase(d, "vehdb", "Vehicle Database", "v", "veh", 1, 256); break;
        }
    }
}

TEST(Database, SetByNameErrorsKeepTheFormerDatabase) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"", "Database value is empty."},
        {"xyz", "Value: xyz is not a valid database."},
        {" vehdb", "Value:  vehdb is not a valid database."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        tq::CDatabase d;
        d.SetByName("comdb");
        try {
            d.SetByName(c.text);
            FAIL() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        ExpectDatabase(d, "comdb", "Component Database", "c", "com", 3, 16);
    }
}

TEST(Database, SetKindSelectsOnlyTheThreeKinds) {
    tq::CDatabase d;
    d.SetKind(256);
    d.SetKind(4);
    ExpectDatabase(d, "biodb", "Biomechanics Database", "b", "bio", 2, 4);
    // None of these equals 4, 16 or 256, so each call leaves the object alone without throwing.
    // 260 is 256 + 4, a union of two kinds, and is not accepted as a kind itself.
    for (int other : {0, 8, 260, 2, -4}) {
        d.SetKind(other);
        ExpectDatabase(d, "biodb", "Biomechanics Database", "b", "bio", 2, 4);
    }
    d.SetKind(16);
    ExpectDatabase(d, "comdb", "Component Database", "c", "com", 3, 16);
    d.SetKind(256);
    ExpectDatabase(d, "vehdb", "Vehicle Database", "v", "veh", 1, 256);
    // Each kind is a separate bit, so a set of kinds can be tested with a bitwise and. 260 holds
    // the bits of biodb and vehdb, but not 16 for comdb.
    EXPECT_EQ(tq::BIODB | tq::VEHDB, 260);
    EXPECT_NE(260 & d.GetKind(), 0);
    EXPECT_EQ(260 & tq::COMDB, 0);
}

}  // namespace
