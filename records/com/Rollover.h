// The rollover data of a rollover component test (COMDB.ROV, EV5 ROLLOVER).
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::com {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_COM_ROLLOVER_KEYS(X)                              \
    X(ROVTSTNO, Rovtstno, INT, NOCOL, 0, "Test Number Copy") \
    X(ROVVEHNO, Rovvehno, INT, NOCOL, 1, "Vehicle Number")

// The list is expanded twice, once for the members and once, in Fields, for the table rows, so a
// line added here gets a member, a table row and a part in Reset without further code. The default
// must suit the kind: 0 for INT, 0.0 for REAL, an empty text for TEXT. The center of gravity
// columns with a digit form five sets, 1 to 5, of weight, angle, motion and height. Every line but
// the last needs its backslash, since the macro ends at the first line without one.
#define TQ_COM_ROLLOVER_FIELDS(X)                                         \
    X(TITYPF, Titypf, TEXT, COL, "", "Front Tire Type")                   \
    X(TISIZF, Tisizf, TEXT, COL, "", "Front Tire Size")                   \
    X(TIPRSF, Tiprsf, INT, COL, 0, "Front Tire Pressure")                 \
    X(TITYPR, Titypr, TEXT, COL, "", "Rear Tire Type")                    \
    X(TISIZR, Tisizr, TEXT, COL, "", "Rear Tire Size")                    \
    X(TIPRSR, Tiprsr, INT, COL, 0, "Rear Tire Pressure")                  \
    X(TRACK, Track, REAL, COL, 0.0, "Track Width")                        \
    X(TRACKF, Trackf, REAL, COL, 0.0, "Front Track Width")                \
    X(TRACKR, Trackr, REAL, COL, 0.0, "Rear Track Width")                 \
    X(TRACKFA, Trackfa, REAL, COL, 0.0, "Front Track A")                  \
    X(TRACKFB, Trackfb, REAL, COL, 0.0, "Front Track B")                  \
    X(TRACKFC, Trackfc, REAL, COL, 0.0, "Front Track C")                  \
    X(TRACKFD, Trackfd, REAL, COL, 0.0, "Front Track D")                  \
    X(TRACKRE, Trackre, REAL, COL, 0.0, "Rear Track E")                   \
    X(TRACKRF, Trackrf, REAL, COL, 0.0, "Rear Track F")                   \
    X(TRACKRG, Trackrg, REAL, COL, 0.0, "Rear Track G")                   \
    X(TRACKRH, Trackrh, REAL, COL, 0.0, "Rear Track H")                   \
    X(WHLBAS, Whlbas, REAL, COL, 0.0, "Wheelbase")                        \
    X(WHLBASL, Whlbasl, REAL, COL, 0.0, "Left Wheelbase")                 \
    X(WHLBASR, Whlbasr, REAL, COL, 0.0, "Right Wheelbase")                \
    X(ROOFHT, Roofht, REAL, COL, 0.0, "Roof Height")                      \
    X(GVWR, Gvwr, INT, COL, 0, "Gross Vehicle Weight Rating")             \
    X(GAWRF, Gawrf, INT, COL, 0, "Front Gross Axle Weight Rating")        \
    X(GAWRR, Gawrr, INT, COL, 0, "Rear Gross Axle Weight Rating")         \
    X(WT, Wt, REAL, COL, 0.0, "Weight")                                   \
    X(WTLF, Wtlf, REAL, COL, 0.0, "Left Front Weight")                    \
    X(WTRF, Wtrf, REAL, COL, 0.0, "Right Front Weight")                   \
    X(WTLR, Wtlr, REAL, COL, 0.0, "Left Rear Weight")                     \
    X(WTRR, Wtrr, REAL, COL, 0.0, "Right Rear Weight")                    \
    X(CGLONG, Cglong, REAL, COL, 0.0, "Longitudinal Center of Gravity")   \
    X(CGLATE, Cglate, REAL, COL, 0.0, "Lateral Center of Gravity")        \
    X(CGHT, Cght, REAL, COL, 0.0, "Center of Gravity Height")             \
    X(CGWT1, Cgwt1, REAL, COL, 0.0, "Center of Gravity Weight 1")         \
    X(CGANGLE1, Cgangle1, REAL, COL, 0.0, "Center of Gravity Angle 1")    \
    X(CGMOTION1, Cgmotion1, REAL, COL, 0.0, "Center of Gravity Motion 1") \
    X(CGHT1, Cght1, REAL, COL, 0.0, "Center of Gravity Height 1")         \
    X(CGWT2, Cgwt2, REAL, COL, 0.0, "Center of Gravity Weight 2")         \
    X(CGANGLE2, Cgangle2, REAL, COL, 0.0, "Center of Gravity Angle 2")    \
    X(CGMOTION2, Cgmotion2, REAL, COL, 0.0, "Center of Gravity Motion 2") \
    X(CGHT2, Cght2, REAL, COL, 0.0, "Center of Gravity Height 2")         \
    X(CGWT3, Cgwt3, REAL, COL, 0.0, "Center of Gravity Weight 3")         \
    X(CGANGLE3, Cgangle3, REAL, COL, 0.0, "Center of Gravity Angle 3")    \
    X(CGMOTION3, Cgmotion3, REAL, COL, 0.0, "Center of Gravity Motion 3") \
    X(CGHT3, Cght3, REAL, COL, 0.0, "Center of Gravity Height 3")         \
    X(CGWT4, Cgwt4, REAL, COL, 0.0, "Center of Gravity Weight 4")         \
    X(CGANGLE4, Cgangle4, REAL, COL, 0.0, "Center of Gravity Angle 4")    \
    X(CGMOTION4, Cgmotion4, REAL, COL, 0.0, "Center of Gravity Motion 4") \
    X(CGHT4, Cght4, REAL, COL, 0.0, "Center of Gravity Height 4")         \
    X(CGWT5, Cgwt5, REAL, COL, 0.0, "Center of Gravity Weight 5")         \
    X(CGANGLE5, Cgangle5, REAL, COL, 0.0, "Center of Gravity Angle 5")    \
    X(CGMOTION5, Cgmotion5, REAL, COL, 0.0, "Center of Gravity Motion 5") \
    X(CGHT5, Cght5, REAL, COL, 0.0, "Center of Gravity Height 5")         \
    X(SSF, Ssf, REAL, COL, 0.0, "Static Stability Factor")                \
    X(POSS, Poss, REAL, COL, 0.0, "POSS")                                 \
    X(RRS, Rrs, REAL, COL, 0.0, "RRS")                                    \
    X(STAR, Star, INT, COL, 0, "Star Rating")

// Holds one rollover row in private members that are reached by member pointer, not by name. The
// default constructor calls Reset, so a new record and a reset one have the same field values.
// State kept by the base class is outside the field table, and Reset leaves it alone.
class CRollover : public CSecuredRecord {
public:
    // Every field at its default (Reset); the component database. The record has no accessors:
    // the ROLLOVER rows reach its fields through the field table. ROVTSTNO (the file's test number
    // when the row was read) and ROVVEHNO (1) are no row fields; the record's own test number stays 0.
    CRollover();
    ~CRollover() override;

    // Every field back to its default.
    void Reset();

    // One table serves all objects; it is built on the first call and kept until the program ends.
    // The two key rows come first, the column rows after them. Its entries point to members of the
    // class rather than of one object, so an object is needed to read or set a value through them.
    static const FieldTable<CRollover>& Fields();

private:
    // An empty type whose only use is to select the constructor below.
    struct ResetTag {};
    // Leaves every field at the initial value its member declaration gives. Reset builds its
    // static pattern object this way; if this constructor called Reset, it would enter the
    // initialization of that same static again, which is undefined behavior in C++.
    explicit CRollover(ResetTag);

    // The initial values set here are what Reset copies back, so a default changed in a list takes
    // effect in both places.
    TQ_COM_ROLLOVER_KEYS(TQ_FIELD_MEMBER)
    TQ_COM_ROLLOVER_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::com

#include "signal/FieldMacrosEnd.h"
