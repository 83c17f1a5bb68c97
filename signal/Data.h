// A channel's record: header (its floats held as doubles), the samples as X, Y and Z arrays,
// the channel status (the header's STATUS), the channel frequency class, the value and time ranges, and the copies to
// and from a UDS-1992 file image.
//
// The X and Y arrays are shared: a channel hands out handles to them (GetSamples), and whoever
// holds one reads them unchanged for as long as it holds it. A change of the samples writes into
// an array only while the channel alone holds it; otherwise the channel takes a new array and the
// holders keep the old one.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "signal/DataFields.h"
#include "signal/Point.h"

namespace tq {

class CUDSFile;

// The range of a curve's drawable samples: those whose X and Y are both finite.
struct FiniteRange {
    bool any = false;  // false when no sample has both values finite (the rest is then 0)
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    // The first sample at the smallest and at the largest Y.
    std::size_t yMinAt = 0, yMaxAt = 0;
};

// The range of the first n samples of x and y, in one pass.
FiniteRange FindFiniteRange(const double* x, const double* y, std::size_t n);

// A handle to a channel's samples as they were when it was taken: it keeps both arrays alive and
// unchanged, whatever becomes of the channel.
struct SampleHandle {
    std::shared_ptr<const std::vector<double>> x, y;
    FiniteRange range;
    // The samples that have both an X and a Y.
    std::size_t Count() const { return x && y ? std::min(x->size(), y->size()) : 0; }
};

// Channel frequency classes of SAE J211; CfcNone for a channel of no class.
enum CfcClass : int { Cfc60 = 60, Cfc180 = 180, Cfc600 = 600, Cfc1000 = 1000, CfcNone = 1001 };

// The index of the first sample that is not NaN, 0 when every one is: where a search for an
// extreme starts, so that a NaN (every comparison with which is false) hides none.
inline std::size_t FirstNumber(const std::vector<double>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!std::isnan(values[i])) return i;
    return 0;
}

class CData : public CDataFields {
public:
    CData();
    ~CData() override = default;

    // Copies the header, the doubles, the samples and every other member.
    void Assign(const std::shared_ptr<CData>& other);
    void Assign(const CData& other);

    // The channel status is the header's STATUS (empty for a new channel).
    const std::string& GetChannelStatus() const { return GetStatus(); }
    // Stores the status upper-cased, with the short codes expanded to their long texts. A write
    // through the header (tq::CUDSFields& or its field table) stores the text unchanged.
    void SetChannelStatus(const std::string& status);
    void SetStatus(const std::string& status) { SetChannelStatus(status); }

    double GetYMax() const { return m_yMax; }
    double GetYMin() const { return m_yMin; }
    int GetCfc() const { return m_cfc; }
    void SetCfc(int value) { m_cfc = value; }
    double GetStartTime() const { return m_startTime; }
    // Recomputes start (NFP x DEL) and end (NLP x DEL) time and returns both.
    void GetTimeRange(double& start, double& end);

    const std::string& GetFileName() const { return m_fileName; }
    void SetFileName(const std::string& value) { m_fileName = value; }
    const std::string& GetPath() const { return m_path; }
    void SetPath(const std::string& value) { m_path = value; }
    const std::string& GetSensorAttachment() const { return m_sensorAttachment; }
    void SetSensorAttachment(const std::string& value) { m_sensorAttachment = value; }

    // Replaces the samples with the points' x, y and z; an empty list fails with "No Information.".
    void SetPoints(const PointList& points);
    // The samples as a new list of new point objects, for a caller that asks for points; the
    // channel keeps no copy of it.
    PointList GetPoints() const;

    // The samples themselves: three arrays of equal length. Readers, filters and writers work on
    // these; a point list is a copy made on request.
    const std::vector<double>& GetXValues() const { return *m_x; }
    const std::vector<double>& GetYValues() const { return *m_y; }
    const std::vector<double>& GetZValues() const;
    std::size_t GetSampleCount() const { return m_y->size(); }
    // A handle to the X and Y arrays as they are now, with their finite range.
    SampleHandle GetSamples() const { return {m_x, m_y, GetFiniteRange()}; }
    // The range of the samples whose X and Y are both finite: found the first time it is asked
    // for, and kept until the samples change (a channel that is never plotted never pays for it).
    const FiniteRange& GetFiniteRange() const;
    // Replaces the samples (an empty z means zeros) and recomputes the ranges. Empty samples fail
    // with "No Information.", arrays of unequal length with a logic error; either leaves the
    // channel unchanged.
    void SetSamples(std::vector<double> x, std::vector<double> y, std::vector<double> z = {});
    // Runs edit(std::span<double>) on the Y values, then recomputes the ranges. The Y values a
    // handle holds are left as they are: the edit then works on a copy, which the channel keeps.
    template <class Edit>
    void EditYValues(Edit&& edit) {
        edit(std::span<double>(WritableY()));
        ComputeYRange();
        ComputeTimeRange();
    }

    void CopyFromUDSFile(const CUDSFile& image);
    // The same, taking the image's sample arrays instead of copying them (the image is left
    // without samples).
    void CopyFromUDSFile(CUDSFile&& image);
    void CopyToUDSFile(CUDSFile& image);
    // Writes the channel as a UDS-1992 file; failures are raised as logic errors.
    void SaveAsUDS(const std::string& fullPath);

    // The class from the filter frequencies: FCUT when it is not 0, else PREFIL.
    static int CfcFromFrequency(double prefil, double fcut);

protected:
    // The Y range; the finite range is found again when next asked for.
    void ComputeYRange();
    void ComputeTimeRange();
    // The Y values to change in place: the channel's own array, copied first when a handle
    // shares it.
    std::vector<double>& WritableY();
    // Replaces the X and Y arrays (the caller recomputes the ranges).
    void ReplaceSamples(std::vector<double>&& x, std::vector<double>&& y);
    // Every member CopyFromUDSFile fills except the samples.
    void CopyHeaderFromUDSFile(const CUDSFile& image);
    // Every member CopyToUDSFile fills except the samples.
    void CopyHeaderToUDSFile(CUDSFile& image) const;

    std::shared_ptr<std::vector<double>> m_x;
    std::shared_ptr<std::vector<double>> m_y;
    mutable FiniteRange m_finite;
    mutable bool m_finiteKnown = false;
    // Not shared (no chart draws it); empty while every Z value is 0.0 (a channel read from a signal file); GetZValues fills it.
    mutable std::vector<double> m_z;

private:
    std::string m_fileName;
    double m_yMax = 0.0;
    double m_yMin = 0.0;
    double m_startTime = 0.0;
    double m_endTime = 0.0;
    std::string m_path;
    std::string m_sensorAttachment;
    int m_cfc = CfcNone;
};

}  // namespace tq
