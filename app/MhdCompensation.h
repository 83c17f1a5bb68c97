// The MHD compensation filter: the recursive filter built from the corner frequencies of one MHD
// angular-rate sensor, and the unit helpers it uses.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>

#include "signal/Point.h"

// Radians to degrees (180 / pi).
inline constexpr double kRadiansToDegrees = 57.29577951308232;
// -2 pi, the factor of a corner frequency in the exponent of its discrete pole or zero.
inline constexpr double kMinusTwoPi = -6.283185307179586;

// True when the units text is exactly "RADIANS/SEC" or exactly "RPS".
bool IsRadiansPerSecond(const std::string& units);

// Multiplies the y value of every point in [first, last) by the factor; x and z stay.
void ScaleY(tq::PointList::iterator first, tq::PointList::iterator last, double factor);

// The difference equation of one sensor at one time step. The discrete poles and zeros are
// e_i = exp((F_i * -2pi) * dt).
//
// Model "ARS-06" (first order):  H(z) = g (1 - e2 z^-1) / (1 - e4 z^-1),        g = e4 / e2
// every other model (second order):
//   H(z) = g (1 - e1' z^-1)(1 - e2' z^-1) / ((1 - e3 z^-1)(1 - e4 z^-1)),       g = e3 e4 / (e1' e2')
// where e1' and e2' are e1 and e2 with 0.0 replaced by 1.0 (an exponent that underflowed).
class CMhdCompensation {
public:
    CMhdCompensation(const std::string& model, double f1, double f2, double f3, double f4,
                     double dt);

    bool IsFirstOrder() const { return m_firstOrder; }
    double GetE1() const { return m_e1; }
    double GetE2() const { return m_e2; }
    double GetE3() const { return m_e3; }
    double GetE4() const { return m_e4; }
    double GetGain() const { return m_gain; }

    // Runs the recursion over n input samples. input(i) returns x[i]; output(i, y) receives y[i]
    // for i = 2 .. n-1 in order. The first two outputs are the first two inputs themselves and
    // are not passed; fewer than three samples give no call.
    template <class Input, class Output>
    void Run(std::size_t n, Input&& input, Output&& output) const;

private:
    bool m_firstOrder;
    double m_e1, m_e2, m_e3, m_e4;
    double m_gain;
    // Second order: sums and products of the zeros (with the guards) and of the poles.
    double m_s12 = 0.0, m_p12 = 0.0, m_s34 = 0.0, m_p34 = 0.0;
};

template <class Input, class Output>
void CMhdCompensation::Run(std::size_t n, Input&& input, Output&& output) const {
    if (n < 3) return;
    double x2 = input(std::size_t{0});
    double x1 = input(std::size_t{1});
    double y2 = x2;
    double y1 = x1;
    if (m_firstOrder) {
        const double e2 = m_e2, e4 = m_e4, g = m_gain;
        for (std::size_t i = 2; i < n; ++i) {
            const double x0 = input(i);
            const double y0 = e4 * y1 + g * (x0 - e2 * x1);
            output(i, y0);
            x1 = x0;
            y1 = y0;
        }
    } else {
        const double s12 = m_s12, p12 = m_p12, s34 = m_s34, p34 = m_p34, g = m_gain;
        for (std::size_t i = 2; i < n; ++i) {
            const double x0 = input(i);
            const double d = (x0 - s12 * x1) + p12 * x2;
            const double y0 = (g * d + s34 * y1) - p34 * y2;
            output(i, y0);
            x2 = x1;
            x1 = x0;
            y2 = y1;
            y1 = y0;
        }
    }
}
