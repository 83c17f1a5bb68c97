// The data selection: the dialog through which File Open reaches a test. The user chooses the
// database and a test number (typed, taken from the recent numbers or picked from the database's
// test list); OK has the data agent load that test. The dialog owns the agent: without one, or
// while the entry source is local files, it first runs the entry-source dialog, which logs on and
// builds the agent (and, for local files, loads the test itself).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entry/TestSelectDlg.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ToolTip.h"

namespace tq {
class CDataAgent;
class CDatabase;
class CDirectory;
class CTestNumber;
}  // namespace tq

namespace tqres {

// Entry sources.
enum SourceSelection : int { SS_DB = 1, SS_WEB = 2, SS_FILE = 3, SS_UNKNOWN = 4 };

// What the data selection needs of the entry-source dialog: it hands over the database object, the
// allowed kinds, the entry source and the store layout, runs it and takes them back with the agent.
class SourceSelectionRun {
public:
    virtual ~SourceSelectionRun();
    virtual void SetDatabase(std::shared_ptr<tq::CDatabase> database) = 0;
    virtual void SetAllowedKinds(int kinds) = 0;
    virtual void SetSelection(int selection) = 0;
    virtual void SetDirectory(std::shared_ptr<tq::CDirectory> directory) = 0;
    // IDOK or IDCANCEL.
    virtual int DoModal() = 0;
    virtual std::shared_ptr<tq::CDataAgent> GetDataAgent() const = 0;
    virtual std::shared_ptr<tq::CDatabase> GetDatabase() const = 0;
    virtual int GetAllowedKinds() const = 0;
    virtual int GetSelection() const = 0;
    virtual std::shared_ptr<tq::CDirectory> GetDirectory() const = 0;
};

// Makes the entry-source dialog for one run.
using SourceSelectionFactory = std::function<std::unique_ptr<SourceSelectionRun>()>;

// A SourceSelectionRun over any dialog class with those operations, constructed without a parent.
template <class Dialog>
class SourceSelectionRunOf : public SourceSelectionRun {
public:
    void SetDatabase(std::shared_ptr<tq::CDatabase> database) override { m_dialog.SetDatabase(std::move(database)); }
    void SetAllowedKinds(int kinds) override { m_dialog.SetAllowedKinds(kinds); }
    void SetSelection(int selection) override { m_dialog.SetSelection(selection); }
    void SetDirectory(std::shared_ptr<tq::CDirectory> directory) override { m_dialog.SetDirectory(std::move(directory)); }
    int DoModal() override { return m_dialog.DoModal(); }
    std::shared_ptr<tq::CDataAgent> GetDataAgent() const override { return m_dialog.GetDataAgent(); }
    std::shared_ptr<tq::CDatabase> GetDatabase() const override { return m_dialog.GetDatabase(); }
    int GetAllowedKinds() const override { return m_dialog.GetAllowedKinds(); }
    int GetSelection() const override { return m_dialog.GetSelection(); }
    std::shared_ptr<tq::CDirectory> GetDirectory() const override { return m_dialog.GetDirectory(); }

private:
    Dialog m_dialog;
};

class CDataSelection : public ui::CDialog {
public:
    // The entry-source dialog comes from `sources`; without one the dialog cannot get an agent and
    // a run without one ends at once with IDCANCEL.
    explicit CDataSelection(SourceSelectionFactory sources = {}, ui::CWnd* parent = nullptr);
    ~CDataSelection() override;

    void SetSourceSelectionFactory(SourceSelectionFactory sources) { m_sources = std::move(sources); }

    bool OnInitDialog() override;

    void SetAllowedKinds(int kinds) { m_allowedKinds = kinds; }
    int GetAllowedKinds() const { return m_allowedKinds; }
    int GetSelection() const { return m_selection; }
    std::shared_ptr<tq::CDataAgent> GetDataAgent() const { return m_agent; }
    std::shared_ptr<tq::CDatabase> GetDatabase() const { return m_database; }
    std::shared_ptr<tq::CTestNumber> GetTestNumber() const { return m_testNumber; }
    const std::vector<int>& GetRecentTestNumbers() const { return m_recent; }

    // The test-selection dialogs (their lists stay between runs).
    CDAVehTNDlg& VehicleTests() { return m_vehDialog; }
    CDAComTNDlg& ComponentTests() { return m_comDialog; }
    CDABioTNDlg& BiomechanicsTests() { return m_bioDialog; }

    void OnBnClickedOk();
    void OnBnClickedChangeSource();
    void OnCbnSelchangeDatabase();
    void OnBnClickedPick();

private:
    // Runs the entry-source dialog; false when it was cancelled (or there is none).
    bool RunSourceSelection(bool lendDirectory);
    void ReadDatabase();
    void ReadRecentNumbers();
    void FillDatabaseBox();
    void FillTestNumberBox();
    void SetCaptions();
    void SetTitle();
    void CreateToolTips();
    // Puts `text` at the top of the test-number box, once.
    void PutOnTop(const std::string& text, bool select);
    void SaveRecentNumbers();

    SourceSelectionFactory m_sources;
    int m_allowedKinds = 276;
    int m_selection = SS_FILE;
    std::string m_settingsSection = "Settings";
    std::string m_numbersSection = "TestNumber";
    std::string m_databaseEntry = "Database";
    std::string m_selectionEntry = "Selection";
    std::shared_ptr<tq::CDataAgent> m_agent;
    std::shared_ptr<tq::CDatabase> m_database;
    std::shared_ptr<tq::CDirectory> m_directory;
    std::shared_ptr<tq::CTestNumber> m_testNumber;
    std::vector<int> m_recent;
    CDABioTNDlg m_bioDialog;
    CDAComTNDlg m_comDialog;
    CDAVehTNDlg m_vehDialog;
    ui::CPPToolTip m_toolTip;
};

}  // namespace tqres
