/*
 * Builds the table of the shared occupant fields on the first call of Fields and returns that same
 * table afterwards.
 */
#include "records/Occupant.h"
#include "signal/FieldMacros.h"

namespace tq {

COccupant::COccupant() = default;

COccupant::~COccupant() = default;

const FieldTable<COccupant>& COccupant::Fields() {
    static const auto table = TQ_FIELD_ROWS(COccupant, TQ_OCCUPANT_FIELDS);
    return table;
}

}  // namespace tq

#include "signal/FieldMacrosEnd.h"
