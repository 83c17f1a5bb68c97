/*
 * Builds a vehicle record that creates its database and security values itself, marks the first as
 * VEHDB, delegates security text to the second, and shares one static field table.
 */
#include "testdata/veh/Vehicle.h"

#include "testdata/values/Database.h"
#include "testdata/values/Security.h"

namespace tq::veh {

CVehicle::CVehicle()
    : m_database(std::make_shared<CDatabase>()), m_security(std::make_shared<CSecurity>()) {
    m_database->SetKind(VEHDB);
}

CVehicle::~CVehicle() = default;

void CVehicle::SetSecurity(const std::string& text) { m_security->Set(text); }

const FieldTable<CVehicle>& CVehicle::Fields() {
    using Self = CVehicle;
    static const FieldTable<Self> table{TQ_VEH_VEHICLE_FIELDS(TQ_FIELD_INFO)};
    return table;
}

}  // namespace tq::veh
