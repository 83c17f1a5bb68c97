/*
 * Checks a curve number and builds both texts before any member changes, so a failure on the way
 * leaves the former values whole.
 */
#include "signal/CurveNumber.h"

#include <stdexcept>

#include "signal/Conversions.h"

namespace tq {

void CCurveNumber::SetNumber(int number) {
    if (number < kMinimum || number > kMaximum)
        throw std::out_of_range("Curve Number: " + IntToString(number) + " is out of range.");
    std::string text = IntToString(number);
    std::string padded = number < 10 ? "00" + text : number < 100 ? "0" + text : text;
    m_number = number;
    m_text.swap(text);
    m_paddedText.swap(padded);
}

}  // namespace tq
