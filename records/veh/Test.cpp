/*
 * Ties the test row to VEHDB and builds its field table once, on the first Fields() call.
 */
#include "records/veh/Test.h"
#include "signal/FieldMacros.h"

namespace tq::veh {

CTest::CTest() : CSecuredRecord(VEHDB) {}

CTest::~CTest() = default;

const FieldTable<CTest>& CTest::Fields() {
    static const auto table = TQ_FIELD_ROWS(CTest, TQ_VEH_TEST_FIELDS);
    return table;
}

}  // namespace tq::veh

#include "signal/FieldMacrosEnd.h"
