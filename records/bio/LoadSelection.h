// Turns the web service's list of biomechanics tests into selection rows.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tq::bio {

class CSelection;

class CLoadSelection {
public:
    using SelectionList = std::vector<std::shared_ptr<CSelection>>;

    // Empty text, empty list.
    CLoadSelection();
    virtual ~CLoadSelection();

    // Appends one row per line of the text that has the row layout. A TSTNO outside 1..99999
    // (an empty or non-numeric one is 0) throws the test number's std::out_of_range; the rows
    // before that line stay.
    void Load();

    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    const SelectionList& GetSelections() const { return m_selections; }
    void SetSelections(const SelectionList& list) { m_selections = list; }

private:
    std::string m_text;
    SelectionList m_selections;
};

}  // namespace tq::bio
