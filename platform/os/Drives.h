// The drive table: which local folder each drive letter stands for. Store paths keep the drive form
// ("Q:\evdata\vehdb\..."); MapDrivePath turns such a path into the local path before anything hands
// it to the file system. The caller fills the table from the installation settings; it is empty by
// default.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace os {

// Letter (upper case) -> local folder.
using DriveTable = std::map<char, std::string>;

// The table in use.
const DriveTable& GetDriveTable();
// Replaces the table and returns the one it replaces. The letters are taken without regard to case;
// throws std::invalid_argument for a key that is not a letter A to Z, or an empty folder, and then
// keeps the former table.
DriveTable SetDriveTable(const DriveTable& table);
// The mapped letters, in alphabetical order.
std::vector<char> MappedDrives();

// A path that begins with a letter and ':' ("Q:\uds\vehdb\", "q:" alone): the letter's folder
// (looked up without regard to case) followed by the rest of the path with every '\' turned into
// '/' and exactly one '/' between the two. Any other path is returned unchanged. Throws
// std::logic_error "Drive " letter ": is not mapped to a folder." for a letter the table lacks.
std::string MapDrivePath(const std::string& path);

// Installs a drive table for the lifetime of this guard.
class ScopedDriveTable {
public:
    explicit ScopedDriveTable(const DriveTable& table) : m_previous(SetDriveTable(table)) {}
    ~ScopedDriveTable() { SetDriveTable(m_previous); }
    ScopedDriveTable(const ScopedDriveTable&) = delete;
    ScopedDriveTable& operator=(const ScopedDriveTable&) = delete;

private:
    DriveTable m_previous;
};

}  // namespace os
