/*
 * Builds the field table once from the X-macro list and copies headers by walking it, so a field
 * added to the list is copied too.
 */
#include "signal/UDSFields.h"

namespace tq {

void CUDSFields::Assign(const std::shared_ptr<CUDSFields>& other) {
    if (other) Assign(*other);
}

void CUDSFields::Assign(const CUDSFields& other) {
    if (&other == this) return;
    for (const auto& f : Fields()) {
        if (const auto p = f.As<double>())
            this->*p = HoldsFloats() ? static_cast<double>(NarrowToFloat(other.*p)) : other.*p;
        else
            std::visit([&](auto q) { this->*q = other.*q; }, f.member);
    }
    // The label has no row in the table, so the loop above cannot reach it.
    m_CurveHeaderLabel = other.m_CurveHeaderLabel;
}

const std::array<UdsFieldInfo, CUDSFields::kFieldCount>& CUDSFields::Fields() {
#define TQ_UDS_INFO(rec, CODE, Stem, KIND, width, offset, def) \
    UdsFieldInfo{{#CODE, #Stem, &CUDSFields::m_##CODE}, rec, 0, width, offset},
    static const std::array<UdsFieldInfo, kFieldCount> table = [] {
        std::array<UdsFieldInfo, kFieldCount> t{{TQ_UDS_FIELDS(TQ_UDS_INFO)}};
        int record = 0, index = 0;
        for (auto& f : t) {
            // Numbering restarts when the record changes, which needs the rows grouped by record:
            // Vehicle2Number follows AIS and gets index 0.
            if (f.record != record) {
                record = f.record;
                index = 0;
            }
            f.index = index++;
        }
        return t;
    }();
#undef TQ_UDS_INFO
    return table;
}

}  // namespace tq
