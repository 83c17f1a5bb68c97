// The test row of a vehicle test (VEHDB.TEST, EV5 TEST).
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::veh {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h. The two counts have no
// column; the vehicle test keeps them and TOTCRV equal to the lengths of its lists.
#define TQ_VEH_TEST_FIELDS(X)                                              \
    X(VERNO, Verno, TEXT, COL, "V5", "Version Number")                     \
    X(TITLE, Title, TEXT, COL, "", "Contract Title")                       \
    X(TSTOBJ, Tstobj, TEXT, COL, "", "Test Objectives")                    \
    X(TSTDAT, Tstdat, DATE, COL, {}, "Test Date")                          \
    X(TSTPRF, Tstprf, TEXT, COL, "OTH", "Test Performer")                  \
    X(TSTPRFD, Tstprfd, TEXT, COL, "", "Test Performer Description")       \
    X(CONNO, Conno, TEXT, COL, "", "Contract Number")                      \
    X(TSTREF, Tstref, TEXT, COL, "", "Test Reference Number")              \
    X(TSTTYP, Tsttyp, TEXT, COL, "DEV", "Test Type")                       \
    X(TSTTYPD, Tsttypd, TEXT, COL, "", "Test Type Description")            \
    X(TSTCFN, Tstcfn, TEXT, COL, "VTB", "Test Configuration")              \
    X(TSTCFND, Tstcfnd, TEXT, COL, "", "Test Configuration Description")   \
    X(TKSURF, Tksurf, TEXT, COL, "UNK", "Test Track Surface")              \
    X(TKSURFD, Tksurfd, TEXT, COL, "", "Test Track Surface Description")   \
    X(TKCOND, Tkcond, TEXT, COL, "UNK", "Test Track Condition")            \
    X(TKCONDD, Tkcondd, TEXT, COL, "", "Test Track Condition Description") \
    X(TEMP, Temp, INT, COL, 0, "Ambient Temperature")                      \
    X(RECTYP, Rectyp, TEXT, COL, "DDA", "Type of Recorder")                \
    X(RECTYPD, Rectypd, TEXT, COL, "", "Type of Recorder Description")     \
    X(LINK, Link, TEXT, COL, "UMB", "Data Link to Recorder")               \
    X(LINKD, Linkd, TEXT, COL, "", "Data Link to Recorder Description")    \
    X(CLSSPD, Clsspd, REAL, COL, 0.0, "Closing Speed")                     \
    X(IMPANG, Impang, INT, COL, 0, "Impact Angle")                         \
    X(OFFSET, Offset, INT, COL, 0, "Offset Distance")                      \
    X(IMPPNT, Imppnt, INT, COL, 0, "Side Impact Point")                    \
    X(MEASUR, Measur, TEXT, COL, "MET", "Measured")                        \
    X(MEASURD, Measurd, TEXT, COL, "", "Measured Description")             \
    X(TOTCRV, Totcrv, INT, COL, 0, "Total Number of Curves")               \
    X(VEHICLECOUNT, VehicleCount, INT, NOCOL, 0, "Number of Vehicles")     \
    X(OCCUPANTCOUNT, OccupantCount, INT, NOCOL, 0, "Number of Occupants")  \
    X(TSTCOM, Tstcom, TEXT, COL, "", "Test Commentary")

// Holds the values of the test as a whole. VEHICLECOUNT, OCCUPANTCOUNT and TOTCRV are plain
// numbers here, with no list behind them in this class; setting one adds or removes nothing, so
// code that changes a list must bring its count up to date.
class CTest : public CSecuredRecord {
public:
    // The starting codes come from the list, for example VERNO "V5", TSTTYP "DEV" and TSTCFN
    // "VTB"; their descriptions start empty and have to be filled separately.
    CTest();
    // Virtual through the base, so deleting by a CSecuredRecord pointer frees the texts too.
    ~CTest() override;

    // TOTCRV is marked COL but the vehicle and occupant counts NOCOL, so the three are not
    // interchangeable when a row of the list is copied for a new count.
    TQ_VEH_TEST_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CTest>& Fields();

private:
    // TSTDAT starts from an empty initializer. A default with a comma inside braces would not work
    // in this list, since the preprocessor splits macro arguments at that comma.
    TQ_VEH_TEST_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::veh

#include "signal/FieldMacrosEnd.h"
