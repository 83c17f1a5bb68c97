/*
 * Supplies the column layouts that turn the inherited biomechanics reader and writer into their
 * Extension form. Each accessor in ev5bioext holds one constant table that pairs field codes with
 * column numbers, and the read and write overrides at the end pass these tables to row helpers
 * inherited through CEV5Bio. Where a section has both a read and a write override here, the two
 * take the same accessor, so one table governs both directions. The class adds no data of its own,
 * and the tables are shared by its objects and stay unchanged once built.
 */
#include "records/EV5BioExt.h"

#include "records/EV5Row.h"
#include "records/BioTest.h"
#include "records/bio/Anthropometric.h"
#include "records/bio/BiologicalOccupant.h"
#include "records/bio/ChestBandGauge.h"
#include "records/bio/ChestBandOccupant.h"
#include "records/bio/DummyOccupant.h"
#include "records/bio/Instrumentation.h"
#include "records/bio/OccupantInjury.h"
#include "records/bio/Restraint.h"
#include "records/bio/RibBending.h"
#include "records/bio/Test.h"

namespace tq {

namespace ev5bioext {
namespace {

// Short name for the cell tables. Only TSTNO in TestFormat uses it; the other cells give no use
// and take the default.
constexpr CellUse kWriteOnly = CellUse::WriteOnly;

// The EV5 Extension rows: the EV5 fields with their description columns and a few more; TSTNO
// of the test row is written, not read. Conversion failures pass unwrapped. The chest band and
// gauge rows have the EV5 layout.
const CRowFormat<bio::CAnthropometric>& AnthropometryFormat() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; C++ runs the initialization once even if several threads make the first call. The
    // named members must keep the order in which RowLayout declares them. Members left out keep
    // their defaults, and leaving out wrapPrefix, keyLabel and keyCode is what lets a conversion
    // failure pass unwrapped.
    static const CRowFormat<bio::CAnthropometric> format(RowLayout{
        .pipeText = "Anthropometric pipe count is ",
        .fields = 38,
        .cells = {
            {"STATUR", 1}, {"SHLDHT", 2}, {"VRTSYM", 3}, {"WASTHT", 4}, {"SHLDBD", 5}, {"CHSTBD", 6},
            {"WASTBD", 7}, {"HIPBD", 8}, {"SHLDEL", 9}, {"FARMHD", 10}, {"TIBLHT", 11}, {"ANKLHT", 12},
            {"FOOTBD", 13}, {"FOOTLN", 14}, {"HDTROC", 15}, {"SEATHT", 16}, {"KNEEHT", 17},
            {"HEADLN", 18}, {"HEADBD", 19}, {"HEADCH", 20}, {"BICPCR", 21}, {"ELBWCR", 22},
            {"FARMCR", 23}, {"WRSTCR", 24}, {"THGHCR", 25}, {"LTGHCR", 26}, {"KNEECR", 27},
            {"CALFCR", 28}, {"ANKLCR", 29}, {"NECKCR", 30}, {"SCYECR", 31}, {"CHSTCR", 32},
            {"WASTCR", 33}, {"BUTTCR", 34}, {"CHSTDP", 35}, {"WASTDP", 36}, {"BUTTDP", 37}, {"INSCYE", 38}},
    });
    return format;
}

// Three code and description pairs fill columns 1 to 6, and OCCAGE follows at 7. The numbers are
// absolute, so a column inserted after BSEPOSND would move OCCAGE to 8, shift the later cells by
// one as well and raise .fields from 27 to 28.
const CRowFormat<bio::CBiologicalOccupant>& BioOccupantFormat() {
    static const CRowFormat<bio::CBiologicalOccupant> format(RowLayout{
        .pipeText = "Biological Occupant pipe count is ",
        .fields = 27,
        .cells = {
            {"BOCCLOC", 1}, {"BOCCLOCD", 2}, {"BOCCSEX", 3}, {"BOCCSEXD", 4}, {"BSEPOSN", 5},
            {"BSEPOSND", 6}, {"OCCAGE", 7}, {"OCCWT", 8}, {"BCOMPWT", 9}, {"FRCTRB", 10}, {"RBFRCT", 11},
            {"OCCREF", 12}, {"NOTEST", 13}, {"DTEDTH", 14}, {"CSEDTH", 15}, {"CADAPP", 16},
            {"BEDCON", 17}, {"CADAN", 18}, {"AORPRE", 19}, {"CERPRE", 20}, {"PULPRE", 21}, {"BMC", 22},
            {"BMCLOC", 23}, {"BMCUNITS", 24}, {"BMCMETHOD", 25}, {"BMCCOM", 26}, {"BOCCOM", 27}},
    });
    return format;
}

// Used for reading only: this class overrides no gauge writer. A column changed here must
// therefore be matched in the EV5 layout, or the two forms no longer agree.
const CRowFormat<bio::CChestBandGauge>& ChestBandGaugeFormat() {
    static const CRowFormat<bio::CChestBandGauge> format(RowLayout{
        .pipeText = "Chest Band Gauge pipe count is ",
        .fields = 5,
        .cells = {
            {"BANDNO", 1}, {"GAGENO", 2}, {"GAGDIS", 3}, {"CURNO", 4}, {"GAGCOM", 5}},
    });
    return format;
}

// Like the gauge table, this one serves only the read override. BANDNO leads both rows.
const CRowFormat<bio::CChestBandOccupant>& ChestBandFormat() {
    static const CRowFormat<bio::CChestBandOccupant> format(RowLayout{
        .pipeText = "Chest Band Occupant pipe count is ",
        .fields = 12,
        .cells = {
            {"BANDNO", 1}, {"CHSDPT", 2}, {"CHSBRD", 3}, {"BANLEN", 4}, {"ANTLOC", 5}, {"POSLOC", 6},
            {"GAGSTR", 7}, {"DISSTR", 8}, {"GAGSPN", 9}, {"DISSPN", 10}, {"TOTGAG", 11}, {"CHBCOM", 12}},
    });
    return format;
}

// The row counts 42 fields but binds only 30 cells. Columns 8, 10, 12, 14, 16, 18, 23, 25, 27, 29,
// 31 and 33 have no cell, so HIC at 7 is followed by T1 at 9. Closing these gaps would shift the
// later columns and break the agreement with .fields.
const CRowFormat<bio::CDummyOccupant>& DummyOccupantFormat() {
    static const CRowFormat<bio::CDummyOccupant> format(RowLayout{
        .pipeText = "Dummy Occupant pipe count is ",
        .fields = 42,
        .cells = {
            {"DOCCLOC", 1}, {"DOCCLOCD", 2}, {"DOCCSEX", 3}, {"DOCCSEXD", 4}, {"DSEPOSN", 5},
            {"DSEPOSND", 6}, {"HIC", 7}, {"T1", 9}, {"T2", 11}, {"CLIP3M", 13}, {"LFEM", 15}, {"RFEM", 17},
            {"CSI", 19}, {"LBELT", 20}, {"SBELT", 21}, {"TTI", 22}, {"PELVG", 24}, {"CTI", 26}, {"VC", 28},
            {"CMAX", 30}, {"NIJ", 32}, {"MTHCAL", 34}, {"MTHCALD", 35}, {"DUMSIZ", 36}, {"DUMSIZD", 37},
            {"DUMMAN", 38}, {"DUMMOD", 39}, {"DUMDSC", 40}, {"DCOMPWT", 41}, {"DOCCOM", 42}},
    });
    return format;
}

// Columns 17, 18, 33, 34, 37 and 38 belong to the row but are bound to no field, which leaves 38
// cells for 44 fields. PREMIN at 16 is thus followed by INSMAN at 19.
const CRowFormat<bio::CInstrumentation>& InstrumentationFormat() {
    static const CRowFormat<bio::CInstrumentation> format(RowLayout{
        .pipeText = "Instrumentation pipe count is ",
        .fields = 44,
        .cells = {
            {"CURNO", 1}, {"SENTYP", 2}, {"SENTYPD", 3}, {"SENLOC", 4}, {"SENLOCD", 5}, {"SENATT", 6},
            {"SENATTD", 7}, {"AXIS", 8}, {"AXISD", 9}, {"XUNITS", 10}, {"XUNITSD", 11}, {"YUNITS", 12},
            {"YUNITSD", 13}, {"PREFIL", 14}, {"PREMAX", 15}, {"PREMIN", 16}, {"INSMAN", 19},
            {"CALDAT", 20}, {"INSRAT", 21}, {"CHLMAX", 22}, {"INIVEL", 23}, {"NFP", 24}, {"NLP", 25},
            {"DELT", 26}, {"DASTAT", 27}, {"DASTATD", 28}, {"SCFCTR", 29}, {"CHSTAT", 30},
            {"CHSTATD", 31}, {"INSCOM", 32}, {"XTYPE", 35}, {"YTYPE", 36}, {"SIGNALNAME", 39},
            {"SIGCREDATE", 40}, {"SIGREVDATE", 41}, {"SCALEHISTORY", 42}, {"BIAS", 43},
            {"BIASHISTORY", 44}},
    });
    return format;
}

// After INJNO come five codes, each followed by its description, so the code in place n stands at
// column 2n: SYSORG is the fourth and has column 8. AIS90 at 12 has no description column, which
// is why INJCOM follows directly at 13.
const CRowFormat<bio::COccupantInjury>& OccupantInjuryFormat() {
    static const CRowFormat<bio::COccupantInjury> format(RowLayout{
        .pipeText = "Occupant Injury pipe count is ",
        .fields = 13,
        .cells = {
            {"INJNO", 1}, {"BODYRG", 2}, {"BODYRGD", 3}, {"ASPECT", 4}, {"ASPECTD", 5}, {"LESION", 6},
            {"LESIOND", 7}, {"SYSORG", 8}, {"SYSORGD", 9}, {"AIS", 10}, {"AISD", 11}, {"AIS90", 12},
            {"INJCOM", 13}},
    });
    return format;
}

const CRowFormat<bio::CRestraint>& RestraintFormat() {
    static const CRowFormat<bio::CRestraint> format(RowLayout{
        .pipeText = "Restraint pipe count is ",
        .fields = 8,
        .cells = {
            {"RSTNO", 1}, {"RSTTYP", 2}, {"RSTTYPD", 3}, {"RSTMNT", 4}, {"RSTMNTD", 5}, {"DEPLOY", 6},
            {"DEPLOYD", 7}, {"RSTCOM", 8}},
    });
    return format;
}

// RIBLOC is the one code here with a description column, so RIBIN comes at 4 and the rest run on
// without a gap to 11.
const CRowFormat<bio::CRibBending>& RibFormat() {
    static const CRowFormat<bio::CRibBending> format(RowLayout{
        .pipeText = "RibBending pipe count is ",
        .fields = 11,
        .cells = {
            {"RIBNO", 1}, {"RIBLOC", 2}, {"RIBLOCD", 3}, {"RIBIN", 4}, {"NADIS", 5}, {"SPLEN", 6},
            {"DEFL", 7}, {"LOAD", 8}, {"BRKLD", 9}, {"ARMAR", 10}, {"RAREA", 11}},
    });
    return format;
}

// TSTNO takes column 1 even though it is not read, so VERNO is at 2. Dropping the cell without
// renumbering would leave column 1 unbound on writing, and renumbering would shift the fields on
// reading.
const CRowFormat<bio::CTest>& TestFormat() {
    static const CRowFormat<bio::CTest> format(RowLayout{
        .pipeText = "Test pipe count is ",
        .fields = 22,
        .cells = {
            {"TSTNO", 1, kWriteOnly}, {"VERNO", 2}, {"TITLE", 3}, {"TSTOBJ", 4}, {"TSTDAT", 5},
            {"TSTPRF", 6}, {"TSTPRFD", 7}, {"CONNO", 8}, {"TSTREF", 9}, {"TSTCFN", 10}, {"TSTCFND", 11},
            {"TEMP", 12}, {"RECTYP", 13}, {"RECTYPD", 14}, {"LINK", 15}, {"LINKD", 16}, {"CLSSPD", 17},
            {"IMPANG", 18}, {"TOTCRV", 19}, {"OCCTYP", 20}, {"OCCTYPD", 21}, {"TSTCOM", 22}},
    });
    return format;
}

}  // namespace
}  // namespace ev5bioext

CEV5BioExt::CEV5BioExt() = default;

CEV5BioExt::~CEV5BioExt() = default;

// Changes the heading alone; the sections get their Extension form from the write overrides below.
void CEV5BioExt::WriteHeader(std::ostream& out) { WriteExtHeader(out); }

// The overrides differ from the inherited readers only in the layout they pass. Reading and
// writing a section must keep using the same accessor, or a written text would be read back with
// its columns shifted.
void CEV5BioExt::ReadAnthropometry() { ReadAnthropometryRow(ev5bioext::AnthropometryFormat()); }
void CEV5BioExt::ReadBioOccupant() { ReadBioOccupantRow(ev5bioext::BioOccupantFormat()); }
void CEV5BioExt::ReadChestBandGauge() { ReadChestBandGaugeRows(ev5bioext::ChestBandGaugeFormat()); }
void CEV5BioExt::ReadChestBand() { ReadChestBandRows(ev5bioext::ChestBandFormat()); }
void CEV5BioExt::ReadDummyOccupant() { ReadDummyOccupantRow(ev5bioext::DummyOccupantFormat()); }
void CEV5BioExt::ReadInstrumentation() { ReadInstrumentationRows(ev5bioext::InstrumentationFormat()); }
void CEV5BioExt::ReadOccupantInjury() { ReadOccupantInjuryRows(ev5bioext::OccupantInjuryFormat()); }
void CEV5BioExt::ReadRestraint() { ReadRestraintRows(ev5bioext::RestraintFormat()); }
void CEV5BioExt::ReadRib() { ReadRibRows(ev5bioext::RibFormat()); }
void CEV5BioExt::ReadTest() { ReadTestRow(ev5bioext::TestFormat()); }
// The write overrides cover the same sections as the read ones except the chest band and gauge
// rows, for which this class overrides the reader alone.
void CEV5BioExt::WriteAnthropometry(std::ostream& out) {
    WriteAnthropometryRow(out, ev5bioext::AnthropometryFormat());
}
void CEV5BioExt::WriteBioOccupant(std::ostream& out) {
    WriteBioOccupantRow(out, ev5bioext::BioOccupantFormat());
}
void CEV5BioExt::WriteDummyOccupant(std::ostream& out) {
    WriteDummyOccupantRow(out, ev5bioext::DummyOccupantFormat());
}
void CEV5BioExt::WriteInstrumentation(std::ostream& out) {
    WriteInstrumentationRows(out, ev5bioext::InstrumentationFormat());
}
void CEV5BioExt::WriteOccupantInjury(std::ostream& out) {
    WriteOccupantInjuryRows(out, ev5bioext::OccupantInjuryFormat());
}
void CEV5BioExt::WriteRestraint(std::ostream& out) { WriteRestraintRows(out, ev5bioext::RestraintFormat()); }
void CEV5BioExt::WriteRib(std::ostream& out) { WriteRibRows(out, ev5bioext::RibFormat()); }
void CEV5BioExt::WriteTest(std::ostream& out) { WriteTestRow(out, ev5bioext::TestFormat()); }

}  // namespace tq
