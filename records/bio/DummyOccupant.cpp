/*
 * Extends the general occupant with dummy measurements. Fields() joins both sets of columns and
 * then gives the inherited ones their dummy codes.
 */
#include "records/bio/DummyOccupant.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

// The base constructor has already run, so its database object exists and only the kind has to be
// changed.
CDummyOccupant::CDummyOccupant() { GetDatabase()->SetKind(BIODB); }

CDummyOccupant::~CDummyOccupant() = default;

const FieldTable<CDummyOccupant>& CDummyOccupant::Fields() {
    static const auto table = [] {
        auto t = JoinFields(tq::COccupant::Fields(), TQ_FIELD_ROWS(CDummyOccupant, TQ_BIO_DUMMY_OCCUPANT_FIELDS));
        // Rows are found by stem, not by code: "Occloc" gets the code DOCCLOC. The renames work on
        // the local table t before it becomes the static one.
        RenameField(t, "Occloc", "DOCCLOC", "Dummy Occupant Location");
        RenameField(t, "Occlocd", "DOCCLOCD", "Dummy Occupant Location Description");
        RenameField(t, "Occsex", "DOCCSEX", "Dummy Occupant Sex");
        RenameField(t, "Occsexd", "DOCCSEXD", "Dummy Occupant Sex Description");
        RenameField(t, "Seposn", "DSEPOSN", "Dummy Seat Position");
        RenameField(t, "Seposnd", "DSEPOSND", "Dummy Seat Position Description");
        RenameField(t, "Occcom", "DOCCOM", "Occupant Commentary");
        RenameField(t, "Vehno", "VEHNO", "Test Vehicle Identification Number", false);
        return t;
    }();
    return table;
}

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
