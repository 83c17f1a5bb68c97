// The channel record of a vehicle test (VEHDB.INST, EV5 INSTRUMENTATION).
#pragma once

#include "records/Instrumentation.h"
#include "signal/FieldMacros.h"

namespace tq::veh {

#define TQ_VEH_INSTRUMENTATION_FIELDS(X)                              \
    X(VEHNO, Vehno, INT, COL, 0, "Vehicle Number")                    \
    X(SENLOC, Senloc, TEXT, COL, "01", "Sensor Location")             \
    X(SENLOCD, Senlocd, TEXT, COL, "", "Sensor Location Description")

class CInstrumentation : public tq::CInstrumentation {
public:
    // The vehicle defaults: SENTYP "AC", SENATT "HDCG", AXIS "XL", XUNITS "SEC", YUNITS "G'S",
    // DELT 0.0001, DASTAT "AM", CHSTAT "P", SENLOC "01"; the vehicle database.
    CInstrumentation();
    ~CInstrumentation() override;

    TQ_VEH_INSTRUMENTATION_FIELDS(TQ_FIELD_ACCESSORS)

    // The fields of the channel description, then VEHNO, SENLOC and SENLOCD.
    static const FieldTable<CInstrumentation>& Fields();

private:
    TQ_VEH_INSTRUMENTATION_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::veh

#include "signal/FieldMacrosEnd.h"
