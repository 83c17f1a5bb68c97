// A stream that goes bad partway: it takes the first `room` bytes written to it and refuses every
// byte after them, as a stream does whose buffer cannot grow or whose device is full.
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>

namespace testsupport {

class FailingStream : public std::ostream {
public:
    explicit FailingStream(std::size_t room) : std::ostream(nullptr), m_buffer(room) { rdbuf(&m_buffer); }
    // What it took.
    const std::string& taken() const { return m_buffer.taken; }

private:
    struct Buffer : std::streambuf {
        explicit Buffer(std::size_t room) : room(room) {}
        int_type overflow(int_type c) override {
            if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
            if (taken.size() >= room) return traits_type::eof();
            taken += traits_type::to_char_type(c);
            return c;
        }
        std::size_t room;
        std::string taken;
    };
    Buffer m_buffer;
};

}  // namespace testsupport
