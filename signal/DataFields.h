// The header of a channel: the UDS-1992 header values with double-precision copies of its float
// fields, which a channel reads and writes in place of the header's floats.
#pragma once

#include <cfloat>
#include <cmath>
#include <memory>

#include "signal/UDSFields.h"

namespace tq {

// A double as a 4-byte float; values beyond the float range become infinities.
inline float NarrowToFloat(double value) {
    if (value > static_cast<double>(FLT_MAX)) return HUGE_VALF;
    if (value < -static_cast<double>(FLT_MAX)) return -HUGE_VALF;
    return static_cast<float>(value);
}

// X(CODE, Stem, default): the float header fields a channel keeps as doubles, in header order
// (CLIP3M is kept by the channel itself).
#define TQ_DATA_DOUBLES(X)            \
    X(CLSSPD, Clsspd, 0.0)            \
    X(Vehicle1Weight, Vehicle1Weight, 0.0) \
    X(Vehicle1Speed, Vehicle1Speed, 0.0)   \
    X(Occupant1Weight, Occupant1Weight, 0.0) \
    X(HIC, Hic, 0.0)                  \
    X(T1, T1, 0.0)                    \
    X(T2, T2, 0.0)                    \
    X(HICDTUP, Hicdtup, 0.0)          \
    X(CSI, Csi, 0.0)                  \
    X(Vehicle2Weight, Vehicle2Weight, 0.0) \
    X(Vehicle2Speed, Vehicle2Speed, 0.0)   \
    X(Occupant2Weight, Occupant2Weight, 0.0) \
    X(DEL, Del, 0.0)                  \
    X(INIVEL, Inivel, 0.0)            \
    X(PREFIL, Prefil, 1650.0)         \
    X(FCUT, Fcut, 0.0)                \
    X(FCOR, Fcor, 0.0)                \
    X(FSTP, Fstp, 0.0)                \
    X(SCLFAC, Sclfac, 1.0)            \
    X(RD1, Rd1, 0.0)                  \
    X(RD2, Rd2, 0.0)                  \
    X(RD3, Rd3, 0.0)                  \
    X(RD4, Rd4, 0.0)                  \
    X(RD5, Rd5, 0.0)

class CDataFields : public CUDSFields {
public:
    CDataFields() = default;
    ~CDataFields() override = default;

    // Copies the header values and the doubles.
    void Assign(const std::shared_ptr<CDataFields>& other);
    void Assign(const CDataFields& other);

    // The setters also keep the header's float in step, so that code walking the header's field
    // table sees the channel's values.
#define TQ_DATA_ACCESSORS(CODE, Stem, def)              \
    double Get##Stem() const { return m_d##CODE; }      \
    void Set##Stem(double value) {                      \
        m_d##CODE = value;                              \
        CUDSFields::Set##Stem(NarrowToFloat(value));    \
    }
    TQ_DATA_DOUBLES(TQ_DATA_ACCESSORS)
#undef TQ_DATA_ACCESSORS

private:
#define TQ_DATA_MEMBER(CODE, Stem, def) double m_d##CODE = def;
    TQ_DATA_DOUBLES(TQ_DATA_MEMBER)
#undef TQ_DATA_MEMBER
};

}  // namespace tq
