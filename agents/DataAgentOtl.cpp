/*
 * Reads tests, selection lists, code tables, values, media locations and signal curves through one
 * Oracle connection, which Connect must open first. A test load looks up the test's status, picks
 * the production or history tables by it, and lets the row loaders fill the aggregate of the
 * current database kind. Curve loads come after a test load, because they find the channel's
 * record in that aggregate and then read its samples from the signal-file store. The test, list,
 * code and value loads turn failures into an error text and false, while the curve loads throw.
 */
#include "agents/DataAgentOtl.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "agents/Directory.h"
#include "platform/os/Drives.h"
#include "records/BioTest.h"
#include "records/ComTest.h"
#include "records/Media.h"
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
#include "records/com/Component.h"
#include "records/com/Configuration.h"
#include "records/com/Instrumentation.h"
#include "records/com/Selection.h"
#include "records/com/Test.h"
#include "records/com/Vehicle.h"
#include "records/quarvdb/CodeTables.h"
#include "records/quarvdb/MHD.h"
#include "records/Tracking.h"
#include "records/VehicleTest.h"
#include "records/values/Database.h"
#include "records/values/TestNumber.h"
#include "records/veh/Barrier.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Intrusion.h"
#include "records/veh/Occupant.h"
#include "records/veh/Restraint.h"
#include "records/veh/Selection.h"
#include "records/veh/Test.h"
#include "records/veh/Vehicle.h"
#include "signal/CurveNumber.h"
#include "signal/File.h"
#include "signal/UDSFile.h"
#include "signal/ErrorText.h"

namespace tq {

// The statement and the variable follow on lines of their own, each only when present. The result
// is empty when the exception carries none of the three, a case the test loads check for.
std::string DatabaseErrorText(const db::CException& e) {
    std::ostringstream out;
    out << e.GetMessage();
    if (!e.GetStatement().empty()) out << '\n' << e.GetStatement();
    if (!e.GetVariable().empty()) out << '\n' << e.GetVariable();
    return out.str();
}

// The kind is set once here; the curve loads change just the path and the name of this file
// reference.
CDataAgentOtl::CDataAgentOtl() : m_signalFile(std::make_shared<CFile>()) { m_signalFile->SetKind(FK_UDS); }

// Each stream on the connection is local to the method that opens it, so none is still open when
// the log-off runs here.
CDataAgentOtl::~CDataAgentOtl() {
    m_tableStatus = kProductionTables;
    m_serviceName.clear();
    m_udsRoot.clear();
    m_connection.Logoff();
}

// The server's own message wins, with its leading blanks cut: "  ORA-28002: x" becomes "ORA-28002:
// x". The fixed texts by code serve only when the message is empty or all blanks. Connect searches
// the result for "28002", so the text for kPasswordWillExpire must keep that number.
std::string CDataAgentOtl::LogonErrorText(const db::CException& e) {
    const std::string& message = e.GetMessage();
    const auto start = message.find_first_not_of(' ');
    if (start != std::string::npos) return message.substr(start);
    switch (e.GetCode()) {
        case db::kInvalidLogon: return "ORA-01017: Login fails: please check your username/password.";
        case db::kNoService: return "ORA-12560: TNS incorrect";
        case db::kPasswordExpired: return "ORA-28001: The password has expired. Please call the DBA.";
        case db::kPasswordWillExpire: return "ORA-28002: The password will expire within days.";
        default: return "Login fails: please check your username/password/database-tns.";
    }
}

// True means the logon is to be used, not that there is nothing to report: with a warning the
// error text is set as well, so a caller has to look at both.
bool CDataAgentOtl::Connect(const std::string& user, const std::string& password) {
    try {
        const auto warning = m_connection.Logon(user, password, m_serviceName);
        if (warning) {
            // The logon is usable; the caller offers the password change.
            SetErrorText(LogonErrorText(*warning));
        }
        return true;
    } catch (const db::CException& e) {
        SetErrorText(LogonErrorText(e));
        // A notice that the password will expire may also arrive as an exception and still counts
        // as a logon. The test is on the text, so "ORA-28002: ..." answers true and "ORA-28001:
        // ...", a password already expired, answers false.
        return GetErrorText().find("28002") != std::string::npos;
    }
}

// The constant false lets the catch blocks of LoadTest and LoadTestInto return this call directly.
bool CDataAgentOtl::LoadTestFailed(const std::string& reason) {
    SetErrorText(TestLoadFailure(reason));
    ResetTests();
    return false;
}

// The base operation goes first, since the loaders write into the aggregate it prepares; when it
// refuses, its false is passed on and no query runs.
bool CDataAgentOtl::LoadTest(int databaseKind) {
    if (!CDataAgent::LoadTest(databaseKind)) return false;
    try {
        return LoadTestTables();
    } catch (const db::CException& e) {
        // The loaders before the failing one have filled their parts already: the half-loaded test
        // is dropped, as after every other failure.
        const std::string text = DatabaseErrorText(e);
        // With no database text there is no reason to pass to LoadTestFailed, so the message names
        // just the test number. The aggregates are dropped here too.
        if (text.empty()) {
            SetErrorText("Failure to load test number: " + CurrentTestNumber().GetText());
            ResetTests();
            return false;
        }
        return LoadTestFailed(text);
    } catch (const std::exception& e) {
        return LoadTestFailed(tq::ErrorText(e));
    }
}

// The tables are read into the agent's own aggregates, and the caller's object receives them by
// assignment only after the whole load has succeeded. A failing loader therefore never hands over
// a half-filled test.
bool CDataAgentOtl::LoadTestInto(CTestType& test) {
    if (!CDataAgent::LoadTestInto(test)) return false;
    try {
        if (!LoadTestTables()) return false;
        // The casts choose the copy by the real type of the caller's object, and the pointer test
        // skips an aggregate that the agent does not hold.
        if (auto* vehicle = dynamic_cast<CVehicleTest*>(&test); vehicle && m_vehicleTest) *vehicle = *m_vehicleTest;
        if (auto* bio = dynamic_cast<CBioTest*>(&test); bio && m_bioTest) *bio = *m_bioTest;
        if (auto* com = dynamic_cast<CComTest*>(&test); com && m_comTest) *com = *m_comTest;
        return true;
    } catch (const db::CException& e) {
        const std::string text = DatabaseErrorText(e);
        if (text.empty()) {
            SetErrorText("Failure to load test number: " + CurrentTestNumber().GetText());
            ResetTests();
            return false;
        }
        return LoadTestFailed(text);
    } catch (const std::exception& e) {
        return LoadTestFailed(tq::ErrorText(e));
    }
}

// Sets m_tableStatus, which decides the table set for the rest of the load, and throws when the
// test is not in TRACK or has no status.
void CDataAgentOtl::CheckTestStatus() {
    const int number = CurrentTestNumber().GetNumber();
    // The schema name is joined into the text because a table name cannot be a bind variable; the
    // test number is bound.
    db::CStream s(100, "SELECT TSTNO, STATUS FROM " + GetDatabase().GetName() + ".TRACK WHERE TSTNO=:TSTNO<int>",
                  m_connection);
    s << number;
    int tstno = 0;
    std::string status;
    // Without a row tstno stays 0, which the next check turns into the "is invalid" failure.
    if (!s.eof()) s >> tstno >> status;
    s.close();
    // The lower bound matters for test number 0: with no row tstno is 0 too, so the comparison
    // alone would accept it.
    if (tstno < 1 || tstno != number)
        throw std::logic_error("Test Number: " + std::to_string(number) + " is invalid.");
    if (status.empty()) throw std::logic_error("Database Status is unknown.");
    // Upper-cases the letters a to z only, independent of the locale, so that "Holding" matches as
    // well as "HOLDING".
    for (auto& c : status)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Only HOLDING leads to the history tables; every other status that is not empty reads the
    // production tables.
    m_tableStatus = status == "HOLDING" ? kHistoryTables : kProductionTables;
}

bool CDataAgentOtl::LoadTestTables() {
    // The store folder is listed at most once for the curves of this test load.
    m_signalFile->ForgetListing();
    // Comes before the loaders, since they depend on the status it finds, and an unknown test ends
    // here before any of its tables is queried.
    CheckTestStatus();
    // All three statuses go back to production first, so that the choice made for an earlier test
    // of another kind does not linger. The matching case then sets its own.
    m_bioStatus = m_comStatus = m_vehStatus = kProductionTables;
    const int kind = GetDatabase().GetKind();
    switch (kind) {
        case VEHDB:
            m_vehStatus = m_tableStatus;
            // Must be set before the first loader runs, because Context hands this kind to each
            // row reader. The other two cases do the same.
            m_rowDatabaseKind = VEHDB;
            LoadVehTrack();
            LoadVehTest();
            LoadVehBarrier();
            LoadVehInstrumentation();
            LoadVehIntrusions();
            LoadVehOccupants();
            LoadVehRestraints();
            LoadVehVehicles();
            LoadVehPhotos();
            LoadVehReports();
            LoadVehVideos();
            // A test without a test row keeps the forwarder's message in the aggregate.
            m_vehicleTest->SetTestNumber(CurrentTestNumber().GetNumber());
            break;
        case BIODB:
            m_bioStatus = m_tableStatus;
            m_rowDatabaseKind = BIODB;
            LoadBioTrack();
            LoadBioTest();
            LoadBioAnthropometric();
            LoadBioBiologicalOccupant();
            LoadBioChestBandGauges();
            LoadBioChestBands();
            LoadBioDummyOccupant();
            LoadBioInstrumentation();
            LoadBioInjuries();
            LoadBioRestraints();
            LoadBioRibBendings();
            LoadBioPhotos();
            LoadBioReports();
            LoadBioVideos();
            // Throws "Invalid Biomechanics Test" when the test has no test row.
            m_bioTest->SetTestNumber(CurrentTestNumber().GetNumber());
            break;
        case COMDB:
            m_comStatus = m_tableStatus;
            m_rowDatabaseKind = COMDB;
            LoadComTrack();
            LoadComTest();
            LoadComComponents();
            LoadComConfigurations();
            LoadComInstrumentation();
            LoadComVehicles();
            LoadComPhotos();
            LoadComReports();
            LoadComVideos();
            // Throws "Invalid Component Test" when the test has no test row.
            m_comTest->SetTestNumber(CurrentTestNumber().GetNumber());
            break;
        default:
            // LoadTest and LoadTestInto make aggregates of the three kinds only.
            throw std::logic_error("Invalid Database");
    }
    // Every failure above leaves by exception, so this function does not answer false itself.
    return true;
}

// The loaders ask here which table set to read. Any kind other than BIODB and COMDB is answered
// with the vehicle status.
bool CDataAgentOtl::History(int kind) const {
    switch (kind) {
        case BIODB: return m_bioStatus != kProductionTables;
        case COMDB: return m_comStatus != kProductionTables;
        default: return m_vehStatus != kProductionTables;
    }
}

// The `history` flag given here must be the one given to Select: the reader takes the values in
// the order of the column list, and the two table sets may list different columns.
otl::RowContext CDataAgentOtl::Context(const otl::Table& table, bool history) const {
    return otl::RowContext{table.ColumnsFor(history), m_rowDatabaseKind};
}

// Answers null when the test has no row, and the callers then leave that part of the aggregate
// unset. Rows after the first are ignored.
template <class R>
std::shared_ptr<R> CDataAgentOtl::LoadSingle(const otl::Table& table, bool history) {
    const otl::RowReader<R> reader(Context(table, history));
    db::CStream s(table.buffer, table.Select(history), m_connection);
    // The query has one bind, the test number, which has to be given before the stream is asked
    // for rows.
    s << CurrentTestNumber().GetNumber();
    std::shared_ptr<R> record;
    if (!s.eof()) record = reader.Read(s);
    s.close();
    return record;
}

// Unlike LoadSingle, the absence of rows is not special: the result is an empty list, and the
// callers store it, replacing whatever list was there.
template <class R>
std::vector<std::shared_ptr<R>> CDataAgentOtl::LoadList(const otl::Table& table, bool history) {
    const otl::RowReader<R> reader(Context(table, history));
    db::CStream s(table.buffer, table.Select(history), m_connection);
    s << CurrentTestNumber().GetNumber();
    std::vector<std::shared_ptr<R>> records;
    // Only a hint for the allocation. The loop runs until the stream ends, so a count that is too
    // low costs reallocations but loses no rows.
    records.reserve(s.RowCount());
    while (!s.eof()) records.push_back(reader.Read(s));
    s.close();
    return records;
}

// The track is read with `history` false even for a test in HOLDING, and so are the photos,
// reports and videos of all three databases. The status chooses between table sets for the other
// tables only.
void CDataAgentOtl::LoadVehTrack() {
    if (auto track = LoadSingle<CTrack>(otl::kVehTrack, false)) m_vehicleTest->SetTrack(track);
}

void CDataAgentOtl::LoadVehTest() {
    if (auto test = LoadSingle<veh::CTest>(otl::kVehTest, History(VEHDB))) m_vehicleTest->SetTest(test);
}

// A test without a barrier row is no failure; the aggregate just keeps its barrier unset.
void CDataAgentOtl::LoadVehBarrier() {
    if (auto barrier = LoadSingle<veh::CBarrier>(otl::kVehBarrier, History(VEHDB))) m_vehicleTest->SetBarrier(barrier);
}

void CDataAgentOtl::LoadVehInstrumentation() {
    m_vehicleTest->SetInstrumentation(LoadList<veh::CInstrumentation>(otl::kVehInstrumentation, History(VEHDB)));
}

void CDataAgentOtl::LoadVehIntrusions() {
    m_vehicleTest->SetIntrusions(LoadList<veh::CIntrusion>(otl::kVehIntrusion, History(VEHDB)));
}

void CDataAgentOtl::LoadVehOccupants() {
    m_vehicleTest->SetOccupants(LoadList<veh::COccupant>(otl::kVehOccupant, History(VEHDB)));
}

void CDataAgentOtl::LoadVehRestraints() {
    m_vehicleTest->SetRestraints(LoadList<veh::CRestraint>(otl::kVehRestraint, History(VEHDB)));
}

void CDataAgentOtl::LoadVehVehicles() {
    m_vehicleTest->SetVehicles(LoadList<veh::CVehicle>(otl::kVehVehicle, History(VEHDB)));
}

void CDataAgentOtl::LoadBioTrack() {
    if (auto track = LoadSingle<CTrack>(otl::kBioTrack, false)) m_bioTest->SetTrack(track);
}

void CDataAgentOtl::LoadBioTest() {
    if (auto test = LoadSingle<bio::CTest>(otl::kBioTest, History(BIODB))) m_bioTest->SetTest(test);
}

void CDataAgentOtl::LoadBioAnthropometric() {
    if (auto row = LoadSingle<bio::CAnthropometric>(otl::kBioAnthropometric, History(BIODB)))
        m_bioTest->SetAnthropometric(row);
}

// The biological and the dummy occupant have tables of their own. Both are asked for each test,
// and the one without a row stays unset.
void CDataAgentOtl::LoadBioBiologicalOccupant() {
    if (auto row = LoadSingle<bio::CBiologicalOccupant>(otl::kBioBiologicalOccupant, History(BIODB)))
        m_bioTest->SetBiologicalOccupant(row);
}

void CDataAgentOtl::LoadBioChestBandGauges() {
    m_bioTest->SetChestBandGauges(LoadList<bio::CChestBandGauge>(otl::kBioChestBandGauge, History(BIODB)));
}

void CDataAgentOtl::LoadBioChestBands() {
    m_bioTest->SetChestBands(LoadList<bio::CChestBandOccupant>(otl::kBioChestBand, History(BIODB)));
}

void CDataAgentOtl::LoadBioDummyOccupant() {
    if (auto row = LoadSingle<bio::CDummyOccupant>(otl::kBioDummyOccupant, History(BIODB)))
        m_bioTest->SetDummyOccupant(row);
}

void CDataAgentOtl::LoadBioInstrumentation() {
    m_bioTest->SetInstrumentation(LoadList<bio::CInstrumentation>(otl::kBioInstrumentation, History(BIODB)));
}

void CDataAgentOtl::LoadBioInjuries() {
    m_bioTest->SetInjuries(LoadList<bio::COccupantInjury>(otl::kBioInjury, History(BIODB)));
}

void CDataAgentOtl::LoadBioRestraints() {
    m_bioTest->SetRestraints(LoadList<bio::CRestraint>(otl::kBioRestraint, History(BIODB)));
}

void CDataAgentOtl::LoadBioRibBendings() {
    m_bioTest->SetRibBendings(LoadList<bio::CRibBending>(otl::kBioRibBending, History(BIODB)));
}

void CDataAgentOtl::LoadBioPhotos() { m_bioTest->SetPhotos(LoadList<CPhotos>(otl::kBioPhotos, false)); }

void CDataAgentOtl::LoadBioReports() { m_bioTest->SetReports(LoadList<CReports>(otl::kBioReports, false)); }

void CDataAgentOtl::LoadBioVideos() { m_bioTest->SetVideos(LoadList<CVideos>(otl::kBioVideos, false)); }

void CDataAgentOtl::LoadComTrack() {
    if (auto track = LoadSingle<CTrack>(otl::kComTrack, false)) m_comTest->SetTrack(track);
}

void CDataAgentOtl::LoadComTest() {
    if (auto test = LoadSingle<com::CTest>(otl::kComTest, History(COMDB))) m_comTest->SetTest(test);
}

void CDataAgentOtl::LoadComComponents() {
    m_comTest->SetComponents(LoadList<com::CComponent>(otl::kComComponent, History(COMDB)));
}

void CDataAgentOtl::LoadComConfigurations() {
    m_comTest->SetConfigurations(LoadList<com::CConfiguration>(otl::kComConfiguration, History(COMDB)));
}

void CDataAgentOtl::LoadComInstrumentation() {
    m_comTest->SetInstrumentation(LoadList<com::CInstrumentation>(otl::kComInstrumentation, History(COMDB)));
}

void CDataAgentOtl::LoadComVehicles() {
    m_comTest->SetVehicles(LoadList<com::CVehicle>(otl::kComVehicle, History(COMDB)));
}

void CDataAgentOtl::LoadComPhotos() { m_comTest->SetPhotos(LoadList<CPhotos>(otl::kComPhotos, false)); }

void CDataAgentOtl::LoadComReports() { m_comTest->SetReports(LoadList<CReports>(otl::kComReports, false)); }

void CDataAgentOtl::LoadComVideos() { m_comTest->SetVideos(LoadList<CVideos>(otl::kComVideos, false)); }

void CDataAgentOtl::LoadVehPhotos() { m_vehicleTest->SetPhotos(LoadList<CPhotos>(otl::kVehPhotos, false)); }

void CDataAgentOtl::LoadVehReports() { m_vehicleTest->SetReports(LoadList<CReports>(otl::kVehReports, false)); }

void CDataAgentOtl::LoadVehVideos() { m_vehicleTest->SetVideos(LoadList<CVideos>(otl::kVehVideos, false)); }

namespace {

// A name from the database that is not a plain file name is never joined to a store folder.
bool IsPlainFileName(const std::string& name) {
    // "abc.001" passes, while "x/abc.001", "x\abc.001" and even "a..b" are refused, the last
    // because any pair of dots counts. An empty name passes, so ReadSignal rejects that case
    // before it calls this.
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

// Changes the letters A to Z only, whatever the locale; LoadCodes uses it to compare references
// without regard to case.
std::string Lower(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

namespace {

using otl::ColumnType;

// The order must match the select list of kBioOccupantSelect one for one, here 14 columns, because
// values are read by position. The names may differ: b.boccsex is listed as OCCSEX, the same name
// the dummy list gives to d.doccsex.
const std::vector<otl::Column> kBioOccupantListColumns{
    {"TSTNO", ColumnType::Int},   {"TSTPRF", ColumnType::Text}, {"TSTPRFD", ColumnType::Text},
    {"TSTREF", ColumnType::Text}, {"CLSSPD", ColumnType::Real}, {"IMPANG", ColumnType::Int},
    {"OCCTYP", ColumnType::Text}, {"OCCTYPD", ColumnType::Text}, {"TSTCFN", ColumnType::Text},
    {"TSTCFND", ColumnType::Text}, {"OCCSEX", ColumnType::Text}, {"OCCSEXD", ColumnType::Text},
    {"OCCAGE", ColumnType::Int},  {"OCCWT", ColumnType::Int}};
// Pairs with kBioDummySelect. The first 12 entries equal those of the occupant list; the last two
// are the dummy size and its description, both text, where the other list has two integers.
const std::vector<otl::Column> kBioDummyListColumns{
    {"TSTNO", ColumnType::Int},   {"TSTPRF", ColumnType::Text}, {"TSTPRFD", ColumnType::Text},
    {"TSTREF", ColumnType::Text}, {"CLSSPD", ColumnType::Real}, {"IMPANG", ColumnType::Int},
    {"OCCTYP", ColumnType::Text}, {"OCCTYPD", ColumnType::Text}, {"TSTCFN", ColumnType::Text},
    {"TSTCFND", ColumnType::Text}, {"OCCSEX", ColumnType::Text}, {"OCCSEXD", ColumnType::Text},
    {"DUMSIZ", ColumnType::Text}, {"DUMSIZD", ColumnType::Text}};
const std::vector<otl::Column> kComListColumns{
    {"TSTNO", ColumnType::Int},   {"TSTPRF", ColumnType::Text}, {"TSTPRFD", ColumnType::Text},
    {"TSTTYP", ColumnType::Text}, {"TSTTYPD", ColumnType::Text}, {"TSTREF", ColumnType::Text}};
// Pairs with kVehSelect, 17 columns. VEHNO tells apart the rows of one test, since the query
// yields a row for each vehicle.
const std::vector<otl::Column> kVehListColumns{
    {"TSTNO", ColumnType::Int},   {"TSTTYP", ColumnType::Text}, {"TSTTYPD", ColumnType::Text},
    {"IMPANG", ColumnType::Int},  {"TSTCFN", ColumnType::Text}, {"CLSSPD", ColumnType::Real},
    {"VEHNO", ColumnType::Int},   {"YEAR", ColumnType::Int},    {"MAKED", ColumnType::Text},
    {"MODELD", ColumnType::Text}, {"BODY", ColumnType::Text},   {"VIN", ColumnType::Text},
    {"VEHTWT", ColumnType::Real}, {"CURBWT", ColumnType::Real}, {"VEHLEN", ColumnType::Int},
    {"VEHWID", ColumnType::Int},  {"WHLBAS", ColumnType::Int}};

// The blank at the end is needed, because the FROM clause is appended directly. The same holds for
// the three select texts below.
const std::string kBioOccupantSelect =
    "SELECT t.tstno, t.tstprf, t.tstprfd, t.tstref, t.clsspd, t.impang, t.occtyp, t.occtypd, t.tstcfn, t.tstcfnd, "
    "b.boccsex, b.boccsexd, b.occage, b.occwt ";
const std::string kBioDummySelect =
    "SELECT t.tstno, t.tstprf, t.tstprfd, t.tstref, t.clsspd, t.impang, t.occtyp, t.occtypd, t.tstcfn, t.tstcfnd, "
    "d.doccsex, d.doccsexd, d.dumsiz, d.dumsizd ";
const std::string kComSelect = "SELECT TSTNO, TSTPRF, TSTPRFD, TSTTYP, TSTTYPD, TSTREF ";
const std::string kVehSelect =
    "SELECT v.tstno, t.tsttyp, t.tsttypd,t.impang, t.tstcfn, t.clsspd, v.vehno, v.year, v.maked, v.modeld, v.body, "
    "v.vin, v.vehtwt, v.curbwt, v.vehlen, v.vehwid, v.whlbas ";

// Appends the rows of one list query that the filter keeps; a database error becomes a logic error
// with its text.
template <class Row, class Adjust>
void AppendListRows(std::vector<std::shared_ptr<Row>>& list, const std::string& sql,
                    const std::vector<otl::Column>& columns, const SelectionFilter& filter, db::CConnection& connection,
                    Adjust adjust) {
    // Appends without clearing, so that several queries can build one list. When a query fails
    // midway, the rows already kept stay in the list.
    try {
        // Kind 0 goes into the row context in place of m_rowDatabaseKind, so a list load neither
        // needs nor disturbs the kind set by a test load.
        const otl::RowReader<Row> reader(otl::RowContext{columns, 0});
        db::CStream s(2000, sql, connection);
        while (!s.eof()) {
            auto row = reader.Read(s);
            // Runs before the filter, so that a filter on biomechanics rows already sees the
            // biological flag.
            adjust(*row);
            // With no filter installed every row is kept. The row is moved only after the filter
            // has looked at it.
            if (!filter || filter(row)) list.push_back(std::move(row));
        }
    } catch (const db::CException& e) {
        // LoadSelection catches standard exceptions only, so the database error is converted here,
        // with the statement and variable in its text.
        throw std::logic_error(DatabaseErrorText(e));
    }
}

template <class Row>
void SortByTestNumber(std::vector<std::shared_ptr<Row>>& list) {
    // Each query is ordered by itself but their concatenation is not: 3, 9 followed by 5 becomes
    // 3, 5, 9. The sort is stable, so rows with equal numbers keep the order in which the queries
    // added them, production before history within a kind of row.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->GetNumber() < b->GetNumber(); });
}

}  // namespace

// Each list is emptied before its first query, so after a failure the former list is gone and the
// new one may be partial. An unknown kind touches no list.
bool CDataAgentOtl::LoadSelection(int databaseKind) {
    try {
        switch (databaseKind) {
            case BIODB: LoadBioSelections(); break;
            case COMDB: LoadComSelections(); break;
            case VEHDB: LoadVehSelections(); break;
            default: throw std::logic_error("Invalid Database: ");
        }
        return true;
    } catch (const std::exception& e) {
        SetErrorText(tq::ErrorText(e));
        return false;
    }
}

// Four queries build one list: biological occupants, then dummies, each from the production and
// then the history tables. The join drops a test that has no occupant row, and a test with rows in
// both occupant tables appears once for each.
void CDataAgentOtl::LoadBioSelections() {
    m_bioSelections.clear();
    // The flag is not a column of the result; it follows from which query delivered the row.
    auto occupant = [](bio::CSelection& row) { row.SetBiological(true); };
    auto dummy = [](bio::CSelection& row) { row.SetBiological(false); };
    AppendListRows(m_bioSelections,
                   kBioOccupantSelect + "FROM biodb.test t, biodb.bocc b  " + "WHERE t.tstno = b.tstno " + "ORDER BY t.tstno",
                   kBioOccupantListColumns, m_bioFilter, m_connection, occupant);
    AppendListRows(m_bioSelections,
                   kBioOccupantSelect + "FROM biodb.h_test t, biodb.h_bocc b " + "WHERE t.tstno = b.tstno " +
                       "ORDER BY t.tstno",
                   kBioOccupantListColumns, m_bioFilter, m_connection, occupant);
    AppendListRows(m_bioSelections,
                   kBioDummySelect + "FROM biodb.test t, biodb.docc d " + "WHERE t.tstno = d.tstno " + "ORDER BY t.tstno",
                   kBioDummyListColumns, m_bioFilter, m_connection, dummy);
    AppendListRows(m_bioSelections,
                   kBioDummySelect + "FROM biodb.h_test t, biodb.h_docc d " + "WHERE t.tstno = d.tstno " +
                       "ORDER BY t.tstno",
                   kBioDummyListColumns, m_bioFilter, m_connection, dummy);
    SortByTestNumber(m_bioSelections);
}

void CDataAgentOtl::LoadComSelections() {
    m_comSelections.clear();
    // Component rows need no change after reading, but AppendListRows expects a callable, hence
    // the empty one.
    auto keep = [](com::CSelection&) {};
    AppendListRows(m_comSelections, kComSelect + "FROM COMDB.TEST " + "ORDER BY TSTNO", kComListColumns, m_comFilter,
                   m_connection, keep);
    AppendListRows(m_comSelections, kComSelect + "FROM COMDB.H_TEST " + "ORDER BY TSTNO", kComListColumns,
                   m_comFilter, m_connection, keep);
    SortByTestNumber(m_comSelections);
}

// The join gives one entry per vehicle, so a test with two vehicles appears twice under the same
// number, and a test without a vehicle row does not appear.
void CDataAgentOtl::LoadVehSelections() {
    m_vehSelections.clear();
    auto keep = [](veh::CSelection&) {};
    AppendListRows(m_vehSelections,
                   kVehSelect + "FROM vehdb.test t, vehdb.veh v " + "WHERE t.tstno = v.tstno " + "ORDER BY t.tstno",
                   kVehListColumns, m_vehFilter, m_connection, keep);
    AppendListRows(m_vehSelections,
                   kVehSelect + "FROM vehdb.h_test t, vehdb.h_veh v " + "WHERE t.tstno = v.tstno " + "ORDER BY t.tstno",
                   kVehListColumns, m_vehFilter, m_connection, keep);
    SortByTestNumber(m_vehSelections);
}

// Only codes 1 and 62 have a query. Rows are read for the whole table first and then cut down to
// those whose reference mentions the given database.
bool CDataAgentOtl::LoadCodes(int codeId, int databaseKind) {
    if (!CDataAgent::LoadCodes(codeId, databaseKind)) return false;
    m_codeId = codeId;
    const char* sql = nullptr;
    if (codeId == 1)
        sql = "SELECT AIRDEP, AIRDEPD, REFERENCE, AIRDEP_COMMENT FROM QUARVDB.AIRDEP ORDER BY AIRDEP";
    else if (codeId == 62)
        sql = "SELECT OCCLOC, OCCLOCD, REFERENCE, OCCLOC_COMMENT FROM QUARVDB.OCCLOC ORDER BY OCCLOC";
    if (!sql) {
        SetErrorText("Invalid code or code is not supported.");
        return false;
    }
    try {
        CDatabase database;
        database.SetKind(databaseKind);
        db::CStream s(2000, sql, m_connection);
        // Cleared only once the stream is open, so an error in opening it leaves the former codes
        // in place. An error while reading leaves the rows read so far.
        m_codes.clear();
        while (!s.eof()) {
            // Every code table has the same four columns: code, description, reference, commentary.
            std::string code, description, reference, commentary;
            s >> code >> description >> reference >> commentary;
            auto row = std::make_shared<quarvdb::CCodes>();
            row->SetCode(code);
            row->SetDescription(description);
            row->SetReference(reference);
            row->SetCommentary(commentary);
            m_codes.push_back(row);
        }
        s.close();
        const std::string name = database.GetName();
        // Keeps a row when its reference contains the database name: for "biodb" a reference of
        // "BIODB, VEHDB" stays and "VEHDB" goes. Only the reference is lowered, so the match
        // relies on GetName answering in lower case.
        std::erase_if(m_codes, [&](const std::shared_ptr<quarvdb::CCodes>& row) {
            return Lower(row->GetReference()).find(name) == std::string::npos;
        });
        return true;
    } catch (const db::CException& e) {
        SetErrorText(DatabaseErrorText(e));
    } catch (const std::exception& e) {
        SetErrorText(tq::ErrorText(e));
    }
    // Reached only from the two catch blocks, after the error text has been set.
    return false;
}

bool CDataAgentOtl::LoadValues(int valueKind) {
    if (!CDataAgent::LoadValues(valueKind)) return false;
    try {
        if (valueKind == VK_FILTERCLASS) {
            db::CStream s(1000, "SELECT SENATT, UNITS, SENTYP, CLASS FROM QUARVDB.FILTERCLASS ORDER BY SENATT, UNITS, SENTYP",
                          m_connection);
            // The rows gather in a local list that goes to m_values after the last one, so a
            // failure midway leaves the former values as they were. The other branch works the
            // same way.
            quarvdb::CValues::FilterClassList list;
            while (!s.eof()) {
                std::string senatt, units, sentyp, filterClass;
                s >> senatt >> units >> sentyp >> filterClass;
                auto row = std::make_shared<quarvdb::CFilterClass>();
                row->SetSenatt(senatt);
                row->SetUnits(units);
                row->SetSentyp(sentyp);
                row->SetClass(filterClass);
                list.push_back(row);
            }
            m_values->SetFilterClasses(list);
        } else if (valueKind == VK_MHD) {
            db::CStream s(1000, "SELECT MODEL, MHDSN, F1, F2, F3, F4, KW FROM QUARVDB.MHD ORDER BY MODEL, MHDSN",
                          m_connection);
            quarvdb::CValues::MhdList list;
            while (!s.eof()) {
                std::string model, serial;
                double f1 = 0, f2 = 0, f3 = 0, f4 = 0, kw = 0;
                // The order must follow the select list, because the stream delivers the columns
                // by position.
                s >> model >> serial >> f1 >> f2 >> f3 >> f4 >> kw;
                auto row = std::make_shared<quarvdb::CMHD>();
                row->SetModel(model);
                row->SetMhdsn(serial);
                row->SetF1(f1);
                row->SetF2(f2);
                row->SetF3(f3);
                row->SetF4(f4);
                row->SetKw(kw);
                list.push_back(row);
            }
            m_values->SetMhdParameters(list);
        } else {
            // Meets a kind that the base operation accepts but that has no query here; the handler
            // below turns it into the error text.
            throw std::logic_error("Invalid value or values is not supported.");
        }
        return true;
    } catch (const db::CException& e) {
        SetErrorText(DatabaseErrorText(e));
    } catch (const std::exception& e) {
        SetErrorText(tq::ErrorText(e));
    }
    return false;
}

namespace {

// The first media row of a query: its FILENAME, or nothing when no row came back (or the query
// failed before the first row).
template <class R>
std::optional<std::string> FirstMediaFileName(const otl::Table& table, int kind, int testNumber, int sequenceNumber,
                                              db::CConnection& connection) {
    std::optional<std::string> name;
    try {
        const otl::RowReader<R> reader(otl::RowContext{table.ColumnsFor(false), kind});
        db::CStream s(table.buffer, table.Select(false), connection);
        s << testNumber << sequenceNumber;
        // The query is read to its end although only the first row counts. If a later row fails,
        // the name already found is still returned.
        while (!s.eof()) {
            auto row = reader.Read(s);
            if (!name) name = row->GetFilename();
        }
    } catch (const std::exception&) {
        // Not reported: the caller opens nothing.
    }
    return name;
}

}  // namespace

// The result is the media location, not a return value: folder plus file name on success, and an
// empty text when there is no row, no usable name or no such database.
void CDataAgentOtl::LoadMedia(int databaseKind, int mediaKind, int testNumber, int sequenceNumber) {
    CDataAgent::LoadMedia(databaseKind, mediaKind, testNumber, sequenceNumber);
    CDirectory directory;
    directory.SetDatabaseKind(databaseKind);
    directory.SetTestNumber(testNumber);
    directory.SetMode(1);
    directory.SetRoot(m_udsRoot);

    // Any other media kind returns with the location as the base operation left it, while the
    // failures further down clear it.
    if (mediaKind != MK_PHOTOS && mediaKind != MK_REPORTS && mediaKind != MK_VIDEOS) return;
    const otl::Table* tables = nullptr;  // photos, reports, videos of the schema
    static const otl::Table* const kBio[] = {&otl::kBioPhotos, &otl::kBioReports, &otl::kBioVideos};
    static const otl::Table* const kCom[] = {&otl::kComPhotos, &otl::kComReports, &otl::kComVideos};
    static const otl::Table* const kVeh[] = {&otl::kVehPhotos, &otl::kVehReports, &otl::kVehVideos};
    // One index serves both the table arrays and kWhere, so all of them must keep the order
    // photos, reports, videos. MK_REPORTS gives 1, hence kBioReports for BIODB together with the
    // clause on REPTTSTNO and REPNO.
    const int index = mediaKind == MK_PHOTOS ? 0 : mediaKind == MK_REPORTS ? 1 : 2;
    switch (databaseKind) {
        case BIODB: tables = kBio[index]; break;
        case COMDB: tables = kCom[index]; break;
        case VEHDB: tables = kVeh[index]; break;
        default: SetMediaLocation(""); return;
    }
    m_rowDatabaseKind = databaseKind;
    // The item's query: the list query of its table narrowed to one sequence number.
    otl::Table item = *tables;
    // Each clause binds the test number first and the sequence number second, the order in which
    // FirstMediaFileName supplies them.
    static const char* const kWhere[] = {" WHERE PHOTOTSTNO=:PHOTOTSTNO<int> AND PHOTONO=:PHOTONO<int>",
                                         " WHERE REPTTSTNO=:REPTTSTNO<int> AND REPNO=:REPNO<int>",
                                         " WHERE VIDEOTSTNO=:VIDEOTSTNO<int> AND CAMNO=:CAMNO<int>"};
    // Changes the local copy only; the shared table definition must keep its own clause, which the
    // list loaders use with a single bind.
    item.where = kWhere[index];

    std::optional<std::string> name;
    std::string folder;
    switch (mediaKind) {
        case MK_PHOTOS:
            name = FirstMediaFileName<CPhotos>(item, databaseKind, testNumber, sequenceNumber, m_connection);
            if (name) folder = directory.GetPhotosPath();
            break;
        case MK_REPORTS:
            name = FirstMediaFileName<CReports>(item, databaseKind, testNumber, sequenceNumber, m_connection);
            if (name) folder = directory.GetReportsPath();
            break;
        // Only videos can arrive here, as the check near the top has turned away the other kinds.
        default:
            name = FirstMediaFileName<CVideos>(item, databaseKind, testNumber, sequenceNumber, m_connection);
            if (name) folder = directory.GetVideosPath();
            break;
    }
    // A name that is not a plain file name is treated like a missing row, so nothing outside the
    // folder is ever composed.
    if (!name || !IsPlainFileName(*name)) {
        SetMediaLocation("");
        return;
    }
    // The location keeps the store's drive form; whoever opens it maps it.
    SetMediaLocation(folder + *name);
}

// Comes last in each curve load, so that these values stand whatever the base operation wrote. The
// name is taken from m_signalFile and not from the record, because ReadSignal may have found the
// file under another name.
void CDataAgentOtl::FinishCurve(CUDSFile& file, const CInstrumentation& record) {
    file.SetFileName(m_signalFile->GetFileName());
    file.SetPath(m_signalFile->GetPath());
    file.SetSensorAttachment(record.GetSenatt());
}

// The order matters: the folder must be placed before ReadSignal builds the full path, and the
// base operation follows the reading so that it works on a file that already holds its samples.
// Failures leave as exceptions.
void CDataAgentOtl::LoadBioCurve(CUDSFile& file) {
    if (!m_bioTest) throw std::logic_error("Invalid Biomechanics Test");
    LocateSignalFile();
    const auto record = m_bioTest->FindInstrumentation(CurrentCurveNumber().GetNumber());
    ReadSignal(file, record);
    CDataAgent::LoadBioCurve(file);
    FinishCurve(file, *record);
}

// Takes the same steps as LoadBioCurve, with the aggregate and the base operation of the component
// tests.
void CDataAgentOtl::LoadComCurve(CUDSFile& file) {
    if (!m_comTest) throw std::logic_error("Invalid Component Test");
    LocateSignalFile();
    const auto record = m_comTest->FindInstrumentation(CurrentCurveNumber().GetNumber());
    ReadSignal(file, record);
    CDataAgent::LoadComCurve(file);
    FinishCurve(file, *record);
}

// Takes the same steps as LoadBioCurve, with the aggregate and the base operation of the vehicle
// tests.
void CDataAgentOtl::LoadVehCurve(CUDSFile& file) {
    if (!m_vehicleTest) throw std::logic_error("Invalid Vehicle Test");
    LocateSignalFile();
    const auto record = m_vehicleTest->FindInstrumentation(CurrentCurveNumber().GetNumber());
    ReadSignal(file, record);
    CDataAgent::LoadVehCurve(file);
    FinishCurve(file, *record);
}

// Works out the folder anew for each curve from the store root, the database name and the test
// number. The drive is mapped here because the file is opened at once, while LoadMedia passes its
// location on unmapped.
void CDataAgentOtl::LocateSignalFile() {
    CDirectory directory;
    directory.SetRoot(m_udsRoot);
    directory.SetDatabase(GetDatabase().GetName());
    directory.SetTestNumber(CurrentTestNumber().GetNumber());
    m_signalFile->SetPath(os::MapDrivePath(directory.GetUdsPath()));
}

// Finds and reads the channel's file, then checks its length against the record. The checks on the
// record come first, so a channel without usable data fails before the disk is touched.
void CDataAgentOtl::ReadSignal(CUDSFile& file, const std::shared_ptr<CInstrumentation>& record) {
    const std::string& curve = CurrentCurveNumber().GetPaddedText();
    try {
        const std::string& name = record->GetSignalname();
        if (name.empty()) throw std::logic_error("Curve Number: " + curve + " has empty signal name.");
        if (record->GetDastat() == "NO") throw std::logic_error("Curve Number: " + curve + " has DASTAT = 'NO'.");
        if (!IsPlainFileName(name)) throw std::logic_error("Invalid signal file name: " + name);
        m_signalFile->SetFileName(name);
        m_signalFile->MakeFullPath();
        // When the recorded name is not in the folder, the file is looked for by its curve number.
        // That can change the file name, so the full path has to be built again.
        if (!m_signalFile->Exists()) {
            m_signalFile->FindUDSFile(CurrentCurveNumber().GetNumber());
            m_signalFile->MakeFullPath();
        }
        file.ReadFile(m_signalFile->GetFullPath());
        // The sample count is made signed and wide, so that the comparison below neither wraps
        // when the expected count is negative nor overflows.
        const long long count = static_cast<long long>(file.GetSampleCount());
        const long long nfp = record->GetNfp();
        const long long nlp = record->GetNlp();
        // Both ends count: NFP -200 and NLP 1799 expect 1799 + 200 + 1 = 2000 samples.
        if (nlp - nfp + 1 != count)
            throw std::logic_error("Number of points " + std::to_string(count) + " in signal file '" +
                                   m_signalFile->GetFileName() + "' does not match ( NLP - NFP + 1 ) = " +
                                   std::to_string(nlp - nfp + 1) + " for Curve Number: " + curve);
        // Needed after the count check, because two zeros expect 0 - 0 + 1 = 1 sample and a file
        // with a single sample would pass it.
        if (nfp == 0 && nlp == 0) throw std::logic_error("NFP and NLP equal zero for Curve Number: " + curve);
        // Reached only with an empty file: NFP 1 and NLP 0 expect 0 samples. A wider reversal
        // gives a negative number and has failed the count check already.
        if (nfp > nlp) throw std::logic_error("NFP is greater then NLP for Curve Number: " + curve);
        // Set only when all checks have passed, so a rejected file does not change the agent's
        // point count.
        SetPointCount(static_cast<int>(count));
    } catch (const std::bad_alloc&) {
        // Running out of memory keeps its type, so that callers can tell it from a bad signal
        // file.
        throw;
    } catch (const std::exception& e) {
        // All other failures, those of the file reader included, reach the caller as one type with
        // their text kept.
        throw std::logic_error(e.what());
    }
}

}  // namespace tq
