// The data selection of a local folder holding one vehicle test in EV5 files, answered at once
// without a dialog: what the document's File Open gets when the user picks such a folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "agents/DataAgentFile.h"
#include "app/TorvelDoc.h"
#include "records/VehicleTest.h"
#include "signal/File.h"

namespace testsupport {

class LocalSelection : public DocumentDataSelection {
public:
    std::shared_ptr<tq::CDataAgentFile> agent;
    std::shared_ptr<tq::CVehicleTest> test;
    void SetDatabaseKinds(int) override {}
    bool Run() override { return true; }
    int GetDatabaseKind() const override { return 256; }
    int GetSourceSelection() const override { return kSourceFiles; }
    std::shared_ptr<tq::CDataAgent> GetAgent() const override { return agent; }
    std::shared_ptr<tq::CVehicleTest> GetVehicleTest() const override { return test; }
    std::shared_ptr<tq::CBioTest> GetBioTest() const override { return nullptr; }
};

// The selection of the vehicle test in `folder`, already loaded by its file agent; null, with the
// agent's error recorded as a test failure, when it cannot be loaded.
inline std::unique_ptr<LocalSelection> SelectLocalTest(const std::string& folder) {
    auto selection = std::make_unique<LocalSelection>();
    selection->agent = std::make_shared<tq::CDataAgentFile>();
    if (!selection->agent->SetTestFile(folder, tq::FK_EV5) || !selection->agent->SetSignalFile(folder, tq::FK_EV5) ||
        !selection->agent->LoadTest(tq::VEHDB)) {
        ADD_FAILURE() << "the test in " << folder << " cannot be loaded: " << selection->agent->GetErrorText();
        return nullptr;
    }
    selection->test = selection->agent->GetVehicleTest();
    return selection;
}

}  // namespace testsupport
