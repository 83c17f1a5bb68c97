/*
 * Reads the list of vehicle tests from text into selection rows, one fixed row layout serving each
 * load.
 */
#include "records/veh/LoadSelection.h"

#include "records/ListText.h"
#include "records/veh/Selection.h"

namespace tq::veh {

namespace {

// 16 "|", or 15 without CURBWT.
const CRowFormat<CSelection>& Format() {
    // The 17 cells are TSTNO, which the record keeps as its test number, plus the 16 codes of
    // TQ_VEH_SELECTION_FIELDS; a code renamed there must be renamed here.
    static const CRowFormat<CSelection> format(
        RowLayout{
            .pipeText = "",  // lines of another layout are skipped, not reported
            .fields = 17,
            .cells = {{"TSTNO", 1}, {"TSTTYP", 2}, {"TSTTYPD", 3}, {"IMPANG", 4}, {"TSTCFN", 5}, {"CLSSPD", 6},
                      {"VEHNO", 7}, {"YEAR", 8}, {"MAKED", 9}, {"MODELD", 10}, {"BODY", 11}, {"VIN", 12},
                      {"VEHTWT", 13}, {"CURBWT", 14}, {"VEHLEN", 15}, {"VEHWID", 16}, {"WHLBAS", 17}},
            .optional = "CURBWT",
        },
        ListConversions());
    return format;
}

}  // namespace

CLoadSelection::CLoadSelection() = default;

CLoadSelection::~CLoadSelection() = default;

void CLoadSelection::Load() { LoadListRows(m_text, Format(), m_selections); }

}  // namespace tq::veh
