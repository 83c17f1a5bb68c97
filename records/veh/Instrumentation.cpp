/*
 * Builds a vehicle channel by overwriting what the base constructor set, and joins the base field
 * table with the vehicle rows.
 */
#include "records/veh/Instrumentation.h"

#include "records/values/Database.h"
#include "signal/FieldMacros.h"

namespace tq::veh {

CInstrumentation::CInstrumentation() {
    SetSentyp("AC");
    SetSenatt("HDCG");
    SetAxis("XL");
    SetXunits("SEC");
    SetYunits("G'S");
    SetDelt(0.0001);
    SetDastat("AM");
    SetChstat("P");
    // The base is default-constructed here, so the database kind is set afterwards instead of
    // being passed up.
    GetDatabase()->SetKind(VEHDB);
}

CInstrumentation::~CInstrumentation() = default;

const FieldTable<CInstrumentation>& CInstrumentation::Fields() {
    static const auto table = JoinFields(tq::CInstrumentation::Fields(),
                                         TQ_FIELD_ROWS(CInstrumentation, TQ_VEH_INSTRUMENTATION_FIELDS));
    return table;
}

}  // namespace tq::veh

#include "signal/FieldMacrosEnd.h"
