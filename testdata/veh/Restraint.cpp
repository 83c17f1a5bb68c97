/*
 * Builds a restraint record that starts with a VEHDB database value and a new security value,
 * forwards security text to the latter, and exposes one field table for all instances.
 */
#include "testdata/veh/Restraint.h"

#include "testdata/values/Database.h"
#include "testdata/values/Security.h"

namespace tq::veh {

CRestraint::CRestraint()
    : m_database(std::make_shared<CDatabase>()), m_security(std::make_shared<CSecurity>()) {
    m_database->SetKind(VEHDB);
}

CRestraint::~CRestraint() = default;

void CRestraint::SetSecurity(const std::string& text) { m_security->Set(text); }

const FieldTable<CRestraint>& CRestraint::Fields() {
    using Self = CRestraint;
    static const FieldTable<Self> table{TQ_VEH_RESTRAINT_FIELDS(TQ_FIELD_INFO)};
    return table;
}

}  // namespace tq::veh
