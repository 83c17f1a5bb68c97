// One rib bending measurement of a biomechanics test (BIODB.RIB, EV5 RIB).
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_BIO_RIB_BENDING_FIELDS(X)                                      \
    X(RIBNO, Ribno, INT, COL, 0, "Rib Number")                            \
    X(RIBLOC, Ribloc, TEXT, COL, "", "Rib Location")                      \
    X(RIBLOCD, Riblocd, TEXT, COL, "", "Rib Location Description")        \
    X(RIBIN, Ribin, INT, COL, 0, "Moment of Inertia for Rib")             \
    X(NADIS, Nadis, INT, COL, 0, "Neutral Axis Distance of the Rib")      \
    X(SPLEN, Splen, INT, COL, 0, "Rib Length of Span")                    \
    X(DEFL, Defl, INT, COL, 0, "Deflection of the Rib")                   \
    X(LOAD, Load, INT, COL, 0, "Load on the Rib")                         \
    X(BRKLD, Brkld, INT, COL, 0, "Breakload for the Rib")                 \
    X(ARMAR, Armar, INT, COL, 0, "Area of Bone Marrow of Rib Segment")    \
    X(RAREA, Rarea, INT, COL, 0, "Total Cross-sectional Area of the Rib")

// One measured rib. Apart from the location and its description, the columns are INT, so a
// fraction such as 2.5 cannot be kept in DEFL or LOAD; a finer value would need the kind REAL in
// the list.
class CRibBending : public CSecuredRecord {
public:
    // Empty fields; the biomechanics database.
    CRibBending();
    // Overrides the virtual base destructor, so deletion through the base type reaches this class.
    ~CRibBending() override;

    // LOAD and BRKLD are separate columns; neither is computed from the other.
    TQ_BIO_RIB_BENDING_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CRibBending>& Fields();

private:
    // The numbers start at 0, so an unfilled measurement looks the same as a measured zero.
    TQ_BIO_RIB_BENDING_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
