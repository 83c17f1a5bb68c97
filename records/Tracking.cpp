#include "records/Tracking.h"

namespace tq {

CTrack::CTrack() = default;

CTrack::~CTrack() = default;

void CTrack::SetKind(int kind) { GetDatabase()->SetKind(kind); }

const FieldTable<CTrack>& CTrack::Fields() {
    using Self = CTrack;
    static const FieldTable<Self> table{TQ_TRACK_FIELDS(TQ_FIELD_INFO)};
    return table;
}

}  // namespace tq
