// The MHD compensation filter of one sensor (the numerical core is signal/filter/Mhd.h), and the
// unit helpers it uses.
#pragma once

#include <span>
#include <string>

#include "signal/Point.h"
#include "signal/filter/Mhd.h"

// Radians to degrees (180 / pi).
inline constexpr double kRadiansToDegrees = 57.29577951308232;
// -2 pi, the factor of a corner frequency in the exponent of its discrete pole or zero.
inline constexpr double kMinusTwoPi = tq::filter::kMinusTwoPi;

// True when the units text is exactly "RADIANS/SEC" or exactly "RPS".
bool IsRadiansPerSecond(const std::string& units);

// Multiplies the y value of every point in [first, last) by the factor; x and z stay.
void ScaleY(tq::PointList::iterator first, tq::PointList::iterator last, double factor);

// The difference equation of one sensor at one time step: model "ARS-06" is the first-order
// model, every other model text (compared whole and case-sensitively) the second-order one.
class CMhdCompensation {
public:
    CMhdCompensation(const std::string& model, double f1, double f2, double f3, double f4,
                     double dt);

    bool IsFirstOrder() const { return m_design.firstOrder; }
    double GetE1() const { return m_design.e1; }
    double GetE2() const { return m_design.e2; }
    double GetE3() const { return m_design.e3; }
    double GetE4() const { return m_design.e4; }
    double GetGain() const { return m_design.gain; }

    // Filters the samples in place; the first two are the initial conditions and stay.
    void Apply(std::span<double> samples) const { tq::filter::RunMhd(m_design, samples); }

private:
    tq::filter::MhdDesign m_design;
};
