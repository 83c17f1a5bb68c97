/*
 * Supplies the restraint record's biomechanics database and its column table, which is built on
 * the first request and then reused.
 */
#include "records/bio/Restraint.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

CRestraint::CRestraint() : CSecuredRecord(BIODB) {}

CRestraint::~CRestraint() = default;

const FieldTable<CRestraint>& CRestraint::Fields() {
    static const auto table = TQ_FIELD_ROWS(CRestraint, TQ_BIO_RESTRAINT_FIELDS);
    return table;
}

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
