/*
 * Sets up component vehicle records and joins two field lists into one table, so that columns
 * without accessors are reached the same way as the others.
 */
#include "records/com/Vehicle.h"
#include "signal/FieldMacros.h"

namespace tq::com {

CVehicle::CVehicle() : CRecord(COMDB) {}

CVehicle::~CVehicle() = default;

const FieldTable<CVehicle>& CVehicle::Fields() {
    static const auto table = [] {
        auto t = TQ_FIELD_ROWS(CVehicle, TQ_COM_VEHICLE_MORE_FIELDS);
        const auto more = TQ_FIELD_ROWS(CVehicle, TQ_COM_VEHICLE_FIELDS);
        t.insert(t.end(), more.begin(), more.end());
        return t;
    }();
    return table;
}

}  // namespace tq::com

#include "signal/FieldMacrosEnd.h"
