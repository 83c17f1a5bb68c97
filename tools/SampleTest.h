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
// The true motion of a curve of `samples` samples: a crash pulse, or a decaying rotation for the
// angular rates, with a small ripple.
std::vector<double> Motion(int curve, int samples);
// The samples of a curve as its files hold them (the point files with four decimals, the UDS-1992
// files as floats): for an angular rate what its MHD sensor records of the motion, the motion
// passed through the sensor's response (the inverse of the sensor's compensation filter, so that
// the compensation gives the motion back); for every other curve the motion itself.
std::vector<double> SampleValues(int curve, int samples);
// Sample k (from 0) of SampleValues; each call computes the whole curve.
double SampleValue(int curve, int k, int samples);

// Writes the folder (made when missing). Throws std::exception on any failure: bad counts
// (1 to 999 channels, at least 1 sample), a file that cannot be written.
Written WriteSampleTest(const std::string& folder, const Options& options);

}  // namespace sample
