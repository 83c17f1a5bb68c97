// One chest band on the occupant of a biomechanics test (BIODB.CHBD, EV5 CHEST BAND).
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_BIO_CHEST_BAND_FIELDS(X)                                                     \
    X(BANDNO, Bandno, INT, COL, 0, "Chest Band Number")                                 \
    X(CHSDPT, Chsdpt, INT, COL, 0, "Chest Depth")                                       \
    X(CHSBRD, Chsbrd, INT, COL, 0, "Chest Breadth")                                     \
    X(BANLEN, Banlen, INT, COL, 0, "Chest Band Length")                                 \
    X(ANTLOC, Antloc, INT, COL, 0, "Anterior Vertical Location")                        \
    X(POSLOC, Posloc, INT, COL, 0, "Posterior Vertical Location")                       \
    X(GAGSTR, Gagstr, INT, COL, 0, "Curve Number of the Gauge Relative to the Sternum") \
    X(DISSTR, Disstr, INT, COL, 0, "Distance Referenced to the Sternum")                \
    X(GAGSPN, Gagspn, INT, COL, 0, "Curve Number of the Gauge Relative to the Spine")   \
    X(DISSPN, Disspn, INT, COL, 0, "Distance Referenced to the Spine")                  \
    X(TOTGAG, Totgag, INT, COL, 0, "Total Number of Gauges")                            \
    X(CHBCOM, Chbcom, TEXT, COL, "", "Chest Band Commentary")

// One band, whose columns all come from the list above: it is expanded here for accessors and
// members and again in Fields(), so a new column is one new row there. GAGSTR and GAGSPN name
// curves, but are plain INT columns, not CCurveNumber objects like CURNO of CChestBandGauge.
class CChestBandOccupant : public CSecuredRecord {
public:
    // Empty fields; the biomechanics database.
    CChestBandOccupant();
    ~CChestBandOccupant() override;

    // The second entry of a row gives the accessors their stem, so renaming Bandno changes the
    // class interface while the code BANDNO stays.
    TQ_BIO_CHEST_BAND_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CChestBandOccupant>& Fields();

private:
    // A new band starts with the defaults of the list, so a 0 may mean "not filled in".
    TQ_BIO_CHEST_BAND_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
