/*
 * Keeps the records of one biomechanics test together and gives access to them by list, by curve
 * number and through the test row. Lists change only through ReplaceRecords and AppendRecord,
 * whose refusal of empty pointers lets the finders dereference entries unchecked. Calls about the
 * test itself pass through Row(), so SetTest must have supplied a row first. Copies share their
 * records, so an edit made through one copy shows in the others.
 */
#include "records/BioTest.h"

#include <stdexcept>

#include "records/Media.h"
#include "records/RecordList.h"
#include "records/Tracking.h"
#include "records/bio/Anthropometric.h"
#include "records/bio/BiologicalOccupant.h"
#include "records/bio/ChestBandGauge.h"
#include "records/bio/ChestBandOccupant.h"
#include "records/bio/DummyOccupant.h"
#include "records/bio/Instrumentation.h"
#include "records/bio/OccupantInjury.h"
#include "records/bio/Restraint.h"
#include "records/bio/RibBending.h"
#include "records/values/Database.h"
#include "signal/Conversions.h"

namespace tq {

namespace {

// Shared by both finders so that their texts stay equal, although their exception types differ.
std::string NotFound(int curveNumber) { return "Curve Number: " + IntToString(curveNumber) + " was not found"; }

}  // namespace

CBioTest::CBioTest() { SetKind(BIODB); }

// Copies the pointers, not the records: after a copy, SetTestNumber on either object changes the
// one row both hold.
CBioTest::CBioTest(const CBioTest& other) = default;

// Written out member by member, unlike the defaulted copy constructor. A new member must be added
// here too, or assignment would leave its old value in place.
CBioTest& CBioTest::operator=(const CBioTest& other) {
    if (this == &other) return *this;
    CTestType::operator=(other);
    m_track = other.m_track;
    m_anthropometric = other.m_anthropometric;
    m_biologicalOccupant = other.m_biologicalOccupant;
    m_chestBandGauges = other.m_chestBandGauges;
    m_chestBands = other.m_chestBands;
    m_dummyOccupant = other.m_dummyOccupant;
    m_instrumentation = other.m_instrumentation;
    m_injuries = other.m_injuries;
    m_restraints = other.m_restraints;
    m_ribBendings = other.m_ribBendings;
    m_test = other.m_test;
    m_photos = other.m_photos;
    m_reports = other.m_reports;
    m_videos = other.m_videos;
    return *this;
}

CBioTest::~CBioTest() = default;

void CBioTest::SetChestBandGauges(const ChestBandGaugeList& list) { ReplaceRecords(m_chestBandGauges, list, "gauge"); }
void CBioTest::AddChestBandGauge(const std::shared_ptr<bio::CChestBandGauge>& gauge) {
    AppendRecord(m_chestBandGauges, gauge, "gauge");
}
void CBioTest::SetChestBands(const ChestBandList& list) { ReplaceRecords(m_chestBands, list, "chest band"); }
void CBioTest::AddChestBand(const std::shared_ptr<bio::CChestBandOccupant>& band) {
    AppendRecord(m_chestBands, band, "chest band");
}
void CBioTest::SetInstrumentation(const InstrumentationList& list) {
    ReplaceRecords(m_instrumentation, list, "instrumentation");
}
void CBioTest::AddInstrumentation(const std::shared_ptr<bio::CInstrumentation>& channel) {
    AppendRecord(m_instrumentation, channel, "instrumentation");
}
void CBioTest::SetInjuries(const InjuryList& list) { ReplaceRecords(m_injuries, list, "injury"); }
void CBioTest::AddInjury(const std::shared_ptr<bio::COccupantInjury>& injury) {
    AppendRecord(m_injuries, injury, "injury");
}
void CBioTest::SetRestraints(const RestraintList& list) { ReplaceRecords(m_restraints, list, "restraint"); }
void CBioTest::AddRestraint(const std::shared_ptr<bio::CRestraint>& restraint) {
    AppendRecord(m_restraints, restraint, "restraint");
}
void CBioTest::SetRibBendings(const RibBendingList& list) { ReplaceRecords(m_ribBendings, list, "rib"); }
void CBioTest::AddRibBending(const std::shared_ptr<bio::CRibBending>& rib) { AppendRecord(m_ribBendings, rib, "rib"); }
void CBioTest::SetPhotos(const PhotoList& list) { ReplaceRecords(m_photos, list, "photo"); }
void CBioTest::SetReports(const ReportList& list) { ReplaceRecords(m_reports, list, "report"); }
void CBioTest::SetVideos(const VideoList& list) { ReplaceRecords(m_videos, list, "video"); }

// Const only for the pointer: the row comes back modifiable, so callers can change it even through
// a const test.
bio::CTest& CBioTest::Row() const {
    if (!m_test) throw std::logic_error("Invalid Biomechanics Test");
    return *m_test;
}

int CBioTest::GetTestNumber() const { return Row().GetNumber(); }

const std::string& CBioTest::GetTestNumberText() const { return Row().GetPaddedText(); }

void CBioTest::SetTestNumber(int number) {
    // Fetched outside the try, and a missing row throws a plain std::logic_error, which the
    // handler below does not match. That error therefore reaches the caller, while an out-of-range
    // number does not.
    auto& row = Row();
    try {
        row.Set(number);
    } catch (const std::out_of_range&) {
        // Out of range: the row keeps its number.
    }
}

// The reference points into m_instrumentation, so it must not be kept across a call that changes
// that list.
const std::shared_ptr<bio::CInstrumentation>& CBioTest::FindInstrumentationEntry(int curveNumber) const {
    for (const auto& channel : m_instrumentation)
        if (channel->GetCurno() == curveNumber) return channel;
    throw std::out_of_range(NotFound(curveNumber));
}

std::shared_ptr<bio::CInstrumentation> CBioTest::FindInstrumentation(int curveNumber) const {
    for (const auto& channel : m_instrumentation)
        if (channel->GetCurno() == curveNumber) return channel;
    // std::range_error is a std::runtime_error, while the std::out_of_range above is a
    // std::logic_error; a handler for one does not catch the other.
    throw std::range_error(NotFound(curveNumber));
}

}  // namespace tq
