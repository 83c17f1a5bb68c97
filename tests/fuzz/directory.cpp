// The signal-file store's folders and the searches in them, on names from the input. The input's
// lines are: the store root, the database name, the test number, the curve number, the extension
// looked for, then up to eight names of entries made in the test's folder (a name ending in '/' is
// made a folder). Every drive letter stands for this process's scratch folder, and only plain names
// are made or looked up there, so the file-system work stays small and inside that folder. The
// first byte picks the folder layout (mode 1 or 2), the file kind of the curve search (EV5 or
// UDS-1992) and the folder (UDS-1992 or point and EV5 files).
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "agents/Directory.h"
#include "platform/os/Drives.h"
#include "signal/File.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxEntries = 8;
constexpr std::size_t kMaxName = 255;

const fs::path& Store() {
    static const fs::path store = tq::fuzz::ScratchFolder() / "store";
    return store;
}

void InstallDrives() {
    static const bool installed = [] {
        os::DriveTable table;
        for (char letter = 'A'; letter <= 'Z'; ++letter) table[letter] = Store().string();
        os::SetDriveTable(table);
        return true;
    }();
    (void)installed;
}

std::vector<std::string> Lines(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(data[i]);
        }
    }
    lines.push_back(line);
    return lines;
}

// A name of one entry of a folder: no separator, no NUL, not "." or "..", not too long.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxName && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

int Number(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(value < -100000000 ? -100000000 : value > 100000000 ? 100000000 : value);
}

template <class Job>
void Try(Job&& job) {
    try {
        job();
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    InstallDrives();
    const std::uint8_t flags = data[0];
    std::vector<std::string> lines = Lines(data + 1, size - 1);
    lines.resize(std::max<std::size_t>(lines.size(), 5));

    tq::CDirectory directory;
    directory.SetMode((flags & 1) ? 2 : 1);
    Try([&] { directory.SetRoot(lines[0]); });
    Try([&] { directory.SetDatabase(lines[1]); });
    Try([&] { directory.SetTestNumber(Number(lines[2])); });
    (void)directory.GetPhotosPath();
    (void)directory.GetReportsPath();
    (void)directory.GetVideosPath();
    const std::string stored = (flags & 4) ? directory.GetEvdataPath() : directory.GetUdsPath();
    std::string folder;
    try {
        folder = os::MapDrivePath(stored);
    } catch (const std::exception&) {
        return 0;
    }

    // Entries are made only in a folder of the scratch store.
    std::error_code ec;
    const fs::path local = fs::path(folder).lexically_normal();
    const std::string relative = local.lexically_relative(Store()).string();
    const bool inStore = !relative.empty() && relative.rfind("..", 0) != 0 && local.is_absolute();
    std::vector<std::string> names;
    if (inStore) {
        fs::create_directories(local, ec);
        for (std::size_t i = 5; i < lines.size() && names.size() < kMaxEntries; ++i) {
            std::string name = lines[i];
            const bool isFolder = !name.empty() && name.back() == '/';
            if (isFolder) name.pop_back();
            if (!IsPlainName(name)) continue;
            names.push_back(name);
            const fs::path entry = local / name;
            if (isFolder) {
                fs::create_directory(entry, ec);
            } else {
                const int fd = ::open(entry.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
                if (fd >= 0) {
                    (void)!::write(fd, name.data(), name.size());
                    ::close(fd);
                }
            }
        }
    }

    tq::CFile file;
    file.SetKind((flags & 2) ? tq::FK_EV5 : tq::FK_UDS);
    Try([&] { file.SetPath(folder); });
    const int curve = Number(lines[3]);
    if (inStore) {
        Try([&] { file.FindCurveFile(curve); });
        Try([&] { file.FindUDSFile(curve); });
        Try([&] { file.FindFileByExtension(lines[4]); });
        for (const auto& name : names) {
            (void)tq::ResolveFileCase((local / name).string());
            Try([&] { file.SetPathAndFileName((local / name).string()); });
        }
        if (!names.empty())
            Try([&] {
                file.SetFileName(names.front());
                file.MakeFullPath();
                if (file.Exists()) file.ReadWholeFile();
            });
        // The entries go after every run, the folders after every few hundred.
        for (const auto& name : names) fs::remove(local / name, ec);
        static unsigned runs = 0;
        if (++runs % 256 == 0) fs::remove_all(Store(), ec);
    }
    return 0;
}
