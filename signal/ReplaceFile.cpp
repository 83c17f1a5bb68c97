#include "signal/ReplaceFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tq {

namespace {

// How often a taken temporary name is replaced by another before creation gives up.
constexpr int kNameAttempts = 100;
// How much of the target's name the temporary name repeats: with the dot and the suffix it stays
// within the 255 bytes a file name may have.
constexpr std::size_t kNameRoom = 200;

std::function<std::string(const std::string&)>& NameSource() {
    static std::function<std::string(const std::string&)> source;
    return source;
}

[[noreturn]] void FailAt(ReplaceStep step, const std::string& path, int error) {
    std::string message = "Failure to write file: ";
    message.append(path).append(" (").append(std::strerror(error)).append(").");
    throw ReplaceFileError(step, message);
}

// "." + the target's name + "." + 12 random letters and digits (about 71 bits).
bool RandomName(const std::string& targetName, std::string& name) {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[12];
    std::size_t got = 0;
    while (got < sizeof random) {
        const ssize_t n = ::getrandom(random + got, sizeof random - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    name = ".";
    name.append(targetName, 0, kNameRoom).append(".");
    for (const unsigned char r : random) name += kChars[r % (sizeof kChars - 1)];
    return true;
}

// The process's umask, read without setting it (umask() changes it, for a moment, for every thread).
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The target's folder, opened once: the temporary file is created, renamed and flushed there
// whatever happens to the folder's path meanwhile.
class Folder {
public:
    explicit Folder(const std::string& path) {
        m_fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A folder we may write and search but not list can still take the file; it is not flushed.
        if (m_fd < 0 && errno == EACCES) {
            m_fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            m_flushable = false;
        }
    }
    ~Folder() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    int fd() const { return m_fd; }
    void Flush() const {
        if (m_flushable) ::fsync(m_fd);
    }

private:
    int m_fd = -1;
    bool m_flushable = true;
};

}  // namespace

void SetTemporaryNameSource(std::function<std::string(const std::string& targetName)> source) {
    NameSource() = std::move(source);
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
    const std::filesystem::path target(path);
    const std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..") FailAt(ReplaceStep::Create, path, EISDIR);
    std::string folderPath = target.parent_path().string();
    if (folderPath.empty()) folderPath = ".";
    const Folder folder(folderPath);
    if (folder.fd() < 0) FailAt(ReplaceStep::Create, path, errno);

    // The new file keeps the permissions of the one it replaces (a fresh one those of the umask).
    // Only a regular file is replaced: a device, pipe or folder of that name stays as it is.
    mode_t mode = 0;
    struct stat old {};
    if (::fstatat(folder.fd(), name.c_str(), &old, 0) == 0) {
        if (!S_ISREG(old.st_mode)) FailAt(ReplaceStep::Create, path, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
        mode = old.st_mode & 07777;
    } else if (errno == ENOENT) {
        mode = 0666 & ~CurrentUmask();
    } else {
        FailAt(ReplaceStep::Create, path, errno);
    }

    // Created only where nothing stands, readable by us alone until it has its bits.
    std::string temp;
    int fd = -1;
    for (int attempt = 1; fd < 0; ++attempt) {
        if (const auto& source = NameSource())
            temp = source(name);
        else if (!RandomName(name, temp))
            FailAt(ReplaceStep::Create, path, errno);
        fd = ::openat(folder.fd(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && (errno != EEXIST || attempt == kNameAttempts)) FailAt(ReplaceStep::Create, path, errno);
    }

    const auto fail = [&](int error) {
        if (fd >= 0) ::close(fd);
        ::unlinkat(folder.fd(), temp.c_str(), 0);
        FailAt(ReplaceStep::Write, path, error);
    };
    if (::fchmod(fd, mode) != 0) fail(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    // On disk before it takes the target's name, so that a power cut leaves the old file or the
    // whole new one.
    if (::fsync(fd) != 0) fail(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) fail(errno);
    if (::renameat(folder.fd(), temp.c_str(), folder.fd(), name.c_str()) != 0) fail(errno);
    // The rename itself lasts once the folder is flushed; the file is complete either way.
    folder.Flush();
}

std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace tq
