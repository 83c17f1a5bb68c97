// One restraint of a biomechanics test (BIODB.REST, EV5 RESTRAINT).
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_BIO_RESTRAINT_FIELDS(X)                                                           \
    X(RSTNO, Rstno, INT, COL, 0, "Restraint Number")                                         \
    X(RSTTYP, Rsttyp, TEXT, COL, "", "Restraint Type")                                       \
    X(RSTTYPD, Rsttypd, TEXT, COL, "", "Restraint Type Description")                         \
    X(RSTMNT, Rstmnt, TEXT, COL, "", "Restraint Mount")                                      \
    X(RSTMNTD, Rstmntd, TEXT, COL, "", "Restraint Mount Description")                        \
    X(DEPLOY, Deploy, TEXT, COL, "", "Inflator/Belt Pre-tensioner Deployment")               \
    X(DEPLOYD, Deployd, TEXT, COL, "", "Inflator/Belt Pre-tensioner Deployment Description") \
    X(RSTCOM, Rstcom, TEXT, COL, "", "Restraint Commentary")

// One restraint. Type, mount and deployment are each stored as a code and a separate description,
// so code that changes RSTTYP has to consider RSTTYPD as well.
class CRestraint : public CSecuredRecord {
public:
    // Empty fields; the biomechanics database.
    CRestraint();
    // Declared here and defaulted in the source file, so giving it a body later does not change
    // this header.
    ~CRestraint() override;

    // Each row of the list yields its accessors here; FieldMacros.h must be included first, as it
    // supplies the macro.
    TQ_BIO_RESTRAINT_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CRestraint>& Fields();

private:
    // RSTNO starts at 0 and the texts start empty.
    TQ_BIO_RESTRAINT_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
