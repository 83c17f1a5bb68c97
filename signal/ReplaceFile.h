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

namespace tq {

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

// Throws ReplaceFileError when the file cannot be written; the target is then left as it was and
// no temporary file remains.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

// For tests that plant files at the temporary names: while a source is set, it gives the names
// (plain file names in the target's folder) in place of the random ones, and is asked again when
// a name is taken. The program never sets one; an empty function restores the random names.
void SetTemporaryNameSource(std::function<std::string(const std::string& targetName)> source);

// The text with every line end ("\n", or "\r\n" already) written as CR LF.
std::string WithCrLf(std::string_view text);

}  // namespace tq
