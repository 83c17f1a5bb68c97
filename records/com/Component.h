// One component of a component test (COMDB.COMP, EV5 COMPONENT); key VEHNO and CMPNO.
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::com {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_COM_COMPONENT_FIELDS(X)                                                     \
    X(VEHNO, Vehno, INT, COL, 0, "Vehicle Number")                                     \
    X(CMPNO, Cmpno, INT, COL, 0, "Component Number")                                   \
    X(CMPNT, Cmpnt, TEXT, COL, "", "Component Tested")                                 \
    X(CMPNTD, Cmpntd, TEXT, COL, "", "Component Tested Description")                   \
    X(CMPTYP, Cmptyp, TEXT, COL, "", "Component Type")                                 \
    X(CMPTYPD, Cmptypd, TEXT, COL, "", "Component Type Description")                   \
    X(CMPWGT, Cmpwgt, REAL, COL, 0.0, "Component Weight")                              \
    X(MODIND, Modind, TEXT, COL, "", "Component Modification Indicator")               \
    X(MODINDD, Modindd, TEXT, COL, "", "Component Modification Indicator Description") \
    X(MODDSC, Moddsc, TEXT, COL, "", "Modification Description")                       \
    X(OCCTYP, Occtyp, TEXT, COL, "", "Occupant Type")                                  \
    X(OCCTYPD, Occtypd, TEXT, COL, "", "Occupant Type Description")                    \
    X(DUMSIZ, Dumsiz, TEXT, COL, "", "Dummy Size Percentile")                          \
    X(DUMSIZD, Dumsizd, TEXT, COL, "", "Dummy Size Percentile Description")            \
    X(DUMMAN, Dumman, TEXT, COL, "", "Dummy Manufacturer")                             \
    X(CMPCOM, Cmpcom, TEXT, COL, "", "Component Commentary")

// One tested component, identified by VEHNO and CMPNO together. CMPNO alone is not enough:
// component 1 of vehicle 1 and component 1 of vehicle 2 are different records. Both parts are
// ordinary columns of the list, so they appear in the table of Fields() like the rest.
class CComponent : public CSecuredRecord {
public:
    // Empty fields; the component database.
    CComponent();
    // Makes deletion through a base pointer run the destruction of this class's own columns as
    // well.
    ~CComponent() override;

    // The key columns get the same generated accessors as the others, so changing VEHNO or CMPNO
    // on a filled record makes it stand for another component.
    TQ_COM_COMPONENT_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CComponent>& Fields();

private:
    // VEHNO starts at 0 here, not at 1 as in the occupant records, so a fresh component has the
    // key 0, 0 until both numbers are set.
    TQ_COM_COMPONENT_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::com

#include "signal/FieldMacrosEnd.h"
