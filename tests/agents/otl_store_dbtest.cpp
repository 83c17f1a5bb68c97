// The database agent's code tables, values, media locations and curves, against the test server and
// a signal-file store folder made here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "agents/DataAgentOtl.h"
#include "agents/Directory.h"
#include "platform/os/Drives.h"
#include "records/quarvdb/CodeTables.h"
#include "records/quarvdb/MHD.h"
#include "records/values/Database.h"
#include "signal/UDSFile.h"
#include "tests/support/PgTestServer.h"
#include "tests/support/TempDir.h"

namespace pg = testsupport::pg;

namespace {

class OtlStore : public ::testing::Test {
protected:
    void SetUp() override {
        pg::ClearClientEnvironment();
        m_agent.SetServiceName(pg::kService);
        // The same root text as in StorePath below. The expected locations are compared as
        // strings, so the two must change together.
        m_agent.SetUdsRoot("Q:\\");
        // A fatal failure in SetUp keeps the test body from running, so the tests may take an open
        // connection for granted.
        ASSERT_TRUE(m_agent.Connect(pg::kUser.user, pg::kUser.password)) << m_agent.GetErrorText();
    }

    // The store folder of a kind of file of a test, in drive form.
    static std::string StorePath(int kind, int test, const char* what) {
        // The expected paths come from the directory class rather than from literals. A word other
        // than the first three falls through to the videos folder, so a mistyped `what` gives a
        // wrong path and no error.
        tq::CDirectory d;
        d.SetDatabaseKind(kind);
        d.SetTestNumber(test);
        d.SetRoot("Q:\\");
        const std::string w = what;
        if (w == "uds") return d.GetUdsPath();
        if (w == "photos") return d.GetPhotosPath();
        if (w == "reports") return d.GetReportsPath();
        return d.GetVideosPath();
    }

    // Writes a UDS-1992 file of `points` samples into the test's "uds" folder.
    static void WriteUds(int test, const std::string& name, int points, int kind = tq::VEHDB) {
        // The drive form has to be mapped before std::filesystem can use it. The result ends in a
        // slash, which is why the name is simply appended to it below.
        const std::string folder = os::MapDrivePath(StorePath(kind, test, "uds"));
        std::filesystem::create_directories(folder);
        tq::CUDSFile out;
        out.SetFileform("y");
        // First and last sample number, both inclusive: 100 points are numbered 0 to 99, and NLP -
        // NFP + 1 gives 100 again.
        out.SetNfp(0);
        out.SetNlp(points - 1);
        out.SetDel(0.0001f);
        tq::PointList list;
        // The x step equals the DEL set above, so header and samples agree: sample 3 lies at x =
        // 0.0003 with y = 1.5.
        for (int i = 0; i < points; ++i) list.push_back(std::make_shared<tq::CPoint>(i * 0.0001, 0.5 * i, 0.0));
        out.SetPoints(list);
        out.WriteFile(folder + name);
    }

    // The order of these members matters. The drive table reads the folder's path while it is
    // built, and destruction runs backwards, so the agent and the mapping are gone before the
    // folder.
    testsupport::TempDir m_store;
    os::ScopedDriveTable m_drives{{{'Q', m_store.path().string()}}};
    tq::CDataAgentOtl m_agent;
};

// One agent serves all the cases, so each load must replace the rows of the one before: after the
// two vehicle rows, the component case expects an empty list.
TEST_F(OtlStore, CodeTablesKeepTheRowsOfTheDatabase) {
    struct Case {
        int code, kind;
        std::vector<std::string> codes;
    } const cases[] = {
        {62, tq::BIODB, {"01", "BH"}},
        {62, tq::VEHDB, {"01", "02"}},
        {62, tq::COMDB, {}},
        {1, 7, {"D", "N"}},  // another kind filters by the vehicle database
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.kind));
        // Finding no rows is still a success. The component case returns true with an empty list,
        // so false is left for a refused code or a failed query.
        ASSERT_TRUE(m_agent.LoadCodes(c.code, c.kind)) << m_agent.GetErrorText();
        std::vector<std::string> got;
        for (const auto& row : m_agent.GetCodes()) got.push_back(row->GetCode());
        EXPECT_EQ(got, c.codes);
    }
    // Loaded again because the last case of the loop left the rows of code 1 in the agent.
    ASSERT_TRUE(m_agent.LoadCodes(62, tq::VEHDB));
    const auto& first = *m_agent.GetCodes().front();
    EXPECT_EQ(first.GetDescription(), "LEFT FRONT SEAT");
    EXPECT_EQ(first.GetReference(), "VEHDB, BIODB");
    EXPECT_EQ(first.GetCommentary(), "driver");

    // A refused code leaves the earlier list alone, here the two vehicle rows, so a caller has to
    // go by the return value and not by the list.
    EXPECT_FALSE(m_agent.LoadCodes(2, tq::VEHDB));
    EXPECT_EQ(m_agent.GetErrorText(), "Invalid code or code is not supported.");
    EXPECT_EQ(m_agent.GetCodes().size(), 2u);
}

TEST_F(OtlStore, ValuesFillTheSameValueSet) {
    ASSERT_TRUE(m_agent.LoadValues(tq::VK_MHD)) << m_agent.GetErrorText();
    // Kept across the next load on purpose: the later checks read the filter classes through this
    // pointer, which works only if the agent fills the same object.
    const auto values = m_agent.GetValues();
    ASSERT_TRUE(values);
    const auto& mhd = values->GetMhdParameters();
    ASSERT_EQ(mhd.size(), 2u);
    EXPECT_EQ(mhd[0]->GetMhdsn(), "10001");
    // Compared without a tolerance: the numbers must arrive as exactly the doubles these literals
    // give.
    EXPECT_EQ(mhd[0]->GetF1(), 1.5);
    EXPECT_EQ(mhd[0]->GetF4(), 0.002);
    EXPECT_EQ(mhd[0]->GetKw(), 0.98);
    EXPECT_EQ(mhd[1]->GetModel(), "ARS-PRO");
    EXPECT_EQ(mhd[1]->GetF3(), 0.125);

    ASSERT_TRUE(m_agent.LoadValues(tq::VK_FILTERCLASS)) << m_agent.GetErrorText();
    // The pointers are compared, not the contents, so replacing the value set with an equal copy
    // would fail here.
    EXPECT_EQ(m_agent.GetValues(), values);
    const auto& classes = values->GetFilterClasses();
    ASSERT_EQ(classes.size(), 3u);
    EXPECT_EQ(classes[0]->GetUnits(), "DEG/SEC");
    EXPECT_EQ(classes[0]->GetClass(), "60");
    EXPECT_EQ(classes[1]->GetUnits(), "G'S");
    EXPECT_EQ(classes[2]->GetSenatt(), "SEBE");
    // Loading one kind of value must not empty the list of another.
    EXPECT_EQ(values->GetMhdParameters().size(), 2u);

    EXPECT_FALSE(m_agent.LoadValues(4));
    EXPECT_EQ(m_agent.GetErrorText(), "Invalid value or values is not supported.");

    // An account that may not read the code tables: the value set keeps its lists.
    tq::CDataAgentOtl other;
    other.SetServiceName(pg::kService);
    ASSERT_TRUE(other.Connect(pg::kNoInst.user, pg::kNoInst.password));
    ASSERT_TRUE(other.LoadValues(tq::VK_FILTERCLASS) == false);
    EXPECT_NE(other.GetErrorText().find("permission denied"), std::string::npos) << other.GetErrorText();
    // The statement follows the server's message on a line of its own, which the leading newline
    // in the searched text checks.
    EXPECT_NE(other.GetErrorText().find("\nSELECT SENATT, UNITS, SENTYP, CLASS FROM QUARVDB.FILTERCLASS"),
              std::string::npos);
    // The value set exists even though this agent's only load failed, so the list can be read
    // without a null check.
    ASSERT_TRUE(other.GetValues());
    EXPECT_TRUE(other.GetValues()->GetFilterClasses().empty());
}

TEST_F(OtlStore, MediaLocationsKeepTheDriveForm) {
    struct Case {
        int kind, media, test, sequence;
        std::string location;
    } const cases[] = {
        {tq::VEHDB, tq::MK_PHOTOS, 1050, 1, StorePath(tq::VEHDB, 1050, "photos") + "front.jpg"},
        {tq::VEHDB, tq::MK_REPORTS, 1050, 1, StorePath(tq::VEHDB, 1050, "reports") + "report.pdf"},
        {tq::VEHDB, tq::MK_VIDEOS, 1050, 4, StorePath(tq::VEHDB, 1050, "videos") + "side.avi"},
        {tq::BIODB, tq::MK_PHOTOS, 1050, 1, StorePath(tq::BIODB, 1050, "photos") + "bio.jpg"},
        {tq::VEHDB, tq::MK_PHOTOS, 1050, 3, ""},  // no such photo
        {tq::COMDB, tq::MK_PHOTOS, 1050, 1, ""},
        {tq::VEHDB, tq::MK_PHOTOS, 1050, 2, ""},  // a file name that leaves the folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.media) + "/" + std::to_string(c.sequence));
        // Gives the agent a location first. Without it, the cases that expect an empty text would
        // pass even if a failed lookup never cleared the old location.
        m_agent.LoadMedia(tq::VEHDB, tq::MK_PHOTOS, 1050, 1);  // a previous location
        m_agent.LoadMedia(c.kind, c.media, c.test, c.sequence);
        EXPECT_EQ(m_agent.GetMediaLocation(), c.location);
    }
    // The cases above use StorePath on both sides and would miss an error in it. This pins the
    // literal start of the path; rfind from position 0 is a starts-with test.
    EXPECT_EQ(StorePath(tq::VEHDB, 1050, "photos").rfind("Q:\\photos\\", 0), 0u);
    // An unknown media kind leaves the location as it was.
    m_agent.LoadMedia(tq::VEHDB, tq::MK_PHOTOS, 1050, 1);
    m_agent.LoadMedia(tq::VEHDB, 8, 1050, 1);
    EXPECT_EQ(m_agent.GetMediaLocation(), StorePath(tq::VEHDB, 1050, "photos") + "front.jpg");
    // Sequence 0 is treated as a caller's error and throws, unlike a photo that does not exist,
    // which only gives an empty location.
    EXPECT_THROW(m_agent.LoadMedia(tq::VEHDB, tq::MK_PHOTOS, 1050, 0), std::logic_error);
}

TEST_F(OtlStore, CurvesComeFromTheStore) {
    ASSERT_TRUE(m_agent.SetCurveNumber(1));
    tq::CUDSFile none;
    // A curve number alone is not enough: with no test loaded, the call returns false with a
    // message and does not throw.
    EXPECT_FALSE(m_agent.LoadCurve(none));
    EXPECT_EQ(m_agent.GetErrorText(), "Invalid Vehicle Test");

    // Curves 3 and 4 get files as well, so their failures below must come from their database
    // rows. Curves 8, 9 and 11 get none. The names hold the test in five digits and the curve in
    // three, so curve 10 is 010.
    for (int curve : {1, 2, 3, 4, 5}) WriteUds(1050, "v01050_00" + std::to_string(curve) + "___.uds", 100);
    WriteUds(1050, "v01050_006___.uds", 1000);
    WriteUds(1050, "v01050_010___.uds", 1000);
    ASSERT_TRUE(m_agent.SetTestNumber(1050));
    ASSERT_TRUE(m_agent.LoadTest(tq::VEHDB)) << m_agent.GetErrorText();
    const std::string folder = os::MapDrivePath(StorePath(tq::VEHDB, 1050, "uds"));

    struct Case {
        int curve;
        const char* file;   // the file read, or null when the load fails with `error`
        int points;
        std::string error;
    } const cases[] = {
        {1, "v01050_001___.uds", 100, ""},
        {2, "v01050_002___.uds", 100, ""},  // its signal name names no file: found by the curve number
        {5, "v01050_005___.uds", 100, ""},
        {10, "v01050_010___.uds", 1000, ""},
        {3, nullptr, 0, "Curve Number: 003 has empty signal name."},
        {4, nullptr, 0, "Curve Number: 004 has DASTAT = 'NO'."},
        {6, nullptr, 0,
         "Number of points 1000 in signal file 'v01050_006___.uds' does not match ( NLP - NFP + 1 ) = 1001 for "
         "Curve Number: 006"},
        {8, nullptr, 0, "Invalid signal file name: ../v01050_001___.uds"},
        {9, nullptr, 0, "A UDS file was not found for Curve Number: 9"},
        {11, nullptr, 0, "Curve Number: 11 could not be found in the Intrumentation."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.curve);
        ASSERT_TRUE(m_agent.SetCurveNumber(c.curve));
        // A new object for each curve, so that nothing read for the previous one can satisfy the
        // checks.
        tq::CUDSFile file;
        const bool loaded = m_agent.LoadCurve(file);
        if (c.file) {
            ASSERT_TRUE(loaded) << m_agent.GetErrorText();
            EXPECT_EQ(file.GetFileName(), c.file);
            // The file carries the mapped folder, not the Q: form that media locations keep.
            EXPECT_EQ(file.GetPath(), folder);
            EXPECT_EQ(file.GetPoints().size(), static_cast<std::size_t>(c.points));
            EXPECT_EQ(m_agent.GetPointCount(), c.points);
            // WriteUds sets none of the next three values, so they show that the load adds the
            // channel's data to what the file holds.
            EXPECT_EQ(file.GetSensorAttachment(), "SENATT" + std::to_string(c.curve));
            EXPECT_EQ(file.GetTstno(), 1050);
            EXPECT_EQ(file.GetCurno(), c.curve);
        } else {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(m_agent.GetErrorText(), c.error);
        }
    }
    EXPECT_EQ(folder.back(), '/');
}

// Test 1051 is in the database but nothing was written for it. The missing folder is reported by
// its mapped path, before any search for the curve's file.
TEST_F(OtlStore, ATestWithoutStoreFolderFailsEveryCurve) {
    ASSERT_TRUE(m_agent.SetTestNumber(1051));
    ASSERT_TRUE(m_agent.LoadTest(tq::VEHDB)) << m_agent.GetErrorText();
    ASSERT_TRUE(m_agent.SetCurveNumber(1));
    tq::CUDSFile file;
    EXPECT_FALSE(m_agent.LoadCurve(file));
    EXPECT_EQ(m_agent.GetErrorText(), "Invalid Directory: " + os::MapDrivePath(StorePath(tq::VEHDB, 1051, "uds")));
}

}  // namespace

namespace {

// Biomechanics and component channels are found in the store the same way.
TEST_F(OtlStore, BiomechanicsAndComponentCurvesAreLookedUpInTheStore) {
    struct Case {
        int kind, test;
        const char* noTest;
    } const cases[] = {
        {tq::BIODB, 2001, "Invalid Biomechanics Test"},
        {tq::COMDB, 3001, "Invalid Component Test"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // An agent of its own for each kind, so the component case starts with no test loaded by
        // the biomechanics case.
        tq::CDataAgentOtl agent;
        agent.SetServiceName(pg::kService);
        agent.SetUdsRoot("Q:\\");
        ASSERT_TRUE(agent.Connect(pg::kUser.user, pg::kUser.password));
        ASSERT_TRUE(agent.SetTestNumber(c.test));
        ASSERT_TRUE(agent.SetCurveNumber(1));
        tq::CUDSFile file;
        // Called directly before a test is loaded, the loaders of one kind throw, whereas
        // LoadCurve turns a missing test into a message, as the end of this loop shows.
        EXPECT_THROW(c.kind == tq::BIODB ? agent.LoadBioCurve(file) : agent.LoadComCurve(file), std::logic_error);

        ASSERT_TRUE(agent.LoadTest(c.kind)) << agent.GetErrorText();
        const std::string folder = os::MapDrivePath(StorePath(c.kind, c.test, "uds"));
        EXPECT_FALSE(agent.LoadCurve(file));
        EXPECT_EQ(agent.GetErrorText(), "Invalid Directory: " + folder);
        // With the folder in place the same call gets one step further and fails on the file
        // instead.
        std::filesystem::create_directories(folder);
        // The seeded channel's signal name names no file, and the folder holds none of curve 1.
        EXPECT_FALSE(agent.LoadCurve(file));
        EXPECT_EQ(agent.GetErrorText(), "A UDS file was not found for Curve Number: 1");
        agent.ResetTests();
        // After the reset the message still names the kind loaded last, so the agent forgets the
        // test but not its kind.
        EXPECT_FALSE(agent.LoadCurve(file));
        EXPECT_EQ(agent.GetErrorText(), c.noTest);
    }
}

}  // namespace

namespace {

TEST_F(OtlStore, LoadsABiomechanicsCurve) {
    // The kind must be given: the default would put the file into the vehicle store, where a
    // biomechanics load does not look.
    WriteUds(2005, "b02005_001___.uds", 100, tq::BIODB);
    ASSERT_TRUE(m_agent.SetTestNumber(2005));
    ASSERT_TRUE(m_agent.LoadTest(tq::BIODB)) << m_agent.GetErrorText();
    ASSERT_TRUE(m_agent.SetCurveNumber(1));
    tq::CUDSFile file;
    ASSERT_TRUE(m_agent.LoadCurve(file)) << m_agent.GetErrorText();
    EXPECT_EQ(file.GetFileName(), "b02005_001___.uds");
    EXPECT_EQ(file.GetPath(), os::MapDrivePath(StorePath(tq::BIODB, 2005, "uds")));
    EXPECT_EQ(file.GetSampleCount(), 100u);
    EXPECT_EQ(m_agent.GetPointCount(), 100);
    EXPECT_EQ(file.GetSensorAttachment(), "HEAD");
    EXPECT_EQ(file.GetTstno(), 2005);
}

}  // namespace
