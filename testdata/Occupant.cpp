/*
 * Gives each occupant its own database and security objects on construction, so SetSecurity can
 * use its pointer unchecked.
 */
#include "testdata/Occupant.h"

#include "testdata/values/Database.h"
#include "testdata/values/Security.h"

namespace tq {

COccupant::COccupant()
    : m_database(std::make_shared<CDatabase>()), m_security(std::make_shared<CSecurity>()) {}

COccupant::~COccupant() = default;

void COccupant::SetSecurity(const std::string& text) { m_security->Set(text); }

const FieldTable<COccupant>& COccupant::Fields() {
    using Self = COccupant;
    // Built on the first call, then shared by later ones.
    static const FieldTable<Self> table{TQ_OCCUPANT_FIELDS(TQ_FIELD_INFO)};
    return table;
}

}  // namespace tq
