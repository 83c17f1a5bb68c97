// A signal file through the channel path the program runs on it: the UDS-1992 image read into a
// channel, filtered to a channel frequency class (60, 180, 600 or 1000 from the first byte's low
// bits), compensated with an MHD sensor's filter (the first byte's next bits pick one of a few
// sensors, both filter orders and exponents that underflow among them), saved as a UDS-1992 file
// and read back, which must give the channel's number of samples. The save may refuse a channel
// only for a sample the filters took beyond the range of the file's 4-byte floats.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "signal/NSignal.h"
#include "signal/UDSFile.h"
#include "signal/filter/Mhd.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

struct Sensor {
    bool firstOrder;
    double f1, f2, f3, f4;
};

// Corner frequencies in Hz.
constexpr Sensor kSensors[] = {
    {false, 0.05, 0.5, 0.03, 0.6},
    {true, 0.0, 0.08, 0.0, 0.12},
    {false, 1.5, 2.0, -3e-2, 4.0},
    {false, 1e300, 1.0, 1.0, 2.0},
};

constexpr int kClasses[] = {60, 180, 600, 1000};
constexpr double kRadiansToDegrees = 57.29577951308232;

// Whether `refusal` is the save's refusal of a sample beyond the largest 4-byte float ("Sample N
// (VALUE) is beyond the range of the file's 4-byte floats"), naming a sample of the channel that is.
bool RefusedBeyondFloats(const std::string& refusal, const tq::CNSignal& channel) {
    static constexpr std::string_view kSample = "\nSample ", kBeyond = ") is beyond the range of the file's 4-byte floats.";
    const std::size_t at = refusal.find(kSample), end = refusal.find(kBeyond);
    if (at == std::string::npos || end == std::string::npos || end < at) return false;
    const char* from = refusal.data() + at + kSample.size();
    const char* const to = refusal.data() + end;
    std::size_t number = 0;
    double value = 0.0;
    const auto n = std::from_chars(from, to, number);
    if (n.ec != std::errc() || n.ptr + 2 > to || n.ptr[0] != ' ' || n.ptr[1] != '(') return false;
    const auto v = std::from_chars(n.ptr + 2, to, value);
    if (v.ec != std::errc() || v.ptr != to || !std::isfinite(value) || std::fabs(value) <= FLT_MAX) return false;
    const std::vector<double>&x = channel.GetXValues(), &y = channel.GetYValues();
    return number >= 1 && number <= y.size() && (y[number - 1] == value || (number <= x.size() && x[number - 1] == value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int cfc = kClasses[data[0] & 3];
    const Sensor& sensor = kSensors[(data[0] >> 2) & 3];

    tq::CNSignal channel;
    try {
        tq::CUDSFile image;
        image.ReadFromBuffer(data + 1, size - 1);
        channel.CopyFromUDSFile(std::move(image));
    } catch (const std::exception&) {
        return 0;
    }
    const std::size_t samples = channel.GetSampleCount();
    try {
        channel.FilterByChannelClass(cfc);
    } catch (const std::exception&) {
        // Too few samples, or no time step: the filter refuses and the channel stays as read.
    }
    const auto design = tq::filter::DesignMhd(sensor.firstOrder, sensor.f1, sensor.f2, sensor.f3,
                                              sensor.f4, channel.GetDel());
    const bool radians = channel.GetYunits() == "RADIANS/SEC" || channel.GetYunits() == "RPS";
    channel.EditYValues([&](std::span<double> y) {
        if (radians)
            for (double& v : y) v *= kRadiansToDegrees;
        tq::filter::RunMhd(design, y);
    });
    channel.SetYunits("DEGREES/SEC");
    channel.SetChannelStatus("COMPUTED");
    if (channel.GetSampleCount() != samples) tq::fuzz::Fault("the filters changed the number of samples");

    const std::string path = (tq::fuzz::ScratchFolder() / "channel.uds").string();
    try {
        channel.SaveAsUDS(path);
    } catch (const std::exception& e) {
        // The one refusal a channel read from a signal file may meet: the filters took a sample
        // beyond what the file's 4-byte floats hold.
        if (RefusedBeyondFloats(e.what(), channel)) return 0;
        tq::fuzz::Fault(std::string("a channel read from a signal file does not save: ") + e.what());
    }
    tq::CUDSFile back;
    try {
        back.ReadFile(path);
    } catch (const std::exception& e) {
        tq::fuzz::Fault(std::string("the saved channel does not read back: ") + e.what());
    }
    if (back.GetSampleCount() != samples)
        tq::fuzz::Fault("the saved channel reads back with " + std::to_string(back.GetSampleCount()) +
                        " samples, not " + std::to_string(samples));
    return 0;
}
