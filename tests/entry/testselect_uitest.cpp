// The test-selection dialogs: the cascades over small hand-made test lists.
#include <QtWidgets/QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entry/TestSelectDlg.h"
#include "platform/ui/Controls.h"
#include "records/bio/Selection.h"
#include "records/com/Selection.h"
#include "records/veh/Selection.h"
#include "res/Resource.h"
#include "tests/support/UiFixture.h"

namespace testselect_uitest {
namespace {

using ui::CComboBox;
using ui::CDialog;
using ui::testing::ComboItems;

// Builds one row whose details are fixed, except that VIN and Impang come from the number, so a
// checked detail tells which test the dialog shows: 1234 gives VIN1234 and 1234 % 360 = 154.
std::shared_ptr<tq::veh::CSelection> Veh(int number, const char* type, const char* make, const char* model, int year) {
    auto row = std::make_shared<tq::veh::CSelection>();
    row->Set(number);
    row->SetTsttypd(type);
    row->SetMaked(make);
    row->SetModeld(model);
    row->SetYear(year);
    row->SetImpang(number % 360);
    row->SetClsspd(56.3);
    row->SetBody("4S");
    row->SetVehlen(4500);
    row->SetVehwid(1800);
    row->SetVehtwt(1523.5);
    row->SetVin("VIN" + std::to_string(number));
    return row;
}

// Thirty vehicle tests: two types, makes written with differing case, several models and years.
std::vector<std::shared_ptr<tq::veh::CSelection>> VehicleList() {
    // The loop fills numbers 100 to 123. Make and model move together with i % 3, so FORD has
    // FOCUS, audi has A4 and Chevrolet has MALIBU. An even i is FRONTAL and gives i % 4 of 0 or 2,
    // so the loop's rows of that type have only the years 1995 and 2005; i = 6, for example, is
    // test 106, a FRONTAL FORD FOCUS of 2005. The checks below count on these combinations.
    std::vector<std::shared_ptr<tq::veh::CSelection>> rows;
    const char* makes[] = {"FORD", "audi", "Chevrolet"};
    const char* models[] = {"FOCUS", "A4", "MALIBU"};
    for (int i = 0; i < 24; ++i)
        rows.push_back(Veh(100 + i, i % 2 ? "OBLIQUE" : "FRONTAL", makes[i % 3], models[(i / 3) % 3 == 0 ? i % 3 : i % 3],
                           1995 + (i % 4) * 5));
    // Models shared by two makes, and the number order of the vehicle dialog's text-sorted boxes.
    rows.push_back(Veh(999, "FRONTAL", "FORD", "TAURUS", 2005));
    rows.push_back(Veh(1000, "FRONTAL", "FORD", "TAURUS", 2005));
    rows.push_back(Veh(1234, "FRONTAL", "FORD", "TAURUS", 2010));
    // The one audi TAURUS, which leaves the year and number boxes a single entry each when the
    // make changes from FORD.
    rows.push_back(Veh(2001, "FRONTAL", "audi", "TAURUS", 2005));
    rows.push_back(Veh(2002, "FRONTAL", "audi", "TT", 2003));
    // The only SIDE row: choosing that type settles every level below it, down to test 3000.
    rows.push_back(Veh(3000, "SIDE", "VOLVO", "V70", 2001));
    return rows;
}

std::string Selected(CDialog& d, int id) { return d.GetDlgItem(id)->GetWindowText(); }
bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
// Picks an entry by its whole text, searching from the start of the list. The function returns
// void because ASSERT_GE needs that, and a failed assertion leaves only this function: the calling
// handler goes on with its next check.
void Choose(CDialog& d, int id, const std::string& text) {
    auto* box = dynamic_cast<CComboBox*>(d.GetDlgItem(id));
    const int index = box->FindStringExact(-1, text);
    ASSERT_GE(index, 0) << text;
    ui::testing::ChooseItem(d, id, index);
}

using Strings = std::vector<std::string>;

class TestSelectTest : public testsupport::UiTest {};

// Each ExpectDialog handler is set before the DoModal it serves, because DoModal returns only once
// the dialog has ended. The second run uses the same dialog object, and that is what carries the
// choices over.
TEST_F(TestSelectTest, VehicleChoicesNarrowTheListsBelowAndTheDialogReopensAtTheLastTest) {
    CDAVehTNDlg dialog;
    dialog.Selections = VehicleList();
    desktop().ExpectDialog([](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Vehicle: Select Test");
        // Nothing remembered: the first entry of every level.
        EXPECT_EQ(ComboItems(d, IDC_VEH_TYPE), (Strings{"FRONTAL", "OBLIQUE", "SIDE"}));
        EXPECT_EQ(Selected(d, IDC_VEH_TYPE), "FRONTAL");
        // Makes sorted by the box, without regard to case.
        EXPECT_EQ(ComboItems(d, IDC_VEH_MAKE), (Strings{"audi", "Chevrolet", "FORD"}));
        EXPECT_EQ(Selected(d, IDC_VEH_MAKE), "audi");
        EXPECT_EQ(ComboItems(d, IDC_VEH_MODEL), (Strings{"A4", "TAURUS", "TT"}));

        Choose(d, IDC_VEH_MAKE, "FORD");
        // The list holds only models of the chosen type and make: FRONTAL FORD has FOCUS from the
        // loop and TAURUS from the added rows.
        EXPECT_EQ(ComboItems(d, IDC_VEH_MODEL), (Strings{"FOCUS", "TAURUS"}));
        EXPECT_EQ(Selected(d, IDC_VEH_MODEL), "FOCUS");  // A4 is no Ford model: the first one
        Choose(d, IDC_VEH_MODEL, "TAURUS");
        // The loop makes no TAURUS, so the years are just those of 999, 1000 and 1234. 2005 comes
        // first and is selected, which leaves 999 and 1000 for the number box.
        EXPECT_EQ(ComboItems(d, IDC_VEH_YEAR), (Strings{"2005", "2010"}));
        // Test numbers in the box's text order: 1000 before 999.
        EXPECT_EQ(ComboItems(d, IDC_VEH_TESTNO), (Strings{"1000", "999"}));
        EXPECT_TRUE(Enabled(d, IDC_VEH_TESTNO));

        // Another make that also has the model keeps it, and the year.
        Choose(d, IDC_VEH_MAKE, "audi");
        EXPECT_EQ(Selected(d, IDC_VEH_MODEL), "TAURUS");
        EXPECT_EQ(ComboItems(d, IDC_VEH_YEAR), (Strings{"2005"}));
        EXPECT_FALSE(Enabled(d, IDC_VEH_YEAR));  // a single value is shown disabled
        EXPECT_EQ(Selected(d, IDC_VEH_TESTNO), "2001");
        EXPECT_FALSE(Enabled(d, IDC_VEH_TESTNO));

        // TAURUS is kept again on the way back to FORD, so the year 2010 can be chosen without a
        // new model choice.
        Choose(d, IDC_VEH_MAKE, "FORD");
        Choose(d, IDC_VEH_YEAR, "2010");
        EXPECT_EQ(ComboItems(d, IDC_VEH_TESTNO), (Strings{"1234"}));
        EXPECT_EQ(d.GetDlgItemText(IDC_VEH_VIN), "VIN1234");
        EXPECT_EQ(d.GetDlgItemText(IDC_VEH_CLSSPD), "56.3");
        EXPECT_EQ(d.GetDlgItemText(IDC_VEH_VEHTWT), "1523.5");
        EXPECT_EQ(d.GetDlgItemText(IDC_VEH_IMPANG), std::to_string(1234 % 360));
        ui::testing::Click(d, ui::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.GetTestNumber(), 1234);

    desktop().ExpectDialog([this](CDialog& d) {
        EXPECT_EQ(Selected(d, IDC_VEH_TYPE), "FRONTAL");
        EXPECT_EQ(Selected(d, IDC_VEH_MAKE), "FORD");
        EXPECT_EQ(Selected(d, IDC_VEH_MODEL), "TAURUS");
        EXPECT_EQ(Selected(d, IDC_VEH_YEAR), "2010");
        EXPECT_EQ(Selected(d, IDC_VEH_TESTNO), "1234");
        EXPECT_EQ(d.GetDlgItemText(IDC_VEH_BODY), "4S");
        EXPECT_TRUE(ui::testing::SavePicture(d, PicturePath("vehicle-test-selection")));
        // A choice made before Cancel is remembered too.
        Choose(d, IDC_VEH_TYPE, "SIDE");
        ui::testing::Click(d, ui::IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    // The number follows the boxes as they change and is not tied to OK: DoModal returns IDCANCEL,
    // yet the choice of SIDE has already replaced 1234 with 3000.
    EXPECT_EQ(dialog.GetTestNumber(), 3000);
}

TEST_F(TestSelectTest, AnEmptyListDisablesEveryBoxAndForgetsTheTestNumber) {
    CDAVehTNDlg dialog;
    dialog.Selections = VehicleList();
    // Accepted untouched, the dialog takes the first entry of every level: FRONTAL, audi, A4 and
    // 1995, which leaves tests 104 and 116. The number is therefore above 0 before the list is
    // emptied, and the later 0 shows a reset.
    desktop().ExpectDialog([](CDialog& d) { ui::testing::Click(d, ui::IDOK); });
    dialog.DoModal();
    ASSERT_GT(dialog.GetTestNumber(), 0);

    dialog.Selections.clear();
    desktop().ExpectDialog([](CDialog& d) {
        for (int id : {IDC_VEH_TYPE, IDC_VEH_MAKE, IDC_VEH_MODEL, IDC_VEH_YEAR, IDC_VEH_TESTNO}) {
            EXPECT_FALSE(Enabled(d, id)) << id;
            EXPECT_TRUE(ComboItems(d, id).empty()) << id;
        }
        ui::testing::Click(d, ui::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.GetTestNumber(), 0);
}

TEST_F(TestSelectTest, ComponentTestNumbersFollowTheReferenceAlone) {
    auto row = [](int number, const char* type, const char* performer, const char* reference) {
        auto r = std::make_shared<tq::com::CSelection>();
        r->Set(number);
        r->SetTsttypd(type);
        r->SetTstprfd(performer);
        r->SetTstref(reference);
        return r;
    };
    CDAComTNDlg dialog;
    // R-1 occurs under both types and both performers, while LAB B has R-1 for DROP and R-2 for
    // SLED. This separates a number list filtered by the reference alone from one filtered by all
    // three levels.
    dialog.Selections = {row(999, "SLED", "LAB A", "R-1"), row(1000, "SLED", "LAB A", "R-1"),
                         row(5, "DROP", "LAB B", "R-1"), row(7, "SLED", "LAB B", "R-2")};
    desktop().ExpectDialog([this](CDialog& d) {
        EXPECT_EQ(ComboItems(d, IDC_COM_TYPE), (Strings{"DROP", "SLED"}));
        EXPECT_EQ(Selected(d, IDC_COM_PERFORMER), "LAB B");
        EXPECT_EQ(Selected(d, IDC_COM_REFERENCE), "R-1");
        Choose(d, IDC_COM_TYPE, "SLED");
        EXPECT_EQ(ComboItems(d, IDC_COM_PERFORMER), (Strings{"LAB A", "LAB B"}));
        EXPECT_EQ(Selected(d, IDC_COM_PERFORMER), "LAB B");  // kept: LAB B also ran sled tests
        // The performer survives the change of type but the reference cannot: the only SLED row of
        // LAB B is test 7, with R-2.
        EXPECT_EQ(ComboItems(d, IDC_COM_REFERENCE), (Strings{"R-2"}));
        Choose(d, IDC_COM_PERFORMER, "LAB A");
        // Test 5 shares the reference although its type and performer differ.
        EXPECT_EQ(ComboItems(d, IDC_COM_TESTNO), (Strings{"1000", "5", "999"}));
        Choose(d, IDC_COM_TESTNO, "999");
        EXPECT_TRUE(ui::testing::SavePicture(d, PicturePath("component-test-selection")));
        ui::testing::Click(d, ui::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.GetTestNumber(), 999);

    // A test number no longer listed resets the number and the texts: the first entries again.
    dialog.Selections.erase(dialog.Selections.begin());
    desktop().ExpectDialog([](CDialog& d) {
        EXPECT_EQ(Selected(d, IDC_COM_TYPE), "DROP");
        ui::testing::Click(d, ui::IDOK);
    });
    dialog.DoModal();
    // With 999 erased, the dialog starts again at DROP, LAB B and R-1. The number box lists the
    // tests with R-1, now 1000 and 5, and in text order 1000 comes first, so the result is a SLED
    // test of LAB A although the type box shows DROP.
    EXPECT_EQ(dialog.GetTestNumber(), 1000);
}

TEST_F(TestSelectTest, BiomechanicsOccupantTypeRelabelsTheDetailsAndNumbersSortByValue) {
    auto row = [](int number, const char* type, bool biological) {
        auto r = std::make_shared<tq::bio::CSelection>();
        r->Set(number);
        r->SetOcctypd(type);
        r->SetBiological(biological);
        r->SetTstcfnd("SLED");
        r->SetTstprfd("LAB");
        r->SetTstref("REF");
        r->SetOccsexd("MALE");
        // Every row carries an age, a weight and a Dumsizd text, so the details checked below
        // depend on the dialog's choice of field, not on which fields are filled.
        r->SetOccage(61);
        r->SetOccwt(80);
        r->SetDumsizd("50TH PERCENTILE");
        r->SetImpang(90);
        r->SetClsspd(24.5);
        return r;
    };
    CDABioTNDlg dialog;
    dialog.Selections = {row(1000, "CADAVER", true), row(999, "CADAVER", true), row(42, "HYBRID III", false)};
    desktop().ExpectDialog([this](CDialog& d) {
        EXPECT_EQ(ComboItems(d, IDC_BIO_OCCTYPE), (Strings{"CADAVER", "HYBRID III"}));
        // Text order, as in the other two dialogs, would put 1000 before 999.
        EXPECT_EQ(ComboItems(d, IDC_BIO_TESTNO), (Strings{"999", "1000"}));  // by value here
        EXPECT_EQ(d.GetDlgItemText(IDC_BIO_AGE_LABEL), "Age");
        EXPECT_EQ(d.GetDlgItemText(IDC_BIO_AGE), "61");
        EXPECT_EQ(d.GetDlgItemText(IDC_BIO_WEIGHT), "80");
        EXPECT_EQ(d.GetDlgItemText(IDC_BIO_CLSSPD), "24.5");
        EXPECT_EQ(d.GetDlgItemText(IDC_BIO_SEX), "MALE");
        EXPECT_TRUE(ui::testing::SavePicture(d, PicturePath("biomechanics-test-selection")));

        Choose(d, IDC_BIO_OCCTYPE, "HYBRID III");
        EXPECT_EQ(d.GetDlgItemText(IDC_BIO_AGE_LABEL), "Size");
        EXPECT_EQ(d.GetDlgItemText(IDC_BIO_AGE), "50TH PERCENTILE");
        EXPECT_FALSE(d.GetDlgItem(IDC_BIO_WEIGHT)->IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(IDC_BIO_WEIGHT_LABEL)->IsWindowVisible());

        Choose(d, IDC_BIO_OCCTYPE, "CADAVER");
        EXPECT_EQ(d.GetDlgItemText(IDC_BIO_AGE_LABEL), "Age");
        EXPECT_TRUE(d.GetDlgItem(IDC_BIO_WEIGHT)->IsWindowVisible());
        Choose(d, IDC_BIO_TESTNO, "1000");
        ui::testing::Click(d, ui::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.GetTestNumber(), 1000);
}

// The biomechanics dialog stays on top of other windows; the vehicle and component dialogs are
// ordinary modal dialogs.
TEST_F(TestSelectTest, OnlyTheBiomechanicsDialogStaysOnTop) {
    CDAVehTNDlg vehicle;
    CDAComTNDlg component;
    CDABioTNDlg biomechanics;
    const std::pair<CDialog*, bool> cases[] = {{&vehicle, false}, {&component, false}, {&biomechanics, true}};
    for (const auto& [dialog, onTop] : cases) {
        // The init-capture is needed because C++17 does not let a lambda capture a structured
        // binding by its plain name.
        desktop().ExpectDialog([onTop = onTop](CDialog& d) {
            EXPECT_EQ(d.GetSafeHwnd()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop) << d.GetWindowText();
        });
        dialog->DoModal();
    }
}

}  // namespace

}  // namespace testselect_uitest
