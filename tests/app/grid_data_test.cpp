/*
 * Pins down the behaviour of a single grid row on its own, without a document or a window. A new
 * row must start from fixed defaults, and every value stored through a setter must come back from
 * the matching getter. Two free functions judge the DASTAT and SENTYP texts by exact match, and
 * Classify turns those same texts, plus the Filter Data option, into the row's status and its
 * shown or hidden state. The table tests run one case per line, so a new rule is covered by adding
 * a line.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "app/GridData.h"

namespace {

TEST(GridData, NewRowDefaults) {
    grid_data row;
    EXPECT_EQ(row.GetStatus(), 4);
    EXPECT_EQ(row.GetRowState(), 1);
    EXPECT_TRUE(row.IsPlotLocked());
    EXPECT_EQ(row.GetVehno(), 0);
    EXPECT_EQ(row.GetSenloc(), "");
    EXPECT_EQ(row.GetModel(), "");
    EXPECT_EQ(row.GetModelSN(), "");
    EXPECT_EQ(row.GetInsman(), "");
    EXPECT_EQ(row.GetInivel(), 0.0);
    std::tm caldat{};
    // A non-zero day goes in first, so the zero read back shows that GetCaldat overwrites the
    // caller's struct even when no date was set.
    caldat.tm_mday = 9;
    row.GetCaldat(caldat);
    EXPECT_EQ(caldat.tm_mday, 0);
    EXPECT_EQ(caldat.tm_year, 0);
    EXPECT_EQ(row.GetF1(), 0.0);
    EXPECT_EQ(row.GetF2(), 0.0);
    EXPECT_EQ(row.GetF3(), 0.0);
    // F4 and KW are the numeric factors that do not start at zero. Exact comparison holds because
    // the stored literals pass through no arithmetic.
    EXPECT_EQ(row.GetF4(), 0.001);
    EXPECT_EQ(row.GetKW(), 1.0);
    for (double v : {row.GetPreMax(), row.GetPreMin(), row.GetPostMax(), row.GetPostMin(),
                     row.GetRotMax(), row.GetRotMin()})
        EXPECT_EQ(v, 0.0);
    // ASSERT ends the test here on a null pointer, because the next line dereferences it.
    ASSERT_NE(row.Signal, nullptr);
    EXPECT_TRUE(row.Signal->GetPoints().empty());
    // Every row owns a channel of its own.
    EXPECT_NE(grid_data().Signal, row.Signal);
}

// All setters run before the first getter, and the doubles all differ from each other and from
// their defaults, so a setter that wrote into another number's field would show up below.
TEST(GridData, AccessorsStoreTheirOwnField) {
    grid_data row;
    row.SetStatus(3);
    row.SetPlotLocked(false);
    row.SetVehno(2);
    row.SetSenloc("01");
    row.SetModel("ARS-06");
    row.SetModelSN("SN-4711");
    row.SetF1(1.5);
    row.SetF2(2.5);
    row.SetF3(3.5);
    row.SetF4(4.5);
    row.SetKW(0.75);
    row.SetPreMax(10.0);
    row.SetPreMin(-10.0);
    row.SetPostMax(20.0);
    row.SetPostMin(-20.0);
    row.SetRotMax(30.0);
    row.SetRotMin(-30.0);
    row.SetInsman("ATA ARS-06 SN-4711");
    row.SetInivel(56.3);
    std::tm date{};
    // std::tm counts months from 0 and years from 1900, so 5, 2, 98 is 5 March 1998.
    date.tm_mday = 5;
    date.tm_mon = 2;
    date.tm_year = 98;
    row.SetCaldat(date);

    EXPECT_EQ(row.GetStatus(), 3);
    EXPECT_FALSE(row.IsPlotLocked());
    EXPECT_EQ(row.GetVehno(), 2);
    EXPECT_EQ(row.GetSenloc(), "01");
    EXPECT_EQ(row.GetModel(), "ARS-06");
    EXPECT_EQ(row.GetModelSN(), "SN-4711");
    EXPECT_EQ(row.GetF1(), 1.5);
    EXPECT_EQ(row.GetF2(), 2.5);
    EXPECT_EQ(row.GetF3(), 3.5);
    EXPECT_EQ(row.GetF4(), 4.5);
    EXPECT_EQ(row.GetKW(), 0.75);
    EXPECT_EQ(row.GetPreMax(), 10.0);
    EXPECT_EQ(row.GetPreMin(), -10.0);
    EXPECT_EQ(row.GetPostMax(), 20.0);
    EXPECT_EQ(row.GetPostMin(), -20.0);
    EXPECT_EQ(row.GetRotMax(), 30.0);
    EXPECT_EQ(row.GetRotMin(), -30.0);
    EXPECT_EQ(row.GetInsman(), "ATA ARS-06 SN-4711");
    EXPECT_EQ(row.GetInivel(), 56.3);
    std::tm back{};
    row.GetCaldat(back);
    EXPECT_EQ(back.tm_mday, 5);
    EXPECT_EQ(back.tm_mon, 2);
    EXPECT_EQ(back.tm_year, 98);
    // Setters are plain stores: the state fields they do not name stay as they were.
    EXPECT_EQ(row.GetRowState(), 1);
}

TEST(GridData, TextPredicatesCompareWholeTexts) {
    struct Case {
        const char* text;
        bool computed;
        bool angular;
    };
    // The near misses rule out looser matching: "cm" fails on case, "COMPUTED " on its trailing
    // blank, "CM DATA" on a prefix match and "ANGULAR VELOCITY" on a shortened text.
    const Case cases[] = {
        {"CM", true, false},
        {"COMPUTED", true, false},
        {"AV", false, true},
        {"ANGULAR VELOCITY TRANSDUCER", false, true},
        {"cm", false, false},
        {"Computed", false, false},
        {"COMPUTED ", false, false},
        {"CM DATA", false, false},
        {"av", false, false},
        {"AV ", false, false},
        {"ANGULAR VELOCITY", false, false},
        {"angular velocity transducer", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsComputedDastat(c.text), c.computed) << '"' << c.text << '"';
        EXPECT_EQ(IsAngularVelocitySentyp(c.text), c.angular) << '"' << c.text << '"';
    }
}

TEST(GridData, ClassifyTable) {
    struct Case {
        const char* sentyp;
        const char* dastat;
        // Matters only for channels that are not angular: with DASTAT "CM", a 3 stays 3 for "AC"
        // but becomes 2 for "AV".
        int statusBefore;
        bool filterData;
        int status;
        int rowState;
    };
    const Case cases[] = {
        // Angular-velocity channels are always shown.
        {"ANGULAR VELOCITY TRANSDUCER", "AM", 4, true, 1, 1},
        {"ANGULAR VELOCITY TRANSDUCER", "AM", 4, false, 1, 1},
        {"AV", "AM", 4, true, 1, 1},
        {"AV", "COMPUTED", 4, true, 2, 1},
        {"AV", "CM", 4, false, 2, 1},
        {"AV", "Computed", 4, true, 1, 1},
        {"AV", "NO", 4, true, 1, 1},
        // Any other channel keeps its Status and is hidden only while Filter Data is on.
        {"AC", "AM", 4, true, 4, 2},
        {"AC", "AM", 4, false, 4, 1},
        {"AC", "CM", 4, true, 4, 2},
        {"av", "AM", 4, true, 4, 2},
        {"AV ", "AM", 4, false, 4, 1},
        {"", "", 4, true, 4, 2},
        // A row computed by Process (SENTYP of its source, DASTAT "CM") is reclassified as a
        // channel computed in the source data.
        {"AV", "CM", 3, true, 2, 1},
        {"ANGULAR VELOCITY TRANSDUCER", "CM", 3, false, 2, 1},
        {"AC", "CM", 3, true, 3, 2},
    };
    // Each case gets a fresh row, so no state carries over from the case before.
    for (const Case& c : cases) {
        grid_data row;
        row.SetSentyp(c.sentyp);
        row.SetDastat(c.dastat);
        row.SetStatus(c.statusBefore);
        row.Classify(c.filterData);
        EXPECT_EQ(row.GetStatus(), c.status)
            << '"' << c.sentyp << "\" / \"" << c.dastat << "\" filter " << c.filterData;
        EXPECT_EQ(row.GetRowState(), c.rowState)
            << '"' << c.sentyp << "\" / \"" << c.dastat << "\" filter " << c.filterData;
    }
}

// Hiding is not permanent: each call works out the row state anew, here from 1 to 2 and back to 1,
// while the status stays at its default 4.
TEST(GridData, ClassifyAgainWhenTheOptionChanges) {
    grid_data accelerometer;
    accelerometer.SetSentyp("AC");
    accelerometer.Classify(true);
    EXPECT_EQ(accelerometer.GetRowState(), 2);
    accelerometer.Classify(false);
    EXPECT_EQ(accelerometer.GetRowState(), 1);
    EXPECT_EQ(accelerometer.GetStatus(), 4);
}

}  // namespace
