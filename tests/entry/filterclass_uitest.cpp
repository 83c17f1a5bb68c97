// The filter-class dialog: the classes offered for the channels of the checked rows.
#include <memory>
#include <vector>

#include "entry/FilterClass.h"
#include "platform/ui/Controls.h"
#include "res/Resource.h"
#include "signal/NSignal.h"
#include "tests/support/UiFixture.h"

namespace {

using ui::CDialog;

// Builds a channel from the values that the cases vary: class, prefilter and file name.
std::shared_ptr<tq::CNSignal> Channel(int cfc, double prefil, const char* name = "10001V01.001") {
    auto signal = std::make_shared<tq::CNSignal>();
    signal->SetCfc(cfc);
    signal->SetPrefil(prefil);
    signal->SetFileName(name);
    return signal;
}

class FilterClassTest : public testsupport::UiTest {};

// kRadios and kLabels run in parallel: an index stands for the same class in both, from 60 at 0 to
// unknown at 4. The indexes in the case table count on this order.
const int kRadios[] = {IDC_FC_CFC60, IDC_FC_CFC180, IDC_FC_CFC600, IDC_FC_CFC1000, IDC_FC_UNKNOWN};
const int kLabels[] = {IDC_FC_AT60, IDC_FC_AT180, IDC_FC_AT600, IDC_FC_AT1000, IDC_FC_ATUNKNOWN};

TEST_F(FilterClassTest, TheChannelsClassIsCheckedHigherClassesDisabledAndThePrefilterMarked) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<tq::CNSignal>> channels;
        int checked;               // index into kRadios, -1 none
        int enabledUpTo;           // radios after this index are disabled
        // Needs five entries, one per radio, since the loop below indexes it up to 4.
        std::vector<const char*> labels;  // text of each shown label, nullptr hidden
        const char* fileLabel;
        int result;                // OK at once
    };
    // Class 600 with prefilter 1650 checks 600 (index 2, "Filtered At") and puts "As Submitted" at
    // 1000, whose radio is disabled. Class 180 with prefilter 300 marks 180 alone, as "As
    // Submitted". Several channels take the highest class among them, so 180 with 600 gives 600,
    // and such rows expect no "As Submitted". An unknown class, 1001 here, and an empty list both
    // yield 1000.
    const Case cases[] = {
        {"180 prefilter 300", {Channel(180, 300.0)}, 1, 1, {nullptr, "As Submitted", nullptr, nullptr, nullptr},
         "FileName: 10001V01.001", 180},
        {"600 prefilter 1650", {Channel(600, 1650.0)}, 2, 2, {nullptr, nullptr, "Filtered At", "As Submitted", nullptr},
         "FileName: 10001V01.001", 600},
        {"180 and 600", {Channel(180, 300.0), Channel(600, 300.0)}, 2, 2, {nullptr, nullptr, "Filtered At", nullptr, nullptr},
         "Multiple Signals", 600},
        {"all 60", {Channel(60, 100.0), Channel(60, 100.0)}, 0, 0, {"Filtered At", nullptr, nullptr, nullptr, nullptr},
         "Multiple Signals", 60},
        {"unknown", {Channel(1001, 0.0)}, 4, 4, {nullptr, nullptr, nullptr, nullptr, "As Submitted"},
         "FileName: 10001V01.001", 1000},
        {"none", {}, -1, 4, {nullptr, nullptr, nullptr, nullptr, nullptr}, "FileName: ", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tqres::CFilterClass dialog;
        dialog.HideCutoffOption();
        desktop().ExpectDialog(
            [&](CDialog& d) {
                for (int i = 0; i < 5; ++i) {
                    // With checked at -1 no index matches, so all five radios must be off.
                    EXPECT_EQ(d.IsDlgButtonChecked(kRadios[i]), i == c.checked ? 1 : 0) << i;
                    EXPECT_EQ(d.GetDlgItem(kRadios[i])->IsWindowEnabled(), i <= c.enabledUpTo) << i;
                    // A label counts as shown when it has text and is visible, so the dialog may
                    // hide one by either means.
                    const bool shown = !d.GetDlgItem(kLabels[i])->GetWindowText().empty() &&
                                       d.GetDlgItem(kLabels[i])->IsWindowVisible();
                    EXPECT_EQ(shown, c.labels[i] != nullptr) << i;
                    // Keeps a null pointer out of the string comparison; a hidden label has no
                    // text to compare.
                    if (c.labels[i]) {
                        EXPECT_EQ(d.GetDlgItemText(kLabels[i]), c.labels[i]) << i;
                    }
                }
                EXPECT_EQ(d.GetDlgItemText(IDC_FC_FILENAME), c.fileLabel);
                EXPECT_FALSE(d.GetDlgItem(IDC_FC_CUTOFF)->IsWindowVisible());
                if (std::string(c.name) == "600 prefilter 1650") {
                    EXPECT_TRUE(ui::testing::SavePicture(d, PicturePath("filter-class")));
                }
                ui::testing::Click(d, ui::IDOK);
            },
            IDD_FILTER_CLASS);
        EXPECT_EQ(dialog.DoModal(c.channels, 0), ui::IDOK);
        // Nothing was clicked but OK, so this is the class the dialog chose by itself.
        EXPECT_EQ(dialog.GetSelectedClass(), c.result);
    }
}

TEST_F(FilterClassTest, AClickChoosesTheClassAndABadCutoffKeepsTheDialogOpen) {
    tqres::CFilterClass dialog;
    desktop().ExpectDialog([](CDialog& d) {
        ui::testing::Click(d, IDC_FC_CFC60);
        ui::testing::Click(d, IDC_FC_UNKNOWN);  // no effect on the class
        EXPECT_FALSE(d.GetDlgItem(IDC_FC_CUTOFF_EDIT)->IsWindowEnabled());
        ui::testing::Click(d, ui::IDOK);
    });
    // The channel has class 1000, so a result of 60 can come only from the click.
    EXPECT_EQ(dialog.DoModal({Channel(1000, 3000.0)}, 0), ui::IDOK);
    EXPECT_EQ(dialog.GetSelectedClass(), 60);

    tqres::CFilterClass cutoff;
    desktop().ExpectDialog([](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_FC_CUTOFF), 1);  // preset
        EXPECT_TRUE(d.GetDlgItem(IDC_FC_CUTOFF_EDIT)->IsWindowEnabled());
        d.SetDlgItemText(IDC_FC_CUTOFF_EDIT, "fast");
        ui::testing::Click(d, ui::IDOK);
        // "fast" is no number, so OK is refused. The focus then goes to the cutoff button, not to
        // its edit field.
        EXPECT_TRUE(d.IsRunning());
        EXPECT_EQ(ui::CWnd::GetFocus(), d.GetDlgItem(IDC_FC_CUTOFF));
        d.SetDlgItemText(IDC_FC_CUTOFF_EDIT, "450");
        ui::testing::Click(d, ui::IDOK);
    });
    // The second argument is 1 here and 0 in the other runs: with 1 the cutoff option starts
    // checked and its edit field enabled.
    EXPECT_EQ(cutoff.DoModal({Channel(180, 300.0)}, 1), ui::IDOK);
    EXPECT_TRUE(cutoff.IsCutoffChosen());
    EXPECT_DOUBLE_EQ(cutoff.GetCutoffFrequency(), 450.0);
}

}  // namespace
