/*
 * Builds the folder paths of a test from three pieces of state: the root with its separators, the
 * database and the test number. The setters replace these pieces, and the five path getters go
 * through Build, which assembles the path anew in m_path. SetMode has to come before SetRoot,
 * since SetRoot reads the mode and SetMode puts the default root back. A getter returns a
 * reference to m_path itself, so the next getter, SetMode or SetRoot call changes the text the
 * caller sees.
 */
#include "agents/Directory.h"

#include <stdexcept>

#include "records/values/Database.h"
#include "records/values/TestNumber.h"

namespace tq {

namespace {
const std::string kArrayRoot = "/array/data";
const std::string kDriveRoot = "Q:\\";
const std::string kSlash = "/";
const std::string kBackslash = "\\";
}  // namespace

CDirectory::CDirectory()
    : m_database(std::make_shared<CDatabase>()),
      m_testNumber(std::make_shared<CTestNumber>()),
      m_separator("\\"),
      m_trailingSeparator("\\"),
      m_root(kDriveRoot),
      m_path(m_root) {}

CDirectory::~CDirectory() = default;

void CDirectory::SetMode(int mode) {
    m_mode = mode;
    if (mode == 2) {
        m_separator = kSlash;
        m_trailingSeparator.clear();
        m_root = kArrayRoot;
    } else {
        m_separator = kBackslash;
        m_trailingSeparator = kBackslash;
        m_root = kDriveRoot;
    }
    m_path = m_root;
}

void CDirectory::SetRoot(const std::string& path) {
    if (path.empty()) throw std::logic_error("Path is empty");
    if (m_mode == 2) {
        m_separator = kSlash;
        m_trailingSeparator.clear();
        m_root = kArrayRoot;
    } else {
        // Just the first character counts: "d:\data" gives the root "d:\", with the letter's case
        // kept.
        const char letter = path[0];
        if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
            m_separator.clear();
            m_trailingSeparator.clear();
            m_root.clear();
            m_path.clear();
            throw std::logic_error(std::string(1, letter) + " is not a letter of the alphabet.");
        }
        m_separator = kBackslash;
        m_trailingSeparator = kBackslash;
        m_root = std::string(1, letter) + ":\\";
    }
    m_path = m_root;
}

void CDirectory::SetDatabase(const std::string& name) {
    m_database = std::make_shared<CDatabase>();
    m_database->SetByName(name);
}

void CDirectory::SetDatabaseKind(int kind) {
    m_database = std::make_shared<CDatabase>();
    m_database->SetKind(kind);
}

void CDirectory::SetTestNumber(int testNumber) {
    m_testNumber = std::make_shared<CTestNumber>();
    m_testNumber->Set(testNumber);
}

// In mode 2, test 12345 of vehdb with the kind "uds" gives
// "/array/data/uds/vehdb/v10000/v12300/v12345". With perTest false the path stops at "v12300", the
// folder the whole group shares.
const std::string& CDirectory::Build(const char* kind, bool perTest) {
    const std::string& letter = m_database->GetLetter();
    m_path = m_root;
    // The drive root already ends in a backslash but "/array/data" has no final slash, so the
    // separator is added in mode 2 only.
    if (m_mode == 2) m_path += m_separator;
    m_path += kind;
    m_path += m_separator + m_database->GetName();
    m_path += m_separator + letter + m_testNumber->GetTenThousandsText();
    m_path += m_separator + letter + m_testNumber->GetHundredsText();
    if (perTest) m_path += m_separator + letter + m_testNumber->GetPaddedText();
    m_path += m_trailingSeparator;
    return m_path;
}

const std::string& CDirectory::GetEvdataPath() { return Build("evdata", true); }
const std::string& CDirectory::GetUdsPath() { return Build("uds", true); }
const std::string& CDirectory::GetPhotosPath() { return Build("photos", false); }
const std::string& CDirectory::GetReportsPath() { return Build("reports", false); }
const std::string& CDirectory::GetVideosPath() { return Build("videos", false); }

}  // namespace tq
