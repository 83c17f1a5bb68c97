/*
 * Gives the component test reader and writer their Extension form by replacing the heading and the
 * column layouts. The virtual methods called by the CEV5Com section table and section writers land
 * in the overrides here, which pass a layout from ev5comext to the shared row helpers of CEV5Com.
 * Section order, record handling and the rollover test therefore stay those of the base class.
 * Each section is read and written with the same accessor, and the class keeps no state beyond the
 * inherited test.
 */
#include "records/EV5ComExt.h"

#include "records/ComTest.h"
#include "records/EV5Row.h"
#include "records/com/Component.h"
#include "records/com/Configuration.h"
#include "records/com/Instrumentation.h"
#include "records/com/Rollover.h"
#include "records/com/Test.h"
#include "records/com/Vehicle.h"

namespace tq {

namespace ev5comext {
namespace {

// Marks a column that is filled on writing and skipped on reading; TSTNO in the test row is the
// only one here.
constexpr CellUse kWriteOnly = CellUse::WriteOnly;

// The EV5 Extension rows: the EV5 fields with their description columns and a few more; TSTNO
// of the test row is written, not read. Conversion failures pass unwrapped. The ROLLOVER row has
// the EV5 layout.
const CRowFormat<com::CComponent>& ComponentFormat() {
    // Each description column pushes the later ones along. CMPWGT is at 5 in the EV5 row and at 7
    // here, because CMPNTD and CMPTYPD come before it, and MODDSC moves from 7 to 10 with MODINDD
    // added. The numbers of the two forms cannot be mixed.
    static const CRowFormat<com::CComponent> format(RowLayout{
        .pipeText = "Component pipe count is ",
        .fields = 16,
        .cells = {
            {"VEHNO", 1}, {"CMPNO", 2}, {"CMPNT", 3}, {"CMPNTD", 4}, {"CMPTYP", 5}, {"CMPTYPD", 6},
            {"CMPWGT", 7}, {"MODIND", 8}, {"MODINDD", 9}, {"MODDSC", 10}, {"OCCTYP", 11}, {"OCCTYPD", 12},
            {"DUMSIZ", 13}, {"DUMSIZD", 14}, {"DUMMAN", 15}, {"CMPCOM", 16}},
    });
    return format;
}

// Only TSTDEV and CONFIG gain a description, so the row grows from 13 to 15 fields: DEVSPD moves
// by one, from 5 to 6, and CMPSPD by two, from 8 to 10.
const CRowFormat<com::CConfiguration>& ConfigurationFormat() {
    static const CRowFormat<com::CConfiguration> format(RowLayout{
        .pipeText = "Configuration pipe count is ",
        .fields = 15,
        .cells = {
            {"VEHNO", 1}, {"CMPNO", 2}, {"CNFNO", 3}, {"TSTDEV", 4}, {"TSTDEVD", 5}, {"DEVSPD", 6},
            {"DEVCOM", 7}, {"CONFIG", 8}, {"CONFIGD", 9}, {"CMPSPD", 10}, {"CNTANG", 11}, {"CNTLOC1", 12},
            {"CNTLOC2", 13}, {"CNTCOM", 14}, {"CNFCOM", 15}},
    });
    return format;
}

// Not simply the EV5 order with insertions: INIVEL stands before INSRAT here, at 22 and 23, while
// the EV5 row has it after CHLMAX. Columns 18, 19, 34, 35, 38 and 39 count among the 45 fields but
// are bound to none, so the gaps in the numbers must stay.
const CRowFormat<com::CInstrumentation>& InstrumentationFormat() {
    static const CRowFormat<com::CInstrumentation> format(RowLayout{
        .pipeText = "Instrumentation pipe count is ",
        .fields = 45,
        .cells = {
            {"VEHNO", 1}, {"CMPNO", 2}, {"CNFNO", 3}, {"CURNO", 4}, {"SENTYP", 5}, {"SENTYPD", 6},
            {"SENATT", 7}, {"SENATTD", 8}, {"AXIS", 9}, {"AXISD", 10}, {"XUNITS", 11}, {"XUNITSD", 12},
            {"YUNITS", 13}, {"YUNITSD", 14}, {"PREFIL", 15}, {"PREMAX", 16}, {"PREMIN", 17},
            {"INSMAN", 20}, {"CALDAT", 21}, {"INIVEL", 22}, {"INSRAT", 23}, {"CHLMAX", 24}, {"NFP", 25},
            {"NLP", 26}, {"DELT", 27}, {"DASTAT", 28}, {"DASTATD", 29}, {"SCFCTR", 30}, {"CHSTAT", 31},
            {"CHSTATD", 32}, {"INSCOM", 33}, {"XTYPE", 36}, {"YTYPE", 37}, {"SIGNALNAME", 40},
            {"SIGCREDATE", 41}, {"SIGREVDATE", 42}, {"SCALEHISTORY", 43}, {"BIAS", 44},
            {"BIASHISTORY", 45}},
    });
    return format;
}

// Three added columns, TSTNO, TSTPRFD and TSTTYPD, move TEMP from 9 in the EV5 row to 12. The
// number in column 1 is not taken from a row that is read; ReadTestRow passes on the file's
// number.
const CRowFormat<com::CTest>& TestFormat() {
    static const CRowFormat<com::CTest> format(RowLayout{
        .pipeText = "Test pipe count is ",
        .fields = 14,
        .cells = {
            {"TSTNO", 1, kWriteOnly}, {"VERNO", 2}, {"TITLE", 3}, {"TSTOBJ", 4}, {"TSTDAT", 5},
            {"TSTPRF", 6}, {"TSTPRFD", 7}, {"CONNO", 8}, {"TSTREF", 9}, {"TSTTYP", 10}, {"TSTTYPD", 11},
            {"TEMP", 12}, {"TOTCRV", 13}, {"TSTCOM", 14}},
    });
    return format;
}

// Ends at VEHCOM: the EV5 columns VIMFNO to EQUIP have no cell here, so this form neither reads
// nor writes them. No shortFields is set, so the row has a single length of 13.
const CRowFormat<com::CVehicle>& VehicleFormat() {
    static const CRowFormat<com::CVehicle> format(RowLayout{
        .pipeText = "Vehicle pipe count is ",
        .fields = 13,
        .cells = {
            {"VEHNO", 1}, {"MAKE", 2}, {"MAKED", 3}, {"MODEL", 4}, {"MODELD", 5}, {"YEAR", 6},
            {"QUARVNO", 7}, {"BODY", 8}, {"BODYD", 9}, {"VIN", 10}, {"CRTEST", 11}, {"CRTESTD", 12},
            {"VEHCOM", 13}},
    });
    return format;
}

// Same 56 columns as the EV5 rollover table, held separately because this one leaves out the wrap
// members. Change the two together.
const CRowFormat<com::CRollover>& RolloverFormat() {
    static const CRowFormat<com::CRollover> format(RowLayout{
        .pipeText = "Rollover pipe count is ",
        .fields = 56,
        .cells = {
            {"TITYPF", 1}, {"TISIZF", 2}, {"TIPRSF", 3}, {"TITYPR", 4}, {"TISIZR", 5}, {"TIPRSR", 6},
            {"TRACK", 7}, {"TRACKF", 8}, {"TRACKR", 9}, {"TRACKFA", 10}, {"TRACKFB", 11}, {"TRACKFC", 12},
            {"TRACKFD", 13}, {"TRACKRE", 14}, {"TRACKRF", 15}, {"TRACKRG", 16}, {"TRACKRH", 17},
            {"WHLBAS", 18}, {"WHLBASL", 19}, {"WHLBASR", 20}, {"ROOFHT", 21}, {"GVWR", 22}, {"GAWRF", 23},
            {"GAWRR", 24}, {"WT", 25}, {"WTLF", 26}, {"WTRF", 27}, {"WTLR", 28}, {"WTRR", 29},
            {"CGLONG", 30}, {"CGLATE", 31}, {"CGHT", 32}, {"CGWT1", 33}, {"CGANGLE1", 34},
            {"CGMOTION1", 35}, {"CGHT1", 36}, {"CGWT2", 37}, {"CGANGLE2", 38}, {"CGMOTION2", 39},
            {"CGHT2", 40}, {"CGWT3", 41}, {"CGANGLE3", 42}, {"CGMOTION3", 43}, {"CGHT3", 44},
            {"CGWT4", 45}, {"CGANGLE4", 46}, {"CGMOTION4", 47}, {"CGHT4", 48}, {"CGWT5", 49},
            {"CGANGLE5", 50}, {"CGMOTION5", 51}, {"CGHT5", 52}, {"SSF", 53}, {"POSS", 54}, {"RRS", 55},
            {"STAR", 56}},
    });
    return format;
}

}  // namespace
}  // namespace ev5comext

CEV5ComExt::CEV5ComExt() = default;

CEV5ComExt::~CEV5ComExt() = default;

void CEV5ComExt::WriteHeader(std::ostream& out) { WriteExtHeader(out); }

// The inherited helpers number and attach the records as in the EV5 form, so only the columns and
// the wrapping of failures differ.
void CEV5ComExt::ReadComponent() { ReadComponentRows(ev5comext::ComponentFormat()); }
void CEV5ComExt::ReadConfiguration() { ReadConfigurationRows(ev5comext::ConfigurationFormat()); }
void CEV5ComExt::ReadInstrumentation() { ReadInstrumentationRows(ev5comext::InstrumentationFormat()); }
void CEV5ComExt::ReadTest() { ReadTestRow(ev5comext::TestFormat()); }
void CEV5ComExt::ReadVehicle() { ReadVehicleRows(ev5comext::VehicleFormat()); }
void CEV5ComExt::ReadRollover() { ReadRolloverRow(ev5comext::RolloverFormat()); }
void CEV5ComExt::WriteComponent(std::ostream& out) { WriteComponentRows(out, ev5comext::ComponentFormat()); }
void CEV5ComExt::WriteConfiguration(std::ostream& out) {
    WriteConfigurationRows(out, ev5comext::ConfigurationFormat());
}
void CEV5ComExt::WriteInstrumentation(std::ostream& out) {
    WriteInstrumentationRows(out, ev5comext::InstrumentationFormat());
}
void CEV5ComExt::WriteTest(std::ostream& out) { WriteTestRow(out, ev5comext::TestFormat()); }
// Passes false where the EV5 form passes IsRollover(), so vehicles of a rollover test also get the
// full 13 columns.
void CEV5ComExt::WriteVehicle(std::ostream& out) { WriteVehicleRows(out, ev5comext::VehicleFormat(), false); }
// Reached only for a rollover test, since the inherited WriteSections makes that check before the
// call.
void CEV5ComExt::WriteRollover(std::ostream& out) { WriteRolloverRow(out, ev5comext::RolloverFormat()); }

}  // namespace tq
