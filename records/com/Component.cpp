/*
 * Places the component record in the component database and builds its column table at the first
 * call of Fields().
 */
#include "records/com/Component.h"
#include "signal/FieldMacros.h"

namespace tq::com {

CComponent::CComponent() : CSecuredRecord(COMDB) {}

CComponent::~CComponent() = default;

const FieldTable<CComponent>& CComponent::Fields() {
    static const auto table = TQ_FIELD_ROWS(CComponent, TQ_COM_COMPONENT_FIELDS);
    return table;
}

}  // namespace tq::com

#include "signal/FieldMacrosEnd.h"
