// What File Open asks of a user in the benchmarks: a local test folder (loaded by the file agent as
// the entry dialog does on OK) and the MHD parameter file, with the document's dialogs answered
// without a window.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "agents/DataAgentFile.h"
#include "app/TorvelDoc.h"
#include "records/VehicleTest.h"
#include "signal/File.h"

namespace benchsupport {

// The local folder, its channels read from signal files of the given kind (tq::FK_UDS, ...).
class LocalTestSelection : public DocumentDataSelection {
public:
    LocalTestSelection(std::string folder, int signalKind) : m_folder(std::move(folder)), m_signalKind(signalKind) {}
    void SetDatabaseKinds(int) override {}
    bool Run() override {
        m_agent = std::make_shared<tq::CDataAgentFile>();
        return m_agent->SetTestFile(m_folder, tq::FK_EV5) && m_agent->SetSignalFile(m_folder, m_signalKind) &&
               m_agent->LoadTest(tq::VEHDB);
    }
    int GetDatabaseKind() const override { return 256; }
    int GetSourceSelection() const override { return kSourceFiles; }
    std::shared_ptr<tq::CDataAgent> GetAgent() const override { return m_agent; }
    std::shared_ptr<tq::CVehicleTest> GetVehicleTest() const override { return m_agent->GetVehicleTest(); }
    std::shared_ptr<tq::CBioTest> GetBioTest() const override { return nullptr; }

private:
    std::string m_folder;
    int m_signalKind;
    std::shared_ptr<tq::CDataAgentFile> m_agent;
};

// The parameter dialog answered with `sensors`; messages counted, nothing shown.
class QuietDialogs : public DocumentDialogs {
public:
    MhdList sensors;
    int messages = 0;
    bool RunParameterDialog(MhdList& parameters) override {
        parameters = sensors;
        return true;
    }
    void ShowMessages(const std::vector<std::string>&) override {}
    void ShowTestSpecification(const std::shared_ptr<tq::CDataAgent>&, const std::shared_ptr<tq::CVehicleTest>&,
                               const std::shared_ptr<tq::CBioTest>&) override {}
    void ShowUdsSpecification(const std::vector<std::shared_ptr<tq::CNSignal>>&) override {}
    void ShowError(const std::string&) override { ++messages; }
    void ShowMessage(const std::string&, int) override { ++messages; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};

}  // namespace benchsupport
