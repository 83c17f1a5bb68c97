// The entry dialog's part of a data selection, answered at once without a dialog: OK with the
// given source and an agent that is already connected or logged on.
#pragma once

#include <memory>
#include <utility>

#include "entry/DataSelection.h"
#include "platform/ui/Types.h"

namespace testsupport {

class AnsweredEntry : public tqres::SourceSelectionRun {
public:
    AnsweredEntry(std::shared_ptr<tq::CDataAgent> agent, int selection)
        : m_agent(std::move(agent)), m_selection(selection) {}
    void SetDatabase(std::shared_ptr<tq::CDatabase> database) override { m_database = std::move(database); }
    void SetAllowedKinds(int kinds) override { m_kinds = kinds; }
    void SetSelection(int) override {}
    void SetDirectory(std::shared_ptr<tq::CDirectory>) override {}
    int DoModal() override { return ui::IDOK; }
    std::shared_ptr<tq::CDataAgent> GetDataAgent() const override { return m_agent; }
    std::shared_ptr<tq::CDatabase> GetDatabase() const override { return m_database; }
    int GetAllowedKinds() const override { return m_kinds; }
    int GetSelection() const override { return m_selection; }
    std::shared_ptr<tq::CDirectory> GetDirectory() const override { return nullptr; }

private:
    std::shared_ptr<tq::CDataAgent> m_agent;
    std::shared_ptr<tq::CDatabase> m_database;
    int m_kinds = 0;
    int m_selection;
};

}  // namespace testsupport
