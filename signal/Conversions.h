// Number <-> text conversions of the data layer, always in the classic locale.
#pragma once

#include <string>

namespace tq {

std::string IntToString(int value);
// Fixed notation with exactly `decimals` digits after the point (none written for 0).
std::string FormatDouble(double value, int decimals);
// A double as a stream writes it by default (6 significant digits, general notation).
std::string DoubleToText(double value);
// An integer through a stream set to fixed notation: the plain decimal text of the value.
std::string FormatFixedDouble(int value, int decimals);
std::string FormatUnsigned(unsigned long value);
// "2048 bytes"
std::string FormatByteCount(unsigned long value);
std::string FormatString(const std::string& value);

// The whole text as one number; 0.0 / 0 when it is none.
double StringToDouble(const std::string& text);
int StringToInt(const std::string& text);

}  // namespace tq
