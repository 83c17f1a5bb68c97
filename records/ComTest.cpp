/*
 * Keeps the records of one component test and finds them by their numbers. Vehicles, components
 * and configurations form a hierarchy by key only: each sits in its own flat list and carries the
 * numbers of its parents, and nothing here checks that those parents exist. Lists change through
 * ReplaceRecords and AppendRecord, which keep empty pointers out, so the finders dereference every
 * entry. Test-level calls go through Row() and need a test row set beforehand.
 */
#include "records/ComTest.h"

#include <stdexcept>

#include "records/Media.h"
#include "records/RecordList.h"
#include "records/Tracking.h"
#include "records/com/Component.h"
#include "records/com/Configuration.h"
#include "records/com/Instrumentation.h"
#include "records/com/Rollover.h"
#include "records/com/Vehicle.h"
#include "records/values/Database.h"
#include "signal/Conversions.h"

namespace tq {

CComTest::CComTest() { SetKind(COMDB); }

CComTest::CComTest(const CComTest& other) = default;

// Assigns each member by hand, so a member added to the class needs a line here; the defaulted
// copy constructor picks it up by itself. Afterwards both tests point to the same records, but
// their lists can grow apart.
CComTest& CComTest::operator=(const CComTest& other) {
    if (this == &other) return *this;
    CTestType::operator=(other);
    m_track = other.m_track;
    m_components = other.m_components;
    m_configurations = other.m_configurations;
    m_instrumentation = other.m_instrumentation;
    m_test = other.m_test;
    m_vehicles = other.m_vehicles;
    m_rollover = other.m_rollover;
    m_photos = other.m_photos;
    m_reports = other.m_reports;
    m_videos = other.m_videos;
    return *this;
}

CComTest::~CComTest() = default;

void CComTest::SetComponents(const ComponentList& list) { ReplaceRecords(m_components, list, "component"); }
void CComTest::AddComponent(const std::shared_ptr<com::CComponent>& component) {
    AppendRecord(m_components, component, "component");
}
void CComTest::SetConfigurations(const ConfigurationList& list) {
    ReplaceRecords(m_configurations, list, "configuration");
}
void CComTest::AddConfiguration(const std::shared_ptr<com::CConfiguration>& configuration) {
    AppendRecord(m_configurations, configuration, "configuration");
}
void CComTest::SetInstrumentation(const InstrumentationList& list) {
    ReplaceRecords(m_instrumentation, list, "instrumentation");
}
void CComTest::AddInstrumentation(const std::shared_ptr<com::CInstrumentation>& channel) {
    AppendRecord(m_instrumentation, channel, "instrumentation");
}
void CComTest::SetVehicles(const VehicleList& list) { ReplaceRecords(m_vehicles, list, "vehicle"); }
void CComTest::AddVehicle(const std::shared_ptr<com::CVehicle>& vehicle) {
    AppendRecord(m_vehicles, vehicle, "vehicle");
}
void CComTest::SetPhotos(const PhotoList& list) { ReplaceRecords(m_photos, list, "photo"); }
void CComTest::SetReports(const ReportList& list) { ReplaceRecords(m_reports, list, "report"); }
void CComTest::SetVideos(const VideoList& list) { ReplaceRecords(m_videos, list, "video"); }

// The one place that checks for a missing test row; a forwarder that reached for m_test directly
// would dereference a null pointer.
com::CTest& CComTest::Row() const {
    if (!m_test) throw std::logic_error("Invalid Component Test");
    return *m_test;
}

int CComTest::GetTestNumber() const { return Row().GetNumber(); }

const std::string& CComTest::GetTestNumberText() const { return Row().GetPaddedText(); }

void CComTest::SetTestNumber(int number) {
    auto& row = Row();
    try {
        // Set acts on the shared row, so every test holding that row sees the new number.
        row.Set(number);
    } catch (const std::out_of_range&) {
        // Out of range: the row keeps its number.
    }
}

// Returns a shared pointer, so the vehicle stays alive even if the list is replaced later, and
// changes made through it show in the list.
std::shared_ptr<com::CVehicle> CComTest::FindVehicle(int vehicle) const {
    for (const auto& v : m_vehicles)
        if (v->GetVehno() == vehicle) return v;
    throw std::range_error("Vehicle Number: " + IntToString(vehicle) + " was not found");
}

// Component numbers count within a vehicle, so both must match: component 2 of vehicle 1 is not
// component 2 of vehicle 3. With duplicate keys the earliest record wins.
std::shared_ptr<com::CComponent> CComTest::FindComponent(int vehicle, int component) const {
    for (const auto& c : m_components)
        if (c->GetVehno() == vehicle && c->GetCmpno() == component) return c;
    throw std::range_error("Vehicle Number - Component Number: " + IntToString(vehicle) + " - " +
                           IntToString(component) + " was not found");
}

// All three numbers form the key. A miss on 1, 2, 3 ends its message with "1 - 2 - 3 was not
// found", in the order of the arguments.
std::shared_ptr<com::CConfiguration> CComTest::FindConfiguration(int vehicle, int component, int configuration) const {
    for (const auto& c : m_configurations)
        if (c->GetVehno() == vehicle && c->GetCmpno() == component && c->GetCnfno() == configuration) return c;
    throw std::range_error("Vehicle Number - Component Number - Configuration Number: " + IntToString(vehicle) +
                           " - " + IntToString(component) + " - " + IntToString(configuration) + " was not found");
}

std::shared_ptr<com::CInstrumentation> CComTest::FindInstrumentation(int curveNumber) const {
    for (const auto& c : m_instrumentation)
        if (c->GetCurno() == curveNumber) return c;
    // A std::runtime_error like the other lookup failures here, so handlers can tell it from the
    // std::logic_error of a missing test row.
    throw std::range_error("Curve Number: " + IntToString(curveNumber) + " was not found");
}

}  // namespace tq
