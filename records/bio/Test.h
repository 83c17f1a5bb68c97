// The test row of a biomechanics test (BIODB.TEST, EV5 TEST).
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_BIO_TEST_FIELDS(X)                                            \
    X(VERNO, Verno, TEXT, COL, "", "Version Number")                     \
    X(TITLE, Title, TEXT, COL, "", "Contract or Study Title")            \
    X(TSTOBJ, Tstobj, TEXT, COL, "", "Test Objectives")                  \
    X(TSTDAT, Tstdat, DATE, COL, {}, "Test Date")                        \
    X(TSTPRF, Tstprf, TEXT, COL, "", "Test Performer")                   \
    X(TSTPRFD, Tstprfd, TEXT, COL, "", "Test Performer Description")     \
    X(CONNO, Conno, TEXT, COL, "", "Contract Number")                    \
    X(TSTREF, Tstref, TEXT, COL, "", "Test Reference Number")            \
    X(TSTCFN, Tstcfn, TEXT, COL, "", "Test Configuration")               \
    X(TSTCFND, Tstcfnd, TEXT, COL, "", "Test Configuration Description") \
    X(TEMP, Temp, INT, COL, 0, "Ambient Temperature")                    \
    X(RECTYP, Rectyp, TEXT, COL, "", "Type of Recorder")                 \
    X(RECTYPD, Rectypd, TEXT, COL, "", "Type of Recorder Description")   \
    X(LINK, Link, TEXT, COL, "", "Data Link to Recorder")                \
    X(LINKD, Linkd, TEXT, COL, "", "Data Link to Recorder Description")  \
    X(CLSSPD, Clsspd, REAL, COL, 0.0, "Closing Speed")                   \
    X(IMPANG, Impang, INT, COL, 0, "Impact Angle")                       \
    X(TOTCRV, Totcrv, INT, COL, 0, "Total Number of Curves")             \
    X(OCCTYP, Occtyp, TEXT, COL, "", "Occupant Type")                    \
    X(OCCTYPD, Occtypd, TEXT, COL, "", "Occupant Type Description")      \
    X(TSTCOM, Tstcom, TEXT, COL, "", "Test Commentary")

// The general data of one test. The list has no TSTNO row, so the test number is not among the
// columns declared here. The performer, reference, configuration, angle, speed and occupant type
// columns also occur in CSelection with the same kinds; a change of kind here should be checked
// against that list.
class CTest : public CSecuredRecord {
public:
    // Empty fields; the biomechanics database.
    CTest();
    // The base destructor is virtual, as the override proves, so a test may be owned through a
    // base pointer.
    ~CTest() override;

    // TOTCRV is an ordinary stored column: nothing in this class counts the curves, so it can
    // differ from the number of channel records at hand.
    TQ_BIO_TEST_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CTest>& Fields();

private:
    // TSTDAT starts as a value-initialised date, the numbers at zero and the texts empty.
    TQ_BIO_TEST_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
