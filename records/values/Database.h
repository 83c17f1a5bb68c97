// Which of the three crash-test databases (vehicle, biomechanics, component) something belongs to.
#pragma once

#include <string>

namespace tq {

// Bit values: callers combine them into sets (BIODB | VEHDB == 260) and test a kind with '&'.
enum DatabaseKind {
    BIODB = 4,
    COMDB = 16,
    VEHDB = 256,
};

// The names under which the three kinds of test are offered to users.
inline constexpr const char* kVehicleText = "Vehicle";
inline constexpr const char* kBiomechanicsText = "Biomechanics";
inline constexpr const char* kComponentText = "Component";

class CDatabase {
public:
    // The vehicle database.
    CDatabase();
    virtual ~CDatabase() = default;

    // Selects the database by the first character of the text (b/B, c/C, v/V) and sets all
    // fields. Throws std::invalid_argument for an empty text or another first character and then
    // keeps the former database.
    void SetByName(const std::string& text);
    // 4, 16 and 256 select biomechanics, component and vehicle; any other kind changes nothing.
    void SetKind(int kind);

    // "vehdb", "biodb", "comdb": the schema and the database value of web requests.
    const std::string& GetName() const { return m_name; }
    // "Vehicle Database", "Biomechanics Database", "Component Database".
    const std::string& GetLongName() const { return m_longName; }
    // "v", "b", "c".
    const std::string& GetLetter() const { return m_letter; }
    // "veh", "bio", "com".
    const std::string& GetShortName() const { return m_shortName; }
    // 1 vehicle, 2 biomechanics, 3 component.
    int GetIndex() const { return m_index; }
    // A DatabaseKind value.
    int GetKind() const { return m_kind; }

private:
    std::string m_name;
    std::string m_longName;
    std::string m_letter;
    std::string m_shortName;
    int m_index = 0;
    int m_kind = 0;
};

}  // namespace tq
