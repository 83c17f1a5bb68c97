// The web agent against a loopback service: every request, its checks and its failure texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "agents/DataAgentWeb.h"
#include "records/BioTest.h"
#include "records/ComTest.h"
#include "records/VehicleTest.h"
#include "records/bio/Instrumentation.h"
#include "records/bio/Selection.h"
#include "records/com/Instrumentation.h"
#include "records/com/Selection.h"
#include "records/quarvdb/CodeTables.h"
#include "records/quarvdb/MHD.h"
#include "records/values/Database.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Selection.h"
#include "signal/FileName.h"
#include "signal/NSignal.h"
#include "signal/Point.h"
#include "signal/UDSFile.h"
#include "tests/support/Deflate.h"
#include "tests/support/HttpServer.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::Compress;
using testsupport::HttpAnswer;

// The paths are compared with the server's recorded targets as whole strings, so the order of the
// query parameters matters. They hold the test number 123 that the fixture sets and the curve
// number 5 that the curve tests set.
const std::string kTestPath = "/database/JEX/transfer.aspx?DATABASE=vehdb&TSTNO=123&FORMAT=EXT";
const std::string kCurvePath =
    "/database/JEX/transfer.aspx?DATABASE=vehdb&TSTNO=123&CURNO=5&FORMAT=UDS_SINGLE";
const std::string kVehListPath = "/database/JEX/transfer.aspx?DATABASE=vehdb&FORMAT=DFL";
const std::string kMhdPath = "/database/JEX/values.asmx/getmhd";
const std::string kFilterPath = "/database/JEX/values.asmx/getfilterclass";
const char* const kCurveType = "application/x-vnd.quarv.uds1992";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// TORVEL_SOURCE_DIR has to be defined by the build. ReadFile does not report a missing file: it
// gives an empty text, and the failure then appears later, in the load that uses it.
std::string FixtureText(const std::string& name) {
    return ReadFile(std::string(TORVEL_SOURCE_DIR) + "/tests/fixtures/ev5/" + name);
}
std::string VehicleText() { return FixtureText("vehicle.e5x"); }

// A UDS-1992 image of 200 samples with the header values the curve is named by.
std::string CurveImage() {
    // The header and the points have to agree: points 0 to 199 make 200 samples, and the step
    // 0.0001 is the spacing of the x values. The y values are half the index, so sample 10 is 5.0,
    // which a later test checks. WriteFile takes a path, hence the detour through a folder to get
    // the bytes.
    testsupport::TempDir dir;
    tq::CUDSFile file;
    file.SetYunits("G'S");
    file.SetStatus("AS MEASURED");
    file.SetFcut(1650.0f);
    file.SetFileform("Y");
    file.SetNfp(0);
    file.SetNlp(199);
    file.SetDel(0.0001f);
    file.SetSenatt("HEAD CG");
    tq::PointList points;
    for (int i = 0; i < 200; ++i) points.push_back(std::make_shared<tq::CPoint>(i * 0.0001, i * 0.5, 0.0));
    file.SetPoints(points);
    file.WriteFile(dir.dir() + "c.uds");
    return ReadFile(dir.dir() + "c.uds");
}

// Builds the answer with the same class that writes this XML for the program, so the text follows
// its format. The single record with the serial number 14420 is what the values test looks for.
std::string MhdXml() {
    tq::quarvdb::CMHDFile file;
    auto record = std::make_shared<tq::quarvdb::CMHD>();
    record->SetModel("ARS-06");
    record->SetMhdsn("14420");
    record->SetF1(1.5);
    file.SetRecords({record});
    std::ostringstream out;
    file.WriteXml(out);
    return out.str();
}

class WebAgent : public ::testing::Test {
protected:
    // The root has to be set before Connect, which parses it and throws on a bad one. A
    // constructor cannot use the ASSERT macros, because they return from a void function, so the
    // test number is checked with EXPECT.
    WebAgent() {
        agent.SetServiceRoot(server.Root("svc/"));
        agent.Connect();
        EXPECT_TRUE(agent.SetTestNumber(123));
    }
    // The error text of LoadTest(256) when the test text gets `answer`.
    std::string TestFailure(const HttpAnswer& answer) {
        // A new answer for the path replaces the one before, which lets a loop run many failures
        // through one server and agent. EXPECT is needed here because ASSERT cannot be used in a
        // function that returns a value.
        server.Answer(kTestPath, answer);
        EXPECT_FALSE(agent.LoadTest(tq::VEHDB));
        return agent.GetErrorText();
    }
    // Fits LoadTest, whose prefix ends in a full stop, a blank and a line break. LoadTestInto
    // words its prefix without the full stop and blank, so its text cannot be built with this
    // helper.
    static std::string Prefixed(const std::string& reason) {
        return "Failure to load test number: 123. \n" + reason;
    }

    // The server is declared before the agent, so it exists when the constructor asks for its root
    // and it outlives the agent when the fixture is destroyed.
    testsupport::HttpServer server;
    tq::CDataAgentWeb agent;
};

TEST_F(WebAgent, LoadsTheVehicleTestFromItsCompressedText) {
    server.Answer(kTestPath, {200, "text/plain", Compress(VehicleText())});
    ASSERT_TRUE(agent.LoadTest(tq::VEHDB)) << agent.GetErrorText();
    // The root's path is not used: requests go to the server's root.
    EXPECT_EQ(server.Targets(), std::vector<std::string>{kTestPath});
    const auto test = agent.GetVehicleTest();
    ASSERT_TRUE(test);
    EXPECT_EQ(test->GetTestNumber(), 123);
    EXPECT_EQ(test->GetTitle(), "Frontal impact into rigid barrier");
    EXPECT_FALSE(test->GetInstrumentation().empty());

    tq::CVehicleTest callers;
    // The caller's object is filled separately from the aggregate the agent holds; equal row
    // counts show that both went through the whole text.
    ASSERT_TRUE(agent.LoadTestInto(callers)) << agent.GetErrorText();
    EXPECT_EQ(callers.GetTestNumber(), 123);
    EXPECT_EQ(callers.GetInstrumentation().size(), test->GetInstrumentation().size());
}

// Biomechanics and component tests come from their own EV5 Extension texts, and their curves are
// named from the loaded test's channel rows.
template <class Test>
void ExpectTestAndNamedCurve(testsupport::HttpServer& server, tq::CDataAgentWeb& agent, int kind,
                             const std::string& database, const std::string& fixture,
                             std::shared_ptr<Test> (tq::CDataAgent::*loaded)() const) {
    // Both the test text and its curves are requested under this database and test number; the
    // rest of the query tells them apart.
    const std::string base = "/database/JEX/transfer.aspx?DATABASE=" + database + "&TSTNO=123";
    server.Answer(base + "&FORMAT=EXT", {200, "text/plain", Compress(FixtureText(fixture))});
    ASSERT_TRUE(agent.LoadTest(kind)) << agent.GetErrorText();
    // The accessor is passed as a member pointer because GetBioTest and GetComTest differ in name
    // and result type, while the checks on the result are the same.
    const auto test = (agent.*loaded)();
    ASSERT_TRUE(test);
    EXPECT_EQ(test->GetTestNumber(), 123);
    ASSERT_FALSE(test->GetInstrumentation().empty());

    Test callers;
    ASSERT_TRUE(agent.LoadTestInto(callers)) << agent.GetErrorText();
    EXPECT_EQ(callers.GetInstrumentation().size(), test->GetInstrumentation().size());

    // Taking the curve number from the fixture's first row, not from a constant, keeps the request
    // path right when the fixture changes. The ASSERT on the empty list above is what makes
    // front() valid.
    const auto row = test->GetInstrumentation().front();
    server.Answer(base + "&CURNO=" + std::to_string(row->GetCurno()) + "&FORMAT=UDS_SINGLE",
                  {200, kCurveType, CurveImage()});
    ASSERT_TRUE(agent.SetCurveNumber(row->GetCurno()));
    tq::CUDSFile file;
    ASSERT_TRUE(agent.LoadCurve(file)) << agent.GetErrorText();
    // The image has a header of its own, with "HEAD CG" as sensor attachment, but the expected
    // values are those of the channel row.
    EXPECT_EQ(file.GetFileName(), row->GetSignalname());
    EXPECT_EQ(file.GetSensorAttachment(), row->GetSenatt());
}

TEST_F(WebAgent, LoadsBiomechanicsAndComponentTestsAndNamesTheirCurves) {
    // A failed ASSERT inside the helper returns from the helper alone, so the component run below
    // still takes place.
    ExpectTestAndNamedCurve(server, agent, tq::BIODB, "biodb", "biomechanics.e5x",
                            &tq::CDataAgent::GetBioTest);
    ExpectTestAndNamedCurve(server, agent, tq::COMDB, "comdb", "component.e5x",
                            &tq::CDataAgent::GetComTest);
}

TEST_F(WebAgent, FailedTestDownloadsGiveTheirTexts) {
    // A valid body is used with the wrong type, the odd status codes and the missing length, so
    // those rows can fail for no reason but the one they name.
    const std::string text = Compress(VehicleText());
    struct Case {
        HttpAnswer answer;
        std::string reason;
    };
    // The type ERROR makes the body itself the reason, and a refused type is reported in capitals.
    // The row with true as fourth field expects the length query to fail. The last row inflates
    // properly and fails in the EV5 reader, after the checks of the transfer have passed.
    const std::vector<Case> cases = {
        {{200, "ERROR", "Test 123 is not released."}, "Test 123 is not released."},
        {{200, "text/html", text}, "Invalid Content Type: TEXT/HTML"},
        {{404, "text/plain", "nothing"}, "Server has not found anything matching request: code 404 "},
        {{301, "text/plain", "moved", false, {{"Location", "/elsewhere"}}}, "New permanent URI, verify URI."},
        {{299, "text/plain", text}, "Unknown Status Code."},
        {{500, "text/plain", text}, "Server encountered an unexpected condition."},
        {{200, "text/plain", text, true}, "FAILURE: Query for HTTP_QUERY_CONTENT_LENGTH"},
        {{200, "text/plain", "not compressed"}, "inflate - The input data was corrupted."},
        {{200, "text/plain", Compress("# Source: EV5 Extension\n----- END -----\n")},
         "The EV5 file has an invalid TEST section."},
    };
    for (const auto& c : cases) EXPECT_EQ(TestFailure(c.answer), Prefixed(c.reason)) << c.reason;
    // A redirect is never followed.
    for (const auto& target : server.Targets()) EXPECT_EQ(target, kTestPath);

    tq::CVehicleTest callers;
    // The last answer of the loop is still in place, so this load meets the text without a TEST
    // section. The prefix here has no full stop or blank before the line break.
    EXPECT_FALSE(agent.LoadTestInto(callers));
    EXPECT_EQ(agent.GetErrorText(),
              "Failure to load test number: 123\nThe EV5 file has an invalid TEST section.");
}

TEST_F(WebAgent, AnswersNoWellBehavedServerGives) {
    struct Case {
        const char* raw;
        const char* reason;
    };
    // Raw bytes are needed for answers with missing or false headers. In the second row five bytes
    // arrive where 100 are announced. In the third one byte arrives where 300000000 are announced,
    // so it is short as well; the expected text shows that the size limit is checked first.
    const Case cases[] = {
        // No content type at all: the service does not know the test.
        {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc", "Test Not Found in Production Database"},
        {"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100\r\n\r\nshort",
         "Failure: the answer is shorter than its Content-Length."},
        {"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 300000000\r\n\r\nx",
         "Failure: the answer is too large."},
    };
    for (const auto& c : cases) {
        testsupport::RawServer raw(c.raw);
        SCOPED_TRACE(c.raw);
        tq::CDataAgentWeb other;
        other.SetServiceRoot(raw.Root());
        other.Connect();
        // The number has to be 123, since Prefixed writes that number into the expected text.
        other.SetTestNumber(123);
        EXPECT_FALSE(other.LoadTest(tq::VEHDB));
        EXPECT_EQ(other.GetErrorText(), Prefixed(c.reason));
    }
}

TEST_F(WebAgent, ConnectParsesTheRootAndTheFirstRequestMeetsTheServer) {
    // The roots are an empty text, an address without a scheme and a scheme other than http; the
    // three share one message.
    for (const char* root : {"", "127.0.0.1/svc/", "ftp://127.0.0.1/svc/"}) {
        tq::CDataAgentWeb other;
        other.SetServiceRoot(root);
        try {
            other.Connect();
            // Reached when Connect did not throw. ADD_FAILURE is not fatal, so the remaining roots
            // are still tried.
            ADD_FAILURE() << root;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "URL is empty or does not contain a known Internet service type");
        }
        // Without a connection no request can be made.
        EXPECT_FALSE(other.LoadValues(tq::VK_FILTERCLASS));
        EXPECT_EQ(other.GetErrorText(), "File Pointer is Null");
    }

    tq::CDataAgentWeb closed;
    closed.SetServiceRoot("http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/");
    closed.Connect();   // nothing is sent yet
    EXPECT_FALSE(closed.LoadValues(tq::VK_MHD));
    // rfind with position 0 finds the text at the very start or not at all, so this is a "starts
    // with" test. The words after the code are left open.
    EXPECT_EQ(closed.GetErrorText().rfind("Error: (12029) ", 0), 0u) << closed.GetErrorText();
}

TEST_F(WebAgent, CurvesAreNamedFromTheTestOrFromTheirOwnHeader) {
    const std::string image = CurveImage();
    server.Answer(kCurvePath, {200, kCurveType, image});

    // No test loaded: the name comes from the downloaded header.
    tq::CUDSFile file;
    ASSERT_TRUE(agent.SetCurveNumber(5));
    ASSERT_TRUE(agent.LoadCurve(file)) << agent.GetErrorText();
    EXPECT_EQ(server.Targets().back(), kCurvePath);
    // The expected name is composed by the same class from the agent's database, test and curve
    // numbers and the values CurveImage wrote into the header: units, status and cutoff 1650.
    tq::CFileName expected;
    expected.SetDatabaseCode("vehdb");
    expected.SetTestNumber(123);
    expected.SetCurveNumber(5);
    expected.SetDimensionCode("G'S");
    expected.SetStatusCode("AS MEASURED");
    expected.SetFilterClassCode(1650.0);
    EXPECT_EQ(file.GetFileName(), expected.GetUDSFileName());
    EXPECT_EQ(file.GetSensorAttachment(), "HEAD CG");
    // A downloaded curve belongs to no folder, so its path stays empty although it has a file
    // name.
    EXPECT_EQ(file.GetPath(), "");
    EXPECT_EQ(agent.GetPointCount(), 200);
    // Has to be an ASSERT, because the next line reads index 10. That value is 10 * 0.5 = 5.0.
    ASSERT_EQ(file.GetYValues().size(), 200u);
    EXPECT_DOUBLE_EQ(file.GetYValues()[10], 5.0);

    // With the test loaded, its channel row names the curve; a curve it does not list is named
    // from the header as before.
    server.Answer(kTestPath, {200, "text/plain", Compress(VehicleText())});
    ASSERT_TRUE(agent.LoadTest(tq::VEHDB)) << agent.GetErrorText();
    const auto row = agent.GetVehicleTest()->GetInstrumentation().front();
    // The listed curve needs an answer under its own number; the one at kCurvePath stays in place
    // for curve 5, which is loaded again at the end.
    server.Answer("/database/JEX/transfer.aspx?DATABASE=vehdb&TSTNO=123&CURNO=" +
                      std::to_string(row->GetCurno()) + "&FORMAT=UDS_SINGLE",
                  {200, kCurveType, image});
    tq::CNSignal signal;
    ASSERT_TRUE(agent.SetCurveNumber(row->GetCurno()));
    tq::CUDSFile named;
    ASSERT_TRUE(agent.LoadCurve(named)) << agent.GetErrorText();
    EXPECT_EQ(named.GetFileName(), row->GetSignalname());
    EXPECT_EQ(named.GetSensorAttachment(), row->GetSenatt());
    // LoadSignal goes through the same download as LoadCurve, so it relies on the answer
    // registered above for this curve number.
    ASSERT_TRUE(agent.LoadSignal(row->GetCurno(), signal)) << agent.GetErrorText();

    // The vehicle fixture must not list a curve 5. If it did, the name would come from that row
    // and the comparison with the header name would fail.
    ASSERT_TRUE(agent.SetCurveNumber(5));
    tq::CUDSFile unlisted;
    ASSERT_TRUE(agent.LoadCurve(unlisted)) << agent.GetErrorText();
    EXPECT_EQ(unlisted.GetFileName(), expected.GetUDSFileName());
}

TEST_F(WebAgent, CurveFailuresReachTheCaller) {
    ASSERT_TRUE(agent.SetCurveNumber(5));
    struct Case {
        HttpAnswer answer;
        std::string text;
    };
    // Curve failures carry no "Failure to load" prefix, unlike those of a test load. The first row
    // has a good image, so the type alone is refused; the 404 row has the right type, so the
    // status alone is.
    const std::vector<Case> cases = {
        {{200, "text/plain", CurveImage()},
         "Invalid Content Type: TEXT/PLAIN"},
        {{200, "ERROR", "Curve 5 has no data."}, "Curve 5 has no data."},
        {{404, kCurveType, ""}, "Server has not found anything matching request: code 404 "},
    };
    for (const auto& c : cases) {
        server.Answer(kCurvePath, c.answer);
        tq::CUDSFile file;
        EXPECT_FALSE(agent.LoadCurve(file));
        EXPECT_EQ(agent.GetErrorText(), c.text);
    }
    // Not an image: the reader's own failure.
    server.Answer(kCurvePath, {200, kCurveType, "garbage"});
    tq::CUDSFile file;
    EXPECT_FALSE(agent.LoadCurve(file));
    EXPECT_EQ(agent.GetErrorText(), "File size not a multiple of 512 bytes.");
}

TEST_F(WebAgent, TestListsOfEachKindAreUnpackedAndFiltered) {
    // Each line is one test with its number first and fields split by bars. The second line has
    // one field fewer than the first, 16 against 17, and still counts as a row.
    const std::string veh =
        "77|NCA|New car|0|VTB|56.3|1|1998|Ford|Taurus|4S|VIN1|1650.5|1520|5019|1854|2756\n"
        "78|NCA|New car|15|VTB|48|2|2001|Opel|Astra|3H|VIN2|1300|4110|1709|2606\n";
    server.Answer(kVehListPath, {200, "text/plain", Compress(veh)});
    ASSERT_TRUE(agent.LoadSelection(2)) << agent.GetErrorText();   // an unknown kind: vehicles
    ASSERT_EQ(agent.GetVehSelections().size(), 2u);
    EXPECT_EQ(agent.GetVehSelections()[1]->GetNumber(), 78);

    // The filter stays set for the rest of the test, so later vehicle lists are cut down to number
    // 77 as well.
    agent.SetVehSelectionFilter([](const std::shared_ptr<tq::CTestNumber>& row) { return row->GetNumber() == 77; });
    ASSERT_TRUE(agent.LoadSelection(tq::VEHDB));
    ASSERT_EQ(agent.GetVehSelections().size(), 1u);
    EXPECT_EQ(agent.GetVehSelections()[0]->GetNumber(), 77);

    // The vehicle filter does not touch the other kinds: neither this row nor the component row
    // has the number 77, and both are kept.
    server.Answer("/database/JEX/transfer.aspx?DATABASE=biodb&FORMAT=DFL",
                  {200, "text/plain",
                   Compress("TRUE|1|PRF|Performer|REF|90|6.5|HM|Human|SLD|Sled|M|Male|45|80|50|50th\n")});
    ASSERT_TRUE(agent.LoadSelection(tq::BIODB)) << agent.GetErrorText();
    ASSERT_EQ(agent.GetBioSelections().size(), 1u);
    server.Answer("/database/JEX/transfer.aspx?DATABASE=comdb&FORMAT=DFL",
                  {200, "text/plain", Compress("123|P|Performer|T|Type|REF\n")});
    ASSERT_TRUE(agent.LoadSelection(tq::COMDB)) << agent.GetErrorText();
    ASSERT_EQ(agent.GetComSelections().size(), 1u);

    // Failures are the error text as they stand, and the list keeps its rows.
    server.Answer(kVehListPath, {200, "ERROR", "List unavailable."});
    EXPECT_FALSE(agent.LoadSelection(tq::VEHDB));
    EXPECT_EQ(agent.GetErrorText(), "List unavailable.");
    // The line equals the accepted one for test 78 except for its number 0, so the number is what
    // makes the load fail. The one row left is 77 from the filtered load. Had the list been
    // replaced, the filter would have left nothing.
    server.Answer(kVehListPath, {200, "text/plain", Compress("0|NCA|New car|15|VTB|48|2|2001|Opel|Astra|3H|VIN2|1300|4110|1709|2606\n")});
    EXPECT_FALSE(agent.LoadSelection(tq::VEHDB));
    EXPECT_EQ(agent.GetVehSelections().size(), 1u);
}

TEST_F(WebAgent, ValuesLoadMhdParametersAndKeepFilterClassesAsText) {
    // The values service answers in plain XML, not in compressed text, and the charset after the
    // type does no harm.
    server.Answer(kMhdPath, {200, "text/xml; charset=utf-8", MhdXml()});
    ASSERT_TRUE(agent.LoadValues(tq::VK_MHD)) << agent.GetErrorText();
    ASSERT_EQ(agent.GetValues()->GetMhdParameters().size(), 1u);
    EXPECT_EQ(agent.GetValues()->GetMhdParameters()[0]->GetMhdsn(), "14420");

    server.Answer(kFilterPath, {200, "application/json", "CFC180|G'S"});   // any type will do
    ASSERT_TRUE(agent.LoadValues(tq::VK_FILTERCLASS)) << agent.GetErrorText();
    EXPECT_EQ(agent.GetResponseText(), "CFC180|G'S");
    // Loading filter classes fills the response text and leaves the MHD records of the former load
    // in place.
    EXPECT_EQ(agent.GetValues()->GetMhdParameters().size(), 1u);

    // A service failure is no empty list.
    server.Answer(kMhdPath, {200, "ERROR", "MHD table is locked."});
    EXPECT_FALSE(agent.LoadValues(tq::VK_MHD));
    EXPECT_EQ(agent.GetErrorText(), "MHD table is locked.");
    EXPECT_EQ(agent.GetValues()->GetMhdParameters().size(), 1u);
    // An error status is turned into its own text even though the body is empty.
    server.Answer(kFilterPath, {503, "text/plain", ""});
    EXPECT_FALSE(agent.LoadValues(tq::VK_FILTERCLASS));
    EXPECT_EQ(agent.GetErrorText(), "The service is temporarily overloaded.");

    // 7 is not a kind of values the agent knows, and the refusal has its own text.
    EXPECT_FALSE(agent.LoadValues(7));
    EXPECT_EQ(agent.GetErrorText(), "Invalid value or values is not supported.");
}

TEST_F(WebAgent, MediaAddressesAndCodes) {
    // Composes an address from the numbers without fetching it. The root's path svc/ is kept here,
    // unlike in the requests. The database becomes v, b or c, the media kind R, P or V, and the
    // sequence number is the index.
    agent.LoadMedia(tq::VEHDB, tq::MK_REPORTS, 42, 1);
    EXPECT_EQ(agent.GetMediaLocation(),
              server.Root("svc/") + "database/JEX/getmedia.aspx?tstno=42&index=1&database=v&type=R");
    agent.LoadMedia(tq::BIODB, tq::MK_PHOTOS, 7, 3);
    EXPECT_EQ(agent.GetMediaLocation(),
              server.Root("svc/") + "database/JEX/getmedia.aspx?tstno=7&index=3&database=b&type=P");
    agent.LoadMedia(tq::COMDB, tq::MK_VIDEOS, 7, 3);
    EXPECT_EQ(agent.GetMediaLocation(),
              server.Root("svc/") + "database/JEX/getmedia.aspx?tstno=7&index=3&database=c&type=V");
    EXPECT_THROW(agent.LoadMedia(tq::VEHDB, tq::MK_REPORTS, 42, 0), std::logic_error);
    // The base agent answers true to LoadCodes, this one false. The empty target list at the end
    // shows that neither the media calls nor this one sent a request.
    EXPECT_FALSE(agent.LoadCodes(1, tq::VEHDB));
    EXPECT_TRUE(server.Targets().empty());
}

TEST_F(WebAgent, StatusTextsOfTheTransfer) {
    std::vector<std::string> texts;
    agent.SetStatusTarget([&](const std::string& text) { texts.push_back(text); });
    server.Answer(kFilterPath, {200, "text/plain", "abc"});
    ASSERT_TRUE(agent.LoadValues(tq::VK_FILTERCLASS));
    // Searches the whole list, so further texts in between and the order of the reports do not
    // matter.
    auto has = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(has("Connecting to Server ... "));
    EXPECT_TRUE(has("Sending Request ..."));
    EXPECT_TRUE(has("Receiving Response ... "));
    // The size depends on the headers that are sent, so the check asks for a number in place of
    // the fallback text. The response check below does the same with 0, the size shown when none
    // is passed.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.rfind("Request Sent! - Size: ", 0) == 0 && t != "Request Sent! - Size: Unavailable";
    }));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.rfind("Response Received: - Size: ", 0) == 0 && t != "Response Received: - Size: 0";
    }));
}

// The texts are made by static functions, so the table needs no server or connection. They are
// compared letter by letter, spelling included; a change of wording in the agent has to be
// repeated here.
TEST(WebAgentTexts, StatusCallbackTable) {
    using tq::CDataAgentWeb;
    const std::uint32_t bytes = 321;
    const std::uint32_t state = 512;
    const net::INTERNET_ASYNC_RESULT result{0, 12029};
    struct Case {
        std::uintptr_t context;
        std::uint32_t status;
        const void* info;
        std::uint32_t length;
        const char* text;
    };
    // How info is read depends on the status: as text, as a 32-bit number or as an async result
    // whose second member is the error. The text lengths count the terminating null, so "/new" has
    // 5. A null info selects a fallback text. The context matters for statuses 60 and 70, where
    // 500 names the session handle and 600 the request handle.
    const Case cases[] = {
        {600, 10, "quarv.example", 14, "Resolving Name: quarv.example"},
        {600, 10, nullptr, 0, "Resolving Name: Unavalable"},
        {600, 31, &bytes, 4, "Request Sent! - Size: 321"},
        {600, 31, nullptr, 0, "Request Sent! - Size: Unavailable"},
        {600, 41, nullptr, 0, "Response Received: - Size: 0"},
        {500, 60, nullptr, 0, "Created Session Handle."},
        {600, 60, nullptr, 0, "Created Open Request Handle."},
        {500, 70, nullptr, 0, "Closing Session Handle."},
        {600, 70, nullptr, 0, "Closing Open Request Handle."},
        {600, 100, &result, sizeof result, "Request Complete. Error: 12029"},
        {600, 100, nullptr, 0, "Request Complete."},
        {600, 110, "/new", 5, "Redirect Status: /new"},
        {600, 110, nullptr, 0, "Redirect Status: Unavailable"},
        {600, 120, &bytes, 4, "Intermediate Response Status Code: 321"},
        {600, 200, &state, 4, "Status State Changed: Network requests are being made."},
        {600, 321, nullptr, 0, "Cookie Recieved."},
        {600, 51, nullptr, 0, "Connection Closed."},
        {600, 999, nullptr, 0, "No Callback Message:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDataAgentWeb::StatusCallbackText(c.context, c.status, c.info, c.length), c.text)
            << c.status;

    EXPECT_EQ(CDataAgentWeb::StatusCodeText(205), "Client program should reset, to recieved new information.");
    EXPECT_EQ(CDataAgentWeb::StatusCodeText(200), "Unknown Status Code.");
    EXPECT_EQ(CDataAgentWeb::InternetExceptionText(nullptr), "Invalid CInternet Exception pointer.");
    const net::CInternetException empty(12004, "");
    EXPECT_EQ(CDataAgentWeb::InternetExceptionText(&empty), "Error: (12004) CInternet Exception: No Message");
    // A long message is cut to 1023 characters; the prefix with the error code comes on top of
    // these.
    const net::CInternetException longMessage(12002, std::string(2000, 'm'));
    EXPECT_EQ(CDataAgentWeb::InternetExceptionText(&longMessage), "Error: (12002) " + std::string(1023, 'm'));
    // An agent that has made no request has no status to report and answers with this text.
    EXPECT_EQ(tq::CDataAgentWeb().GetStatusCodeText(), "File Point is NULL.");
}

}  // namespace
