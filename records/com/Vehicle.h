// One vehicle that the components of a component test come from (COMDB.VEH, EV5 VEHICLE).
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq::com {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_COM_VEHICLE_MORE_FIELDS(X)                         \
    X(VIMFNO, Vimfno, INT, COL, 0, "Further Vehicle Data")    \
    X(LOAD, Load, TEXT, COL, "", "Further Vehicle Data")      \
    X(ENGINE, Engine, TEXT, COL, "", "Further Vehicle Data")  \
    X(ENGDSP, Engdsp, REAL, COL, 0.0, "Further Vehicle Data") \
    X(TRANSM, Transm, TEXT, COL, "", "Further Vehicle Data")  \
    X(FUEL, Fuel, TEXT, COL, "", "Further Vehicle Data")      \
    X(EQUIP, Equip, TEXT, COL, "", "Further Vehicle Data")

#define TQ_COM_VEHICLE_FIELDS(X)                                             \
    X(VEHNO, Vehno, INT, COL, 0, "Test Vehicle Identification Number")       \
    X(MAKE, Make, TEXT, COL, "", "Vehicle Make")                             \
    X(MAKED, Maked, TEXT, COL, "", "Vehicle Make Description")               \
    X(MODEL, Model, TEXT, COL, "", "Vehicle Model")                          \
    X(MODELD, Modeld, TEXT, COL, "", "Vehicle Model Description")            \
    X(YEAR, Year, INT, COL, 0, "Vehicle Model Year")                         \
    X(QUARVNO, Quarvno, TEXT, COL, "", "QUARV Number")                       \
    X(BODY, Body, TEXT, COL, "", "Body Type")                                \
    X(BODYD, Bodyd, TEXT, COL, "", "Body Type Description")                  \
    X(VIN, Vin, TEXT, COL, "", "Manufacturer Vehicle Identification Number") \
    X(CRTEST, Crtest, TEXT, COL, "", "Crash Tested Indicator")               \
    X(CRTESTD, Crtestd, TEXT, COL, "", "Crash Tested Indicator Description") \
    X(VEHCOM, Vehcom, TEXT, COL, "", "Vehicle Commentary")

class CVehicle : public CRecord {
public:
    // Empty fields; the component database, no security level. VIMFNO to EQUIP have no
    // accessors: the rows reach them through the field table.
    CVehicle();
    ~CVehicle() override;

    TQ_COM_VEHICLE_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CVehicle>& Fields();

private:
    TQ_COM_VEHICLE_MORE_FIELDS(TQ_FIELD_MEMBER)
    TQ_COM_VEHICLE_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq::com

#include "signal/FieldMacrosEnd.h"
