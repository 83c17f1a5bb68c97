// Decides what a shell "open" may do with a text: open a web or mail address, or hand an existing
// regular, non-executable local file to the desktop. Nothing is ever executed.
#pragma once

#include <string>

namespace os {

enum class ShellTargetKind { WebAddress, MailAddress, LocalFile, Refused };

struct ShellTarget {
    ShellTargetKind kind = ShellTargetKind::Refused;
    std::string target;  // the address, or the local file's path
    std::string error;   // why it is refused (kind Refused)
};

ShellTarget ClassifyShellTarget(const std::string& text);

// Whether the text starts with "http://" or "https://", in any case.
bool IsWebAddress(const std::string& text);

}  // namespace os
