/*
 * Builds rollover records at their defaults and supplies the one table through which Reset and the
 * row code reach the fields.
 */
#include "records/com/Rollover.h"
#include "signal/FieldMacros.h"

namespace tq::com {

CRollover::CRollover() : CSecuredRecord(COMDB) { Reset(); }

void CRollover::Reset() {
    // The tagged constructor does not call Reset; the default one would, and so re-enter this
    // initialization while it is still running.
    static const CRollover defaults{ResetTag{}};
    for (const auto& f : Fields()) std::visit([&](auto p) { this->*p = defaults.*p; }, f.member);
}

CRollover::CRollover(ResetTag) : CSecuredRecord(COMDB) {}

CRollover::~CRollover() = default;

const FieldTable<CRollover>& CRollover::Fields() {
    static const auto table = [] {
        auto t = TQ_FIELD_ROWS(CRollover, TQ_COM_ROLLOVER_KEYS);
        const auto more = TQ_FIELD_ROWS(CRollover, TQ_COM_ROLLOVER_FIELDS);
        t.insert(t.end(), more.begin(), more.end());
        return t;
    }();
    return table;
}

}  // namespace tq::com

#include "signal/FieldMacrosEnd.h"
