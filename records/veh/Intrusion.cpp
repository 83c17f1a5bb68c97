#include "records/veh/Intrusion.h"

namespace tq::veh {

CIntrusion::CIntrusion() : CSecuredRecord(VEHDB) {}

CIntrusion::~CIntrusion() = default;

const FieldTable<CIntrusion>& CIntrusion::Fields() {
    using Self = CIntrusion;
    static const FieldTable<Self> table{TQ_VEH_INTRUSION_FIELDS(TQ_FIELD_INFO)};
    return table;
}

}  // namespace tq::veh
