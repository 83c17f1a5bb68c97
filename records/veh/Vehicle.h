// One vehicle of a vehicle test (VEHDB.VEH, EV5 VEHICLE).
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::veh {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h. CURBWT has no meaning
// text: the Test Specification tables do not show it.
#define TQ_VEH_VEHICLE_FIELDS(X)                                                                         \
    X(VEHNO, Vehno, INT, COL, 1, "Test Vehicle Identification Number")                                   \
    X(MAKE, Make, TEXT, COL, "32", "Vehicle Make")                                                       \
    X(MAKED, Maked, TEXT, COL, "", "Vehicle Make Description")                                           \
    X(MODEL, Model, TEXT, COL, "99", "Vehicle Model")                                                    \
    X(MODELD, Modeld, TEXT, COL, "", "Vehicle Model Description")                                        \
    X(YEAR, Year, INT, COL, 0, "Vehicle Model Year")                                                     \
    X(QUARVNO, Quarvno, TEXT, COL, "", "QUARV Number")                                                   \
    X(BODY, Body, TEXT, COL, "UN", "Body Type")                                                          \
    X(BODYD, Bodyd, TEXT, COL, "", "Body Type Description")                                              \
    X(VIN, Vin, TEXT, COL, "", "Manufacturer Vehicle Identification Number")                             \
    X(ENGINE, Engine, TEXT, COL, "", "Engine Type")                                                      \
    X(ENGINED, Engined, TEXT, COL, "", "Engine Type Description")                                        \
    X(ENGDSP, Engdsp, REAL, COL, 0.0, "Engine Displacement")                                             \
    X(TRANSM, Transm, TEXT, COL, "", "Transmission Type")                                                \
    X(TRANSMD, Transmd, TEXT, COL, "", "Transmission Type Description")                                  \
    X(VEHTWT, Vehtwt, INT, COL, 0, "Vehicle Test Weight")                                                \
    X(CURBWT, Curbwt, INT, COL, 0, "")                                                                   \
    X(WHLBAS, Whlbas, INT, COL, 0, "Wheelbase")                                                          \
    X(VEHLEN, Vehlen, INT, COL, 0, "Vehicle Length")                                                     \
    X(VEHWID, Vehwid, INT, COL, 0, "Vehicle Width")                                                      \
    X(VEHCG, Vehcg, INT, COL, 0, "Vehicle Center of Gravity Distance Behind Front Axle")                 \
    X(STRSEP, Strsep, TEXT, COL, "", "Steering Column Shear Capsule Separation")                         \
    X(STRSEPD, Strsepd, TEXT, COL, "", "Steering Column Shear Capsule Separation Description")           \
    X(COLMEC, Colmec, TEXT, COL, "", "Steering Column Collapse Mechanism")                               \
    X(COLMECD, Colmecd, TEXT, COL, "", "Steering Column Collapse Mechanism Description")                 \
    X(MODIND, Modind, TEXT, COL, "P", "Vehicle Modification Indicator")                                  \
    X(MODINDD, Modindd, TEXT, COL, "", "Vehicle Modification Indicator Description")                     \
    X(MODDSC, Moddsc, TEXT, COL, "", "Description of Vehicle Modification")                              \
    X(BX1, Bx1, INT, COL, 0, "Pretest Vehicle Measurement Data - BX1")                                   \
    X(BX2, Bx2, INT, COL, 0, "Pretest Vehicle Measurement Data - BX2")                                   \
    X(BX3, Bx3, INT, COL, 0, "Pretest Vehicle Measurement Data - BX3")                                   \
    X(BX4, Bx4, INT, COL, 0, "Pretest Vehicle Measurement Data - BX4")                                   \
    X(BX5, Bx5, INT, COL, 0, "Pretest Vehicle Measurement Data - BX5")                                   \
    X(BX6, Bx6, INT, COL, 0, "Pretest Vehicle Measurement Data - BX6")                                   \
    X(BX7, Bx7, INT, COL, 0, "Pretest Vehicle Measurement Data - BX7")                                   \
    X(BX8, Bx8, INT, COL, 0, "Pretest Vehicle Measurement Data - BX8")                                   \
    X(BX9, Bx9, INT, COL, 0, "Pretest Vehicle Measurement Data - BX9")                                   \
    X(BX10, Bx10, INT, COL, 0, "Pretest Vehicle Measurement Data - BX10")                                \
    X(BX11, Bx11, INT, COL, 0, "Pretest Vehicle Measurement Data - BX11")                                \
    X(BX12, Bx12, INT, COL, 0, "Pretest Vehicle Measurement Data - BX12")                                \
    X(BX13, Bx13, INT, COL, 0, "Pretest Vehicle Measurement Data - BX13")                                \
    X(BX14, Bx14, INT, COL, 0, "Pretest Vehicle Measurement Data - BX14")                                \
    X(BX15, Bx15, INT, COL, 0, "Pretest Vehicle Measurement Data - BX15")                                \
    X(BX16, Bx16, INT, COL, 0, "Pretest Vehicle Measurement Data - BX16")                                \
    X(BX17, Bx17, INT, COL, 0, "Pretest Vehicle Measurement Data - BX17")                                \
    X(BX18, Bx18, INT, COL, 0, "Pretest Vehicle Measurement Data - BX18")                                \
    X(BX19, Bx19, INT, COL, 0, "Pretest Vehicle Measurement Data - BX19")                                \
    X(BX20, Bx20, INT, COL, 0, "Pretest Vehicle Measurement Data - BX20")                                \
    X(BX21, Bx21, INT, COL, 0, "Pretest Vehicle Measurement Data - BX21")                                \
    X(VEHSPD, Vehspd, REAL, COL, 0.0, "Vehicle Speed")                                                   \
    X(CRBANG, Crbang, INT, COL, 0, "Crabbed Angle")                                                      \
    X(PDOF, Pdof, INT, COL, 0, "Principal Direction of Force")                                           \
    X(BMPENG, Bmpeng, TEXT, COL, "UN", "Bumper Engagement")                                              \
    X(BMPENGD, Bmpengd, TEXT, COL, "", "Bumper Engagement Description")                                  \
    X(SILENG, Sileng, TEXT, COL, "UN", "Sill Engagement")                                                \
    X(SILENGD, Silengd, TEXT, COL, "", "Sill Engagement Description")                                    \
    X(APLENG, Apleng, TEXT, COL, "UN", "A-Pillar Engagement")                                            \
    X(APLENGD, Aplengd, TEXT, COL, "", "A-Pillar Engagement Description")                                \
    X(DPD1, Dpd1, INT, COL, 0, "Damage Profile Distances - 1")                                           \
    X(DPD2, Dpd2, INT, COL, 0, "Damage Profile Distances - 2")                                           \
    X(DPD3, Dpd3, INT, COL, 0, "Damage Profile Distances - 3")                                           \
    X(DPD4, Dpd4, INT, COL, 0, "Damage Profile Distances - 4")                                           \
    X(DPD5, Dpd5, INT, COL, 0, "Damage Profile Distances - 5")                                           \
    X(DPD6, Dpd6, INT, COL, 0, "Damage Profile Distances - 6")                                           \
    X(VDI, Vdi, TEXT, COL, "", "Vehicle Damage Index")                                                   \
    X(LENCNT, Lencnt, INT, COL, 0, "Total Length of Indentation")                                        \
    X(DAMDST, Damdst, INT, COL, 0, "Distance Between Center of Damaged Area and Center of Gravity Axis") \
    X(CRHDST, Crhdst, INT, COL, 0, "Maximum Crush Distance")                                             \
    X(AX1, Ax1, INT, COL, 0, "Post-test Vehicle Measurement Data - AX1")                                 \
    X(AX2, Ax2, INT, COL, 0, "Post-test Vehicle Measurement Data - AX2")                                 \
    X(AX3, Ax3, INT, COL, 0, "Post-test Vehicle Measurement Data - AX3")                                 \
    X(AX4, Ax4, INT, COL, 0, "Post-test Vehicle Measurement Data - AX4")                                 \
    X(AX5, Ax5, INT, COL, 0, "Post-test Vehicle Measurement Data - AX5")                                 \
    X(AX6, Ax6, INT, COL, 0, "Post-test Vehicle Measurement Data - AX6")                                 \
    X(AX7, Ax7, INT, COL, 0, "Post-test Vehicle Measurement Data - AX7")                                 \
    X(AX8, Ax8, INT, COL, 0, "Post-test Vehicle Measurement Data - AX8")                                 \
    X(AX9, Ax9, INT, COL, 0, "Post-test Vehicle Measurement Data - AX9")                                 \
    X(AX10, Ax10, INT, COL, 0, "Post-test Vehicle Measurement Data - AX10")                              \
    X(AX11, Ax11, INT, COL, 0, "Post-test Vehicle Measurement Data - AX11")                              \
    X(AX12, Ax12, INT, COL, 0, "Post-test Vehicle Measurement Data - AX12")                              \
    X(AX13, Ax13, INT, COL, 0, "Post-test Vehicle Measurement Data - AX13")                              \
    X(AX14, Ax14, INT, COL, 0, "Post-test Vehicle Measurement Data - AX14")                              \
    X(AX15, Ax15, INT, COL, 0, "Post-test Vehicle Measurement Data - AX15")                              \
    X(AX16, Ax16, INT, COL, 0, "Post-test Vehicle Measurement Data - AX16")                              \
    X(AX17, Ax17, INT, COL, 0, "Post-test Vehicle Measurement Data - AX17")                              \
    X(AX18, Ax18, INT, COL, 0, "Post-test Vehicle Measurement Data - AX18")                              \
    X(AX19, Ax19, INT, COL, 0, "Post-test Vehicle Measurement Data - AX19")                              \
    X(AX20, Ax20, INT, COL, 0, "Post-test Vehicle Measurement Data - AX20")                              \
    X(AX21, Ax21, INT, COL, 0, "Post-test Vehicle Measurement Data - AX21")                              \
    X(CARANG, Carang, INT, COL, 0, "Angle of Moving Test Cart")                                          \
    X(VEHOR, Vehor, INT, COL, 0, "Vehicle Orientation on Moving Cart")                                   \
    X(VEHCOM, Vehcom, TEXT, COL, "", "Vehicle Commentary")

// Keeps coded values in pairs, a short code and its words, such as MAKE "32" with MAKED "".
// Nothing in the list links the two, so code that changes MAKE must set MAKED as well or the
// record keeps the words of the former make. VEHTWT and CURBWT are INT here but REAL in
// CSelection, which has the same codes for the list of tests: a selection weight of 1500.5 loses
// its half when it is put into a vehicle. VEHLEN, VEHWID and WHLBAS are INT in both.
class CVehicle : public CSecuredRecord {
public:
    // Passes only the database kind up; the values come from the list. A new vehicle has VEHNO 1,
    // MAKE "32", MODEL "99", MODIND "P", and "UN" for BODY, BMPENG, SILENG and APLENG, while the
    // engine, transmission and steering column codes start empty. Two new vehicles therefore both
    // carry VEHNO 1, and the second needs its own number before other records can refer to it. A
    // new CRestraint also starts at VEHNO 1 and so fits the first vehicle, but a new CIntrusion
    // starts at 0 and fits neither until it is set.
    CVehicle();
    // Overrides the virtual destructor of the base, so a vehicle deleted through a CSecuredRecord
    // pointer releases its texts as well. Because a destructor is declared, the compiler adds no
    // move operations: std::move on a vehicle ends in a copy of the whole record, where the base
    // can be copied. With more than a hundred fields, many of them texts, that makes passing by
    // reference the better choice in loops over vehicles.
    ~CVehicle() override;

    // One list feeds three places: the accessors here, the members below and the table rows in
    // Fields(). A new line in the list therefore reaches all three at once, and a field written by
    // hand in the class would be absent from the table. Each line gives the name twice, in
    // capitals as the code and in mixed case as the stem, for example VEHTWT and Vehtwt; both have
    // to be unique within the list. The kind has to suit the default: 0 for INT, 0.0 for REAL and
    // a quoted text for TEXT, so MODEL "99" is a text and not a number.
    TQ_VEH_VEHICLE_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CVehicle>& Fields();

private:
    // The measurements are separate members and not arrays: BX1 to BX21 before the test, AX1 to
    // AX21 after it and DPD1 to DPD6 for the damage profile. Code that wants to loop over them has
    // to go through the field table or name each one. All of them start at 0, so a distance of 0
    // can mean either measured as 0 or not entered. Members are laid out and initialized in the
    // order of the list; adding or moving a row changes the layout of the class, and all code that
    // uses it must be rebuilt.
    TQ_VEH_VEHICLE_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::veh

#include "signal/FieldMacrosEnd.h"
