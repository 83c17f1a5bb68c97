/*
 * Low-passes the samples in place and reports the outcome in a ButterworthRun. Butterworth checks
 * its arguments, derives the coefficients and a start-up length nt, then calls RunPass twice with
 * them. The second pass takes the first one's output in reverse, so their phase shifts cancel.
 * RunPass needs 1 <= nt < n, which its caller ensures.
 */
#include "signal/filter/Butterworth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace tq::filter {

namespace {

struct Section {
    double a0, a1, a2, b1, b2;
};

// One pass of the section over n samples in place, forward or backward, started on the first nt
// samples of the pass reflected through its first sample.
template <bool Backward>
void RunPass(double* data, std::size_t n, std::size_t nt, const Section s) {
    const auto at = [data, n](std::size_t i) -> double& { return Backward ? data[n - 1 - i] : data[i]; };
    const double a0 = s.a0, a1 = s.a1, a2 = s.a2, b1 = s.b1, b2 = s.b2;
    const double p = 2.0 * at(0);
    // The output history starts from the reflected mean of the tail's later half: nt = 5 averages
    // samples 3 to 5.
    const std::size_t half = nt / 2 + 1;
    double m = 0.0;
    for (std::size_t j = half; j <= nt; ++j) m += at(j);
    m /= static_cast<double>(nt - half + 1);
    double u2 = p - at(nt);
    double u1 = p - at(nt - 1);
    double o2 = p - m;
    double o1 = o2;
    // Runs from nt - 2 down to 1, towards the first sample; with nt of 1 or 2 it does nothing.
    for (std::size_t j = nt - 1; j-- > 1;) {
        const double u = p - at(j);
        const double o = a0 * u + a1 * u1 + a2 * u2 + b1 * o1 + b2 * o2;
        u2 = u1, u1 = u, o2 = o1, o1 = o;
    }
    for (std::size_t i = 0; i < n; ++i) {
        double& sample = at(i);
        const double u = sample;
        const double o = a0 * u + a1 * u1 + a2 * u2 + b1 * o1 + b2 * o2;
        sample = o;
        u2 = u1, u1 = u, o2 = o1, o1 = o;
    }
}

}  // namespace

ButterworthRun Butterworth(std::span<double> x, double dt, double fc) {
    const std::size_t n = x.size();
    if (n < 1) throw std::logic_error("Nonpositive number of Data Points");
    // A value that is not a number is no positive value either.
    if (!(dt > 0.0)) throw std::logic_error("Nonpositive time step");
    if (!(fc > 0.0)) throw std::logic_error("Nonpositive Cutoff Frequency");
    if (n < 3) throw std::logic_error("Fewer than 3 Data Points");
    ButterworthRun run;
    if (fc > 0.775 * 0.5 / dt) return run;

    // The cutoff limit above keeps w below about 1.52, short of pi/2, so wa stays positive and
    // finite.
    const double w = 0.5 * dt * (fc * 1.2465 * 6.2831853);
    const double wa = std::sin(w) / std::cos(w);
    const double sq2 = std::sqrt(2.0);
    const double d = sq2 * wa + 1.0 + wa * wa;
    const double a0 = wa * wa / d;
    const double a1 = 2.0 * a0;
    const double a2 = a0;
    const double b1 = -2.0 * (wa * wa - 1.0) / d;
    const double b2 = (-1.0 + sq2 * wa - wa * wa) / d;

    const double t = 0.01 * fc < 1.0 ? 0.01 * fc : 1.0;
    // A cutoff under 100 Hz lengthens the tail: fc = 50 and dt = 0.001 give t = 0.5 and 20 samples
    // instead of 10.
    double ntd = std::trunc(0.01 / (t * dt) + 0.5);
    ntd = std::max(ntd, std::trunc(0.01 / dt + 0.5));
    ntd = std::max(ntd, 1.0);
    std::size_t nt;
    // Compared as a double, since a tiny cutoff can push ntd beyond std::size_t.
    if (ntd > static_cast<double>(n - 2)) {
        run.shortTail = true;
        nt = n - 2;
    } else {
        nt = static_cast<std::size_t>(ntd);
    }
    const Section section{a0, a1, a2, b1, b2};
    RunPass<false>(x.data(), n, nt, section);
    RunPass<true>(x.data(), n, nt, section);
    run.filtered = true;
    return run;
}

}  // namespace tq::filter
