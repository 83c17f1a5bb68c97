/*
 * Gives the inherited EV5 reading and writing the column layouts of the EV5 Extension rows. Six
 * functions each hold one row format, built on the first call and kept for the rest of the
 * program. A Read or Write override fetches the format of its section and passes it to an
 * inherited row helper, which does the work. Both directions of a section share one format, so
 * moving a cell changes what is read and what is written together. The class adds no state of its
 * own, and the formats are const and shared by all its objects.
 */
#include "records/EV5VehExt.h"

#include "records/EV5Row.h"
#include "records/veh/Barrier.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Occupant.h"
#include "records/veh/Restraint.h"
#include "records/veh/Test.h"
#include "records/veh/Vehicle.h"

namespace tq {

namespace ev5vehext {
namespace {

// Marks cells that go out with a row but are not taken from one. Such a cell still holds its
// place, so TITLE stays field 3 behind the two that use it.
constexpr CellUse kWriteOnly = CellUse::WriteOnly;

// The EV5 Extension rows: the EV5 fields with their description columns and a few more; TSTNO
// and VERNO of the test row are written, not read. Conversion failures pass unwrapped.
const CRowFormat<veh::CTest>& TestFormat() {
    // A local static is set up once, on the first call, even when several threads arrive together;
    // later calls return the same object. Cell positions count from 1 up to .fields, and a row of
    // 32 fields has 31 "|" between them.
    static const CRowFormat<veh::CTest> format(RowLayout{
        .pipeText = "Test pipe count is ",
        .fields = 32,
        .cells = {
            {"TSTNO", 1, kWriteOnly}, {"VERNO", 2, kWriteOnly}, {"TITLE", 3}, {"TSTOBJ", 4}, {"TSTDAT", 5},
            {"TSTPRF", 6}, {"TSTPRFD", 7}, {"CONNO", 8}, {"TSTREF", 9}, {"TSTTYP", 10}, {"TSTTYPD", 11},
            {"TSTCFN", 12}, {"TSTCFND", 13}, {"TKSURF", 14}, {"TKSURFD", 15}, {"TKCOND", 16},
            {"TKCONDD", 17}, {"TEMP", 18}, {"RECTYP", 19}, {"RECTYPD", 20}, {"LINK", 21}, {"LINKD", 22},
            {"CLSSPD", 23}, {"IMPANG", 24}, {"OFFSET", 25}, {"IMPPNT", 26}, {"MEASUR", 27},
            {"MEASURD", 28}, {"TOTCRV", 29}, {"TSTCOM", 30}, {"VEHICLECOUNT", 31}, {"OCCUPANTCOUNT", 32}},
    });
    return format;
}

// All 92 positions have a cell, so a row holds 91 "|". The two long runs can be checked by offset:
// BXn sits at 28 + n, so BX1 is 29 and BX21 is 49; AXn sits at 68 + n, so AX1 is 69 and AX21 is
// 89. A field put in the middle moves every cell after it, and .fields must grow with it.
const CRowFormat<veh::CVehicle>& VehicleFormat() {
    static const CRowFormat<veh::CVehicle> format(RowLayout{
        .pipeText = "Vehicle pipe count is ",
        .fields = 92,
        .cells = {
            {"VEHNO", 1}, {"MAKE", 2}, {"MAKED", 3}, {"MODEL", 4}, {"MODELD", 5}, {"YEAR", 6},
            {"QUARVNO", 7}, {"BODY", 8}, {"BODYD", 9}, {"VIN", 10}, {"ENGINE", 11}, {"ENGINED", 12},
            {"ENGDSP", 13}, {"TRANSM", 14}, {"TRANSMD", 15}, {"VEHTWT", 16}, {"CURBWT", 17},
            {"WHLBAS", 18}, {"VEHLEN", 19}, {"VEHWID", 20}, {"VEHCG", 21}, {"STRSEP", 22},
            {"STRSEPD", 23}, {"COLMEC", 24}, {"COLMECD", 25}, {"MODIND", 26}, {"MODINDD", 27},
            {"MODDSC", 28}, {"BX1", 29}, {"BX2", 30}, {"BX3", 31}, {"BX4", 32}, {"BX5", 33}, {"BX6", 34},
            {"BX7", 35}, {"BX8", 36}, {"BX9", 37}, {"BX10", 38}, {"BX11", 39}, {"BX12", 40}, {"BX13", 41},
            {"BX14", 42}, {"BX15", 43}, {"BX16", 44}, {"BX17", 45}, {"BX18", 46}, {"BX19", 47},
            {"BX20", 48}, {"BX21", 49}, {"VEHSPD", 50}, {"CRBANG", 51}, {"PDOF", 52}, {"BMPENG", 53},
            {"BMPENGD", 54}, {"SILENG", 55}, {"SILENGD", 56}, {"APLENG", 57}, {"APLENGD", 58},
            {"DPD1", 59}, {"DPD2", 60}, {"DPD3", 61}, {"DPD4", 62}, {"DPD5", 63}, {"DPD6", 64},
            {"VDI", 65}, {"LENCNT", 66}, {"DAMDST", 67}, {"CRHDST", 68}, {"AX1", 69}, {"AX2", 70},
            {"AX3", 71}, {"AX4", 72}, {"AX5", 73}, {"AX6", 74}, {"AX7", 75}, {"AX8", 76}, {"AX9", 77},
            {"AX10", 78}, {"AX11", 79}, {"AX12", 80}, {"AX13", 81}, {"AX14", 82}, {"AX15", 83},
            {"AX16", 84}, {"AX17", 85}, {"AX18", 86}, {"AX19", 87}, {"AX20", 88}, {"AX21", 89},
            {"CARANG", 90}, {"VEHOR", 91}, {"VEHCOM", 92}},
        .optional = "CURBWT",
    });
    return format;
}

// Only the first two codes are followed by a description column, BARRIG by BARRIGD and BARSHP by
// BARSHPD; fields 5 to 7 stand alone. Seven fields make 6 "|".
const CRowFormat<veh::CBarrier>& BarrierFormat() {
    static const CRowFormat<veh::CBarrier> format(RowLayout{
        .pipeText = "Barrier pipe count is ",
        .fields = 7,
        .cells = {
            {"BARRIG", 1}, {"BARRIGD", 2}, {"BARSHP", 3}, {"BARSHPD", 4}, {"BARANG", 5}, {"BARDIA", 6},
            {"BARCOM", 7}},
    });
    return format;
}

// There are 56 cells for 64 fields: positions 46, 48, 50, 52, 54, 56, 61 and 63 have no cell but
// still count towards the 63 "|" of a row. Keep these gaps when editing. Closing the one at 46
// would tie T1 to field 46 and not 47, and shift the cells after it as well.
const CRowFormat<veh::COccupant>& OccupantFormat() {
    static const CRowFormat<veh::COccupant> format(RowLayout{
        .pipeText = "Occupant pipe count is ",
        .fields = 64,
        .cells = {
            {"VEHNO", 1}, {"OCCLOC", 2}, {"OCCLOCD", 3}, {"OCCTYP", 4}, {"OCCTYPD", 5}, {"OCCAGE", 6},
            {"OCCSEX", 7}, {"OCCSEXD", 8}, {"OCCHT", 9}, {"OCCWT", 10}, {"MTHCAL", 11}, {"MTHCALD", 12},
            {"DUMSIZ", 13}, {"DUMSIZD", 14}, {"DUMMAN", 15}, {"DUMMOD", 16}, {"DUMDSC", 17}, {"HH", 18},
            {"HW", 19}, {"HR", 20}, {"HS", 21}, {"CD", 22}, {"CS", 23}, {"AD", 24}, {"HD", 25}, {"KD", 26},
            {"HB", 27}, {"NB", 28}, {"CB", 29}, {"KB", 30}, {"SEPOSN", 31}, {"SEPOSND", 32},
            {"CNTRH1", 33}, {"CNTRH1D", 34}, {"CNTRH2", 35}, {"CNTRH2D", 36}, {"CNTRC1", 37},
            {"CNTRC1D", 38}, {"CNTRC2", 39}, {"CNTRC2D", 40}, {"CNTRL1", 41}, {"CNTRL1D", 42},
            {"CNTRL2", 43}, {"CNTRL2D", 44}, {"HIC", 45}, {"T1", 47}, {"T2", 49}, {"CLIP3M", 51},
            {"LFEM", 53}, {"RFEM", 55}, {"CSI", 57}, {"LBELT", 58}, {"SBELT", 59}, {"TTI", 60},
            {"PELVG", 62}, {"OCCCOM", 64}},
    });
    return format;
}

// Every position from 1 to 11 has a cell, so a row holds 10 "|". The first three cells are the
// same as in the occupant layout, so weigh a change to those columns in both places.
const CRowFormat<veh::CRestraint>& RestraintFormat() {
    static const CRowFormat<veh::CRestraint> format(RowLayout{
        .pipeText = "Restraint pipe count is ",
        .fields = 11,
        .cells = {
            {"VEHNO", 1}, {"OCCLOC", 2}, {"OCCLOCD", 3}, {"RSTNO", 4}, {"RSTTYP", 5}, {"RSTTYPD", 6},
            {"RSTMNT", 7}, {"RSTMNTD", 8}, {"DEPLOY", 9}, {"DEPLOYD", 10}, {"RSTCOM", 11}},
    });
    return format;
}

// There are 39 cells for 45 fields: positions 18, 19, 34, 35, 38 and 39 have no cell, yet they
// count towards the 44 "|" of a row. INSMAN therefore follows PREMIN at 20, not 18.
const CRowFormat<veh::CInstrumentation>& InstrumentationFormat() {
    static const CRowFormat<veh::CInstrumentation> format(RowLayout{
        .pipeText = "Instrumentation pipe count is ",
        .fields = 45,
        .cells = {
            {"VEHNO", 1}, {"CURNO", 2}, {"SENTYP", 3}, {"SENTYPD", 4}, {"SENLOC", 5}, {"SENLOCD", 6},
            {"SENATT", 7}, {"SENATTD", 8}, {"AXIS", 9}, {"AXISD", 10}, {"XUNITS", 11}, {"XUNITSD", 12},
            {"YUNITS", 13}, {"YUNITSD", 14}, {"PREFIL", 15}, {"PREMAX", 16}, {"PREMIN", 17},
            {"INSMAN", 20}, {"CALDAT", 21}, {"INSRAT", 22}, {"CHLMAX", 23}, {"INIVEL", 24}, {"NFP", 25},
            {"NLP", 26}, {"DELT", 27}, {"DASTAT", 28}, {"DASTATD", 29}, {"SCFCTR", 30}, {"CHSTAT", 31},
            {"CHSTATD", 32}, {"INSCOM", 33}, {"XTYPE", 36}, {"YTYPE", 37}, {"SIGNALNAME", 40},
            {"SIGCREDATE", 41}, {"SIGREVDATE", 42}, {"SCALEHISTORY", 43}, {"BIAS", 44},
            {"BIASHISTORY", 45}},
    });
    return format;
}

}  // namespace
}  // namespace ev5vehext

CEV5VehExt::CEV5VehExt() = default;

CEV5VehExt::~CEV5VehExt() = default;

// Replaces the inherited header, so that the longer rows go out under the Extension one.
void CEV5VehExt::WriteHeader(std::ostream& out) { WriteExtHeader(out); }

// The reading half. Each override hands over the format that the writing half uses for the same
// section, so the columns of a written text are where the reader looks for them.
void CEV5VehExt::ReadBarrier() { ReadBarrierRow(ev5vehext::BarrierFormat()); }
void CEV5VehExt::ReadInstrumentation() { ReadInstrumentationRows(ev5vehext::InstrumentationFormat()); }
void CEV5VehExt::ReadOccupant() { ReadOccupantRows(ev5vehext::OccupantFormat()); }
void CEV5VehExt::ReadRestraint() { ReadRestraintRows(ev5vehext::RestraintFormat()); }
void CEV5VehExt::ReadTest() { ReadTestRow(ev5vehext::TestFormat()); }
void CEV5VehExt::ReadVehicle() { ReadVehicleRows(ev5vehext::VehicleFormat()); }
// The writing half. A layout change needs no edit here, but a section must be overridden in both
// halves, or one direction would not use the Extension layout.
void CEV5VehExt::WriteBarrier(std::ostream& out) { WriteBarrierRow(out, ev5vehext::BarrierFormat()); }
void CEV5VehExt::WriteInstrumentation(std::ostream& out) {
    WriteInstrumentationRows(out, ev5vehext::InstrumentationFormat());
}
void CEV5VehExt::WriteOccupant(std::ostream& out) { WriteOccupantRows(out, ev5vehext::OccupantFormat()); }
void CEV5VehExt::WriteRestraint(std::ostream& out) { WriteRestraintRows(out, ev5vehext::RestraintFormat()); }
void CEV5VehExt::WriteTest(std::ostream& out) { WriteTestRow(out, ev5vehext::TestFormat()); }
void CEV5VehExt::WriteVehicle(std::ostream& out) { WriteVehicleRows(out, ev5vehext::VehicleFormat()); }

}  // namespace tq
