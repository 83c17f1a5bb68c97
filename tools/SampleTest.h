// Writes a complete local vehicle test into a folder, the way the local-files entry opens it: an EV5
// test file, one ASCII point file per channel (the curve number as the extension), an IP5 file, an
// MHD parameter file for the angular-rate sensors and, on request, the channels' UDS-1992 files.
#pragma once

#include <string>
#include <vector>

namespace sample {

struct Options {
    int channels = 12;
    int samples = 2000;
    // Also write a UDS-1992 file per channel, named as the file agent names the channels of an EV5
    // test loaded without a test number.
    bool udsFiles = false;
};

// The files written, by full path.
struct Written {
    std::string ev5File;
    std::string ip5File;
    std::string mhdFile;
    std::vector<std::string> pointFiles;  // curve 1 first
    std::vector<std::string> udsFiles;    // empty unless asked for
    std::vector<int> angularCurves;       // the curves of the MHD sensors
    std::vector<std::string> serialNumbers;  // their MHDSN values, in the same order
};

// Time step of every channel in microseconds (DELT), and the number of the first sample (NFP) of a
// channel of `samples` samples: a tenth of them lie before time 0.
inline constexpr double kTimeStep = 100.0;
int FirstPoint(int samples);
// The value of sample k (from 0) of a curve of `samples` samples; the point files hold it with
// four decimals, the UDS-1992 files as a float.
double SampleValue(int curve, int k, int samples);

// Writes the folder (made when missing). Throws std::exception on any failure: bad counts
// (1 to 999 channels, at least 1 sample), a file that cannot be written.
Written WriteSampleTest(const std::string& folder, const Options& options);

}  // namespace sample
