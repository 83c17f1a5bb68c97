/*
 * Turns one checked test number into the zero-padded and rounded texts that the getters hand out.
 */
#include "records/values/TestNumber.h"

#include <stdexcept>

namespace tq {

namespace {

// Decimal text of a non-negative value left-padded with zeros to five characters.
std::string Pad5(int value) {
    std::string text = std::to_string(value);
    if (text.size() < 5) text.insert(0, 5 - text.size(), '0');
    return text;
}

}  // namespace

void CTestNumber::Set(int number) {
    // The check comes before the first assignment, so a rejected number changes nothing.
    if (number < kMinimum || number > kMaximum) {
        throw std::out_of_range("Test Number: " + std::to_string(number) + " is out of range.  Range " +
                                std::to_string(kMinimum) + " to " + std::to_string(kMaximum));
    }
    m_number = number;
    m_text = std::to_string(number);
    m_paddedText = Pad5(number);
    // Integer division drops the lower digits: 12345 / 10 * 10 is 12340, and 123 / 1000 * 1000 is
    // 0, padded to "00000".
    m_tensText = Pad5(number / 10 * 10);
    m_hundredsText = Pad5(number / 100 * 100);
    m_thousandsText = Pad5(number / 1000 * 1000);
    m_tenThousandsText = Pad5(number / 10000 * 10000);
}

}  // namespace tq
