// The Print Preview page of the UDS File Specification dialog: previews and prints the UDS file
// report of the channel the dialog shows, and exports the channel's samples as text.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/PropertySheet.h"
#include "reports/UdsReport.h"

namespace tq {
class CNSignal;
}

namespace tqres {

class CPrintPreviewer : public ui::CPropertyPage {
public:
    CPrintPreviewer();
    ~CPrintPreviewer() override;

    // Points the report at the channel, then keeps it as the page's channel.
    void SetSignal(std::shared_ptr<tq::CNSignal> channel);
    const std::shared_ptr<tq::CNSignal>& GetSignal() const { return m_channel; }
    UdsReport& GetReport() { return m_report; }
    // 0 the specification report, 1 the full report.
    int GetReportMode() const { return m_reportMode; }
    // 1 X-Y pairs, 0 Y values alone.
    int GetExportForm() const { return m_exportForm; }

    bool OnInitDialog() override;
    // Every time the tab is shown: back to "Spec" and "Y Data".
    bool OnSetActive() override;
    bool OnCommand(ui::UINT id, ui::UINT code) override;

    void OnSpec();
    void OnFull();
    void OnXYData();
    void OnYData();
    void OnPreview();
    void OnPrintReport();
    // The command ID_FILE_PRINT: prints the report on a worker thread.
    void OnFilePrint();
    // "Save XY/Y": asks for a file name and writes the samples.
    void OnSaveCurve();

    // The proposed extension (".007", ".txt") and file name ("12345.007") of the export; false
    // when there is nothing to export (no channel, or a channel without samples).
    bool MakeExportName(std::string& extension, std::string& fileName);
    // Writes the samples of the current channel to `path` in the export form (through a
    // temporary file); throws on failure.
    void WriteExport(const std::string& path, int form);

private:
    int m_reportMode = UdsReport::Specification;
    int m_exportForm = 0;
    UdsReport m_report;
    std::shared_ptr<tq::CNSignal> m_channel;
};

}  // namespace tqres
