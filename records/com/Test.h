// The test row of a component test (COMDB.TEST, EV5 TEST).
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::com {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_COM_TEST_FIELDS(X)                                        \
    X(VERNO, Verno, TEXT, COL, "", "Version Number")                 \
    X(TITLE, Title, TEXT, COL, "", "Contract or Study Title")        \
    X(TSTOBJ, Tstobj, TEXT, COL, "", "Test Objectives")              \
    X(TSTDAT, Tstdat, DATE, COL, {}, "Test Date")                    \
    X(TSTPRF, Tstprf, TEXT, COL, "", "Test Performer")               \
    X(TSTPRFD, Tstprfd, TEXT, COL, "", "Test Performer Description") \
    X(CONNO, Conno, TEXT, COL, "", "Contract Number")                \
    X(TSTREF, Tstref, TEXT, COL, "", "Test Reference Number")        \
    X(TSTTYP, Tsttyp, TEXT, COL, "", "Test Type")                    \
    X(TSTTYPD, Tsttypd, TEXT, COL, "", "Test Type Description")      \
    X(TEMP, Temp, INT, COL, 0, "Ambient Temperature")                \
    X(TOTCRV, Totcrv, INT, COL, 0, "Total Number of Curves")         \
    X(TSTCOM, Tstcom, TEXT, COL, "", "Test Commentary")

class CTest : public CSecuredRecord {
public:
    // Empty fields; the component database. TSTTYP "ROV" marks a rollover test.
    CTest();
    ~CTest() override;

    TQ_COM_TEST_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CTest>& Fields();

private:
    TQ_COM_TEST_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::com

#include "signal/FieldMacrosEnd.h"
