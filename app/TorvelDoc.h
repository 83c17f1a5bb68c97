// The document: everything the program knows about the loaded test: the data selection that keeps
// the entry source and the agent between File Opens, the agent, the loaded vehicle or
// biomechanics test, one channel row per channel, the MHD sensor parameter list, the warnings of
// the last grid fill, the filter options and the data prepared for the chart.
//
// The document is free of Qt: it reaches the data-selection dialog, its other dialogs and the
// channel grid view through the small interfaces below, which the program implements over its
// windows and tests script.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "signal/Data.h"
#include "signal/Point.h"

class grid_data;

namespace tq {
class CDataAgent;
class CVehicleTest;
class CBioTest;
class CNSignal;
namespace quarvdb {
class CMHD;
}
namespace veh {
class CInstrumentation;
}
namespace bio {
class CInstrumentation;
}
}  // namespace tq

class CTorvelDoc;

// Entry sources of the data selection.
enum DocumentSource : int { kSourceDatabase = 1, kSourceWeb = 2, kSourceFiles = 3, kSourceUnknown = 4 };

// What the document asks of the data-selection dialog. It runs the entry-source dialog itself
// when it needs to and, on OK, has its agent load the chosen test.
class DocumentDataSelection {
public:
    virtual ~DocumentDataSelection();
    // The database kinds it may offer (bits of 4 biomechanics, 16 component, 256 vehicle).
    virtual void SetDatabaseKinds(int kinds) = 0;
    // Runs the dialog modally; true when it ended with OK.
    virtual bool Run() = 0;
    // The kind of the selected database (4 or 256).
    virtual int GetDatabaseKind() const = 0;
    // One of DocumentSource.
    virtual int GetSourceSelection() const = 0;
    virtual std::shared_ptr<tq::CDataAgent> GetAgent() const = 0;
    virtual std::shared_ptr<tq::CVehicleTest> GetVehicleTest() const = 0;
    virtual std::shared_ptr<tq::CBioTest> GetBioTest() const = 0;
};

// The icon of a message box.
enum MessageIcon : int { kIconNone = 0, kIconInformation = 1, kIconExclamation = 2, kIconError = 3 };

// The dialogs, message boxes and wait cursor of the document.
class DocumentDialogs {
public:
    using MhdList = std::vector<std::shared_ptr<tq::quarvdb::CMHD>>;
    virtual ~DocumentDialogs();
    // Runs the MHD parameter dialog without a parent window; true with its list when it ended
    // with OK, false (and `parameters` untouched) on Cancel.
    virtual bool RunParameterDialog(MhdList& parameters) = 0;
    // The error-and-warning list dialog, without a parent window.
    virtual void ShowMessages(const std::vector<std::string>& messages) = 0;
    // The Test Specification dialog for the agent and one test (the other one empty).
    virtual void ShowTestSpecification(const std::shared_ptr<tq::CDataAgent>& agent,
                                       const std::shared_ptr<tq::CVehicleTest>& vehicleTest,
                                       const std::shared_ptr<tq::CBioTest>& bioTest) = 0;
    // The UDS File Specification dialog for the channels.
    virtual void ShowUdsSpecification(const std::vector<std::shared_ptr<tq::CNSignal>>& channels) = 0;
    // A message box with the error icon.
    virtual void ShowError(const std::string& text) = 0;
    // A message box with the icon; the error icon is ShowError, the others show nothing unless
    // overridden.
    virtual void ShowMessage(const std::string& text, int icon);
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
};

// The dialogs' wait cursor (none without dialogs) for as long as it lives.
class WaitCursor {
public:
    explicit WaitCursor(DocumentDialogs* dialogs) : m_dialogs(dialogs) {
        if (m_dialogs) m_dialogs->BeginWaitCursor();
    }
    ~WaitCursor() {
        if (m_dialogs) m_dialogs->EndWaitCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    DocumentDialogs* m_dialogs;
};

// The views of the document (the channel grid view above all).
class DocumentViews {
public:
    virtual ~DocumentViews();
    virtual void UpdateAllViews(int hint) = 0;
    virtual void EnableGridUpdate(bool on) = 0;
    virtual void ClearGrid() = 0;
    // Refills the grid from the document's rows; the fill matches the rows' parameters and
    // gathers the warnings with CTorvelDoc::MatchShownRows.
    virtual void FillSignalGrid(CTorvelDoc& document) = 0;
    // Redraws the emptied grid before it is filled again.
    virtual void RedrawGrid() {}
    // False when the chart a Plot asked for did not fit in memory (and is gone).
    virtual bool ChartFits() { return true; }

    // Empties the grid with its updating off, redraws it and fills it again from the rows.
    void RefillGrid(CTorvelDoc& document);
};

class CTorvelDoc {
public:
    using MhdList = std::vector<std::shared_ptr<tq::quarvdb::CMHD>>;
    using RowList = std::vector<std::shared_ptr<grid_data>>;

    // The database kinds File Open offers: biomechanics (4) and vehicle (256) tests.
    static constexpr int kOfferedDatabaseKinds = 260;

    CTorvelDoc();
    virtual ~CTorvelDoc();
    CTorvelDoc(const CTorvelDoc&) = delete;
    CTorvelDoc& operator=(const CTorvelDoc&) = delete;

    // The program (or a test) hands over the data selection and the interfaces it reaches.
    void SetDataSelection(std::unique_ptr<DocumentDataSelection> selection) { DataSelection = std::move(selection); }
    void SetDialogs(DocumentDialogs* dialogs) { m_dialogs = dialogs; }
    void SetViews(DocumentViews* views) { m_views = views; }
    DocumentDialogs* GetDialogs() const { return m_dialogs; }
    DocumentViews* GetViews() const { return m_views; }

    // File Open: data selection, entry source, MHD parameter source, rows, grid, warnings. Without
    // views the document matches the rows and gathers the warnings itself.
    void OnFileOpen();
    // Rebuilds the rows from the loaded test (of the kind SourceType names).
    void RebuildRows();
    static void BuildVehicleRow(const std::shared_ptr<grid_data>& row,
                                const std::shared_ptr<tq::veh::CInstrumentation>& record);
    static void BuildBioRow(const std::shared_ptr<grid_data>& row,
                            const std::shared_ptr<tq::bio::CInstrumentation>& record);
    // Copies the source row, its channel's content included, into the new row (RowState stays).
    static void CopyRow(const std::shared_ptr<grid_data>& row, const std::shared_ptr<grid_data>& source);
    // Gives the row the first parameter record whose serial number occurs in its INSMAN text
    // (plain, case-sensitive substring; a record without a serial number is skipped); KW 0 becomes
    // 1. False when no record matches; the row is then unchanged.
    bool AssignMhdParameters(const std::shared_ptr<grid_data>& row) const;
    // The grid fill's matching: empties Messages, then matches every shown row that Process did
    // not compute and adds a warning for each one without a record.
    void MatchShownRows();
    // The warning for a row without a parameter record.
    static std::string NoModelWarning(int curveNumber);

    // Process: drops the rows an earlier Process computed, loads and measures every shown channel
    // and computes the corrected channel of every angular-rate channel still to process, then
    // sets Processed and refreshes the views and the grid.
    void Process();
    // The loading, measuring and computing of Process; a failing row is reported and skipped.
    // Always true.
    bool ProcessSignals();

    void ShowMessages();
    void ShowTestSpecification();
    void ShowUdsSpecification();
    bool HasTest() const;
    bool HasCheckedSignals() const { return !CheckedSignals.empty(); }

    // The MHD compensation filter of one row: filters the row's channel with the row's sensor
    // parameters (radians per second converted to degrees per second first), then marks channel
    // and row as computed: channel YUNITS "DEGREES/SEC" and status "COMPUTED", row YUNITS "DPS",
    // DASTAT "CM", Status 3 and INSCOM "CMP NO: " + curve number + " " + the former INSCOM.
    // Exceptions of the channel operations pass to the caller; a channel without samples fails
    // with "No Information." before the channel or the row changes.
    static void ApplyMhdCompensation(const std::shared_ptr<grid_data>& row);

    std::vector<std::string> Messages;
    std::unique_ptr<DocumentDataSelection> DataSelection;
    std::shared_ptr<tq::CDataAgent> DataAgent;
    std::shared_ptr<tq::CVehicleTest> VehicleTest;
    std::shared_ptr<tq::CBioTest> BioTest;
    int SourceType = 0;
    std::string PlotSubtitle;
    std::string PlotXTitle;
    std::string PlotYTitle;
    double PlotEpsilon = 2.220446049250313e-16;
    int PlotCurveCount = 0;
    int Cfc = 180;
    bool FilterData = true;
    bool CfcFilterOn = true;
    bool Processed = false;
    // The curves to chart, in plot order: each one's samples, held where its channel kept them
    // when Plot gathered them (a later change or close of the channel leaves them as they were),
    // and each one's number of samples (curves may differ in length).
    std::vector<tq::SampleHandle> PlotCurves;
    std::vector<int> PlotCurveLengths;
    // Empties the plot's curves and lets their samples go.
    void ReleasePlotData();
    MhdList MhdParameters;
    std::vector<std::shared_ptr<tq::CNSignal>> CheckedSignals;
    RowList Rows;
    std::vector<std::string> CurveTitles;
    // The plotted curves' numbers, which a small legend shows in place of their titles.
    std::vector<int> CurveNumbers;

private:
    DocumentDialogs* m_dialogs = nullptr;
    DocumentViews* m_views = nullptr;
};
