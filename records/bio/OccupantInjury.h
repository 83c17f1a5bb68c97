// One injury of the occupant of a biomechanics test (BIODB.OCCI, EV5 OCCUPANT INJURY).
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_BIO_OCCUPANT_INJURY_FIELDS(X)                                 \
    X(INJNO, Injno, INT, COL, 0, "Injury Number")                        \
    X(BODYRG, Bodyrg, TEXT, COL, "", "Body Region")                      \
    X(BODYRGD, Bodyrgd, TEXT, COL, "", "Body Region Description")        \
    X(ASPECT, Aspect, TEXT, COL, "", "Body Aspect")                      \
    X(ASPECTD, Aspectd, TEXT, COL, "", "Body Aspect Description")        \
    X(LESION, Lesion, TEXT, COL, "", "Injury")                           \
    X(LESIOND, Lesiond, TEXT, COL, "", "Injury Description")             \
    X(SYSORG, Sysorg, TEXT, COL, "", "Injured Organ")                    \
    X(SYSORGD, Sysorgd, TEXT, COL, "", "Injured Organ Description")      \
    X(AIS, Ais, TEXT, COL, "", "Abbreviated Injury Scale")               \
    X(AISD, Aisd, TEXT, COL, "", "Abbreviated Injury Scale Description") \
    X(AIS90, Ais90, REAL, COL, 0.0, "AIS90 Injury Code")                 \
    X(INJCOM, Injcom, TEXT, COL, "", "Injury Commentary")

// One injury, with a code and a description for region, aspect, lesion, organ and AIS. Each half
// of such a pair, for example BODYRG and BODYRGD, is a column of its own, and nothing in the list
// derives one from the other.
class COccupantInjury : public CSecuredRecord {
public:
    // Empty fields; the biomechanics database.
    COccupantInjury();
    // Virtual through the base, so an injury can be deleted by a pointer to CSecuredRecord.
    ~COccupantInjury() override;

    // AIS is TEXT but AIS90 is REAL, so the two cannot be handled or compared alike.
    TQ_BIO_OCCUPANT_INJURY_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<COccupantInjury>& Fields();

private:
    // Text columns start empty and INJNO at 0 until they are filled.
    TQ_BIO_OCCUPANT_INJURY_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
