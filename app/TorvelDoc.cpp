/*
 * Holds the loaded test as channel rows and carries out File Open and the MHD correction of a
 * single channel. OnFileOpen takes the kind, agent and test from the data selection, settles the
 * parameter list, has RebuildRows turn the records into rows, and then the grid fill or the
 * document itself matches rows with parameters. SourceType decides which test is read: 256 the
 * vehicle test, 4 the biomechanics test. Matching replaces the warnings in Messages, so they are
 * shown after it. ApplyMhdCompensation needs a row that already has its parameters and its
 * samples.
 */
#include "app/TorvelDoc.h"

#include <algorithm>
#include <set>
#include <span>
#include <stdexcept>
#include <unordered_map>

#include "agents/DataAgent.h"
#include "app/GridData.h"
#include "app/MhdCompensation.h"
#include "records/BioTest.h"
#include "records/VehicleTest.h"
#include "records/bio/Instrumentation.h"
#include "records/quarvdb/CodeTables.h"
#include "records/quarvdb/MHD.h"
#include "records/veh/Instrumentation.h"
#include "signal/Conversions.h"

DocumentDataSelection::~DocumentDataSelection() = default;
DocumentDialogs::~DocumentDialogs() = default;
DocumentViews::~DocumentViews() = default;

// The fill matches the rows again and so replaces the document's Messages; it does not show them,
// which is left to the caller.
void DocumentViews::RefillGrid(CTorvelDoc& document) {
    EnableGridUpdate(false);
    ClearGrid();
    EnableGridUpdate(true);
    RedrawGrid();
    FillSignalGrid(document);
}

void DocumentDialogs::ShowMessage(const std::string& text, int icon) {
    if (icon == kIconError) ShowError(text);
}

namespace {

// The fields every kind of instrumentation record shares with the row, in the order they are
// copied (VEHNO and SENLOC are the callers').
void CopyChannelDescription(grid_data& row, const tq::CInstrumentation& record) {
    row.SetSentyp(record.GetSentyp());
    row.SetSenatt(record.GetSenatt());
    row.SetAxis(record.GetAxis());
    row.SetXunits(record.GetXunits());
    row.SetYunits(record.GetYunits());
    row.SetPrefil(record.GetPrefil());
    row.SetInsman(record.GetInsman());
    std::tm caldat{};
    row.SetCaldat(record.GetCaldat(caldat));
    row.SetInsrat(record.GetInsrat());
    row.SetChlmax(record.GetChlmax());
    row.SetInivel(record.GetInivel());
    row.SetNfp(record.GetNfp());
    row.SetNlp(record.GetNlp());
    row.SetDelt(record.GetDelt());
    row.SetDastat(record.GetDastat());
    row.SetChstat(record.GetChstat());
    // These go into the row's own PreMax and PreMin, not into the Premax and Premin they are read
    // from. When the record is itself a row, CopyRow sets them again from the source row's own
    // fields.
    row.SetPreMax(record.GetPremax());
    row.SetPreMin(record.GetPremin());
    row.SetPostMax(record.GetPostMax());
    row.SetPostMin(record.GetPostMin());
    row.SetInscom(record.GetInscom());
}

}  // namespace

CTorvelDoc::CTorvelDoc() = default;

void CTorvelDoc::ReleasePlotData() {
    PlotCurveCount = 0;
    // Swapping with an empty vector gives the memory back at once; clear() would let go of the
    // handles but keep the capacity.
    std::vector<tq::SampleHandle>().swap(PlotCurves);
    std::vector<int>().swap(PlotCurveLengths);
}

CTorvelDoc::~CTorvelDoc() {
    // Rows, tests and agent go first; the data selection, which holds the agent too, ends it.
    Rows.clear();
    // CheckedSignals shares its channels with the rows, so a channel can go only when both lists
    // have let go of it.
    CheckedSignals.clear();
    ReleasePlotData();
    MhdParameters.clear();
    VehicleTest.reset();
    BioTest.reset();
    DataAgent.reset();
    DataSelection.reset();
    Messages.clear();
}

void CTorvelDoc::OnFileOpen() {
    if (!DataSelection) return;
    DataSelection->SetDatabaseKinds(kOfferedDatabaseKinds);
    // Nothing of the document has changed yet, so Cancel here keeps the loaded test, its rows and
    // the grid.
    if (!DataSelection->Run()) return;
    WaitCursor wait(m_dialogs);

    // The grid is emptied before the rows it was filled from are dropped.
    if (m_views) {
        m_views->UpdateAllViews(0);
        m_views->EnableGridUpdate(false);
        m_views->ClearGrid();
        m_views->EnableGridUpdate(true);
    }
    Messages.clear();
    Rows.clear();
    SourceType = DataSelection->GetDatabaseKind();
    DataAgent = DataSelection->GetAgent();
    // Only the pointer of the chosen kind is replaced. A test of the other kind may stay held, but
    // RebuildRows does not read it while SourceType names this one.
    if (SourceType == 4) BioTest = DataSelection->GetBioTest();
    if (SourceType == 256) VehicleTest = DataSelection->GetVehicleTest();

    switch (DataSelection->GetSourceSelection()) {
    case kSourceDatabase:
    case kSourceWeb:
        // The old list goes first, so without an agent or a value set the list stays empty and
        // each shown row ends up with a warning.
        MhdParameters.clear();
        if (DataAgent) {
            DataAgent->LoadValues(tq::VK_MHD);  // a failure leaves what the value set holds
            if (const auto values = DataAgent->GetValues()) MhdParameters = values->GetMhdParameters();
        }
        break;
    case kSourceFiles:
        // A list already held, from an earlier dialog or an earlier database load, is used again
        // without asking.
        if (MhdParameters.empty()) {
            MhdList chosen;
            // On Cancel the new kind, agent and test are already in place, but the rows and the
            // grid stay empty. The parameter list stays empty too, so the next File Open from
            // files asks again.
            if (!m_dialogs || !m_dialogs->RunParameterDialog(chosen)) return;
            MhdParameters = chosen;
        }
        break;
    default:
        if (m_dialogs) m_dialogs->ShowError("Invalid Source Type");
        return;
    }

    RebuildRows();
    if (m_views)
        m_views->FillSignalGrid(*this);
    else
        MatchShownRows();
    ShowMessages();
}

// A SourceType other than 4 or 256, or a missing test, leaves Rows empty. The wait cursor here
// nests inside the one of OnFileOpen, so the dialogs get two begins before the first end.
void CTorvelDoc::RebuildRows() {
    WaitCursor wait(m_dialogs);
    Rows.clear();
    // The row must be filled before it is passed in, because Classify runs on it here. Plotting
    // starts locked for each new row, which the grid shows as a read-only plot cell.
    auto add = [this](const std::shared_ptr<grid_data>& row) {
        row->Classify(FilterData);
        row->SetPlotLocked(true);
        Rows.push_back(row);
    };
    if (SourceType == 256 && VehicleTest) {
        for (const auto& record : VehicleTest->GetInstrumentation()) {
            if (!record) continue;
            auto row = std::make_shared<grid_data>();
            BuildVehicleRow(row, record);
            add(row);
        }
    } else if (SourceType == 4 && BioTest) {
        for (const auto& record : BioTest->GetInstrumentation()) {
            if (!record) continue;
            auto row = std::make_shared<grid_data>();
            BuildBioRow(row, record);
            add(row);
        }
    }
}

void CTorvelDoc::BuildVehicleRow(const std::shared_ptr<grid_data>& row,
                                 const std::shared_ptr<tq::veh::CInstrumentation>& record) {
    row->SetVehno(record->GetVehno());
    row->SetCurno(record->GetCurno());
    row->SetSenloc(record->GetSenloc());
    CopyChannelDescription(*row, *record);
}

// Unlike a vehicle row, this one gets no VEHNO, which stays as the new row had it.
void CTorvelDoc::BuildBioRow(const std::shared_ptr<grid_data>& row,
                             const std::shared_ptr<tq::bio::CInstrumentation>& record) {
    row->SetCurno(record->GetCurno());
    row->SetSenloc(record->GetSenloc());
    CopyChannelDescription(*row, *record);
}

// Both rows need a Signal of their own: the samples are assigned into the new row's channel, not
// shared, so filtering the copy in place leaves the source's channel alone.
void CTorvelDoc::CopyRow(const std::shared_ptr<grid_data>& row, const std::shared_ptr<grid_data>& source) {
    row->SetCurno(source->GetCurno());
    row->SetVehno(source->GetVehno());
    row->SetSenloc(source->GetSenloc());
    CopyChannelDescription(*row, *source);
    // The row keeps its pre-filter extremes in fields of its own.
    row->SetPreMax(source->GetPreMax());
    row->SetPreMin(source->GetPreMin());
    row->SetStatus(source->GetStatus());
    row->SetPlotLocked(source->IsPlotLocked());
    row->SetMhd(source->GetMhd());
    row->SetRotMax(source->GetRotMax());
    row->SetRotMin(source->GetRotMin());
    row->Signal->Assign(*source->Signal);
}

namespace {

// The records of a parameter list by serial number, to find for an INSMAN text the first record in
// list order whose serial number occurs in it, at a cost that does not grow with the list: every
// piece of the text as long as some serial number is looked up.
class MhdMatcher {
public:
    // Keeps a reference to the list, so the list must outlive the matcher and stay unchanged while
    // it is used.
    explicit MhdMatcher(const CTorvelDoc::MhdList& list) : m_list(list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            // A record without a serial number would match every row: it gives its constants to none.
            if (!list[i] || list[i]->GetMhdsn().empty()) continue;
            const std::string& serial = list[i]->GetMhdsn();
            // emplace does not overwrite, so with the same serial number at positions 2 and 5 the
            // map keeps 2.
            m_first.emplace(serial, i);  // the first record of each serial number
            m_lengths.insert(serial.size());
        }
    }

    const tq::quarvdb::CMHD* Find(const std::string& insman) const {
        // The list size stands for no match, since it is above every valid position.
        std::size_t best = m_list.size();
        // Every length is tried, because a longer serial number may belong to an earlier record.
        // With "AB12" at 0 and "B1" at 1, the text "XAB12" first gives 1 for length 2, then 0 for
        // length 4, so "AB12" wins. The bound at + length also skips lengths greater than the text
        // without an unsigned subtraction.
        for (const std::size_t length : m_lengths)
            for (std::size_t at = 0; at + length <= insman.size(); ++at)
                if (const auto it = m_first.find(insman.substr(at, length)); it != m_first.end())
                    best = std::min(best, it->second);
        return best < m_list.size() ? m_list[best].get() : nullptr;
    }

private:
    const CTorvelDoc::MhdList& m_list;
    std::unordered_map<std::string, std::size_t> m_first;
    std::set<std::size_t> m_lengths;
};

bool AssignMatch(grid_data& row, const MhdMatcher& matcher) {
    const tq::quarvdb::CMHD* record = matcher.Find(row.GetInsman());
    if (!record) return false;
    row.SetModel(record->GetModel());
    row.SetModelSN(record->GetMhdsn());
    row.SetF1(record->GetF1());
    row.SetF2(record->GetF2());
    row.SetF3(record->GetF3());
    row.SetF4(record->GetF4());
    row.SetKW(record->GetKw() == 0.0 ? 1.0 : record->GetKw());
    return true;
}

}  // namespace

// Builds the lookup for this one row; for many rows MatchShownRows builds it once and uses it for
// all of them.
bool CTorvelDoc::AssignMhdParameters(const std::shared_ptr<grid_data>& row) const {
    return AssignMatch(*row, MhdMatcher(MhdParameters));
}

std::string CTorvelDoc::NoModelWarning(int curveNumber) {
    return "Warning: Curve Number: " + tq::IntToString(curveNumber) + "  No MDH Model number found.";
}

void CTorvelDoc::MatchShownRows() {
    Messages.clear();
    const MhdMatcher matcher(MhdParameters);
    for (const auto& row : Rows) {
        // A computed row keeps the parameters it was filtered with, and hidden rows give no
        // warnings.
        if (row->GetRowState() == kRowHidden || row->GetStatus() == kRowComputedByProcess) continue;
        if (!AssignMatch(*row, matcher)) Messages.push_back(NoModelWarning(row->GetCurno()));
    }
}

void CTorvelDoc::ShowMessages() {
    if (!Messages.empty() && m_dialogs) m_dialogs->ShowMessages(Messages);
}

void CTorvelDoc::ShowTestSpecification() {
    if (!m_dialogs || !DataSelection) return;
    if (SourceType == 256)
        m_dialogs->ShowTestSpecification(DataSelection->GetAgent(), DataSelection->GetVehicleTest(), nullptr);
    else if (SourceType == 4)
        m_dialogs->ShowTestSpecification(DataSelection->GetAgent(), nullptr, DataSelection->GetBioTest());
}

// Passes the channels as last gathered; CTorvelView::CollectCheckedSignals must run first for the
// list to follow the ticks in the grid.
void CTorvelDoc::ShowUdsSpecification() {
    if (m_dialogs) m_dialogs->ShowUdsSpecification(CheckedSignals);
}

// Asks the data selection, not the document's own pointers, because ShowTestSpecification takes
// the agent and test from there too. Before the first File Open SourceType is 0 and the answer is
// false.
bool CTorvelDoc::HasTest() const {
    if (!DataSelection || !DataSelection->GetAgent()) return false;
    if (SourceType == 4) return DataSelection->GetBioTest() != nullptr;
    if (SourceType == 256) return DataSelection->GetVehicleTest() != nullptr;
    return false;
}

// Changes the row's channel in place, so a caller that wants to keep the measured samples passes a
// copy made with CopyRow. A second call would filter the filtered data again.
void CTorvelDoc::ApplyMhdCompensation(const std::shared_ptr<grid_data>& row) {
    tq::CNSignal& channel = *row->Signal;
    if (channel.GetSampleCount() == 0) throw std::logic_error("No Information.");
    const CMhdCompensation filter(row->GetModel(), row->GetF1(), row->GetF2(), row->GetF3(),
                                  row->GetF4(), channel.GetDel());

    // The Y values are converted (all of them, the first two included) and filtered in place;
    // every sample keeps its time and z.
    const bool radians = IsRadiansPerSecond(channel.GetYunits());
    // The conversion comes before the filter, so the filter works on degrees: 2 rad/s goes in as
    // about 114.6.
    channel.EditYValues([&](std::span<double> y) {
        if (radians)
            for (double& v : y) v *= kRadiansToDegrees;
        filter.Apply(y);
    });

    channel.SetYunits("DEGREES/SEC");
    channel.SetChannelStatus("COMPUTED");
    row->SetYunits("DPS");
    row->SetDastat("CM");
    row->SetStatus(kRowComputedByProcess);
    // The former text is read before the new one is set: curve 12 with "HEAD" becomes "CMP NO: 12
    // HEAD".
    row->SetInscom("CMP NO: " + tq::IntToString(row->GetCurno()) + " " + row->GetInscom());
}
