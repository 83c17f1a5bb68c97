// A dummy occupant of a biomechanics test (BIODB.DOCC, EV5 DUMMY OCCUPANT).
#pragma once

#include "records/Occupant.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_BIO_DUMMY_OCCUPANT_FIELDS(X)                                              \
    X(HIC, Hic, INT, COL, 0, "Head Injury Criterion")                                \
    X(T1, T1, REAL, COL, 0.0, "Lower Boundary of HIC Time Interval")                 \
    X(T2, T2, REAL, COL, 0.0, "Upper Boundary of HIC Time Interval")                 \
    X(CLIP3M, Clip3m, REAL, COL, 0.0, "Thorax Region Peak Acceleration Measurement") \
    X(LFEM, Lfem, INT, COL, 0, "Left Femur Peak Load Measurement")                   \
    X(RFEM, Rfem, INT, COL, 0, "Right Femur Peak Load Measurement")                  \
    X(CSI, Csi, INT, COL, 0, "Chest Severity Index")                                 \
    X(LBELT, Lbelt, INT, COL, 0, "Lap Belt Peak Load Measurement")                   \
    X(SBELT, Sbelt, INT, COL, 0, "Shoulder Belt Peak Load Measurement")              \
    X(TTI, Tti, REAL, COL, 0.0, "Thoracic Trauma Index")                             \
    X(PELVG, Pelvg, REAL, COL, 0.0, "Pelvic G’s")                                    \
    X(CTI, Cti, REAL, COL, 0.0, "Combined Thoracic Index")                           \
    X(VC, Vc, REAL, COL, 0.0, "Viscous Criterion")                                   \
    X(CMAX, Cmax, INT, COL, 0, "Maximum Chest Compression")                          \
    X(NIJ, Nij, REAL, COL, 0.0, "QUARV Neck Injury Criterion")                       \
    X(MTHCAL, Mthcal, TEXT, COL, "", "Method of Calibration")                        \
    X(MTHCALD, Mthcald, TEXT, COL, "", "Method of Calibration Description")          \
    X(DUMSIZ, Dumsiz, TEXT, COL, "", "Dummy Size")                                   \
    X(DUMSIZD, Dumsizd, TEXT, COL, "", "Dummy Size Description")                     \
    X(DUMMAN, Dumman, TEXT, COL, "", "Dummy Manufacturer and Serial Number")         \
    X(DUMMOD, Dummod, TEXT, COL, "", "Dummy Modification Description")               \
    X(DUMDSC, Dumdsc, TEXT, COL, "", "Dummy Description")                            \
    X(DCOMPWT, Dcompwt, INT, COL, 0, "Dummy Component Weight")

// An occupant record with the dummy's measurements added. The inherited columns get their D codes
// only in the table of Fields(); the C++ accessors from COccupant keep their names. So the
// location is still reached by the base stem Occloc, though its column is DOCCLOC.
class CDummyOccupant : public tq::COccupant {
public:
    // The occupant defaults (VEHNO 1), every other field empty; the biomechanics database. The occupant
    // part carries DOCCLOC, DOCCLOCD, DOCCSEX, DOCCSEXD, DSEPOSN, DSEPOSND and DOCCOM.
    CDummyOccupant();
    // The override shows that the base destructor is virtual, so a dummy may be deleted through a
    // COccupant pointer.
    ~CDummyOccupant() override;

    // The kinds differ within related results: HIC, CSI and the femur and belt loads are INT,
    // while T1, T2, CLIP3M and TTI are REAL. Changing a kind in the list changes the accessors,
    // the members and the table rows together.
    TQ_BIO_DUMMY_OCCUPANT_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CDummyOccupant>& Fields();

private:
    // Holds only the columns that the dummy adds; the location, sex and seat position are stored
    // in the base. T1 and T2 are independent values that both start at 0.0, and the list itself
    // does not require T1 to be below T2.
    TQ_BIO_DUMMY_OCCUPANT_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
