/*
 * Builds a barrier record around its own database and security values, fixes the kind to VEHDB at
 * construction, hands security text on, and shares one static field table.
 */
#include "testdata/veh/Barrier.h"

#include "testdata/values/Database.h"
#include "testdata/values/Security.h"

namespace tq::veh {

CBarrier::CBarrier()
    : m_database(std::make_shared<CDatabase>()), m_security(std::make_shared<CSecurity>()) {
    m_database->SetKind(VEHDB);
}

CBarrier::~CBarrier() = default;

void CBarrier::SetSecurity(const std::string& text) { m_security->Set(text); }

const FieldTable<CBarrier>& CBarrier::Fields() {
    using Self = CBarrier;
    static const FieldTable<Self> table{TQ_VEH_BARRIER_FIELDS(TQ_FIELD_INFO)};
    return table;
}

}  // namespace tq::veh
