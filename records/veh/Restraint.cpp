#include "records/veh/Restraint.h"

namespace tq::veh {

CRestraint::CRestraint() : CSecuredRecord(VEHDB) {}

CRestraint::~CRestraint() = default;

const FieldTable<CRestraint>& CRestraint::Fields() {
    using Self = CRestraint;
    static const FieldTable<Self> table{TQ_VEH_RESTRAINT_FIELDS(TQ_FIELD_INFO)};
    return table;
}

}  // namespace tq::veh
