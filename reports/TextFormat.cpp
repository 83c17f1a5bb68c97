/*
 * Builds printf-style text from arguments that carry their own type. FormatText walks the format
 * once, copies plain characters and rebuilds each conversion as a small spec string of flags,
 * width and precision. It then adds the length modifier itself, converts the argument with the
 * matching As method and lets Append run snprintf. Arguments are consumed from left to right,
 * those for '*' included, so their order must follow the format.
 */
#include "reports/TextFormat.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace tqprint {

namespace {

// A real truncated to an integer, saturated at the integer's range; not a number gives 0.
long long TruncatedReal(double v) {
    // The range is tested before the cast because casting NaN or an out-of-range double to an
    // integer is undefined. The upper test uses 2^63, since the largest long long, 2^63 - 1, has
    // no exact double; -2^63 has one and goes through the cast.
    if (std::isnan(v)) return 0;
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (v >= kTwoTo63) return std::numeric_limits<long long>::max();
    if (v < -kTwoTo63) return std::numeric_limits<long long>::min();
    return static_cast<long long>(v);
}

}  // namespace

long long FormatArg::AsSigned() const {
    switch (m_kind) {
    case Signed: return m_signed;
    case Unsigned: return static_cast<long long>(m_unsigned);
    case Real: return TruncatedReal(m_real);
    default: return 0;
    }
}

// Negative values wrap modulo 2^64: -1 gives 18446744073709551615, and -1.5 is first truncated to
// -1 and gives the same.
unsigned long long FormatArg::AsUnsigned() const {
    switch (m_kind) {
    case Signed: return static_cast<unsigned long long>(m_signed);
    case Unsigned: return m_unsigned;
    case Real: return static_cast<unsigned long long>(TruncatedReal(m_real));
    default: return 0;
    }
}

double FormatArg::AsReal() const {
    switch (m_kind) {
    case Signed: return static_cast<double>(m_signed);
    case Unsigned: return static_cast<double>(m_unsigned);
    case Real: return m_real;
    default: return 0.0;
    }
}

// The buffer is ample for a number: a 64-bit integer needs at most 20 characters. Text is copied
// out of a view, so the string behind the argument must still be alive here.
std::string FormatArg::AsText() const {
    char buf[64];
    switch (m_kind) {
    case Signed: std::snprintf(buf, sizeof buf, "%lld", m_signed); return buf;
    case Unsigned: std::snprintf(buf, sizeof buf, "%llu", m_unsigned); return buf;
    case Real: std::snprintf(buf, sizeof buf, "%g", m_real); return buf;
    default: return std::string(m_text);
    }
}

namespace {

// One conversion formatted with snprintf into a buffer as large as it needs.
template <class T>
void Append(std::string& out, const std::string& spec, T value) {
    // T must match the conversion that ends spec. snprintf returns the full length even when it
    // truncates, so n = 200 leads to a second run into 201 bytes, one of them for the terminator.
    char small[128];
    const int n = std::snprintf(small, sizeof small, spec.c_str(), value);
    if (n < 0) return;
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.append(small, static_cast<std::size_t>(n));
        return;
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), spec.c_str(), value);
    out.append(big.data(), static_cast<std::size_t>(n));
}

}  // namespace

std::string FormatText(std::size_t maxChars, const char* format, const std::vector<FormatArg>& args) {
    std::string out;
    if (!format) return out;
    std::size_t next = 0;
    auto take = [&]() -> const FormatArg* { return next < args.size() ? &args[next++] : nullptr; };
    // Width and precision are kept within the result's bound.
    const long long limit = static_cast<long long>(maxChars);
    const char* p = format;
    while (*p && out.size() < maxChars) {
        if (*p != '%') {
            out.push_back(*p++);
            continue;
        }
        const char* start = p++;
        if (*p == '%') {
            out.push_back('%');
            ++p;
            continue;
        }
        std::string spec = "%";
        while (*p && std::strchr("-+ #0", *p)) spec.push_back(*p++);
        auto number = [&](bool allowed) {
            if (*p == '*') {
                ++p;
                const FormatArg* a = take();
                long long v = a ? a->AsSigned() : 0;
                if (v > limit) v = limit;
                if (v < -limit) v = -limit;
                // A width of -8 is kept with its sign: "%-8" means left-justified in 8 columns.
                if (allowed || v >= 0)
                    spec += std::to_string(v);
                else
                    spec.pop_back();  // a negative precision counts as none: drop the '.'
                return;
            }
            long long v = 0;
            bool any = false;
            while (*p >= '0' && *p <= '9') {
                any = true;
                // Digits past the limit are consumed but not added, so v cannot overflow: with a
                // limit of 80, 99999 goes 9, 99, stops there and is cut to 80.
                if (v <= limit) v = v * 10 + (*p - '0');
                ++p;
            }
            if (v > limit) v = limit;
            if (any) spec += std::to_string(v);
        };
        number(true);
        if (*p == '.') {
            spec.push_back(*p++);
            number(false);
        }
        while (*p && std::strchr("hlLqjzt", *p)) ++p;  // length modifiers: the argument knows its size
        const char conv = *p;
        if (!conv) {
            out.append(start);
            break;
        }
        ++p;
        switch (conv) {
        case 'd': case 'i': {
            const FormatArg* a = take();
            if (!a) break;
            if (a->kind() == FormatArg::Text)
                Append(out, spec + "s", a->AsText().c_str());
            else
                Append(out, spec + "lld", a->AsSigned());
            break;
        }
        // The value is always 64 bits wide here, so a signed -1 under %x prints sixteen f's,
        // whatever length modifier the format had.
        case 'u': case 'o': case 'x': case 'X': {
            const FormatArg* a = take();
            if (!a) break;
            if (a->kind() == FormatArg::Text)
                Append(out, spec + "s", a->AsText().c_str());
            else
                Append(out, spec + "ll" + conv, a->AsUnsigned());
            break;
        }
        case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A': {
            const FormatArg* a = take();
            if (!a) break;
            if (a->kind() == FormatArg::Text)
                Append(out, spec + "s", a->AsText().c_str());
            else
                Append(out, spec + conv, a->AsReal());
            break;
        }
        case 'c': {
            const FormatArg* a = take();
            if (!a) break;
            if (a->kind() == FormatArg::Text) {
                const std::string t = a->AsText();
                Append(out, spec + "c", t.empty() ? 0 : static_cast<unsigned char>(t[0]));
            } else {
                Append(out, spec + "c", static_cast<int>(static_cast<unsigned char>(a->AsSigned())));
            }
            break;
        }
        case 's': {
            const FormatArg* a = take();
            if (!a) break;
            Append(out, spec + "s", a->AsText().c_str());
            break;
        }
        // The argument is still used up, so later conversions keep theirs.
        case 'n': take(); break;
        default:
            // Not a conversion: kept as it stands.
            out.append(start, static_cast<std::size_t>(p - start));
            break;
        }
    }
    // The loop tests the length only between steps, so the last conversion can overshoot: with a
    // limit of 4, "ab%d" and 12345 build "ab12345", cut here to "ab12".
    if (out.size() > maxChars) out.resize(maxChars);
    return out;
}

}  // namespace tqprint
