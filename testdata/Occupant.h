// What the occupant tables of the vehicle and biomechanics tests have in common. Base of the
// vehicle occupant and of the biological and dummy occupants.
#pragma once

#include <memory>

#include "testdata/RecordFields.h"
#include "testdata/values/TestNumber.h"

namespace tq {

class CDatabase;
class CSecurity;

// X(CODE, Stem, KIND, COL, default, meaning): see testdata/RecordFields.h.
#define TQ_OCCUPANT_FIELDS(X)                                           \
    X(VEHNO, Vehno, INT, COL, 1, "Test Vehicle Identification Number")  \
    X(OCCLOC, Occloc, TEXT, COL, "", "Occupant Location")               \
    X(OCCLOCD, Occlocd, TEXT, COL, "", "Occupant Location Description") \
    X(OCCSEX, Occsex, TEXT, COL, "", "Occupant Sex")                    \
    X(OCCSEXD, Occsexd, TEXT, COL, "", "Occupant Sex Description")      \
    X(SEPOSN, Seposn, TEXT, COL, "", "Seat Position")                   \
    X(SEPOSND, Seposnd, TEXT, COL, "", "Seat Position Description")     \
    X(OCCCOM, Occcom, TEXT, COL, "", "Occupant Commentary")

class COccupant : public CTestNumber {
public:
    COccupant();
    ~COccupant() override;

    // SECURITY: exactly "PUBLIC" is public, any other text private.
    void SetSecurity(const std::string& text);

    std::shared_ptr<CDatabase> GetDatabase() const { return m_database; }
    std::shared_ptr<CSecurity> GetSecurity() const { return m_security; }

    TQ_OCCUPANT_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<COccupant>& Fields();

private:
    std::shared_ptr<CDatabase> m_database;
    std::shared_ptr<CSecurity> m_security;
    TQ_OCCUPANT_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq
