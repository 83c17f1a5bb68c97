#include "signal/File.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <string_view>
#include <boost/lexical_cast.hpp>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unordered_map>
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
    } catch (const std::bad_alloc&) {
        throw;  // memory that ran out is no answer about the folder
    } catch (const std::exception&) {
        return false;
    }
}

bool CFile::Exists() const {
    if (m_fullPath.empty()) return false;
    try {
        fs::path found;
        return Resolve(MakeAbsolute(m_fullPath), found);
    } catch (const std::bad_alloc&) {
        throw;  // memory that ran out is no answer about the file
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

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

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

// One listing of a directory: its files' names in search order, and for each text a curve search
// compares, the first name holding it.
class DirectoryListing {
public:
    explicit DirectoryListing(const fs::path& directory);

    const fs::path& Directory() const { return m_directory; }
    const std::vector<std::string>& Names() const { return m_names; }
    // The first name whose compared text is `text`: up to three characters after the dot of the
    // extension (byExtension), else characters 7 to 9; kNone when there is none.
    std::size_t FirstWithCurveText(const std::string& text, bool byExtension) const {
        const auto& index = byExtension ? m_byExtension : m_byNameText;
        const auto it = index.find(text);
        return it == index.end() ? kNone : it->second;
    }
    // The first UDS candidate that ends a search for the curve: one of its number, or one whose
    // characters 7 to 9 hold no number.
    std::size_t FirstUDSCandidate(int curveNumber) const {
        const auto it = m_udsByNumber.find(curveNumber);
        return std::min(it == m_udsByNumber.end() ? kNone : it->second, m_firstUDSWithoutNumber);
    }

private:
    fs::path m_directory;
    std::vector<std::string> m_names;
    std::unordered_map<std::string, std::size_t> m_byExtension;
    std::unordered_map<std::string, std::size_t> m_byNameText;
    std::unordered_map<int, std::size_t> m_udsByNumber;
    std::size_t m_firstUDSWithoutNumber = kNone;
};

DirectoryListing::DirectoryListing(const fs::path& directory) : m_directory(directory) {
    // Read with readdir, not std::filesystem::directory_iterator: the library makes each entry's
    // path inside a step that may not throw, so memory refused there ended the program
    // (std::terminate); here it is a std::bad_alloc that the command reports.
    const auto fail = [&](const char* what) {
        throw std::logic_error(fs::filesystem_error(what, directory, std::error_code(errno, std::generic_category())).what());
    };
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.c_str()), ::closedir);
    if (!dir) fail("directory iterator cannot open directory");
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0) fail("directory iterator cannot advance");
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        // A directory, or a link to one, is no candidate.
        bool isDirectory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            isDirectory = ::fstatat(::dirfd(dir.get()), entry->d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
        }
        if (!isDirectory) m_names.emplace_back(name);
    }
    std::sort(m_names.begin(), m_names.end(), NameBefore);
    // emplace keeps the first name of each text: the one a scan in search order meets first.
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        const std::string& name = m_names[i];
        if (const std::string extension = ExtensionOf(name); !extension.empty())
            m_byExtension.emplace(extension.substr(1, 3), i);
        if (name.size() >= 7) m_byNameText.emplace(name.substr(7, 3), i);
        if (IsUDSCandidate(name)) {
            int number = 0;
            if (boost::conversion::try_lexical_convert(name.substr(7, 3), number))
                m_udsByNumber.emplace(number, i);
            else if (m_firstUDSWithoutNumber == kNone)
                m_firstUDSWithoutNumber = i;
        }
    }
}

namespace {

// The name that `find` (listing -> index or kNone) picks in the listing of the reference's
// directory: from the kept listing when it is of that directory and answers; else from a new
// listing, which is then kept. nullptr when the new listing answers nothing either.
template <class Find>
const std::string* Search(const CFile& file, std::shared_ptr<const DirectoryListing>& kept, Find find) {
    if (file.GetPath().empty() || !file.IsDirectory()) throw std::logic_error("Invalid path");
    const fs::path directory = MakeAbsolute(file.GetPath());
    if (kept && kept->Directory() == directory)
        if (const std::size_t at = find(*kept); at != kNone) return &kept->Names()[at];
    kept.reset();
    kept = std::make_shared<const DirectoryListing>(directory);
    const std::size_t at = find(*kept);
    return at == kNone ? nullptr : &kept->Names()[at];
}

}  // namespace

std::string CFile::FindCurveFile(int curveNumber) {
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
    const std::string* found = Search(*this, m_listing, [&](const DirectoryListing& listing) {
        std::size_t first = kNone;
        for (const auto& text : accepted) first = std::min(first, listing.FirstWithCurveText(text, byExtension));
        return first;
    });
    if (!found) throw std::logic_error(Join("Curve Number Extension: ", n, " was not found."));
    m_fileName = *found;
    return m_fileName;
}

std::string CFile::FindUDSFile(int curveNumber) {
    const std::string* found = Search(*this, m_listing, [&](const DirectoryListing& listing) {
        return listing.FirstUDSCandidate(curveNumber);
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
    const std::string* found = Search(*this, m_listing, [&](const DirectoryListing& listing) {
        const auto& names = listing.Names();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[i];
            if (name.size() >= 3 && ToLowerAscii(name).find(extension, name.size() - 3) != std::string::npos) return i;
        }
        return kNone;
    });
    if (!found) throw std::logic_error(Join("A file with the extension: ", extension, " was not found."));
    m_fileName = *found;
    return m_fileName;
}

}  // namespace tq
