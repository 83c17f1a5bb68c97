/*
 * Collects sensor parameter records in the lines of a grid and turns them into a list on demand.
 * Typed values, an XML file and the web service all enter through AddParameterRow, and
 * RebuildParameters reads the lines back for OK, Write and Remove. The grid is the working state:
 * Add and Read leave Parameters alone, so the list is current only after a rebuild. Since the
 * rebuild appends, its callers clear Parameters first. Changes to the lines are made with the
 * grid's updating switched off and end by switching it on again.
 */
#include "app/ParameterDlg.h"

#include <cerrno>
#include <cstring>
#include <new>


#include "agents/DataAgentWeb.h"
#include "entry/WebAgentSettings.h"
#include "platform/ui/App.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Services.h"
#include "platform/ui/Text.h"
#include "records/quarvdb/CodeTables.h"
#include "records/quarvdb/MHD.h"
#include "res/Resource.h"
#include "signal/Conversions.h"
#include "signal/ErrorText.h"
#include "signal/File.h"
#include "platform/os/ReplaceFile.h"

namespace {

// The program's own: a web agent with the installation's settings, connected.
std::shared_ptr<tq::CDataAgent> ConnectedWebAgent() {
    auto agent = tqres::MakeWebAgent();
    // A failure to connect leaves here as an exception, which OnLoadFromWeb catches and shows.
    agent->Connect();
    return agent;
}

// The installation's namespace root of MHD parameter files, when it has one.
std::string NamespaceRoot() {
    // The same default serves when there is no application object and when the installation has no
    // entry of its own.
    if (ui::CWinApp* app = ui::AfxGetApp())
        return app->GetProfileString("Installation", "MhdNamespaceRoot", tq::quarvdb::CMHDFile::kDefaultNamespaceRoot);
    return tq::quarvdb::CMHDFile::kDefaultNamespaceRoot;
}

// A field of the edits: empty gives 0.0, a text that is no number 0.0 as well.
double FieldValue(const std::string& text) { return text.empty() ? 0.0 : tq::StringToDouble(text); }

}  // namespace

CParameterDlg::CParameterDlg(ui::CWnd* parent) : CResizeDlg(IDD_PARAMETER_DIALOG, parent) {
    SetResizable(false, true);
    MapCommand(IDC_MHD_ADD, ui::BN_CLICKED, [this] { OnAddParameter(); });
    MapCommand(IDC_MHD_REMOVE, ui::BN_CLICKED, [this] { OnRemove(); });
    MapCommand(IDC_MHD_REMOVE_ALL, ui::BN_CLICKED, [this] { OnRemoveAll(); });
    MapCommand(IDC_MHD_WRITE, ui::BN_CLICKED, [this] { OnWriteXml(); });
    MapCommand(IDC_MHD_READ, ui::BN_CLICKED, [this] { OnReadXml(); });
    MapCommand(IDC_MHD_DATA, ui::BN_CLICKED, [this] { OnLoadFromWeb(); });
}

CParameterDlg::~CParameterDlg() = default;

bool CParameterDlg::OnInitDialog() {
    CResizeDlg::OnInitDialog();
    // The base class has to initialise the dialog first, because the grid attaches to one of its
    // controls.
    m_grid.AttachGrid(this, IDC_MHD_GRID);
    SetupAnchors();
    return true;
}

void CParameterDlg::SetupAnchors() {
    struct Anchor {
        int id, left, right, top, bottom, options;
    };
    static constexpr Anchor kAnchors[] = {
        {IDC_MHD_REMOVE, 0, 0, 0, 0, 0},      {IDC_MHD_MODEL_LABEL, 0, 0, 0, 0, 1}, {IDC_MHD_MODEL, 0, 0, 0, 0, 1},
        {IDC_MHD_SN_LABEL, 0, 0, 0, 0, 1},    {IDC_MHD_SN, 0, 0, 0, 0, 1},          {IDC_MHD_F1_LABEL, 0, 0, 0, 0, 1},
        {IDC_MHD_F1, 0, 0, 0, 0, 1},          {IDC_MHD_F2_LABEL, 0, 0, 0, 0, 1},    {IDC_MHD_F2, 0, 0, 0, 0, 1},
        {IDC_MHD_F3_LABEL, 0, 0, 0, 0, 1},    {IDC_MHD_F3, 0, 0, 0, 0, 1},          {IDC_MHD_F4_LABEL, 0, 0, 0, 0, 1},
        {IDC_MHD_F4, 0, 0, 0, 0, 1},          {IDC_MHD_KW_LABEL, 0, 0, 0, 0, 1},    {IDC_MHD_KW, 0, 0, 0, 0, 1},
        {IDC_MHD_ADD, 0, 0, 0, 0, 0},         {IDC_MHD_GRID, 1, 1, 0, 1, 1},        {IDC_MHD_REMOVE_ALL, 3, 3, 0, 2, 0},
        {IDC_MHD_WRITE, 3, 3, 0, 2, 0},       {IDC_MHD_READ, 3, 3, 0, 2, 0},        {IDC_MHD_DATA, 3, 3, 0, 2, 0},
        {ui::IDOK, 3, 3, 0, 2, 0},            {ui::IDCANCEL, 3, 3, 0, 2, 0},
    };
    // A control added to the dialog needs its own entry in the table, or it is not registered for
    // resizing here.
    for (const Anchor& a : kAnchors) AddControl(a.id, a.left, a.right, a.top, a.bottom, a.options, -1.0, -1.0, -1.0, -1.0);
}

void CParameterDlg::AddParameterRow(const tq::quarvdb::CMHD& record) {
    m_grid.AppendRow();
    // The appended line is the last one, and lines count from 0: after a fourth line is added its
    // index is 3.
    const long row = m_grid.GetNumberRows() - 1;
    m_grid.QuickSetText(CMHDParameterGrid::kModel, row, ui::FromData(record.GetModel()));
    m_grid.QuickSetText(CMHDParameterGrid::kSerial, row, ui::FromData(record.GetMhdsn()));
    const double values[] = {record.GetF1(), record.GetF2(), record.GetF3(), record.GetF4(), record.GetKw()};
    // Relies on the columns F1 to F4 and KW being adjacent and in the order of the array: i = 0
    // writes column 3 and i = 4 writes column 7. The grid gets only this text, so digits past the
    // sixth decimal do not come back in RebuildParameters.
    for (int i = 0; i < 5; ++i) m_grid.QuickSetText(CMHDParameterGrid::kF1 + i, row, tq::FormatDouble(values[i], 6));
}

// The result tells whether the list holds anything, not whether lines were added: records left in
// it from before make it true even for an empty grid.
bool CParameterDlg::RebuildParameters() {
    const long rows = m_grid.GetNumberRows();
    for (long row = 0; row < rows; ++row) {
        auto record = std::make_shared<tq::quarvdb::CMHD>();
        record->SetModel(ui::ToData(m_grid.QuickGetText(CMHDParameterGrid::kModel, row)));
        record->SetMhdsn(ui::ToData(m_grid.QuickGetText(CMHDParameterGrid::kSerial, row)));
        double values[5];
        for (int i = 0; i < 5; ++i) {
            grid::CUGCell cell;
            m_grid.GetCell(CMHDParameterGrid::kF1 + i, row, &cell);
            values[i] = cell.GetNumber();
        }
        // The order must mirror the array in AddParameterRow, since both sides match values to
        // columns by position alone.
        record->SetF1(values[0]);
        record->SetF2(values[1]);
        record->SetF3(values[2]);
        record->SetF4(values[3]);
        record->SetKw(values[4]);
        Parameters.push_back(std::move(record));
    }
    return !Parameters.empty();
}

// The record reaches the grid only after both checks pass, so a missing model or serial number
// adds nothing and puts the focus on the edit to fill. The grid is not searched for the same
// sensor: adding it twice gives two lines.
void CParameterDlg::OnAddParameter() {
    auto record = std::make_shared<tq::quarvdb::CMHD>();
    const std::string model = GetDlgItemText(IDC_MHD_MODEL);
    if (model.empty()) {
        MessageBox("Model can not be empty.", {}, ui::MB_OK | ui::MB_ICONINFORMATION);
        if (ui::CWnd* edit = GetDlgItem(IDC_MHD_MODEL)) edit->SetFocus();
        return;
    }
    record->SetModel(ui::ToData(model));
    const std::string serial = GetDlgItemText(IDC_MHD_SN);
    if (serial.empty()) {
        MessageBox("Model SN can not be empty.", {}, ui::MB_OK | ui::MB_ICONINFORMATION);
        if (ui::CWnd* edit = GetDlgItem(IDC_MHD_SN)) edit->SetFocus();
        return;
    }
    record->SetMhdsn(ui::ToData(serial));
    record->SetF1(FieldValue(GetDlgItemText(IDC_MHD_F1)));
    record->SetF2(FieldValue(GetDlgItemText(IDC_MHD_F2)));
    record->SetF3(FieldValue(GetDlgItemText(IDC_MHD_F3)));
    record->SetF4(FieldValue(GetDlgItemText(IDC_MHD_F4)));
    record->SetKw(FieldValue(GetDlgItemText(IDC_MHD_KW)));

    ui::CWaitCursor wait;
    // Updating is off while the cells of the new line are filled one by one.
    m_grid.EnableUpdate(false);
    AddParameterRow(*record);
    m_grid.RedrawAll();
    m_grid.EnableUpdate(true);
}

void CParameterDlg::OnReadXml() {
    // Kept for the rollback when memory runs out. With 4 lines before and 2 of the file's records
    // already added, setting the count back to 4 drops just those two.
    const long before = m_grid.GetNumberRows();
    try {
        ui::CFileDialog dialog(true, nullptr, "", ui::OFN_FILEMUSTEXIST | ui::OFN_HIDEREADONLY | ui::OFN_EXPLORER,
                               kFilter, ui::AfxGetMainWnd());
        dialog.SetTitle("Read MHD Parameter File - XML");
        if (dialog.DoModal() != ui::IDOK) return;

        ui::CWaitCursor wait;
        tq::quarvdb::CMHDFile file;
        try {
            tq::CFile path;
            path.SetPathAndFileName(dialog.GetPathName());
            // The file is read completely before the first line is added, so a file that fails to
            // read changes nothing in the grid.
            file.ReadFromFile(path);
        } catch (const std::bad_alloc&) {
            // std::bad_alloc is a std::exception too; without this handler the next one would take
            // it and the rollback below would not run.
            throw;
        } catch (const std::exception& e) {
            // The lines stay as they were.
            MessageBox(ui::FromData(e.what()), {}, ui::MB_OK | ui::MB_ICONERROR);
            return;
        }
        m_grid.EnableUpdate(false);
        // The file's records go below the existing lines, unlike those from the web service, which
        // replace them.
        for (const auto& record : file.GetRecords())
            if (record) AddParameterRow(*record);
        m_grid.RedrawAll();
        m_grid.EnableUpdate(true);
    } catch (const std::bad_alloc&) {
        // Memory that ran out while the file was chosen, read or shown: the Read's failure, told
        // by it, and the lines stay as they were; the dialog goes on.
        m_grid.SetNumberRows(before);
        m_grid.RedrawAll();
        // The exception may have come while updating was off, so it is switched on again here.
        m_grid.EnableUpdate(true);
        MessageBox("Not enough memory.", {}, ui::MB_OK | ui::MB_ICONERROR);
    }
}

void CParameterDlg::OnWriteXml() {
    // Declared outside the try block so that the handlers can tell whether a file was already
    // chosen.
    std::string target;
    try {
        Parameters.clear();
        // The list is built before the file dialog opens, so an empty grid is reported without
        // asking for a file first.
        if (!RebuildParameters()) {
            MessageBox("No Data to write to file.\n", {}, ui::MB_OK | ui::MB_ICONERROR);
            return;
        }
        // Only an existing file can be chosen, and it is replaced without a question.
        ui::CFileDialog dialog(false, nullptr, "", ui::OFN_FILEMUSTEXIST | ui::OFN_HIDEREADONLY, kFilter,
                               ui::AfxGetMainWnd());
        dialog.SetTitle("Write MHD Parameter File - XML");
        if (dialog.DoModal() != ui::IDOK) return;
        target = dialog.GetPathName();

        ui::CWaitCursor wait;
        tq::quarvdb::CMHDFile file;
        file.SetNamespaceRoot(NamespaceRoot());
        file.SetRecords(Parameters);
        // The records are turned into XML only inside this call, through the callback, so errors
        // from the formatting also end in the handlers below.
        os::WriteTextReplacing(target, os::LineEnds::CrLf, [&](std::ostream& out) { file.WriteXml(out); });
    } catch (const os::ReplaceFileError& e) {
        MessageBox(e.Describe("Failure to open the file."), {}, ui::MB_OK | ui::MB_ICONEXCLAMATION);
    } catch (const std::bad_alloc&) {
        // The Write's failure, told by it, naming the file once one was chosen; any file there
        // stays as it was, and the dialog goes on.
        if (target.empty())
            MessageBox("Not enough memory.", {}, ui::MB_OK | ui::MB_ICONERROR);
        else
            MessageBox("Failure to write file: " + target + " (" + std::strerror(ENOMEM) + ").", {},
                       ui::MB_OK | ui::MB_ICONEXCLAMATION);
    } catch (const std::exception&) {
        // This handler would also accept std::bad_alloc, which is why that one has to stand before
        // it.
        MessageBox("Failure to open the file.", {}, ui::MB_OK | ui::MB_ICONEXCLAMATION);
    }
}

void CParameterDlg::OnLoadFromWeb() {
    ui::CWaitCursor wait;
    const WebAgentFactory& factory = m_webAgents;
    std::shared_ptr<tq::CDataAgent> agent;
    try {
        // A factory set by the caller takes precedence; an empty std::function tests as false and
        // selects the default.
        agent = factory ? factory() : ConnectedWebAgent();
    } catch (const std::exception& e) {
        MessageBox("QUARV Web Connection Error: \n" + ui::FromData(tq::ErrorText(e)), {},
                   ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    // Connecting and loading both come before the grid is emptied, so after a reported failure the
    // user still has the earlier lines.
    if (!agent->LoadValues(tq::VK_MHD)) {
        MessageBox("Failure to load MHD Parameters: \n" + ui::FromData(agent->GetErrorText()), {},
                   ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    m_grid.EnableUpdate(false);
    // The fetched records replace all lines, including typed ones. If the agent returns no values,
    // the grid stays empty.
    m_grid.SetNumberRows(0);
    Parameters.clear();
    if (const auto values = agent->GetValues())
        for (const auto& record : values->GetMhdParameters())
            if (record) AddParameterRow(*record);
    m_grid.RedrawAll();
    m_grid.EnableUpdate(true);
}  // the agent is released here

void CParameterDlg::OnRemove() {
    ui::CWaitCursor wait;
    m_grid.EnableUpdate(false);
    for (long row = 0; row < m_grid.GetNumberRows();) {
        if (m_grid.IsTicked(row)) {
            m_grid.DeleteRow(row);
            row = 0;
        } else {
            ++row;
        }
    }
    // Without the clearing, the rebuild would append the remaining lines to the old list and the
    // removed records would stay in it.
    Parameters.clear();
    RebuildParameters();
    m_grid.RedrawAll();
    m_grid.EnableUpdate(true);
}

void CParameterDlg::OnRemoveAll() {
    ui::CWaitCursor wait;
    m_grid.EnableUpdate(false);
    m_grid.SetNumberRows(0);
    Parameters.clear();
    m_grid.EnableUpdate(true);
}

// The dialog ends with OK only when the grid has at least one line. With none it shows the message
// and stays open, so a caller that sees OK gets a list that is not empty.
void CParameterDlg::OnOK() {
    try {
        Parameters.clear();
        if (RebuildParameters()) {
            EndDialog(ui::IDOK);
            return;
        }
    } catch (const std::bad_alloc&) {
        // The list could not be made: told, and the dialog stays open with its lines, rather than
        // the command being told failed while the dialog goes on.
        Parameters.clear();
        MessageBox("Not enough memory.", {}, ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    MessageBox("No Data to write to file.\n", {}, ui::MB_OK | ui::MB_ICONERROR);
}
