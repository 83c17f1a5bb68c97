/*
 * Ties the intrusion record to VEHDB; its field table is built on the first Fields() call and then
 * shared.
 */
#include "records/veh/Intrusion.h"
#include "signal/FieldMacros.h"

namespace tq::veh {

CIntrusion::CIntrusion() : CSecuredRecord(VEHDB) {}

CIntrusion::~CIntrusion() = default;

const FieldTable<CIntrusion>& CIntrusion::Fields() {
    static const auto table = TQ_FIELD_ROWS(CIntrusion, TQ_VEH_INTRUSION_FIELDS);
    return table;
}

}  // namespace tq::veh

#include "signal/FieldMacrosEnd.h"
