/*
 * Ties a selection row to VEHDB through CRecord, not CSecuredRecord, and builds its field table on
 * first use.
 */
#include "records/veh/Selection.h"
#include "signal/FieldMacros.h"

namespace tq::veh {

CSelection::CSelection() : CRecord(VEHDB) {}

CSelection::~CSelection() = default;

const FieldTable<CSelection>& CSelection::Fields() {
    static const auto table = TQ_FIELD_ROWS(CSelection, TQ_VEH_SELECTION_FIELDS);
    return table;
}

}  // namespace tq::veh

#include "signal/FieldMacrosEnd.h"
