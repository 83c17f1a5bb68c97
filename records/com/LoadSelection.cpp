/*
 * Turns the pipe-separated text of the test list into selection records, using one row layout that
 * is built at first use and then shared by later loads.
 */
#include "records/com/LoadSelection.h"

#include "records/ListText.h"
#include "records/com/Selection.h"

namespace tq::com {

namespace {

// 5 "|".
const CRowFormat<CSelection>& Format() {
    // Positions count from 1, so with 6 fields TSTNO comes first and TSTREF last.
    static const CRowFormat<CSelection> format(
        RowLayout{
            .pipeText = "",  // lines of another layout are skipped, not reported
            .fields = 6,
            .cells = {{"TSTNO", 1}, {"TSTPRF", 2}, {"TSTPRFD", 3}, {"TSTTYP", 4}, {"TSTTYPD", 5}, {"TSTREF", 6}},
        },
        ListConversions());
    return format;
}

}  // namespace

CLoadSelection::CLoadSelection() = default;

CLoadSelection::~CLoadSelection() = default;

void CLoadSelection::Load() { LoadListRows(m_text, Format(), m_selections); }

}  // namespace tq::com
