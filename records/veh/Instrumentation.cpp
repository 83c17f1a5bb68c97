#include "records/veh/Instrumentation.h"

#include "records/values/Database.h"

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
    GetDatabase()->SetKind(VEHDB);
}

CInstrumentation::~CInstrumentation() = default;

const FieldTable<CInstrumentation>& CInstrumentation::Fields() {
    using Self = CInstrumentation;
    static const FieldTable<Self> table = [] {
        FieldTable<Self> t;
        AppendFields(t, tq::CInstrumentation::Fields());
        AppendFields(t, FieldTable<Self>{TQ_VEH_INSTRUMENTATION_FIELDS(TQ_FIELD_INFO)});
        return t;
    }();
    return table;
}

}  // namespace tq::veh
