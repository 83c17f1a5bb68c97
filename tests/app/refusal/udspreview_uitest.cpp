// The UDS Specification's Print Preview with one allocation refused, at every allocation in turn,
// inside the command that opened the dialog: the preview opens over a hidden main window, or the
// page tells it could not and every window stays as it was; the command is never told it failed
// while the dialog goes on.
#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <new>
#include <string>

#include "platform/print/PreviewFrame.h"
#include "platform/ui/Failures.h"
#include "reports/UDSDialog.h"
#include "res/Resource.h"
#include "signal/NSignal.h"
#include "tests/support/AllocationFaults.h"
#include "tests/support/UiFixture.h"

namespace {

namespace alloc = testsupport::alloc;

std::shared_ptr<tq::CNSignal> Channel() {
    auto c = std::make_shared<tq::CNSignal>();
    c->SetFileform("Y");
    c->SetTstno(12345);
    c->SetCurno(7);
    c->SetNfp(0);
    c->SetNlp(4);
    c->SetDel(0.0001);
    c->SetSamples({0, 0.0001, 0.0002, 0.0003, 0.0004}, {1, 2, 3, 4, 5});
    return c;
}

print::CPreviewFrame* OpenFrame() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<print::CPreviewFrame*>(w); frame && frame->isVisible()) return frame;
    return nullptr;
}

class UdsPreviewRefused : public testsupport::UiTest {};

TEST_F(UdsPreviewRefused, ThePreviewOpensOrThePageTellsItCouldNot) {
    QWidget mainWidget;
    ui::CWnd mainWnd;
    mainWnd.Attach(&mainWidget, 0, nullptr);
    ui::SetMainWnd(&mainWnd);
    mainWidget.show();
    const std::string command = "View > UDS Specification";
    long long k = 1;
    for (bool reached = true; reached; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k) + " refused");
        desktop().messages.clear();
        bool opened = false, mainShown = true;
        tqres::CUDSDialog dialog;
        dialog.SetSignals({Channel()});
        desktop().ExpectDialog(
            [&](ui::CDialog& d) {
                tqres::CPrintPreviewer& page = dialog.PrintPreviewPage();
                dialog.GetNestedSheet().SetActivePage(4);
                // On the screen before the refusal: only the preview's own work is refused.
                d.ShowWindow(ui::SW_SHOW);
                QCoreApplication::processEvents();
                alloc::RefuseNth(k);
                try {
                    ui::testing::Click(page, IDC_PP_PREVIEW);
                } catch (const std::bad_alloc&) {
                    // refused in the click's own making, before the page had it
                }
                reached = alloc::Refused();
                alloc::Disarm();
                print::CPreviewFrame* frame = OpenFrame();
                opened = frame != nullptr && page.GetReport().previewOpen == 1;
                mainShown = mainWidget.isVisible();
                if (frame) frame->EndPreview();
                ui::testing::ProcessEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            },
            IDD_UDS_DIALOG);
        // As View > UDS Specification runs it: the dialog inside the user's command.
        ui::detail::GuardedCommand([&] { return command; }, [&] { dialog.DoModal(); });
        for (const auto& message : desktop().messages)
            EXPECT_EQ(message.text.find(command), std::string::npos) << "told as the command's failure: " << message.text;
        if (opened) {
            EXPECT_TRUE(desktop().messages.empty()) << desktop().messages[0].text;
            EXPECT_FALSE(mainShown);
        } else {
            EXPECT_TRUE(reached);
            EXPECT_TRUE(mainShown) << "no preview, and the main window is gone";
            ASSERT_EQ(desktop().messages.size(), 1u);
            EXPECT_EQ(desktop().messages[0].text, "Not enough memory to show the print preview.");
        }
        EXPECT_EQ(ui::AfxGetMainWnd(), &mainWnd);
        EXPECT_TRUE(mainWidget.isVisible());
    }
    EXPECT_GT(k, 3) << "the preview takes no memory";
    ui::SetMainWnd(nullptr);
    mainWnd.Detach();
}

}  // namespace
