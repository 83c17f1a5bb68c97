/*
 * Keeps one process-wide map from drive letter to folder and rewrites drive paths through it.
 * SetDriveTable stores its keys in upper case and MapDrivePath looks letters up in upper case, so
 * both must fold case alike.
 */
#include "platform/os/Drives.h"

#include <stdexcept>
#include <utility>

namespace os {

namespace {

DriveTable& Table() {
    static DriveTable table;
    return table;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

const DriveTable& GetDriveTable() { return Table(); }

DriveTable SetDriveTable(const DriveTable& table) {
    DriveTable checked;
    for (const auto& [letter, folder] : table) {
        if (!IsLetter(letter))
            throw std::invalid_argument(std::string("Not a drive letter: ") + letter);
        if (folder.empty())
            throw std::invalid_argument(std::string("No folder for drive ") + Upper(letter) + ":");
        // Keys that differ only in case share one entry: 'Q' sorts before 'q', so the folder given
        // for 'q' wins.
        checked[Upper(letter)] = folder;
    }
    DriveTable previous = std::move(Table());
    Table() = std::move(checked);
    return previous;
}

std::vector<char> MappedDrives() {
    std::vector<char> letters;
    for (const auto& entry : Table()) letters.push_back(entry.first);
    return letters;
}

std::string MapDrivePath(const std::string& path) {
    if (path.size() < 2 || path[1] != ':' || !IsLetter(path[0])) return path;
    const char letter = Upper(path[0]);
    const auto found = Table().find(letter);
    if (found == Table().end())
        throw std::logic_error(std::string("Drive ") + path[0] + ": is not mapped to a folder.");

    std::string local = found->second;
    while (local.size() > 1 && local.back() == '/') local.pop_back();
    std::string rest = path.substr(2);
    for (char& c : rest)
        if (c == '\\') c = '/';
    std::size_t skip = 0;
    while (skip < rest.size() && rest[skip] == '/') ++skip;
    // The root folder already ends in the separator.
    if (local != "/") local += '/';
    return local + rest.substr(skip);
}

}  // namespace os
