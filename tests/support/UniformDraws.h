// Draws uniform in [0, 1) from a linear congruential sequence, for the tests that make curves of
// random shape: the same numbers on every machine.
#pragma once

#include <cstdint>

namespace testsupport {

struct Uniform {
    std::uint32_t seed;
    double operator()() {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    }
};

}  // namespace testsupport
