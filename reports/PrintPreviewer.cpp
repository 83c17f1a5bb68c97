/*
 * Runs a property page that previews, prints and exports the signal channel given to it. The radio
 * button handlers keep two choices as members, the report mode and the export form, which the push
 * buttons read later. The preview and print buttons copy the mode into the report object and leave
 * the work to it. Saving proposes a name from the channel, asks for a path and streams the samples
 * there.
 */
#include "reports/PrintPreviewer.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Text.h"
#include "res/DialogTemplate.h"
#include "res/Resource.h"
#include "signal/NSignal.h"
#include "platform/os/ReplaceFile.h"
#include "signal/XYFile.h"

namespace tqres {

CPrintPreviewer::CPrintPreviewer() : ui::CPropertyPage(res::Dialog(IDD_PRINT_PREVIEWER)) {}

CPrintPreviewer::~CPrintPreviewer() = default;

void CPrintPreviewer::SetSignal(std::shared_ptr<tq::CNSignal> channel) {
    // The report gets its copy before the move; the other way round it would be handed an emptied
    // pointer.
    m_report.SetSignal(channel);
    m_channel = std::move(channel);
}

bool CPrintPreviewer::OnInitDialog() {
    ui::CPropertyPage::OnInitDialog();
    MapCommand(IDC_PP_SPEC, ui::BN_CLICKED, [this] { OnSpec(); });
    MapCommand(IDC_PP_FULL, ui::BN_CLICKED, [this] { OnFull(); });
    MapCommand(IDC_PP_XYDATA, ui::BN_CLICKED, [this] { OnXYData(); });
    MapCommand(IDC_PP_YDATA, ui::BN_CLICKED, [this] { OnYData(); });
    MapCommand(IDC_PP_PREVIEW, ui::BN_CLICKED, [this] { OnPreview(); });
    MapCommand(IDC_PP_PRINT, ui::BN_CLICKED, [this] { OnPrintReport(); });
    MapCommand(IDC_PP_SAVE, ui::BN_CLICKED, [this] { OnSaveCurve(); });
    return true;
}

bool CPrintPreviewer::OnCommand(ui::UINT id, ui::UINT code) {
    // The command comes from the dialog, whatever its notification code.
    if (id == ID_FILE_PRINT) {
        OnFilePrint();
        return true;
    }
    return ui::CPropertyPage::OnCommand(id, code);
}

// Setting a check mark from code raises no click, so each handler is called by hand to clear the
// partner button and store the matching choice.
bool CPrintPreviewer::OnSetActive() {
    CheckDlgButton(IDC_PP_SPEC, ui::BST_CHECKED);
    OnSpec();
    CheckDlgButton(IDC_PP_YDATA, ui::BST_CHECKED);
    OnYData();
    return ui::CPropertyPage::OnSetActive();
}

// Each radio button is a group of its own: the page clears the partner.
void CPrintPreviewer::OnSpec() {
    CheckDlgButton(IDC_PP_FULL, ui::BST_UNCHECKED);
    m_reportMode = UdsReport::Specification;
}

void CPrintPreviewer::OnFull() {
    CheckDlgButton(IDC_PP_SPEC, ui::BST_UNCHECKED);
    m_reportMode = UdsReport::Full;
}

void CPrintPreviewer::OnXYData() {
    CheckDlgButton(IDC_PP_YDATA, ui::BST_UNCHECKED);
    m_exportForm = 1;
}

void CPrintPreviewer::OnYData() {
    CheckDlgButton(IDC_PP_XYDATA, ui::BST_UNCHECKED);
    m_exportForm = 0;
}

void CPrintPreviewer::OnPreview() {
    // The radio handlers change only the page's own member, so the report learns of the choice
    // here, just before it is used.
    m_report.SetMode(m_reportMode);
    try {
        m_report.ShowPreview();
    } catch (const std::bad_alloc&) {
        // No preview, every window as it was: told by the page, which goes on, rather than the
        // command that opened the dialog being told failed while the dialog works.
        MessageBox("Not enough memory to show the print preview.", {}, ui::MB_OK | ui::MB_ICONERROR);
    }
}

void CPrintPreviewer::OnPrintReport() {
    m_report.SetMode(m_reportMode);
    m_report.Print();
}

void CPrintPreviewer::OnFilePrint() { m_report.PrintInThread(); }

// A curve number below 1 gives .txt and a test number below 1 gives the reference text: with both
// 0 and the reference A1 the proposal is A1.txt. On false both strings are left as they were.
bool CPrintPreviewer::MakeExportName(std::string& extension, std::string& fileName) {
    if (!m_channel || m_channel->GetSampleCount() == 0) return false;
    extension = "." + (m_channel->GetCurno() >= 1 ? m_channel->GetCurnam() : std::string("txt"));
    fileName = (m_channel->GetTstno() >= 1 ? std::to_string(m_channel->GetTstno()) : m_channel->GetTstref()) + extension;
    return true;
}

// Needs a channel, which OnSaveCurve makes sure of through MakeExportName. Any form other than 1
// is written as Y values alone.
void CPrintPreviewer::WriteExport(const std::string& path, int form) {
    // Streamed straight into the file, every write checked.
    os::WriteTextReplacing(path, os::LineEnds::AsWritten, [&](std::ostream& out) {
        if (form == 1)
            tq::WriteXYLines(m_channel->GetXValues(), m_channel->GetYValues(), out);
        else
            tq::WriteYLines(m_channel->GetYValues(), out);
    });
}

void CPrintPreviewer::OnSaveCurve() {
    std::string extension, fileName;
    if (!MakeExportName(extension, fileName)) return;
    // The proposal comes from the header: Windows-1252 bytes.
    const std::string shownExtension = ui::FromData(extension);
    // Labels and patterns alternate between bars and a double bar ends the list: .007 gives ASCI
    // Files (*.007)|*.007| ahead of the entry for all files.
    const std::string filter =
        "ASCI Files (*" + shownExtension + ")|*" + shownExtension + "|All Files (*.*)|*.*||";
    const std::string shownName = ui::FromData(fileName);
    ui::CFileDialog dialog(false, shownExtension.c_str(), shownName.c_str(), 0, filter.c_str(), nullptr);
    if (dialog.DoModal() != ui::IDOK) return;
    if (m_exportForm != 0 && m_exportForm != 1) {
        MessageBox("Check Radio Button X or XY");
        return;
    }
    const std::string path = dialog.GetPathName();
    // The first matching handler wins, so std::exception stands last; placed first it would catch
    // the domain_error too and lose the curve number.
    try {
        WriteExport(path, m_exportForm);
    } catch (const std::domain_error& e) {
        // A sample the point-file reader could not read back: nothing was written.
        MessageBox("Error with curve number: " + std::to_string(m_channel->GetCurno()) + "\n" + e.what() + " The file " +
                   path + " is not written.");
    } catch (const os::ReplaceFileError& e) {
        // Only the Create step is told as a failure to open; other steps bring their own text.
        MessageBox(e.Step() == os::ReplaceStep::Create ? "Failure to open file " + path + " (" + e.Reason() + ")."
                                                       : std::string(e.what()));
    } catch (const std::exception&) {
        MessageBox("Failure to open file " + path);
    }
}

}  // namespace tqres
