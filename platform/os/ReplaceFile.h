// Writing a file whole: the bytes go to a temporary file of an unpredictable name, created
// exclusively in the target's folder (never through a link standing there), flushed to disk and
// then renamed over the target, so that the target is either the old file or the new one. The new
// file keeps the permission bits of the one it replaces; a file that did not exist gets those the
// umask leaves of 0666.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace os {

// What failed: creating the temporary file (the folder missing or closed to us, a target that is
// no regular file), or writing, flushing and renaming it.
enum class ReplaceStep { Create, Write };

// Carries the path and the system's reason in its text.
class ReplaceFileError : public std::runtime_error {
public:
    ReplaceFileError(ReplaceStep step, const std::string& message) : std::runtime_error(message), m_step(step) {}
    ReplaceStep Step() const { return m_step; }

private:
    ReplaceStep m_step;
};

// The replacing writer in two steps: the constructor creates the temporary file; the bytes are
// written into it (Write, or by anyone through TemporaryPath() or Descriptor()); Commit() puts it
// in the target's place. Destroyed without a commit, or after Discard(), the temporary file is
// removed and the target stays as it was.
class ReplacingFile {
public:
    // Throws ReplaceFileError (Create) when the temporary file cannot be made.
    explicit ReplacingFile(const std::string& path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    const std::string& Path() const { return m_path; }
    // The temporary file, open for writing at Descriptor() (-1 once committed or discarded).
    const std::string& TemporaryPath() const { return m_tempPath; }
    int Descriptor() const { return m_fd; }

    // Writes all of the bytes at the descriptor; throws ReplaceFileError (Write), after which
    // the temporary file is already gone.
    void Write(std::string_view bytes);
    // Gives the file its permission bits, flushes it to disk, closes it and renames it over the
    // target; throws ReplaceFileError (Write) naming the step's reason, the temporary file removed.
    void Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard() noexcept;

    // Discards the file and throws ReplaceFileError (Write) with the system's reason `error`.
    [[noreturn]] void Fail(int error);

private:
    std::string m_path;
    std::string m_name;  // the target's file name
    std::string m_temp;  // the temporary file's name in the folder
    std::string m_tempPath;
    int m_folder = -1;
    bool m_folderFlushable = true;
    int m_fd = -1;
    unsigned m_mode = 0;
};

// Throws ReplaceFileError when the file cannot be written; the target is then left as it was and
// no temporary file remains.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

// For tests that plant files at the temporary names: while a source is set, it gives the names
// (plain file names in the target's folder) in place of the random ones, and is asked again when
// a name is taken. The program never sets one; an empty function restores the random names.
void SetTemporaryNameSource(std::function<std::string(const std::string& targetName)> source);

// The text with every line end ("\n", or "\r\n" already) written as CR LF.
std::string WithCrLf(std::string_view text);

}  // namespace os
