// The channel record of a biomechanics test (BIODB.INST, EV5 INSTRUMENTATION).
#pragma once

#include "records/Instrumentation.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

#define TQ_BIO_INSTRUMENTATION_FIELDS(X)                              \
    X(SENLOC, Senloc, TEXT, COL, "", "Sensor Location")               \
    X(SENLOCD, Senlocd, TEXT, COL, "", "Sensor Location Description")

class CInstrumentation : public tq::CInstrumentation {
public:
    // Empty fields; the biomechanics database.
    CInstrumentation();
    ~CInstrumentation() override;

    TQ_BIO_INSTRUMENTATION_FIELDS(TQ_FIELD_ACCESSORS)

    // The fields of the channel description, then SENLOC and SENLOCD.
    static const FieldTable<CInstrumentation>& Fields();

private:
    TQ_BIO_INSTRUMENTATION_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
