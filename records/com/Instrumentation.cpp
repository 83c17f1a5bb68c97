/*
 * Adapts the general channel description to component tests: it switches the database kind and
 * appends the vehicle, component and configuration numbers.
 */
#include "records/com/Instrumentation.h"

#include "records/values/Database.h"
#include "signal/FieldMacros.h"

namespace tq::com {

CInstrumentation::CInstrumentation() { GetDatabase()->SetKind(COMDB); }

CInstrumentation::~CInstrumentation() = default;

const FieldTable<CInstrumentation>& CInstrumentation::Fields() {
    // The base rows come first. The tq:: prefix selects the base table; the bare class name would
    // make this function call itself during initialisation.
    static const auto table = JoinFields(tq::CInstrumentation::Fields(),
                                         TQ_FIELD_ROWS(CInstrumentation, TQ_COM_INSTRUMENTATION_FIELDS));
    return table;
}

}  // namespace tq::com

#include "signal/FieldMacrosEnd.h"
