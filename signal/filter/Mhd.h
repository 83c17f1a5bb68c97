// The compensation filter of an MHD angular-rate sensor on an array of samples: the recursive
// filter whose discrete poles and zeros are e_i = exp((F_i * -2pi) * dt) of the sensor's corner
// frequencies F1 to F4.
//
// First order (model "ARS-06"):  H(z) = g (1 - e2 z^-1) / (1 - e4 z^-1),        g = e4 / e2
// second order (every other model):
//   H(z) = g (1 - e1' z^-1)(1 - e2' z^-1) / ((1 - e3 z^-1)(1 - e4 z^-1)),       g = e3 e4 / (e1' e2')
// where e1' and e2' are e1 and e2 with 0.0 replaced by 1.0 (an exponent that underflowed), and the
// first-order gain is e4 itself when e2 is 0.0.
#pragma once

#include <span>

namespace tq::filter {

// -2 pi, the factor of a corner frequency in the exponent of its discrete pole or zero.
inline constexpr double kMinusTwoPi = -6.283185307179586;

struct MhdDesign {
    bool firstOrder = false;
    double e1 = 1.0, e2 = 1.0, e3 = 1.0, e4 = 1.0;
    double gain = 1.0;
    // Second order: sums and products of the zeros (with the guards) and of the poles.
    double s12 = 0.0, p12 = 0.0, s34 = 0.0, p34 = 0.0;
};

MhdDesign DesignMhd(bool firstOrder, double f1, double f2, double f3, double f4, double dt);

// Runs the recursion in place: samples 0 and 1 are the initial conditions and stay; sample i from
// 2 on becomes the output y[i]. Fewer than three samples are left as they are.
void RunMhd(const MhdDesign& design, std::span<double> samples);

}  // namespace tq::filter
