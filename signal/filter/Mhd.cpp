/*
 * Turns corner frequencies and a time step into recursion coefficients, then applies them to
 * samples. DesignMhd does the first step and RunMhd the second, which keeps its history in locals,
 * so one design can serve many arrays sampled at the same time step.
 */
#include "signal/filter/Mhd.h"

#include <cmath>
#include <cstddef>

namespace tq::filter {

namespace {
double Discrete(double frequency, double dt) { return std::exp((frequency * kMinusTwoPi) * dt); }
}  // namespace

MhdDesign DesignMhd(bool firstOrder, double f1, double f2, double f3, double f4, double dt) {
    MhdDesign d;
    d.firstOrder = firstOrder;
    d.e1 = Discrete(f1, dt);
    d.e2 = Discrete(f2, dt);
    d.e3 = Discrete(f3, dt);
    d.e4 = Discrete(f4, dt);
    if (firstOrder) {
        // Zero at e2 (which keeps its value in the recursion), pole at e4.
        d.gain = d.e2 == 0.0 ? d.e4 : d.e4 / d.e2;
        return d;
    }
    // A zero factor would make p12 zero and the gain a division by it; e1 = 0 and e2 = 0.5 give
    // s12 = 1.5 and p12 = 0.5.
    const double e1 = d.e1 == 0.0 ? 1.0 : d.e1;
    const double e2 = d.e2 == 0.0 ? 1.0 : d.e2;
    d.s12 = e1 + e2;
    d.p12 = e1 * e2;
    d.s34 = d.e3 + d.e4;
    d.p34 = d.e3 * d.e4;
    d.gain = d.p34 / d.p12;
    return d;
}

void RunMhd(const MhdDesign& d, std::span<double> x) {
    const std::size_t n = x.size();
    if (n < 3) return;
    double* const data = x.data();
    double x2 = data[0];
    double x1 = data[1];
    double y2 = x2;
    double y1 = x1;
    if (d.firstOrder) {
        const double e2 = d.e2, e4 = d.e4, g = d.gain;
        for (std::size_t i = 2; i < n; ++i) {
            // The input is kept before its slot is overwritten, because the next step needs it
            // unfiltered.
            const double x0 = data[i];
            const double y0 = e4 * y1 + g * (x0 - e2 * x1);
            data[i] = y0;
            x1 = x0;
            y1 = y0;
        }
        return;
    }
    const double s12 = d.s12, p12 = d.p12, s34 = d.s34, p34 = d.p34, g = d.gain;
    for (std::size_t i = 2; i < n; ++i) {
        const double x0 = data[i];
        // dd applies the zeros to the inputs; the next line applies the poles to earlier outputs.
        const double dd = (x0 - s12 * x1) + p12 * x2;
        const double y0 = (g * dd + s34 * y1) - p34 * y2;
        data[i] = y0;
        x2 = x1;
        x1 = x0;
        y2 = y1;
        y1 = y0;
    }
}

}  // namespace tq::filter
