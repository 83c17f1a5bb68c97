/*
 * Moves a component test between its records and the EV5 text, section by section. Read gives
 * ReadTestFile a table from section lines to virtual row readers, and WriteSections calls the
 * virtual section writers in a fixed order. These virtual methods only choose a layout; the Rows
 * and Row helpers below them do the work on the attached test, so a derived form can pass other
 * layouts to the same helpers. All of them share m_test, which must be attached before reading,
 * and a file that has a test number needs its TEST row ahead of the ROLLOVER row.
 */
#include "records/EV5Com.h"

#include <array>
#include <stdexcept>

#include "records/ComTest.h"
#include "records/EV5Row.h"
#include "records/com/Component.h"
#include "records/com/Configuration.h"
#include "records/com/Instrumentation.h"
#include "records/com/Rollover.h"
#include "records/com/Test.h"
#include "records/com/Vehicle.h"

namespace tq {

namespace ev5com {
namespace {

// The EV5 rows. A conversion failure is wrapped with the table and the row's key; the plain
// VEHICLE row has a short form of nine fields.
const CRowFormat<com::CComponent>& ComponentFormat() {
    // Built once on first use and shared by reading and writing. The key is the row's own CMPNO,
    // so a wrapped failure names the component but not the VEHNO it belongs to.
    static const CRowFormat<com::CComponent> format(RowLayout{
        .pipeText = "Component pipe count is ",
        .fields = 11,
        .cells = {
            {"VEHNO", 1}, {"CMPNO", 2}, {"CMPNT", 3}, {"CMPTYP", 4}, {"CMPWGT", 5}, {"MODIND", 6},
            {"MODDSC", 7}, {"OCCTYP", 8}, {"DUMSIZ", 9}, {"DUMMAN", 10}, {"CMPCOM", 11}},
        .wrapPrefix = "Component: Component Table: ",
        .keyLabel = "Component Number: ",
        .keyCode = "CMPNO",
    });
    return format;
}

// VEHNO and CMPNO in front tie the configuration to its vehicle and component. Only CNFNO, at
// column 3, serves as the key in a wrapped failure.
const CRowFormat<com::CConfiguration>& ConfigurationFormat() {
    static const CRowFormat<com::CConfiguration> format(RowLayout{
        .pipeText = "Configuration pipe count is ",
        .fields = 13,
        .cells = {
            {"VEHNO", 1}, {"CMPNO", 2}, {"CNFNO", 3}, {"TSTDEV", 4}, {"DEVSPD", 5}, {"DEVCOM", 6},
            {"CONFIG", 7}, {"CMPSPD", 8}, {"CNTANG", 9}, {"CNTLOC1", 10}, {"CNTLOC2", 11}, {"CNTCOM", 12},
            {"CNFCOM", 13}},
        .wrapPrefix = "Component: Configuration Table: ",
        .keyLabel = "Configuration Number: ",
        .keyCode = "CNFNO",
    });
    return format;
}

// The three numbers from the configuration row come first, in the same columns 1 to 3, and the
// curve's own number follows at 4 and serves as the failure key.
const CRowFormat<com::CInstrumentation>& InstrumentationFormat() {
    static const CRowFormat<com::CInstrumentation> format(RowLayout{
        .pipeText = "Instrumentation pipe count is ",
        .fields = 21,
        .cells = {
            {"VEHNO", 1}, {"CMPNO", 2}, {"CNFNO", 3}, {"CURNO", 4}, {"SENTYP", 5}, {"SENATT", 6},
            {"AXIS", 7}, {"XUNITS", 8}, {"YUNITS", 9}, {"PREFIL", 10}, {"INSMAN", 11}, {"CALDAT", 12},
            {"INSRAT", 13}, {"CHLMAX", 14}, {"INIVEL", 15}, {"NFP", 16}, {"NLP", 17}, {"DELT", 18},
            {"DASTAT", 19}, {"CHSTAT", 20}, {"INSCOM", 21}},
        .wrapPrefix = "Component: Instrumentation Table: ",
        .keyLabel = "Curve Number: ",
        .keyCode = "CURNO",
    });
    return format;
}

// The key TSTNO is not among the cells: the EV5 row does not carry the test number. ReadTestRow
// passes on the file's number instead, before the fields are read.
const CRowFormat<com::CTest>& TestFormat() {
    static const CRowFormat<com::CTest> format(RowLayout{
        .pipeText = "Test pipe count is ",
        .fields = 11,
        .cells = {
            {"VERNO", 1}, {"TITLE", 2}, {"TSTOBJ", 3}, {"TSTDAT", 4}, {"TSTPRF", 5}, {"CONNO", 6},
            {"TSTREF", 7}, {"TSTTYP", 8}, {"TEMP", 9}, {"TOTCRV", 10}, {"TSTCOM", 11}},
        .wrapPrefix = "Component: Test Table: ",
        .keyLabel = "Test Number: ",
        .keyCode = "TSTNO",
    });
    return format;
}

// The first nine columns, VEHNO to VEHCOM, form the short row, and VIMFNO to EQUIP at 10 to 16
// exist only in the full one. A new column placed before VEHCOM would have to raise shortFields as
// well as .fields.
const CRowFormat<com::CVehicle>& VehicleFormat() {
    static const CRowFormat<com::CVehicle> format(RowLayout{
        .pipeText = "Vehicle pipe count is ",
        .fields = 16,
        .cells = {
            {"VEHNO", 1}, {"MAKE", 2}, {"MODEL", 3}, {"YEAR", 4}, {"QUARVNO", 5}, {"BODY", 6}, {"VIN", 7},
            {"CRTEST", 8}, {"VEHCOM", 9}, {"VIMFNO", 10}, {"LOAD", 11}, {"ENGINE", 12}, {"ENGDSP", 13},
            {"TRANSM", 14}, {"FUEL", 15}, {"EQUIP", 16}},
        .shortFields = 9,
        .wrapPrefix = "Component: Vehicle Table: ",
        .keyLabel = "Vehicle Number: ",
        .keyCode = "VEHNO",
    });
    return format;
}

// The five CG groups take four columns each from 33 on, so group n starts at 33 + 4 * (n - 1):
// CGWT3 is at 41 and CGHT3 at 44. The key ROVTSTNO is no column of the row; ReadRolloverRow sets
// it on the record. The Extension form keeps its own copy of these columns, so a change here
// belongs there too.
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
        .wrapPrefix = "Component: Rollover Table: ",
        .keyLabel = "Test Number: ",
        .keyCode = "ROVTSTNO",
    });
    return format;
}

// The rollover record's copy of the file's test number (no accessor: through its field).
void SetRolloverTestNumber(com::CRollover& record, int number) {
    // The lookup by name runs once, on the first call, and the member pointer found is reused for
    // later records. Its result is dereferenced at once, so the name must stay one that Fields()
    // lists.
    static const auto member = FieldMember<std::int32_t>(*FindField(com::CRollover::Fields(), "ROVTSTNO"));
    record.*member = number;
}

}  // namespace
}  // namespace ev5com

CEV5Com::CEV5Com() = default;

CEV5Com::~CEV5Com() = default;

// The handlers call virtual methods, so a derived class reads its own layouts through this same
// table. Which handler runs follows the section lines of the text, not the order of the entries.
bool CEV5Com::Read(const std::string& source) {
    return ReadTestFile(source, m_test.get(), "Invalid Component Test",
                        {
                            {kTestLine, [this] { ReadTest(); }},
                            {kVehicleLine, [this] { ReadVehicle(); }},
                            {kRolloverLine, [this] { ReadRollover(); }},
                            {kComponentLine, [this] { ReadComponent(); }},
                            {kConfigurationLine, [this] { ReadConfiguration(); }},
                            {kInstrumentationLine, [this] { ReadInstrumentation(); }},
                        });
}

// The channel count is worked out before WriteTestText can report a missing test, hence the check
// here: without a test the count is 0 and the failure comes from the flag passed next to it.
bool CEV5Com::WriteToString(std::string& out) {
    const std::size_t channels = m_test ? m_test->GetInstrumentation().size() : 0;
    return WriteTestText(out, m_test != nullptr, "Invalid Component Test", channels,
                         [this](std::ostream& stream) { WriteToStream(stream); });
}

void CEV5Com::WriteToStream(std::ostream& out) { WriteFile(out); }

void CEV5Com::WriteHeader(std::ostream& out) { WriteEV5Header(out); }

// The order of the calls is the order of the sections in the text. A rollover record held by a
// test of another type is not written, and a rollover test without such a record gets no ROLLOVER
// section.
void CEV5Com::WriteSections(std::ostream& out) {
    WriteTest(out);
    WriteVehicle(out);
    WriteComponent(out);
    if (IsRollover()) WriteRollover(out);
    WriteConfiguration(out);
    WriteInstrumentation(out);
}

// The checks run left to right, so a missing test or test row gives false before TSTTYP is looked
// at. The comparison is exact: "rov" does not count.
bool CEV5Com::IsRollover() const { return m_test && m_test->GetTest() && m_test->GetTest()->GetTsttyp() == "ROV"; }

void CEV5Com::ReadComponent() { ReadComponentRows(ev5com::ComponentFormat()); }
void CEV5Com::ReadConfiguration() { ReadConfigurationRows(ev5com::ConfigurationFormat()); }
void CEV5Com::ReadInstrumentation() { ReadInstrumentationRows(ev5com::InstrumentationFormat()); }
void CEV5Com::ReadTest() { ReadTestRow(ev5com::TestFormat()); }
void CEV5Com::ReadVehicle() { ReadVehicleRows(ev5com::VehicleFormat()); }
void CEV5Com::ReadRollover() { ReadRolloverRow(ev5com::RolloverFormat()); }
void CEV5Com::WriteComponent(std::ostream& out) { WriteComponentRows(out, ev5com::ComponentFormat()); }
void CEV5Com::WriteConfiguration(std::ostream& out) {
    WriteConfigurationRows(out, ev5com::ConfigurationFormat());
}
void CEV5Com::WriteInstrumentation(std::ostream& out) {
    WriteInstrumentationRows(out, ev5com::InstrumentationFormat());
}
void CEV5Com::WriteTest(std::ostream& out) { WriteTestRow(out, ev5com::TestFormat()); }
// A rollover test asks for the short rows, so its vehicles are written with 9 columns, up to
// VEHCOM, and other tests get all 16.
void CEV5Com::WriteVehicle(std::ostream& out) {
    WriteVehicleRows(out, ev5com::VehicleFormat(), IsRollover());
}
void CEV5Com::WriteRollover(std::ostream& out) { WriteRolloverRow(out, ev5com::RolloverFormat()); }

void CEV5Com::ReadTestRow(const CRowFormat<com::CTest>& format) {
    ReadSingleRow([&](std::string_view line) {
        // The row is attached before its fields are read: a failing row leaves it attached.
        ReadRecord(line, format, [&](const std::shared_ptr<com::CTest>& row) {
            // This must come before SetTestNumber, which throws while the test has no test row.
            m_test->SetTest(row);
            if (HasTestNumber()) m_test->SetTestNumber(GetTestNumber());
        });
    });
}

void CEV5Com::ReadRolloverRow(const CRowFormat<com::CRollover>& format) {
    ReadSingleRow([&](std::string_view line) {
        // SetRollover gets the record only after ReadRecord returns, so a row that fails leaves
        // the test's rollover record as it was. This differs from the TEST row, which is attached
        // first.
        m_test->SetRollover(ReadRecord(line, format, [&](const std::shared_ptr<com::CRollover>& record) {
            // Throws "Invalid Component Test" before any TEST row.
            if (HasTestNumber()) m_test->SetTestNumber(GetTestNumber());
            // The new record is not yet part of the test, so the call above cannot number it and
            // it is set directly. It also gets GetTestNumber() when the file has no number.
            ev5com::SetRolloverTestNumber(*record, GetTestNumber());
        }));
    });
}

// Number runs in the callback, before the fields are read, and AddVehicle only after the whole row
// has converted. If the third of three rows fails, the first two stay in the test and the third is
// not added. The component, configuration and instrumentation readers work in the same way.
void CEV5Com::ReadVehicleRows(const CRowFormat<com::CVehicle>& format) {
    ReadMultiRows([&](std::string_view line) {
        m_test->AddVehicle(ReadRecord(line, format, [&](const auto& record) { Number(*record); }));
    });
}

void CEV5Com::ReadComponentRows(const CRowFormat<com::CComponent>& format) {
    ReadMultiRows([&](std::string_view line) {
        m_test->AddComponent(ReadRecord(line, format, [&](const auto& record) { Number(*record); }));
    });
}

void CEV5Com::ReadConfigurationRows(const CRowFormat<com::CConfiguration>& format) {
    ReadMultiRows([&](std::string_view line) {
        m_test->AddConfiguration(ReadRecord(line, format, [&](const auto& record) { Number(*record); }));
    });
}

void CEV5Com::ReadInstrumentationRows(const CRowFormat<com::CInstrumentation>& format) {
    ReadMultiRows([&](std::string_view line) {
        m_test->AddInstrumentation(ReadRecord(line, format, [&](const auto& record) { Number(*record); }));
    });
}

// WriteRows takes a range of records, so the single test row is wrapped in an array of one.
void CEV5Com::WriteTestRow(std::ostream& out, const CRowFormat<com::CTest>& format) {
    if (m_test && m_test->GetTest()) WriteRows(out, kTestLine, format, std::array{m_test->GetTest()});
}

// The check for an empty list keeps out the whole section, its section line included. The caller
// decides on short rows, and they have an effect only with a layout that sets shortFields.
void CEV5Com::WriteVehicleRows(std::ostream& out, const CRowFormat<com::CVehicle>& format, bool shortRows) {
    if (m_test && !m_test->GetVehicles().empty())
        WriteRows(out, kVehicleLine, format, m_test->GetVehicles(), shortRows);
}

void CEV5Com::WriteComponentRows(std::ostream& out, const CRowFormat<com::CComponent>& format) {
    if (m_test && !m_test->GetComponents().empty()) WriteRows(out, kComponentLine, format, m_test->GetComponents());
}

// Checks only that a record exists; whether the test is a rollover test is decided in
// WriteSections.
void CEV5Com::WriteRolloverRow(std::ostream& out, const CRowFormat<com::CRollover>& format) {
    if (m_test && m_test->GetRollover()) WriteRows(out, kRolloverLine, format, std::array{m_test->GetRollover()});
}

void CEV5Com::WriteConfigurationRows(std::ostream& out, const CRowFormat<com::CConfiguration>& format) {
    if (m_test && !m_test->GetConfigurations().empty())
        WriteRows(out, kConfigurationLine, format, m_test->GetConfigurations());
}

void CEV5Com::WriteInstrumentationRows(std::ostream& out, const CRowFormat<com::CInstrumentation>& format) {
    if (m_test && !m_test->GetInstrumentation().empty())
        WriteRows(out, kInstrumentationLine, format, m_test->GetInstrumentation());
}

}  // namespace tq
