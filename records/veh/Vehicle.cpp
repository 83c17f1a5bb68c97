#include "records/veh/Vehicle.h"

namespace tq::veh {

CVehicle::CVehicle() : CSecuredRecord(VEHDB) {}

CVehicle::~CVehicle() = default;

const FieldTable<CVehicle>& CVehicle::Fields() {
    using Self = CVehicle;
    static const FieldTable<Self> table{TQ_VEH_VEHICLE_FIELDS(TQ_FIELD_INFO)};
    return table;
}

}  // namespace tq::veh
