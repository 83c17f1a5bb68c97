/*
 * Sorts a text into web address, mail address, local file or refusal through a chain of tests in
 * which the first match decides. Addresses are judged by their characters alone; whatever is left
 * is treated as a path and looked up on disk. A refusal carries the text back with a message, and
 * nothing here opens the target.
 */
#include "platform/os/ShellTarget.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

namespace os {
namespace {

// The prefix must be given in lower case, because only the text is folded.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size()) return false;
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// A scheme of two or more letters followed by ':' (one letter is a drive, not a scheme).
bool HasScheme(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon < 2) return false;
    return std::all_of(text.begin(), text.begin() + colon, [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    }) && std::isalpha(static_cast<unsigned char>(text[0]));
}

bool HasControlOrBlank(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

ShellTarget Refuse(const std::string& text, std::string why) {
    return {ShellTargetKind::Refused, text, std::move(why)};
}

}  // namespace

bool IsWebAddress(const std::string& text) {
    return StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://");
}

ShellTarget ClassifyShellTarget(const std::string& text) {
    if (text.empty()) return Refuse(text, "There is nothing to open.");
    if (IsWebAddress(text)) {
        if (HasControlOrBlank(text)) return Refuse(text, "The address is not valid: " + text);
        return {ShellTargetKind::WebAddress, text, {}};
    }
    if (StartsWithNoCase(text, "mailto:")) {
        if (HasControlOrBlank(text) || text.size() == 7)
            return Refuse(text, "The address is not valid: " + text);
        return {ShellTargetKind::MailAddress, text, {}};
    }
    // Has to follow the web and mail tests, whose prefixes are schemes too and would be refused
    // here.
    if (HasScheme(text)) return Refuse(text, "Only web and mail addresses and files can be opened: " + text);

    struct stat st {};
    if (::stat(text.c_str(), &st) != 0) return Refuse(text, "The system cannot find the file specified.");
    // Comes before the execute-bit test, since directories usually carry those bits and would be
    // reported as programs. stat follows symbolic links, so the link's destination is judged.
    if (!S_ISREG(st.st_mode)) return Refuse(text, "The path does not name a file: " + text);
    if (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))
        return Refuse(text, "A program file is not opened: " + text);
    return {ShellTargetKind::LocalFile, text, {}};
}

}  // namespace os
