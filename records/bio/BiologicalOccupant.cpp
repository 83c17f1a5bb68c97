/*
 * Extends the shared occupant record for biomechanics tests. Its table joins the base fields with
 * its own and then gives the shared ones their column codes for this record, once, on first use.
 */
#include "records/bio/BiologicalOccupant.h"
#include "signal/FieldMacros.h"

namespace tq::bio {

// The base constructor takes no kind, so the database is switched here.
CBiologicalOccupant::CBiologicalOccupant() { GetDatabase()->SetKind(BIODB); }

CBiologicalOccupant::~CBiologicalOccupant() = default;

const FieldTable<CBiologicalOccupant>& CBiologicalOccupant::Fields() {
    static const auto table = [] {
        auto t = JoinFields(tq::COccupant::Fields(),
                            TQ_FIELD_ROWS(CBiologicalOccupant, TQ_BIO_BIOLOGICAL_OCCUPANT_FIELDS));
        // Fields are matched by stem, which stays unchanged: GetOccloc still serves the column now
        // called BOCCLOC.
        RenameField(t, "Occloc", "BOCCLOC", "Biological Occupant Location");
        RenameField(t, "Occlocd", "BOCCLOCD", "Biological Occupant Location Description");
        RenameField(t, "Occsex", "BOCCSEX", "Biological Occupant Sex");
        RenameField(t, "Occsexd", "BOCCSEXD", "Biological Occupant Sex Description");
        RenameField(t, "Seposn", "BSEPOSN", "Biological Seat Position");
        RenameField(t, "Seposnd", "BSEPOSND", "Biological Seat Position Description");
        RenameField(t, "Occcom", "BOCCOM", "Occupant Commentary");
        // The code stays the same; the false marks the field as held by no column.
        RenameField(t, "Vehno", "VEHNO", "Test Vehicle Identification Number", false);
        return t;
    }();
    return table;
}

}  // namespace tq::bio

#include "signal/FieldMacrosEnd.h"
