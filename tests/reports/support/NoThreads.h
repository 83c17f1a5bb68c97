// A process that can start no more threads, as at its limit: while one of these lives,
// pthread_create in the test executable fails with EAGAIN (std::thread then throws
// std::system_error). NoThreads.cpp replaces pthread_create in the executable that links it,
// passing each call on to the C library's otherwise.
#pragma once

namespace testsupport {

class NoThreads {
public:
    NoThreads();
    ~NoThreads();
    NoThreads(const NoThreads&) = delete;
    NoThreads& operator=(const NoThreads&) = delete;
    // The threads refused since this one began.
    int Refused() const;

private:
    int m_start;
};

}  // namespace testsupport
