/*
 * Sets up component test rows as secured records and builds their shared field table on first use.
 */
#include "records/com/Test.h"
#include "signal/FieldMacros.h"

namespace tq::com {

CTest::CTest() : CSecuredRecord(COMDB) {}

CTest::~CTest() = default;

const FieldTable<CTest>& CTest::Fields() {
    static const auto table = TQ_FIELD_ROWS(CTest, TQ_COM_TEST_FIELDS);
    return table;
}

}  // namespace tq::com

#include "signal/FieldMacrosEnd.h"
