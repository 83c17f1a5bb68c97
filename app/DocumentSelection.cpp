/*
 * Runs the selection dialog and answers questions about its outcome from the dialog member itself,
 * so results stay readable after Run returns.
 */
#include "app/DocumentSelection.h"

#include "agents/DataAgent.h"
#include "platform/ui/Types.h"
#include "records/values/Database.h"

CDocumentDataSelection::CDocumentDataSelection(tqres::SourceSelectionFactory sources)
    : m_dialog(std::move(sources)) {}

CDocumentDataSelection::~CDocumentDataSelection() = default;

bool CDocumentDataSelection::Run() { return m_dialog.DoModal() == ui::IDOK; }

// Kind 0 stands for no database chosen.
int CDocumentDataSelection::GetDatabaseKind() const {
    auto database = m_dialog.GetDatabase();
    return database ? database->GetKind() : 0;
}

// Null either when there is no agent or when the agent has no vehicle test.
std::shared_ptr<tq::CVehicleTest> CDocumentDataSelection::GetVehicleTest() const {
    auto agent = m_dialog.GetDataAgent();
    return agent ? agent->GetVehicleTest() : nullptr;
}

std::shared_ptr<tq::CBioTest> CDocumentDataSelection::GetBioTest() const {
    auto agent = m_dialog.GetDataAgent();
    return agent ? agent->GetBioTest() : nullptr;
}
