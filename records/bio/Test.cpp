/*
 * Connects the test row to the biomechanics database and provides its column table, built once on
 * demand.
 */
#include "records/bio/Test.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

CTest::CTest() : CSecuredRecord(BIODB) {}

CTest::~CTest() = default;

const FieldTable<CTest>& CTest::Fields() {
    static const auto table = TQ_FIELD_ROWS(CTest, TQ_BIO_TEST_FIELDS);
    return table;
}

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
