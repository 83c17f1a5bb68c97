#include "records/quarvdb/CodeTables.h"

namespace tq::quarvdb {

CCodes::~CCodes() = default;

const FieldTable<CCodes>& CCodes::Fields() {
    using Self = CCodes;
    static const FieldTable<Self> table{TQ_CODES_FIELDS(TQ_FIELD_INFO)};
    return table;
}

CFilterClass::~CFilterClass() = default;

const FieldTable<CFilterClass>& CFilterClass::Fields() {
    using Self = CFilterClass;
    static const FieldTable<Self> table{TQ_FILTERCLASS_FIELDS(TQ_FIELD_INFO)};
    return table;
}

CValues::~CValues() = default;

void CValues::SetMhdParameters(const MhdList& list) { m_mhd = list; }

void CValues::SetFilterClasses(const FilterClassList& list) { m_filterClasses = list; }

}  // namespace tq::quarvdb
