// The test-selection dialogs: the full test list of one database narrowed step by step with
// drop-down lists (levels), the last list holding the test numbers that remain. Each dialog keeps
// its list and the values last chosen, so a new run starts at the test chosen last.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

namespace tq {
namespace veh {
class CSelection;
}
namespace com {
class CSelection;
}
namespace bio {
class CSelection;
}
}  // namespace tq

// The cascade that the three dialogs share. A dialog names its levels (box and whether the column
// is a number) and answers its rows' columns; the base builds the lists and fills the boxes.
class CTestSelectDlg : public ui::CDialog {
public:
    ~CTestSelectDlg() override;

    bool OnInitDialog() override;
    // The remembered test number (0 or less: none).
    int GetTestNumber() const { return m_testNumber; }

protected:
    struct LevelSpec {
        int box;
        bool numeric;  // a number column (values compared and listed as numbers)
    };
    CTestSelectDlg(const ui::DialogTemplate& dialogTemplate, std::vector<LevelSpec> levels, int testNumberBox,
                   ui::CWnd* parent);

    virtual std::size_t RowCount() const = 0;
    // The row's value of level `level`, as text (numbers in decimal).
    virtual std::string Column(std::size_t row, std::size_t level) const = 0;
    virtual int RowTestNumber(std::size_t row) const = 0;
    // Whether the row's test number belongs to the test-number list; the default: every level
    // matches its remembered value.
    virtual bool CountsForTestNumbers(std::size_t row) const;
    // Shows the details of the row of the remembered test number (nullptr: none).
    virtual void ShowDetails(const std::size_t* row) { (void)row; }
    // A level's remembered value was just settled.
    virtual void OnLevelSettled(std::size_t level) { (void)level; }
    // The remembered test number was not in the list at opening: it is reset; the dialog may
    // reset more.
    virtual void OnTestNumberNotFound() {}
    // Whether the test-number box's handler shows the wait cursor.
    virtual bool WaitInTestNumberHandler() const { return true; }

    bool MatchesLevel(std::size_t row, std::size_t level) const;
    const std::string& Remembered(std::size_t level) const { return m_values[level]; }
    void ResetLevels();

private:
    struct Level;
    // Builds the value list of `level` (the levels' count: the test-number list).
    void BuildList(std::size_t level);
    void FillBox(std::size_t level);
    void OnSelChange(std::size_t level);
    void ReadSelected(std::size_t level);
    void ShowRememberedDetails();
    bool IsSet(std::size_t level) const;

    std::vector<LevelSpec> m_levels;  // the levels, then the test-number box
    std::vector<std::string> m_values;  // remembered values as texts ("" or "0": not set)
    std::vector<std::vector<std::string>> m_lists;
    int m_testNumber = 0;
};

class CDAVehTNDlg : public CTestSelectDlg {
public:
    explicit CDAVehTNDlg(ui::CWnd* parent = nullptr);
    ~CDAVehTNDlg() override;

    std::vector<std::shared_ptr<tq::veh::CSelection>> Selections;

protected:
    std::size_t RowCount() const override { return Selections.size(); }
    std::string Column(std::size_t row, std::size_t level) const override;
    int RowTestNumber(std::size_t row) const override;
    void ShowDetails(const std::size_t* row) override;
};

class CDAComTNDlg : public CTestSelectDlg {
public:
    explicit CDAComTNDlg(ui::CWnd* parent = nullptr);
    ~CDAComTNDlg() override;

    std::vector<std::shared_ptr<tq::com::CSelection>> Selections;

protected:
    std::size_t RowCount() const override { return Selections.size(); }
    std::string Column(std::size_t row, std::size_t level) const override;
    int RowTestNumber(std::size_t row) const override;
    // Only the reference counts: tests that share it are listed whatever their type or performer.
    bool CountsForTestNumbers(std::size_t row) const override;
    void OnTestNumberNotFound() override { ResetLevels(); }
    bool WaitInTestNumberHandler() const override { return false; }
};

class CDABioTNDlg : public CTestSelectDlg {
public:
    explicit CDABioTNDlg(ui::CWnd* parent = nullptr);
    ~CDABioTNDlg() override;

    std::vector<std::shared_ptr<tq::bio::CSelection>> Selections;

protected:
    std::size_t RowCount() const override { return Selections.size(); }
    std::string Column(std::size_t row, std::size_t level) const override;
    int RowTestNumber(std::size_t row) const override;
    void ShowDetails(const std::size_t* row) override;
    void OnLevelSettled(std::size_t level) override;
    void OnTestNumberNotFound() override { ResetLevels(); }

private:
    void EmptyDetails();
};
