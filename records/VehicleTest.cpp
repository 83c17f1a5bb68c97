/*
 * Keeps the records of one vehicle crash test together and finds them again by their numbers. The
 * barrier and list setters and the adders refuse empty pointers before they change anything, and a
 * change to the channel, occupant or vehicle list also writes the new length into the attached
 * test row. Access to the test row's fields goes through Row, so SetTest has to come first;
 * SetTestNumber instead reports a missing row by its result and the message.
 */
#include "records/VehicleTest.h"

#include <stdexcept>

#include "signal/Conversions.h"
#include "records/Media.h"
#include "records/RecordList.h"
#include "records/Tracking.h"
#include "records/values/Database.h"
#include "records/veh/Barrier.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Intrusion.h"
#include "records/veh/Occupant.h"
#include "records/veh/Restraint.h"
#include "records/veh/Vehicle.h"
#include "signal/ErrorText.h"

namespace tq {

namespace {

// The row's counters are given an int, so the narrowing from size_t is made explicit here.
int Count(std::size_t size) { return static_cast<int>(size); }

}  // namespace

// The base constructor has already created the database object, so only its kind is set here.
CVehicleTest::CVehicleTest() { SetKind(VEHDB); }

CVehicleTest::CVehicleTest(const CVehicleTest& other) = default;

// Only pointers are copied. Afterwards the lists are separate, but the records in them and the
// test row are common to both tests: if both hold two occupants and one test gets a third, the
// other's list stays at two, while the count 3 lands in the row they share.
CVehicleTest& CVehicleTest::operator=(const CVehicleTest& other) {
    if (this == &other) return *this;
    // The base part carries the database object and the message; without this call they would keep
    // their former values.
    CTestType::operator=(other);
    m_track = other.m_track;
    m_barrier = other.m_barrier;
    m_instrumentation = other.m_instrumentation;
    m_intrusions = other.m_intrusions;
    m_occupants = other.m_occupants;
    m_restraints = other.m_restraints;
    m_test = other.m_test;
    m_vehicles = other.m_vehicles;
    m_photos = other.m_photos;
    m_reports = other.m_reports;
    m_videos = other.m_videos;
    return *this;
}

CVehicleTest::~CVehicleTest() = default;

// An empty pointer is accepted and leaves the test without a tracking row.
void CVehicleTest::SetTrack(const std::shared_ptr<CTrack>& track) { m_track = track; }

// An empty pointer is accepted and detaches the row, after which Row throws and list changes skip
// the counts. Attaching a row does not touch its counts; the next change to a counted list does.
void CVehicleTest::SetTest(const std::shared_ptr<veh::CTest>& test) { m_test = test; }

void CVehicleTest::SetBarrier(const std::shared_ptr<veh::CBarrier>& barrier) {
    // Checked before the assignment, so that a refused pointer leaves the former barrier in place.
    RequireRecord(barrier, "barrier");
    m_barrier = barrier;
}

void CVehicleTest::SetInstrumentation(const InstrumentationList& list) {
    ReplaceRecords(m_instrumentation, list, "instrumentation");
    // Reached only if the whole list was accepted, so a refused list leaves the count unchanged
    // too. An empty list is valid and sets the count to 0.
    if (m_test) m_test->SetTotcrv(Count(m_instrumentation.size()));
}

void CVehicleTest::AddInstrumentation(const std::shared_ptr<veh::CInstrumentation>& channel) {
    AppendRecord(m_instrumentation, channel, "instrumentation");
    if (m_test) m_test->SetTotcrv(Count(m_instrumentation.size()));
}

void CVehicleTest::SetIntrusions(const IntrusionList& list) { ReplaceRecords(m_intrusions, list, "intrusion"); }

void CVehicleTest::SetOccupants(const OccupantList& list) {
    ReplaceRecords(m_occupants, list, "occupant");
    if (m_test) m_test->SetOccupantCount(Count(m_occupants.size()));
}

void CVehicleTest::AddOccupant(const std::shared_ptr<veh::COccupant>& occupant) {
    AppendRecord(m_occupants, occupant, "occupant");
    // The count is taken from the list after the append, not incremented: with two occupants held,
    // adding one writes 3 whatever the row said before.
    if (m_test) m_test->SetOccupantCount(Count(m_occupants.size()));
}

void CVehicleTest::SetRestraints(const RestraintList& list) { ReplaceRecords(m_restraints, list, "restraint"); }

void CVehicleTest::AddRestraint(const std::shared_ptr<veh::CRestraint>& restraint) {
    AppendRecord(m_restraints, restraint, "restraint");
}

void CVehicleTest::SetVehicles(const VehicleList& list) {
    ReplaceRecords(m_vehicles, list, "vehicle");
    if (m_test) m_test->SetVehicleCount(Count(m_vehicles.size()));
}

void CVehicleTest::AddVehicle(const std::shared_ptr<veh::CVehicle>& vehicle) {
    AppendRecord(m_vehicles, vehicle, "vehicle");
    if (m_test) m_test->SetVehicleCount(Count(m_vehicles.size()));
}

void CVehicleTest::SetPhotos(const PhotoList& list) { ReplaceRecords(m_photos, list, "photo"); }

void CVehicleTest::SetReports(const ReportList& list) { ReplaceRecords(m_reports, list, "report"); }

void CVehicleTest::SetVideos(const VideoList& list) { ReplaceRecords(m_videos, list, "video"); }

// The one place where a missing test row turns into an exception. It hands out a modifiable row
// even from a const test, because the constness covers the pointer and not the row behind it.
veh::CTest& CVehicleTest::Row() const {
    if (!m_test) throw std::logic_error("Invalid Vehicle Test");
    return *m_test;
}

int CVehicleTest::GetTestNumber() const { return Row().GetNumber(); }

const std::string& CVehicleTest::GetTestNumberText() const { return Row().GetPaddedText(); }

bool CVehicleTest::SetTestNumber(int number) {
    // Tested here rather than through Row, because this method answers false where Row would
    // throw.
    if (!m_test) {
        const char* const lineBreak = "\n\r";
        SetMessage("Failure to load test number: " + IntToString(number) + lineBreak + "Please check:" +
                   lineBreak +
                   "1. If TRACK.STATUS (PRODUCTION/HOLDING) consists with info in INST/H_INST table." +
                   lineBreak + "2. If UDS files exist." + lineBreak);
        return false;
    }
    try {
        // A number the row refuses arrives as an exception and is turned into the message and a
        // false result below. On success the message is not cleared, so callers should go by the
        // result.
        m_test->Set(number);
        return true;
    } catch (const std::exception& e) {
        SetMessage(tq::ErrorText(e));
        return false;
    }
}

std::shared_ptr<veh::CInstrumentation> CVehicleTest::FindInstrumentation(int curveNumber) const {
    // Elements are used without a null check because the setter and the adder let no empty pointer
    // into the list. With duplicate curve numbers the one added first wins.
    for (const auto& channel : m_instrumentation)
        if (channel->GetCurno() == curveNumber) return channel;
    throw std::logic_error("Curve Number: " + IntToString(curveNumber) +
                           " could not be found in the Intrumentation.");
}

std::shared_ptr<veh::CVehicle> CVehicleTest::FindVehicle(int vehicleNumber) const {
    for (const auto& vehicle : m_vehicles)
        if (vehicle->GetVehno() == vehicleNumber) return vehicle;
    throw std::logic_error("Vehicle Number: " + IntToString(vehicleNumber) +
                           " could not be found in the Vehicle object.");
}

std::shared_ptr<veh::COccupant> CVehicleTest::FindOccupant(int vehicleNumber, const std::string& location) const {
    // Both parts of the key must match, and the location is compared as exact text: "01" does not
    // find "1".
    for (const auto& occupant : m_occupants)
        if (occupant->GetVehno() == vehicleNumber && occupant->GetOccloc() == location) return occupant;
    throw std::logic_error("Vehicle Number: " + IntToString(vehicleNumber) + " and Occupant Location: " +
                           location + " could not be found in the Occupant object.");
}

std::shared_ptr<veh::CRestraint> CVehicleTest::FindRestraint(int vehicleNumber, const std::string& location,
                                                             int restraintNumber) const {
    // All three parts of the key must match, since one occupant can have several restraints; the
    // two numbers are compared before the text.
    for (const auto& restraint : m_restraints)
        if (restraint->GetVehno() == vehicleNumber && restraint->GetRstno() == restraintNumber &&
            restraint->GetOccloc() == location)
            return restraint;
    throw std::logic_error("Vehicle Number: " + IntToString(vehicleNumber) + " and Occupant Location: " +
                           location + " and Restraint Number: " + IntToString(restraintNumber) +
                           " could not be found in the Occupant object.");
}

}  // namespace tq
