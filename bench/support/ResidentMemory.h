// The resident memory of a benchmark's process, from /proc/self: its peak so far (VmHWM) and a reset
// of that peak to what the process holds now.
#pragma once

#include <malloc.h>

#include <fstream>
#include <string>

namespace benchsupport {

// The peak resident set of the process so far, in bytes (VmHWM).
inline double PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
    return 0.0;
}

// Makes the peak the current resident set, after the memory freed before went back to the system.
inline void ResetPeakResident() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace benchsupport
