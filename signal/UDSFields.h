// Decoded header values of one UDS-1992 signal: file header, second-component header and curve
// header, one field per column of the format.
//
// Each field has one store. The float fields of the format are held as doubles: a plain header
// (and the file image) only ever holds float values in them, since its setters take float and a
// value written through the field table or copied in by Assign is narrowed to float; a channel
// (tq::CDataFields) keeps its full doubles in the same members.
#pragma once

#include <array>
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>

#include "signal/FieldTable.h"
#include "signal/UDSFieldList.h"

namespace tq {

// A double as a 4-byte float; values beyond the float range become infinities.
inline float NarrowToFloat(double value) {
    if (value > static_cast<double>(FLT_MAX)) return HUGE_VALF;
    if (value < -static_cast<double>(FLT_MAX)) return -HUGE_VALF;
    return static_cast<float>(value);
}

class CUDSFields;

// One header field as the file reader and writer and the header views see it: the field (code,
// stem, member) and its place in the file. A float field of the format is a Real field of width 4.
struct UdsFieldInfo : Field<CUDSFields> {
    int record;  // 1 file header, 2 second-component header, 3 curve header
    int index;   // field number within its record
    int width;   // bytes in the file
    int offset;  // byte offset within the record
};

#define TQ_UDS_TYPE_TEXT std::string
#define TQ_UDS_TYPE_INT int
#define TQ_UDS_TYPE_FLOAT double
#define TQ_UDS_GET_TEXT const std::string&
#define TQ_UDS_GET_INT int
#define TQ_UDS_GET_FLOAT double
#define TQ_UDS_SET_TEXT const std::string&
#define TQ_UDS_SET_INT int
#define TQ_UDS_SET_FLOAT float

class CUDSFields {
public:
    CUDSFields() = default;
    virtual ~CUDSFields() = default;

    // Copies every field from another header (float fields narrowed when this header is a plain
    // one).
    void Assign(const std::shared_ptr<CUDSFields>& other);
    void Assign(const CUDSFields& other);

#define TQ_UDS_ACCESSORS(rec, CODE, Stem, KIND, width, offset, def)               \
    TQ_UDS_GET_##KIND Get##Stem() const { return m_##CODE; }                      \
    void Set##Stem(TQ_UDS_SET_##KIND value) { m_##CODE = value; }
    TQ_UDS_FIELDS(TQ_UDS_ACCESSORS)
#undef TQ_UDS_ACCESSORS

    // Label of the curve header record; no file field.
    const std::string& GetCurveHeaderLabel() const { return m_CurveHeaderLabel; }
    void SetCurveHeaderLabel(const std::string& value) { m_CurveHeaderLabel = value; }

    // True for a plain header, which holds its float fields as floats (values given through the
    // field table or Assign are narrowed); a channel's header holds doubles.
    virtual bool HoldsFloats() const { return true; }

    static constexpr int kFieldCount = 93;
    // The 93 file fields in file order.
    static const std::array<UdsFieldInfo, kFieldCount>& Fields();

protected:
#define TQ_UDS_MEMBER(rec, CODE, Stem, KIND, width, offset, def) TQ_UDS_TYPE_##KIND m_##CODE = def;
    TQ_UDS_FIELDS(TQ_UDS_MEMBER)
#undef TQ_UDS_MEMBER

private:
    std::string m_CurveHeaderLabel;
};

#undef TQ_UDS_TYPE_TEXT
#undef TQ_UDS_TYPE_INT
#undef TQ_UDS_TYPE_FLOAT
#undef TQ_UDS_GET_TEXT
#undef TQ_UDS_GET_INT
#undef TQ_UDS_GET_FLOAT
#undef TQ_UDS_SET_TEXT
#undef TQ_UDS_SET_INT
#undef TQ_UDS_SET_FLOAT

}  // namespace tq
