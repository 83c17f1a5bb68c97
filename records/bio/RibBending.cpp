/*
 * Constructs rib bending records for the biomechanics database and shares one column table, made
 * on first use, among all of them.
 */
#include "records/bio/RibBending.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

CRibBending::CRibBending() : CSecuredRecord(BIODB) {}

CRibBending::~CRibBending() = default;

const FieldTable<CRibBending>& CRibBending::Fields() {
    static const auto table = TQ_FIELD_ROWS(CRibBending, TQ_BIO_RIB_BENDING_FIELDS);
    return table;
}

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
