// Process: the samples of every shown channel are read through the agent and measured, and every
// angular-rate channel still to process gets a computed copy, Butterworth-filtered when that option
// is on and corrected by its sensor's MHD compensation filter.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "agents/DataAgent.h"
#include "signal/ErrorText.h"
#include "app/GridData.h"
#include "app/TorvelDoc.h"
#include "records/BioTest.h"
#include "records/VehicleTest.h"
#include "signal/Conversions.h"
#include "signal/CurveNumber.h"
#include "signal/FileName.h"

namespace {

// The smallest and largest y of the channel, 0.0 for both without samples.
void Measure(const tq::CNSignal& channel, double& minY, double& maxY) {
    minY = maxY = 0.0;
    double minX = 0.0, maxX = 0.0;
    if (!channel.GetPeaks(minY, minX, maxY, maxX)) minY = maxY = 0.0;
}

// A channel that holds samples, none of them a finite value (the filters carry an infinity, or a
// value near the largest double, into every sample as NaN): nothing of it can be charted or saved.
bool HoldsNoFiniteValue(const tq::CNSignal& channel) {
    const std::vector<double>& y = channel.GetYValues();
    return !y.empty() && std::none_of(y.begin(), y.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

void CTorvelDoc::Process() {
    WaitCursor wait(m_dialogs);
    std::erase_if(Rows, [](const std::shared_ptr<grid_data>& row) { return row->GetStatus() == kRowComputedByProcess; });
    ProcessSignals();
    Processed = true;
    if (m_views) {
        m_views->UpdateAllViews(0);
        m_views->RefillGrid(*this);
    }
}

bool CTorvelDoc::ProcessSignals() {
    if (Rows.empty()) return true;
    tq::CFileName names;
    int counter = 0;
    try {
        if (SourceType == 256 && VehicleTest) {
            names.SetDatabaseCode("VEHDB");
            names.SetTestNumber(VehicleTest->GetTestNumber());
            counter = VehicleTest->GetTotcrv();
        } else if (SourceType == 4 && BioTest) {
            names.SetDatabaseCode("BIODB");
            names.SetTestNumber(BioTest->GetTestNumber());
            counter = BioTest->GetTotcrv();
        }
    } catch (const std::exception& e) {
        // A test without its test record: nothing can be numbered, the rows stay as they are.
        if (m_dialogs) m_dialogs->ShowMessage(tq::ErrorText(e), kIconError);
        return true;
    }
    // A computed channel never takes the number of a channel the test already has, so that saving
    // it cannot overwrite a measured channel's file.
    for (const auto& row : Rows) counter = std::max(counter, row->GetCurno());

    RowList made;
    const std::size_t count = Rows.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<grid_data> row = Rows[i];
        if (row->GetRowState() == kRowHidden || row->GetDastat() == "NO") continue;
        const int curno = row->GetCurno();
        try {
            if (!DataAgent) throw std::logic_error("No data agent.");
            if (!DataAgent->LoadSignal(curno, *row->Signal)) throw std::runtime_error(DataAgent->GetErrorText());
            row->SetPlotLocked(false);
            if (row->GetPreMax() == 0.0 && row->GetPreMin() == 0.0) {
                double minY = 0.0, maxY = 0.0;
                Measure(*row->Signal, minY, maxY);
                row->SetPreMin(minY);
                row->SetPreMax(maxY);
            }
            if (row->GetStatus() != kRowToProcess) continue;

            auto computed = std::make_shared<grid_data>();
            CopyRow(computed, row);
            tq::CNSignal& channel = *computed->Signal;
            if (CfcFilterOn) channel.FilterByChannelClass(Cfc);
            double minY = 0.0, maxY = 0.0;
            Measure(channel, minY, maxY);
            computed->SetPostMin(minY);
            computed->SetPostMax(maxY);
            ApplyMhdCompensation(computed);
            Measure(channel, minY, maxY);
            computed->SetRotMin(minY);
            computed->SetRotMax(maxY);
            if (HoldsNoFiniteValue(channel)) throw std::runtime_error("The computed channel holds no finite value.");

            const int n = ++counter;
            names.SetCurveNumber(n);
            names.SetFilterClassCode(channel.GetFcut());
            names.SetStatusCode(channel.GetChannelStatus());
            names.SetDimensionCode(channel.GetYunits());
            channel.SetFileName(names.GetUDSFileName());
            computed->SetCurno(n);
            tq::CCurveNumber number;
            number.SetNumber(n);
            channel.SetCurno(n);
            channel.SetCurnam(number.GetPaddedText());
            made.push_back(computed);
        } catch (const std::exception& e) {
            if (m_dialogs)
                m_dialogs->ShowMessage("Error with curve number: " + tq::IntToString(curno) + "\n" + tq::ErrorText(e),
                                       kIconInformation);
        }
    }
    Rows.insert(Rows.end(), made.begin(), made.end());
    return true;
}
