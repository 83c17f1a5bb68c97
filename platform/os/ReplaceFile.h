// Writing a file whole: the bytes go to a temporary file of an unpredictable name, created
// exclusively in the target's folder (never through a link standing there), flushed to disk and
// then renamed over the target, so that the target is either the old file or the new one. The new
// file keeps the permission bits of the one it replaces; a file that did not exist gets those the
// umask leaves of 0666.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>

namespace os {

// What failed: creating the temporary file (the folder missing or closed to us, a target that is
// no regular file), or writing, flushing and renaming it.
enum class ReplaceStep { Create, Write };

// Carries the path and the system's reason in its text.
class ReplaceFileError : public std::runtime_error {
public:
    ReplaceFileError(ReplaceStep step, const std::string& message, const std::string& path = {}, int error = 0)
        : std::runtime_error(message), m_step(step), m_path(path), m_error(error) {}
    ReplaceStep Step() const { return m_step; }
    // The file that was to be written, and the system's error number of what failed.
    const std::string& Path() const { return m_path; }
    int Error() const { return m_error; }
    // The system's words for Error() ("No space left on device").
    std::string Reason() const;
    // The text of a failure box: a file that could not be made gives `openFailure` (its final "."
    // left out), ": ", the file and the reason ("Failure to open the file: PATH (Permission
    // denied)."); a later step gives what() ("Failure to write file: PATH (REASON).").
    std::string Describe(std::string_view openFailure) const;

private:
    ReplaceStep m_step;
    std::string m_path;
    int m_error;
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
    std::size_t m_written = 0;
};

// While one stands, the replacing writers of its thread leave the flush of their folder, after
// their rename, to it: a command that writes many files into one folder flushes the folder once,
// when the scope ends (or when a writer of the thread turns to another folder). Each file is
// whole either way; what waits is only that its rename lasts through a power cut. It takes no
// memory and cannot fail: a folder it cannot hold is flushed by its writer at once. Scopes nest;
// the innermost takes the flushes.
class FolderFlushes {
public:
    FolderFlushes() noexcept;
    ~FolderFlushes();
    FolderFlushes(const FolderFlushes&) = delete;
    FolderFlushes& operator=(const FolderFlushes&) = delete;

    // Takes the flush of the open `folder` for the innermost scope of this thread; false when
    // none stands or it cannot, and the caller is to flush it now.
    static bool Defer(int folder) noexcept;

private:
    void Flush() noexcept;

    FolderFlushes* m_outer;
    int m_folder = -1;  // our own descriptor of the folder whose flush waits
    unsigned long long m_device = 0, m_inode = 0;
};

// Throws ReplaceFileError when the file cannot be written; the target is then left as it was and
// no temporary file remains.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

// The line ends of a text streamed into a file: as the text has them, or every "\n" (not already
// after "\r") written as CR LF.
enum class LineEnds { AsWritten, CrLf };

// A text streamed into a ReplacingFile, in the classic locale, through buffers of its own (it
// takes no heap memory as it writes). A
// failed write fails the stream: it throws std::ios_base::failure where it stands (badbit and
// failbit are in its exception mask), and the error is kept for Commit.
class ReplacingStream : public std::ostream {
public:
    // Throws ReplaceFileError (Create) when the temporary file cannot be made.
    explicit ReplacingStream(const std::string& path, LineEnds ends = LineEnds::AsWritten);
    ~ReplacingStream() override;

    // Writes what the buffer holds and commits the file; throws ReplaceFileError (Write) with the
    // reason of the first failed write, or of a stream that failed otherwise.
    void Commit();
    // The first failed write's error, rethrown; returns when none failed.
    void RethrowWriteError() const;

private:
    class Buffer : public std::streambuf {
    public:
        Buffer(ReplacingFile& file, LineEnds ends);
        bool Drain();
        std::exception_ptr error;

    protected:
        int_type overflow(int_type c) override;
        int sync() override;

    private:
        ReplacingFile& m_file;
        LineEnds m_ends;
        bool m_afterCr = false;
        std::array<char, 64 * 1024> m_data{};
        std::array<char, 16 * 1024> m_translated{};
    };

    ReplacingFile m_file;
    Buffer m_buffer;
};

// Writes the text `write` streams into a ReplacingStream at `path` and commits it. The file is
// written whole or not at all: a failed write, memory that runs out (ENOMEM) or a stream that goes
// bad throw ReplaceFileError naming the file and the reason; any other exception of `write` passes
// through. Either way the target is left as it was and no temporary file remains.
void WriteTextReplacing(const std::string& path, LineEnds ends, const std::function<void(std::ostream&)>& write);

// Throws std::ios_base::failure when `out` failed: some of what was written to it was lost.
void RequireWritten(std::ostream& out);

// The system calls of the replacing writer that a test may fail. A failed flush of the folder
// (FolderSync) fails nothing: the file is whole, and only its rename may not last a power cut.
enum class ReplaceCall { Write, Sync, Rename, FolderSync };
// For tests of what a failure leaves: while a source is set, it is asked before each such call,
// with the number of bytes the file holds so far and, for a write, the number it is to take; an
// answer other than 0 fails the call with that error number. The program never sets one; an empty
// function removes it.
void SetReplaceFaultSource(std::function<int(ReplaceCall call, std::size_t written, std::size_t bytes)> source);

// For tests that plant files at the temporary names: while a source is set, it gives the names
// (plain file names in the target's folder) in place of the random ones, and is asked again when
// a name is taken. The program never sets one; an empty function restores the random names.
void SetTemporaryNameSource(std::function<std::string(const std::string& targetName)> source);

// The text with every line end ("\n", or "\r\n" already) written as CR LF.
std::string WithCrLf(std::string_view text);

}  // namespace os
