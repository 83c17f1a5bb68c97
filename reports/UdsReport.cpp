/*
 * Draws one channel's report through a CPage: a page head, a first page of header fields in boxes
 * and tables, and data pages listing sample values. DrawPage is the way in; it prints the head,
 * then picks the first page or a data page by mode and page number. For data pages, ListedAxis
 * chooses the value array, DataPageLines cuts out the page's share and PrintDataPage places it.
 * GetPageCount and DataPageLines both divide by kValuesPerPage, which keeps the page numbers and
 * the slices in step. The shared state is the channel and the mode, so both are to be set before
 * drawing.
 */
#include "reports/UdsReport.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/os/System.h"
#include "reports/Page.h"
#include "reports/PrintTable.h"
#include "signal/Conversions.h"
#include "signal/NSignal.h"

using tq::DoubleToText;
using tq::FormatDouble;
using tq::IntToString;

namespace {

// Flags for box lines alone: table cells and data page values pass 0.
constexpr std::uint32_t kLineFlags = PT_SINGLELINE;
// Box lines, table cells and data values share this size; the page foot passes its own 12 and does
// not follow a change here.
constexpr int kLineSize = 12;

// "month/day/year" of today's local date; 0 for parts that cannot be had.
std::string DateText() {
    // The time is asked of the current System object, so whatever that object reports is the date
    // printed.
    const std::time_t now = std::chrono::system_clock::to_time_t(os::CurrentSystem().Now());
    std::tm local{};
    int month = 0, day = 0, year = 0;
    // localtime_r fills the caller's own struct; the static buffer of localtime would be shared
    // between a print thread and the user interface.
    if (localtime_r(&now, &local)) {
        // tm_mon counts from 0 and tm_year from 1900: 2, 5 and 124 give "3/5/2024".
        month = local.tm_mon + 1;
        day = local.tm_mday;
        year = local.tm_year + 1900;
    }
    return IntToString(month) + "/" + IntToString(day) + "/" + IntToString(year);
}

// One framed box of the first page: its lines go one below the other, texts of a line share its
// row, and the next line starts at the row the last text of the line returned.
class Box {
public:
    // The edges come in the order top, left, bottom, right: 1.0, 0.0, 2.4, 1.6 is a box 1.4 inches
    // high and 1.6 wide. When no region can be had nothing is drawn and the box tests false, so
    // the caller's if skips that section.
    Box(CPage* page, const char* title, double top, double left, double bottom, double right) : m_page(page) {
        m_region = page->CreateRegion(Inches(top), Inches(left), Inches(bottom), Inches(right));
        if (!m_region) return;
        m_region->DrawFrame();
        m_region->PrintTitle(title, 15, PT_CENTER | PT_SHADE | PT_BOLD, 0);
    }
    explicit operator bool() const { return m_region != nullptr; }

    // One line: (column, text) pairs in the order of their columns.
    void Line(std::initializer_list<std::pair<double, std::string>> texts) {
        // An empty list leaves the row where it was.
        Inches next = m_row;
        // Texts are printed at m_row and not at next; moving m_row inside the loop would turn one
        // line into a staircase.
        for (const auto& [column, text] : texts)
            next = m_page->Print(m_region, m_row, Inches(column), kLineFlags, kLineSize, "%s", text);
        m_row = next;
    }

private:
    CPage* m_page;
    CPrintRegion* m_region = nullptr;
    // Passed to Print with the region, so it counts inside the box: each box starts at 0.0
    // wherever it stands on the page.
    Inches m_row{0.0};
};

// For numbers without a set count of decimals; FormatDouble is used where the count is fixed.
std::string Real(double value) { return DoubleToText(value); }

// Holds references to the strings, so it may live no longer than the call it is built for. It is
// filled by position: two swapped strings would still compile.
struct VehicleFields {
    const std::string& make;
    const std::string& model;
    const std::string& body;
    const std::string& engine;
    int year;
    double weight;
    double speed;
};

// Make, model, engine and body are printed even for an absent vehicle. The caller sets the line
// spacing first.
void VehicleLines(Box& box, const VehicleFields& v) {
    // A vehicle without a model year is absent: its weight and speed are left blank too.
    const bool present = v.year > 0;
    box.Line({{0.01, "Make: " + v.make}, {2.5, "Year: " + (present ? IntToString(v.year) : std::string(" "))}});
    box.Line({{0.01, "Model: " + v.model}, {2.5, "Engine Type: " + v.engine}});
    box.Line({{0.01, "Body: " + v.body}});
    // The unit goes with the number, so an absent vehicle shows neither.
    box.Line({{0.01, "Weight: " + (present ? Real(v.weight) + "(kgs)" : std::string(" "))},
              {2.5, "Speed: " + (present ? Real(v.speed) + "(kph)" : std::string(" "))}});
}

// Filled by position like VehicleFields; this order is not the order of printing.
struct OccupantFields {
    const std::string& type;
    const std::string& sex;
    const std::string& size;
    const std::string& restraint1;
    const std::string& restraint2;
    int age;
    double weight;
};

// The test for an empty seat is exact: other text in the type, two blanks included, counts as an
// occupant, and then age and weight are printed.
void OccupantLines(Box& box, const OccupantFields& o) {
    // A type of one blank marks an occupant seat left empty.
    const bool empty = o.type == " ";
    box.Line({{0.01, "Type: " + o.type},
              {1.5, "Sex: " + o.sex},
              {2.5, "Weight: " + (empty ? std::string(" ") : Real(o.weight) + "(kgs)")}});
    box.Line({{0.01, "Age: " + (empty ? std::string(" ") : IntToString(o.age))}, {1.5, "Dummy Size: " + o.size}});
    box.Line({{0.01, "Primary Restraint: " + o.restraint1}});
    box.Line({{0.01, "Secondary Restraint: " + o.restraint2}});
}

// The start values of both curve tables: headings bold and centred in framed cells, 15 points.
void CurveTableHeader(TableHeader& h, double top, int columns, int rows) {
    h.inInches = 1;
    h.equalWidths = 0;
    h.headingShade = 0;
    h.pointSize = 15;
    h.lineWidth = 1;
    h.border = 1;
    h.left = 0.0;
    h.right = 8.0;
    h.top = top;
    h.columns = columns;
    h.rows = rows;
}

// Row and column count from 0. Both tables call this after Table has been given the same header.
void Cell(CPage* page, TableHeader& h, int row, int col, const std::string& text) {
    page->PrintCell(h, row, col, kLineSize, 0, "%s", text);
}

}  // namespace

// A null channel is allowed: the head then shows zeros, the first page stays blank below it and
// the full report counts 0 pages.
void UdsReport::SetSignal(std::shared_ptr<tq::CNSignal> channel) { m_channel = std::move(channel); }

void UdsReport::PrintHeader(CPage* page, int mode) {
    const int testNumber = m_channel ? m_channel->GetTstno() : 0;
    const int curveNumber = m_channel ? m_channel->GetCurno() : 0;
    const std::string headline =
        "Test Number: " + IntToString(testNumber) + "        Curve Number: " + IntToString(curveNumber);
    page->Print(Inches(0.5), Inches(0.0), PT_CENTER | PT_BOLD, 16, "%s", headline);
    // Another mode gets no title, but the headline and the foot are still printed.
    const char* title = mode == Specification ? "UDS File Specification Report"
                        : mode == Full        ? "Full UDS File Report"
                                              : nullptr;
    if (title) page->Print(Inches(0.0), Inches(0.0), PT_CENTER | PT_BOLD, 16, "%s", title);
    // The number is the one the print job keeps in its print info, so the job must advance it
    // before it draws the next page; without print info the foot reads "Page: 0".
    const print::CPrintInfo* info = page->GetPrintInfo();
    page->Print(Inches(10.3), Inches(0.0), PT_CENTER, 12, "Page: %d", info ? static_cast<int>(info->m_nCurPage) : 0);
    page->Print(Inches(10.3), Inches(0.0), 0, 12, "Date: %s", DateText());
}

// Each section stands at fixed inches and is tested by itself, so one that gets no region leaves
// the others in place. The rows run 1.0 to 2.4, 2.6 to 4.0, 4.1 to 5.5, 5.6 to 6.1 and 6.2 to 7.0,
// with the tables from 7.1; a taller box means moving what lies below it.
void UdsReport::PrintSpecification(CPage* page) {
    if (!m_channel) return;
    tq::CNSignal& c = *m_channel;

    if (Box file{page, "File", 1.0, 0.0, 2.4, 1.6}) {
        page->SetSpacing(1.5);
        file.Line({{0.01, "Version:  " + c.GetFilever()}});
        file.Line({{0.01, "Form: " + c.GetFileform()}});
        file.Line({{0.01, "Number Format: " + c.GetNumform()}});
        file.Line({{0.01, "Unit System: " + c.GetDimsys()}});
    }
    if (Box test{page, "Test", 1.0, 1.8, 2.4, 8.0}) {
        // Five lines share the 1.4 inches that the File box gives to four, so the spacing is
        // changed between them.
        page->SetSpacing(1.0);
        test.Line({{0.01, "Source: " + c.GetTstsrc()},
                   {2.7, "Test Number: " + IntToString(c.GetTstno())},
                   {4.3, "Ref Number: " + c.GetTstref()}});
        test.Line({{0.01, "Configuration: " + c.GetTstcfn()}, {2.7, "Closing Speed: " + Real(c.GetClsspd()) + "(kph)"}});
        page->SetSpacing(1.5);
        test.Line({{0.01, "Performer: " + c.GetTstprf()}});
        page->SetSpacing(0.5);
        // The label has a line of its own, which leaves the box's full 6.2 inches to the title.
        test.Line({{0.01, "Title: "}});
        test.Line({{0.01, c.GetTitle()}});
    }
    if (Box vehicle{page, "Vehicle One", 2.6, 0.0, 4.0, 3.9}) {
        page->SetSpacing(1.5);
        VehicleLines(vehicle, {c.GetVehicle1Make(), c.GetVehicle1Model(), c.GetVehicle1BodyType(),
                               c.GetVehicle1EngineType(), c.GetVehicle1Year(), c.GetVehicle1Weight(),
                               c.GetVehicle1Speed()});
    }
    // Sets no spacing itself; Vehicle One's block asks the page for 1.5 before this one.
    if (Box vehicle{page, "Vehicle Two", 2.6, 4.1, 4.0, 8.0}) {
        VehicleLines(vehicle, {c.GetVehicle2Make(), c.GetVehicle2Model(), c.GetVehicle2BodyType(),
                               c.GetVehicle2EngineType(), c.GetVehicle2Year(), c.GetVehicle2Weight(),
                               c.GetVehicle2Speed()});
    }
    if (Box occupant{page, "Occupant One", 4.1, 0.0, 5.5, 3.9}) {
        page->SetSpacing(1.5);
        OccupantLines(occupant, {c.GetOccupant1Type(), c.GetOccupant1Sex(), c.GetOccupant1Size(),
                                 c.GetOccupant1Restraint1(), c.GetOccupant1Restraint2(), c.GetOccupant1Age(),
                                 c.GetOccupant1Weight()});
    }
    if (Box occupant{page, "Occupant Two", 4.1, 4.1, 5.5, 8.0}) {
        OccupantLines(occupant, {c.GetOccupant2Type(), c.GetOccupant2Sex(), c.GetOccupant2Size(),
                                 c.GetOccupant2Restraint1(), c.GetOccupant2Restraint2(), c.GetOccupant2Age(),
                                 c.GetOccupant2Weight()});
    }
    if (Box injury{page, "Occupant InJury", 5.6, 0.0, 6.1, 8.0}) {
        injury.Line({{0.01, "HIC: " + Real(c.GetHic())},
                     {2.0, "T1: " + Real(c.GetT1())},
                     {4.0, "T2: " + Real(c.GetT2()) + "(msec)"},
                     {6.0, "AIS: " + c.GetAis()}});
        page->SetSpacing(0.5);
    }
    if (Box user{page, "Curve User Data", 6.2, 0.0, 7.0, 8.0}) {
        page->SetSpacing(0.5);
        // The ID and RD lines use the same five columns, so the numbers stand under each other.
        user.Line({{0.01, "ID1: " + IntToString(c.GetId1())},
                   {1.8, "ID2: " + IntToString(c.GetId2())},
                   {3.3, "ID3: " + IntToString(c.GetId3())},
                   {4.8, "ID4: " + IntToString(c.GetId4())},
                   {6.3, "ID5: " + IntToString(c.GetId5())}});
        user.Line({{0.01, "RD1: " + FormatDouble(c.GetRd1(), 4)},
                   {1.8, "RD2: " + FormatDouble(c.GetRd2(), 4)},
                   {3.3, "RD3: " + FormatDouble(c.GetRd3(), 4)},
                   {4.8, "RD4: " + FormatDouble(c.GetRd4(), 4)},
                   {6.3, "RD5: " + FormatDouble(c.GetRd5(), 4)}});
    }

    // The curve tables. Blank headings keep the engine from printing its default ones.
    TableHeader curve;
    CurveTableHeader(curve, 7.1, 4, 7);
    // The widths add up to 8.0, the right edge set in CurveTableHeader; widening one column means
    // narrowing another.
    const double widths[4] = {3.3, 1.9, 1.5, 1.3};
    for (std::size_t i = 0; i < 4; ++i) {
        curve.column[i].width = widths[i];
        curve.column[i].heading = " ";
    }
    // Has to follow the loop, which would blank this heading again.
    curve.column[0].heading = "Curve: " + IntToString(c.GetCurno());
    // Comes before the cells and before curve.bottom is read for the second table.
    page->Table(curve);
    // The time texts carry "(msec)" while the channel's times are in seconds; printed as they are.
    const double start = static_cast<double>(c.GetNfp()) * c.GetDel();
    const double end = static_cast<double>(c.GetNlp()) * c.GetDel();
    Cell(page, curve, 0, 0, "Status: " + c.GetChannelStatus());
    Cell(page, curve, 0, 1, "InitVel: " + Real(c.GetInivel()) + " (kph) ");
    Cell(page, curve, 0, 2, "Axis: " + c.GetAxis());
    Cell(page, curve, 0, 3, "Location: " + c.GetSenloc());
    Cell(page, curve, 1, 0, "Data Type: " + c.GetYtype());
    Cell(page, curve, 1, 1, "Filter Cutoff: " + Real(c.GetFcut()) + "(Hz)   ");
    Cell(page, curve, 1, 2, "Scale Factor: " + Real(c.GetSclfac()));
    Cell(page, curve, 1, 3, "Form: " + c.GetChanform());
    Cell(page, curve, 2, 0, "Time Step: " + Real(c.GetDel()) + " (msec)");
    // Both ends count: points -50 to 1000 are 1051.
    Cell(page, curve, 2, 1, "Number of Points: " + IntToString(c.GetNlp() - c.GetNfp() + 1));
    Cell(page, curve, 2, 2, "First Point: " + IntToString(c.GetNfp()));
    Cell(page, curve, 2, 3, "Last Point: " + IntToString(c.GetNlp()));
    Cell(page, curve, 3, 0, "Time Range: " + FormatDouble(start, 4) + " to " + FormatDouble(end, 4) + "(msec)");
    Cell(page, curve, 3, 1, "Data min: " + Real(c.GetYMin()));
    Cell(page, curve, 3, 2, "Data Max: " + Real(c.GetYMax()));
    Cell(page, curve, 3, 3, "TO: " + Real(c.GetStartTime()));
    Cell(page, curve, 4, 0, "Units: " + c.GetYunits());
    Cell(page, curve, 5, 0, "SenAtt: " + c.GetSenatt());
    Cell(page, curve, 6, 0, "Type: " + c.GetCurtyp());

    TableHeader description;
    // The second table begins where the first one ended, so it moves with the first.
    CurveTableHeader(description, curve.bottom, 1, 3);
    description.column[0].width = 6.0;
    description.column[0].heading = " ";
    page->Table(description);
    Cell(page, description, 0, 0, "Curve Description: " + c.GetDesc());
    Cell(page, description, 1, 0, "CD1: " + c.GetCd1());
    Cell(page, description, 2, 0, "CD2: " + c.GetCd2());
}

// The match is exact and case counts. The 0 also stands for a missing channel, which lets callers
// use the channel once they have a letter.
char UdsReport::ListedAxis() const {
    if (!m_channel) return 0;
    const std::string& form = m_channel->GetFileform();
    if (form == "Y") return 'y';
    if (form == "X-Y") return 'x';
    return 0;
}

std::size_t UdsReport::ListedCount() const { return m_channel ? m_channel->GetSampleCount() : 0; }

int UdsReport::GetPageCount() {
    if (m_mode == Specification) return 1;
    if (m_mode != Full || !ListedAxis()) return 0;
    const std::size_t n = ListedCount();
    // Rounds up, plus the first page: 0 values give 1, 190 give 2 and 191 give 3.
    return static_cast<int>(1 + (n + kValuesPerPage - 1) / kValuesPerPage);
}

// 1.5 becomes " 1.500000" and -1.5 becomes "-1.500000", equally long.
std::string UdsReport::ValueText(double value) {
    // The blank lines positive values up with negative ones; a value that is not a number gets none.
    return (value >= 0.0 ? " " : "") + FormatDouble(value, 6);
}

std::vector<std::vector<std::string>> UdsReport::DataPageLines(int n) {
    std::vector<std::vector<std::string>> lines;
    const char axis = ListedAxis();
    // Page 1 holds no values, and n - 2 below zero would turn into a huge index once converted to
    // size_t.
    if (!axis || n < 2) return lines;
    // Only this page's values are formatted: every page shows the lines a pagination of all the
    // values would give it.
    const std::vector<double>& values = axis == 'x' ? m_channel->GetXValues() : m_channel->GetYValues();
    // Page 2 starts at value 0, page 3 at value 190.
    const std::size_t first = static_cast<std::size_t>(n - 2) * kValuesPerPage;
    // Past the last data page this is no greater than first, so the loop does not run.
    const std::size_t last = std::min(values.size(), first + kValuesPerPage);
    for (std::size_t i = first; i < last; ++i) {
        // True for the first value too, so lines.back() has a line to add to. Seven values give
        // lines of five and two.
        if ((i - first) % kValuesPerLine == 0) lines.emplace_back();
        lines.back().push_back(ValueText(values[i]));
    }
    return lines;
}

void UdsReport::PrintDataPage(CPage* page, int n) {
    // One position for each value of a line; a change of kValuesPerLine needs this list changed
    // with it.
    static constexpr double kColumns[kValuesPerLine] = {0.5, 2.0, 3.5, 5.0, 6.5};
    Inches row(1.5);
    for (const auto& line : DataPageLines(n)) {
        Inches next = row;
        // Runs through all five columns even for a short last line, so the next row comes from the
        // last column's call every time.
        for (std::size_t i = 0; i < kValuesPerLine; ++i)
            next = page->Print(row, Inches(kColumns[i]), 0, kLineSize, "%s", i < line.size() ? line[i] : std::string());
        row = next;
    }
}

// Outside Full mode the page number is not looked at: the first page is drawn, also for modes that
// GetPageCount counts as 0 pages.
void UdsReport::DrawPage(CPage* page, int n) {
    if (m_mode == Full) {
        PrintHeader(page, Full);
        if (n >= 2)
            PrintDataPage(page, n);
        else
            PrintSpecification(page);
        return;
    }
    PrintHeader(page, m_mode);
    PrintSpecification(page);
}
