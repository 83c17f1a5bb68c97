// One intrusion point of a vehicle (VEHDB.INTRUSION, one row of the IP5 file).
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::veh {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_VEH_INTRUSION_FIELDS(X)                                            \
    X(VEHNO, Vehno, INT, COL, 0, "Test Vehicle Identification Number")        \
    X(IPNO, Ipno, INT, COL, 0, "Intrusion Point Number")                      \
    X(IPLOC, Iploc, TEXT, COL, "", "Intrusion Point Location")                \
    X(IPLOCD, Iplocd, TEXT, COL, "", "Intrusion Point Location Description")  \
    X(IPCOM, Ipcom, TEXT, COL, "", "Intrusion Point Component")               \
    X(IPCOMD, Ipcomd, TEXT, COL, "", "Intrusion Point Component Description") \
    X(BIX, Bix, REAL, COL, 0.0, "Before Intrusion X Axis")                    \
    X(BIY, Biy, REAL, COL, 0.0, "Before Intrusion Y Axis")                    \
    X(BIZ, Biz, REAL, COL, 0.0, "Before Intrusion Z Axis")                    \
    X(AIX, Aix, REAL, COL, 0.0, "After Intrusion X Axis")                     \
    X(AIY, Aiy, REAL, COL, 0.0, "After Intrusion Y Axis")                     \
    X(AIZ, Aiz, REAL, COL, 0.0, "After Intrusion Z Axis")                     \
    X(TSTREF, Tstref, TEXT, COL, "", "Test Reference")

// Holds where a point lay before and after the test as two sets of coordinates. The shift is not
// stored: with BIX 100.0 and AIX 85.0 a caller has to subtract to get 15.0.
class CIntrusion : public CSecuredRecord {
public:
    // VEHNO and IPNO start at 0, while a new CVehicle has VEHNO 1, so both numbers must be set
    // before the point matches a vehicle.
    CIntrusion();
    ~CIntrusion() override;

    // The accessors come from the same list as the members and table rows, which keeps the three
    // in step.
    TQ_VEH_INTRUSION_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CIntrusion>& Fields();

private:
    TQ_VEH_INTRUSION_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::veh

#include "signal/FieldMacrosEnd.h"
