/*
 * Supplies the field tables for code rows and filter-class rows, each built once at first use, and
 * stores the lists of a value set.
 */
#include "records/quarvdb/CodeTables.h"
#include "signal/FieldMacros.h"

namespace tq::quarvdb {

CCodes::~CCodes() = default;

const FieldTable<CCodes>& CCodes::Fields() {
    static const auto table = TQ_FIELD_ROWS(CCodes, TQ_CODES_FIELDS);
    return table;
}

CFilterClass::~CFilterClass() = default;

const FieldTable<CFilterClass>& CFilterClass::Fields() {
    static const auto table = TQ_FIELD_ROWS(CFilterClass, TQ_FILTERCLASS_FIELDS);
    return table;
}

CValues::~CValues() = default;

// The former list is dropped whole, so an empty list clears it.
void CValues::SetMhdParameters(const MhdList& list) { m_mhd = list; }

void CValues::SetFilterClasses(const FilterClassList& list) { m_filterClasses = list; }

}  // namespace tq::quarvdb

#include "signal/FieldMacrosEnd.h"
