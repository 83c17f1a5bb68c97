// One restraint of an occupant of a vehicle test (VEHDB.REST, EV5 RESTRAINT).
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::veh {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_VEH_RESTRAINT_FIELDS(X)                                                           \
    X(VEHNO, Vehno, INT, COL, 1, "Test Vehicle Identification Number")                       \
    X(OCCLOC, Occloc, TEXT, COL, "01", "Occupant Location")                                  \
    X(OCCLOCD, Occlocd, TEXT, COL, "", "Occupant Location Description")                      \
    X(RSTNO, Rstno, INT, COL, 1, "Restraint Number")                                         \
    X(RSTTYP, Rsttyp, TEXT, COL, "3PT", "Restraint Type")                                    \
    X(RSTTYPD, Rsttypd, TEXT, COL, "", "Restraint Type Description")                         \
    X(RSTMNT, Rstmnt, TEXT, COL, "BP", "Restraint Mount")                                    \
    X(RSTMNTD, Rstmntd, TEXT, COL, "", "Restraint Mount Description")                        \
    X(DEPLOY, Deploy, TEXT, COL, "NA", "Inflator/Belt Pre-tensioner Deployment")             \
    X(DEPLOYD, Deployd, TEXT, COL, "", "Inflator/Belt Pre-tensioner Deployment Description") \
    X(RSTCOM, Rstcom, TEXT, COL, "", "Restraint Commentary")

// Refers to its occupant by value, through VEHNO and OCCLOC, and holds no pointer to it. If an
// occupant's OCCLOC changes from "01" to "02", its restraints must be changed as well.
class CRestraint : public CSecuredRecord {
public:
    // The defaults fit a new vehicle and occupant: VEHNO 1 and OCCLOC "01". RSTNO also starts at
    // 1, so a second restraint needs its number set.
    CRestraint();
    ~CRestraint() override;

    // RSTTYP, RSTMNT and DEPLOY each have a description field that must be set along with the
    // code.
    TQ_VEH_RESTRAINT_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CRestraint>& Fields();

private:
    TQ_VEH_RESTRAINT_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::veh

#include "signal/FieldMacrosEnd.h"
