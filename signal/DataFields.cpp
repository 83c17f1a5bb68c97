#include "signal/DataFields.h"

namespace tq {

void CDataFields::Assign(const std::shared_ptr<CDataFields>& other) {
    if (other) Assign(*other);
}

void CDataFields::Assign(const CDataFields& other) {
    if (&other == this) return;
    CUDSFields::Assign(other);
#define TQ_DATA_COPY(CODE, Stem, def) m_d##CODE = other.m_d##CODE;
    TQ_DATA_DOUBLES(TQ_DATA_COPY)
#undef TQ_DATA_COPY
}

}  // namespace tq
