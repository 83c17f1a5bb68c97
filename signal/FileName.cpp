/*
 * Builds a 17-character file name by overwriting fixed positions of a template, so a part that was
 * never set still shows its placeholder. Each setter turns one property into a letter or padded
 * digits and writes only its own positions, which lets callers use the setters in any order and
 * repeat them. Letters for units and status come from lookup tables, those for filter frequencies
 * from exact comparisons. Input that cannot be turned into a code puts the placeholder back
 * instead of raising an error.
 */
#include "signal/FileName.h"

#include <exception>
#include <vector>

#include "signal/CurveNumber.h"
#include "records/values/Database.h"
#include "records/values/TestNumber.h"

namespace tq {

namespace {

// The position constants below index into this text, so the two must change together. Positions 6
// and 13 to 16 (the underscore and ".uds") have no setter and stay as written here.
constexpr const char* kTemplate = "_00000_000___.uds";
constexpr std::size_t kDatabasePos = 0;
constexpr std::size_t kTestPos = 1;
constexpr std::size_t kCurvePos = 7;
constexpr std::size_t kDimensionPos = 10;
constexpr std::size_t kStatusPos = 11;
constexpr std::size_t kFilterPos = 12;

// Independent of the locale; bytes outside a to z, including those of UTF-8 text, pass unchanged.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string ToUpperAscii(std::string text) {
    for (char& c : text) c = UpperAscii(c);
    return text;
}

// One code letter with all spellings that map to it.
struct LetterRow {
    char letter;
    std::vector<std::string> keys;
};

// Upper-cases the keys of every row once.
std::vector<LetterRow> UpperKeys(std::vector<LetterRow> rows) {
    for (auto& row : rows)
        for (auto& key : row.keys) key = ToUpperAscii(key);
    return rows;
}

// Status keys, first row first.
const std::vector<LetterRow>& StatusRows() {
    // Built on the first call and shared by all later ones; the language makes this initialization
    // happen once even with several threads.
    static const std::vector<LetterRow> rows = UpperKeys({
    {'a', {"AM", "AS MEASURED"}},
    {'c', {"CM", "COMPUTED"}},
    {'d', {"DFT"}},
    {'f', {"CF", "SF", "CHANNEL FAILED", "FILTERED", "SYSTEM FAILED"}},
    {'l', {"ALIGEND"}},
    {'m', {"MN", "MODIFIED", "MEANINGLESS"}},
    {'n', {"NO", "NO DATA"}},
    {'q', {"QD", "QUESTIONABLE DATA"}},
    {'s', {"SC", "SCALED", "SUBSAMPLED", "SCALING FACTOR"}},
    {'t', {"TRUNCATED"}},
    });
    return rows;
}

// Units keys (codes and spelled-out units or quantities), first row first.
const std::vector<LetterRow>& DimensionRows() {
    // Keys may be typed in mixed case, as "Normalized to MAX" is, because UpperKeys brings them to
    // the form LetterOf compares with.
    static const std::vector<LetterRow> rows = UpperKeys({
    {'a', {"AMP", "G'S", "RP2", "DP2", "MS2", "AMPERES", "AMPERAGE", "ACCELERATION", "ANGULAR ACCELERATION"}},
    {'c',
     {"RMM", "RPC", "RPM", "RPI", "CURVATURE", "RECIPROCAL MM", "RECIPROCAL CMS", "RECIPROCAL MET",
      "RECIPROCAL INS"}},
    {'d', {"MM",           "CMS",           "MET",          "INS",         "RAD",
           "DEG",          "NON",           "FET",          "BLN",         "NOM",
           "METERS",       "INCHES",        "RADIANS",      "DEGREES",     "MILLIMETERS",
           "CENTIMETERS",  "DIMENSIONLESS", "DISPLACEMENT", "BOOLEAN",     "FEET",
           "ANGULAR DISPLACEMENT", "Normalized to MAX"}},
    {'e', {"ENERGY"}},
    {'f', {"NWT", "NWF", "LBS", "KLB", "FORCE", "NEWTONS", "POUNDS", "KILOPOUNDS"}},
    {'g', {"KPG", "PIG", "KILOPASCALS GA", "POUNDS/IN**2 GA", "GAUGE PRESSURE"}},
    {'i', {"NSC", "PSC", "NEWTON-SECONDS", "POUND-SECONDS", "IMPULSE", "ANGULAR IMPULSE"}},
    {'n', {"DEC", "NOISE", "DECIBELS"}},
    {'o', {"OTH", "OTHER"}},
    {'p', {"KPA", "PIA", "PSI", "PRESSURE", "ABSOLUTE PRESSURE", "KILOPASCALS AB", "POUNDS/IN**2 AB"}},
    {'s', {"MPM", "MPI", "PST", "MICROMET/MET", "MICROIN/IN", "PERCENT STRAIN", "STRAIN", "STATIC FORCE"}},
    {'t',
     {"NWM", "SEC", "CEN", "LBF", "NEWTON-METERS", "POUND-FEET", "SECONDS", "DEGREES CELSIUS", "TEMPERATURE",
      "TIME", "MOMENT", "TORQUE"}},
    {'v', {"KPH", "MPH", "RPS", "DPS", "VOL", "MPS", "KILOMETERS/HOUR", "MILES/HOUR", "RADIANS/SEC",
           "DEGREES/SEC", "METERS/SEC", "VOLTS", "VELOCITY", "VOLTAGE", "ANGULAR VELOCITY"}},
    });
    return rows;
}

// The letter of the first row holding the upper-cased text; '_' for an empty text or one in no row.
char LetterOf(const std::string& text, const std::vector<LetterRow>& rows) {
    if (text.empty()) return '_';
    // The match is on the whole text, with no trimming or prefixes: "g's" becomes "G'S" and gives
    // 'a' from the units table, while "MM " with a trailing blank gives '_'.
    const std::string upper = ToUpperAscii(text);
    for (const auto& row : rows)
        for (const auto& key : row.keys)
            if (upper == key) return row.letter;
    return '_';
}

}  // namespace

CFileName::CFileName()
    : m_testNumber(std::make_unique<CTestNumber>()),
      m_curveNumber(std::make_unique<CCurveNumber>()),
      m_database(std::make_unique<CDatabase>()),
      m_name(kTemplate) {}

// The three helper pointers stay null in a copy. That holds because each setter using one creates
// a new object before touching it.
CFileName::CFileName(const CFileName& other) : m_name(other.m_name) {}

CFileName& CFileName::operator=(const CFileName& other) {
    // Without this test, assigning an object to itself would discard its helper objects.
    if (this != &other) {
        m_testNumber.reset();
        m_curveNumber.reset();
        m_database.reset();
        m_name = other.m_name;
    }
    return *this;
}

// Defined here and not in the header, where the helper classes are only declared: unique_ptr needs
// their full definitions to delete them.
CFileName::~CFileName() = default;

void CFileName::SetDatabaseCode(const std::string& databaseName) {
    char letter = '_';
    try {
        // A new object for each call, so nothing from an earlier name can carry over.
        m_database = std::make_unique<CDatabase>();
        m_database->SetByName(databaseName);
        // An empty letter text must not be indexed for its first character; '_' then stands.
        if (!m_database->GetLetter().empty()) letter = m_database->GetLetter()[0];
    } catch (const std::exception&) {
        letter = '_';
    }
    // Written on failure too, so a bad name also erases a letter set earlier.
    m_name[kDatabasePos] = letter;
}

void CFileName::SetTestNumber(int testNumber) {
    std::string digits = "00000";
    try {
        m_testNumber = std::make_unique<CTestNumber>();
        m_testNumber->Set(testNumber);
        digits = m_testNumber->GetPaddedText();
    } catch (const std::exception&) {
        digits = "00000";
    }
    // The text must be exactly 5 characters long, or everything behind it would shift away from
    // its position constant. With "00123" the template becomes "_00123_000___.uds".
    m_name.replace(kTestPos, 5, digits);
}

void CFileName::SetCurveNumber(int curveNumber) {
    std::string digits = "000";
    try {
        m_curveNumber = std::make_unique<CCurveNumber>();
        m_curveNumber->SetNumber(curveNumber);
        digits = m_curveNumber->GetPaddedText();
    } catch (const std::exception&) {
        digits = "000";
    }
    // The same rule as for the test number, here with 3 characters: "045" fills positions 7 to 9.
    m_name.replace(kCurvePos, 3, digits);
}

void CFileName::SetDimensionCode(const std::string& units) { m_name[kDimensionPos] = LetterOf(units, DimensionRows()); }

void CFileName::SetStatusCode(const std::string& status) { m_name[kStatusPos] = LetterOf(status, StatusRows()); }

void CFileName::SetFilterClassCode(double frequency) {
    // Stays '_' for a frequency that equals none of the values below, such as 60.5 or NaN. Zero
    // has a code of its own, '0', and is not treated as missing.
    char letter = '_';
    if (frequency == 0.0)
        letter = '0';
    else if (frequency == 15.0)
        letter = 'a';
    else if (frequency == 30.0)
        letter = 'b';
    else if (frequency == 60.0)
        letter = 'c';
    else if (frequency == 100.0)
        letter = 'd';
    else if (frequency == 300.0)
        letter = 'e';
    else if (frequency == 500.0)
        letter = 'f';
    else if (frequency == 1000.0)
        letter = 'g';
    m_name[kFilterPos] = letter;
}

}  // namespace tq
