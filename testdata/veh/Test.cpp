/*
 * Builds a test record with its own VEHDB database value and security value, leaves reading
 * security text to the latter, and keeps one field table for the class.
 */
#include "testdata/veh/Test.h"

#include "testdata/values/Database.h"
#include "testdata/values/Security.h"

namespace tq::veh {

CTest::CTest()
    : m_database(std::make_shared<CDatabase>()), m_security(std::make_shared<CSecurity>()) {
    m_database->SetKind(VEHDB);
}

CTest::~CTest() = default;

void CTest::SetSecurity(const std::string& text) { m_security->Set(text); }

const FieldTable<CTest>& CTest::Fields() {
    using Self = CTest;
    static const FieldTable<Self> table{TQ_VEH_TEST_FIELDS(TQ_FIELD_INFO)};
    return table;
}

}  // namespace tq::veh
