/*
 * Ties the barrier record to VEHDB and builds its field table once, on the first call of Fields().
 */
#include "records/veh/Barrier.h"
#include "signal/FieldMacros.h"

namespace tq::veh {

CBarrier::CBarrier() : CSecuredRecord(VEHDB) {}

CBarrier::~CBarrier() = default;

const FieldTable<CBarrier>& CBarrier::Fields() {
    static const auto table = TQ_FIELD_ROWS(CBarrier, TQ_VEH_BARRIER_FIELDS);
    return table;
}

}  // namespace tq::veh

#include "signal/FieldMacrosEnd.h"
