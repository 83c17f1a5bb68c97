#include "records/veh/Occupant.h"

#include "records/values/Database.h"

namespace tq::veh {

COccupant::COccupant() {
    SetOccloc("01");
    SetOccsex("M");
    SetSeposn("CN");
    GetDatabase()->SetKind(VEHDB);
}

COccupant::~COccupant() = default;

const FieldTable<COccupant>& COccupant::Fields() {
    using Self = COccupant;
    static const FieldTable<Self> table = [] {
        FieldTable<Self> t;
        AppendFields(t, tq::COccupant::Fields());
        AppendFields(t, FieldTable<Self>{TQ_VEH_OCCUPANT_FIELDS(TQ_FIELD_INFO)});
        return t;
    }();
    return table;
}

}  // namespace tq::veh
