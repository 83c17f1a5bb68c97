// The document's dialogs over the program's windows: the MHD parameter dialog, the
// error-and-warning list, the Test Specification and UDS File Specification dialogs, message boxes
// and the wait cursor.
#pragma once

#include <memory>

#include "app/TorvelDoc.h"

namespace ui {
class CWaitCursor;
}

class CTorvelDocDialogs : public DocumentDialogs {
public:
    CTorvelDocDialogs();
    ~CTorvelDocDialogs() override;

    bool RunParameterDialog(MhdList& parameters) override;
    void ShowMessages(const std::vector<std::string>& messages) override;
    // The Test Specification dialog, without a parent window, for the biomechanics test when one
    // is given, else for the vehicle test.
    void ShowTestSpecification(const std::shared_ptr<tq::CDataAgent>& agent,
                               const std::shared_ptr<tq::CVehicleTest>& vehicleTest,
                               const std::shared_ptr<tq::CBioTest>& bioTest) override;
    void ShowUdsSpecification(const std::vector<std::shared_ptr<tq::CNSignal>>& channels) override;
    void ShowError(const std::string& text) override;
    void ShowMessage(const std::string& text, int icon) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

private:
    std::vector<std::unique_ptr<ui::CWaitCursor>> m_waits;
};
