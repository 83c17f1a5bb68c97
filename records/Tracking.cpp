/*
 * Builds the tracking row's field table on first use and passes a change of kind on to the
 * record's database object.
 */
#include "records/Tracking.h"
#include "signal/FieldMacros.h"

namespace tq {

CTrack::CTrack() = default;

CTrack::~CTrack() = default;

void CTrack::SetKind(int kind) { GetDatabase()->SetKind(kind); }

const FieldTable<CTrack>& CTrack::Fields() {
    static const auto table = TQ_FIELD_ROWS(CTrack, TQ_TRACK_FIELDS);
    return table;
}

}  // namespace tq

#include "signal/FieldMacrosEnd.h"
