#include "records/veh/Barrier.h"

namespace tq::veh {

CBarrier::CBarrier() : CSecuredRecord(VEHDB) {}

CBarrier::~CBarrier() = default;

const FieldTable<CBarrier>& CBarrier::Fields() {
    using Self = CBarrier;
    static const FieldTable<Self> table{TQ_VEH_BARRIER_FIELDS(TQ_FIELD_INFO)};
    return table;
}

}  // namespace tq::veh
