// Torvel Parameters with one allocation refused, at every allocation of a button's work in turn,
// inside the command that opened the dialog: Read, Write and OK each tell their own failure and
// leave the lines and the file as they were; the command is never told it failed while the
// dialog goes on.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "app/ParameterDlg.h"
#include "platform/ui/Failures.h"
#include "records/quarvdb/MHD.h"
#include "res/Resource.h"
#include "tests/support/AllocationFaults.h"
#include "tests/support/ProcessCheck.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiFixture.h"

namespace {

namespace alloc = testsupport::alloc;
using ui::testing::Click;

std::shared_ptr<tq::quarvdb::CMHD> Record(const std::string& model, const std::string& serial, double f1) {
    auto r = std::make_shared<tq::quarvdb::CMHD>();
    r->SetModel(model);
    r->SetMhdsn(serial);
    r->SetF1(f1);
    r->SetKw(1);
    return r;
}

class ParameterDlgRefused : public testsupport::UiTest {
protected:
    testsupport::TempDir dir;
    const std::string command = "Edit > Load Parameters";

    std::string MhdFile(const std::string& name, const CParameterDlg::MhdList& list) {
        tq::quarvdb::CMHDFile file;
        file.SetRecords(list);
        std::ostringstream xml;
        file.WriteXml(xml);
        return dir.write(name, xml.str());
    }
};

TEST_F(ParameterDlgRefused, EachButtonTellsItsOwnFailureAndChangesNothing) {
    const std::string source = MhdFile("source.xml", {Record("ARS-06", "A1", 1.5), Record("ARS-12", "B2", 2.5)});
    const std::string target = dir.write("target.xml", "old");
    struct Button {
        const char* what;
        int id;
        std::string file;  // the file dialog's answer ("" none)
    };
    const Button buttons[] = {
        {"Read", IDC_MHD_READ, source},
        {"Write", IDC_MHD_WRITE, target},
        {"OK", ui::IDOK, ""},
    };
    for (const Button& button : buttons) {
        long long k = 1;
        std::vector<std::string> written;  // the files Write wrote
        for (bool reached = true; reached; ++k) {
            SCOPED_TRACE(std::string(button.what) + ", allocation " + std::to_string(k) + " refused");
            dir.write("target.xml", "old");
            desktop().messages.clear();
            if (button.file.empty()) desktop().AnswerNextFileDialogs({source});
            else desktop().AnswerNextFileDialogs({source, button.file});
            int rowsBefore = 0, rowsAfter = 0;
            bool ended = false;
            CParameterDlg dlg;
            desktop().ExpectDialog(
                [&](ui::CDialog& d) {
                    auto& p = static_cast<CParameterDlg&>(d);
                    Click(p, IDC_MHD_READ);  // the lines of the source file, with the memory there
                    rowsBefore = p.Grid().GetNumberRows();
                    alloc::RefuseNth(k);
                    try {
                        Click(p, button.id);
                    } catch (const std::bad_alloc&) {
                        // refused in the click's own making, before the dialog had it
                    }
                    reached = alloc::Refused();
                    alloc::Disarm();
                    rowsAfter = p.Grid().GetNumberRows();
                    ended = p.HasEnded();
                },
                IDD_PARAMETER_DIALOG);
            // As Edit > Load Parameters runs it: the dialog inside the user's command.
            ui::detail::GuardedCommand([&] { return command; }, [&] { dlg.DoModal(); });
            // Answers the refused run left unused are not the next run's.
            while (!desktop().ChooseFile(nullptr, {}).empty()) {
            }
            desktop().fileDialogs.clear();
            ASSERT_EQ(rowsBefore, 2);
            const bool failed = !desktop().messages.empty();
            for (const auto& message : desktop().messages)
                EXPECT_EQ(message.text.find(command), std::string::npos) << "told as the command's failure: " << message.text;
            if (!reached) {
                EXPECT_FALSE(failed) << desktop().messages[0].text;
            } else if (failed) {
                ASSERT_EQ(desktop().messages.size(), 1u) << desktop().messages[1].text;
                // Memory named, and for a Write whose file was chosen, the file.
                const std::string& text = desktop().messages[0].text;
                const std::string file = "Failure to write file: " + target + " (" + std::strerror(ENOMEM) + ").";
                EXPECT_TRUE(text == "Not enough memory." || (button.id == IDC_MHD_WRITE && text == file)) << text;
            }
            const std::string now = testsupport::ReadBytes(target);
            if (button.id == IDC_MHD_READ) {
                EXPECT_EQ(rowsAfter, failed ? 2 : 4);
            } else if (button.id == IDC_MHD_WRITE) {
                EXPECT_EQ(rowsAfter, 2);
                if (failed) {
                    EXPECT_EQ(now, "old");
                } else {
                    written.push_back(now);
                }
            } else {
                EXPECT_EQ(rowsAfter, 2);
                EXPECT_EQ(ended, !failed);
                if (ended) {
                    EXPECT_EQ(dlg.GetParameters().size(), 2u);
                }
            }
        }
        EXPECT_GT(k, 3) << button.what << " takes no memory";
        // Every file written is the one written with the memory there.
        for (const std::string& file : written) EXPECT_EQ(file, written.back());
    }
}

}  // namespace
