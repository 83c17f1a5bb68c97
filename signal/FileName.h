// The 17-character name of a curve's UDS-1992 file in the signal-file store:
// database letter, 5-digit test number, "_", 3-digit curve number, dimension, status and filter
// letters, ".uds" (v00123_045aag.uds). Parts not set, or set to bad values, show as placeholders.
#pragma once

#include <memory>
#include <string>

namespace tq {

class CTestNumber;
class CCurveNumber;
class CDatabase;

class CFileName {
public:
    // The name "_00000_000___.uds".
    CFileName();
    // A copy takes the name only.
    CFileName(const CFileName& other);
    CFileName& operator=(const CFileName& other);
    virtual ~CFileName();

    // Position 0: the letter of the database the text names ("vehdb" -> 'v'); '_' when it names none.
    void SetDatabaseCode(const std::string& databaseName);
    // Positions 1 to 5: the 5-digit test number; "00000" outside 1..99999.
    void SetTestNumber(int testNumber);
    // Positions 7 to 9: the 3-digit curve number; "000" outside 1..999.
    void SetCurveNumber(int curveNumber);
    // Position 10: the letter of the quantity the units text (code or spelled out) stands for.
    void SetDimensionCode(const std::string& units);
    // Position 11: the letter of the data status.
    void SetStatusCode(const std::string& status);
    // Position 12: the letter of the filter cutoff frequency (exact values only).
    void SetFilterClassCode(double frequency);

    const std::string& GetUDSFileName() const { return m_name; }

private:
    std::unique_ptr<CTestNumber> m_testNumber;
    std::unique_ptr<CCurveNumber> m_curveNumber;
    std::unique_ptr<CDatabase> m_database;
    std::string m_name;
};

}  // namespace tq
