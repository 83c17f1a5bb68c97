/*
 * Low-pass filters a channel's Y samples in place, keeps the fields that depend on them in step,
 * and finds the extreme points. A request by channel class is turned into a cutoff frequency and
 * passed to the filtering by frequency, which runs the filter, clears or recomputes dependent
 * fields and derives the class again. Doubtful input is recorded as a warning and does not stop
 * the filtering.
 */
#include "signal/NSignal.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "signal/filter/Butterworth.h"

namespace tq {

void CNSignal::Assign(const std::shared_ptr<CNSignal>& other) {
    // A null pointer leaves this channel unchanged.
    if (other) Assign(*other);
}

void CNSignal::Assign(const CNSignal& other) {
    if (&other == this) return;
    CData::Assign(other);
    m_warnings = other.m_warnings;
}

bool CNSignal::FilterByChannelClass(int cfc) {
    // Rejected before any sample or field is touched.
    if (cfc != Cfc60 && cfc != Cfc180 && cfc != Cfc600 && cfc != Cfc1000)
        throw std::logic_error("BWfilt: Frequency Channel Class is not specified in SAE J211");
    // A lower class means a lower cutoff, so a class 60 channel asked for 180 is left alone and
    // counts as success.
    if (cfc >= GetCfc()) return true;
    // The cutoff is 5/3 of the class: 180 gives 300 Hz.
    return FilterAtFrequency(cfc * 1.66666666667);
}

bool CNSignal::FilterAtFrequency(double cutoff) {
    if (GetXtype() != "TIME") m_warnings.emplace_back("Data must have X Type TIME");
    if (GetXunits() != "SECONDS" && GetXunits() != "SEC") m_warnings.emplace_back("Time must be in seconds");
    BwFilt(WritableY(), GetDel(), cutoff);

    // These results belong to the samples before filtering, so they are zeroed.
    SetHic(0.0);
    SetT1(0.0);
    SetT2(0.0);
    SetHicdtup(0.0);
    SetClip3m(0.0);
    SetCsi(0.0);
    SetFcut(cutoff);
    SetFstp(2.5 * cutoff);
    ComputeYRange();
    ComputeTimeRange();
    SetChannelStatus("FILTERED");

    // Reverses the 5/3 factor: 100 Hz gives 60. The bands absorb rounding and truncation; a cutoff
    // outside them, such as 200 Hz (120), keeps the previous class.
    const double i = std::trunc(cutoff * 0.6);
    if (i >= 55 && i <= 65)
        SetCfc(Cfc60);
    else if (i >= 170 && i <= 190)
        SetCfc(Cfc180);
    else if (i >= 580 && i <= 610)
        SetCfc(Cfc600);
    else if (i >= 980 && i <= 1020)
        SetCfc(Cfc1000);

    // Runs after the class is settled and may replace the "FILTERED" status. With a prefilter
    // value of 400 and a cutoff of 100 Hz, 200 lies below 250 and the data counts as distorted.
    if (GetCfc() != Cfc600 && GetCfc() != Cfc1000 && GetPrefil() > 0.0 && GetPrefil() * 0.5 < GetFstp()) {
        SetChannelStatus("DISTORTED");
        m_warnings.emplace_back("WARNING - Filter causes overlap distortion with previous filtering");
    }
    return true;
}

bool CNSignal::BwFilt(std::vector<double>& x, double dt, double fc) {
    if (filter::Butterworth(x, dt, fc).shortTail)
        m_warnings.emplace_back("BWFILT tail length < 10 ms, does not satisfy SAE J211 reccomendation");
    return true;
}

bool CNSignal::IsXUnitsSeconds(const std::string& units) {
    return units == "SECONDS" || units == "SECOND" || units == "SEC";
}

bool CNSignal::GetYMaxPoint(double& y, double& x) const {
    const std::vector<double>&xs = GetXValues(), &ys = GetYValues();
    if (ys.empty() || xs.empty()) return false;
    std::size_t best = FirstNumber(ys);
    // The strict comparison keeps the first of equal peaks: 3, 7, 7 gives index 1. A NaN compares
    // false and never displaces the best value.
    for (std::size_t i = best + 1; i < ys.size(); ++i)
        if (ys[i] > ys[best]) best = i;
    y = ys[best];
    x = xs[best] * (IsXUnitsSeconds(GetXunits()) ? 1000.0 : 1.0);
    return true;
}

bool CNSignal::GetYMinPoint(double& y, double& x) const {
    const std::vector<double>&xs = GetXValues(), &ys = GetYValues();
    if (ys.empty() || xs.empty()) return false;
    std::size_t best = FirstNumber(ys);
    for (std::size_t i = best + 1; i < ys.size(); ++i)
        if (ys[i] < ys[best]) best = i;
    y = ys[best];
    x = xs[best] * (IsXUnitsSeconds(GetXunits()) ? 1000.0 : 1.0);
    return true;
}

bool CNSignal::GetPeaks(double& minY, double& minX, double& maxY, double& maxX) const {
    // Both searches fail on the same condition, empty X or Y values, so the second result speaks
    // for both; the outputs then keep their old values.
    GetYMaxPoint(maxY, maxX);
    return GetYMinPoint(minY, minX);
}

}  // namespace tq
