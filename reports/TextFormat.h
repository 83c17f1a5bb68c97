// printf-style formatting of page texts, bounded and type-safe: each argument carries its type,
// conversions are matched to it at run time, and the result never exceeds the given length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tqprint {

class FormatArg {
public:
    enum Kind { Signed, Unsigned, Real, Text };

    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    FormatArg(T v) : m_kind(Signed), m_signed(v) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_signed_v<T>, int> = 0>
    FormatArg(T v) : m_kind(Unsigned), m_unsigned(v) {}
    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    FormatArg(T v) : m_kind(Real), m_real(static_cast<double>(v)) {}
    FormatArg(const char* v) : m_kind(Text), m_text(v ? v : "(null)") {}
    FormatArg(const std::string& v) : m_kind(Text), m_text(v) {}
    FormatArg(std::string_view v) : m_kind(Text), m_text(v) {}

    Kind kind() const { return m_kind; }
    long long AsSigned() const;
    unsigned long long AsUnsigned() const;
    double AsReal() const;
    std::string AsText() const;

private:
    Kind m_kind;
    long long m_signed = 0;
    unsigned long long m_unsigned = 0;
    double m_real = 0.0;
    std::string_view m_text;
};

// Formats `format` with `args`, keeping at most maxChars characters. Conversions: d i u o x X c
// e E f F g G a A s and %%; flags, width, precision (also '*') and length modifiers are taken as
// printf takes them. An argument of another kind is converted to the one the conversion wants; a
// missing argument prints nothing; %n writes nothing.
std::string FormatText(std::size_t maxChars, const char* format, const std::vector<FormatArg>& args);

template <class... Args>
std::string FormatBounded(std::size_t maxChars, const char* format, const Args&... args) {
    return FormatText(maxChars, format, std::vector<FormatArg>{FormatArg(args)...});
}

}  // namespace tqprint
