#include "records/veh/Test.h"

namespace tq::veh {

CTest::CTest() : CSecuredRecord(VEHDB) {}

CTest::~CTest() = default;

const FieldTable<CTest>& CTest::Fields() {
    using Self = CTest;
    static const FieldTable<Self> table{TQ_VEH_TEST_FIELDS(TQ_FIELD_INFO)};
    return table;
}

}  // namespace tq::veh
