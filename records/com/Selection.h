// One row of the list of component tests that the test-selection dialog shows and filters.
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::com {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h. The row's TSTNO is its
// test number.
#define TQ_COM_SELECTION_FIELDS(X)                                     \
    X(TSTPRF, Tstprf, TEXT, COL, "", "Test Performer")                 \
    X(TSTPRFD, Tstprfd, TEXT, COL, "", "Test Performer Description")   \
    X(TSTTYP, Tsttyp, TEXT, COL, "", "Test Type")                      \
    X(TSTTYPD, Tsttypd, TEXT, COL, "", "Test Type Description")        \
    X(TSTREF, Tstref, TEXT, COL, "", "Test Reference Number")

class CSelection : public CRecord {
public:
    // Empty texts, test number 0; the component database.
    CSelection();
    ~CSelection() override;

    TQ_COM_SELECTION_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CSelection>& Fields();

private:
    TQ_COM_SELECTION_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::com

#include "signal/FieldMacrosEnd.h"
