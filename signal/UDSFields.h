// Decoded header values of one UDS-1992 signal: file header, second-component header and curve
// header, one field per column of the format.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "signal/UDSFieldList.h"

namespace tq {

enum class UdsFieldKind { Text, Int, Float };

class CUDSFields;

// One header field as the generic walkers (file reader and writer, header views) see it.
struct UdsFieldInfo {
    int record;          // 1 file header, 2 second-component header, 3 curve header
    int index;           // field number within its record
    const char* code;    // column code ("TSTNO", "Vehicle1Make")
    UdsFieldKind kind;
    int width;           // bytes in the file
    int offset;          // byte offset within the record
    std::string CUDSFields::*text;  // the member for a text field, else null
    int CUDSFields::*integer;       // the member for an integer field, else null
    float CUDSFields::*real;        // the member for a float field, else null
};

#define TQ_UDS_TYPE_TEXT std::string
#define TQ_UDS_TYPE_INT int
#define TQ_UDS_TYPE_FLOAT float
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

    // Copies every field from another header.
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

    static constexpr int kFieldCount = 93;
    // The 93 file fields in file order.
    static const std::array<UdsFieldInfo, kFieldCount>& Fields();

private:
#define TQ_UDS_MEMBER(rec, CODE, Stem, KIND, width, offset, def) TQ_UDS_TYPE_##KIND m_##CODE = def;
    TQ_UDS_FIELDS(TQ_UDS_MEMBER)
#undef TQ_UDS_MEMBER
    std::string m_CurveHeaderLabel;
};

}  // namespace tq
