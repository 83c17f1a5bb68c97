// The header of a channel: the UDS-1992 header whose float fields the channel holds as full
// doubles. They are the same members the header's field table and a tq::CUDSFields& reach, so a
// value written through any of them is the channel's value.
#pragma once

#include <memory>

#include "signal/UDSFields.h"

namespace tq {

class CDataFields : public CUDSFields {
public:
    CDataFields() = default;
    ~CDataFields() override = default;

    // Copies the header values.
    void Assign(const std::shared_ptr<CDataFields>& other);
    void Assign(const CDataFields& other);

    // A channel keeps every double it is given.
    bool HoldsFloats() const override { return false; }

    // The float fields take doubles here (the plain header's setters take float).
#define TQ_DATA_SETTER_TEXT(CODE, Stem)
#define TQ_DATA_SETTER_INT(CODE, Stem)
#define TQ_DATA_SETTER_FLOAT(CODE, Stem) \
    void Set##Stem(double value) { m_##CODE = value; }
#define TQ_DATA_SETTER(rec, CODE, Stem, KIND, width, offset, def) TQ_DATA_SETTER_##KIND(CODE, Stem)
    TQ_UDS_FIELDS(TQ_DATA_SETTER)
#undef TQ_DATA_SETTER
#undef TQ_DATA_SETTER_TEXT
#undef TQ_DATA_SETTER_INT
#undef TQ_DATA_SETTER_FLOAT
};

}  // namespace tq
