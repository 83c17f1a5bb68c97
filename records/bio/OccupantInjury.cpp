/*
 * Sets up an injury record for the biomechanics database; Fields() builds the column table once
 * and then returns the same one.
 */
#include "records/bio/OccupantInjury.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

COccupantInjury::COccupantInjury() : CSecuredRecord(BIODB) {}

COccupantInjury::~COccupantInjury() = default;

const FieldTable<COccupantInjury>& COccupantInjury::Fields() {
    static const auto table = TQ_FIELD_ROWS(COccupantInjury, TQ_BIO_OCCUPANT_INJURY_FIELDS);
    return table;
}

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
