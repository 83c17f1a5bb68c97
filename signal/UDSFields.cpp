#include "signal/UDSFields.h"

namespace tq {

void CUDSFields::Assign(const std::shared_ptr<CUDSFields>& other) {
    if (other) Assign(*other);
}

void CUDSFields::Assign(const CUDSFields& other) {
    if (&other == this) return;
#define TQ_UDS_COPY(rec, CODE, Stem, KIND, width, offset, def) m_##CODE = other.m_##CODE;
    TQ_UDS_FIELDS(TQ_UDS_COPY)
#undef TQ_UDS_COPY
    m_CurveHeaderLabel = other.m_CurveHeaderLabel;
}

namespace {
constexpr UdsFieldKind KindOf(const char* kind) {
    return kind[0] == 'T' ? UdsFieldKind::Text : kind[0] == 'I' ? UdsFieldKind::Int : UdsFieldKind::Float;
}
}  // namespace

const std::array<UdsFieldInfo, CUDSFields::kFieldCount>& CUDSFields::Fields() {
#define TQ_UDS_MEMBER_TEXT(CODE) &CUDSFields::m_##CODE, nullptr, nullptr
#define TQ_UDS_MEMBER_INT(CODE) nullptr, &CUDSFields::m_##CODE, nullptr
#define TQ_UDS_MEMBER_FLOAT(CODE) nullptr, nullptr, &CUDSFields::m_##CODE
#define TQ_UDS_INFO(rec, CODE, Stem, KIND, width, offset, def) \
    UdsFieldInfo{rec, 0, #CODE, KindOf(#KIND), width, offset, TQ_UDS_MEMBER_##KIND(CODE)},
    static const std::array<UdsFieldInfo, kFieldCount> table = [] {
        std::array<UdsFieldInfo, kFieldCount> t{{TQ_UDS_FIELDS(TQ_UDS_INFO)}};
        int record = 0, index = 0;
        for (auto& f : t) {
            if (f.record != record) {
                record = f.record;
                index = 0;
            }
            f.index = index++;
        }
        return t;
    }();
#undef TQ_UDS_INFO
#undef TQ_UDS_MEMBER_TEXT
#undef TQ_UDS_MEMBER_INT
#undef TQ_UDS_MEMBER_FLOAT
    return table;
}

}  // namespace tq
