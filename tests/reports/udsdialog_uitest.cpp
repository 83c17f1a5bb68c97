// The UDS File Specification dialog: every page filled from channels read from UDS-1992 files of
// each file form and number form, the spinner, closing, the Print Preview page's choices, preview
// and print, and the curve export.
#include <gtest/gtest.h>

#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/print/PreviewFrame.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PropertySheet.h"
#include "reports/UDSDialog.h"
#include "bench/support/AllocationCounter.h"
#include "res/Resource.h"
#include "signal/NSignal.h"
#include "signal/UDSFile.h"
#include "tests/support/ReplaceFaults.h"
#include "tests/support/ScriptedPrintDialog.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiFixture.h"

using tqres::CUDSDialog;

namespace {

enum class Form { Ieee, Sun, Vax };

// ReadBack hands the result to the writer as its host, so one machine can produce files of all
// three number forms. Ieee takes the default branch: little-endian with little-endian IEEE floats.
tq::UdsHostFormats HostOf(Form form) {
    switch (form) {
    case Form::Sun: return {tq::UdsByteOrder::BigEndian, tq::UdsFloatFormat::IeeeBig};
    case Form::Vax: return {tq::UdsByteOrder::LittleEndian, tq::UdsFloatFormat::Vax};
    default: return {tq::UdsByteOrder::LittleEndian, tq::UdsFloatFormat::IeeeLittle};
    }
}

// A channel with a distinct value in every header field the pages show.
std::shared_ptr<tq::CNSignal> Header() {
    auto c = std::make_shared<tq::CNSignal>();
    // One byte here; kBoxes expects the same letter as the two UTF-8 bytes C3 84, so the title box
    // also checks the conversion from Windows-1252.
    c->SetTitle("FRONTAL OFFSET \xC4" "QUATOR");  // Windows-1252 A umlaut
    c->SetTstprf("KELVRANE LAB");
    c->SetTstsrc("SLED");
    c->SetTstno(-1);
    c->SetTstnam("T-0001");
    c->SetTstref("R1");
    c->SetTstcfn("VTB");
    c->SetImpang(30);
    c->SetClsspd(56.3f);
    c->SetNchan(12);
    c->SetDimsys("MET");
    c->SetVehicle1Number(1);
    c->SetVehicle1Description("SEDAN 4D");
    c->SetVehicle1Year(1999);
    c->SetVehicle1Make("TARVON");
    c->SetVehicle1Model("OSTRA GL");
    c->SetVehicle1BodyType("4 DOOR");
    // Binary fractions such as 1475.5 fit a 4-byte float exactly, so their box text is the plain
    // decimal with zeros added; 56.3 above does not and is expected as the float nearest to it.
    c->SetVehicle1Weight(1475.5f);
    c->SetVehicle1EngineType("4CTF");
    c->SetVehicle1ComponentType("VE");
    c->SetVehicle1Speed(56.5f);
    c->SetVehicle2Number(2);
    c->SetVehicle2Description("BARRIER");
    c->SetVehicle2Year(2004);
    c->SetVehicle2Make("BRELL");
    c->SetVehicle2Model("KAPPA");
    c->SetVehicle2BodyType("WAGON");
    c->SetVehicle2Weight(900.25f);
    c->SetVehicle2EngineType("2V");
    c->SetVehicle2ComponentType("BR");
    c->SetVehicle2Speed(-12.75f);
    c->SetOccupant1Type("H3");
    c->SetOccupant1Age(35);
    c->SetOccupant1Sex("M");
    c->SetOccupant1Weight(77.75f);
    c->SetOccupant1Size("50");
    c->SetOccupant1Restraint1("BELT");
    c->SetOccupant1Restraint2("AIRBAG");
    c->SetOccupant2Type("HIII");
    c->SetOccupant2Age(6);
    c->SetOccupant2Sex("F");
    c->SetOccupant2Weight(54.5f);
    c->SetOccupant2Size("05");
    c->SetOccupant2Restraint1("NONE");
    c->SetOccupant2Restraint2("KNEE");
    c->SetHic(812.25f);
    c->SetT1(0.0625f);
    c->SetT2(0.078125f);
    c->SetHicdtup(15.5f);
    c->SetClip3m(3.5f);
    c->SetCsi(120.75f);
    c->SetAis("3");
    c->SetIchan(7);
    // Stays "Y" in the X-Y files as well: this is a header text with a box of its own, while the
    // file form on the Test page follows the time step ReadBack sets.
    c->SetChanform("Y");
    c->SetCurno(7);
    // Written differently from the number 7 so that the CURNO and CURNAM boxes, "7" and "007",
    // cannot be confused.
    c->SetCurnam("007");
    c->SetSenatt("HEAD CG");
    c->SetSenloc("LE");
    c->SetSennum(3);
    c->SetBandno(11);
    c->SetGagno(12);
    c->SetAxis("XG");
    c->SetYtype("ANGULAR VELOCITY");
    c->SetYunits("DEG/SEC");
    c->SetXtype("TIME");
    c->SetXunits("SECONDS");
    c->SetChannelStatus("QD");
    c->SetCurtyp("TIME SERIES");
    c->SetDesc("ANGULAR RATE, HEAD X");
    c->SetInivel(48.25f);
    c->SetPrefil(1650.0f);
    c->SetFcut(300.0f);
    c->SetFcor(0.125f);
    c->SetFstp(5000.0f);
    c->SetSclfac(2.5f);
    c->SetId1(1);
    c->SetId2(-2);
    c->SetId3(3);
    c->SetId4(4);
    c->SetId5(5);
    c->SetRd1(0.5f);
    c->SetRd2(1.25f);
    c->SetRd3(-3.0f);
    c->SetRd4(4.0f);
    c->SetRd5(1e-3f);
    c->SetCd1("USER ONE");
    c->SetCd2("USER TWO");
    return c;
}

// Writes `header` with six samples as a UDS-1992 file in a number form ("Y" with a time step,
// "X-Y" without) and reads it back as the program does.
std::shared_ptr<tq::CNSignal> ReadBack(const testsupport::TempDir& dir, tq::CNSignal& header, Form form,
                                       bool xy) {
    // Sample numbers -2 to 3 for the six points, so the curve starts before time zero. With a step
    // of 0.001 the start time is -2 x 0.001 = -0.002, which is also the x of the first point
    // below. These setters change the caller's header.
    header.SetNfp(-2);
    header.SetNlp(3);
    header.SetDel(xy ? 0.0f : 0.001f);
    tq::PointList points;
    for (int i = 0; i < 6; ++i) points.push_back(std::make_shared<tq::CPoint>(0.001 * (i - 2), 0.5 * i - 1.0, 0.0));
    header.SetPoints(points);
    tq::CUDSFile out;
    header.CopyToUDSFile(out);
    // Has to be set before WriteFile, which then writes in the number form of the reported host,
    // not of the machine running the test.
    out.SetHostProbe([form] { return HostOf(form); });
    const std::string path = dir.dir() + "channel.uds";
    out.WriteFile(path);

    // A fresh object reads the file, so what the channel gets comes from the bytes on disk and not
    // from what `out` still holds.
    tq::CUDSFile in;
    in.ReadFile(path);
    auto channel = std::make_shared<tq::CNSignal>();
    channel->CopyFromUDSFile(in);
    return channel;
}

// A plain channel of test `tstno`, curve `curno`, with the file name `fileName`.
std::shared_ptr<tq::CNSignal> Plain(int tstno, int curno, const std::string& fileName,
                                    std::initializer_list<std::pair<double, double>> xy = {{0.0, 1.0}, {0.001, 2.0}}) {
    auto c = std::make_shared<tq::CNSignal>();
    c->SetTstno(tstno);
    c->SetCurno(curno);
    c->SetCurnam(curno > 0 ? std::to_string(curno) : "");
    c->SetFileName(fileName);
    c->SetNfp(0);
    // An empty list gives NLP -1 below NFP 0, a channel without samples; SetPoints is then left
    // out too.
    c->SetNlp(static_cast<int>(xy.size()) - 1);
    tq::PointList points;
    for (const auto& [x, y] : xy) points.push_back(std::make_shared<tq::CPoint>(x, y, 0.0));
    if (!points.empty()) c->SetPoints(points);
    return c;
}

std::string ReadAll(const std::string& path) {
    // Binary mode leaves "\r\n" as it is, since the export checks compare line ends too.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Dereferences the cast directly, so the control must exist and be a spin button; call it only
// from a script run while the dialog is open.
ui::CSpinButtonCtrl& Spin(CUDSDialog& d) { return *dynamic_cast<ui::CSpinButtonCtrl*>(d.GetDlgItem(IDC_UDS_SPIN)); }

// Clicks the spinner's right (+1) or left (-1) arrow.
void ClickArrow(CUDSDialog& d, int delta) {
    // The arrows are child buttons told apart by their torvelStep property; a delta other than one
    // of theirs clicks nothing.
    for (auto* b : Spin(d).GetSafeHwnd()->findChildren<QToolButton*>())
        if (b->property("torvelStep").toInt() == delta) b->click();
}

std::string Caption(CUDSDialog& d) { return d.GetWindowText(); }

class UdsDialogTest : public testsupport::UiTest {
protected:
    testsupport::TempDir dir;

    // Runs the dialog over `channels` with `script` acting on it while it is open.
    int Run(CUDSDialog& dialog, const std::vector<std::shared_ptr<tq::CNSignal>>& channels,
            std::function<void(CUDSDialog&)> script) {
        // DoModal blocks until the dialog ends, so both the channels and the script that drives it
        // have to be in place first.
        dialog.SetSignals(channels);
        // An ASSERT that fails in a script leaves only the script, not the test around it.
        desktop().ExpectDialog([&](ui::CDialog&) { script(dialog); }, IDD_UDS_DIALOG);
        return dialog.DoModal();
    }
};

// What one edit box should show for the channel built by Header and ReadBack. The page belongs to
// the key because the two vehicle pages, and the two occupant pages, share their control ids.
struct Box {
    const char* page;
    int id;
    const char* shown;  // nullptr: the value depends on the case (checked apart)
    bool readOnly;
};

// Finds a page by its tab text. A name not listed gives the Curve-User page.
ui::CDialog& PageOf(CUDSDialog& d, const std::string& name) {
    if (name == "Test") return d.TestPage();
    if (name == "Vehicle1") return d.Vehicle1Page();
    if (name == "Vehicle2") return d.Vehicle2Page();
    if (name == "Occupant 1") return d.Occupant1Page();
    if (name == "Occupant 2") return d.Occupant2Page();
    if (name == "Occupant Injury") return d.InjuryPage();
    if (name == "Curve") return d.CurvePage();
    if (name == "Sensor Info") return d.SensorInfoPage();
    return d.CurveUserPage();
}

// Texts are the values set in Header and ReadBack as the boxes format them: reals with six
// decimals, whole numbers plain. A row with nullptr is checked for its read-only state in the loop
// and for its text after it, as file form, number form, time step and start time differ between
// cases. A new header field needs its setter in Header and a row here.
const Box kBoxes[] = {
    {"Test", IDC_UDS_TITLE, "FRONTAL OFFSET \xC3\x84QUATOR", false},
    {"Test", IDC_UDS_TSTPRF, "KELVRANE LAB", true},
    {"Test", IDC_UDS_TSTSRC, "SLED", false},
    {"Test", IDC_UDS_TSTNO, "-1", false},
    {"Test", IDC_UDS_TSTNAM, "T-0001", true},
    {"Test", IDC_UDS_TSTREF, "R1", false},
    {"Test", IDC_UDS_TSTCFN, "VTB", false},
    {"Test", IDC_UDS_IMPANG, "30", true},
    {"Test", IDC_UDS_CLSSPD, "56.299999", true},  // a 4-byte float shown with "%f"
    {"Test", IDC_UDS_FILEFORM, nullptr, true},
    {"Test", IDC_UDS_NCHAN, "12", true},
    {"Test", IDC_UDS_NUMFORM, nullptr, true},
    {"Test", IDC_UDS_DIMSYS, "MET", false},
    {"Test", IDC_UDS_FILEVER, "UDS-1992", true},
    {"Vehicle1", IDC_UDS_VEH_NUMBER, "1", true},
    {"Vehicle1", IDC_UDS_VEH_DESCRIPTION, "SEDAN 4D", true},
    {"Vehicle1", IDC_UDS_VEH_YEAR, "1999", false},
    {"Vehicle1", IDC_UDS_VEH_MAKE, "TARVON", false},
    {"Vehicle1", IDC_UDS_VEH_MODEL, "OSTRA GL", false},
    {"Vehicle1", IDC_UDS_VEH_BODY, "4 DOOR", true},
    {"Vehicle1", IDC_UDS_VEH_WEIGHT, "1475.500000", true},
    {"Vehicle1", IDC_UDS_VEH_ENGINE, "4CTF", true},
    {"Vehicle1", IDC_UDS_VEH_COMPONENT, "VE", true},
    {"Vehicle1", IDC_UDS_VEH_SPEED, "56.500000", false},
    {"Vehicle2", IDC_UDS_VEH_NUMBER, "2", true},
    {"Vehicle2", IDC_UDS_VEH_DESCRIPTION, "BARRIER", true},
    {"Vehicle2", IDC_UDS_VEH_YEAR, "2004", false},
    {"Vehicle2", IDC_UDS_VEH_MAKE, "BRELL", false},
    {"Vehicle2", IDC_UDS_VEH_MODEL, "KAPPA", false},
    {"Vehicle2", IDC_UDS_VEH_BODY, "WAGON", true},
    {"Vehicle2", IDC_UDS_VEH_WEIGHT, "900.250000", true},
    {"Vehicle2", IDC_UDS_VEH_ENGINE, "2V", true},
    {"Vehicle2", IDC_UDS_VEH_COMPONENT, "BR", true},
    {"Vehicle2", IDC_UDS_VEH_SPEED, "-12.750000", false},
    {"Occupant 1", IDC_UDS_OCC_WEIGHT, "77.750000", false},
    {"Occupant 1", IDC_UDS_OCC_SIZE, "50", false},
    {"Occupant 1", IDC_UDS_OCC_TYPE, "H3", false},
    {"Occupant 1", IDC_UDS_OCC_AGE, "35", false},
    {"Occupant 1", IDC_UDS_OCC_SEX, "M", false},
    {"Occupant 1", IDC_UDS_OCC_RESTRAINT1, "BELT", true},
    {"Occupant 1", IDC_UDS_OCC_RESTRAINT2, "AIRBAG", true},
    {"Occupant 2", IDC_UDS_OCC_WEIGHT, "54.500000", false},
    {"Occupant 2", IDC_UDS_OCC_SIZE, "05", false},
    {"Occupant 2", IDC_UDS_OCC_TYPE, "HIII", false},
    {"Occupant 2", IDC_UDS_OCC_AGE, "6", false},
    {"Occupant 2", IDC_UDS_OCC_SEX, "F", false},
    {"Occupant 2", IDC_UDS_OCC_RESTRAINT1, "NONE", true},
    {"Occupant 2", IDC_UDS_OCC_RESTRAINT2, "KNEE", true},
    {"Occupant Injury", IDC_UDS_HIC, "812.250000", true},
    {"Occupant Injury", IDC_UDS_T1, "0.062500", true},
    {"Occupant Injury", IDC_UDS_T2, "0.078125", true},
    {"Occupant Injury", IDC_UDS_CLIP3M, "3.500000", true},
    {"Occupant Injury", IDC_UDS_HICDTUP, "15.500000", true},
    {"Occupant Injury", IDC_UDS_CSI, "120.750000", true},
    {"Occupant Injury", IDC_UDS_AIS, "3", false},
    {"Curve", IDC_UDS_SCLFAC, "2.500000", false},
    {"Curve", IDC_UDS_ICHAN, "7", false},  // the channel's index in its file
    {"Curve", IDC_UDS_FCOR, "0.125000", false},
    {"Curve", IDC_UDS_FSTP, "5000.000000", false},
    {"Curve", IDC_UDS_YTYPE, "ANGULAR VELOCITY", false},
    {"Curve", IDC_UDS_XTYPE, "TIME", false},
    {"Curve", IDC_UDS_YUNITS, "DEG/SEC", false},
    {"Curve", IDC_UDS_XUNITS, "SECONDS", false},
    {"Curve", IDC_UDS_INIVEL, "48.250000", true},
    {"Curve", IDC_UDS_FCUT, "300.000000", false},
    {"Curve", IDC_UDS_T0, nullptr, false},
    {"Curve", IDC_UDS_CHANFORM, "Y", false},
    {"Curve", IDC_UDS_NLP, "3", true},
    {"Curve", IDC_UDS_NFP, "-2", true},
    {"Curve", IDC_UDS_DEL, nullptr, true},
    {"Sensor Info", IDC_UDS_CURNO, "7", false},
    {"Sensor Info", IDC_UDS_STATUS, "QUESTIONABLE DATA", false},  // the long status text
    {"Sensor Info", IDC_UDS_AXIS, "XG", false},
    {"Sensor Info", IDC_UDS_PREFIL, "1650.000000", false},
    {"Sensor Info", IDC_UDS_SENLOC, "LE", false},
    {"Sensor Info", IDC_UDS_CURTYP, "TIME SERIES", false},
    {"Sensor Info", IDC_UDS_SENATT, "HEAD CG", false},
    {"Sensor Info", IDC_UDS_DESC, "ANGULAR RATE, HEAD X", true},
    {"Sensor Info", IDC_UDS_SENNUM, "3", true},
    {"Sensor Info", IDC_UDS_CURNAM, "007", true},
    {"Sensor Info", IDC_UDS_BANDNO, "11", true},
    {"Sensor Info", IDC_UDS_GAGNO, "12", true},
    {"Curve-User", IDC_UDS_RD1, "0.500000", true},
    {"Curve-User", IDC_UDS_RD2, "1.250000", true},
    {"Curve-User", IDC_UDS_RD3, "-3.000000", true},
    {"Curve-User", IDC_UDS_RD4, "4.000000", true},
    {"Curve-User", IDC_UDS_RD5, "0.001000", true},
    {"Curve-User", IDC_UDS_ID1, "1", true},
    {"Curve-User", IDC_UDS_ID2, "-2", true},
    {"Curve-User", IDC_UDS_ID3, "3", true},
    {"Curve-User", IDC_UDS_ID4, "4", true},
    {"Curve-User", IDC_UDS_ID5, "5", true},
    {"Curve-User", IDC_UDS_CD1, "USER ONE", true},
    {"Curve-User", IDC_UDS_CD2, "USER TWO", true},
};

// Runs three number forms times two file forms, each written, read back and shown in a dialog of
// its own. The texts in kBoxes are the same for all six, so a byte order or float format read
// wrongly shows up as a wrong value in some box.
TEST_F(UdsDialogTest, EveryPageShowsTheHeaderOfChannelsOfEachFileAndNumberForm) {
    struct Case {
        Form form;
        bool xy;
        const char* numform;
    };
    for (const Case& k : {Case{Form::Ieee, false, "IEEE"}, Case{Form::Sun, false, "SUN"}, Case{Form::Vax, false, "VAX"},
                          Case{Form::Ieee, true, "IEEE"}, Case{Form::Sun, true, "SUN"}, Case{Form::Vax, true, "VAX"}}) {
        SCOPED_TRACE(std::string(k.numform) + (k.xy ? " X-Y" : " Y"));
        auto header = Header();
        // The header is built anew for each case because ReadBack sets its time step and points.
        const auto channel = ReadBack(dir, *header, k.form, k.xy);
        CUDSDialog dialog;
        Run(dialog, {channel}, [&](CUDSDialog& d) {
            for (const Box& b : kBoxes) {
                SCOPED_TRACE(std::string(b.page) + " " + std::to_string(b.id));
                ui::CDialog& page = PageOf(d, b.page);
                // Guards the lookup itself: a wrong name in kBoxes would otherwise compare the
                // boxes of another page.
                EXPECT_EQ(static_cast<ui::CPropertyPage&>(page).GetTabText(), b.page);
                auto* box = dynamic_cast<ui::CEdit*>(page.GetDlgItem(b.id));
                // Leaves the script at the first missing box, since the lines after it use the
                // pointer; the remaining rows are then not checked.
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->IsReadOnly(), b.readOnly);
                if (b.shown) {
                    EXPECT_EQ(page.GetDlgItemText(b.id), b.shown);
                }
            }
            EXPECT_EQ(d.TestPage().GetDlgItemText(IDC_UDS_FILEFORM), k.xy ? "X-Y" : "Y");
            EXPECT_EQ(d.TestPage().GetDlgItemText(IDC_UDS_NUMFORM), k.numform);
            // The time step and the start time NFP x DEL, in seconds.
            EXPECT_EQ(d.CurvePage().GetDlgItemText(IDC_UDS_DEL), k.xy ? "0.000000" : "0.001000");
            // NFP -2 times a zero time step is a negative zero, which "%f" shows with its sign.
            EXPECT_EQ(d.CurvePage().GetDlgItemText(IDC_UDS_T0), k.xy ? "-0.000000" : "-0.002000");
            // The comparison is of shared pointers: the preview page has to hold the same channel
            // object that was handed in, not an equal one.
            EXPECT_EQ(d.PrintPreviewPage().GetSignal(), channel);
        });
        EXPECT_TRUE(desktop().unexpectedDialogs.empty());
    }
}

// Order matters besides the names: other tests open tabs by index, such as 4 for Print Preview in
// the outer sheet and 1 to leave it for Vehicle.
TEST_F(UdsDialogTest, TheTabsNestAsTheHeaderIsGrouped) {
    CUDSDialog dialog;
    Run(dialog, {Plain(1, 1, "")}, [&](CUDSDialog& d) {
        const auto texts = [](ui::CPropertySheet& sheet) {
            std::vector<std::string> t;
            for (int i = 0; i < sheet.GetPageCount(); ++i) t.push_back(sheet.GetPage(i)->GetTabText());
            return t;
        };
        EXPECT_EQ(texts(d.GetNestedSheet()),
                  (std::vector<std::string>{"Test", "Vehicle", "Instrumentation", "Occupant", "Print Preview"}));
        EXPECT_EQ(texts(d.VehiclePage().GetNestedSheet()), (std::vector<std::string>{"Vehicle1", "Vehicle2"}));
        EXPECT_EQ(texts(d.InstrumentationPage().GetNestedSheet()),
                  (std::vector<std::string>{"Curve", "Sensor Info", "Curve-User"}));
        EXPECT_EQ(texts(d.OccupantPage().GetNestedSheet()),
                  (std::vector<std::string>{"Occupant 1", "Occupant 2", "Occupant Injury"}));
        // Every page window exists and the first page of each sheet is active.
        for (ui::CPropertySheet* sheet : {&d.GetNestedSheet(), &d.VehiclePage().GetNestedSheet(),
                                          &d.InstrumentationPage().GetNestedSheet(), &d.OccupantPage().GetNestedSheet()}) {
            EXPECT_EQ(sheet->GetActiveIndex(), 0);
            // Pages not yet opened must have windows too: the tests here read boxes on tabs they
            // do not bring to the front.
            for (int i = 0; i < sheet->GetPageCount(); ++i) EXPECT_TRUE(sheet->GetPage(i)->IsWindow());
        }
        EXPECT_FALSE(d.GetDlgItem(IDC_UDS_APPLY)->IsWindowVisible());
    });
}

// With a single channel there is nothing to step through, so the spinner is hidden while the
// position and count still show 1 of 1.
TEST_F(UdsDialogTest, OneChannelHidesTheSpinner) {
    CUDSDialog dialog;
    Run(dialog, {Plain(12345, 7, "")}, [&](CUDSDialog& d) {
        EXPECT_FALSE(Spin(d).IsWindowVisible());
        EXPECT_EQ(d.GetDlgItemText(IDC_UDS_CURRENT), "1");
        EXPECT_EQ(d.GetDlgItemText(IDC_UDS_COUNT), "1");
        // A channel without a file name leaves the template's caption.
        EXPECT_EQ(Caption(d), "UDS File Specification");
    });
}

// Steps through channels 1, 2, 3 and back to 2, comparing boxes, caption and preview page on the
// way. The spinner's own position counts from 0 and the box from 1, so the third channel is
// position 2 and shows "3"; a step past either end changes neither.
TEST_F(UdsDialogTest, TheSpinnerStepsThroughTheChannelsWithinTheList) {
    const auto first = Plain(101, 1, "v00101_001.uds"), second = Plain(102, 2, ""), third = Plain(103, 3, "v00103_003.uds");
    CUDSDialog dialog;
    Run(dialog, {first, second, third}, [&](CUDSDialog& d) {
        EXPECT_TRUE(Spin(d).IsWindowVisible());
        EXPECT_EQ(d.GetDlgItemText(IDC_UDS_COUNT), "3");
        EXPECT_EQ(Caption(d), "UDS File Specification - v00101_001.uds");

        ClickArrow(d, -1);  // left of the first: nothing
        EXPECT_EQ(d.GetCurrentSignal(), first);
        EXPECT_EQ(d.GetDlgItemText(IDC_UDS_CURRENT), "1");
        EXPECT_EQ(Spin(d).GetPos(), 0);

        // Typed text goes with the channel change.
        ui::testing::TypeText(d.TestPage(), IDC_UDS_TSTSRC, "typed");
        ClickArrow(d, 1);
        EXPECT_EQ(d.GetCurrentSignal(), second);
        EXPECT_EQ(d.GetDlgItemText(IDC_UDS_CURRENT), "2");
        EXPECT_EQ(d.TestPage().GetDlgItemText(IDC_UDS_TSTNO), "102");
        // The second channel's own value: Plain sets no TSTSRC, and "USER DATA" is what a channel
        // then holds. The text typed for the first has to be gone.
        EXPECT_EQ(d.TestPage().GetDlgItemText(IDC_UDS_TSTSRC), "USER DATA");
        EXPECT_EQ(d.SensorInfoPage().GetDlgItemText(IDC_UDS_CURNO), "2");
        EXPECT_EQ(d.PrintPreviewPage().GetSignal(), second);
        // The report behind the page has a channel of its own to return and has to follow the step
        // as well.
        EXPECT_EQ(d.PrintPreviewPage().GetReport().GetSignal(), second);
        // An empty file name keeps the caption of the channel before.
        EXPECT_EQ(Caption(d), "UDS File Specification - v00101_001.uds");

        Spin(d).Step(1);  // the arrow key does the same
        EXPECT_EQ(d.GetCurrentSignal(), third);
        EXPECT_EQ(Caption(d), "UDS File Specification - v00103_003.uds");
        ClickArrow(d, 1);  // right of the last: nothing
        EXPECT_EQ(d.GetCurrentSignal(), third);
        EXPECT_EQ(d.GetDlgItemText(IDC_UDS_CURRENT), "3");
        EXPECT_EQ(Spin(d).GetPos(), 2);
        ClickArrow(d, -1);
        EXPECT_EQ(d.GetCurrentSignal(), second);
        // Plain sets no vehicle, so the number is 0; pages inside the nested sheets have to show
        // the current channel too.
        EXPECT_EQ(d.Vehicle1Page().GetDlgItemText(IDC_UDS_VEH_NUMBER), "0");
    });
    // Nothing is written back to the channels.
    EXPECT_EQ(second->GetTstsrc(), "USER DATA");
}

TEST_F(UdsDialogTest, CancelAndEscapeCloseEnterDoesNot) {
    for (const char* how : {"Cancel", "Escape"}) {
        SCOPED_TRACE(how);
        CUDSDialog dialog;
        const int result = Run(dialog, {Plain(1, 1, ""), Plain(2, 2, "")}, [&](CUDSDialog& d) {
            // Enter comes first, while the dialog is still open, so each run also shows that it
            // does not close it.
            ui::testing::PressEnter(d);
            EXPECT_TRUE(d.IsRunning());
            if (std::string(how) == "Cancel")
                ui::testing::Click(d, IDC_UDS_CANCEL);
            else
                ui::testing::PressEscape(d);
            EXPECT_TRUE(d.HasEnded());
            EXPECT_FALSE(d.GetNestedSheet().IsWindow());
        });
        EXPECT_EQ(result, ui::IDCANCEL);
    }
}

// The buttons form two independent pairs: SPEC or FULL for the report, YDATA or XYDATA for the
// export. Report mode and export form are 0 for the first of each pair and 1 for the second, and
// entering the tab puts both back to 0.
TEST_F(UdsDialogTest, EnteringThePrintPreviewTabResetsTheChoices) {
    CUDSDialog dialog;
    Run(dialog, {Plain(1, 1, "")}, [&](CUDSDialog& d) {
        tqres::CPrintPreviewer& pp = d.PrintPreviewPage();
        d.GetNestedSheet().SetActivePage(4);
        EXPECT_EQ(pp.IsDlgButtonChecked(IDC_PP_SPEC), ui::BST_CHECKED);
        EXPECT_EQ(pp.IsDlgButtonChecked(IDC_PP_YDATA), ui::BST_CHECKED);

        ui::testing::Click(pp, IDC_PP_FULL);
        ui::testing::Click(pp, IDC_PP_XYDATA);
        EXPECT_EQ(pp.IsDlgButtonChecked(IDC_PP_SPEC), ui::BST_UNCHECKED);
        EXPECT_EQ(pp.IsDlgButtonChecked(IDC_PP_YDATA), ui::BST_UNCHECKED);
        EXPECT_EQ(pp.GetReportMode(), 1);
        EXPECT_EQ(pp.GetExportForm(), 1);
        ui::testing::Click(pp, IDC_PP_SPEC);
        EXPECT_EQ(pp.IsDlgButtonChecked(IDC_PP_FULL), ui::BST_UNCHECKED);
        EXPECT_EQ(pp.GetReportMode(), 0);
        // Leaves FULL and XYDATA chosen, so that the return to the tab has something to reset in
        // both pairs.
        ui::testing::Click(pp, IDC_PP_FULL);

        d.GetNestedSheet().SetActivePage(1);
        d.GetNestedSheet().SetActivePage(4);
        EXPECT_EQ(pp.IsDlgButtonChecked(IDC_PP_SPEC), ui::BST_CHECKED);
        EXPECT_EQ(pp.IsDlgButtonChecked(IDC_PP_FULL), ui::BST_UNCHECKED);
        EXPECT_EQ(pp.IsDlgButtonChecked(IDC_PP_YDATA), ui::BST_CHECKED);
        EXPECT_EQ(pp.IsDlgButtonChecked(IDC_PP_XYDATA), ui::BST_UNCHECKED);
        EXPECT_EQ(pp.GetReportMode(), 0);
        EXPECT_EQ(pp.GetExportForm(), 0);
    });
}

// Covers three ways to the report: direct print, threaded print by command, and preview. The
// chosen mode reaches the report only when printing or preview starts, so GetMode lags behind the
// buttons until then.
TEST_F(UdsDialogTest, PreviewAndPrintReachTheReportWithTheChosenMode) {
    // Declared before the dialog so that it outlives it and answers both print requests; it
    // records each showing and supplies the output file.
    print::testing::ScriptedPrintDialog printDialog;
    CUDSDialog dialog;
    const auto channel = Plain(12345, 7, "v12345_007.uds");
    Run(dialog, {channel}, [&](CUDSDialog& d) {
        tqres::CPrintPreviewer& pp = d.PrintPreviewPage();
        UdsReport& report = pp.GetReport();
        d.GetNestedSheet().SetActivePage(4);

        // Choosing alone does not change the report's mode.
        ui::testing::Click(pp, IDC_PP_FULL);
        EXPECT_EQ(report.GetMode(), 0);

        printDialog.outputFile = dir.dir() + "direct.pdf";
        ui::testing::Click(pp, IDC_PP_PRINT);
        EXPECT_EQ(report.GetMode(), 1);
        ASSERT_EQ(printDialog.shown.size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(printDialog.outputFile));

        // ID_FILE_PRINT reaches the page through the dialog and prints on a worker thread.
        printDialog.outputFile = dir.dir() + "threaded.pdf";
        d.DispatchCommand(ID_FILE_PRINT, ui::BN_CLICKED);
        // The worker may still be writing when the command returns, so the file is looked for only
        // after the threads have finished.
        UdsReport::WaitForPrintThreads();
        // The count has to hold before shown[1] is read.
        ASSERT_EQ(printDialog.shown.size(), 2u);
        EXPECT_TRUE(printDialog.shown[1].onUserInterfaceThread);
        EXPECT_TRUE(std::filesystem::exists(printDialog.outputFile));

        ui::testing::Click(pp, IDC_PP_SPEC);
        ui::testing::Click(pp, IDC_PP_PREVIEW);
        EXPECT_EQ(report.GetMode(), 0);
        // Stays 1 as long as the preview is up; after Run it has to be back at 0, which shows that
        // the preview does not outlast the dialog.
        EXPECT_EQ(report.previewOpen, 1);
        EXPECT_EQ(report.GetSignal(), channel);
    });
    // The dialog object, and with it the page and report, lives on after DoModal, so the flag can
    // still be read here.
    EXPECT_EQ(dialog.PrintPreviewPage().GetReport().previewOpen, 0);
}

TEST_F(UdsDialogTest, ExportProposesANameFromTheHeaderAndWritesTheChosenForm) {
    auto named = Plain(12345, 7, "", {{0.001, 2.5}, {0.002, -1.25}});
    named->SetCurnam("007");
    // Without a test and curve number the proposed name comes from the test reference with .txt,
    // giving R1.txt; the curve name set below must not appear in it.
    auto byReference = Plain(0, 0, "", {{0.0, 0.5}, {0.001, -1.25}});
    byReference->SetTstref("R1");
    byReference->SetCurnam("ignored");

    CUDSDialog dialog;
    Run(dialog, {named, byReference}, [&](CUDSDialog& d) {
        tqres::CPrintPreviewer& pp = d.PrintPreviewPage();
        d.GetNestedSheet().SetActivePage(4);
        const std::string path = dir.dir() + "out.txt";
        std::ofstream(path) << "an earlier file, longer than the export";

        // Answers are used up in order, one per Save: the XY export, the Y export, a cancel
        // (empty) and a folder that does not exist.
        desktop().AnswerNextFileDialogs({path, path, "", dir.dir() + "no-such-folder/out.txt"});
        ui::testing::Click(pp, IDC_PP_XYDATA);
        ui::testing::Click(pp, IDC_PP_SAVE);
        ASSERT_EQ(desktop().fileDialogs.size(), 1u);
        const ui::FileDialogRequest r = desktop().fileDialogs[0];
        EXPECT_FALSE(r.open);
        EXPECT_EQ(r.fileName, "12345.007");
        EXPECT_EQ(r.defaultExtension, ".007");
        EXPECT_EQ(r.filter, "ASCI Files (*.007)|*.007|All Files (*.*)|*.*||");
        EXPECT_EQ(r.flags, 0u);  // no question before an existing file is replaced
        // Tab between x and y, six decimals and "\r\n" after each line, the last one included.
        EXPECT_EQ(ReadAll(path), "0.001000\t2.500000\r\n0.002000\t-1.250000\r\n");

        ClickArrow(d, 1);
        ui::testing::Click(pp, IDC_PP_YDATA);
        ui::testing::Click(pp, IDC_PP_SAVE);
        ASSERT_EQ(desktop().fileDialogs.size(), 2u);
        EXPECT_EQ(desktop().fileDialogs[1].fileName, "R1.txt");
        EXPECT_EQ(desktop().fileDialogs[1].filter, "ASCI Files (*.txt)|*.txt|All Files (*.*)|*.*||");
        // 21 bytes replace the 39 of the XY export in the same file, so old text left behind the
        // new end would show here.
        EXPECT_EQ(ReadAll(path), "0.500000\r\n-1.250000\r\n");

        // Cancelled: nothing written.
        ui::testing::Click(pp, IDC_PP_XYDATA);
        ui::testing::Click(pp, IDC_PP_SAVE);
        EXPECT_EQ(ReadAll(path), "0.500000\r\n-1.250000\r\n");
        EXPECT_TRUE(desktop().messages.empty());

        // A file that cannot be created is reported; nothing is left in the folder.
        const std::string bad = dir.dir() + "no-such-folder/out.txt";
        ui::testing::Click(pp, IDC_PP_SAVE);
        ASSERT_EQ(desktop().messages.size(), 1u);
        EXPECT_EQ(desktop().messages[0].text, "Failure to open file " + bad + " (" + std::strerror(ENOENT) + ").");
        EXPECT_EQ(desktop().messages[0].Buttons(), ui::MB_OK);
        EXPECT_EQ(desktop().messages[0].Icon(), 0u);
        // The one entry is out.txt: neither a partial nor a temporary file remains.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
    });
}

// Save XY/Y that fails: a disk that fills up partway or a rename that fails names the file and
// the reason; a sample that is no number names the curve, the sample and the file. The old file
// stays whole with nothing left beside it, in both forms.
TEST_F(UdsDialogTest, AnExportThatFailsLeavesTheOldFileWholeAndSaysWhy) {
    auto channel = Plain(12345, 7, "", {{0.001, 2.5}, {0.002, -1.25}, {0.003, 4.0}});
    // The infinite y sits second, after a sample that is fine, so the export must refuse the
    // channel as a whole rather than stop partway with one line in the file.
    auto infinite = Plain(12345, 8, "", {{0.001, 2.5}, {0.002, HUGE_VAL}, {0.003, 4.0}});
    CUDSDialog dialog;
    Run(dialog, {channel, infinite}, [&](CUDSDialog& d) {
        tqres::CPrintPreviewer& pp = d.PrintPreviewPage();
        d.GetNestedSheet().SetActivePage(4);
        const std::string path = dir.write("out.txt", "an earlier file");
        // Run after each failure: the old content must be unchanged and out.txt the only entry, so
        // a temporary file left over counts as a failure.
        const auto whole = [&] {
            EXPECT_EQ(ReadAll(path), "an earlier file");
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
        };
        // A full disk while writing, and a rename across file systems: one fault before the new
        // content is complete and one after it.
        const std::pair<os::ReplaceCall, int> faults[] = {{os::ReplaceCall::Write, ENOSPC}, {os::ReplaceCall::Rename, EXDEV}};
        for (const int form : {IDC_PP_XYDATA, IDC_PP_YDATA}) {
            for (const auto& [call, error] : faults) {
                SCOPED_TRACE(std::to_string(form) + ": " + std::strerror(error));
                // Messages pile up while the dialog is open, so they are cleared to let the count
                // of 1 below mean this case alone.
                desktop().messages.clear();
                desktop().AnswerNextFileDialogs({path});
                testsupport::ReplaceFault fault(call, error, 12);
                ui::testing::Click(pp, form);
                ui::testing::Click(pp, IDC_PP_SAVE);
                ASSERT_EQ(desktop().messages.size(), 1u);
                EXPECT_EQ(desktop().messages[0].text, "Failure to write file: " + path + " (" + std::strerror(error) + ").");
                whole();
            }
        }
        // No fault is injected from here on; the second channel fails by its own data.
        ClickArrow(d, 1);
        for (const int form : {IDC_PP_XYDATA, IDC_PP_YDATA}) {
            SCOPED_TRACE(form);
            desktop().messages.clear();
            desktop().AnswerNextFileDialogs({path});
            ui::testing::Click(pp, form);
            ui::testing::Click(pp, IDC_PP_SAVE);
            ASSERT_EQ(desktop().messages.size(), 1u);
            // Samples count from 1 in the message, so the value at index 1 is sample 2. The y is
            // at fault, so both forms have to refuse it.
            EXPECT_EQ(desktop().messages[0].text, "Error with curve number: 8\nSample 2 is not a finite number. The file " +
                                                      path + " is not written.");
            whole();
        }
    });
}

// The export of a long channel, in both forms, line for line from its samples; writing it makes no
// object per sample.
TEST_F(UdsDialogTest, ExportOfALongChannelWritesEverySampleFromItsArrays) {
    constexpr int kSamples = 20000;
    std::vector<double> x(kSamples), y(kSamples);
    std::string xyLines, yLines;
    for (int k = 0; k < kSamples; ++k) {
        x[k] = -0.002 + 0.0001 * k;
        y[k] = 250.0 * std::sin(k * 0.01) - 0.5;
        char line[128];
        // The expected files are built alongside in the export's formats; the first lines are
        // "-0.002000\t-0.500000" and "-0.500000".
        std::snprintf(line, sizeof line, "%.6f\t%.6f\r\n", x[k], y[k]);
        xyLines += line;
        std::snprintf(line, sizeof line, "%.6f\r\n", y[k]);
        yLines += line;
    }
    auto channel = Plain(12345, 7, "");
    // Takes the place of the two points Plain set; 20000 lines are expected from the arrays given
    // here.
    channel->SetSamples(x, y);

    CUDSDialog dialog;
    Run(dialog, {channel}, [&](CUDSDialog& d) {
        tqres::CPrintPreviewer& pp = d.PrintPreviewPage();
        d.GetNestedSheet().SetActivePage(4);
        const std::string xyPath = dir.dir() + "long.xy", yPath = dir.dir() + "long.y";
        desktop().AnswerNextFileDialogs({xyPath, yPath});
        // Taken after the expected texts and the dialog are built, so the difference covers the
        // clicks and the two exports.
        const long long before = benchsupport::Allocations();
        ui::testing::Click(pp, IDC_PP_XYDATA);
        ui::testing::Click(pp, IDC_PP_SAVE);
        ui::testing::Click(pp, IDC_PP_YDATA);
        ui::testing::Click(pp, IDC_PP_SAVE);
        // Both exports together, 40000 lines, must stay under 5000 allocations. One object or
        // string per sample would go far past that, while the clicks and the file dialogs have
        // room.
        EXPECT_LT(benchsupport::Allocations() - before, kSamples / 4);
        EXPECT_EQ(ReadAll(xyPath), xyLines);
        EXPECT_EQ(ReadAll(yPath), yLines);
        EXPECT_TRUE(desktop().messages.empty());
    });
}

TEST_F(UdsDialogTest, ExportOfAChannelWithoutSamplesDoesNothing) {
    const std::string never = dir.dir() + "never.txt";
    // An answer is queued so that a file dialog, if one opened, would lead to `never`; the checks
    // after Run then tell that none was even asked for.
    desktop().AnswerNextFileDialogs({never});
    CUDSDialog dialog;
    // The empty braces stand for no points, not for the two default ones.
    Run(dialog, {Plain(5, 5, "", {})}, [&](CUDSDialog& d) {
        d.GetNestedSheet().SetActivePage(4);
        ui::testing::Click(d.PrintPreviewPage(), IDC_PP_SAVE);
    });
    EXPECT_TRUE(desktop().fileDialogs.empty());
    EXPECT_TRUE(desktop().messages.empty());
    EXPECT_FALSE(std::filesystem::exists(never));
}

TEST_F(UdsDialogTest, PicturesOfEveryPage) {
    auto header = Header();
    const auto channel = ReadBack(dir, *header, Form::Ieee, false);
    channel->SetFileName("v00001_007.uds");
    CUDSDialog dialog;
    // With two channels the spinner shows in the pictures as well.
    Run(dialog, {channel, Plain(2, 2, "")}, [&](CUDSDialog& d) {
        // One picture: the outer tab to open and, for tabs that hold a sheet of their own, the
        // inner tab as well; `inner` is nullptr for Test and Print Preview.
        struct Shot {
            ui::CPropertySheet* host;
            int hostIndex;
            ui::CPropertySheet* inner;
            int innerIndex;
            const char* name;
        };
        ui::CPropertySheet& top = d.GetNestedSheet();
        const Shot shots[] = {
            {&top, 0, nullptr, 0, "uds-test"},
            {&top, 1, &d.VehiclePage().GetNestedSheet(), 0, "uds-vehicle1"},
            {&top, 1, &d.VehiclePage().GetNestedSheet(), 1, "uds-vehicle2"},
            {&top, 2, &d.InstrumentationPage().GetNestedSheet(), 0, "uds-curve"},
            {&top, 2, &d.InstrumentationPage().GetNestedSheet(), 1, "uds-sensor-info"},
            {&top, 2, &d.InstrumentationPage().GetNestedSheet(), 2, "uds-curve-user"},
            {&top, 3, &d.OccupantPage().GetNestedSheet(), 0, "uds-occupant1"},
            {&top, 3, &d.OccupantPage().GetNestedSheet(), 1, "uds-occupant2"},
            {&top, 3, &d.OccupantPage().GetNestedSheet(), 2, "uds-occupant-injury"},
            {&top, 4, nullptr, 0, "uds-print-preview"},
        };
        for (const Shot& s : shots) {
            // Outer tab first, then inner, so the wanted page is in front when the window is
            // captured.
            s.host->SetActivePage(s.hostIndex);
            if (s.inner) s.inner->SetActivePage(s.innerIndex);
            EXPECT_TRUE(ui::testing::SavePicture(d, PicturePath(s.name))) << s.name;
        }
    });
}

}  // namespace
