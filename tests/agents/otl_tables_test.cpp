/*
 * Checks, without a database server, what the agent relies on around its queries: statement texts,
 * column lists, the match of columns to record fields, date conversion and error texts. The first
 * three groups rest on the same column lists, each in a production and a history form chosen by
 * one flag. A column added to a table can therefore change its statement and its count, and it
 * needs a field in the record before a reader can be built. The last test looks at an agent that
 * was never connected. The tests share no state and can run in any order.
 */
#include "agents/OtlTables.h"

#include <gtest/gtest.h>

#include <string>

#include "agents/DataAgentOtl.h"
#include "records/Media.h"
#include "records/com/Component.h"
#include "records/com/Configuration.h"
#include "records/com/Instrumentation.h"
#include "records/com/Test.h"
#include "records/com/Vehicle.h"
#include "records/bio/Anthropometric.h"
#include "records/bio/BiologicalOccupant.h"
#include "records/bio/ChestBandGauge.h"
#include "records/bio/ChestBandOccupant.h"
#include "records/bio/DummyOccupant.h"
#include "records/bio/Instrumentation.h"
#include "records/bio/OccupantInjury.h"
#include "records/bio/Restraint.h"
#include "records/bio/RibBending.h"
#include "records/bio/Test.h"
#include "records/Tracking.h"
#include "records/veh/Barrier.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Intrusion.h"
#include "records/veh/Occupant.h"
#include "records/veh/Restraint.h"
#include "records/veh/Test.h"
#include "records/veh/Vehicle.h"
#include "signal/File.h"

namespace otl = tq::otl;

namespace {

// The whole text is compared, so column order, spacing and the typed bind variable all count. The
// cases cover the ways the two forms differ: BAR becomes H_BAR and loses SECURITY, the component
// TEST becomes H_TEST with the same columns, and INTRUSION keeps both its name and its SECURITY
// column in history.
TEST(OtlTables, SelectTextsFollowTheColumnLists) {
    struct Case {
        const otl::Table* table;
        // True asks for the history form of the table, false for the production form.
        bool history;
        const char* text;
    } const cases[] = {
        {&otl::kVehBarrier, false,
         "SELECT TSTNO, BARRIG, BARRIGD, BARSHP, BARSHPD, BARANG, BARDIA, BARCOM, SECURITY FROM VEHDB.BAR WHERE "
         "TSTNO=:TSTNO<int>"},
        {&otl::kVehBarrier, true,
         "SELECT TSTNO, BARRIG, BARRIGD, BARSHP, BARSHPD, BARANG, BARDIA, BARCOM FROM VEHDB.H_BAR WHERE "
         "TSTNO=:TSTNO<int>"},
        {&otl::kVehIntrusion, true,
         "SELECT TSTNO, VEHNO, IPNO, IPLOC, IPLOCD, IPCOM, IPCOMD, BIX, BIY, BIZ, AIX, AIY, AIZ, TSTREF, SECURITY "
         "FROM VEHDB.INTRUSION WHERE TSTNO=:TSTNO<int>"},
        {&otl::kBioChestBandGauge, false,
         "SELECT TSTNO, BANDNO, GAGENO, GAGDIS, CURNO, GAGCOM, SECURITY FROM BIODB.GAGE WHERE TSTNO=:TSTNO<int> "
         "ORDER BY BANDNO, GAGENO"},
        {&otl::kBioChestBandGauge, true,
         "SELECT TSTNO, BANDNO, GAGENO, GAGDIS, CURNO, GAGCOM FROM BIODB.H_GAGE WHERE TSTNO=:TSTNO<int> "
         "ORDER BY BANDNO, GAGENO"},
        {&otl::kComTest, false,
         "SELECT TSTNO, VERNO, TITLE, TSTOBJ, TSTDAT, TSTPRF, TSTPRFD, CONNO, TSTREF, TSTTYP, TSTTYPD, TEMP, TOTCRV, "
         "TSTCOM FROM COMDB.TEST WHERE TSTNO=:TSTNO<int>"},
        {&otl::kComTest, true,
         "SELECT TSTNO, VERNO, TITLE, TSTOBJ, TSTDAT, TSTPRF, TSTPRFD, CONNO, TSTREF, TSTTYP, TSTTYPD, TEMP, TOTCRV, "
         "TSTCOM FROM COMDB.H_TEST WHERE TSTNO=:TSTNO<int>"},
        {&otl::kBioTrack, true,
         "SELECT TSTNO, TSTPRF, TSTREF, STATUS, COTR, COTRPROXY, QCDATE, DATALOADDATE, DATARCPTDATE, DATACOMMENT, "
         "PAPERREPORTEXISTS, ELECREPORTEXISTS, ELECREPTTSTNO, ELECREPTCOMMENT, HARDFILMEXISTS, ELECVIDEOEXISTS, "
         "ELECVIDEOTSTNO, ELECVIDEOCOMMENT, PHOTOEXISTS, PHOTOTSTNO, PHOTOCOMMENT FROM BIODB.TRACK WHERE "
         "TSTNO=:TSTNO<int>"},
        {&otl::kComVideos, false,
         "SELECT VIDEOTSTNO, CAMNO, VSCFACTOR, VIEWDESC, ORIG_FILENAME, ORIG_CDLABEL, COMMENTS, FILENAME, FILESIZE, "
         "MIMETYPE, SECURITY, ELECVIDEOLOADDATE FROM COMDB.VIDEOS WHERE VIDEOTSTNO=:VIDEOTSTNO<int> ORDER BY "
         "VIDEOTSTNO, CAMNO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.table->Select(c.history), c.text);
    }
}

// The production list of a vehicle or biomechanics table here is one column longer than its
// history list, as with 9 against 8 for the barrier. Intrusion and the component tables have equal
// counts.
TEST(OtlTables, ColumnCountsAndPositions) {
    struct Case {
        const otl::Table* table;
        // History comes first in each pair, the reverse of the order of the names in the
        // production table's own tests of false and true.
        std::size_t history, production;
    } const cases[] = {
        {&otl::kVehTest, 30, 31},        {&otl::kVehBarrier, 8, 9},      {&otl::kVehInstrumentation, 40, 41},
        {&otl::kVehIntrusion, 15, 15},   {&otl::kVehOccupant, 57, 58},   {&otl::kVehRestraint, 12, 13},
        {&otl::kVehVehicle, 93, 94},     {&otl::kBioTest, 22, 23},       {&otl::kBioAnthropometric, 39, 40},
        {&otl::kBioBiologicalOccupant, 28, 29}, {&otl::kBioChestBandGauge, 6, 7}, {&otl::kBioChestBand, 13, 14},
        {&otl::kBioDummyOccupant, 31, 32}, {&otl::kBioInstrumentation, 39, 40}, {&otl::kBioInjury, 14, 15},
        {&otl::kBioRestraint, 9, 10},    {&otl::kBioRibBending, 12, 13}, {&otl::kComTest, 14, 14},
        {&otl::kComComponent, 17, 17},   {&otl::kComConfiguration, 16, 16}, {&otl::kComInstrumentation, 40, 40},
        {&otl::kComVehicle, 21, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table->production);
        EXPECT_EQ(c.table->ColumnsFor(true).size(), c.history);
        EXPECT_EQ(c.table->ColumnsFor(false).size(), c.production);
    }
    // Counts alone would not notice two columns that changed places, so two positions in the
    // longest list are pinned. They count from 0: index 49 is the 50th column.
    const auto veh = otl::kVehVehicle.ColumnsFor(false);
    EXPECT_STREQ(veh[49].code, "BX21");
    EXPECT_STREQ(veh[89].code, "AX21");
    // Only the end is compared, which spares repeating 41 columns and still fixes SECURITY as the
    // last one and the order by curve number.
    EXPECT_TRUE(otl::kVehInstrumentation.Select(false).ends_with(", SECURITY FROM VEHDB.INST WHERE TSTNO=:TSTNO<int> ORDER BY CURNO"));
}

// Every column of a table goes to a field of its record (the reader refuses a column it cannot place).
TEST(OtlTables, EveryColumnHasAFieldOfItsRecord) {
    // The tag carries nothing but the record type, which lets one lambda serve every pair without
    // creating a record.
    auto check = [](auto tag, const otl::Table& table) {
        using R = typename decltype(tag)::type;
        for (bool history : {false, true}) {
            SCOPED_TRACE(std::string(table.production) + (history ? " history" : ""));
            // Building the reader is the whole check, since it places each column on a field at
            // that moment; no row is read. The vehicle kind is passed for all tables, including
            // those of the other databases.
            EXPECT_NO_THROW(otl::RowReader<R>(otl::RowContext{table.ColumnsFor(history), tq::VEHDB}));
        }
    };
    // Nothing lists the tables automatically, so a new table is covered only once it has a line
    // here with its record type.
    check(std::type_identity<tq::CTrack>{}, otl::kVehTrack);
    check(std::type_identity<tq::veh::CTest>{}, otl::kVehTest);
    check(std::type_identity<tq::veh::CBarrier>{}, otl::kVehBarrier);
    check(std::type_identity<tq::veh::CInstrumentation>{}, otl::kVehInstrumentation);
    check(std::type_identity<tq::veh::CIntrusion>{}, otl::kVehIntrusion);
    check(std::type_identity<tq::veh::COccupant>{}, otl::kVehOccupant);
    check(std::type_identity<tq::veh::CRestraint>{}, otl::kVehRestraint);
    check(std::type_identity<tq::veh::CVehicle>{}, otl::kVehVehicle);
    check(std::type_identity<tq::CPhotos>{}, otl::kVehPhotos);
    check(std::type_identity<tq::CReports>{}, otl::kVehReports);
    check(std::type_identity<tq::CVideos>{}, otl::kVehVideos);
    check(std::type_identity<tq::bio::CTest>{}, otl::kBioTest);
    check(std::type_identity<tq::bio::CAnthropometric>{}, otl::kBioAnthropometric);
    check(std::type_identity<tq::bio::CBiologicalOccupant>{}, otl::kBioBiologicalOccupant);
    check(std::type_identity<tq::bio::CChestBandGauge>{}, otl::kBioChestBandGauge);
    check(std::type_identity<tq::bio::CChestBandOccupant>{}, otl::kBioChestBand);
    check(std::type_identity<tq::bio::CDummyOccupant>{}, otl::kBioDummyOccupant);
    check(std::type_identity<tq::bio::CInstrumentation>{}, otl::kBioInstrumentation);
    check(std::type_identity<tq::bio::COccupantInjury>{}, otl::kBioInjury);
    check(std::type_identity<tq::bio::CRestraint>{}, otl::kBioRestraint);
    check(std::type_identity<tq::bio::CRibBending>{}, otl::kBioRibBending);
    check(std::type_identity<tq::com::CTest>{}, otl::kComTest);
    check(std::type_identity<tq::com::CComponent>{}, otl::kComComponent);
    check(std::type_identity<tq::com::CConfiguration>{}, otl::kComConfiguration);
    check(std::type_identity<tq::com::CInstrumentation>{}, otl::kComInstrumentation);
    check(std::type_identity<tq::com::CVehicle>{}, otl::kComVehicle);
    // The counter-check: the columns of a vehicle test do not fit a barrier record, and the reader
    // must throw. Without it, a reader that accepted everything would pass all the lines above.
    EXPECT_THROW(otl::RowReader<tq::veh::CBarrier>(otl::RowContext{otl::kVehTest.ColumnsFor(false), tq::VEHDB}),
                 std::logic_error);
}

// The cases sit on the edges of the calendar. 2000 and 2024 have a 29 February, but 1900 does not,
// being divisible by 100 and not by 400. A real date before 1900, such as 31 December 1899, is
// refused too, and so is the all-zero date.
TEST(OtlTables, CalendarTimeOfDatabaseDates) {
    struct Case {
        db::CDateTime date;
        bool valid;
    } const cases[] = {
        {{2000, 2, 29, 10, 11, 12}, true}, {{2024, 2, 29, 0, 0, 0}, true},  {{1900, 2, 29, 0, 0, 0}, false},
        {{2023, 2, 29, 0, 0, 0}, false},   {{2020, 4, 31, 0, 0, 0}, false}, {{1899, 12, 31, 23, 59, 59}, false},
        {{1900, 1, 1, 0, 0, 0}, true},     {{2020, 13, 1, 0, 0, 0}, false}, {{2020, 1, 0, 0, 0, 0}, false},
        {{0, 0, 0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" + std::to_string(c.date.day));
        std::tm out{};
        // Starts out non-zero so that the check below proves the function clears the structure,
        // even for a date it refuses.
        out.tm_wday = 3;
        EXPECT_EQ(tq::ToCalendarTime(out, c.date), c.valid);
        // The weekday, the day of the year and the daylight flag stay 0 for valid dates as well.
        // 29 February 2000 was a Tuesday, yet tm_wday is 0, so callers must not read these fields
        // as results.
        EXPECT_EQ(out.tm_wday + out.tm_yday + out.tm_isdst, 0);
        if (c.valid) {
            // std::tm counts years from 1900 and months from 0: 29 February 2000 becomes year 100,
            // month 1, day 29.
            EXPECT_EQ(out.tm_year, c.date.year - 1900);
            EXPECT_EQ(out.tm_mon, c.date.month - 1);
            EXPECT_EQ(out.tm_mday, c.date.day);
            EXPECT_EQ(out.tm_hour, c.date.hour);
            EXPECT_EQ(out.tm_sec, c.date.second);
        } else {
            // A refused date leaves no partial result. For 31 April 2020, a year or month stored
            // before the day was checked would show up here.
            EXPECT_EQ(out.tm_year + out.tm_mon + out.tm_mday + out.tm_hour + out.tm_min + out.tm_sec, 0);
        }
    }
}

// A message with any visible text wins over the code: the last case keeps its own words although
// 1017 has a text, losing its leading blanks but not the trailing one. An empty or blank message
// falls back to the text for the code, and codes without one, such as 4 and 0, get the general
// sentence with no ORA prefix.
TEST(OtlErrorTexts, LogonErrorTextPrefersTheMessage) {
    struct Case {
        const char* message;
        int code;
        const char* text;
    } const cases[] = {
        {"", 1017, "ORA-01017: Login fails: please check your username/password."},
        {"   ", 1017, "ORA-01017: Login fails: please check your username/password."},
        {"", 12560, "ORA-12560: TNS incorrect"},
        {"", 28001, "ORA-28001: The password has expired. Please call the DBA."},
        {"", 28002, "ORA-28002: The password will expire within days."},
        {"", 4, "Login fails: please check your username/password/database-tns."},
        {"", 0, "Login fails: please check your username/password/database-tns."},
        {"  ORA-28002: the password will expire within 5 days ", 1017,
         "ORA-28002: the password will expire within 5 days "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(tq::CDataAgentOtl::LogonErrorText(db::CException(c.message, c.code)), c.text);
    }
}

TEST(OtlErrorTexts, DatabaseErrorTextPutsStatementAndVariableOnLinesOfTheirOwn) {
    EXPECT_EQ(tq::DatabaseErrorText(db::CException("boom", 0, "SELECT 1", "Variable: :T<int>")),
              "boom\nSELECT 1\nVariable: :T<int>");
    // An empty part is left out together with its line break, so the variable follows the message
    // directly with no blank line between.
    EXPECT_EQ(tq::DatabaseErrorText(db::CException("boom", 0, "", "Variable: :T<int>")), "boom\nVariable: :T<int>");
    EXPECT_EQ(tq::DatabaseErrorText(db::CException("boom", 0)), "boom");
}

TEST(OtlAgent, StartsClosedOnProductionTablesWithAUdsSignalFile) {
    tq::CDataAgentOtl agent;
    EXPECT_FALSE(agent.IsConnected());
    EXPECT_EQ(agent.GetTableStatus(), tq::CDataAgentOtl::kProductionTables);
    // Fatal on failure, because the next line dereferences the pointer.
    ASSERT_TRUE(agent.GetSignalFile());
    EXPECT_EQ(agent.GetSignalFile()->GetKind(), tq::FK_UDS);
    EXPECT_EQ(agent.GetServiceName(), "");
    // An unknown kind is turned down without an error text, even on a closed agent, so false from
    // LoadTest does not guarantee that there is a message to show.
    EXPECT_FALSE(agent.LoadTest(tq::kUnknownDatabaseKind));
    EXPECT_EQ(agent.GetErrorText(), "");
}

}  // namespace
