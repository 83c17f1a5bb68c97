/*
 * Answers hints, double clicks and the popup menu from the cells that ShowTable puts in the grid
 * and from the test of the current kind. The table copies read the cells back, so they depend on
 * the column layout and on the heading texts, while the vehicle blocks bypass the cells and read
 * the records. A menu command collects its whole text in a stream and then puts it on the
 * clipboard in one call. Without a test of the current kind the menu stays empty.
 */
#include "app/SpecificationGrid.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/ui/Services.h"
#include "platform/ui/Text.h"
#include "records/BioTest.h"
#include "records/ComTest.h"
#include "records/Tracking.h"
#include "records/VehicleTest.h"
#include "records/veh/Barrier.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Occupant.h"
#include "records/veh/Restraint.h"
#include "records/veh/Test.h"
#include "records/veh/Vehicle.h"
#include "signal/Conversions.h"

namespace tqres {

CSpecificationGrid::CSpecificationGrid() = default;
CSpecificationGrid::~CSpecificationGrid() = default;

// Like the two setters below, changes only the pointer and the kind; the cells keep the previous
// table until ShowTable fills them again. A null test still switches the kind, and HasTestOfKind
// then gives false.
void CSpecificationGrid::SetBioTest(const std::shared_ptr<tq::CBioTest>& test) {
    m_bioTest = test;
    m_kind = kBioKind;
}

void CSpecificationGrid::SetComTest(const std::shared_ptr<tq::CComTest>& test) {
    m_comTest = test;
    m_kind = kComKind;
}

void CSpecificationGrid::SetVehicleTest(const std::shared_ptr<tq::CVehicleTest>& test) {
    m_vehicleTest = test;
    m_kind = kVehicleKind;
}

// Guards the dereference of m_vehicleTest in the menu methods. With kind 256 and only a
// biomechanics test set the answer is false, as it is for the initial kind 0.
bool CSpecificationGrid::HasTestOfKind() const {
    switch (m_kind) {
    case kBioKind: return m_bioTest != nullptr;
    case kComKind: return m_comTest != nullptr;
    case kVehicleKind: return m_vehicleTest != nullptr;
    default: return false;
    }
}

void CSpecificationGrid::OnSetup() {
    m_font = AddFont("MS Sans Serif", 12, 800);
    SetDefFont(m_font);
    SetTH_NumberRows(1);
    SetTH_Height(20);
    SetSH_Width(0);
    EnableMenu(true);
    UseHints(true);
}

// Returns true on every path, also where it leaves the text as it came: over headings, for
// negative positions and before a kind is set.
int CSpecificationGrid::OnHint(int col, long row, int section, std::string* text) {
    if (section != grid::UG_GRID || row < 0 || col < 0 || m_kind == 0) return true;
    if (col == 1) {
        *text = QuickGetText(0, row);
        return true;
    }
    *text = QuickGetText(col, row);
    // The heading of the next column tells whether it holds definitions, so one test serves both
    // layouts. Over column 4 of a table with definitions the text comes from column 5; if that
    // cell is empty, the value itself stays the hint.
    if (col + 1 < GetNumberCols() && QuickGetText(col + 1, -1) == kDefinitionsHeading) {
        std::string definition = QuickGetText(col + 1, row);
        if (!definition.empty()) *text = std::move(definition);
    }
    return true;
}

void CSpecificationGrid::OnDrawFocusRect(ui::CRect* rect) {
    rect->right -= 1;
    rect->bottom -= 1;
}

// A click on any row of an item's column opens it, because the number is read from row 1 and not
// from the clicked cell. The media tables must therefore keep their sequence row second; its code
// in column 1 also tells them from the other tables.
void CSpecificationGrid::OnDClicked(int col, long row, ui::CRect*, ui::CPoint*, bool) {
    if (!m_owner || row < 0 || col <= 1) return;
    const std::string code = QuickGetText(1, 1);
    if (code != "CAMNO" && code != "REPNO" && code != "PHOTONO") return;
    const std::string number = QuickGetText(col, 1);
    int sequence = 0;
    const char* end = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(number.data(), end, sequence);
    // The whole cell has to be a number: "12" gives 12, while "12a" stops before its end. An
    // overflow is reported through ec, not thrown.
    if (number.empty() || ec != std::errc() || ptr != end) return;
    m_owner->PostMessage(WM_OPEN_MEDIA_ITEM, static_cast<ui::WPARAM>(sequence), 0);
}

int CSpecificationGrid::OnMenuStart(int, long, int section) {
    EmptyMenu();
    if (!HasTestOfKind() || section != grid::UG_GRID) return true;
    AddMenuItem(ID_CLEAR_COPY, "Clear Copy");
    AddMenuItem(ID_COPY_ALL, "Copy All");
    AddMenuItem(ID_COPY_TITLE_VALUES, "Copy Title / Values");
    AddMenuSeparator();
    AddMenuItem(ID_COPY_ALL_PIVOT, "Copy All - Pivot");
    AddMenuItem(ID_COPY_TITLE_VALUES_PIVOT, "Copy Title / Values - Pivot");
    if (m_kind != kVehicleKind) return true;
    const tq::CVehicleTest& test = *m_vehicleTest;
    AddMenuSeparator();
    grid::CUGMenu* sub = GetPopupMenu()->AppendSubmenu("QERN Reports");
    sub->AppendItem(ID_COPY_INFORMATION, "Copy Information");
    sub->AppendItem(ID_TRACK_INFORMATION, "Track Information");
    // The conditions in this submenu mirror the Write methods, which put out nothing for a null
    // record or an empty list.
    sub->AppendItem(ID_TEST_INFORMATION, "Test Information", test.GetTest() != nullptr);
    sub->AppendItem(ID_BARRIER_INFORMATION, "Barrier Information", test.GetBarrier() != nullptr);
    sub->AppendItem(ID_INSTRUMENTATION_INFORMATION, "Instrumentation Information", !test.GetInstrumentation().empty());
    sub->AppendItem(ID_OCCUPANT_INFORMATION, "Occupant Information", !test.GetOccupants().empty());
    sub->AppendItem(ID_RESTRAINT_INFORMATION, "Restraint Information", !test.GetRestraints().empty());
    sub->AppendItem(ID_VEHICLE_INFORMATION, "Vehicle Information", !test.GetVehicles().empty());
    return true;
}

void CSpecificationGrid::OnMenuCommand(int, long, int, int item) {
    ui::CWaitCursor wait;
    // Both range checks rely on the command numbers having no gaps: 1000 to 1004 for the table
    // copies, 1020 to 1027 for the blocks. Blocks pass only for the vehicle kind, which makes the
    // dereference below valid.
    const bool tableItem = item >= ID_CLEAR_COPY && item <= ID_COPY_TITLE_VALUES_PIVOT;
    const bool blockItem = item >= ID_COPY_INFORMATION && item <= ID_VEHICLE_INFORMATION;
    if (!HasTestOfKind() || !(tableItem || (blockItem && m_kind == kVehicleKind))) return;
    ClearSelections();
    if (item == ID_CLEAR_COPY) {
        RedrawAll();
        return;
    }
    std::ostringstream out;
    switch (item) {
    case ID_COPY_ALL: CopyAll(out); break;
    case ID_COPY_TITLE_VALUES: CopyTitleValues(out); break;
    case ID_COPY_ALL_PIVOT: CopyAllPivot(out); break;
    case ID_COPY_TITLE_VALUES_PIVOT: CopyTitleValuesPivot(out); break;
    default: {
        const tq::CVehicleTest& test = *m_vehicleTest;
        switch (item) {
        // The separators are written even around an empty block. Without a barrier record, two
        // blank lines therefore stand between the test and the occupant block.
        case ID_COPY_INFORMATION:
            WriteTrackInfo(out, test);
            out << '\n';
            WriteTestInfo(out, test);
            out << '\n';
            WriteBarrierInfo(out, test);
            out << '\n';
            WriteOccupantInfo(out, test);
            out << '\n';
            WriteRestraintInfo(out, test);
            out << '\n';
            WriteVehicleInfo(out, test);
            out << '\n';
            WriteInstrumentationInfo(out, test);
            break;
        case ID_TRACK_INFORMATION: WriteTrackInfo(out, test); break;
        case ID_TEST_INFORMATION: WriteTestInfo(out, test); break;
        case ID_BARRIER_INFORMATION: WriteBarrierInfo(out, test); break;
        case ID_INSTRUMENTATION_INFORMATION: WriteInstrumentationInfo(out, test); break;
        case ID_OCCUPANT_INFORMATION: WriteOccupantInfo(out, test); break;
        case ID_RESTRAINT_INFORMATION: WriteRestraintInfo(out, test); break;
        case ID_VEHICLE_INFORMATION: WriteVehicleInfo(out, test); break;
        }
        // The blocks hold the records' Windows-1252 bytes.
        const std::string text = ui::FromData(out.str());
        if (!text.empty()) CopyToClipBoard(text);
        return;
    }
    }
    // Cell texts are already UTF-8 and skip the conversion the blocks need. Empty text, as from a
    // table without rows, leaves the clipboard as it was.
    const std::string text = out.str();
    if (!text.empty()) CopyToClipBoard(text);
}

// Table copies ---------------------------------------------------------------------------------------

bool CSpecificationGrid::AllItemColumns() const {
    // Column 3 is either a definitions column or the second item. A media table with one item ends
    // at column 2 and gives false, which changes nothing because column 2 is even and counts as a
    // value column both ways.
    return GetNumberCols() > 3 && QuickGetText(3, -1) != kDefinitionsHeading;
}

namespace {

// Column 1 and the value columns: the even ones, or every one from 2 on in a table of items only.
bool IsTitleOrValueColumn(int col, bool allItems) { return col == 1 || (col >= 2 && (allItems || col % 2 == 0)); }

}  // namespace

// Writes one line per grid row. For two records with definitions, the title and value copy takes
// columns 1, 2 and 4 and leaves out 0, 3 and 5.
void CSpecificationGrid::CopyColumns(std::ostream& out, bool titlesAndValuesOnly) const {
    const int cols = GetNumberCols();
    const long rows = GetNumberRows();
    if (rows <= 0 || (titlesAndValuesOnly && cols < 2)) return;
    const bool allItems = AllItemColumns();
    for (long r = 0; r < rows; ++r) {
        // Column 0 may be skipped, so the column index cannot tell whether a tab is due.
        bool first = true;
        for (int c = 0; c < cols; ++c) {
            if (titlesAndValuesOnly && !IsTitleOrValueColumn(c, allItems)) continue;
            if (!first) out << '\t';
            first = false;
            out << QuickGetText(c, r);
        }
        out << '\n';
    }
}

// Turns the table on its side: each column becomes a line, and a table of 26 rows gives 26 fields
// per line. Rows are never skipped, so the row index alone decides about the tab.
void CSpecificationGrid::CopyColumnsPivot(std::ostream& out, bool titlesAndValuesOnly) const {
    const int cols = GetNumberCols();
    const long rows = GetNumberRows();
    if (rows <= 0 || (titlesAndValuesOnly && cols < 2)) return;
    const bool allItems = AllItemColumns();
    for (int c = 0; c < cols; ++c) {
        if (titlesAndValuesOnly && !IsTitleOrValueColumn(c, allItems)) continue;
        for (long r = 0; r < rows; ++r) {
            if (r > 0) out << '\t';
            out << QuickGetText(c, r);
        }
        out << '\n';
    }
}

void CSpecificationGrid::CopyAll(std::ostream& out) const { CopyColumns(out, false); }
void CSpecificationGrid::CopyTitleValues(std::ostream& out) const { CopyColumns(out, true); }
void CSpecificationGrid::CopyAllPivot(std::ostream& out) const { CopyColumnsPivot(out, false); }
void CSpecificationGrid::CopyTitleValuesPivot(std::ostream& out) const { CopyColumnsPivot(out, true); }

// Vehicle blocks -------------------------------------------------------------------------------------

namespace {

// One line of tab-separated fields.
class Line {
public:
    // Meant as a temporary: the destructor ends the line when the full expression ends, so one
    // statement writes one line. A named Line would hold its newline back until the end of its
    // scope.
    explicit Line(std::ostream& out) : m_out(out) {}
    ~Line() { m_out << '\n'; }
    Line& operator<<(const std::string& field) {
        // Counts fields instead of looking at the text written so far, so an empty first field
        // still gets its tab and later values stay under their headers.
        if (m_fields++ > 0) m_out << '\t';
        m_out << field;
        return *this;
    }
    Line& operator<<(int field) { return *this << tq::IntToString(field); }

private:
    std::ostream& m_out;
    int m_fields = 0;
};

std::string Fixed(double value, int decimals) { return tq::FormatDouble(value, decimals); }

// The integer part, truncated toward zero.
std::string Whole(double value) {
    // 99.9 gives 99. For -0.4 the result is negative zero, which compares equal to 0 and is
    // replaced by it.
    double whole = std::trunc(value);
    if (whole == 0) whole = 0;  // no "-0"
    return tq::FormatDouble(whole, 0);
}

// Returns a reference to one of the arguments; if they are temporaries, it is valid only until the
// end of the calling expression.
const std::string& Either(const std::string& preferred, const std::string& fallback) {
    return preferred.empty() ? fallback : preferred;
}

}  // namespace

// Here and in the Write methods below, the header string and the chain of fields must name the
// columns in the same order, as nothing else ties them together.
void CSpecificationGrid::WriteTrackInfo(std::ostream& out, const tq::CVehicleTest& test) {
    const auto track = test.GetTrack();
    if (!track) return;
    out << "TSTNO\tTSTPRF\tTSTREF\tSTATUS\tCOTR\tCOTRPROXY\n";
    Line(out) << test.GetTestNumberText() << track->GetTstprf() << track->GetTstref() << track->GetStatus()
              << track->GetCotr() << track->GetCotrproxy();
}

void CSpecificationGrid::WriteTestInfo(std::ostream& out, const tq::CVehicleTest& test) {
    const auto record = test.GetTest();
    if (!record) return;
    out << "TSTNO\tTSTTYP\tTSTCFN\tCLSSPD\tIMPANG\tOFFSET\tTSTPRF\tTSTCOM\tTITLE\n";
    Line(out) << test.GetTestNumberText() << record->GetTsttyp() << record->GetTstcfn()
              << Fixed(record->GetClsspd(), 6) << record->GetImpang() << record->GetOffset() << record->GetTstprf()
              << record->GetTstcom() << record->GetTitle();
}

void CSpecificationGrid::WriteBarrierInfo(std::ostream& out, const tq::CVehicleTest& test) {
    const auto barrier = test.GetBarrier();
    if (!barrier) return;
    out << "BARRIG\tBARSHP\tBARANG\tBARDIA\tBARCOM\n";
    Line(out) << barrier->GetBarrig() << barrier->GetBarshp() << barrier->GetBarang() << barrier->GetBardia()
              << barrier->GetBarcom();
}

// Null entries get no line. DELT is cut to its integer part, as in the grid's own table.
void CSpecificationGrid::WriteInstrumentationInfo(std::ostream& out, const tq::CVehicleTest& test) {
    const auto& list = test.GetInstrumentation();
    if (list.empty()) return;
    out << "CURNO\tVEHNO\tSENLOC\tSENATT\tSENTYP\tAXIS\tXUNITS\tYUNITS\tDASTAT\tCHSTAT\tINIVEL\tNFP\tNLP\tDELT\tINSCOM\n";
    for (const auto& c : list) {
        if (!c) continue;
        Line(out) << c->GetCurno() << c->GetVehno() << c->GetSenloc() << c->GetSenatt() << c->GetSentyp()
                  << c->GetAxis() << c->GetXunits() << c->GetYunits() << c->GetDastat() << c->GetChstat()
                  << Fixed(c->GetInivel(), 3) << c->GetNfp() << c->GetNlp() << Whole(c->GetDelt()) << c->GetInscom();
    }
}

void CSpecificationGrid::WriteOccupantInfo(std::ostream& out, const tq::CVehicleTest& test) {
    const auto& list = test.GetOccupants();
    if (list.empty()) return;
    out << "VEHNO\tOCCLOC\tOCCTYP\tDUMSIZ\tHIC\tT1\tT2\tCLIP3M\tLFEM\tRFEM\tTTI\tPELVG\n";
    for (const auto& o : list) {
        if (!o) continue;
        Line(out) << o->GetVehno() << o->GetOccloc() << o->GetOcctyp() << o->GetDumsiz() << o->GetHic()
                  << Fixed(o->GetT1(), 3) << Fixed(o->GetT2(), 3) << Fixed(o->GetClip3m(), 3) << o->GetLfem()
                  << o->GetRfem() << Fixed(o->GetTti(), 3) << Fixed(o->GetPelvg(), 3);
    }
}

// A list of null entries alone still produces the header, because only the size of the list is
// checked.
void CSpecificationGrid::WriteRestraintInfo(std::ostream& out, const tq::CVehicleTest& test) {
    const auto& list = test.GetRestraints();
    if (list.empty()) return;
    out << "VEHNO\tOCCLOC\tRSTNO\tRSTTYP\tDEPLOY\tRSTMNT\tRSTCOM\n";
    for (const auto& r : list) {
        if (!r) continue;
        Line(out) << r->GetVehno() << r->GetOccloc() << r->GetRstno() << r->GetRsttyp() << r->GetDeploy()
                  << r->GetRstmnt() << r->GetRstcom();
    }
}

// The first two text columns prefer the definition and fall back to the code when it is empty. The
// blank header after TRANSM has an empty field of its own, which keeps VEHCOM and VIN in place.
void CSpecificationGrid::WriteVehicleInfo(std::ostream& out, const tq::CVehicleTest& test) {
    const auto& list = test.GetVehicles();
    if (list.empty()) return;
    out << "VEHNO\tMAKED\tMODEL\tYEAR\tVEHSPD\tVEHTWT\tCRBANG\tVEHLEN\tVEHWID\tWHLBAS\tQUARVNO\tBODY\tTRANSM\t\tVEHCOM\tVIN\n";
    for (const auto& v : list) {
        if (!v) continue;
        Line(out) << v->GetVehno() << Either(v->GetMaked(), v->GetMake()) << Either(v->GetModeld(), v->GetModel())
                  << v->GetYear() << Fixed(v->GetVehspd(), 3) << v->GetVehtwt() << v->GetCrbang() << v->GetVehlen()
                  << v->GetVehwid() << v->GetWhlbas() << v->GetQuarvno() << v->GetBody() << v->GetTransm()
                  << std::string() << v->GetVehcom() << v->GetVin();
    }
}

}  // namespace tqres
