// The layout of the signal-file store: from a root, a database and a test number, the folder of
// each kind of file of that test. Mode 1 is the drive-letter tree
// ("Q:\uds\vehdb\v10000\v12300\v12345\" for the UDS-1992 files of a test), mode 2 the
// tree under "/array/data" with '/' separators and no trailing one. The paths keep the drive
// form; os::MapDrivePath gives the local folder.
#pragma once

#include <memory>
#include <string>

namespace tq {

class CDatabase;
class CTestNumber;

class CDirectory {
public:
    // Mode 1, root "Q:\", the vehicle database, test number 0.
    CDirectory();
    virtual ~CDirectory();

    // Mode 2 selects the "/array/data" tree; any other mode the drive tree with the root "Q:\".
    void SetMode(int mode);
    int GetMode() const { return m_mode; }
    // Mode 2: the root stays "/array/data". Other modes: the root is the first character, which
    // must be a letter, followed by ":\". Throws std::logic_error "Path is empty", or the character
    // and " is not a letter of the alphabet." (root, path and separators are then empty).
    void SetRoot(const std::string& path);
    const std::string& GetRoot() const { return m_root; }
    // A new database chosen by the name's first letter (b, c, v in either case); its error passes
    // through and leaves the vehicle database.
    void SetDatabase(const std::string& name);
    // A new database of the kind (4, 16, 256; any other kind the vehicle database).
    void SetDatabaseKind(int kind);
    // A new test number; its range error passes through and leaves a number without texts.
    void SetTestNumber(int testNumber);

    // The per-test folders of the point and EV5 files and of the UDS-1992 files.
    const std::string& GetEvdataPath();
    const std::string& GetUdsPath();
    // The folders of a group of 100 tests for photos, reports and videos.
    const std::string& GetPhotosPath();
    const std::string& GetReportsPath();
    const std::string& GetVideosPath();

private:
    const std::string& Build(const char* kind, bool perTest);

    std::shared_ptr<CDatabase> m_database;
    std::shared_ptr<CTestNumber> m_testNumber;
    int m_mode = 1;
    std::string m_separator;
    std::string m_trailingSeparator;
    std::string m_root;
    std::string m_path;
};

}  // namespace tq
