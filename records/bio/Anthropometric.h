// The body dimensions of the occupant of a biomechanics test (BIODB.ANTH, EV5 ANTHROPOMETRY).
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_BIO_ANTHROPOMETRIC_FIELDS(X)                              \
    X(STATUR, Statur, INT, COL, 0, "Stature")                        \
    X(SHLDHT, Shldht, INT, COL, 0, "Shoulder")                       \
    X(VRTSYM, Vrtsym, INT, COL, 0, "Vertex to Symphysion Length")    \
    X(WASTHT, Wastht, INT, COL, 0, "Waist Height")                   \
    X(SHLDBD, Shldbd, INT, COL, 0, "Shoulder Breadth")               \
    X(CHSTBD, Chstbd, INT, COL, 0, "Chest Breadth")                  \
    X(WASTBD, Wastbd, INT, COL, 0, "Waist Breadth")                  \
    X(HIPBD, Hipbd, INT, COL, 0, "Hip Breadth")                      \
    X(SHLDEL, Shldel, INT, COL, 0, "Shoulder to Elbow")              \
    X(FARMHD, Farmhd, INT, COL, 0, "Forearm - Hand Length")          \
    X(TIBLHT, Tiblht, INT, COL, 0, "Tibiale Height")                 \
    X(ANKLHT, Anklht, INT, COL, 0, "Ankle Height")                   \
    X(FOOTBD, Footbd, INT, COL, 0, "Foot Breadth")                   \
    X(FOOTLN, Footln, INT, COL, 0, "Foot Length")                    \
    X(HDTROC, Hdtroc, INT, COL, 0, "Head to Trochanterion Distance") \
    X(SEATHT, Seatht, INT, COL, 0, "Seated Height")                  \
    X(KNEEHT, Kneeht, INT, COL, 0, "Knee Height, Seated")            \
    X(HEADLN, Headln, INT, COL, 0, "Head Length")                    \
    X(HEADBD, Headbd, INT, COL, 0, "Head Breadth")                   \
    X(HEADCH, Headch, INT, COL, 0, "Head Height")                    \
    X(BICPCR, Bicpcr, INT, COL, 0, "Bicep Circumference")            \
    X(ELBWCR, Elbwcr, INT, COL, 0, "Elbow Circumference")            \
    X(FARMCR, Farmcr, INT, COL, 0, "Forearm Circumference")          \
    X(WRSTCR, Wrstcr, INT, COL, 0, "Wrist Circumference")            \
    X(THGHCR, Thghcr, INT, COL, 0, "Thigh Circumference")            \
    X(LTGHCR, Ltghcr, INT, COL, 0, "Lower Thigh Circumference")      \
    X(KNEECR, Kneecr, INT, COL, 0, "Knee Circumference")             \
    X(CALFCR, Calfcr, INT, COL, 0, "Calf Circumference")             \
    X(ANKLCR, Anklcr, INT, COL, 0, "Ankle Circumference")            \
    X(NECKCR, Neckcr, INT, COL, 0, "Neck Circumference")             \
    X(SCYECR, Scyecr, INT, COL, 0, "Scye")                           \
    X(CHSTCR, Chstcr, INT, COL, 0, "Chest Circumference")            \
    X(WASTCR, Wastcr, INT, COL, 0, "Waist Circumference")            \
    X(BUTTCR, Buttcr, INT, COL, 0, "Buttock Circumference")          \
    X(CHSTDP, Chstdp, INT, COL, 0, "Chest")                          \
    X(WASTDP, Wastdp, INT, COL, 0, "Waist Depth")                    \
    X(BUTTDP, Buttdp, INT, COL, 0, "Buttock Depth")                  \
    X(INSCYE, Inscye, INT, COL, 0, "Interscye Distance")

// The field list above is the single source for this class: a row added there yields the member
// and its accessors here and the entry in the table that Fields returns. Each row is an INT column
// with default 0, so a dimension that was never set reads the same as one stored as 0.
class CAnthropometric : public CSecuredRecord {
public:
    // Empty fields; the biomechanics database.
    CAnthropometric();
    // Overrides the virtual destructor of the base, so deleting through a base pointer destroys
    // the whole record. Database and security objects live on while someone else still holds a
    // pointer to them.
    ~CAnthropometric() override;

    // Expands to one getter and one setter per row. The STATUR row, for instance, gives GetStatur,
    // which returns m_STATUR by value, and SetStatur, which stores its argument without a range
    // check, so negative numbers are kept as given.
    TQ_BIO_ANTHROPOMETRIC_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CAnthropometric>& Fields();

private:
    // Expands to one initialized 32-bit member per row, such as m_STATUR = 0, which is why the
    // constructor has no field to set. The table keeps pointers to these private members, so code
    // that walks it can read and write them without the accessors.
    TQ_BIO_ANTHROPOMETRIC_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
