// One vehicle crash test: its test row, barrier, channels, intrusion points, occupants, restraints,
// vehicles, tracking row and media lists. The records are shared, never copied.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "records/TestType.h"
#include "records/veh/Test.h"
#include "signal/FieldMacros.h"

namespace tq {

class CTrack;
class CPhotos;
class CReports;
class CVideos;

namespace veh {
class CBarrier;
class CInstrumentation;
class CIntrusion;
class COccupant;
class CRestraint;
class CVehicle;
}  // namespace veh

class CVehicleTest : public CTestType {
public:
    using InstrumentationList = std::vector<std::shared_ptr<veh::CInstrumentation>>;
    using IntrusionList = std::vector<std::shared_ptr<veh::CIntrusion>>;
    using OccupantList = std::vector<std::shared_ptr<veh::COccupant>>;
    using RestraintList = std::vector<std::shared_ptr<veh::CRestraint>>;
    using VehicleList = std::vector<std::shared_ptr<veh::CVehicle>>;
    using PhotoList = std::vector<std::shared_ptr<CPhotos>>;
    using ReportList = std::vector<std::shared_ptr<CReports>>;
    using VideoList = std::vector<std::shared_ptr<CVideos>>;

    // Every member empty; the vehicle database.
    CVehicleTest();
    CVehicleTest(const CVehicleTest& other);
    // Takes over every record and list of the other test (shared, not copied).
    CVehicleTest& operator=(const CVehicleTest& other);
    ~CVehicleTest() override;

    // Single records (empty until set).
    std::shared_ptr<CTrack> GetTrack() const { return m_track; }
    void SetTrack(const std::shared_ptr<CTrack>& track);
    std::shared_ptr<veh::CTest> GetTest() const { return m_test; }
    void SetTest(const std::shared_ptr<veh::CTest>& test);
    std::shared_ptr<veh::CBarrier> GetBarrier() const { return m_barrier; }
    // Throws std::invalid_argument for an empty pointer and keeps the former barrier.
    void SetBarrier(const std::shared_ptr<veh::CBarrier>& barrier);

    // Lists, in the order their records were added. A whole-list setter or an adder refuses an
    // empty pointer with std::invalid_argument and leaves the list as it was. Setting or growing
    // the channel, occupant or vehicle list sets TOTCRV, the occupant count or the vehicle count
    // of an attached test row to the new length.
    const InstrumentationList& GetInstrumentation() const { return m_instrumentation; }
    void SetInstrumentation(const InstrumentationList& list);
    void AddInstrumentation(const std::shared_ptr<veh::CInstrumentation>& channel);
    const IntrusionList& GetIntrusions() const { return m_intrusions; }
    void SetIntrusions(const IntrusionList& list);
    const OccupantList& GetOccupants() const { return m_occupants; }
    void SetOccupants(const OccupantList& list);
    void AddOccupant(const std::shared_ptr<veh::COccupant>& occupant);
    const RestraintList& GetRestraints() const { return m_restraints; }
    void SetRestraints(const RestraintList& list);
    void AddRestraint(const std::shared_ptr<veh::CRestraint>& restraint);
    const VehicleList& GetVehicles() const { return m_vehicles; }
    void SetVehicles(const VehicleList& list);
    void AddVehicle(const std::shared_ptr<veh::CVehicle>& vehicle);
    const PhotoList& GetPhotos() const { return m_photos; }
    void SetPhotos(const PhotoList& list);
    const ReportList& GetReports() const { return m_reports; }
    void SetReports(const ReportList& list);
    const VideoList& GetVideos() const { return m_videos; }
    void SetVideos(const VideoList& list);

    // Forwarders to the test row; each throws std::logic_error "Invalid Vehicle Test" when no test
    // row is attached.
    int GetTestNumber() const;
    const std::string& GetTestNumberText() const;
    TQ_VEH_TEST_FIELDS(TQ_FIELD_FORWARD)

    // Sets the number of the test row and answers true. Throws nothing: a number out of range, or
    // a missing test row, answers false with the reason as the message.
    bool SetTestNumber(int number);

    // The first record that matches; std::logic_error when none does.
    std::shared_ptr<veh::CInstrumentation> FindInstrumentation(int curveNumber) const;
    std::shared_ptr<veh::CVehicle> FindVehicle(int vehicleNumber) const;
    std::shared_ptr<veh::COccupant> FindOccupant(int vehicleNumber, const std::string& location) const;
    std::shared_ptr<veh::CRestraint> FindRestraint(int vehicleNumber, const std::string& location,
                                                   int restraintNumber) const;

private:
    // The attached test row; throws "Invalid Vehicle Test" when there is none.
    veh::CTest& Row() const;
    void KeepCounts();

    std::shared_ptr<CTrack> m_track;
    std::shared_ptr<veh::CBarrier> m_barrier;
    InstrumentationList m_instrumentation;
    IntrusionList m_intrusions;
    OccupantList m_occupants;
    RestraintList m_restraints;
    std::shared_ptr<veh::CTest> m_test;
    VehicleList m_vehicles;
    PhotoList m_photos;
    ReportList m_reports;
    VideoList m_videos;
};

}  // namespace tq

#include "signal/FieldMacrosEnd.h"
