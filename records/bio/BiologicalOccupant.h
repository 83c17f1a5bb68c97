// A biological occupant (human subject) of a biomechanics test (BIODB.BOCC, EV5 BIO OCCUPANT).
#pragma once

#include "records/Occupant.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_BIO_BIOLOGICAL_OCCUPANT_FIELDS(X)                                      \
    X(OCCAGE, Occage, INT, COL, 0, "Occupant Age")                                \
    X(OCCWT, Occwt, INT, COL, 0, "Occupant Weight")                               \
    X(BCOMPWT, Bcompwt, INT, COL, 0, "Biological Component Mass")                 \
    X(FRCTRB, Frctrb, INT, COL, 0, "Number of Fractured Ribs")                    \
    X(RBFRCT, Rbfrct, INT, COL, 0, "Number of Rib Fractures")                     \
    X(OCCREF, Occref, TEXT, COL, "", "Occupant Reference Number")                 \
    X(NOTEST, Notest, INT, COL, 0, "Number of Tests")                             \
    X(DTEDTH, Dtedth, DATE, COL, {}, "Occupant Date of Death")                    \
    X(CSEDTH, Csedth, TEXT, COL, "", "Occupant Cause of Death")                   \
    X(CADAPP, Cadapp, TEXT, COL, "", "Occupant Appearance")                       \
    X(BEDCON, Bedcon, INT, COL, 0, "Length of Bed Confinement")                   \
    X(CADAN, Cadan, TEXT, COL, "", "Occupant Anomaly")                            \
    X(AORPRE, Aorpre, TEXT, COL, "", "Presence of Cardiovascular Pressurization") \
    X(CERPRE, Cerpre, TEXT, COL, "", "Presence of Head Pressurization")           \
    X(PULPRE, Pulpre, TEXT, COL, "", "Presence of Pulmonary Pressurization")      \
    X(BMC, Bmc, REAL, COL, 0.0, "Bone Mineral Content")                           \
    X(BMCLOC, Bmcloc, TEXT, COL, "", "BMC Measurement Location")                  \
    X(BMCUNITS, Bmcunits, TEXT, COL, "", "BMC Measurement Units")                 \
    X(BMCMETHOD, Bmcmethod, TEXT, COL, "", "BMC Measurement Method")              \
    X(BMCCOM, Bmccom, TEXT, COL, "", "BMC Commentary")

class CBiologicalOccupant : public tq::COccupant {
public:
    // The occupant defaults (VEHNO 1), every other field empty; the biomechanics database. The occupant
    // part carries BOCCLOC, BOCCLOCD, BOCCSEX, BOCCSEXD, BSEPOSN, BSEPOSND and BOCCOM.
    CBiologicalOccupant();
    ~CBiologicalOccupant() override;

    TQ_BIO_BIOLOGICAL_OCCUPANT_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CBiologicalOccupant>& Fields();

private:
    TQ_BIO_BIOLOGICAL_OCCUPANT_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
