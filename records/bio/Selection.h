// One row of the list of biomechanics tests that the test-selection dialog shows and filters.
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h. The row's TSTNO is its
// test number.
#define TQ_BIO_SELECTION_FIELDS(X)                                        \
    X(TSTPRF, Tstprf, TEXT, COL, "", "Test Performer")                    \
    X(TSTPRFD, Tstprfd, TEXT, COL, "", "Test Performer Description")      \
    X(TSTREF, Tstref, TEXT, COL, "", "Test Reference Number")             \
    X(IMPANG, Impang, INT, COL, 0, "Impact Angle")                        \
    X(CLSSPD, Clsspd, REAL, COL, 0.0, "Closing Speed")                    \
    X(OCCTYP, Occtyp, TEXT, COL, "", "Occupant Type")                     \
    X(OCCTYPD, Occtypd, TEXT, COL, "", "Occupant Type Description")       \
    X(TSTCFN, Tstcfn, TEXT, COL, "", "Test Configuration")                \
    X(TSTCFND, Tstcfnd, TEXT, COL, "", "Test Configuration Description")  \
    X(OCCSEX, Occsex, TEXT, COL, "", "Occupant Sex")                      \
    X(OCCSEXD, Occsexd, TEXT, COL, "", "Occupant Sex Description")        \
    X(OCCAGE, Occage, INT, COL, 0, "Occupant Age")                        \
    X(OCCWT, Occwt, INT, COL, 0, "Occupant Weight")                       \
    X(DUMSIZ, Dumsiz, TEXT, COL, "", "Dummy Size Percentile")             \
    X(DUMSIZD, Dumsizd, TEXT, COL, "", "Dummy Size Percentile Description")

class CSelection : public CRecord {
public:
    // A biological occupant, empty texts, zero numbers, test number 0; the biomechanics database.
    CSelection();
    ~CSelection() override;

    // True: a biological occupant (OCCAGE and OCCWT apply); false: a dummy (DUMSIZ, DUMSIZD).
    bool IsBiological() const { return m_biological; }
    void SetBiological(bool biological) { m_biological = biological; }

    TQ_BIO_SELECTION_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CSelection>& Fields();

private:
    bool m_biological = true;
    TQ_BIO_SELECTION_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
