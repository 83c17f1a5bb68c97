/*
 * Ties the restraint record to VEHDB and makes its field table on first use, kept until the
 * program ends.
 */
#include "records/veh/Restraint.h"
#include "signal/FieldMacros.h"

namespace tq::veh {

CRestraint::CRestraint() : CSecuredRecord(VEHDB) {}

CRestraint::~CRestraint() = default;

const FieldTable<CRestraint>& CRestraint::Fields() {
    static const auto table = TQ_FIELD_ROWS(CRestraint, TQ_VEH_RESTRAINT_FIELDS);
    return table;
}

}  // namespace tq::veh

#include "signal/FieldMacrosEnd.h"
