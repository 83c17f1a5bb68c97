/*
 * Ties each selection record to the component database and builds the shared field table once, at
 * the first call of Fields.
 */
#include "records/com/Selection.h"
#include "signal/FieldMacros.h"

namespace tq::com {

CSelection::CSelection() : CRecord(COMDB) {}

CSelection::~CSelection() = default;

const FieldTable<CSelection>& CSelection::Fields() {
    static const auto table = TQ_FIELD_ROWS(CSelection, TQ_COM_SELECTION_FIELDS);
    return table;
}

}  // namespace tq::com

#include "signal/FieldMacrosEnd.h"
