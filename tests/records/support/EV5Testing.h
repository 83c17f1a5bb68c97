// Shared by the tests of the test files: the fixture texts and a fixed clock for the header dates.
#pragma once

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/FakeSystem.h"

namespace tqtest {

// The text of tests/fixtures/ev5/<name>.
inline std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(TORVEL_SOURCE_DIR) + "/tests/fixtures/ev5/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The system clock at noon UTC on 5 March 2004 (the same local date in every time zone from -11
// to +11 hours) for the lifetime of the object.
class FixedClock {
public:
    FixedClock() : m_guard(Fixed(m_system)) {}

private:
    static const os::FakeSystem& Fixed(os::FakeSystem& system) {
        system.now = std::chrono::sys_days{std::chrono::year{2004} / 3 / 5} + std::chrono::hours{12};
        return system;
    }
    os::FakeSystem m_system;
    os::ScopedSystem m_guard;
};

}  // namespace tqtest
