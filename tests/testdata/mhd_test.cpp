/*
 * Checks the MHD sensor record: its defaults and accessors, and how SetFromElement turns the text
 * of one XML element into one field. The cases go from plain values through ignored names and
 * malformed numbers to character references. Records are made fresh per test or per case, so no
 * state carries over between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "testdata/quarvdb/MHD.h"

namespace {

using tq::quarvdb::CMHD;

TEST(MHDRecord, DefaultsAndAccessors) {
    CMHD mhd;
    EXPECT_EQ(mhd.GetModel(), "");
    EXPECT_EQ(mhd.GetMhdsn(), "");
    EXPECT_EQ(mhd.GetF1(), 0.0);
    EXPECT_EQ(mhd.GetF2(), 0.0);
    EXPECT_EQ(mhd.GetF3(), 0.0);
    EXPECT_EQ(mhd.GetF4(), 0.001);
    EXPECT_EQ(mhd.GetKw(), 1.0);

    mhd.SetModel("ARS-06");
    mhd.SetMhdsn("14420");
    mhd.SetF1(1.5);
    mhd.SetF2(2.5);
    mhd.SetF3(3.5);
    mhd.SetF4(4.5);
    mhd.SetKw(5.5);
    EXPECT_EQ(mhd.GetModel(), "ARS-06");
    EXPECT_EQ(mhd.GetMhdsn(), "14420");
    EXPECT_EQ(mhd.GetF1(), 1.5);
    EXPECT_EQ(mhd.GetF2(), 2.5);
    EXPECT_EQ(mhd.GetF3(), 3.5);
    EXPECT_EQ(mhd.GetF4(), 4.5);
    EXPECT_EQ(mhd.GetKw(), 5.5);
}

TEST(MHDRecord, SetFromElementSetsTheNamedField) {
    CMHD mhd;
    mhd.SetFromElement("<MODEL>ARS-06</MODEL>");
    mhd.SetFromElement("<MHDSN>A 1/7</MHDSN>");
    mhd.SetFromElement("<F1>0.5</F1>");
    // A sign and an exponent are accepted: -2e3 reads as -2000.
    mhd.SetFromElement("<F2>-2e3</F2>");
    mhd.SetFromElement("<F3>7</F3>");
    mhd.SetFromElement("<F4>0.002</F4>");
    mhd.SetFromElement("<KW>1.25</KW>");
    EXPECT_EQ(mhd.GetModel(), "ARS-06");
    EXPECT_EQ(mhd.GetMhdsn(), "A 1/7");
    EXPECT_EQ(mhd.GetF1(), 0.5);
    EXPECT_EQ(mhd.GetF2(), -2000.0);
    EXPECT_EQ(mhd.GetF3(), 7.0);
    EXPECT_EQ(mhd.GetF4(), 0.002);
    EXPECT_EQ(mhd.GetKw(), 1.25);

    // A later element of the same name overwrites; other names, lower case included, are ignored.
    mhd.SetFromElement("<MODEL>ARS-15</MODEL>");
    // Names are matched by exact case, so MODEL stays ARS-15 and KW stays 1.25 in the checks
    // below.
    mhd.SetFromElement("<model>x</model>");
    mhd.SetFromElement("<Kw>9</Kw>");
    mhd.SetFromElement("<F5>9</F5>");
    EXPECT_EQ(mhd.GetModel(), "ARS-15");
    EXPECT_EQ(mhd.GetKw(), 1.25);
}

TEST(MHDRecord, NumbersThatDoNotReadWholeGiveZero) {
    for (const char* element : {"<F2>abc</F2>", "<F2> 1.5</F2>", "<F2>1.5 </F2>", "<F2></F2>", "<F2>1.5x</F2>"}) {
        CMHD mhd;
        // Starts from 3.0 because a fresh record already holds 0.0; only so can the check tell a
        // field set to zero from a field left alone.
        mhd.SetF2(3.0);
        mhd.SetFromElement(element);
        EXPECT_EQ(mhd.GetF2(), 0.0) << element;
    }
}

TEST(MHDRecord, ValuesHaveTheirReferencesDecoded) {
    struct Case {
        const char* value;
        const char* text;
    } cases[] = {
        {"A&amp;B", "A&B"},
        {"&lt;1&gt;", "<1>"},
        {"&quot;x&apos;", "\"x'"},
        {"&#65;&#x42;&#X43;", "AB&#X43;"},  // hexadecimal references need a lower-case x
        {"&#xE9;&#233;", "\xE9\xE9"},
        {"&#x100;&#8364;", "&#x100;&#8364;"},  // beyond one byte: left as written
        {"&amp;lt;", "&lt;"},                   // decoded once, left to right
        {"&nbsp;&#;&#x;&#12a;& x;", "&nbsp;&#;&#x;&#12a;& x;"},
        {"a&b", "a&b"},
    };
    for (const auto& c : cases) {
        CMHD mhd;
        // MHDSN is a text field, so the decoded characters can be compared directly, with no
        // number conversion in between.
        mhd.SetFromElement(std::string("<MHDSN>") + c.value + "</MHDSN>");
        EXPECT_EQ(mhd.GetMhdsn(), c.text) << c.value;
    }
    CMHD mhd;
    // Character 49 is the digit 1, so the value must be decoded before it is read as a number: the
    // text becomes 1.5.
    mhd.SetFromElement("<F1>&#49;.5</F1>");
    EXPECT_EQ(mhd.GetF1(), 1.5);
}

}  // namespace
