/*
 * Turns numbers into text through a newly made stream for each call, so fixed notation or a
 * precision set in one call cannot leak into the next. The way back parses the text and turns a
 * parse failure into zero, so callers cannot tell a bad text from a real zero.
 */
#include "signal/Conversions.h"

#include <boost/lexical_cast.hpp>
#include <locale>
#include <sstream>

namespace tq {

namespace {
std::ostringstream ClassicStream() {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    return out;
}
}  // namespace

std::string IntToString(int value) {
    auto out = ClassicStream();
    out << value;
    return out.str();
}

std::string FormatDouble(double value, int decimals) {
    auto out = ClassicStream();
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(decimals);
    out << value;
    return out.str();
}

std::string DoubleToText(double value) {
    auto out = ClassicStream();
    out << value;
    return out.str();
}

// The fixed flag and the precision act on floating-point output only, so 7 with 2 decimals gives
// "7".
std::string FormatFixedDouble(int value, int decimals) {
    auto out = ClassicStream();
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(decimals);
    out << value;
    return out.str();
}

std::string FormatUnsigned(unsigned long value) {
    auto out = ClassicStream();
    out << value;
    return out.str();
}

std::string FormatByteCount(unsigned long value) {
    auto out = ClassicStream();
    out << value << " bytes";
    return out.str();
}

std::string FormatString(const std::string& value) {
    auto out = ClassicStream();
    out << value;
    return out.str();
}

double StringToDouble(const std::string& text) {
    try {
        return boost::lexical_cast<double>(text);
    } catch (const boost::bad_lexical_cast&) {
        return 0.0;
    }
}

// Trailing characters and values outside the range of int also count as failures: "12 " and "3.5"
// both give 0.
int StringToInt(const std::string& text) {
    try {
        return boost::lexical_cast<int>(text);
    } catch (const boost::bad_lexical_cast&) {
        return 0;
    }
}

}  // namespace tq
