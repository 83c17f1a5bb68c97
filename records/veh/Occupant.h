// One occupant (dummy) of a vehicle test (VEHDB.OCC, EV5 OCCUPANT).
#pragma once

#include "records/Occupant.h"
#include "signal/FieldMacros.h"

namespace tq::veh {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h. The base part holds
// VEHNO, OCCLOC, OCCLOCD, OCCSEX, OCCSEXD, SEPOSN, SEPOSND and OCCCOM.
#define TQ_VEH_OCCUPANT_FIELDS(X)                                                                \
    X(OCCTYP, Occtyp, TEXT, COL, "H3", "Occupant Type")                                          \
    X(OCCTYPD, Occtypd, TEXT, COL, "", "Occupant Type Description")                              \
    X(OCCAGE, Occage, INT, COL, 0, "Occupant Age")                                               \
    X(OCCHT, Occht, INT, COL, 0, "Occupant Height")                                              \
    X(OCCWT, Occwt, INT, COL, 0, "Occupant Weight")                                              \
    X(MTHCAL, Mthcal, TEXT, COL, "H3", "Method of Calibration")                                  \
    X(MTHCALD, Mthcald, TEXT, COL, "", "Method of Calibration Description")                      \
    X(DUMSIZ, Dumsiz, TEXT, COL, "50", "Dummy Size Percentile")                                  \
    X(DUMSIZD, Dumsizd, TEXT, COL, "", "Dummy Size Percentile Description")                      \
    X(DUMMAN, Dumman, TEXT, COL, "", "Dummy Manufacturer")                                       \
    X(DUMMOD, Dummod, TEXT, COL, "", "Dummy Modification")                                       \
    X(DUMDSC, Dumdsc, TEXT, COL, "", "Description of the Dummy")                                 \
    X(HH, Hh, INT, COL, 0, "Head to Windshield Header")                                          \
    X(HW, Hw, INT, COL, 0, "Head to Windshield")                                                 \
    X(HR, Hr, INT, COL, 0, "Head to Side Header")                                                \
    X(HS, Hs, INT, COL, 0, "Head to Side Window")                                                \
    X(CD, Cd, INT, COL, 0, "Chest to Dash")                                                      \
    X(CS, Cs, INT, COL, 0, "Chest to Steering Wheel")                                            \
    X(AD, Ad, INT, COL, 0, "Arm to Door")                                                        \
    X(HD, Hd, INT, COL, 0, "Hip to Door")                                                        \
    X(KD, Kd, INT, COL, 0, "Knees to Dash")                                                      \
    X(HB, Hb, INT, COL, 0, "Head to Seatback")                                                   \
    X(NB, Nb, INT, COL, 0, "Neck to Seatback")                                                   \
    X(CB, Cb, INT, COL, 0, "Chest to Seatback")                                                  \
    X(KB, Kb, INT, COL, 0, "Knee to Seatback")                                                   \
    X(CNTRH1, Cntrh1, TEXT, COL, "", "First Contact Region for Head")                            \
    X(CNTRH1D, Cntrh1d, TEXT, COL, "", "First Contact Region for Head Description")              \
    X(CNTRH2, Cntrh2, TEXT, COL, "", "Second Contact Region for Head")                           \
    X(CNTRH2D, Cntrh2d, TEXT, COL, "", "Second Contact Region for Head Description")             \
    X(CNTRC1, Cntrc1, TEXT, COL, "", "First Contact Region for Chest or Abdomen")                \
    X(CNTRC1D, Cntrc1d, TEXT, COL, "", "First Contact Region for Chest or Abdomen Description")  \
    X(CNTRC2, Cntrc2, TEXT, COL, "", "Second Contact Region for Chest or Abdomen")               \
    X(CNTRC2D, Cntrc2d, TEXT, COL, "", "Second Contact Region for Chest or Abdomen Description") \
    X(CNTRL1, Cntrl1, TEXT, COL, "", "First Contact Region for Legs")                            \
    X(CNTRL1D, Cntrl1d, TEXT, COL, "", "First Contact Region for Legs Description")              \
    X(CNTRL2, Cntrl2, TEXT, COL, "", "Second Contact Region for Legs")                           \
    X(CNTRL2D, Cntrl2d, TEXT, COL, "", "Second Contact Region for Legs Description")             \
    X(HIC, Hic, INT, COL, 0, "Head Injury Criterion")                                            \
    X(T1, T1, REAL, COL, 0.0, "Lower Boundary of HIC Time Interval")                             \
    X(T2, T2, REAL, COL, 0.0, "Upper Boundary of HIC Time Interval")                             \
    X(CLIP3M, Clip3m, REAL, COL, 0.0, "Thorax Region Peak Acceleration Measurement")             \
    X(LFEM, Lfem, INT, COL, 0, "Left Femur Peak Load Measurement")                               \
    X(RFEM, Rfem, INT, COL, 0, "Right Femur Peak Load Measurement")                              \
    X(CSI, Csi, INT, COL, 0, "Chest Severity Index")                                             \
    X(LBELT, Lbelt, INT, COL, 0, "Lap Belt Peak Load Measurement")                               \
    X(SBELT, Sbelt, INT, COL, 0, "Shoulder Belt Peak Load Measurement")                          \
    X(TTI, Tti, REAL, COL, 0.0, "Thoracic Trauma Index")                                         \
    X(PELVG, Pelvg, REAL, COL, 0.0, "Pelvic G")

// Extends the general occupant of the same name, so the base has to be written tq::COccupant;
// inside tq::veh the bare name means this class. Fields() is static and hides the one of the base:
// the type named in the call picks the table, not the object. Code that holds a tq::COccupant
// reference and asks tq::COccupant::Fields() gets the base part alone, without OCCTYP, HIC or the
// contact regions.
class COccupant : public tq::COccupant {
public:
    // The base defaults with OCCLOC "01", OCCSEX "M" and SEPOSN "CN"; the vehicle database.
    COccupant();
    // Overrides the virtual destructor of the base, so a vehicle occupant deleted through a
    // tq::COccupant pointer also releases the texts declared here. Declaring it also keeps the
    // compiler from adding move operations, so moving an occupant falls back to a copy where the
    // base can be copied.
    ~COccupant() override;

    // Covers just the fields added here; OCCLOC, OCCSEX and SEPOSN have their accessors in the
    // base. DUMSIZ is TEXT although its default "50" looks like a number, so compare it as text.
    // Codes and descriptions are set apart from each other: a new CNTRH1 leaves the old CNTRH1D in
    // place until that is set too.
    TQ_VEH_OCCUPANT_FIELDS(TQ_FIELD_ACCESSORS)

    // The fields of the base part, then those of the list above.
    static const FieldTable<COccupant>& Fields();

private:
    // Starts each added field at the default of its row, for example OCCTYP and MTHCAL at "H3" and
    // the measurements at 0. The three defaults set in the constructor belong to base fields,
    // which is why they are not in this list. A measurement of 0 cannot be told from one that was
    // not entered.
    TQ_VEH_OCCUPANT_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::veh

#include "signal/FieldMacrosEnd.h"
