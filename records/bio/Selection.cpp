/*
 * Sets up selection rows on plain CRecord rather than CSecuredRecord. The biological flag is a
 * separate member and has no row in the table of Fields().
 */
#include "records/bio/Selection.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

CSelection::CSelection() : CRecord(BIODB) {}

CSelection::~CSelection() = default;

const FieldTable<CSelection>& CSelection::Fields() {
    static const auto table = TQ_FIELD_ROWS(CSelection, TQ_BIO_SELECTION_FIELDS);
    return table;
}

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
