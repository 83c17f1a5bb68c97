/*
 * Runs the OTL data agent against a seeded test database and checks what it loads, which error
 * texts it leaves and what it still holds after a failure. Most tests log on, set a test number,
 * load, and then compare the records with the seed rule through the records' own field tables. The
 * tracking status of a test decides whether production or history tables are read, so many checks
 * come in pairs for the two. The last test leaves the agent out and runs the table queries
 * directly on a connection. The test numbers and expected counts depend on the seeded rows and
 * must change together with them.
 */
#include "agents/DataAgentOtl.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "records/BioTest.h"
#include "records/ComTest.h"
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
#include "records/bio/Selection.h"
#include "records/bio/Test.h"
#include "records/com/Selection.h"
#include "records/Tracking.h"
#include "records/VehicleTest.h"
#include "records/values/Database.h"
#include "records/values/Security.h"
#include "records/veh/Barrier.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Intrusion.h"
#include "records/veh/Occupant.h"
#include "records/veh/Restraint.h"
#include "records/veh/Selection.h"
#include "records/veh/Test.h"
#include "records/veh/Vehicle.h"
#include "tests/support/PgTestServer.h"

namespace pg = testsupport::pg;

namespace {

// Reads the level through the record's security value without a null check, so the record must
// hold one. Any level other than kPublic gives false.
bool IsPublic(const tq::CSecuredRecord& r) { return r.GetSecurity()->GetLevel() == tq::CSecurity::kPublic; }

// Compares the six calendar and clock fields one by one, so a failure names the part that differs.
void ExpectDate(const std::tm& got, const std::tm& want) {
    EXPECT_EQ(got.tm_year, want.tm_year);
    EXPECT_EQ(got.tm_mon, want.tm_mon);
    EXPECT_EQ(got.tm_mday, want.tm_mday);
    EXPECT_EQ(got.tm_hour, want.tm_hour);
    EXPECT_EQ(got.tm_min, want.tm_min);
    EXPECT_EQ(got.tm_sec, want.tm_sec);
    // Weekday, day of year and daylight flag are expected to be zero whatever `want` holds. A date
    // normalised by mktime would normally fail here, because mktime fills these fields in.
    EXPECT_EQ(got.tm_wday + got.tm_yday + got.tm_isdst, 0);
}

// Every column field of the record holds the seed rule's value of its code, except the fields named
// in `given` (whose rows name their values).
template <class R>
void ExpectSeeded(const R& record, const std::set<std::string>& given = {}) {
    // Counts the fields that pass the filter below, so that the check after the loop can tell a
    // real comparison from an empty one.
    int checked = 0;
    for (const auto& f : R::Fields()) {
        // Fields without a database column have no seed value to compare with. Codes in `given`
        // are skipped because their rows carry values of their own, which the calling test checks
        // itself where they matter.
        if (!f.column || given.count(f.code)) continue;
        SCOPED_TRACE(f.code);
        ++checked;
        // As<T>() yields a member pointer when the field has type T and null otherwise, so the
        // first branch that matches picks the seed function. `template` is required because the
        // type of f depends on R.
        if (auto p = f.template As<std::string>())
            EXPECT_EQ(record.*p, pg::SeedText(f.code));
        else if (auto p = f.template As<std::int32_t>())
            EXPECT_EQ(record.*p, pg::SeedInt(f.code));
        else if (auto p = f.template As<double>())
            EXPECT_EQ(record.*p, pg::SeedReal(f.code));
        else if (auto p = f.template As<std::tm>())
            ExpectDate(record.*p, pg::SeedDate(f.code));
    }
    // Without this, a record with an empty field table, or one whose codes are all in `given`,
    // would pass with nothing compared.
    EXPECT_GT(checked, 0);
}

// GoogleTest builds a new fixture object for each test, so no connection, error text or loaded
// record passes from one test to the next.
class OtlAgent : public ::testing::Test {
protected:
    // Names the service but does not log on, so each test chooses its account and has to connect
    // before it loads.
    void SetUp() override {
        pg::ClearClientEnvironment();
        m_agent.SetServiceName(pg::kService);
    }

    // ASSERT_TRUE returns from this helper alone. After a failed logon the calling test goes on
    // and its own load assertions fail too, so read the first failure of a test first.
    void ConnectAs(const pg::Account& account) {
        ASSERT_TRUE(m_agent.Connect(account.user, account.password)) << m_agent.GetErrorText();
    }

    // Loads a vehicle test as the user does.
    bool LoadVehicle(int number) { return m_agent.SetTestNumber(number) && m_agent.LoadTest(tq::VEHDB); }

    tq::CDataAgentOtl m_agent;
};

// The grace account shows that an error text does not mean failure: Connect returns true and still
// leaves the ORA-28002 warning. Callers have to judge by the result or IsConnected(), not by
// whether the text is empty.
TEST_F(OtlAgent, ConnectLeavesTheLogonTexts) {
    struct Case {
        const char* user;
        const char* password;
        const char* service;
        bool connected;
        const char* text;
    } const cases[] = {
        {pg::kUser.user, pg::kUser.password, pg::kService, true, ""},
        {pg::kUser.user, "wrong-password", pg::kService, false,
         "ORA-01017: Login fails: please check your username/password."},
        {pg::kUser.user, "", pg::kService, false, "ORA-01017: Login fails: please check your username/password."},
        {pg::kUser.user, pg::kUser.password, "torvel_no_such_service", false, "ORA-12560: TNS incorrect"},
        {pg::kExpired.user, pg::kExpired.password, pg::kService, false,
         "ORA-28001: The password has expired. Please call the DBA."},
        {pg::kGrace.user, pg::kGrace.password, pg::kService, true,
         "ORA-28002: the password will expire within 5 days"},
    };
    // The trace names user and service but leaves the password out, so the two cases with a bad
    // password for the same user look alike in the output.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " / " + c.service);
        // A new agent for each case keeps the text and connection of the previous case from
        // influencing the result.
        tq::CDataAgentOtl agent;
        agent.SetServiceName(c.service);
        EXPECT_EQ(agent.Connect(c.user, c.password), c.connected);
        EXPECT_EQ(agent.IsConnected(), c.connected);
        EXPECT_EQ(agent.GetErrorText(), c.text);
        // The text may be shown to people, so it must not contain the account name, whether the
        // logon worked or not.
        EXPECT_EQ(agent.GetErrorText().find(c.user), std::string::npos);
    }
}

// The expiry warning is still readable after the logon and does not keep the agent from loading a
// test over that connection.
TEST_F(OtlAgent, AnAccountInItsGracePeriodCanLoad) {
    ASSERT_TRUE(m_agent.Connect(pg::kGrace.user, pg::kGrace.password));
    EXPECT_NE(m_agent.GetErrorText().find("28002"), std::string::npos);
    EXPECT_TRUE(LoadVehicle(1001)) << m_agent.GetErrorText();
}

// A failed second logon does not fall back to the first connection: the agent ends up unconnected
// and loads fail. The third logon shows that the same agent can be used again afterwards.
TEST_F(OtlAgent, ASecondConnectReplacesTheFirst) {
    ConnectAs(pg::kUser);
    EXPECT_FALSE(m_agent.Connect(pg::kUser.user, "wrong-password"));
    EXPECT_FALSE(m_agent.IsConnected());
    EXPECT_FALSE(LoadVehicle(1001));
    ConnectAs(pg::kUser);
    EXPECT_TRUE(LoadVehicle(1001)) << m_agent.GetErrorText();
}

// Test 1001 has rows in all the vehicle tables, so this is the widest check of one load. Scalar
// records are tested for presence before use and lists for their size before indexing, because a
// wrong pointer or index would crash the run instead of failing the test.
TEST_F(OtlAgent, LoadsEveryTableOfAVehicleTestInProduction) {
    ConnectAs(pg::kUser);
    ASSERT_TRUE(LoadVehicle(1001)) << m_agent.GetErrorText();
    EXPECT_EQ(m_agent.GetTableStatus(), tq::CDataAgentOtl::kProductionTables);
    const auto test = m_agent.GetVehicleTest();
    ASSERT_TRUE(test);

    ASSERT_TRUE(test->GetTrack());
    ExpectSeeded(*test->GetTrack(), {"STATUS"});
    EXPECT_EQ(test->GetTrack()->GetNumber(), 1001);
    EXPECT_EQ(test->GetTrack()->GetStatus(), "PRODUCTION");
    EXPECT_EQ(test->GetTrack()->GetDatabase()->GetKind(), tq::VEHDB);

    ASSERT_TRUE(test->GetTest());
    ExpectSeeded(*test->GetTest(), {"TOTCRV"});
    EXPECT_EQ(test->GetTest()->GetNumber(), 1001);
    EXPECT_TRUE(IsPublic(*test->GetTest()));
    // The channel rows set the number of curves and the vehicle and occupant rows the counts.
    EXPECT_EQ(test->GetTest()->GetTotcrv(), 3);
    EXPECT_EQ(test->GetTest()->GetVehicleCount(), 2);
    EXPECT_EQ(test->GetTest()->GetOccupantCount(), 2);

    ASSERT_TRUE(test->GetBarrier());
    ExpectSeeded(*test->GetBarrier());
    EXPECT_TRUE(IsPublic(*test->GetBarrier()));

    const auto& channels = test->GetInstrumentation();
    ASSERT_EQ(channels.size(), 3u);
    // Checks order as well as content: channels 0, 1 and 2 must carry curve numbers 1, 2 and 3.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(channels[i]->GetCurno(), i + 1);
    ExpectSeeded(*channels[0], {"VEHNO"});
    // The second channel is checked for values of its own, vehicle 2 and a factor of 0.25, which
    // shows that rows are not filled from the first one.
    EXPECT_EQ(channels[1]->GetVehno(), 2);
    EXPECT_EQ(channels[1]->GetScfctr(), 0.25);
    EXPECT_TRUE(IsPublic(*channels[2]));

    ASSERT_EQ(test->GetIntrusions().size(), 2u);
    ExpectSeeded(*test->GetIntrusions()[0], {"VEHNO", "IPNO"});
    ASSERT_EQ(test->GetOccupants().size(), 2u);
    ExpectSeeded(*test->GetOccupants()[1], {"VEHNO"});
    ASSERT_EQ(test->GetRestraints().size(), 1u);
    ExpectSeeded(*test->GetRestraints()[0], {"VEHNO"});
    ASSERT_EQ(test->GetVehicles().size(), 2u);
    ExpectSeeded(*test->GetVehicles()[0], {"VEHNO"});
    EXPECT_TRUE(IsPublic(*test->GetVehicles()[1]));

    const auto& photos = test->GetPhotos();
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_EQ(photos[0]->GetSequenceNo(), 1);
    EXPECT_EQ(photos[0]->GetFilename(), "p1.jpg");
    EXPECT_EQ(photos[1]->GetFilename(), "p2.jpg");
    EXPECT_EQ(photos[0]->GetTestNumberText(), "01001");
    EXPECT_EQ(photos[0]->GetOrigFilename(), "ORIG_FILENAME");
    EXPECT_EQ(photos[0]->GetComments(), "COMMENTS");
    EXPECT_EQ(photos[0]->GetFilesize(), pg::SeedInt("FILESIZE"));
    EXPECT_EQ(photos[0]->GetSecurity(), "PUBLIC");
    // The getter takes a tm from the caller, and what it returns is compared with the seed date.
    std::tm date{};
    ExpectDate(photos[0]->GetLoadDate(date), pg::SeedDate("PHOTOLOADDATE"));
    ASSERT_EQ(test->GetReports().size(), 1u);
    EXPECT_EQ(test->GetReports()[0]->GetTotalpages(), pg::SeedInt("TOTALPAGES"));
    EXPECT_EQ(test->GetReports()[0]->GetOrigCdlabel(), "ORIG_CDLABEL");
    ASSERT_EQ(test->GetVideos().size(), 1u);
    // VSCFACTOR 2.75 is read as an integer.
    EXPECT_EQ(test->GetVideos()[0]->GetVscfactor(), 2.0);
    EXPECT_EQ(test->GetVideos()[0]->GetViewdesc(), "VIEWDESC");
}

// Same checks as for the production load, on a test whose tracking row sends the agent to the
// history tables. Field values must follow the same seed rule there; what differs is the table
// status and the security level.
TEST_F(OtlAgent, AHoldingTestIsReadFromTheHistoryTables) {
    ConnectAs(pg::kUser);
    ASSERT_TRUE(LoadVehicle(1002)) << m_agent.GetErrorText();
    EXPECT_EQ(m_agent.GetTableStatus(), tq::CDataAgentOtl::kHistoryTables);
    const auto test = m_agent.GetVehicleTest();
    ASSERT_TRUE(test->GetTest());
    ExpectSeeded(*test->GetTest(), {"TOTCRV"});
    // Records from the history tables must not come out as public, although the matching records
    // of test 1001 do.
    EXPECT_FALSE(IsPublic(*test->GetTest()));
    ASSERT_TRUE(test->GetBarrier());
    ExpectSeeded(*test->GetBarrier());
    EXPECT_FALSE(IsPublic(*test->GetBarrier()));
    ASSERT_EQ(test->GetInstrumentation().size(), 2u);
    // Curve numbers need not start at 1 or be consecutive: the two channels carry 5 and 7, and the
    // list position is not the curve number.
    EXPECT_EQ(test->GetInstrumentation()[0]->GetCurno(), 5);
    EXPECT_EQ(test->GetInstrumentation()[1]->GetCurno(), 7);
    ExpectSeeded(*test->GetInstrumentation()[0], {"VEHNO"});
    EXPECT_FALSE(IsPublic(*test->GetInstrumentation()[0]));
    ASSERT_EQ(test->GetVehicles().size(), 1u);
    ExpectSeeded(*test->GetVehicles()[0], {"VEHNO"});
    ASSERT_EQ(test->GetOccupants().size(), 1u);
    EXPECT_FALSE(IsPublic(*test->GetOccupants()[0]));
    // The intrusion table has no twin: its rows and their SECURITY are read whatever the status.
    ASSERT_EQ(test->GetIntrusions().size(), 1u);
    EXPECT_TRUE(IsPublic(*test->GetIntrusions()[0]));
    ASSERT_EQ(test->GetPhotos().size(), 1u);
    // A photo keeps its security as text, and a private one is still loaded rather than filtered
    // out.
    EXPECT_EQ(test->GetPhotos()[0]->GetSecurity(), "PRIVATE");
}

// Each title names the table its row came from, so comparing it proves which table was read. An
// error consists of a line with the test number and a line with the cause; an unknown status and
// an invalid number have different causes.
TEST_F(OtlAgent, TrackingStatusChoosesTheTables) {
    ConnectAs(pg::kUser);
    struct Case {
        int test;
        const char* title;  // empty: the load fails with `error`
        const char* error;
    } const cases[] = {
        {1011, "HISTORY TABLE", ""},
        {1012, "PRODUCTION TABLE", ""},
        {1013, "PRODUCTION TABLE", ""},
        {1014, "", "Failure to load test number: 1014\nDatabase Status is unknown."},
        {1015, "", "Failure to load test number: 1015\nDatabase Status is unknown."},
        {1016, "", "Failure to load test number: 1016\nTest Number: 1016 is invalid."},
        {4711, "", "Failure to load test number: 4711\nTest Number: 4711 is invalid."},
    };
    // All cases run on one agent in this order, so each load also has to cope with what the
    // previous one left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.test);
        const bool loaded = LoadVehicle(c.test);
        if (*c.title) {
            ASSERT_TRUE(loaded) << m_agent.GetErrorText();
            ASSERT_TRUE(m_agent.GetVehicleTest()->GetTest());
            EXPECT_EQ(m_agent.GetVehicleTest()->GetTest()->GetTitle(), c.title);
        } else {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(m_agent.GetErrorText(), c.error);
            // Test 1013 was loaded just before 1014 fails, so this also shows that a failed load
            // drops the test held until then.
            EXPECT_FALSE(m_agent.GetVehicleTest());
        }
    }
}

// For vehicle tests a missing test row is no error: the load returns true with empty parts and
// puts a message on the test itself. The biomechanics load is stricter and fails in that case, so
// the two must not be merged carelessly.
TEST_F(OtlAgent, ATestWithoutTestRowStillLoads) {
    ConnectAs(pg::kUser);
    ASSERT_TRUE(LoadVehicle(1020)) << m_agent.GetErrorText();
    const auto test = m_agent.GetVehicleTest();
    ASSERT_TRUE(test);
    EXPECT_FALSE(test->GetTest());
    EXPECT_FALSE(test->GetBarrier());
    EXPECT_TRUE(test->GetInstrumentation().empty());
    EXPECT_TRUE(test->GetPhotos().empty());
    EXPECT_NE(test->GetMessage(), "");
}

// NULL columns become an empty string, 0, 0.0 or an all-zero tm, so a caller cannot tell a NULL
// number from a stored zero.
TEST_F(OtlAgent, NullColumnsAndCalendarEdges) {
    ConnectAs(pg::kUser);
    ASSERT_TRUE(LoadVehicle(1030)) << m_agent.GetErrorText();
    const auto row = m_agent.GetVehicleTest()->GetTest();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetTitle(), "");
    EXPECT_EQ(row->GetTemp(), 0);
    EXPECT_EQ(row->GetClsspd(), 0.0);
    std::tm date{};
    ExpectDate(row->GetTstdat(date), std::tm{});

    ASSERT_TRUE(LoadVehicle(1040)) << m_agent.GetErrorText();
    const auto track = m_agent.GetVehicleTest()->GetTrack();
    ASSERT_TRUE(track);
    // tm counts years from 1900 and months from 0, so year 100, month 1, day 29 is 29 February
    // 2000, at 10:11:12.
    std::tm leap{};
    leap.tm_year = 100;
    leap.tm_mon = 1;
    leap.tm_mday = 29;
    leap.tm_hour = 10;
    leap.tm_min = 11;
    leap.tm_sec = 12;
    ExpectDate(track->GetQcdate(date), leap);
    // Day 1 with year and month 0 is 1 January 1900. It differs from a NULL date in tm_mday alone,
    // which is 0 for NULL, so the day tells the two apart.
    std::tm first{};
    first.tm_mday = 1;
    ExpectDate(track->GetDataloaddate(date), first);
    // `date` has been handed to two getters with real dates before, and nothing of those may show
    // in the result for an empty column.
    ExpectDate(track->GetDatarcptdate(date), std::tm{});
}

// Loads test 1001 first so that there is something to lose: the failure on 1021 must leave the
// agent without a vehicle test.
TEST_F(OtlAgent, FailuresEmptyTheTestAndNameTheTest) {
    ConnectAs(pg::kUser);
    ASSERT_TRUE(LoadVehicle(1001));
    EXPECT_FALSE(LoadVehicle(1021));
    EXPECT_EQ(m_agent.GetErrorText(), "Failure to load test number: 1021\nCurve Number: 0 is out of range.");
    EXPECT_FALSE(m_agent.GetVehicleTest());

    // An unknown kind fails with an empty text, which also replaces the message of the failed load
    // before. The return value is the only sign of this failure.
    EXPECT_FALSE(m_agent.LoadTest(tq::kUnknownDatabaseKind));
    EXPECT_EQ(m_agent.GetErrorText(), "");

    // This account can log on but is refused during the load, so the error comes from the database
    // and not from the agent's own checks.
    tq::CDataAgentOtl noInst;
    noInst.SetServiceName(pg::kService);
    ASSERT_TRUE(noInst.Connect(pg::kNoInst.user, pg::kNoInst.password)) << noInst.GetErrorText();
    ASSERT_TRUE(noInst.SetTestNumber(1001));
    EXPECT_FALSE(noInst.LoadTest(tq::VEHDB));
    const std::string text = noInst.GetErrorText();
    // rfind with position 0 can match at the very start only, which makes this a test for a
    // prefix. The rest of the text comes from the server and is searched for fragments instead of
    // being compared whole.
    EXPECT_EQ(text.rfind("Failure to load test number: 1001\n", 0), 0u) << text;
    EXPECT_NE(text.find("permission denied"), std::string::npos) << text;
    // The failing query follows on a line of its own. Select(false) is the production form, which
    // fits test 1001.
    EXPECT_NE(text.find("\n" + tq::otl::kVehInstrumentation.Select(false)), std::string::npos) << text;
    EXPECT_FALSE(noInst.GetVehicleTest());
}

// One agent goes through a biological occupant (2001), a dummy (2002), a history load (2003) and
// two failures, so every step also checks that the previous test was replaced.
TEST_F(OtlAgent, LoadsABiomechanicsTestOfEachOccupantKind) {
    ConnectAs(pg::kUser);
    ASSERT_TRUE(m_agent.SetTestNumber(2001));
    ASSERT_TRUE(m_agent.LoadTest(tq::BIODB)) << m_agent.GetErrorText();
    // Not const, because the variable is pointed at the next test after the second load.
    auto test = m_agent.GetBioTest();
    ASSERT_TRUE(test);
    ASSERT_TRUE(test->GetTrack());
    EXPECT_EQ(test->GetTrack()->GetDatabase()->GetKind(), tq::BIODB);
    ASSERT_TRUE(test->GetTest());
    ExpectSeeded(*test->GetTest());
    EXPECT_TRUE(IsPublic(*test->GetTest()));
    ASSERT_TRUE(test->GetAnthropometric());
    ExpectSeeded(*test->GetAnthropometric(), {"WRSTCR", "WASTCR"});
    EXPECT_EQ(test->GetAnthropometric()->GetWrstcr(), 150);
    EXPECT_EQ(test->GetAnthropometric()->GetWastcr(), 700);
    ASSERT_TRUE(test->GetBiologicalOccupant());
    ExpectSeeded(*test->GetBiologicalOccupant(), {"VEHNO"});
    EXPECT_EQ(test->GetBiologicalOccupant()->GetOccloc(), "BOCCLOC");
    // The two occupant kinds exclude each other in these tests: 2001 has the biological record and
    // no dummy, 2002 the reverse.
    EXPECT_FALSE(test->GetDummyOccupant());
    const auto& gauges = test->GetChestBandGauges();
    ASSERT_EQ(gauges.size(), 2u);
    EXPECT_EQ(gauges[0]->GetGageno(), 1);
    EXPECT_EQ(gauges[0]->GetCurno(), 3);
    EXPECT_EQ(gauges[1]->GetCurno(), 4);
    ExpectSeeded(*gauges[0], {"BANDNO", "GAGENO"});
    ASSERT_EQ(test->GetChestBands().size(), 1u);
    ExpectSeeded(*test->GetChestBands()[0], {"BANDNO"});
    ASSERT_EQ(test->GetInstrumentation().size(), 2u);
    EXPECT_EQ(test->GetInstrumentation()[0]->GetCurno(), 1);
    ExpectSeeded(*test->GetInstrumentation()[1]);
    ASSERT_EQ(test->GetInjuries().size(), 1u);
    ExpectSeeded(*test->GetInjuries()[0], {"INJNO"});
    ASSERT_EQ(test->GetRestraints().size(), 1u);
    ExpectSeeded(*test->GetRestraints()[0], {"RSTNO"});
    ASSERT_EQ(test->GetRibBendings().size(), 1u);
    ExpectSeeded(*test->GetRibBendings()[0], {"RIBNO"});
    ASSERT_EQ(test->GetPhotos().size(), 1u);

    ASSERT_TRUE(m_agent.SetTestNumber(2002));
    ASSERT_TRUE(m_agent.LoadTest(tq::BIODB)) << m_agent.GetErrorText();
    test = m_agent.GetBioTest();
    // These parts were filled for test 2001, so their absence shows that the load starts from an
    // empty test.
    EXPECT_FALSE(test->GetBiologicalOccupant());
    EXPECT_FALSE(test->GetAnthropometric());
    EXPECT_TRUE(test->GetInjuries().empty());
    ASSERT_TRUE(test->GetDummyOccupant());
    ExpectSeeded(*test->GetDummyOccupant(), {"VEHNO"});
    EXPECT_EQ(test->GetDummyOccupant()->GetCmax(), pg::SeedInt("CMAX"));
    EXPECT_TRUE(IsPublic(*test->GetDummyOccupant()));

    // HOLDING: the history tables, without SECURITY.
    ASSERT_TRUE(m_agent.SetTestNumber(2003));
    // No database kind is passed to LoadTestInto; the type of the target, here CBioTest, settles
    // it.
    tq::CBioTest mine;
    ASSERT_TRUE(m_agent.LoadTestInto(mine)) << m_agent.GetErrorText();
    EXPECT_EQ(m_agent.GetTableStatus(), tq::CDataAgentOtl::kHistoryTables);
    ASSERT_TRUE(mine.GetDummyOccupant());
    ExpectSeeded(*mine.GetDummyOccupant(), {"VEHNO"});
    EXPECT_FALSE(IsPublic(*mine.GetDummyOccupant()));
    ASSERT_TRUE(mine.GetTest());
    EXPECT_FALSE(IsPublic(*mine.GetTest()));
    // Compares pointers, not contents: the target and the agent share the same test record, so a
    // change made through one is visible through the other.
    EXPECT_EQ(mine.GetTest(), m_agent.GetBioTest()->GetTest());

    // A biomechanics test without a test row fails.
    ASSERT_TRUE(m_agent.SetTestNumber(1001));
    // 1001 is a vehicle test, so its number is not valid for biomechanics and the load stops
    // there. Test 2004 gets further and fails with the other cause, which keeps the two situations
    // distinguishable.
    EXPECT_FALSE(m_agent.LoadTest(tq::BIODB));
    EXPECT_EQ(m_agent.GetErrorText(), "Failure to load test number: 1001\nTest Number: 1001 is invalid.");
    ASSERT_TRUE(m_agent.SetTestNumber(2004));
    EXPECT_FALSE(m_agent.LoadTest(tq::BIODB));
    EXPECT_EQ(m_agent.GetErrorText(), "Failure to load test number: 2004\nInvalid Biomechanics Test");
    EXPECT_FALSE(m_agent.GetBioTest());
}

// Covers the third database kind with the same pattern: a production load, a history load into a
// caller's object, and a test that is rejected as invalid.
TEST_F(OtlAgent, LoadsAComponentTestInProductionAndHolding) {
    ConnectAs(pg::kUser);
    ASSERT_TRUE(m_agent.SetTestNumber(3001));
    ASSERT_TRUE(m_agent.LoadTest(tq::COMDB)) << m_agent.GetErrorText();
    const auto test = m_agent.GetComTest();
    ASSERT_TRUE(test);
    ASSERT_TRUE(test->GetTrack());
    EXPECT_EQ(test->GetTrack()->GetDatabase()->GetKind(), tq::COMDB);
    ASSERT_TRUE(test->GetTest());
    ExpectSeeded(*test->GetTest());
    const auto& components = test->GetComponents();
    ASSERT_EQ(components.size(), 2u);
    EXPECT_EQ(components[0]->GetCmpno(), 1);
    ExpectSeeded(*components[1], {"VEHNO", "CMPNO"});
    ASSERT_EQ(test->GetConfigurations().size(), 1u);
    ExpectSeeded(*test->GetConfigurations()[0], {"VEHNO", "CMPNO", "CNFNO"});
    ASSERT_EQ(test->GetInstrumentation().size(), 2u);
    EXPECT_EQ(test->GetInstrumentation()[0]->GetCurno(), 1);
    ExpectSeeded(*test->GetInstrumentation()[0], {"VEHNO", "CMPNO", "CNFNO"});
    ASSERT_EQ(test->GetVehicles().size(), 1u);
    ExpectSeeded(*test->GetVehicles()[0], {"VEHNO", "ENGDSP"});
    // ENGDSP has no accessor: read through the field table.
    const auto* engdsp = tq::FindField(tq::com::CVehicle::Fields(), "ENGDSP");
    // Checks both that the field exists and that it is a double before the member pointer is
    // applied, since using a null one is undefined behaviour.
    ASSERT_TRUE(engdsp && engdsp->As<double>());
    EXPECT_EQ((*test->GetVehicles()[0]).*(engdsp->As<double>()), 2.4);
    // The rollover part is optional, and its absence does not make the load fail.
    EXPECT_FALSE(test->GetRollover());
    ASSERT_EQ(test->GetPhotos().size(), 1u);

    ASSERT_TRUE(m_agent.SetTestNumber(3002));
    tq::CComTest mine;
    ASSERT_TRUE(m_agent.LoadTestInto(mine)) << m_agent.GetErrorText();
    EXPECT_EQ(m_agent.GetTableStatus(), tq::CDataAgentOtl::kHistoryTables);
    ASSERT_TRUE(mine.GetTest());
    ExpectSeeded(*mine.GetTest());
    ASSERT_EQ(mine.GetInstrumentation().size(), 1u);
    ExpectSeeded(*mine.GetInstrumentation()[0], {"VEHNO", "CMPNO", "CNFNO"});

    ASSERT_TRUE(m_agent.SetTestNumber(3003));
    EXPECT_FALSE(m_agent.LoadTest(tq::COMDB));
    EXPECT_EQ(m_agent.GetErrorText(), "Failure to load test number: 3003\nInvalid Component Test");
}

// Keeps list order and duplicates, so a single vector comparison checks the count, the order and
// the numbers of a list.
template <class List>
std::vector<int> Numbers(const List& list) {
    std::vector<int> out;
    for (const auto& row : list) out.push_back(row->GetNumber());
    return out;
}

// Vehicle lists have a row per vehicle, so test 1001 with two vehicles appears twice. Test 1002
// comes from the history tables and still takes its place in number order.
TEST_F(OtlAgent, TestListsJoinProductionAndHistoryRows) {
    ConnectAs(pg::kUser);
    ASSERT_TRUE(m_agent.LoadSelection(tq::VEHDB)) << m_agent.GetErrorText();
    ASSERT_TRUE(m_agent.LoadSelection(tq::VEHDB)) << m_agent.GetErrorText();  // twice: no row twice
    const auto& veh = m_agent.GetVehSelections();
    EXPECT_EQ(Numbers(veh), (std::vector<int>{1001, 1001, 1002}));
    const auto& row = *veh[0];
    EXPECT_EQ(row.GetTsttyp(), "TSTTYP");
    EXPECT_EQ(row.GetTsttypd(), "TSTTYPD");
    EXPECT_EQ(row.GetImpang(), pg::SeedInt("IMPANG"));
    EXPECT_EQ(row.GetTstcfn(), "TSTCFN");
    EXPECT_EQ(row.GetClsspd(), pg::SeedReal("CLSSPD"));
    EXPECT_EQ(row.GetYear(), pg::SeedInt("YEAR"));
    EXPECT_EQ(row.GetMaked(), "MAKED");
    EXPECT_EQ(row.GetModeld(), "MODELD");
    EXPECT_EQ(row.GetBody(), "BODY");
    EXPECT_EQ(row.GetVin(), "VIN");
    EXPECT_EQ(row.GetVehtwt(), pg::SeedInt("VEHTWT"));
    EXPECT_EQ(row.GetCurbwt(), pg::SeedInt("CURBWT"));
    EXPECT_EQ(row.GetVehlen(), pg::SeedInt("VEHLEN"));
    EXPECT_EQ(row.GetVehwid(), pg::SeedInt("VEHWID"));
    EXPECT_EQ(row.GetWhlbas(), pg::SeedInt("WHLBAS"));
    // Vehicles 1 and 2 add up to 3, so the check accepts the two rows of test 1001 in either
    // order.
    EXPECT_EQ(veh[0]->GetVehno() + veh[1]->GetVehno(), 3);

    ASSERT_TRUE(m_agent.LoadSelection(tq::BIODB)) << m_agent.GetErrorText();
    const auto& bio = m_agent.GetBioSelections();
    ASSERT_EQ(Numbers(bio), (std::vector<int>{2001, 2002, 2003}));
    EXPECT_TRUE(bio[0]->IsBiological());
    EXPECT_EQ(bio[0]->GetOccage(), pg::SeedInt("OCCAGE"));
    EXPECT_EQ(bio[0]->GetOccwt(), pg::SeedInt("OCCWT"));
    // The expected texts begin with B for a biological occupant and with D for a dummy, as in
    // DOCCSEXD below, which shows which kind of row filled the entry.
    EXPECT_EQ(bio[0]->GetOccsex(), "BOCCSEX");
    EXPECT_EQ(bio[0]->GetClsspd(), pg::SeedReal("CLSSPD"));
    EXPECT_EQ(bio[0]->GetImpang(), pg::SeedInt("IMPANG"));
    // Values that belong to the other occupant kind stay at their defaults: no dummy size here,
    // and age 0 for the dummy in the next entry.
    EXPECT_EQ(bio[0]->GetDumsiz(), "");
    EXPECT_FALSE(bio[1]->IsBiological());
    EXPECT_EQ(bio[1]->GetDumsiz(), "DUMSIZ");
    EXPECT_EQ(bio[1]->GetDumsizd(), "DUMSIZD");
    EXPECT_EQ(bio[1]->GetOccsexd(), "DOCCSEXD");
    EXPECT_EQ(bio[1]->GetOccage(), 0);
    EXPECT_FALSE(bio[2]->IsBiological());  // only in the history tables

    ASSERT_TRUE(m_agent.LoadSelection(tq::COMDB)) << m_agent.GetErrorText();
    const auto& com = m_agent.GetComSelections();
    ASSERT_EQ(Numbers(com), (std::vector<int>{3001, 3002}));
    EXPECT_EQ(com[0]->GetTstref(), "TSTREF");
    EXPECT_EQ(com[1]->GetTsttypd(), "TSTTYPD");

    // A row stays in the list when the filter returns true. The filter is set before the load it
    // should affect, and setting another one replaces it.
    m_agent.SetVehSelectionFilter([](const std::shared_ptr<tq::CTestNumber>& row) { return row->GetNumber() == 1002; });
    ASSERT_TRUE(m_agent.LoadSelection(tq::VEHDB));
    EXPECT_EQ(Numbers(m_agent.GetVehSelections()), (std::vector<int>{1002}));
    m_agent.SetVehSelectionFilter([](const std::shared_ptr<tq::CTestNumber>&) { return false; });
    ASSERT_TRUE(m_agent.LoadSelection(tq::VEHDB));
    // A filter that rejects every row gives an empty list but still a successful load, so empty
    // does not mean failed.
    EXPECT_TRUE(m_agent.GetVehSelections().empty());

    // An unsupported number gives a text here, whereas LoadTest leaves the text empty for an
    // unknown kind.
    EXPECT_FALSE(m_agent.LoadSelection(2));
    EXPECT_EQ(m_agent.GetErrorText(), "Invalid Database: ");

    // Without a connection the text still ends with the query that was to run, in the form with
    // the production table. Changing the column list of that query means changing this string.
    tq::CDataAgentOtl closed;
    EXPECT_FALSE(closed.LoadSelection(tq::COMDB));
    EXPECT_EQ(closed.GetErrorText(),
              "not connected to the database\nSELECT TSTNO, TSTPRF, TSTPRFD, TSTTYP, TSTTYPD, TSTREF FROM COMDB.TEST ORDER BY TSTNO");
}

TEST_F(OtlAgent, LoadTestIntoAssignsTheLoadedTest) {
    ConnectAs(pg::kUser);
    ASSERT_TRUE(m_agent.SetTestNumber(1001));
    tq::CVehicleTest mine;
    ASSERT_TRUE(m_agent.LoadTestInto(mine)) << m_agent.GetErrorText();
    ASSERT_TRUE(mine.GetTest());
    // The target receives the agent's own record, not a copy, as the equal pointers show.
    EXPECT_EQ(mine.GetTest(), m_agent.GetVehicleTest()->GetTest());
    EXPECT_EQ(mine.GetInstrumentation().size(), 3u);

    ASSERT_TRUE(m_agent.SetTestNumber(1016));
    // After the failure the agent's own test is checked, not `mine`, so this test sets no rule for
    // what the target then holds.
    EXPECT_FALSE(m_agent.LoadTestInto(mine));
    EXPECT_EQ(m_agent.GetErrorText(), "Failure to load test number: 1016\nTest Number: 1016 is invalid.");
    EXPECT_FALSE(m_agent.GetVehicleTest());
}

}  // namespace

namespace {

// Every table's queries run on the test schema and answer the columns with the types the readers
// read, the biomechanics and component tables included.
TEST(OtlSchema, EveryQueryRunsWithItsColumnTypes) {
    // Uses no fixture and no agent, so a failure here points to a table description or the schema
    // and not to the loading logic.
    pg::ClearClientEnvironment();
    db::CConnection c;
    c.Logon(pg::kUser.user, pg::kUser.password, pg::kService);
    namespace otl = tq::otl;
    // Where both numbers are the same, one test serves both forms of the query. The dummy occupant
    // table uses 2002 for production because 2001 has a biological occupant and would give no row.
    struct Case {
        const otl::Table* table;
        int test;  // a test with rows in the production and the history table
        int historyTest;
    } const cases[] = {
        {&otl::kVehTrack, 1001, 1001},         {&otl::kVehTest, 1001, 1002},
        {&otl::kVehBarrier, 1001, 1002},       {&otl::kVehInstrumentation, 1001, 1002},
        {&otl::kVehIntrusion, 1001, 1002},     {&otl::kVehOccupant, 1001, 1002},
        {&otl::kVehRestraint, 1001, 1002},     {&otl::kVehVehicle, 1001, 1002},
        {&otl::kVehPhotos, 1001, 1001},        {&otl::kVehReports, 1001, 1001},
        {&otl::kVehVideos, 1001, 1001},        {&otl::kBioTrack, 2001, 2001},
        {&otl::kBioTest, 2001, 2003},          {&otl::kBioAnthropometric, 2001, 2003},
        {&otl::kBioBiologicalOccupant, 2001, 2003}, {&otl::kBioChestBandGauge, 2001, 2003},
        {&otl::kBioChestBand, 2001, 2003},     {&otl::kBioDummyOccupant, 2002, 2003},
        {&otl::kBioInstrumentation, 2001, 2003}, {&otl::kBioInjury, 2001, 2003},
        {&otl::kBioRestraint, 2001, 2003},     {&otl::kBioRibBending, 2001, 2003},
        {&otl::kBioPhotos, 2001, 2001},        {&otl::kBioReports, 2001, 2001},
        {&otl::kBioVideos, 2001, 2001},        {&otl::kComTrack, 3001, 3001},
        {&otl::kComTest, 3001, 3002},          {&otl::kComComponent, 3001, 3002},
        {&otl::kComConfiguration, 3001, 3002}, {&otl::kComInstrumentation, 3001, 3002},
        {&otl::kComVehicle, 3001, 3002},       {&otl::kComPhotos, 3001, 3001},
        {&otl::kComReports, 3001, 3001},       {&otl::kComVideos, 3001, 3001},
    };
    for (const auto& k : cases) {
        // Both forms of the query run for each table, since the columns may differ between them;
        // ColumnsFor gets the same flag as Select to stay in step.
        for (bool history : {false, true}) {
            const std::string sql = k.table->Select(history);
            SCOPED_TRACE(sql);
            try {
                db::CStream s(k.table->buffer, sql, c);
                // The test number is the query's input and has to be written before any row is
                // read.
                s << (history ? k.historyTest : k.test);
                // A query without rows would pass with no column read, so the numbers in the table
                // above must belong to tests that have rows.
                while (!s.eof()) {
                    for (const auto& col : k.table->ColumnsFor(history)) {
                        int i;
                        double d;
                        std::string t;
                        db::CDateTime date;
                        // The values are thrown away. What counts is that each column, taken in
                        // the order of the description, can be read into the C++ type that its
                        // ColumnType selects.
                        switch (col.type) {
                            case otl::ColumnType::Int: s >> i; break;
                            case otl::ColumnType::Real: s >> d; break;
                            case otl::ColumnType::Text: s >> t; break;
                            case otl::ColumnType::Date: s >> date; break;
                        }
                    }
                }
            } catch (const db::CException& e) {
                // The exception is caught inside the loop and reported as a non-fatal failure, so
                // one broken query does not hide problems in those after it.
                ADD_FAILURE() << tq::DatabaseErrorText(e);
            }
        }
    }
}

}  // namespace
