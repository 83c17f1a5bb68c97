/*
 * Ties the chest band record to the biomechanics database and builds its column table once, on the
 * first call of Fields().
 */
#include "records/bio/ChestBandOccupant.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

CChestBandOccupant::CChestBandOccupant() : CSecuredRecord(BIODB) {}

CChestBandOccupant::~CChestBandOccupant() = default;

const FieldTable<CChestBandOccupant>& CChestBandOccupant::Fields() {
    static const auto table = TQ_FIELD_ROWS(CChestBandOccupant, TQ_BIO_CHEST_BAND_FIELDS);
    return table;
}

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
