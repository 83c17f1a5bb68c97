/*
 * Drives the MHD parameter dialog through its buttons, edits, grid and file dialogs, and checks
 * the lines shown, the records handed over, the messages and the files on disk. A test queues its
 * script and its file dialog answers first, because the modal call runs the script and comes back
 * when the dialog is over; results and messages are mostly checked after that. Values travel from
 * edit, file or web service into grid texts of six decimals and from there into records, so
 * expected numbers are the rounded ones. Records and lines are compared as strings, by value.
 */
#include <QtWidgets/QWidget>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "agents/DataAgent.h"
#include "app/DocumentDialogs.h"
#include "app/ParameterDlg.h"
#include "records/quarvdb/CodeTables.h"
#include "records/quarvdb/MHD.h"
#include "res/Resource.h"
#include "platform/os/ReplaceFile.h"
#include "tests/support/GridInput.h"
#include "tests/support/ReplaceFaults.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiFixture.h"

namespace {

using tq::quarvdb::CMHD;
using ui::testing::Click;
using ui::testing::TypeText;

std::shared_ptr<CMHD> Record(const std::string& model, const std::string& serial, double f1, double f2, double f3,
                             double f4, double kw) {
    auto r = std::make_shared<CMHD>();
    r->SetModel(model);
    r->SetMhdsn(serial);
    r->SetF1(f1);
    r->SetF2(f2);
    r->SetF3(f3);
    r->SetF4(f4);
    r->SetKw(kw);
    return r;
}

std::string Describe(const CMHD& r) {
    std::ostringstream s;
    // Ten significant digits keep 1.234568 whole; the stream's default of six would print 1.23457
    // and hide a wrong last decimal. Trailing zeros are dropped, so 30.0 reads 30.
    s.precision(10);
    s << r.GetModel() << "|" << r.GetMhdsn() << "|" << r.GetF1() << "|" << r.GetF2() << "|" << r.GetF3() << "|"
      << r.GetF4() << "|" << r.GetKw();
    return s.str();
}

// Dereferences each entry, so it must be given lists without null records. The Data test feeds a
// null to the dialog, and can still describe the result because the dialog is expected to drop it.
std::vector<std::string> Describe(const CParameterDlg::MhdList& list) {
    std::vector<std::string> out;
    for (const auto& r : list) out.push_back(Describe(*r));
    return out;
}

// A web agent that hands out a fixed list, or fails to load.
class FakeWebAgent : public tq::CDataAgent {
public:
    CParameterDlg::MhdList list;
    // Read at each load, so a test can switch one agent from failing to working between two
    // presses of the button.
    bool fail = false;
    bool LoadValues(int kind) override {
        if (kind != tq::VK_MHD) return false;
        if (fail) {
            SetErrorText("Server said no.");
            return false;
        }
        tq::CDataAgent::LoadValues(kind);
        GetValues()->SetMhdParameters(list);
        return true;
    }
};

class ParameterDlgTest : public testsupport::UiTest {
protected:
    testsupport::TempDir dir;
    // GoogleTest makes a new fixture for each test, so this dialog starts fresh. It outlives
    // DoModal, which lets a test read GetParameters() once the dialog has closed.
    CParameterDlg dlg;

    // Runs the dialog with `script`, answers its result.
    int Run(std::function<void(CParameterDlg&)> script) {
        // Queued before DoModal, which does not return until the dialog ends. The lambda holds
        // `script` by reference, which works because the parameter lives until Run returns; the
        // cast is unchecked, so the dialog that opens must be a CParameterDlg.
        desktop().ExpectDialog([&](ui::CDialog& d) { script(static_cast<CParameterDlg&>(d)); }, IDD_PARAMETER_DIALOG);
        return dlg.DoModal();
    }
    // Types the fields by position into the edits and presses Add. A shorter list leaves the
    // remaining edits as they were: {"Typed", "T1"} touches just the model and serial number. More
    // than seven fields would read past the end of `ids`.
    static void Add(CParameterDlg& d, const std::vector<std::string>& fields) {
        static constexpr int ids[] = {IDC_MHD_MODEL, IDC_MHD_SN, IDC_MHD_F1, IDC_MHD_F2, IDC_MHD_F3, IDC_MHD_F4, IDC_MHD_KW};
        for (std::size_t i = 0; i < fields.size(); ++i) TypeText(d, ids[i], fields[i]);
        Click(d, IDC_MHD_ADD);
    }
    static std::vector<std::string> Line(CParameterDlg& d, long row) {
        std::vector<std::string> texts;
        // Starts at column 1 because column 0 holds the tick. Index i of the answer is therefore
        // grid column i + 1, so Line(d, 0)[2] is column 3, the F1 text.
        for (int c = 1; c < CMHDParameterGrid::kColumns; ++c) texts.push_back(d.Grid().QuickGetText(c, row));
        return texts;
    }
    // The project's writer writes the list; `edit` may change the text before it is stored.
    std::string WriteMhdFile(const std::string& name, const CParameterDlg::MhdList& list,
                             std::function<void(std::string&)> edit = {}) {
        tq::quarvdb::CMHDFile file;
        file.SetRecords(list);
        std::ostringstream xml;
        file.WriteXml(xml);
        std::string text = xml.str();
        if (edit) edit(text);
        return dir.write(name, text);
    }
};

TEST_F(ParameterDlgTest, AddTakesTheEditsThroughTheGridsSixDecimals) {
    const int result = Run([](CParameterDlg& d) {
        Add(d, {"ARS-06", "SN 17", "1.23456789", "abc", "", "0.5", ""});
        Add(d, {"ARS-06", "SN 17", "1.23456789", "abc", "", "0.5", ""});  // twice: two lines
        // The serial number goes in as the two UTF-8 bytes of é and is expected in the record as
        // the single byte 0xE9, so the edit's text and the record's use different encodings. 3e1
        // is read as 30.
        Add(d, {"ARS-12", "B\xc3\xa9", "-2", "3e1", "0", "0.001", "1"});
        EXPECT_EQ(Line(d, 0), (std::vector<std::string>{"ARS-06", "SN 17", "1.234568", "0.000000", "0.000000",
                                                        "0.500000", "0.000000"}));
        // The edits keep their texts.
        EXPECT_EQ(d.GetDlgItemText(IDC_MHD_MODEL), "ARS-12");
        // Add changes the grid alone. The record list is filled from the grid later, by OK here,
        // which is why the records below hold 1.234568 and not the typed 1.23456789.
        EXPECT_TRUE(d.Parameters.empty());
        Click(d, ui::IDOK);
    });
    EXPECT_EQ(result, ui::IDOK);
    EXPECT_EQ(Describe(dlg.GetParameters()),
              (std::vector<std::string>{"ARS-06|SN 17|1.234568|0|0|0.5|0", "ARS-06|SN 17|1.234568|0|0|0.5|0",
                                        "ARS-12|B\xe9|-2|30|0|0.001|1"}));
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(ParameterDlgTest, AddRefusesAnEmptyModelOrSerialNumber) {
    struct Case {
        std::vector<std::string> fields;
        const char* message;
        int focus;
    };
    for (const Case& c : std::vector<Case>{{{"", "SN1", "1"}, "Model can not be empty.", IDC_MHD_MODEL},
                                           {{"ARS", "", "1"}, "Model SN can not be empty.", IDC_MHD_SN}}) {
        desktop().messages.clear();
        CParameterDlg d;
        desktop().ExpectDialog([&](ui::CDialog& dd) {
            auto& p = static_cast<CParameterDlg&>(dd);
            Add(p, c.fields);
            EXPECT_EQ(p.Grid().GetNumberRows(), 0);
            EXPECT_EQ(ui::CWnd::GetFocus(), p.GetDlgItem(c.focus));
            // OK without lines: the dialog stays open.
            Click(p, ui::IDOK);
            EXPECT_FALSE(p.HasEnded());
        });
        // The script leaves the dialog open, and the run then ends as a cancel; IDOK here would
        // mean the refused OK had closed it.
        EXPECT_EQ(d.DoModal(), ui::IDCANCEL);
        ASSERT_EQ(desktop().messages.size(), 2u);
        EXPECT_EQ(desktop().messages[0].text, c.message);
        EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONINFORMATION);
        EXPECT_EQ(desktop().messages[1].text, "No Data to write to file.\n");
        EXPECT_EQ(desktop().messages[1].Icon(), ui::MB_ICONERROR);
    }
}

TEST_F(ParameterDlgTest, ReadAppendsTheFilesRecordsAndReportsAFileItCannotRead) {
    // A file with more digits than the grid shows (the writer itself writes six significant ones).
    const std::string path = WriteMhdFile(
        "mhd.xml", {Record("ARS-06", "A1", 1.25, 2, 3, 4, 5), Record("ARS-12", "B&2", 0, 0, 0, 0.001, 1)},
        [](std::string& text) { text.replace(text.find("<F1>1.25<"), 9, "<F1>1.23456789<"); });
    // Four answers serve three presses of Read: the first takes the file, the second takes the
    // missing name and, asked again, the empty answer that cancels, and the third takes the file
    // once more.
    desktop().AnswerNextFileDialogs({path, dir.dir() + "missing.xml", "", path});
    Run([&](CParameterDlg& d) {
        Add(d, {"Typed", "T1"});
        Click(d, IDC_MHD_READ);
        ASSERT_EQ(d.Grid().GetNumberRows(), 3);
        EXPECT_EQ(Line(d, 1), (std::vector<std::string>{"ARS-06", "A1", "1.234568", "2.000000", "3.000000", "4.000000",
                                                         "5.000000"}));
        EXPECT_EQ(d.Grid().QuickGetText(2, 2), "B&2");
        // A missing file is refused by the dialog, which asks again; cancelled, nothing changes.
        Click(d, IDC_MHD_READ);
        EXPECT_EQ(d.Grid().GetNumberRows(), 3);
        // The same file again doubles its lines.
        Click(d, IDC_MHD_READ);
        EXPECT_EQ(d.Grid().GetNumberRows(), 5);
        Click(d, ui::IDOK);
    });
    ASSERT_EQ(dlg.GetParameters().size(), 5u);
    EXPECT_EQ(Describe(*dlg.GetParameters()[1]), "ARS-06|A1|1.234568|2|3|4|5");
    ASSERT_GE(desktop().fileDialogs.size(), 1u);
    const ui::FileDialogRequest& request = desktop().fileDialogs[0];
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.title, "Read MHD Parameter File - XML");
    EXPECT_EQ(request.filter, "MHD Parameter File (*.xml)|*.xml||");
    EXPECT_EQ(request.flags, ui::OFN_FILEMUSTEXIST | ui::OFN_HIDEREADONLY | ui::OFN_EXPLORER);
    EXPECT_EQ(request.defaultExtension, "");
    EXPECT_EQ(ui::QtNameFilters(request.filter), "MHD Parameter File (*.xml)");
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_NE(desktop().messages[0].text.find("File not found."), std::string::npos);

    // A file that exists but cannot be read (reading the memory file of a process fails): its
    // error with the error icon, and the lines stay.
    desktop().messages.clear();
    desktop().AnswerNextFileDialogs({path, "/proc/self/mem"});
    CParameterDlg again;
    desktop().ExpectDialog([&](ui::CDialog& d) {
        auto& p = static_cast<CParameterDlg&>(d);
        Click(p, IDC_MHD_READ);
        Click(p, IDC_MHD_READ);
        EXPECT_EQ(p.Grid().GetNumberRows(), 2);
    });
    again.DoModal();
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_NE(desktop().messages[0].text.find("/proc/self/mem"), std::string::npos);
    EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONERROR);
}

TEST_F(ParameterDlgTest, RemoveDropsTheTickedLinesAndRemoveAllEveryLine) {
    Run([](CParameterDlg& d) {
        ui::testing::Show(d);
        for (const char* sn : {"S1", "S2", "S3", "S4"}) Add(d, {"M", sn});
        // No tick: nothing goes, the list is rebuilt.
        Click(d, IDC_MHD_REMOVE);
        // Add left the list empty, so four records here come from Remove itself, which rebuilds
        // the list from the grid's lines.
        EXPECT_EQ(d.Parameters.size(), 4u);
        // Rows 0, 2 and 3 are ticked, that is S1, S3 and S4. Removing lines on both sides of S2
        // shows that row numbers shifting during the removal do no harm: S2 must end up in row 0.
        ASSERT_TRUE(testsupport::ClickCell(d.Grid(), 0, 0));
        testsupport::ClickCell(d.Grid(), 0, 2);
        testsupport::ClickCell(d.Grid(), 0, 3);
        // A read-only value cell takes no tick and opens no editor.
        testsupport::DoubleClickCell(d.Grid(), 2, 1);
        // The double click fell in row 1, the row of S2. Had it set a tick there, Remove would
        // leave no line at all.
        EXPECT_FALSE(d.Grid().IsEditing());
        Click(d, IDC_MHD_REMOVE);
        ASSERT_EQ(d.Grid().GetNumberRows(), 1);
        EXPECT_EQ(d.Grid().QuickGetText(2, 0), "S2");
        ASSERT_EQ(d.Parameters.size(), 1u);
        EXPECT_EQ(d.Parameters[0]->GetMhdsn(), "S2");
        Click(d, IDC_MHD_REMOVE_ALL);
        EXPECT_EQ(d.Grid().GetNumberRows(), 0);
        EXPECT_TRUE(d.Parameters.empty());
    });
}

TEST_F(ParameterDlgTest, WriteReplacesAnExistingFileWithTheXmlInCrLfLines) {
    const std::string target = dir.write("out.xml", "old contents");
    // The first press of Write finds no lines and opens no file dialog, so both answers go to the
    // second: the new name is refused and the existing file is taken.
    desktop().AnswerNextFileDialogs({dir.dir() + "new.xml", target});
    Run([&](CParameterDlg& d) {
        Click(d, IDC_MHD_WRITE);  // nothing to write yet
        Add(d, {"ARS-06", "A<1", "1.23456789", "2", "3", "4", "5"});
        Click(d, IDC_MHD_WRITE);
    });
    ASSERT_GE(desktop().messages.size(), 2u);
    EXPECT_EQ(desktop().messages[0].text, "No Data to write to file.\n");
    EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONERROR);
    // Only an existing file is taken: the new name was refused and the dialog asked again.
    EXPECT_NE(desktop().messages[1].text.find("File not found."), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.dir() + "new.xml"));
    ASSERT_EQ(desktop().fileDialogs.size(), 2u);
    EXPECT_FALSE(desktop().fileDialogs[0].open);
    EXPECT_EQ(desktop().fileDialogs[0].title, "Write MHD Parameter File - XML");
    EXPECT_EQ(desktop().fileDialogs[0].flags, ui::OFN_FILEMUSTEXIST | ui::OFN_HIDEREADONLY);

    std::ifstream in(target, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    tq::quarvdb::CMHDFile expected;
    // The reference text comes from the project's own writer, fed with the value as the grid
    // rounds it. The writer's lines are passed through WithCrLf before the comparison.
    expected.SetRecords({Record("ARS-06", "A<1", 1.234568, 2, 3, 4, 5)});
    std::ostringstream xml;
    expected.WriteXml(xml);
    EXPECT_EQ(written, os::WithCrLf(xml.str()));
    // The comparison above would also hold if both sides lacked the carriage returns; this looks
    // for one directly.
    EXPECT_NE(written.find("</MHDType>\r\n"), std::string::npos);
    // The folder holds no temporary file.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(ParameterDlgTest, ReadAndWriteOpenInTheFolderOfTheFileLastChosen) {
    env.system.workingDirectory = dir.dir() + "work/";
    // The file lies in sensors/ and the working folder is work/, so a dialog that ignored the last
    // choice would open in the wrong one and be caught.
    const std::string path = WriteMhdFile("sensors/mhd.xml", {Record("ARS-06", "A1", 1, 2, 3, 4, 5)});
    // Read the file, write it back, then cancel a second Read.
    desktop().AnswerNextFileDialogs({path, path, ""});
    Run([&](CParameterDlg& d) {
        Click(d, IDC_MHD_READ);
        Click(d, IDC_MHD_WRITE);
        Click(d, IDC_MHD_READ);
        Click(d, ui::IDOK);
    });
    ASSERT_EQ(desktop().fileDialogs.size(), 3u);
    EXPECT_EQ(desktop().fileDialogs[0].folder, dir.dir() + "work/");
    EXPECT_EQ(desktop().fileDialogs[1].folder, dir.dir() + "sensors/");
    EXPECT_EQ(desktop().fileDialogs[2].folder, dir.dir() + "sensors/");
    EXPECT_TRUE(desktop().messages.empty());
}

// A file that cannot be made, a disk that fills up partway, a rename that fails: each is told,
// naming the file and the reason, and the old file stays whole with nothing left beside it.
TEST_F(ParameterDlgTest, AFileThatCannotBeWrittenIsReported) {
    struct Case {
        const char* what;
        os::ReplaceCall call;
        // The errno value handed to the fault. 0 marks the case that writes to /proc/self/comm
        // instead of the target.
        int error;
        std::string message;  // its start, the file named; the reason follows
    };
    const std::string target = dir.write("mhd.xml", "old contents");
    const Case cases[] = {
        {"an existing file in a folder where nothing can be created", os::ReplaceCall::Write, 0,
         "Failure to open the file: /proc/self/comm ("},
        {"no space left partway", os::ReplaceCall::Write, ENOSPC,
         "Failure to write file: " + target + " (" + std::strerror(ENOSPC) + ")."},
        {"a rename that fails", os::ReplaceCall::Rename, EXDEV,
         "Failure to write file: " + target + " (" + std::strerror(EXDEV) + ")."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop().messages.clear();
        desktop().AnswerNextFileDialogs({c.error ? target : "/proc/self/comm"});
        testsupport::ReplaceFault fault(c.call, c.error, 200);
        Run([](CParameterDlg& d) {
            Add(d, {"ARS-06", "20006"});
            Add(d, {"ARS-06", "20007"});
            Add(d, {"ARS-06", "20008"});
            Click(d, IDC_MHD_WRITE);
        });
        ASSERT_EQ(desktop().messages.size(), 1u);
        EXPECT_TRUE(desktop().messages[0].text.starts_with(c.message)) << desktop().messages[0].text;
        EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONEXCLAMATION);
        std::ifstream in(target, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "old contents");
        // The braces make a default directory_iterator, which is the end iterator, so this counts
        // the folder's entries: one, the target.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
}

TEST_F(ParameterDlgTest, DataReplacesTheLinesWithTheWebServicesList) {
    auto agent = std::make_shared<FakeWebAgent>();
    // The null in the middle must be skipped: three entries give two lines, with W2 directly after
    // W1.
    agent->list = {Record("W1", "WS1", 0.1234567, 0, 0, 0.001, 1), nullptr, Record("W2", "WS2", 1, 2, 3, 4, 5)};
    int connects = 0;
    bool refuse = true;
    // Holds its variables by reference, so changing `refuse` or the agent during the script
    // affects the next press. The dialog is expected to turn an exception thrown here into a
    // message.
    dlg.SetWebAgentFactory([&]() -> std::shared_ptr<tq::CDataAgent> {
        ++connects;
        if (refuse) throw std::runtime_error("Could not connect to the server.");
        return agent;
    });
    Run([&](CParameterDlg& d) {
        // This line is the witness: it stays through both failed presses and is gone after the
        // good one, since Data replaces the lines where Read appends.
        Add(d, {"Typed", "T1"});
        Click(d, IDC_MHD_DATA);  // no connection
        EXPECT_EQ(d.Grid().GetNumberRows(), 1);
        refuse = false;
        agent->fail = true;
        Click(d, IDC_MHD_DATA);  // connected, the values fail
        EXPECT_EQ(d.Grid().GetNumberRows(), 1);
        agent->fail = false;
        Click(d, IDC_MHD_DATA);
        ASSERT_EQ(d.Grid().GetNumberRows(), 2);
        EXPECT_EQ(Line(d, 0)[2], "0.123457");
        EXPECT_TRUE(ui::testing::SavePicture(d, PicturePath("parameter-dialog")));
        Click(d, ui::IDOK);
    });
    // Three presses, three calls of the factory: no agent is kept from one press to the next.
    EXPECT_EQ(connects, 3);
    ASSERT_EQ(desktop().messages.size(), 2u);
    EXPECT_EQ(desktop().messages[0].text, "QUARV Web Connection Error: \nCould not connect to the server.");
    EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONERROR);
    EXPECT_EQ(desktop().messages[1].text, "Failure to load MHD Parameters: \nServer said no.");
    EXPECT_EQ(Describe(dlg.GetParameters()),
              (std::vector<std::string>{"W1|WS1|0.123457|0|0|0.001|1", "W2|WS2|1|2|3|4|5"}));
}

TEST_F(ParameterDlgTest, EachGridColumnLiesUnderItsEditAndLabel) {
    Run([](CParameterDlg& d) {
        Add(d, {"ARS-06", "SN 17", "1.5", "2.25", "3.125", "0.0625", "2"});
        ui::testing::Show(d);
        struct Column {
            int col, edit, label;
        };
        static constexpr Column columns[] = {
            {CMHDParameterGrid::kModel, IDC_MHD_MODEL, IDC_MHD_MODEL_LABEL},
            {CMHDParameterGrid::kSerial, IDC_MHD_SN, IDC_MHD_SN_LABEL},
            {CMHDParameterGrid::kF1, IDC_MHD_F1, IDC_MHD_F1_LABEL},
            {CMHDParameterGrid::kF1 + 1, IDC_MHD_F2, IDC_MHD_F2_LABEL},
            {CMHDParameterGrid::kF1 + 2, IDC_MHD_F3, IDC_MHD_F3_LABEL},
            {CMHDParameterGrid::kF1 + 3, IDC_MHD_F4, IDC_MHD_F4_LABEL},
            {CMHDParameterGrid::kF1 + 4, IDC_MHD_KW, IDC_MHD_KW_LABEL},
        };
        // Screen x of a control's left and right edges.
        auto edges = [&](int id) {
            const QWidget* w = d.GetDlgItem(id)->GetSafeHwnd();
            const int left = w->mapToGlobal(QPoint(0, 0)).x();
            return std::make_pair(left, left + w->width());
        };
        for (const Column& c : columns) {
            SCOPED_TRACE("column " + std::to_string(c.col));
            ui::CRect cell;
            ASSERT_EQ(d.Grid().GetCellRect(c.col, 0, &cell), grid::UG_SUCCESS);
            // GetCellRect answers in the grid's own coordinates, while the edits lie in the
            // dialog; both are mapped to screen x so that they can be compared.
            const int left = d.Grid().GetSafeHwnd()->mapToGlobal(QPoint(cell.left, 0)).x();
            const int right = left + cell.Width() + 1;  // the grid line that closes the cell
            const auto edit = edges(c.edit);
            EXPECT_NEAR(left, edit.first, 2);
            EXPECT_NEAR(right, edit.second, 2);
            const auto label = edges(c.label);
            // An edit must match both edges of its column, but a label may be narrower and has to
            // stay inside it, give or take 2 pixels. For a cell 60 wide at x 100, `right` is 161
            // and a label may span 98 to 163.
            EXPECT_GE(label.first, left - 2);
            EXPECT_LE(label.second, right + 2);
        }
    });
}

TEST_F(ParameterDlgTest, TheGridGrowsWithTheDialogsHeightOnly) {
    Run([](CParameterDlg& d) {
        ui::testing::Show(d);
        ui::CRect before;
        d.Grid().GetWindowRect(&before);
        ui::CRect ok0;
        d.GetDlgItem(ui::IDOK)->GetWindowRect(&ok0);
        // The drag makes the dialog 40 wider and 60 higher. The grid must ignore the 40 and take
        // the whole 60, and OK must move down by the same 60 so that the grid does not grow over
        // it.
        ui::testing::DragEdges(d, 0, 0, 40, 60);
        ui::CRect after, ok1;
        d.Grid().GetWindowRect(&after);
        d.GetDlgItem(ui::IDOK)->GetWindowRect(&ok1);
        EXPECT_EQ(after.Width(), before.Width());
        EXPECT_EQ(after.Height(), before.Height() + 60);
        EXPECT_EQ(ok1.top, ok0.top + 60);
    });
}

TEST_F(ParameterDlgTest, TheDocumentGetsTheListOnlyWhenTheDialogEndsWithOk) {
    CTorvelDocDialogs dialogs;
    CTorvelDoc::MhdList list = {Record("OLD", "O1", 1, 2, 3, 4, 5)};
    desktop().ExpectDialog([](ui::CDialog& d) {
        Add(static_cast<CParameterDlg&>(d), {"M", "S"});
        Click(d, ui::IDCANCEL);
    }, IDD_PARAMETER_DIALOG);
    EXPECT_FALSE(dialogs.RunParameterDialog(list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->GetModel(), "OLD");

    desktop().ExpectDialog([](ui::CDialog& d) {
        Add(static_cast<CParameterDlg&>(d), {"M", "S", "0.25"});
        Click(d, ui::IDOK);
    }, IDD_PARAMETER_DIALOG);
    EXPECT_TRUE(dialogs.RunParameterDialog(list));
    // One record, though the list held OLD before: OK replaces the list, and the dialog did not
    // start with the document's records as lines.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(Describe(*list[0]), "M|S|0.25|0|0|0|0");

    desktop().ExpectDialog([](ui::CDialog& d) { Click(d, ui::IDOK); }, IDD_ERROR_DIALOG);
    dialogs.ShowMessages({"Warning: Curve Number: 7  No MDH Model number found."});
    EXPECT_EQ(desktop().ranDialogs, (std::vector<unsigned>{IDD_PARAMETER_DIALOG, IDD_PARAMETER_DIALOG, IDD_ERROR_DIALOG}));
    dialogs.ShowError("Invalid Source Type");
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONERROR);
}

}  // namespace
