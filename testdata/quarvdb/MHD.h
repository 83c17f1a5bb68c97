// The compensation parameters of one MHD angular-rate sensor.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tq::quarvdb {

class CMHD {
public:
    CMHD() = default;
    virtual ~CMHD() = default;

    const std::string& GetModel() const { return m_MODEL; }
    void SetModel(const std::string& value) { m_MODEL = value; }
    const std::string& GetMhdsn() const { return m_MHDSN; }
    void SetMhdsn(const std::string& value) { m_MHDSN = value; }
    double GetF1() const { return m_F1; }
    void SetF1(double value) { m_F1 = value; }
    double GetF2() const { return m_F2; }
    void SetF2(double value) { m_F2 = value; }
    double GetF3() const { return m_F3; }
    void SetF3(double value) { m_F3 = value; }
    double GetF4() const { return m_F4; }
    void SetF4(double value) { m_F4 = value; }
    double GetKw() const { return m_KW; }
    void SetKw(double value) { m_KW = value; }

    // Sets the field that a simple element such as <F1>0.5</F1> names (exact, case-sensitive
    // names MODEL, MHDSN, F1 to F4, KW); any other name is ignored. The value's predefined entities
    // and character references up to 0xFF are decoded; numbers that do not read whole give 0.0.
    void SetFromElement(const std::string& element);

private:
    std::string m_MODEL;
    std::string m_MHDSN;
    double m_F1 = 0.0;
    double m_F2 = 0.0;
    double m_F3 = 0.0;
    double m_F4 = 0.001;
    double m_KW = 1.0;
};

}  // namespace tq::quarvdb
