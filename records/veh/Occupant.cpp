/*
 * Adds vehicle defaults and dummy fields to the general occupant record.
 */
#include "records/veh/Occupant.h"

#include "records/values/Database.h"
#include "signal/FieldMacros.h"

namespace tq::veh {

COccupant::COccupant() {
    SetOccloc("01");
    SetOccsex("M");
    SetSeposn("CN");
    // Set in the body because the base is default-constructed and gets no database kind passed to
    // it.
    GetDatabase()->SetKind(VEHDB);
}

COccupant::~COccupant() = default;

const FieldTable<COccupant>& COccupant::Fields() {
    static const auto table = JoinFields(tq::COccupant::Fields(),
                                         TQ_FIELD_ROWS(COccupant, TQ_VEH_OCCUPANT_FIELDS));
    return table;
}

}  // namespace tq::veh

#include "signal/FieldMacrosEnd.h"
