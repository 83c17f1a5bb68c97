#include "records/Occupant.h"

namespace tq {

COccupant::COccupant() = default;

COccupant::~COccupant() = default;

const FieldTable<COccupant>& COccupant::Fields() {
    using Self = COccupant;
    static const FieldTable<Self> table{TQ_OCCUPANT_FIELDS(TQ_FIELD_INFO)};
    return table;
}

}  // namespace tq
