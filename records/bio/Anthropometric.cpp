/*
 * Starts the record in the biomechanics database with a security object of its own, and builds its
 * field table once, on first use.
 */
#include "records/bio/Anthropometric.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

CAnthropometric::CAnthropometric() : CSecuredRecord(BIODB) {}

CAnthropometric::~CAnthropometric() = default;

const FieldTable<CAnthropometric>& CAnthropometric::Fields() {
    static const auto table = TQ_FIELD_ROWS(CAnthropometric, TQ_BIO_ANTHROPOMETRIC_FIELDS);
    return table;
}

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
