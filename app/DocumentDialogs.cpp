/*
 * Runs the dialogs as local modal objects: each is built with a null parent, given its data, shown
 * with DoModal and destroyed on return. Only the parameter dialog hands data back, through the
 * caller's list. Single texts go to message boxes after passing through ui::FromData. The stack of
 * wait cursors is the one state kept between calls.
 */
#include "app/DocumentDialogs.h"

#include "app/ParameterDlg.h"
#include "app/Specification.h"
#include "entry/ErrorDialog.h"
#include "platform/ui/Services.h"
#include "platform/ui/Text.h"
#include "reports/UDSDialog.h"

CTorvelDocDialogs::CTorvelDocDialogs() = default;

// Defined here because the header only forward-declares ui::CWaitCursor, and destroying the
// unique_ptr elements needs the complete type.
CTorvelDocDialogs::~CTorvelDocDialogs() = default;

bool CTorvelDocDialogs::RunParameterDialog(MhdList& parameters) {
    CParameterDlg dialog(nullptr);
    // Leaving the dialog other than with OK keeps the caller's list as it was.
    if (dialog.DoModal() != ui::IDOK) return false;
    parameters = dialog.GetParameters();
    return true;
}

void CTorvelDocDialogs::ShowMessages(const std::vector<std::string>& messages) {
    tqres::CErrorDialog dialog(nullptr);
    dialog.SetMessages(messages);
    dialog.DoModal();
}

void CTorvelDocDialogs::ShowTestSpecification(const std::shared_ptr<tq::CDataAgent>& agent,
                                              const std::shared_ptr<tq::CVehicleTest>& vehicleTest,
                                              const std::shared_ptr<tq::CBioTest>& bioTest) {
    tqres::CSpecification dialog(nullptr);
    dialog.SetDataAgent(agent);
    if (bioTest)
        dialog.SetBioTest(bioTest);
    else
        dialog.SetVehicleTest(vehicleTest);
    dialog.DoModal();
}

void CTorvelDocDialogs::ShowUdsSpecification(const std::vector<std::shared_ptr<tq::CNSignal>>& channels) {
    tqres::CUDSDialog dialog(nullptr);
    dialog.SetSignals(channels);
    dialog.DoModal();
}

void CTorvelDocDialogs::ShowError(const std::string& text) {
    ui::AfxMessageBox(ui::FromData(text), ui::MB_OK | ui::MB_ICONERROR);
}

void CTorvelDocDialogs::ShowMessage(const std::string& text, int icon) {
    ui::UINT type = ui::MB_OK;
    switch (icon) {
    case kIconInformation: type |= ui::MB_ICONINFORMATION; break;
    case kIconExclamation: type |= ui::MB_ICONEXCLAMATION; break;
    case kIconError: type |= ui::MB_ICONERROR; break;
    default: break;
    }
    ui::AfxMessageBox(ui::FromData(text), type);
}

void CTorvelDocDialogs::BeginWaitCursor() { m_waits.push_back(std::make_unique<ui::CWaitCursor>()); }

// Calls nest: after two begins, one end still leaves one cursor object alive. An end without a
// begin is ignored, since pop_back on an empty vector is undefined.
void CTorvelDocDialogs::EndWaitCursor() {
    if (!m_waits.empty()) m_waits.pop_back();
}
