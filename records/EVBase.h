// The interface of every test-file object (EV5, EV5 Extension and IP5 files): read a whole text,
// write into a string, write to a stream.
#pragma once

#include <ostream>
#include <string>

namespace tq {

class CEVBase {
public:
    virtual ~CEVBase() = default;

    // Reads the whole text. False, with the object's error text set, on any failure.
    virtual bool Read(const std::string& source) = 0;
    // Writes the whole file into `out`, which keeps its former value on failure. False, with the
    // error text set, on any failure.
    virtual bool WriteToString(std::string& out) = 0;
    // Writes the whole file to the stream; failures pass to the caller as exceptions.
    virtual void WriteToStream(std::ostream& out) = 0;
};

}  // namespace tq
