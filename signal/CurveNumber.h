// The number of a curve (channel) of a test, 1 to 999, with its plain and 3-digit texts.
#pragma once

#include <string>

namespace tq {

class CCurveNumber {
public:
    static constexpr int kMinimum = 1;
    static constexpr int kMaximum = 999;

    CCurveNumber() = default;
    virtual ~CCurveNumber() = default;

    // Stores the number with its texts. Throws std::out_of_range "Curve Number: " n " is out of
    // range." outside 1..999 and then keeps the former values.
    void SetNumber(int number);

    int GetNumber() const { return m_number; }
    // "7", "42", "999".
    const std::string& GetText() const { return m_text; }
    // "007", "042", "999".
    const std::string& GetPaddedText() const { return m_paddedText; }

private:
    int m_number = 0;
    std::string m_text = "0";
    std::string m_paddedText = "000";
};

}  // namespace tq
