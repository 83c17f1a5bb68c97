// One component test: its test row, optional rollover row, vehicles, components, configurations,
// channels, tracking row and media lists. The records are shared, never copied.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "records/TestType.h"
#include "records/com/Test.h"
#include "signal/FieldMacros.h"

namespace tq {

class CTrack;
class CPhotos;
class CReports;
class CVideos;

namespace com {
class CComponent;
class CConfiguration;
class CInstrumentation;
class CRollover;
class CVehicle;
}  // namespace com

class CComTest : public CTestType {
public:
    using ComponentList = std::vector<std::shared_ptr<com::CComponent>>;
    using ConfigurationList = std::vector<std::shared_ptr<com::CConfiguration>>;
    using InstrumentationList = std::vector<std::shared_ptr<com::CInstrumentation>>;
    using VehicleList = std::vector<std::shared_ptr<com::CVehicle>>;
    using PhotoList = std::vector<std::shared_ptr<CPhotos>>;
    using ReportList = std::vector<std::shared_ptr<CReports>>;
    using VideoList = std::vector<std::shared_ptr<CVideos>>;

    // Every member empty; the component database.
    CComTest();
    CComTest(const CComTest& other);
    // Takes over every record and list of the other test, tracking row and media lists included
    // (shared, not copied).
    CComTest& operator=(const CComTest& other);
    ~CComTest() override;

    // Single records (empty until set; a setter replaces the record).
    std::shared_ptr<CTrack> GetTrack() const { return m_track; }
    void SetTrack(const std::shared_ptr<CTrack>& track) { m_track = track; }
    std::shared_ptr<com::CTest> GetTest() const { return m_test; }
    void SetTest(const std::shared_ptr<com::CTest>& test) { m_test = test; }
    std::shared_ptr<com::CRollover> GetRollover() const { return m_rollover; }
    void SetRollover(const std::shared_ptr<com::CRollover>& rollover) { m_rollover = rollover; }

    // Lists, in the order their records were added. A whole-list setter or an adder refuses an
    // empty pointer with std::invalid_argument and leaves the list as it was. No list keeps a count
    // of the test row: the channel list leaves TOTCRV as it is.
    const ComponentList& GetComponents() const { return m_components; }
    void SetComponents(const ComponentList& list);
    void AddComponent(const std::shared_ptr<com::CComponent>& component);
    const ConfigurationList& GetConfigurations() const { return m_configurations; }
    void SetConfigurations(const ConfigurationList& list);
    void AddConfiguration(const std::shared_ptr<com::CConfiguration>& configuration);
    const InstrumentationList& GetInstrumentation() const { return m_instrumentation; }
    void SetInstrumentation(const InstrumentationList& list);
    void AddInstrumentation(const std::shared_ptr<com::CInstrumentation>& channel);
    const VehicleList& GetVehicles() const { return m_vehicles; }
    void SetVehicles(const VehicleList& list);
    void AddVehicle(const std::shared_ptr<com::CVehicle>& vehicle);
    const PhotoList& GetPhotos() const { return m_photos; }
    void SetPhotos(const PhotoList& list);
    const ReportList& GetReports() const { return m_reports; }
    void SetReports(const ReportList& list);
    const VideoList& GetVideos() const { return m_videos; }
    void SetVideos(const VideoList& list);

    // Forwarders to the test row; each throws std::logic_error "Invalid Component Test" when no
    // test row is attached.
    int GetTestNumber() const;
    const std::string& GetTestNumberText() const;
    // A number outside 1..99999 is ignored: the row keeps its number.
    void SetTestNumber(int number);
    TQ_COM_TEST_FIELDS(TQ_FIELD_FORWARD)

    // The first record with the key; std::range_error "... was not found" when there is none.
    std::shared_ptr<com::CVehicle> FindVehicle(int vehicle) const;
    std::shared_ptr<com::CComponent> FindComponent(int vehicle, int component) const;
    std::shared_ptr<com::CConfiguration> FindConfiguration(int vehicle, int component, int configuration) const;
    std::shared_ptr<com::CInstrumentation> FindInstrumentation(int curveNumber) const;

private:
    com::CTest& Row() const;

    std::shared_ptr<CTrack> m_track;
    ComponentList m_components;
    ConfigurationList m_configurations;
    InstrumentationList m_instrumentation;
    std::shared_ptr<com::CTest> m_test;
    VehicleList m_vehicles;
    std::shared_ptr<com::CRollover> m_rollover;
    PhotoList m_photos;
    ReportList m_reports;
    VideoList m_videos;
};

}  // namespace tq

#include "signal/FieldMacrosEnd.h"
