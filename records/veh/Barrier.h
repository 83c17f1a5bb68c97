// The barrier of a vehicle test (VEHDB.BAR, EV5 BARRIER).
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::veh {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_VEH_BARRIER_FIELDS(X)                                                  \
    X(BARRIG, Barrig, TEXT, COL, "R", "Rigid or Deformable Barrier")              \
    X(BARRIGD, Barrigd, TEXT, COL, "", "Rigid or Deformable Barrier Description") \
    X(BARSHP, Barshp, TEXT, COL, "FLB", "Barrier Shape")                          \
    X(BARSHPD, Barshpd, TEXT, COL, "", "Barrier Shape Description")               \
    X(BARANG, Barang, INT, COL, 0, "Angle of Fixed Barrier")                      \
    X(BARDIA, Bardia, INT, COL, 0, "Diameter of Pole Barrier")                    \
    X(BARCOM, Barcom, TEXT, COL, "", "Barrier Commentary")

class CBarrier : public CSecuredRecord {
public:
    // Assigns no field itself; the starting values, such as BARRIG "R" and BARSHP "FLB", come from
    // the list.
    CBarrier();
    ~CBarrier() override;

    // BARRIG and BARRIGD are separate fields, as are BARSHP and BARSHPD, so a change of the code
    // needs a matching change of its description.
    TQ_VEH_BARRIER_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CBarrier>& Fields();

private:
    // The same list makes the members, so a new row gets its storage here without further edits.
    TQ_VEH_BARRIER_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::veh

#include "signal/FieldMacrosEnd.h"
