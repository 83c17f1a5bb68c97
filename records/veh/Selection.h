// One row of the list of vehicle tests that the test-selection dialog shows and filters.
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::veh {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h. The row's TSTNO is its
// test number.
#define TQ_VEH_SELECTION_FIELDS(X)                                  \
    X(TSTTYP, Tsttyp, TEXT, COL, "", "Test Type")                   \
    X(TSTTYPD, Tsttypd, TEXT, COL, "", "Test Type Description")     \
    X(IMPANG, Impang, INT, COL, 0, "Impact Angle")                  \
    X(TSTCFN, Tstcfn, TEXT, COL, "", "Test Configuration")          \
    X(CLSSPD, Clsspd, REAL, COL, 0.0, "Closing Speed")              \
    X(VEHNO, Vehno, INT, COL, 0, "Vehicle Number")                  \
    X(YEAR, Year, INT, COL, 0, "Vehicle Model Year")                \
    X(MAKED, Maked, TEXT, COL, "", "Vehicle Make Description")      \
    X(MODELD, Modeld, TEXT, COL, "", "Vehicle Model Description")   \
    X(BODY, Body, TEXT, COL, "", "Body Type")                       \
    X(VIN, Vin, TEXT, COL, "", "Vehicle Identification Number")     \
    X(VEHTWT, Vehtwt, REAL, COL, 0.0, "Vehicle Test Weight")        \
    X(CURBWT, Curbwt, REAL, COL, 0.0, "Vehicle Curb Weight")        \
    X(VEHLEN, Vehlen, INT, COL, 0, "Vehicle Length")                \
    X(VEHWID, Vehwid, INT, COL, 0, "Vehicle Width")                 \
    X(WHLBAS, Whlbas, INT, COL, 0, "Wheelbase")

class CSelection : public CRecord {
public:
    // Empty texts, zero numbers, test number 0; the vehicle database.
    CSelection();
    ~CSelection() override;

    TQ_VEH_SELECTION_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CSelection>& Fields();

private:
    TQ_VEH_SELECTION_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::veh

#include "signal/FieldMacrosEnd.h"
