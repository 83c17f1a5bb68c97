/*
 * Copies a channel's header through CUDSFields::Assign.
 */
#include "signal/DataFields.h"

namespace tq {

void CDataFields::Assign(const std::shared_ptr<CDataFields>& other) {
    // A null source changes nothing.
    if (other) Assign(*other);
}

void CDataFields::Assign(const CDataFields& other) { CUDSFields::Assign(other); }

}  // namespace tq
