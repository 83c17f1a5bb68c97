/*
 * Converts a cell's text to and from numbers and flags, and lays the set properties of one cell
 * over another. SetNumber writes text and GetNumber parses it again on each call, so the two share
 * no cached value. GetBool asks GetNumber first and looks at the first letter only when the number
 * is not above 0.
 */
#include "platform/grid/UGCell.h"

#include <charconv>
#include <cctype>

namespace grid {

void CUGCell::SetNumber(double number) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    m_text = std::string(buffer, result.ptr);
}

double CUGCell::GetNumber() const {
    if (!m_text) return 0.0;
    const std::string& t = *m_text;
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n')) ++i;
    bool negative = false;
    // from_chars accepts no plus sign, so the sign is read here and applied at the end: "-12abc"
    // gives -12.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    double value = 0.0;
    const char* first = t.data() + i;
    const char* last = t.data() + t.size();
    // Only plain decimal numbers: a text such as "nan" or "inf" is no number of a cell.
    if (first == last || !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '.')) return 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    // A number too large for a double, such as 1e999, reads as 0, and so does a lone point.
    if (result.ec != std::errc()) return 0.0;
    return negative ? -value : value;
}

bool CUGCell::GetBool() const {
    if (GetNumber() > 0.0) return true;
    const std::string t = GetText();
    return !t.empty() && (t[0] == 'T' || t[0] == 't');
}

void CUGCell::Overlay(const CUGCell& over) {
    // A text set to the empty string still counts as set and replaces this one.
    if (over.m_text) m_text = over.m_text;
    if (over.m_back) m_back = over.m_back;
    if (over.m_fore) m_fore = over.m_fore;
    if (over.m_align) m_align = over.m_align;
    if (over.m_font) m_font = over.m_font;
    if (over.m_type) m_type = over.m_type;
    if (over.m_typeEx) m_typeEx = over.m_typeEx;
    if (over.m_readOnly) m_readOnly = over.m_readOnly;
}

}  // namespace grid
