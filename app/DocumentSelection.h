// The document's data selection over the real dialog: File Open runs tqres::CDataSelection, which
// keeps the agent, the database and the test lists between File Opens.
#pragma once

#include "app/TorvelDoc.h"
#include "entry/DataSelection.h"

class CDocumentDataSelection : public DocumentDataSelection {
public:
    // `sources` makes the entry-source dialog the data selection runs when it needs an agent.
    explicit CDocumentDataSelection(tqres::SourceSelectionFactory sources = {});
    ~CDocumentDataSelection() override;

    void SetDatabaseKinds(int kinds) override { m_dialog.SetAllowedKinds(kinds); }
    bool Run() override;
    int GetDatabaseKind() const override;
    int GetSourceSelection() const override { return m_dialog.GetSelection(); }
    std::shared_ptr<tq::CDataAgent> GetAgent() const override { return m_dialog.GetDataAgent(); }
    std::shared_ptr<tq::CVehicleTest> GetVehicleTest() const override;
    std::shared_ptr<tq::CBioTest> GetBioTest() const override;

    tqres::CDataSelection& Dialog() { return m_dialog; }

private:
    tqres::CDataSelection m_dialog;
};
