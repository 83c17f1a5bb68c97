#include "agents/DataAgentOtl.h"

#include <sstream>
#include <stdexcept>

#include "records/Media.h"
#include "records/Tracking.h"
#include "records/VehicleTest.h"
#include "records/values/Database.h"
#include "records/values/TestNumber.h"
#include "records/veh/Barrier.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Intrusion.h"
#include "records/veh/Occupant.h"
#include "records/veh/Restraint.h"
#include "records/veh/Test.h"
#include "records/veh/Vehicle.h"
#include "signal/File.h"

namespace tq {

std::string DatabaseErrorText(const db::CException& e) {
    std::ostringstream out;
    out << e.GetMessage();
    if (!e.GetStatement().empty()) out << '\n' << e.GetStatement();
    if (!e.GetVariable().empty()) out << '\n' << e.GetVariable();
    return out.str();
}

CDataAgentOtl::CDataAgentOtl() : m_signalFile(std::make_shared<CFile>()) { m_signalFile->SetKind(FK_UDS); }

CDataAgentOtl::~CDataAgentOtl() {
    m_tableStatus = kProductionTables;
    m_serviceName.clear();
    m_udsRoot.clear();
    m_connection.Logoff();
}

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
        return GetErrorText().find("28002") != std::string::npos;
    }
}

bool CDataAgentOtl::LoadTestFailed(const std::string& reason) {
    SetErrorText(TestLoadFailure(reason));
    ResetTests();
    return false;
}

bool CDataAgentOtl::LoadTest(int databaseKind) {
    if (!CDataAgent::LoadTest(databaseKind)) return false;
    try {
        return LoadTestTables();
    } catch (const db::CException& e) {
        // The loaders before the failing one have filled their parts already: the half-loaded test
        // is dropped, as after every other failure.
        const std::string text = DatabaseErrorText(e);
        if (text.empty()) {
            SetErrorText("Failure to load test number: " + CurrentTestNumber().GetText());
            ResetTests();
            return false;
        }
        return LoadTestFailed(text);
    } catch (const std::exception& e) {
        return LoadTestFailed(e.what());
    }
}

bool CDataAgentOtl::LoadTestInto(CTestType& test) {
    if (!CDataAgent::LoadTestInto(test)) return false;
    try {
        if (!LoadTestTables()) return false;
        if (auto* vehicle = dynamic_cast<CVehicleTest*>(&test); vehicle && m_vehicleTest) *vehicle = *m_vehicleTest;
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
        return LoadTestFailed(e.what());
    }
}

void CDataAgentOtl::CheckTestStatus() {
    const int number = CurrentTestNumber().GetNumber();
    db::CStream s(100, "SELECT TSTNO, STATUS FROM " + GetDatabase().GetName() + ".TRACK WHERE TSTNO=:TSTNO<int>",
                  m_connection);
    s << number;
    int tstno = 0;
    std::string status;
    if (!s.eof()) s >> tstno >> status;
    s.close();
    if (tstno < 1 || tstno != number)
        throw std::logic_error("Test Number: " + std::to_string(number) + " is invalid.");
    if (status.empty()) throw std::logic_error("Database Status is unknown.");
    for (auto& c : status)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    m_tableStatus = status == "HOLDING" ? kHistoryTables : kProductionTables;
}

bool CDataAgentOtl::LoadTestTables() {
    CheckTestStatus();
    m_bioStatus = m_comStatus = m_vehStatus = kProductionTables;
    const int kind = GetDatabase().GetKind();
    switch (kind) {
        case VEHDB:
            m_vehStatus = m_tableStatus;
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
        default:
            // The base LoadTest makes aggregates of the vehicle kind only.
            throw std::logic_error("Invalid Database");
    }
    return true;
}

bool CDataAgentOtl::History(int kind) const {
    switch (kind) {
        case BIODB: return m_bioStatus != kProductionTables;
        case COMDB: return m_comStatus != kProductionTables;
        default: return m_vehStatus != kProductionTables;
    }
}

otl::RowContext CDataAgentOtl::Context(const otl::Table& table, bool history) const {
    return otl::RowContext{table.ColumnsFor(history), m_rowDatabaseKind};
}

template <class R>
std::shared_ptr<R> CDataAgentOtl::LoadSingle(const otl::Table& table, bool history) {
    const otl::RowReader<R> reader(Context(table, history));
    db::CStream s(table.buffer, table.Select(history), m_connection);
    s << CurrentTestNumber().GetNumber();
    std::shared_ptr<R> record;
    if (!s.eof()) record = reader.Read(s);
    s.close();
    return record;
}

template <class R>
std::vector<std::shared_ptr<R>> CDataAgentOtl::LoadList(const otl::Table& table, bool history) {
    const otl::RowReader<R> reader(Context(table, history));
    db::CStream s(table.buffer, table.Select(history), m_connection);
    s << CurrentTestNumber().GetNumber();
    std::vector<std::shared_ptr<R>> records;
    records.reserve(s.RowCount());
    while (!s.eof()) records.push_back(reader.Read(s));
    s.close();
    return records;
}

void CDataAgentOtl::LoadVehTrack() {
    if (auto track = LoadSingle<CTrack>(otl::kVehTrack, false)) m_vehicleTest->SetTrack(track);
}

void CDataAgentOtl::LoadVehTest() {
    if (auto test = LoadSingle<veh::CTest>(otl::kVehTest, History(VEHDB))) m_vehicleTest->SetTest(test);
}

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

void CDataAgentOtl::LoadVehPhotos() { m_vehicleTest->SetPhotos(LoadList<CPhotos>(otl::kVehPhotos, false)); }

void CDataAgentOtl::LoadVehReports() { m_vehicleTest->SetReports(LoadList<CReports>(otl::kVehReports, false)); }

void CDataAgentOtl::LoadVehVideos() { m_vehicleTest->SetVideos(LoadList<CVideos>(otl::kVehVideos, false)); }

}  // namespace tq
