#include "signal/Data.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "signal/UDSFile.h"

namespace tq {

namespace {

struct StatusName {
    const char* text;
    const char* stored;
};

const StatusName kStatusNames[] = {
    {"AM", "AS MEASURED"},       {"AS MEASURED", "AS MEASURED"},
    {"CM", "COMPUTED"},          {"COMPUTED", "COMPUTED"},
    {"DFT", "DFT"},
    {"CF", "CHANNEL FAILED"},    {"CHANNEL FAILED", "CHANNEL FAILED"},
    {"SF", "SYSTEM FAILED"},     {"SYSTEM FAILED", "SYSTEM FAILED"},
    {"FILTERED", "FILTERED"},
    {"ALIGEND", "ALIGEND"},
    {"MODIFIED", "MODIFIED"},
    {"MN", "MEANINGLESS"},       {"MEANINGLESS", "MEANINGLESS"},
    {"NO", "NO DATA"},           {"NO DATA", "NO DATA"},
    {"QD", "QUESTIONABLE DATA"}, {"QUESTIONABLE DATA", "QUESTIONABLE DATA"},
    {"SUBSAMPLED", "SUBSAMPLED"},
    {"SC", "SCALING FACTOR"},    {"SCALED", "SCALING FACTOR"}, {"SCALING FACTOR", "SCALING FACTOR"},
    {"TRUNCATED", "TRUNCATED"},
    {"UN", "NOT KNOW"},          {"NOT KNOW", "NOT KNOW"},
};

}  // namespace

CData::CData() { CUDSFields::SetStatus(""); }

void CData::Assign(const std::shared_ptr<CData>& other) {
    if (other) Assign(*other);
}

void CData::Assign(const CData& other) {
    if (&other == this) return;
    CDataFields::Assign(other);
    m_fileName = other.m_fileName;
    m_x = other.m_x;
    m_y = other.m_y;
    m_z = other.m_z;
    m_yMax = other.m_yMax;
    m_yMin = other.m_yMin;
    m_startTime = other.m_startTime;
    m_endTime = other.m_endTime;
    m_path = other.m_path;
    m_sensorAttachment = other.m_sensorAttachment;
    m_cfc = other.m_cfc;
}

void CData::SetChannelStatus(const std::string& status) {
    std::string upper = status;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const auto& entry : kStatusNames) {
        if (upper == entry.text) {
            upper = entry.stored;
            break;
        }
    }
    CUDSFields::SetStatus(upper);
}

void CData::ComputeYRange() {
    if (m_y.empty()) return;
    double lo = m_y[FirstNumber(m_y)], hi = lo;
    for (const double v : m_y) {
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
    m_yMin = lo;
    m_yMax = hi;
}

void CData::ComputeTimeRange() {
    m_startTime = static_cast<double>(GetNfp()) * GetDel();
    m_endTime = static_cast<double>(GetNlp()) * GetDel();
}

void CData::GetTimeRange(double& start, double& end) {
    ComputeTimeRange();
    start = m_startTime;
    end = m_endTime;
}

void CData::SetPoints(const PointList& points) {
    if (points.empty()) throw std::logic_error("No Information.");
    const std::size_t n = points.size();
    m_x.resize(n);
    m_y.resize(n);
    m_z.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const CPoint& p = *points[i];
        m_x[i] = p.GetX();
        m_y[i] = p.GetY();
        m_z[i] = p.GetZ();
    }
    ComputeYRange();
    ComputeTimeRange();
}

void CData::SetSamples(std::vector<double> x, std::vector<double> y, std::vector<double> z) {
    if (y.empty()) throw std::logic_error("No Information.");
    if (x.size() != y.size() || (!z.empty() && z.size() != y.size()))
        throw std::logic_error("X, Y and Z values differ in number");
    m_x = std::move(x);
    m_y = std::move(y);
    m_z = std::move(z);
    ComputeYRange();
    ComputeTimeRange();
}

PointList CData::GetPoints() const {
    PointList points;
    points.reserve(m_y.size());
    const std::vector<double>& z = GetZValues();
    for (std::size_t i = 0; i < m_y.size(); ++i) points.push_back(std::make_shared<CPoint>(m_x[i], m_y[i], z[i]));
    return points;
}

const std::vector<double>& CData::GetZValues() const {
    if (m_z.size() != m_y.size()) m_z.assign(m_y.size(), 0.0);
    return m_z;
}

void CData::CopyFromUDSFile(const CUDSFile& image) {
    if (image.HasPointList()) {
        // The image handed out its samples as points: those are its samples now.
        SetPoints(image.GetPoints());
    } else {
        if (image.GetSampleCount() == 0) throw std::logic_error("No Information.");
        m_x = image.GetXValues();
        m_y = image.GetYValues();
        m_z = image.GetZValues();
        ComputeYRange();
        ComputeTimeRange();
    }
    CopyHeaderFromUDSFile(image);
}

void CData::CopyFromUDSFile(CUDSFile&& image) {
    if (image.HasPointList()) {
        CopyFromUDSFile(image);
        return;
    }
    if (image.GetSampleCount() == 0) throw std::logic_error("No Information.");
    image.TakeSamples(m_x, m_y, m_z);
    ComputeYRange();
    ComputeTimeRange();
    CopyHeaderFromUDSFile(image);
}

void CData::CopyHeaderFromUDSFile(const CUDSFile& image) {
    m_fileName = image.GetFileName();
    m_path = image.GetPath();
    m_sensorAttachment = image.GetSensorAttachment();

    CUDSFields& mine = *this;
    const CUDSFields& theirs = image;
    for (const auto& f : CUDSFields::Fields()) {
        if (const auto text = f.As<std::string>(); text && std::strcmp(f.code, "STATUS") == 0)
            SetChannelStatus(theirs.*text);
        else
            std::visit([&](auto p) { mine.*p = theirs.*p; }, f.member);
    }
    mine.SetCurveHeaderLabel(theirs.GetCurveHeaderLabel());

    m_cfc = CfcFromFrequency(GetPrefil(), GetFcut());
    ComputeTimeRange();
}

void CData::CopyToUDSFile(CUDSFile& image) {
    image.SetSamples(m_x, m_y);
    CopyHeaderToUDSFile(image);
}

void CData::CopyHeaderToUDSFile(CUDSFile& image) const {
    image.SetFileName(m_fileName);
    image.SetPath(m_path);
    image.SetSensorAttachment(m_sensorAttachment);

    CUDSFields& theirs = image;
    const CUDSFields& mine = *this;
    for (const auto& f : CUDSFields::Fields()) {
        if (const auto real = f.As<double>())
            theirs.*real = NarrowToFloat(mine.*real);
        else
            std::visit([&](auto p) { theirs.*p = mine.*p; }, f.member);
    }
    theirs.SetCurveHeaderLabel(mine.GetCurveHeaderLabel());
    theirs.SetFilever("UDS-1992");
    theirs.SetFileform(GetDel() == 0.0 ? "X-Y" : "Y");
}

void CData::SaveAsUDS(const std::string& fullPath) {
    try {
        CUDSFile image;
        CopyHeaderToUDSFile(image);
        // The image borrows the channel's arrays while it writes them and hands them back, so
        // saving copies no sample; the channel is unchanged afterwards, also when writing fails.
        if (m_x.size() != m_y.size()) throw std::logic_error("X and Y values differ in number");
        image.SetSamples(std::move(m_x), std::move(m_y));
        struct GiveBack {
            CUDSFile& image;
            CData& channel;
            ~GiveBack() { image.TakeSamples(channel.m_x, channel.m_y); }
        } giveBack{image, *this};
        image.WriteFile(fullPath);
    } catch (const std::exception& e) {
        throw std::logic_error(e.what());
    }
}

int CData::CfcFromFrequency(double prefil, double fcut) {
    const double f = fcut != 0.0 ? fcut : prefil;
    if (f > 90.0 && f < 110.0) return Cfc60;
    if (f > 280.0 && f < 320.0) return Cfc180;
    if (f > 980.0 && f < 1020.0) return Cfc600;
    if (f > 1630.0 && f < 1700.0) return Cfc1000;
    return CfcNone;
}

}  // namespace tq
