// Trimming the texts the entry dialogs read from their fields, the combo boxes and error messages.
#pragma once

#include <string>
#include <string_view>

namespace tqres {

// White space of the C locale: blank, tab, line feed, carriage return, form feed, vertical tab.
inline constexpr std::string_view kWhiteSpace = " \t\n\r\f\v";

// The text without the `blanks` at either end; empty when it holds nothing else.
inline std::string Trimmed(std::string_view text, std::string_view blanks = kWhiteSpace) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

}  // namespace tqres
