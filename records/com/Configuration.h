// One test configuration of a component (COMDB.CONF, EV5 CONFIGURATION); key VEHNO, CMPNO and CNFNO.
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::com {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_COM_CONFIGURATION_FIELDS(X)                                   \
    X(VEHNO, Vehno, INT, COL, 0, "Vehicle Number")                       \
    X(CMPNO, Cmpno, INT, COL, 0, "Component Number")                     \
    X(CNFNO, Cnfno, INT, COL, 0, "Configuration Number")                 \
    X(TSTDEV, Tstdev, TEXT, COL, "", "Test Device")                      \
    X(TSTDEVD, Tstdevd, TEXT, COL, "", "Test Device Description")        \
    X(DEVSPD, Devspd, REAL, COL, 0.0, "Test Device Speed")               \
    X(DEVCOM, Devcom, TEXT, COL, "", "Test Device Commentary")           \
    X(CONFIG, Config, TEXT, COL, "", "Test Configuration")               \
    X(CONFIGD, Configd, TEXT, COL, "", "Test Configuration Description") \
    X(CMPSPD, Cmpspd, REAL, COL, 0.0, "Component Speed")                 \
    X(CNTANG, Cntang, INT, COL, 0, "Contact Angle")                      \
    X(CNTLOC1, Cntloc1, INT, COL, 0, "Contact Location #1")              \
    X(CNTLOC2, Cntloc2, INT, COL, 0, "Contact Location #2")              \
    X(CNTCOM, Cntcom, TEXT, COL, "", "Contact Commentary")               \
    X(CNFCOM, Cnfcom, TEXT, COL, "", "Configuration Commentary")

// One way a component was tested. The key extends that of CComponent by CNFNO: vehicle 1,
// component 2 may have the configurations 1, 2, 1 and 1, 2, 2. The first two numbers therefore
// lead back to the component.
class CConfiguration : public CSecuredRecord {
public:
    // Empty fields; the component database.
    CConfiguration();
    // Defaulted in the source file; the virtual base destructor lets a base pointer delete it.
    ~CConfiguration() override;

    // The two speeds, DEVSPD and CMPSPD, are REAL, while the contact angle and both contact
    // locations are INT and hold no fractions.
    TQ_COM_CONFIGURATION_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CConfiguration>& Fields();

private:
    // All three key numbers start at 0 and have to be filled before the record identifies a
    // configuration.
    TQ_COM_CONFIGURATION_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::com

#include "signal/FieldMacrosEnd.h"
