/*
 * Turns the sections of an EV5 biomechanics text into the records of one attached CBioTest, and
 * those records back into text. Each record kind has one layout object that serves both
 * directions, so a changed column affects reading and writing together. On reading, the base class
 * finds a section line and calls the virtual reader for it, which hands its layout to a row
 * function that builds, numbers and stores the record. On writing, the sections come out in a
 * fixed order. The test, and the test number if records are to carry one, must be set before Read.
 */
#include "records/EV5Bio.h"

#include <array>
#include <stdexcept>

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

namespace ev5bio {
namespace {

// Short name for the cell use that the anthropometry layout repeats; cells that give no use take
// the default of the cell type.
constexpr CellUse kNamedInt = CellUse::NamedInt;

// The EV5 rows. A conversion failure is wrapped with the table, and for a several-row section
// with the row's key; the first thirteen dimensions name their column when they fail.
const CRowFormat<bio::CAnthropometric>& AnthropometryFormat() {
    // Built on the first call and shared by every later one, as in the other layout functions, so
    // callers may keep the reference. STATUR to FOOTBD, cells 1 to 13, are marked as named: a bad
    // STATUR reports its column, a bad FOOTLN in cell 14 does not. The cell numbers run from 1 to
    // 38 without a gap and end at the field count, so a new column means changing both.
    static const CRowFormat<bio::CAnthropometric> format(RowLayout{
        .pipeText = "Anthropometric pipe count is ",
        .fields = 38,
        .cells = {
            {"STATUR", 1, kNamedInt}, {"SHLDHT", 2, kNamedInt}, {"VRTSYM", 3, kNamedInt},
            {"WASTHT", 4, kNamedInt}, {"SHLDBD", 5, kNamedInt}, {"CHSTBD", 6, kNamedInt},
            {"WASTBD", 7, kNamedInt}, {"HIPBD", 8, kNamedInt}, {"SHLDEL", 9, kNamedInt},
            {"FARMHD", 10, kNamedInt}, {"TIBLHT", 11, kNamedInt}, {"ANKLHT", 12, kNamedInt},
            {"FOOTBD", 13, kNamedInt}, {"FOOTLN", 14}, {"HDTROC", 15}, {"SEATHT", 16}, {"KNEEHT", 17},
            {"HEADLN", 18}, {"HEADBD", 19}, {"HEADCH", 20}, {"BICPCR", 21}, {"ELBWCR", 22},
            {"FARMCR", 23}, {"WRSTCR", 24}, {"THGHCR", 25}, {"LTGHCR", 26}, {"KNEECR", 27},
            {"CALFCR", 28}, {"ANKLCR", 29}, {"NECKCR", 30}, {"SCYECR", 31}, {"CHSTCR", 32},
            {"WASTCR", 33}, {"BUTTCR", 34}, {"CHSTDP", 35}, {"WASTDP", 36}, {"BUTTDP", 37}, {"INSCYE", 38}},
        .wrapPrefix = "Biomechanics: Anthropometric Table: ",
    });
    return format;
}

const CRowFormat<bio::CBiologicalOccupant>& BioOccupantFormat() {
    // A test has at most one such row in this form, so the layout gives no key label or key code:
    // the table prefix is enough to tell which row failed.
    static const CRowFormat<bio::CBiologicalOccupant> format(RowLayout{
        .pipeText = "Biological Occupant pipe count is ",
        .fields = 24,
        .cells = {
            {"BOCCLOC", 1}, {"BOCCSEX", 2}, {"BSEPOSN", 3}, {"OCCAGE", 4}, {"OCCWT", 5}, {"BCOMPWT", 6},
            {"FRCTRB", 7}, {"RBFRCT", 8}, {"OCCREF", 9}, {"NOTEST", 10}, {"DTEDTH", 11}, {"CSEDTH", 12},
            {"CADAPP", 13}, {"BEDCON", 14}, {"CADAN", 15}, {"AORPRE", 16}, {"CERPRE", 17}, {"PULPRE", 18},
            {"BMC", 19}, {"BMCLOC", 20}, {"BMCUNITS", 21}, {"BMCMETHOD", 22}, {"BMCCOM", 23},
            {"BOCCOM", 24}},
        .wrapPrefix = "Biomechanics: Biological Occupant Table: ",
    });
    return format;
}

const CRowFormat<bio::CChestBandGauge>& ChestBandGaugeFormat() {
    // The key is the band and not the gauge, so two failing gauges of band 2 both report band
    // number 2. The key code has to match the code of one of the cells, here cell 1.
    static const CRowFormat<bio::CChestBandGauge> format(RowLayout{
        .pipeText = "Chest Band Gauge pipe count is ",
        .fields = 5,
        .cells = {
            {"BANDNO", 1}, {"GAGENO", 2}, {"GAGDIS", 3}, {"CURNO", 4}, {"GAGCOM", 5}},
        .wrapPrefix = "Biomechanics: Chest Band Gauge Table: ",
        .keyLabel = "Chest Band Number: ",
        .keyCode = "BANDNO",
    });
    return format;
}

const CRowFormat<bio::CChestBandOccupant>& ChestBandFormat() {
    static const CRowFormat<bio::CChestBandOccupant> format(RowLayout{
        .pipeText = "Chest Band Occupant pipe count is ",
        .fields = 12,
        .cells = {
            {"BANDNO", 1}, {"CHSDPT", 2}, {"CHSBRD", 3}, {"BANLEN", 4}, {"ANTLOC", 5}, {"POSLOC", 6},
            {"GAGSTR", 7}, {"DISSTR", 8}, {"GAGSPN", 9}, {"DISSPN", 10}, {"TOTGAG", 11}, {"CHBCOM", 12}},
        .wrapPrefix = "Biomechanics: Chest Band Gauge Table: ",
        .keyLabel = "Chest Band Number: ",
        .keyCode = "BANDNO",
    });
    return format;
}

const CRowFormat<bio::CDummyOccupant>& DummyOccupantFormat() {
    // A single-row layout, hence no key. The 25 cells are listed in column order, and that order
    // is the one thing tying a value in the text to its field.
    static const CRowFormat<bio::CDummyOccupant> format(RowLayout{
        .pipeText = "Dummy Occupant pipe count is ",
        .fields = 25,
        .cells = {
            {"DOCCLOC", 1}, {"DOCCSEX", 2}, {"DSEPOSN", 3}, {"HIC", 4}, {"T1", 5}, {"T2", 6},
            {"CLIP3M", 7}, {"LFEM", 8}, {"RFEM", 9}, {"CSI", 10}, {"LBELT", 11}, {"SBELT", 12},
            {"TTI", 13}, {"PELVG", 14}, {"CTI", 15}, {"VC", 16}, {"CMAX", 17}, {"NIJ", 18}, {"MTHCAL", 19},
            {"DUMSIZ", 20}, {"DUMMAN", 21}, {"DUMMOD", 22}, {"DUMDSC", 23}, {"DCOMPWT", 24},
            {"DOCCOM", 25}},
        .wrapPrefix = "Biomechanics: Dummy Occupant Table: ",
    });
    return format;
}

const CRowFormat<bio::CInstrumentation>& InstrumentationFormat() {
    // Rows are keyed by CURNO, the first cell, so a failure among many channels can be traced to
    // its curve. The chest band gauge layout has a CURNO cell too, but there it is the fourth and
    // not the key.
    static const CRowFormat<bio::CInstrumentation> format(RowLayout{
        .pipeText = "Instrumentation pipe count is ",
        .fields = 19,
        .cells = {
            {"CURNO", 1}, {"SENTYP", 2}, {"SENLOC", 3}, {"SENATT", 4}, {"AXIS", 5}, {"XUNITS", 6},
            {"YUNITS", 7}, {"PREFIL", 8}, {"INSMAN", 9}, {"CALDAT", 10}, {"INSRAT", 11}, {"CHLMAX", 12},
            {"INIVEL", 13}, {"NFP", 14}, {"NLP", 15}, {"DELT", 16}, {"DASTAT", 17}, {"CHSTAT", 18},
            {"INSCOM", 19}},
        .wrapPrefix = "Biomechanics: Instrumentation Table: ",
        .keyLabel = "Curve Number: ",
        .keyCode = "CURNO",
    });
    return format;
}

const CRowFormat<bio::COccupantInjury>& OccupantInjuryFormat() {
    // The injury number in cell 1 is the key named in a conversion failure. AIS and AIS90 are
    // separate cells, 6 and 7, so one is not filled from the other by this layout.
    static const CRowFormat<bio::COccupantInjury> format(RowLayout{
        .pipeText = "Occupant Injury pipe count is ",
        .fields = 8,
        .cells = {
            {"INJNO", 1}, {"BODYRG", 2}, {"ASPECT", 3}, {"LESION", 4}, {"SYSORG", 5}, {"AIS", 6},
            {"AIS90", 7}, {"INJCOM", 8}},
        .wrapPrefix = "Biomechanics: Occupant Injury Table: ",
        .keyLabel = "Injury Number: ",
        .keyCode = "INJNO",
    });
    return format;
}

const CRowFormat<bio::CRestraint>& RestraintFormat() {
    // Five cells keyed by RSTNO, since one test may hold several restraints and the table prefix
    // alone would not tell them apart.
    static const CRowFormat<bio::CRestraint> format(RowLayout{
        .pipeText = "Restraint pipe count is ",
        .fields = 5,
        .cells = {
            {"RSTNO", 1}, {"RSTTYP", 2}, {"RSTMNT", 3}, {"DEPLOY", 4}, {"RSTCOM", 5}},
        .wrapPrefix = "Biomechanics: Restraint Table: ",
        .keyLabel = "Restraint Number: ",
        .keyCode = "RSTNO",
    });
    return format;
}

const CRowFormat<bio::CRibBending>& RibFormat() {
    // Ten cells keyed by RIBNO. Unlike most layouts here it ends in a measured value, RAREA, and
    // has no comment column.
    static const CRowFormat<bio::CRibBending> format(RowLayout{
        .pipeText = "Rib Bending pipe count is ",
        .fields = 10,
        .cells = {
            {"RIBNO", 1}, {"RIBLOC", 2}, {"RIBIN", 3}, {"NADIS", 4}, {"SPLEN", 5}, {"DEFL", 6},
            {"LOAD", 7}, {"BRKLD", 8}, {"ARMAR", 9}, {"RAREA", 10}},
        .wrapPrefix = "Biomechanics: Rib Bending Table: ",
        .keyLabel = "Rib Number: ",
        .keyCode = "RIBNO",
    });
    return format;
}

const CRowFormat<bio::CTest>& TestFormat() {
    // The row that every file must supply or the test must already hold: Read fails at the end
    // without one. As a single row it needs no key.
    static const CRowFormat<bio::CTest> format(RowLayout{
        .pipeText = "Test pipe count is ",
        .fields = 16,
        .cells = {
            {"VERNO", 1}, {"TITLE", 2}, {"TSTOBJ", 3}, {"TSTDAT", 4}, {"TSTPRF", 5}, {"CONNO", 6},
            {"TSTREF", 7}, {"TSTCFN", 8}, {"TEMP", 9}, {"RECTYP", 10}, {"LINK", 11}, {"CLSSPD", 12},
            {"IMPANG", 13}, {"TOTCRV", 14}, {"OCCTYP", 15}, {"TSTCOM", 16}},
        .wrapPrefix = "Biomechanics: Test Table: ",
    });
    return format;
}

}  // namespace
}  // namespace ev5bio

CEV5Bio::CEV5Bio() = default;

CEV5Bio::~CEV5Bio() = default;

bool CEV5Bio::Read(const std::string& source) {
    // The order of this table does not matter, because the sections are taken as they come in the
    // text. The base checks for a missing test before it runs any reader, which is why the row
    // functions use m_test unchecked. The lambdas call virtual methods, so a derived class can
    // replace the reader of one section and keep the rest.
    return ReadTestFile(source, m_test.get(), "Invalid Biomechanics Test",
                        {
                            {kTestLine, [this] { ReadTest(); }},
                            {kBioOccupantLine, [this] { ReadBioOccupant(); }},
                            {kDummyOccupantLine, [this] { ReadDummyOccupant(); }},
                            {kRestraintLine, [this] { ReadRestraint(); }},
                            {kAnthropometryLine, [this] { ReadAnthropometry(); }},
                            {kRibLine, [this] { ReadRib(); }},
                            {kOccupantInjuryLine, [this] { ReadOccupantInjury(); }},
                            {kInstrumentationLine, [this] { ReadInstrumentation(); }},
                            {kChestBandLine, [this] { ReadChestBand(); }},
                            {kChestBandGaugeLine, [this] { ReadChestBandGauge(); }},
                        });
}

bool CEV5Bio::WriteToString(std::string& out) {
    // The count only helps to size the output. Zero is used without a test so that m_test is not
    // dereferenced before WriteTestText can report the missing test.
    const std::size_t channels = m_test ? m_test->GetInstrumentation().size() : 0;
    // Goes through the virtual WriteToStream, so an override of it also decides what WriteToString
    // produces.
    return WriteTestText(out, m_test != nullptr, "Invalid Biomechanics Test", channels,
                         [this](std::ostream& stream) { WriteToStream(stream); });
}

// Exceptions reach the caller here, whereas WriteToString reports failure by its answer and the
// error text. Without a test this is no failure: the header and the end line are written with no
// section between them.
void CEV5Bio::WriteToStream(std::ostream& out) { WriteFile(out); }

// The header carries today's date, so the same test written on two days gives different text.
void CEV5Bio::WriteHeader(std::ostream& out) { WriteEV5Header(out); }

void CEV5Bio::WriteSections(std::ostream& out) {
    // TEST goes first, and its exception for a missing test row leaves this method before any
    // later section is written.
    WriteTest(out);
    WriteBioOccupant(out);
    WriteDummyOccupant(out);
    WriteRestraint(out);
    WriteAnthropometry(out);
    WriteRib(out);
    WriteOccupantInjury(out);
    WriteInstrumentation(out);
    WriteChestBand(out);
    WriteChestBandGauge(out);
}

// The methods from here to WriteTest only pick the layout of this form. A derived class with other
// columns can override them and pass its own layout to the same row functions.
void CEV5Bio::ReadAnthropometry() { ReadAnthropometryRow(ev5bio::AnthropometryFormat()); }
void CEV5Bio::ReadBioOccupant() { ReadBioOccupantRow(ev5bio::BioOccupantFormat()); }
void CEV5Bio::ReadChestBandGauge() { ReadChestBandGaugeRows(ev5bio::ChestBandGaugeFormat()); }
void CEV5Bio::ReadChestBand() { ReadChestBandRows(ev5bio::ChestBandFormat()); }
void CEV5Bio::ReadDummyOccupant() { ReadDummyOccupantRow(ev5bio::DummyOccupantFormat()); }
void CEV5Bio::ReadInstrumentation() { ReadInstrumentationRows(ev5bio::InstrumentationFormat()); }
void CEV5Bio::ReadOccupantInjury() { ReadOccupantInjuryRows(ev5bio::OccupantInjuryFormat()); }
void CEV5Bio::ReadRestraint() { ReadRestraintRows(ev5bio::RestraintFormat()); }
void CEV5Bio::ReadRib() { ReadRibRows(ev5bio::RibFormat()); }
void CEV5Bio::ReadTest() { ReadTestRow(ev5bio::TestFormat()); }
void CEV5Bio::WriteAnthropometry(std::ostream& out) {
    WriteAnthropometryRow(out, ev5bio::AnthropometryFormat());
}
void CEV5Bio::WriteBioOccupant(std::ostream& out) { WriteBioOccupantRow(out, ev5bio::BioOccupantFormat()); }
void CEV5Bio::WriteChestBandGauge(std::ostream& out) {
    WriteChestBandGaugeRows(out, ev5bio::ChestBandGaugeFormat());
}
void CEV5Bio::WriteChestBand(std::ostream& out) { WriteChestBandRows(out, ev5bio::ChestBandFormat()); }
void CEV5Bio::WriteDummyOccupant(std::ostream& out) {
    WriteDummyOccupantRow(out, ev5bio::DummyOccupantFormat());
}
void CEV5Bio::WriteInstrumentation(std::ostream& out) {
    WriteInstrumentationRows(out, ev5bio::InstrumentationFormat());
}
void CEV5Bio::WriteOccupantInjury(std::ostream& out) {
    WriteOccupantInjuryRows(out, ev5bio::OccupantInjuryFormat());
}
void CEV5Bio::WriteRestraint(std::ostream& out) { WriteRestraintRows(out, ev5bio::RestraintFormat()); }
void CEV5Bio::WriteRib(std::ostream& out) { WriteRibRows(out, ev5bio::RibFormat()); }
void CEV5Bio::WriteTest(std::ostream& out) { WriteTestRow(out, ev5bio::TestFormat()); }

void CEV5Bio::ReadTestRow(const CRowFormat<bio::CTest>& format) {
    ReadSingleRow([&](std::string_view line) {
        // The row is attached before its fields are read: a failing row leaves it attached.
        ReadRecord(line, format, [&](const std::shared_ptr<bio::CTest>& row) {
            // Attaching happens in the preparation step, which ReadRecord runs before it checks
            // any cell, though after the pipe count. A row with a wrong pipe count is therefore
            // never attached, while one with a bad cell stays attached with the fields set so far.
            m_test->SetTest(row);
            // The number goes to the whole test, not just to this row as Number does in the other
            // readers. With the initial number 0 the call is skipped and the test keeps the number
            // it had.
            if (HasTestNumber()) m_test->SetTestNumber(GetTestNumber());
        });
    });
}

void CEV5Bio::ReadAnthropometryRow(const CRowFormat<bio::CAnthropometric>& format) {
    ReadSingleRow([&](std::string_view line) {
        // ReadRecord answers only after all fields are converted, so a failing row throws before
        // the setter runs and the test keeps its former record. Number runs before the conversion;
        // with file number 42 the record takes 42, with 0 it is left as created. The other
        // single-row readers below work the same way.
        m_test->SetAnthropometric(ReadRecord(line, format, [&](const auto& record) { Number(*record); }));
    });
}

void CEV5Bio::ReadBioOccupantRow(const CRowFormat<bio::CBiologicalOccupant>& format) {
    ReadSingleRow([&](std::string_view line) {
        m_test->SetBiologicalOccupant(ReadRecord(line, format, [&](const auto& record) { Number(*record); }));
    });
}

void CEV5Bio::ReadDummyOccupantRow(const CRowFormat<bio::CDummyOccupant>& format) {
    ReadSingleRow([&](std::string_view line) {
        m_test->SetDummyOccupant(ReadRecord(line, format, [&](const auto& record) { Number(*record); }));
    });
}

void CEV5Bio::ReadChestBandGaugeRows(const CRowFormat<bio::CChestBandGauge>& format) {
    // Runs once per row, and each row is added as soon as it is converted: if the third row fails,
    // the first two remain in the test. A line starting with "-" or "#" is not taken as a row, so
    // a first cell such as "-1" would not be read. This holds for all the several-row readers
    // below.
    ReadMultiRows([&](std::string_view line) {
        m_test->AddChestBandGauge(ReadRecord(line, format, [&](const auto& record) { Number(*record); }));
    });
}

void CEV5Bio::ReadChestBandRows(const CRowFormat<bio::CChestBandOccupant>& format) {
    // Bands and their gauges are stored in separate lists. Nothing here links them, so the two
    // sections may come in either order.
    ReadMultiRows([&](std::string_view line) {
        m_test->AddChestBand(ReadRecord(line, format, [&](const auto& record) { Number(*record); }));
    });
}

void CEV5Bio::ReadInstrumentationRows(const CRowFormat<bio::CInstrumentation>& format) {
    ReadMultiRows([&](std::string_view line) {
        // Rows are added in text order, and WriteInstrumentationRows hands the same list to the
        // writer.
        m_test->AddInstrumentation(ReadRecord(line, format, [&](const auto& record) { Number(*record); }));
    });
}

void CEV5Bio::ReadOccupantInjuryRows(const CRowFormat<bio::COccupantInjury>& format) {
    ReadMultiRows([&](std::string_view line) {
        m_test->AddInjury(ReadRecord(line, format, [&](const auto& record) { Number(*record); }));
    });
}

void CEV5Bio::ReadRestraintRows(const CRowFormat<bio::CRestraint>& format) {
    ReadMultiRows([&](std::string_view line) {
        m_test->AddRestraint(ReadRecord(line, format, [&](const auto& record) { Number(*record); }));
    });
}

void CEV5Bio::ReadRibRows(const CRowFormat<bio::CRibBending>& format) {
    ReadMultiRows([&](std::string_view line) {
        m_test->AddRibBending(ReadRecord(line, format, [&](const auto& record) { Number(*record); }));
    });
}

void CEV5Bio::WriteTestRow(std::ostream& out, const CRowFormat<bio::CTest>& format) {
    // Writing without a test is silent here; WriteToString has its own check that turns that case
    // into a failure.
    if (!m_test) return;
    const auto row = m_test->GetTest();
    if (!row) {
        // The section line goes out before the exception, so a stream given to WriteToStream
        // directly already holds the header and "----- TEST -----" when the error arrives.
        out << kTestLine << kLineEnd;
        throw std::logic_error("Invalid Biomechanics Test");
    }
    // WriteRows loops over a list of pointers; the one-element array lets a single record use it.
    WriteRows(out, kTestLine, format, std::array{row});
}

void CEV5Bio::WriteBioOccupantRow(std::ostream& out, const CRowFormat<bio::CBiologicalOccupant>& format) {
    // The record is tested first because WriteRows writes the section line before it looks at any
    // record: a null pointer would leave a section line with no row under it.
    if (m_test && m_test->GetBiologicalOccupant())
        WriteRows(out, kBioOccupantLine, format, std::array{m_test->GetBiologicalOccupant()});
}

void CEV5Bio::WriteDummyOccupantRow(std::ostream& out, const CRowFormat<bio::CDummyOccupant>& format) {
    if (m_test && m_test->GetDummyOccupant())
        WriteRows(out, kDummyOccupantLine, format, std::array{m_test->GetDummyOccupant()});
}

void CEV5Bio::WriteRestraintRows(std::ostream& out, const CRowFormat<bio::CRestraint>& format) {
    // An empty list is stopped here for the same reason, since WriteRows would still write the
    // section line. A list holding only null pointers passes this test and gives just that line.
    // Rows are written in full, as the short-row argument keeps its default of false.
    if (m_test && !m_test->GetRestraints().empty()) WriteRows(out, kRestraintLine, format, m_test->GetRestraints());
}

void CEV5Bio::WriteAnthropometryRow(std::ostream& out, const CRowFormat<bio::CAnthropometric>& format) {
    if (m_test && m_test->GetAnthropometric())
        WriteRows(out, kAnthropometryLine, format, std::array{m_test->GetAnthropometric()});
}

void CEV5Bio::WriteRibRows(std::ostream& out, const CRowFormat<bio::CRibBending>& format) {
    if (m_test && !m_test->GetRibBendings().empty()) WriteRows(out, kRibLine, format, m_test->GetRibBendings());
}

void CEV5Bio::WriteOccupantInjuryRows(std::ostream& out, const CRowFormat<bio::COccupantInjury>& format) {
    if (m_test && !m_test->GetInjuries().empty()) WriteRows(out, kOccupantInjuryLine, format, m_test->GetInjuries());
}

void CEV5Bio::WriteInstrumentationRows(std::ostream& out, const CRowFormat<bio::CInstrumentation>& format) {
    if (m_test && !m_test->GetInstrumentation().empty())
        WriteRows(out, kInstrumentationLine, format, m_test->GetInstrumentation());
}

void CEV5Bio::WriteChestBandRows(std::ostream& out, const CRowFormat<bio::CChestBandOccupant>& format) {
    if (m_test && !m_test->GetChestBands().empty()) WriteRows(out, kChestBandLine, format, m_test->GetChestBands());
}

void CEV5Bio::WriteChestBandGaugeRows(std::ostream& out, const CRowFormat<bio::CChestBandGauge>& format) {
    // Last section of the file body; the end line that follows is written by the base class, not
    // here.
    if (m_test && !m_test->GetChestBandGauges().empty())
        WriteRows(out, kChestBandGaugeLine, format, m_test->GetChestBandGauges());
}

}  // namespace tq
