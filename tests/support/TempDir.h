// A temporary folder for one test, removed with everything in it when the test ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

class TempDir {
public:
    // In the machine's temporary folder, or in `parent` (made when it is missing).
    explicit TempDir(const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
        std::filesystem::create_directories(parent);
        std::string pattern = (parent / "torvel-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        m_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The folder's path with a trailing '/'.
    std::string dir() const { return m_path.string() + "/"; }
    // Writes `bytes` to a file of that name in the folder and returns its full path.
    std::string write(const std::string& name, const std::string& bytes) const {
        const auto p = m_path / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out << bytes;
        return p.string();
    }

private:
    std::filesystem::path m_path;
};

}  // namespace testsupport
