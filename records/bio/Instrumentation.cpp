/*
 * Turns the general channel description into the biomechanics one by switching its database kind
 * and appending the sensor location columns.
 */
#include "records/bio/Instrumentation.h"

#include "records/values/Database.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

CInstrumentation::CInstrumentation() { GetDatabase()->SetKind(BIODB); }

CInstrumentation::~CInstrumentation() = default;

const FieldTable<CInstrumentation>& CInstrumentation::Fields() {
    // The tq:: prefix is needed: without it the name means this class, and Fields() would call
    // itself while its static table is being initialised.
    static const auto table = JoinFields(tq::CInstrumentation::Fields(),
                                         TQ_FIELD_ROWS(CInstrumentation, TQ_BIO_INSTRUMENTATION_FIELDS));
    return table;
}

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
