// One biomechanics test: its test row, anthropometry, biological or dummy occupant, injuries,
// restraints, rib bendings, chest bands, chest-band gauges, channels, tracking row and media
// lists. The records are shared, never copied.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "records/TestType.h"
#include "records/bio/Test.h"
#include "signal/FieldMacros.h"

namespace tq {

class CTrack;
class CPhotos;
class CReports;
class CVideos;

namespace bio {
class CAnthropometric;
class CBiologicalOccupant;
class CChestBandGauge;
class CChestBandOccupant;
class CDummyOccupant;
class CInstrumentation;
class COccupantInjury;
class CRestraint;
class CRibBending;
}  // namespace bio

class CBioTest : public CTestType {
public:
    using ChestBandGaugeList = std::vector<std::shared_ptr<bio::CChestBandGauge>>;
    using ChestBandList = std::vector<std::shared_ptr<bio::CChestBandOccupant>>;
    using InstrumentationList = std::vector<std::shared_ptr<bio::CInstrumentation>>;
    using InjuryList = std::vector<std::shared_ptr<bio::COccupantInjury>>;
    using RestraintList = std::vector<std::shared_ptr<bio::CRestraint>>;
    using RibBendingList = std::vector<std::shared_ptr<bio::CRibBending>>;
    using PhotoList = std::vector<std::shared_ptr<CPhotos>>;
    using ReportList = std::vector<std::shared_ptr<CReports>>;
    using VideoList = std::vector<std::shared_ptr<CVideos>>;

    // Every member empty; the biomechanics database.
    CBioTest();
    CBioTest(const CBioTest& other);
    // Takes over every record and list of the other test, tracking row and media lists included
    // (shared, not copied).
    CBioTest& operator=(const CBioTest& other);
    ~CBioTest() override;

    // Single records (empty until set; a setter replaces the record).
    std::shared_ptr<CTrack> GetTrack() const { return m_track; }
    void SetTrack(const std::shared_ptr<CTrack>& track) { m_track = track; }
    std::shared_ptr<bio::CAnthropometric> GetAnthropometric() const { return m_anthropometric; }
    void SetAnthropometric(const std::shared_ptr<bio::CAnthropometric>& record) { m_anthropometric = record; }
    std::shared_ptr<bio::CBiologicalOccupant> GetBiologicalOccupant() const { return m_biologicalOccupant; }
    void SetBiologicalOccupant(const std::shared_ptr<bio::CBiologicalOccupant>& record) {
        m_biologicalOccupant = record;
    }
    std::shared_ptr<bio::CDummyOccupant> GetDummyOccupant() const { return m_dummyOccupant; }
    void SetDummyOccupant(const std::shared_ptr<bio::CDummyOccupant>& record) { m_dummyOccupant = record; }
    std::shared_ptr<bio::CTest> GetTest() const { return m_test; }
    void SetTest(const std::shared_ptr<bio::CTest>& test) { m_test = test; }

    // Lists, in the order their records were added. A whole-list setter or an adder refuses an
    // empty pointer with std::invalid_argument and leaves the list as it was. No list keeps a count
    // of the test row: SetInstrumentation and AddInstrumentation leave TOTCRV as it is.
    const ChestBandGaugeList& GetChestBandGauges() const { return m_chestBandGauges; }
    void SetChestBandGauges(const ChestBandGaugeList& list);
    void AddChestBandGauge(const std::shared_ptr<bio::CChestBandGauge>& gauge);
    const ChestBandList& GetChestBands() const { return m_chestBands; }
    void SetChestBands(const ChestBandList& list);
    void AddChestBand(const std::shared_ptr<bio::CChestBandOccupant>& band);
    const InstrumentationList& GetInstrumentation() const { return m_instrumentation; }
    void SetInstrumentation(const InstrumentationList& list);
    void AddInstrumentation(const std::shared_ptr<bio::CInstrumentation>& channel);
    const InjuryList& GetInjuries() const { return m_injuries; }
    void SetInjuries(const InjuryList& list);
    void AddInjury(const std::shared_ptr<bio::COccupantInjury>& injury);
    const RestraintList& GetRestraints() const { return m_restraints; }
    void SetRestraints(const RestraintList& list);
    void AddRestraint(const std::shared_ptr<bio::CRestraint>& restraint);
    const RibBendingList& GetRibBendings() const { return m_ribBendings; }
    void SetRibBendings(const RibBendingList& list);
    void AddRibBending(const std::shared_ptr<bio::CRibBending>& rib);
    const PhotoList& GetPhotos() const { return m_photos; }
    void SetPhotos(const PhotoList& list);
    const ReportList& GetReports() const { return m_reports; }
    void SetReports(const ReportList& list);
    const VideoList& GetVideos() const { return m_videos; }
    void SetVideos(const VideoList& list);

    // Forwarders to the test row; each throws std::logic_error "Invalid Biomechanics Test" when
    // no test row is attached.
    int GetTestNumber() const;
    const std::string& GetTestNumberText() const;
    // A number outside 1..99999 is ignored: the row keeps its number.
    void SetTestNumber(int number);
    TQ_BIO_TEST_FIELDS(TQ_FIELD_FORWARD)

    // The first channel of the curve number, as the list holds it (the caller reads the record
    // in place); std::out_of_range "Curve Number: <n> was not found" when there is none.
    const std::shared_ptr<bio::CInstrumentation>& FindInstrumentationEntry(int curveNumber) const;
    // The same channel; std::range_error with the same text when there is none.
    std::shared_ptr<bio::CInstrumentation> FindInstrumentation(int curveNumber) const;

private:
    bio::CTest& Row() const;

    std::shared_ptr<CTrack> m_track;
    std::shared_ptr<bio::CAnthropometric> m_anthropometric;
    std::shared_ptr<bio::CBiologicalOccupant> m_biologicalOccupant;
    ChestBandGaugeList m_chestBandGauges;
    ChestBandList m_chestBands;
    std::shared_ptr<bio::CDummyOccupant> m_dummyOccupant;
    InstrumentationList m_instrumentation;
    InjuryList m_injuries;
    RestraintList m_restraints;
    RibBendingList m_ribBendings;
    std::shared_ptr<bio::CTest> m_test;
    PhotoList m_photos;
    ReportList m_reports;
    VideoList m_videos;
};

}  // namespace tq

#include "signal/FieldMacrosEnd.h"
