// Writing a file whole: the bytes go to a temporary file in the target's folder, which is renamed
// over the target once it is complete, so that the target is either the old file or the new one.
#pragma once

#include <string>
#include <string_view>

namespace tq {

// Throws std::runtime_error (with the path and the system's reason) when the file cannot be
// written; the target is then left as it was and no temporary file remains.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

// The text with every line end ("\n", or "\r\n" already) written as CR LF.
std::string WithCrLf(std::string_view text);

}  // namespace tq
