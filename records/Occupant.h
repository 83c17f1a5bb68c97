// What the occupant tables of the vehicle and biomechanics tests have in common. Base of the
// vehicle occupant and of the biological and dummy occupants.
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_OCCUPANT_FIELDS(X)                                           \
    X(VEHNO, Vehno, INT, COL, 1, "Test Vehicle Identification Number")  \
    X(OCCLOC, Occloc, TEXT, COL, "", "Occupant Location")               \
    X(OCCLOCD, Occlocd, TEXT, COL, "", "Occupant Location Description") \
    X(OCCSEX, Occsex, TEXT, COL, "", "Occupant Sex")                    \
    X(OCCSEXD, Occsexd, TEXT, COL, "", "Occupant Sex Description")      \
    X(SEPOSN, Seposn, TEXT, COL, "", "Seat Position")                   \
    X(SEPOSND, Seposnd, TEXT, COL, "", "Seat Position Description")     \
    X(OCCCOM, Occcom, TEXT, COL, "", "Occupant Commentary")

class COccupant : public CSecuredRecord {
public:
    COccupant();
    ~COccupant() override;

    TQ_OCCUPANT_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<COccupant>& Fields();

private:
    TQ_OCCUPANT_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq

#include "signal/FieldMacrosEnd.h"
