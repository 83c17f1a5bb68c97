// The Test Specification dialog: every table of one vehicle, biomechanics or component test, one
// table at a time in the specification grid, chosen with one group of option buttons; photos,
// reports and videos opened from their tables through the data agent and the shell; the whole test
// saved as an EV5 file.
//
// The caller gives it the agent and one test (or a list of tests of one kind, which the spinner
// steps through) and runs it modally. The tests and the agent are shared with the caller; the
// dialog never changes them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/SpecificationGrid.h"
#include "app/SpecificationTables.h"
#include "entry/ResizeDlg.h"
#include "platform/ui/ToolTip.h"

namespace tq {
class CDataAgent;
class CBioTest;
class CComTest;
class CVehicleTest;
}  // namespace tq

namespace tqres {

class CSpecification : public CResizeDlg {
public:
    using BioTestList = std::vector<std::shared_ptr<tq::CBioTest>>;
    using ComTestList = std::vector<std::shared_ptr<tq::CComTest>>;
    using VehicleTestList = std::vector<std::shared_ptr<tq::CVehicleTest>>;

    static constexpr const char* kEv5Filter = "EV5 Files (*.ev5)|*.ev5||";

    explicit CSpecification(ui::CWnd* parent = nullptr);
    ~CSpecification() override;

    void SetDataAgent(const std::shared_ptr<tq::CDataAgent>& agent) { m_agent = agent; }
    // Keep the test as the current one of its kind and make that kind the dialog's.
    void SetBioTest(const std::shared_ptr<tq::CBioTest>& test);
    void SetComTest(const std::shared_ptr<tq::CComTest>& test);
    void SetVehicleTest(const std::shared_ptr<tq::CVehicleTest>& test);
    // The tests of a kind that the spinner steps through. With two or more the dialog starts on the
    // first, with one on that one; an empty list keeps the test given by the setter above.
    void SetBioTests(const BioTestList& tests) { m_bioTests = tests; }
    void SetComTests(const ComTestList& tests) { m_comTests = tests; }
    void SetVehicleTests(const VehicleTestList& tests) { m_vehicleTests = tests; }

    int GetKind() const { return m_kind; }
    int GetTestNumber() const { return m_testNumber; }
    CSpecificationGrid& Grid() { return m_grid; }
    const ui::CPPToolTip& ToolTip() const { return m_toolTip; }

    bool OnInitDialog() override;
    void OnMessage(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) override;

    // The handlers of the buttons, the spinner and the grid's media request.
    void OnBioTableButton() { RefreshBioTables(); }
    void OnComTableButton() { RefreshComTables(); }
    void OnVehTableButton() { RefreshVehTables(); }
    void OnMediaButton();
    long OnOpenMedia(ui::WPARAM item, ui::LPARAM);
    void OnSaveEV5File();
    long OnDeltaposTestSpin(ui::NMHDR* info);

    // Show the current test of the kind: buttons enabled by what the test holds, "Test" checked,
    // its table in the grid. False, with every table button, Save EV5 File and the grid disabled,
    // without a test.
    bool ShowBioTest();
    bool ShowComTest();
    bool ShowVehTest();

    // Fill the grid with the table of every checked button of the kind (the buttons form one group,
    // so that is one table).
    void RefreshBioTables();
    void RefreshComTables();
    void RefreshVehTables();

    // The data status tests of the instrumentation tables' colours: the whole text, case-sensitive.
    static bool IsDastatQD(const std::string& status) { return status == "QD"; }
    static bool IsDastatCFOrMN(const std::string& status) { return status == "CF" || status == "MN"; }
    static bool IsDastatNO(const std::string& status) { return status == "NO"; }

private:
    void HideControls();
    void MoveControls();
    void InitResizing();
    void SetupKind();
    void AddAnchors();
    void EnableTestControls(bool enable);
    // Why the location may not be opened ("" when it may); `target` gets what is to be opened.
    std::string CheckMediaLocation(const std::string& location, int mediaKind, std::string& target) const;

    template <class Test>
    bool ShowTest(const std::shared_ptr<Test>& test, int kind);
    void Refresh(int kind);

    int m_testNumber = 0;
    int m_kind = kVehicleKind;
    std::shared_ptr<tq::CDataAgent> m_agent;
    std::shared_ptr<tq::CBioTest> m_bioTest;
    std::shared_ptr<tq::CComTest> m_comTest;
    std::shared_ptr<tq::CVehicleTest> m_vehicleTest;
    BioTestList m_bioTests;
    ComTestList m_comTests;
    VehicleTestList m_vehicleTests;
    CSpecificationGrid m_grid;
    ui::CPPToolTip m_toolTip;
};

}  // namespace tqres
