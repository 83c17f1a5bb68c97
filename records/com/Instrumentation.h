// The channel record of a component test (COMDB.INST, EV5 INSTRUMENTATION).
#pragma once

#include "records/Instrumentation.h"
#include "signal/FieldMacros.h"

namespace tq::com {

#define TQ_COM_INSTRUMENTATION_FIELDS(X)                                \
    X(VEHNO, Vehno, INT, COL, 0, "Test Vehicle Identification Number") \
    X(CMPNO, Cmpno, INT, COL, 0, "Component Number")                   \
    X(CNFNO, Cnfno, INT, COL, 0, "Configuration Number")

class CInstrumentation : public tq::CInstrumentation {
public:
    // The empty defaults of the channel description; the component database.
    CInstrumentation();
    ~CInstrumentation() override;

    TQ_COM_INSTRUMENTATION_FIELDS(TQ_FIELD_ACCESSORS)

    // The fields of the channel description, then VEHNO, CMPNO and CNFNO.
    static const FieldTable<CInstrumentation>& Fields();

private:
    TQ_COM_INSTRUMENTATION_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::com

#include "signal/FieldMacrosEnd.h"
