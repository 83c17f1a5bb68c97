// The number of a crash test (1 to 99999) with the texts that file names, folder names and file
// rows are made of.
#pragma once

#include <string>

namespace tq {

class CTestNumber {
public:
    static constexpr int kMinimum = 1;
    static constexpr int kMaximum = 99999;

    CTestNumber() = default;
    virtual ~CTestNumber() = default;

    // Stores the number and rebuilds all texts. Throws std::out_of_range outside 1..99999 and then
    // keeps the former number and texts.
    void Set(int number);

    int GetNumber() const { return m_number; }
    // Decimal text: "123".
    const std::string& GetText() const { return m_text; }
    // Five digits, zero-padded: "00123".
    const std::string& GetPaddedText() const { return m_paddedText; }
    // Rounded down to a multiple of 10, five digits: "00120".
    const std::string& GetTensText() const { return m_tensText; }
    // Rounded down to a multiple of 100, five digits: "00100".
    const std::string& GetHundredsText() const { return m_hundredsText; }
    // Rounded down to a multiple of 1000, five digits: "00000".
    const std::string& GetThousandsText() const { return m_thousandsText; }
    // Rounded down to a multiple of 10000, five digits: "00000".
    const std::string& GetTenThousandsText() const { return m_tenThousandsText; }

private:
    int m_number = 0;
    std::string m_text;
    std::string m_paddedText;
    std::string m_tensText;
    std::string m_hundredsText;
    std::string m_thousandsText;
    std::string m_tenThousandsText;
};

}  // namespace tq
