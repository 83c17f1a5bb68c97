/*
 * Maps a first letter or a kind bit to one of three fixed rows and copies that row into the
 * object. The constructor and SetKind both go through SetByName, so the names, index and kind
 * change together and describe the same database.
 */
#include "records/values/Database.h"

#include <stdexcept>

namespace tq {

namespace {

struct DatabaseRow {
    const char* name;
    const char* longName;
    const char* letter;
    const char* shortName;
    int index;
    int kind;
};

constexpr DatabaseRow kVehicle{"vehdb", "Vehicle Database", "v", "veh", 1, VEHDB};
constexpr DatabaseRow kBiomechanics{"biodb", "Biomechanics Database", "b", "bio", 2, BIODB};
constexpr DatabaseRow kComponent{"comdb", "Component Database", "c", "com", 3, COMDB};

}  // namespace

CDatabase::CDatabase() { SetByName("v"); }

void CDatabase::SetByName(const std::string& text) {
    if (text.empty()) throw std::invalid_argument("Database value is empty.");
    // The row is chosen before any field is written, so a throw from the switch leaves the object
    // unchanged. Only the first letter counts: "van" selects vehicle.
    const DatabaseRow* row = nullptr;
    switch (text[0]) {
        case 'B':
        case 'b': row = &kBiomechanics; break;
        case 'C':
        case 'c': row = &kComponent; break;
        case 'V':
        case 'v': row = &kVehicle; break;
        default: throw std::invalid_argument("Value: " + text + " is not a valid database.");
    }
    m_name = row->name;
    m_longName = row->longName;
    m_letter = row->letter;
    m_shortName = row->shortName;
    m_index = row->index;
    m_kind = row->kind;
}

void CDatabase::SetKind(int kind) {
    switch (kind) {
        case BIODB: SetByName("b"); break;
        case COMDB: SetByName("c"); break;
        case VEHDB: SetByName("v"); break;
        // A combined set such as 260 equals no single case and ends here too.
        default: break;
    }
}

}  // namespace tq
