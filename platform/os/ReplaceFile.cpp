#include "platform/os/ReplaceFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <locale>
#include <new>

namespace os {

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

std::function<int(ReplaceCall, std::size_t, std::size_t)>& FaultSource() {
    static std::function<int(ReplaceCall, std::size_t, std::size_t)> source;
    return source;
}

// The error a test plants for this call, or 0.
int PlantedFault(ReplaceCall call, std::size_t written, std::size_t bytes = 0) {
    const auto& source = FaultSource();
    return source ? source(call, written, bytes) : 0;
}

[[noreturn]] void FailAt(ReplaceStep step, const std::string& path, int error) {
    std::string message = "Failure to write file: ";
    message.append(path).append(" (").append(std::strerror(error)).append(").");
    throw ReplaceFileError(step, message, path, error);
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

// Flushes an open folder, as the writer does after a rename.
void FlushFolder(int folder) noexcept {
    if (PlantedFault(ReplaceCall::FolderSync, 0) == 0) ::fsync(folder);
}

thread_local FolderFlushes* innermostFlushes = nullptr;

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

}  // namespace

std::string ReplaceFileError::Reason() const { return std::strerror(m_error); }

std::string ReplaceFileError::Describe(std::string_view openFailure) const {
    if (m_step != ReplaceStep::Create) return what();
    if (openFailure.ends_with('.')) openFailure.remove_suffix(1);
    std::string text(openFailure);
    text.append(": ").append(m_path).append(" (").append(Reason()).append(").");
    return text;
}

void SetTemporaryNameSource(std::function<std::string(const std::string& targetName)> source) {
    NameSource() = std::move(source);
}

void SetReplaceFaultSource(std::function<int(ReplaceCall call, std::size_t written, std::size_t bytes)> source) {
    FaultSource() = std::move(source);
}

ReplacingFile::ReplacingFile(const std::string& path) : m_path(path) {
    const std::filesystem::path target(path);
    m_name = target.filename().string();
    if (m_name.empty() || m_name == "." || m_name == "..") FailAt(ReplaceStep::Create, path, EISDIR);
    std::string folderPath = target.parent_path().string();
    if (folderPath.empty()) folderPath = ".";

    // The target's folder, opened once: the temporary file is created, renamed and flushed there
    // whatever happens to the folder's path meanwhile. A folder we may write and search but not
    // list can still take the file; it is not flushed.
    m_folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0 && errno == EACCES) {
        m_folder = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        m_folderFlushable = false;
    }
    if (m_folder < 0) FailAt(ReplaceStep::Create, path, errno);
    // Whatever fails from here on, memory that runs out included, lets go of the folder (a failing
    // constructor runs no Discard). The temporary file's name and path are kept only once it was
    // created, by moves that cannot fail: nothing here fails after it stands, and a name taken by
    // another file is never removed as ours.
    try {
        // The new file keeps the permissions of the one it replaces (a fresh one those of the
        // umask). Only a regular file is replaced: a device, pipe or folder of that name stays.
        struct stat old {};
        if (::fstatat(m_folder, m_name.c_str(), &old, 0) == 0) {
            if (!S_ISREG(old.st_mode)) FailAt(ReplaceStep::Create, path, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
            m_mode = old.st_mode & 07777;
        } else if (errno == ENOENT) {
            m_mode = 0666 & ~CurrentUmask();
        } else {
            FailAt(ReplaceStep::Create, path, errno);
        }

        // Created only where nothing stands, readable by us alone until Commit gives it its bits.
        std::string name, namePath;
        for (int attempt = 1;; ++attempt) {
            if (const auto& source = NameSource())
                name = source(m_name);
            else if (!RandomName(m_name, name))
                FailAt(ReplaceStep::Create, path, errno);
            namePath = (target.parent_path() / name).string();
            const int fd = ::openat(m_folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd >= 0) {
                m_fd = fd;
                m_temp = std::move(name);
                m_tempPath = std::move(namePath);
                return;
            }
            if (errno != EEXIST || attempt == kNameAttempts) FailAt(ReplaceStep::Create, path, errno);
        }
    } catch (...) {
        ::close(m_folder);
        m_folder = -1;
        throw;
    }
}

ReplacingFile::~ReplacingFile() {
    Discard();
}

void ReplacingFile::Discard() noexcept {
    if (m_fd >= 0) ::close(m_fd);
    if (m_folder >= 0) {
        if (!m_temp.empty()) ::unlinkat(m_folder, m_temp.c_str(), 0);
        ::close(m_folder);
    }
    m_fd = -1;
    m_folder = -1;
    m_temp.clear();
}

void ReplacingFile::Fail(int error) {
    Discard();
    FailAt(ReplaceStep::Write, m_path, error);
}

void ReplacingFile::Write(std::string_view bytes) {
    if (m_fd < 0) Fail(EBADF);
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (const int planted = PlantedFault(ReplaceCall::Write, m_written, bytes.size() - done)) Fail(planted);
        const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        done += static_cast<std::size_t>(n);
        m_written += static_cast<std::size_t>(n);
    }
}

void ReplacingFile::Commit() {
    if (m_fd < 0) Fail(EBADF);
    if (::fchmod(m_fd, static_cast<mode_t>(m_mode)) != 0) Fail(errno);
    // On disk before it takes the target's name, so that a power cut leaves the old file or the
    // whole new one.
    if (const int planted = PlantedFault(ReplaceCall::Sync, m_written)) Fail(planted);
    if (::fsync(m_fd) != 0) Fail(errno);
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0) Fail(errno);
    if (const int planted = PlantedFault(ReplaceCall::Rename, m_written)) Fail(planted);
    if (::renameat(m_folder, m_temp.c_str(), m_folder, m_name.c_str()) != 0) Fail(errno);
    m_temp.clear();
    // The rename itself lasts once the folder is flushed; the file is complete either way.
    if (m_folderFlushable && !FolderFlushes::Defer(m_folder)) FlushFolder(m_folder);
    Discard();
}

FolderFlushes::FolderFlushes() noexcept : m_outer(innermostFlushes) {
    innermostFlushes = this;
}

FolderFlushes::~FolderFlushes() {
    Flush();
    innermostFlushes = m_outer;
}

void FolderFlushes::Flush() noexcept {
    if (m_folder < 0) return;
    FlushFolder(m_folder);
    ::close(m_folder);
    m_folder = -1;
}

bool FolderFlushes::Defer(int folder) noexcept {
    FolderFlushes* const scope = innermostFlushes;
    struct stat st {};
    if (scope == nullptr || ::fstat(folder, &st) != 0) return false;
    if (scope->m_folder >= 0 && scope->m_device == st.st_dev && scope->m_inode == st.st_ino) return true;
    const int held = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (held < 0) return false;
    scope->Flush();
    scope->m_folder = held;
    scope->m_device = st.st_dev;
    scope->m_inode = st.st_ino;
    return true;
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
    ReplacingFile file(path);
    file.Write(bytes);
    file.Commit();
}

ReplacingStream::Buffer::Buffer(ReplacingFile& file, LineEnds ends) : m_file(file), m_ends(ends) {
    setp(m_data.data(), m_data.data() + m_data.size());
}

// Writes what the buffer holds; false (the error kept) when the write failed, now or before.
bool ReplacingStream::Buffer::Drain() {
    if (error) return false;
    const std::string_view bytes(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    try {
        if (m_ends == LineEnds::AsWritten) {
            m_file.Write(bytes);
        } else {
            // Translated in pieces of the translation buffer, which a CR LF always fits.
            std::size_t held = 0;
            for (const char c : bytes) {
                if (held + 2 > m_translated.size()) {
                    m_file.Write({m_translated.data(), held});
                    held = 0;
                }
                if (c == '\n' && !m_afterCr) m_translated[held++] = '\r';
                m_translated[held++] = c;
                m_afterCr = c == '\r';
            }
            m_file.Write({m_translated.data(), held});
        }
    } catch (...) {
        error = std::current_exception();
        return false;
    }
    setp(m_data.data(), m_data.data() + m_data.size());
    return true;
}

ReplacingStream::Buffer::int_type ReplacingStream::Buffer::overflow(int_type c) {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int ReplacingStream::Buffer::sync() { return Drain() ? 0 : -1; }

ReplacingStream::ReplacingStream(const std::string& path, LineEnds ends)
    : std::ostream(nullptr), m_file(path), m_buffer(m_file, ends) {
    rdbuf(&m_buffer);
    imbue(std::locale::classic());
    exceptions(std::ios::badbit | std::ios::failbit);
}

ReplacingStream::~ReplacingStream() = default;

void ReplacingStream::RethrowWriteError() const {
    if (m_buffer.error) std::rethrow_exception(m_buffer.error);
}

void ReplacingStream::Commit() {
    const bool drained = good() && m_buffer.Drain();
    RethrowWriteError();
    // A stream that went bad in formatting, with every write done: none of it reaches the target.
    if (!drained) m_file.Fail(EIO);
    m_file.Commit();
}

void WriteTextReplacing(const std::string& path, LineEnds ends, const std::function<void(std::ostream&)>& write) {
    // Memory that runs out at any step, the stream's own included, fails the file; the stream
    // (and with it the temporary file) is gone before the failure is thrown.
    try {
        ReplacingStream out(path, ends);
        try {
            write(out);
        } catch (const std::ios_base::failure&) {
            // A failed write, or a stream that failed in formatting.
            out.RethrowWriteError();
            FailAt(ReplaceStep::Write, path, EIO);
        }
        out.Commit();
    } catch (const std::bad_alloc&) {
        FailAt(ReplaceStep::Write, path, ENOMEM);
    }
}

void RequireWritten(std::ostream& out) {
    // Its text reads "Failure to write the text: iostream error".
    if (!out) throw std::ios_base::failure("Failure to write the text");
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

}  // namespace os
