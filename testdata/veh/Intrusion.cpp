/*
 * Builds an intrusion record whose database value starts as VEHDB, passes security text to the
 * security value it created, and describes its fields through one table made on first use.
 */
#include "testdata/veh/Intrusion.h"

#include "testdata/values/Database.h"
#include "testdata/values/Security.h"

namespace tq::veh {

CIntrusion::CIntrusion()
    : m_database(std::make_shared<CDatabase>()), m_security(std::make_shared<CSecurity>()) {
    m_database->SetKind(VEHDB);
}

CIntrusion::~CIntrusion() = default;

void CIntrusion::SetSecurity(const std::string& text) { m_security->Set(text); }

const FieldTable<CIntrusion>& CIntrusion::Fields() {
    using Self = CIntrusion;
    static const FieldTable<Self> table{TQ_VEH_INTRUSION_FIELDS(TQ_FIELD_INFO)};
    return table;
}

}  // namespace tq::veh
