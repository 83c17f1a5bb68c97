// The SAE J211 phase-less Butterworth low-pass on an array of samples: a second-order section run
// forward, then backward, each pass started on the first samples of the pass reflected through
// its first sample.
#pragma once

#include <span>

namespace tq::filter {

struct ButterworthRun {
    bool filtered = false;   // false: the cutoff is above 0.775 x Nyquist, samples unchanged
    bool shortTail = false;  // the tail was cut to n - 2 samples, shorter than 10 ms
};

// Filters the samples in place at cutoff `cutoff` (Hz) for time step `timeStep` (s). Throws
// std::logic_error "Nonpositive number of Data Points", "Nonpositive time step", "Nonpositive
// Cutoff Frequency" (a value that is not a number included) or "Fewer than 3 Data Points", in that
// order, before anything changes.
ButterworthRun Butterworth(std::span<double> samples, double timeStep, double cutoff);

}  // namespace tq::filter
