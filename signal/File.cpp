#include "signal/File.h"

#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "signal/Conversions.h"
#include "signal/TextFile.h"

namespace tq {

namespace fs = std::filesystem;

namespace {

fs::path ReadInitialDirectory() {
    std::error_code ec;
    fs::path dir = fs::current_path(ec);
    return ec ? fs::path("/") : dir;
}

// The working directory the program started in; relative paths are taken against it.
const fs::path& InitialDirectory() {
    static const fs::path dir = ReadInitialDirectory();
    return dir;
}

// Taken when the program starts, before anything can change the working directory.
[[maybe_unused]] const fs::path& g_initialDirectory = InitialDirectory();

fs::path MakeAbsolute(const std::string& text) {
    fs::path p(text);
    return p.is_absolute() ? p : InitialDirectory() / p;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ToLowerAscii(std::string text) {
    for (char& c : text) c = LowerAscii(c);
    return text;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// Order of the searches: by name without regard to case, then by bytes.
bool NameBefore(const std::string& a, const std::string& b) {
    const auto n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(LowerAscii(a[i]));
        const auto cb = static_cast<unsigned char>(LowerAscii(b[i]));
        if (ca != cb) return ca < cb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;  // std::string compares as unsigned bytes
}

// The existing entry `p` names, exactly or as the single case variant of its last component.
bool Resolve(const fs::path& p, fs::path& found) {
    std::error_code ec;
    if (fs::exists(p, ec)) {
        found = p;
        return true;
    }
    const std::string name = p.filename().string();
    if (name.empty() || name == "." || name == "..") return false;
    const fs::path parent = p.parent_path();
    fs::directory_iterator it(parent, ec);
    if (ec) return false;
    int matches = 0;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return false;
        const std::string entry = it->path().filename().string();
        if (entry == name || !EqualNoCase(entry, name)) continue;
        std::error_code ec2;
        if (!fs::exists(it->path(), ec2)) continue;
        if (++matches > 1) return false;
        found = it->path();
    }
    if (ec) return false;
    return matches == 1;
}

std::string Join(const std::string& a, const std::string& b, const std::string& c = std::string()) {
    std::string text = a;
    text += b;
    text += c;
    return text;
}

}  // namespace

std::string ResolveFileCase(const std::string& path) {
    if (path.empty()) return path;
    fs::path found;
    if (!Resolve(MakeAbsolute(path), found)) return path;
    return found.string();
}

void CFile::SetPath(const std::string& path) {
    if (path.empty()) throw std::logic_error("Path is empty.");
    m_directory = path;
    if (m_directory.back() != '/') m_directory += '/';
    if (!IsDirectory()) throw std::logic_error(Join("Invalid Directory: ", m_directory));
}

void CFile::SetFileName(const std::string& fileName) {
    if (fileName.empty()) throw std::logic_error("File Name is empty.");
    m_fileName = fileName;
}

void CFile::MakeFullPath() {
    if (m_directory.empty()) throw std::logic_error("Empty path");
    if (m_fileName.empty()) throw std::logic_error("Empty file name");
    m_fullPath = m_directory + m_fileName;
}

void CFile::SetPathAndFileName(const std::string& pathAndFileName) {
    if (pathAndFileName.empty()) throw std::logic_error("Path and File Name is empty.");
    const fs::path p = MakeAbsolute(pathAndFileName);
    SetPath(p.parent_path().string());
    SetFileName(p.filename().string());
    MakeFullPath();
}

bool CFile::IsDirectory() const {
    if (m_directory.empty()) return false;
    try {
        std::error_code ec;
        return fs::is_directory(MakeAbsolute(m_directory), ec);
    } catch (const std::exception&) {
        return false;
    }
}

bool CFile::Exists() const {
    if (m_fullPath.empty()) return false;
    try {
        fs::path found;
        return Resolve(MakeAbsolute(m_fullPath), found);
    } catch (const std::exception&) {
        return false;
    }
}

void CFile::ReadWholeFile() {
    MakeFullPath();
    const std::string failure = Join("Failure to open file: ", m_fullPath, " for reading.");
    fs::path found;
    if (!Resolve(MakeAbsolute(m_fullPath), found)) throw std::logic_error(failure);
    std::error_code ec;
    if (fs::is_directory(found, ec)) throw std::logic_error(failure);
    std::string text;
    if (!ReadTextFile(found.string(), text)) throw std::logic_error(failure);
    m_contents.swap(text);
}

namespace {

// The names of the files (not subdirectories) of the reference's directory, as listed.
std::vector<std::string> ListFiles(const CFile& file) {
    if (file.GetPath().empty() || !file.IsDirectory()) throw std::logic_error("Invalid path");
    std::vector<std::string> names;
    try {
        for (const auto& entry : fs::directory_iterator(MakeAbsolute(file.GetPath()))) {
            if (entry.is_directory()) continue;
            const std::string& full = entry.path().native();
            names.push_back(full.substr(full.find_last_of('/') + 1));
        }
    } catch (const fs::filesystem_error& e) {
        throw std::logic_error(e.what());
    }
    return names;
}

// The first name in search order for which `ends` is true (the entry that ends a scan of the sorted
// names); nullptr when there is none. Names after the best so far are not tested.
template <class Ends>
const std::string* FirstInOrder(const std::vector<std::string>& names, Ends ends) {
    const std::string* first = nullptr;
    for (const auto& name : names)
        if ((!first || NameBefore(name, *first)) && ends(name)) first = &name;
    return first;
}

// The extension of a file name as std::filesystem::path::extension gives it: from the last dot on,
// nothing for a name whose only dot is its first character.
std::string ExtensionOf(const std::string& name) {
    if (name == "." || name == "..") return std::string();
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return std::string();
    return name.substr(dot);
}

bool IsUDSCandidate(const std::string& name) {
    return name.size() == 17 && ToLowerAscii(ExtensionOf(name)) == ".uds";
}

}  // namespace

std::string CFile::FindCurveFile(int curveNumber) {
    const std::vector<std::string> names = ListFiles(*this);
    const std::string n = IntToString(curveNumber);
    std::vector<std::string> accepted;
    if (curveNumber >= 1 && curveNumber <= 9) {
        accepted = {n, "0" + n, "00" + n};
    } else if (curveNumber >= 10 && curveNumber <= 99) {
        accepted = {n, "0" + n};
    } else if (curveNumber >= 100 && curveNumber <= 999) {
        accepted = {n};
    }
    const bool byExtension = m_kind == FK_EV5;
    const std::string* found = FirstInOrder(names, [&](const std::string& name) {
        std::string compared;
        if (byExtension) {
            const std::string extension = ExtensionOf(name);
            if (extension.empty()) return false;
            compared = extension.substr(1, 3);
        } else {
            if (name.size() < 7) return false;
            compared = name.substr(7, 3);
        }
        return std::find(accepted.begin(), accepted.end(), compared) != accepted.end();
    });
    if (!found) throw std::logic_error(Join("Curve Number Extension: ", n, " was not found."));
    m_fileName = *found;
    return m_fileName;
}

std::string CFile::FindUDSFile(int curveNumber) {
    const std::vector<std::string> names = ListFiles(*this);
    // A candidate ends the search when its number is the curve's or when it holds no number.
    const std::string* found = FirstInOrder(names, [&](const std::string& name) {
        if (!IsUDSCandidate(name)) return false;
        int number = 0;
        return !boost::conversion::try_lexical_convert(name.substr(7, 3), number) || number == curveNumber;
    });
    if (!found) throw std::logic_error(Join("A UDS file was not found for Curve Number: ", IntToString(curveNumber)));
    try {
        boost::lexical_cast<int>(found->substr(7, 3));
    } catch (const boost::bad_lexical_cast& e) {
        throw std::logic_error(e.what());
    }
    m_fileName = *found;
    return m_fileName;
}

std::string CFile::FindFileByExtension(const std::string& extension) {
    if (extension.empty()) throw std::logic_error("Extension is empty");
    const std::vector<std::string> names = ListFiles(*this);
    const std::string* found = FirstInOrder(names, [&](const std::string& name) {
        return name.size() >= 3 && ToLowerAscii(name).find(extension, name.size() - 3) != std::string::npos;
    });
    if (!found) throw std::logic_error(Join("A file with the extension: ", extension, " was not found."));
    m_fileName = *found;
    return m_fileName;
}

}  // namespace tq
