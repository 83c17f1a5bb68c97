/*
 * Gives each track record its own database value, forwards kind changes to it, and serves one
 * shared table describing its fields.
 */
#include "testdata/Tracking.h"

#include "testdata/values/Database.h"

namespace tq {

CTrack::CTrack() : m_database(std::make_shared<CDatabase>()) {}

CTrack::~CTrack() = default;

void CTrack::SetKind(int kind) { m_database->SetKind(kind); }

const FieldTable<CTrack>& CTrack::Fields() {
    using Self = CTrack;
    static const FieldTable<Self> table{TQ_TRACK_FIELDS(TQ_FIELD_INFO)};
    return table;
}

}  // namespace tq
