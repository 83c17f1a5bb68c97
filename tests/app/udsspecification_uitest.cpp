// View > UDS Specification: the document's dialogs run the UDS File Specification dialog over the
// channels of the checked rows.
#include <gtest/gtest.h>

#include "app/DocumentDialogs.h"
#include "reports/UDSDialog.h"
#include "res/Resource.h"
#include "signal/NSignal.h"
#include "tests/support/UiFixture.h"

namespace {

class UdsSpecificationTest : public testsupport::UiTest {};

TEST_F(UdsSpecificationTest, TheDialogShowsTheCheckedChannelsFromTheFirst) {
    auto first = std::make_shared<tq::CNSignal>(), second = std::make_shared<tq::CNSignal>();
    first->SetCurno(41);
    second->SetCurno(42);
    CTorvelDocDialogs dialogs;
    desktop().ExpectDialog([&](ui::CDialog& d) {
        auto& uds = dynamic_cast<tqres::CUDSDialog&>(d);
        EXPECT_EQ(uds.GetCurrentSignal(), first);
        EXPECT_EQ(uds.SensorInfoPage().GetDlgItemText(IDC_UDS_CURNO), "41");
        EXPECT_EQ(d.GetDlgItemText(IDC_UDS_COUNT), "2");
    }, IDD_UDS_DIALOG);
    dialogs.ShowUdsSpecification({first, second});
    EXPECT_EQ(desktop().ranDialogs, (std::vector<unsigned>{IDD_UDS_DIALOG}));
}

}  // namespace
