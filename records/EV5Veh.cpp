/*
 * Turns the pipe-separated sections of a vehicle test text into records of one shared test object,
 * and those records back into text. Each section has a row format, built once from a layout table,
 * that drives both its reader and its writer. Read hands ReadTestFile a table that pairs section
 * lines with virtual readers; each reader passes its format to a helper that fills records and
 * attaches them to the test. The writers mirror this in one fixed section order. SetTest has to
 * supply the test before either direction can succeed.
 */
#include "records/EV5Veh.h"

#include <array>
#include <stdexcept>

#include "records/EV5Row.h"
#include "records/VehicleTest.h"
#include "records/veh/Barrier.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Occupant.h"
#include "records/veh/Restraint.h"
#include "records/veh/Test.h"
#include "records/veh/Vehicle.h"

namespace tq {

namespace ev5veh {
namespace {

constexpr CellUse kWriteOnly = CellUse::WriteOnly;

// The EV5 rows. A conversion failure is wrapped with the table and the row's key.
const CRowFormat<veh::CTest>& TestFormat() {
    // Built on the first call and kept, since resolving the codes is needed only once. An unknown
    // code or a position used twice throws std::logic_error at that point, not at compile time.
    // VERNO holds position 1 when written but is skipped when read. TSTNO is the error key without
    // being a cell, so the number in a message comes from the record and not from the row:
    // "Vehicle: Test Table: Test Number: 42 " and then the failure's text.
    static const CRowFormat<veh::CTest> format(RowLayout{
        .pipeText = "Test pipe count is ",
        .fields = 20,
        .cells = {
            {"VERNO", 1, kWriteOnly}, {"TITLE", 2}, {"TSTOBJ", 3}, {"TSTDAT", 4}, {"TSTPRF", 5},
            {"CONNO", 6}, {"TSTREF", 7}, {"TSTTYP", 8}, {"TSTCFN", 9}, {"TKSURF", 10}, {"TKCOND", 11},
            {"TEMP", 12}, {"RECTYP", 13}, {"LINK", 14}, {"CLSSPD", 15}, {"IMPANG", 16}, {"OFFSET", 17},
            {"IMPPNT", 18}, {"TOTCRV", 19}, {"TSTCOM", 20}},
        .wrapPrefix = "Vehicle: Test Table: ",
        .keyLabel = "Test Number: ",
        .keyCode = "TSTNO",
    });
    return format;
}

const CRowFormat<veh::CVehicle>& VehicleFormat() {
    // A full row has 81 fields, so 80 pipes. Because CURBWT is optional, 79 pipes are accepted
    // too, and each field after position 12 is then taken one place earlier: WHLBAS, position 13,
    // comes from index 11 instead of 12, and VEHCOM from index 79 instead of 80. Any other count
    // fails, for example with "Vehicle pipe count is 70 and not 79 or 80." Rows are written with
    // all 81 fields. A new cell must keep the positions unique and within the field count.
    static const CRowFormat<veh::CVehicle> format(RowLayout{
        .pipeText = "Vehicle pipe count is ",
        .fields = 81,
        .cells = {
            {"VEHNO", 1}, {"MAKE", 2}, {"MODEL", 3}, {"YEAR", 4}, {"QUARVNO", 5}, {"BODY", 6}, {"VIN", 7},
            {"ENGINE", 8}, {"ENGDSP", 9}, {"TRANSM", 10}, {"VEHTWT", 11}, {"CURBWT", 12}, {"WHLBAS", 13},
            {"VEHLEN", 14}, {"VEHWID", 15}, {"VEHCG", 16}, {"STRSEP", 17}, {"COLMEC", 18}, {"MODIND", 19},
            {"MODDSC", 20}, {"BX1", 21}, {"BX2", 22}, {"BX3", 23}, {"BX4", 24}, {"BX5", 25}, {"BX6", 26},
            {"BX7", 27}, {"BX8", 28}, {"BX9", 29}, {"BX10", 30}, {"BX11", 31}, {"BX12", 32}, {"BX13", 33},
            {"BX14", 34}, {"BX15", 35}, {"BX16", 36}, {"BX17", 37}, {"BX18", 38}, {"BX19", 39},
            {"BX20", 40}, {"BX21", 41}, {"VEHSPD", 42}, {"CRBANG", 43}, {"PDOF", 44}, {"BMPENG", 45},
            {"SILENG", 46}, {"APLENG", 47}, {"DPD1", 48}, {"DPD2", 49}, {"DPD3", 50}, {"DPD4", 51},
            {"DPD5", 52}, {"DPD6", 53}, {"VDI", 54}, {"LENCNT", 55}, {"DAMDST", 56}, {"CRHDST", 57},
            {"AX1", 58}, {"AX2", 59}, {"AX3", 60}, {"AX4", 61}, {"AX5", 62}, {"AX6", 63}, {"AX7", 64},
            {"AX8", 65}, {"AX9", 66}, {"AX10", 67}, {"AX11", 68}, {"AX12", 69}, {"AX13", 70}, {"AX14", 71},
            {"AX15", 72}, {"AX16", 73}, {"AX17", 74}, {"AX18", 75}, {"AX19", 76}, {"AX20", 77},
            {"AX21", 78}, {"CARANG", 79}, {"VEHOR", 80}, {"VEHCOM", 81}},
        .optional = "CURBWT",
        .wrapPrefix = "Vehicle: Vehicle Table: ",
        .keyLabel = "Vehicle Number: ",
        .keyCode = "VEHNO",
    });
    return format;
}

const CRowFormat<veh::CBarrier>& BarrierFormat() {
    // As in the test row, the key TSTNO has no cell here, so the record must be given its number
    // before the fields are converted. Only 4 pipes are accepted.
    static const CRowFormat<veh::CBarrier> format(RowLayout{
        .pipeText = "Barrier pipe count is ",
        .fields = 5,
        .cells = {
            {"BARRIG", 1}, {"BARSHP", 2}, {"BARANG", 3}, {"BARDIA", 4}, {"BARCOM", 5}},
        .wrapPrefix = "Vehicle: Barrier Table: ",
        .keyLabel = "Test Number: ",
        .keyCode = "TSTNO",
    });
    return format;
}

const CRowFormat<veh::COccupant>& OccupantFormat() {
    // VEHNO is both the key and the first cell. It is therefore already stored when a later field
    // fails, and the message shows the number from the row itself.
    static const CRowFormat<veh::COccupant> format(RowLayout{
        .pipeText = "Occupant pipe count is ",
        .fields = 44,
        .cells = {
            {"VEHNO", 1}, {"OCCLOC", 2}, {"OCCTYP", 3}, {"OCCAGE", 4}, {"OCCSEX", 5}, {"OCCHT", 6},
            {"OCCWT", 7}, {"MTHCAL", 8}, {"DUMSIZ", 9}, {"DUMMAN", 10}, {"DUMMOD", 11}, {"DUMDSC", 12},
            {"HH", 13}, {"HW", 14}, {"HR", 15}, {"HS", 16}, {"CD", 17}, {"CS", 18}, {"AD", 19}, {"HD", 20},
            {"KD", 21}, {"HB", 22}, {"NB", 23}, {"CB", 24}, {"KB", 25}, {"SEPOSN", 26}, {"CNTRH1", 27},
            {"CNTRH2", 28}, {"CNTRC1", 29}, {"CNTRC2", 30}, {"CNTRL1", 31}, {"CNTRL2", 32}, {"HIC", 33},
            {"T1", 34}, {"T2", 35}, {"CLIP3M", 36}, {"LFEM", 37}, {"RFEM", 38}, {"CSI", 39}, {"LBELT", 40},
            {"SBELT", 41}, {"TTI", 42}, {"PELVG", 43}, {"OCCCOM", 44}},
        .wrapPrefix = "Vehicle: Occupant Table: ",
        .keyLabel = "Vehicle Number: ",
        .keyCode = "VEHNO",
    });
    return format;
}

const CRowFormat<veh::CRestraint>& RestraintFormat() {
    // The key RSTNO stands at position 3 and fields are converted in layout order. A message about
    // an earlier field shows the number the record held before this row supplied one.
    static const CRowFormat<veh::CRestraint> format(RowLayout{
        .pipeText = "Restraint pipe count is ",
        .fields = 7,
        .cells = {
            {"VEHNO", 1}, {"OCCLOC", 2}, {"RSTNO", 3}, {"RSTTYP", 4}, {"RSTMNT", 5}, {"DEPLOY", 6},
            {"RSTCOM", 7}},
        .wrapPrefix = "Vehicle: Restraint Table: ",
        .keyLabel = "Restraint Number: ",
        .keyCode = "RSTNO",
    });
    return format;
}

const CRowFormat<veh::CInstrumentation>& InstrumentationFormat() {
    // CURNO goes through the record's curve number accessors rather than a field table entry, both
    // as a cell and as the error key.
    static const CRowFormat<veh::CInstrumentation> format(RowLayout{
        .pipeText = "Instrumentation pipe count is ",
        .fields = 20,
        .cells = {
            {"VEHNO", 1}, {"CURNO", 2}, {"SENTYP", 3}, {"SENLOC", 4}, {"SENATT", 5}, {"AXIS", 6},
            {"XUNITS", 7}, {"YUNITS", 8}, {"PREFIL", 9}, {"INSMAN", 10}, {"CALDAT", 11}, {"INSRAT", 12},
            {"CHLMAX", 13}, {"INIVEL", 14}, {"NFP", 15}, {"NLP", 16}, {"DELT", 17}, {"DASTAT", 18},
            {"CHSTAT", 19}, {"INSCOM", 20}},
        .wrapPrefix = "Vehicle: Instrumentation Table: ",
        .keyLabel = "Curve Number: ",
        .keyCode = "CURNO",
    });
    return format;
}

}  // namespace
}  // namespace ev5veh

CEV5Veh::CEV5Veh() = default;

CEV5Veh::~CEV5Veh() = default;

// The lambdas call the virtual readers, so a derived form that overrides one gets its own layout
// used without changing this table. The readers take no line argument; they consume rows at the
// shared source cursor, which is valid only while this call runs.
bool CEV5Veh::Read(const std::string& source) {
    return ReadTestFile(source, m_test.get(), "Invalid Vehicle Test",
                        {
                            {kTestLine, [this] { ReadTest(); }},
                            {kVehicleLine, [this] { ReadVehicle(); }},
                            {kBarrierLine, [this] { ReadBarrier(); }},
                            {kOccupantLine, [this] { ReadOccupant(); }},
                            {kRestraintLine, [this] { ReadRestraint(); }},
                            {kInstrumentationLine, [this] { ReadInstrumentation(); }},
                        });
}

bool CEV5Veh::WriteToString(std::string& out) {
    // The count is worked out before WriteTestText can reject a missing test, so a null pointer
    // has to be handled here.
    const std::size_t channels = m_test ? m_test->GetInstrumentation().size() : 0;
    // Going through the virtual WriteToStream keeps the string and stream outputs the same for
    // derived forms.
    return WriteTestText(out, m_test != nullptr, "Invalid Vehicle Test", channels,
                         [this](std::ostream& stream) { WriteToStream(stream); });
}

void CEV5Veh::WriteToStream(std::ostream& out) { WriteFile(out); }

void CEV5Veh::WriteHeader(std::ostream& out) { WriteEV5Header(out); }

// The order is part of the output. TEST comes first, and when its writer throws because the test
// row is absent, none of the later sections is written.
void CEV5Veh::WriteSections(std::ostream& out) {
    WriteTest(out);
    WriteVehicle(out);
    WriteBarrier(out);
    WriteOccupant(out);
    WriteRestraint(out);
    WriteInstrumentation(out);
}

// These overrides only pair a section with its layout. Reader and writer of a section must use the
// same format, or written text would no longer read back into the same fields. A derived form
// replaces them and calls the same helpers with its own layouts.
void CEV5Veh::ReadBarrier() { ReadBarrierRow(ev5veh::BarrierFormat()); }
void CEV5Veh::ReadInstrumentation() { ReadInstrumentationRows(ev5veh::InstrumentationFormat()); }
void CEV5Veh::ReadOccupant() { ReadOccupantRows(ev5veh::OccupantFormat()); }
void CEV5Veh::ReadRestraint() { ReadRestraintRows(ev5veh::RestraintFormat()); }
void CEV5Veh::ReadTest() { ReadTestRow(ev5veh::TestFormat()); }
void CEV5Veh::ReadVehicle() { ReadVehicleRows(ev5veh::VehicleFormat()); }
void CEV5Veh::WriteBarrier(std::ostream& out) { WriteBarrierRow(out, ev5veh::BarrierFormat()); }
void CEV5Veh::WriteInstrumentation(std::ostream& out) {
    WriteInstrumentationRows(out, ev5veh::InstrumentationFormat());
}
void CEV5Veh::WriteOccupant(std::ostream& out) { WriteOccupantRows(out, ev5veh::OccupantFormat()); }
void CEV5Veh::WriteRestraint(std::ostream& out) { WriteRestraintRows(out, ev5veh::RestraintFormat()); }
void CEV5Veh::WriteTest(std::ostream& out) { WriteTestRow(out, ev5veh::TestFormat()); }
void CEV5Veh::WriteVehicle(std::ostream& out) { WriteVehicleRows(out, ev5veh::VehicleFormat()); }

void CEV5Veh::ReadTestRow(const CRowFormat<veh::CTest>& format) {
    ReadSingleRow([&](std::string_view line) {
        // The row is attached before its fields are read: a failing row leaves it attached.
        ReadRecord(line, format, [&](const std::shared_ptr<veh::CTest>& row) {
            m_test->SetTest(row);
            // Without a known test number the test keeps the one it already has.
            if (HasTestNumber()) m_test->SetTestNumber(GetTestNumber());
            // The layout above does not read VERNO, so whatever the first field of the row says,
            // the record holds "V5" and is written back with it.
            row->SetVerno("V5");
        });
    });
}

// The callback numbers the record before its fields are converted, which gives a failure message
// its test number. SetBarrier runs only after ReadRecord has returned, so unlike the test row, a
// failing barrier row is not attached and an earlier barrier stays in place.
void CEV5Veh::ReadBarrierRow(const CRowFormat<veh::CBarrier>& format) {
    ReadSingleRow([&](std::string_view line) {
        m_test->SetBarrier(ReadRecord(line, format, [&](const auto& record) { Number(*record); }));
    });
}

// One record is added per row, after all its fields have converted. If the third row fails, the
// first two vehicles stay in the test and the third is not added. Nothing is cleared first, so
// reading into a test that already has vehicles appends to them.
void CEV5Veh::ReadVehicleRows(const CRowFormat<veh::CVehicle>& format) {
    ReadMultiRows([&](std::string_view line) {
        m_test->AddVehicle(ReadRecord(line, format, [&](const auto& record) { Number(*record); }));
    });
}

void CEV5Veh::ReadOccupantRows(const CRowFormat<veh::COccupant>& format) {
    ReadMultiRows([&](std::string_view line) {
        m_test->AddOccupant(ReadRecord(line, format, [&](const auto& record) { Number(*record); }));
    });
}

void CEV5Veh::ReadRestraintRows(const CRowFormat<veh::CRestraint>& format) {
    ReadMultiRows([&](std::string_view line) {
        m_test->AddRestraint(ReadRecord(line, format, [&](const auto& record) { Number(*record); }));
    });
}

// The records added here are the ones WriteToString counts as channels.
void CEV5Veh::ReadInstrumentationRows(const CRowFormat<veh::CInstrumentation>& format) {
    ReadMultiRows([&](std::string_view line) {
        m_test->AddInstrumentation(ReadRecord(line, format, [&](const auto& record) { Number(*record); }));
    });
}

void CEV5Veh::WriteTestRow(std::ostream& out, const CRowFormat<veh::CTest>& format) {
    if (!m_test) return;
    const auto row = m_test->GetTest();
    if (!row) {
        // The section line goes out before the exception, so a caller writing directly to a stream
        // is left with a bare TEST line at the end of its output.
        out << kTestLine << kLineEnd;
        throw std::logic_error("Invalid Vehicle Test");
    }
    // WriteRows walks a range of records, so the single row is wrapped in an array of one.
    WriteRows(out, kTestLine, format, std::array{row});
}

void CEV5Veh::WriteVehicleRows(std::ostream& out, const CRowFormat<veh::CVehicle>& format) {
    // Checking for records first keeps the section line out of the text when there would be no
    // rows under it.
    if (m_test && !m_test->GetVehicles().empty()) WriteRows(out, kVehicleLine, format, m_test->GetVehicles());
}

// A missing barrier simply leaves the section out, whereas a missing test row is an error.
void CEV5Veh::WriteBarrierRow(std::ostream& out, const CRowFormat<veh::CBarrier>& format) {
    if (m_test && m_test->GetBarrier()) WriteRows(out, kBarrierLine, format, std::array{m_test->GetBarrier()});
}

void CEV5Veh::WriteOccupantRows(std::ostream& out, const CRowFormat<veh::COccupant>& format) {
    if (m_test && !m_test->GetOccupants().empty())
        WriteRows(out, kOccupantLine, format, m_test->GetOccupants());
}

void CEV5Veh::WriteRestraintRows(std::ostream& out, const CRowFormat<veh::CRestraint>& format) {
    if (m_test && !m_test->GetRestraints().empty())
        WriteRows(out, kRestraintLine, format, m_test->GetRestraints());
}

// Rows follow the order in which the test holds its channels; nothing is sorted by curve number
// here.
void CEV5Veh::WriteInstrumentationRows(std::ostream& out, const CRowFormat<veh::CInstrumentation>& format) {
    if (m_test && !m_test->GetInstrumentation().empty())
        WriteRows(out, kInstrumentationLine, format, m_test->GetInstrumentation());
}

}  // namespace tq
