/*
 * Supplies the field-level text work under the row formats. The Append functions add the
 * characters of one field to the end of a growing row and leave the separators to the caller. The
 * strict parsers take a whole field or nothing, and leave the caller's value untouched when they
 * return false. EV5Conversions gathers the looser CEV5 converters into the table that a CRowFormat
 * uses unless it is given another.
 */
#include "records/EV5Row.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <system_error>

#include "records/EV5.h"

namespace tq {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void AppendInteger(std::string& out, long long value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room and its error code needs no check.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendReal(std::string& out, double value) {
    // "%.6g", which is what an output stream writes by default.
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    out.append(buffer, result.ptr);
}

void AppendText(std::string& out, std::string_view text) {
    // Only the text added here is cleaned; the "|" separators already in the row must survive.
    const std::size_t start = out.size();
    out.append(text);
    for (std::size_t i = start; i < out.size(); ++i) {
        char& c = out[i];
        if (c == '|' || c == '\r' || c == '\n') c = ' ';
    }
}

void AppendDate(std::string& out, const std::tm& date) { out += FormatEV5Date(date); }

bool ParseStrictInt(std::string_view text, std::int32_t& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    bool negative = false;
    // The sign is taken off by hand because std::from_chars does not accept a leading "+".
    if (begin != end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    if (begin == end || !IsDigit(*begin)) return false;
    unsigned long long magnitude = 0;
    const auto result = std::from_chars(begin, end, magnitude);
    // Stopping before the end means trailing characters, so "12 " and "1.5" both fail.
    if (result.ec != std::errc() || result.ptr != end) return false;
    // The negative range reaches one further: "-2147483648" passes, while "2147483648" fails.
    const unsigned long long limit =
        negative ? 1ULL + std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::max();
    if (magnitude > limit) return false;
    value = negative ? static_cast<std::int32_t>(-static_cast<long long>(magnitude))
                     : static_cast<std::int32_t>(magnitude);
    return true;
}

bool ParseStrictReal(std::string_view text, double& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    bool negative = false;
    if (begin != end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    // Digits or a decimal point first: no "inf", "nan" or second sign.
    if (begin == end || !(IsDigit(*begin) || *begin == '.')) return false;
    double magnitude = 0.0;
    const auto result = std::from_chars(begin, end, magnitude, std::chars_format::general);
    // A magnitude outside the range of a double, such as "1e999", fails here, as does "1e", where
    // parsing stops before the "e".
    if (result.ec != std::errc() || result.ptr != end) return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

const FieldConversions& EV5Conversions() {
    // Static because each CRowFormat keeps a reference to its conversions, not a copy.
    static const FieldConversions conversions{
        [](std::string_view t) { return CEV5::ToInt(t); },
        [](std::string_view t) { return CEV5::ToReal(t); },
        [](std::string_view t) { return CEV5::ToDate(t); },
        [](std::string_view t, std::string_view column) { return CEV5::ToInt(t, column); },
    };
    return conversions;
}

}  // namespace tq
