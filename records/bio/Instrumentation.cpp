#include "records/bio/Instrumentation.h"

#include "records/values/Database.h"

namespace tq::bio {

CInstrumentation::CInstrumentation() { GetDatabase()->SetKind(BIODB); }

CInstrumentation::~CInstrumentation() = default;

const FieldTable<CInstrumentation>& CInstrumentation::Fields() {
    using Self = CInstrumentation;
    static const FieldTable<Self> table = [] {
        FieldTable<Self> t;
        AppendFields(t, tq::CInstrumentation::Fields());
        AppendFields(t, FieldTable<Self>{TQ_BIO_INSTRUMENTATION_FIELDS(TQ_FIELD_INFO)});
        return t;
    }();
    return table;
}

}  // namespace tq::bio
