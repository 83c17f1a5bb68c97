/*
 * Ties the vehicle record to VEHDB; the long field table is built once and shared by all callers.
 */
#include "records/veh/Vehicle.h"
#include "signal/FieldMacros.h"

namespace tq::veh {

CVehicle::CVehicle() : CSecuredRecord(VEHDB) {}

CVehicle::~CVehicle() = default;

const FieldTable<CVehicle>& CVehicle::Fields() {
    static const auto table = TQ_FIELD_ROWS(CVehicle, TQ_VEH_VEHICLE_FIELDS);
    return table;
}

}  // namespace tq::veh

#include "signal/FieldMacrosEnd.h"
