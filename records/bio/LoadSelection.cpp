#include "records/bio/LoadSelection.h"

#include "records/ListText.h"
#include "records/bio/Selection.h"

namespace tq::bio {

namespace {

// 16 "|"; the first field is "TRUE" for a biological occupant, anything else for a dummy.
const CRowFormat<CSelection>& Format() {
    static const CRowFormat<CSelection> format(
        RowLayout{
            .pipeText = "",  // lines of another layout are skipped, not reported
            .fields = 17,
            .cells = {{"BIOLOGICAL", 1}, {"TSTNO", 2}, {"TSTPRF", 3}, {"TSTPRFD", 4}, {"TSTREF", 5}, {"IMPANG", 6},
                      {"CLSSPD", 7}, {"OCCTYP", 8}, {"OCCTYPD", 9}, {"TSTCFN", 10}, {"TSTCFND", 11}, {"OCCSEX", 12},
                      {"OCCSEXD", 13}, {"OCCAGE", 14}, {"OCCWT", 15}, {"DUMSIZ", 16}, {"DUMSIZD", 17}},
        },
        ListConversions());
    return format;
}

}  // namespace

CLoadSelection::CLoadSelection() = default;

CLoadSelection::~CLoadSelection() = default;

void CLoadSelection::Load() { LoadListRows(m_text, Format(), m_selections); }

}  // namespace tq::bio
