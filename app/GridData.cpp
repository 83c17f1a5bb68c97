/*
 * Sorts channel rows by exact, case-sensitive matches on their sensor type and data status texts.
 */
#include "app/GridData.h"

bool IsComputedDastat(const std::string& dastat) {
    return dastat == "CM" || dastat == "COMPUTED";
}

bool IsAngularVelocitySentyp(const std::string& sentyp) {
    return sentyp == "AV" || sentyp == "ANGULAR VELOCITY TRANSDUCER";
}

grid_data::grid_data() : Signal(std::make_shared<tq::CNSignal>()) {}

grid_data::~grid_data() = default;

void grid_data::Classify(bool filterData) {
    // An angular-velocity row loses any earlier Status, even kRowComputedByProcess, and is shown
    // whatever filterData says.
    if (IsAngularVelocitySentyp(GetSentyp())) {
        m_Status = IsComputedDastat(GetDastat()) ? kRowComputedInSource : kRowToProcess;
        m_RowState = kRowShown;
        return;
    }
    m_RowState = filterData ? kRowHidden : kRowShown;
}
