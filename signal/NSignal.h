// One measured or computed channel: the channel record with its warning texts, the SAE J211
// Butterworth filter and the peaks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "signal/Data.h"

namespace tq {

class CNSignal : public CData {
public:
    CNSignal() = default;
    ~CNSignal() override = default;

    // Copies the channel record and the warnings.
    void Assign(const std::shared_ptr<CNSignal>& other);
    void Assign(const CNSignal& other);

    const std::vector<std::string>& GetWarnings() const { return m_warnings; }

    // Filters the Y values to a channel frequency class (60, 180, 600 or 1000) unless the
    // channel is already of that class or a lower one.
    bool FilterByChannelClass(int cfc);
    // Filters the Y values at a cutoff (Hz) and updates the filter fields, status and class.
    bool FilterAtFrequency(double cutoff);
    // The phase-less second-order Butterworth low-pass of SAE J211 in place
    // (tq::filter::Butterworth), recording the warning of a shortened tail.
    bool BwFilt(std::vector<double>& samples, double timeStep, double cutoff);

    // Smallest and largest Y with the X at each (milliseconds when XUNITS is seconds).
    bool GetPeaks(double& minY, double& minX, double& maxY, double& maxX) const;
    bool GetYMaxPoint(double& y, double& x) const;
    bool GetYMinPoint(double& y, double& x) const;
    static bool IsXUnitsSeconds(const std::string& units);

private:
    std::vector<std::string> m_warnings;
};

}  // namespace tq
