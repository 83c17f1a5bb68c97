/*
 * Keeps a channel's header, samples and derived ranges in step while samples are replaced, edited,
 * or exchanged with a file image. X and Y live in arrays that several owners may share, so a
 * change either installs new arrays or first makes sure that the channel is the sole owner. Each
 * replacement is followed by recomputing the Y and time ranges, while the finite range is only
 * marked stale and found on demand. Copies from an image take the samples first and the header
 * second, because the time range depends on header values.
 */
#include "signal/Data.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "signal/UDSFile.h"

namespace tq {

namespace {

struct StatusName {
    const char* text;
    const char* stored;
};

// Matched against upper-cased input, so the left texts must be in capitals: "qd" is stored as
// "QUESTIONABLE DATA". A text without a row here is stored upper-cased but otherwise as given.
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

// The arrays of a channel without samples: shared by every such channel, so never written.
const std::shared_ptr<std::vector<double>>& NoSamples() {
    // This static pointer holds one reference and the channel another, so the use count is at
    // least 2 and WritableY copies instead of writing here.
    static const auto none = std::make_shared<std::vector<double>>();
    return none;
}

}  // namespace

// The first finite pair seeds all limits, and the strict comparisons keep the earliest index on
// ties. With finite X and Y values NaN, 2, 5, 5, the smallest is at index 1 and the largest at
// index 2.
FiniteRange FindFiniteRange(const double* x, const double* y, std::size_t n) {
    FiniteRange r;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = x[i], v = y[i];
        if (!std::isfinite(u) || !std::isfinite(v)) continue;
        if (!r.any) {
            r = {true, u, u, v, v, i, i};
            continue;
        }
        r.xMin = std::min(r.xMin, u);
        r.xMax = std::max(r.xMax, u);
        if (v < r.yMin) r.yMin = v, r.yMinAt = i;
        if (v > r.yMax) r.yMax = v, r.yMaxAt = i;
    }
    return r;
}

CData::CData() : m_x(NoSamples()), m_y(NoSamples()) { CUDSFields::SetStatus(""); }

void CData::Assign(const std::shared_ptr<CData>& other) {
    if (other) Assign(*other);
}

void CData::Assign(const CData& other) {
    if (&other == this) return;
    CDataFields::Assign(other);
    m_fileName = other.m_fileName;
    // The arrays are shared, not copied: a later change of either channel's samples leaves the
    // other's as they are.
    m_x = other.m_x;
    m_y = other.m_y;
    // The cached range may be taken over with its flag because both channels now refer to the same
    // arrays.
    m_finite = other.m_finite;
    m_finiteKnown = other.m_finiteKnown;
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
    // The qualified call is needed: SetStatus of this class calls SetChannelStatus, so a plain
    // call would recurse without end.
    CUDSFields::SetStatus(upper);
}

void CData::ComputeYRange() {
    // Must come before the early return, so that the cached range is also dropped when the samples
    // are empty.
    m_finiteKnown = false;
    const std::vector<double>& y = *m_y;
    if (y.empty()) return;
    // Starting from a NaN would make each comparison below false and hide the real extremes.
    // Infinities do count here, unlike in the finite range.
    double lo = y[FirstNumber(y)], hi = lo;
    for (const double v : y) {
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
    m_yMin = lo;
    m_yMax = hi;
}

const FiniteRange& CData::GetFiniteRange() const {
    if (!m_finiteKnown) {
        m_finite = FindFiniteRange(m_x->data(), m_y->data(), std::min(m_x->size(), m_y->size()));
        m_finiteKnown = true;
    }
    return m_finite;
}

std::vector<double>& CData::WritableY() {
    // A count above 1 means that a handle or another channel also holds the array, so the channel
    // moves to its own copy before anything is written.
    if (m_y.use_count() != 1) m_y = std::make_shared<std::vector<double>>(*m_y);
    return *m_y;
}

void CData::ReplaceSamples(std::vector<double>&& x, std::vector<double>&& y) {
    m_x = std::make_shared<std::vector<double>>(std::move(x));
    m_y = std::make_shared<std::vector<double>>(std::move(y));
}

// Sample numbers times the step: NFP -20, NLP 1500 and DEL 0.001 give -0.02 and 1.5. The results
// go stale when those header values change, until this runs again.
void CData::ComputeTimeRange() {
    m_startTime = static_cast<double>(GetNfp()) * GetDel();
    m_endTime = static_cast<double>(GetNlp()) * GetDel();
}

void CData::GetTimeRange(double& start, double& end) {
    ComputeTimeRange();
    start = m_startTime;
    end = m_endTime;
}

// The points are read into local arrays before any member changes. Each pointer in the list must
// be non-null, as it is dereferenced unchecked.
void CData::SetPoints(const PointList& points) {
    if (points.empty()) throw std::logic_error("No Information.");
    const std::size_t n = points.size();
    std::vector<double> x(n), y(n), z(n);
    for (std::size_t i = 0; i < n; ++i) {
        const CPoint& p = *points[i];
        x[i] = p.GetX();
        y[i] = p.GetY();
        z[i] = p.GetZ();
    }
    ReplaceSamples(std::move(x), std::move(y));
    m_z = std::move(z);
    ComputeYRange();
    ComputeTimeRange();
}

void CData::SetSamples(std::vector<double> x, std::vector<double> y, std::vector<double> z) {
    if (y.empty()) throw std::logic_error("No Information.");
    if (x.size() != y.size() || (!z.empty() && z.size() != y.size()))
        throw std::logic_error("X, Y and Z values differ in number");
    ReplaceSamples(std::move(x), std::move(y));
    m_z = std::move(z);
    ComputeYRange();
    ComputeTimeRange();
}

PointList CData::GetPoints() const {
    PointList points;
    const std::vector<double>&x = *m_x, &y = *m_y, &z = GetZValues();
    points.reserve(y.size());
    for (std::size_t i = 0; i < y.size(); ++i) points.push_back(std::make_shared<CPoint>(x[i], y[i], z[i]));
    return points;
}

const std::vector<double>& CData::GetZValues() const {
    // A length that differs from Y, including the empty array that stands for zeros, is replaced
    // by zeros throughout, not padded.
    if (m_z.size() != m_y->size()) m_z.assign(m_y->size(), 0.0);
    return m_z;
}

void CData::CopyFromUDSFile(const CUDSFile& image) {
    if (image.HasPointList()) {
        // The image handed out its samples as points: those are its samples now.
        SetPoints(image.GetPoints());
    } else {
        if (image.GetSampleCount() == 0) throw std::logic_error("No Information.");
        ReplaceSamples(std::vector<double>(image.GetXValues()), std::vector<double>(image.GetYValues()));
        m_z = image.GetZValues();
        ComputeYRange();
        ComputeTimeRange();
    }
    // Comes after the samples because it brings in the image's NFP, NLP and DEL; the time range
    // computed before it still used the channel's former header.
    CopyHeaderFromUDSFile(image);
}

void CData::CopyFromUDSFile(CUDSFile&& image) {
    if (image.HasPointList()) {
        // A named rvalue reference is an lvalue, so this picks the copying overload and does not
        // call itself.
        CopyFromUDSFile(image);
        return;
    }
    // Checked before the samples are taken, so an empty image fails while the channel still has
    // its own.
    if (image.GetSampleCount() == 0) throw std::logic_error("No Information.");
    std::vector<double> x, y;
    image.TakeSamples(x, y, m_z);
    ReplaceSamples(std::move(x), std::move(y));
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
        // The status alone goes through SetChannelStatus, so short codes from a file are expanded;
        // the other fields are copied as they are.
        if (const auto text = f.As<std::string>(); text && std::strcmp(f.code, "STATUS") == 0)
            SetChannelStatus(theirs.*text);
        else
            std::visit([&](auto p) { mine.*p = theirs.*p; }, f.member);
    }
    mine.SetCurveHeaderLabel(theirs.GetCurveHeaderLabel());

    // Reads PREFIL and FCUT, so it has to follow the loop that copies them.
    m_cfc = CfcFromFrequency(GetPrefil(), GetFcut());
    ComputeTimeRange();
}

void CData::CopyToUDSFile(CUDSFile& image) {
    image.SetSamples(*m_x, *m_y);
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
    // Set after the loop, which would otherwise overwrite both with the channel's own header
    // values. A DEL of 0 means no constant step, so the form is then "X-Y".
    theirs.SetFilever("UDS-1992");
    theirs.SetFileform(GetDel() == 0.0 ? "X-Y" : "Y");
}

void CData::SaveAsUDS(const std::string& fullPath) {
    try {
        CUDSFile image;
        CopyHeaderToUDSFile(image);
        // The image reads the channel's arrays where they lie, holding them while it writes, so
        // saving copies no sample, whoever else holds them; the channel is unchanged afterwards,
        // also when writing fails.
        image.ShareSamples(m_x, m_y);
        image.WriteFile(fullPath);
    } catch (const std::bad_alloc&) {
        // Memory that ran out fails this file, naming it; any file there stays as it was.
        throw std::logic_error("Failure to write file: " + fullPath + " (" + std::strerror(ENOMEM) + ").");
    } catch (const std::exception& e) {
        // Other exceptions keep their message but become logic errors. The handler for
        // std::bad_alloc must stay first, since that type also derives from std::exception.
        throw std::logic_error(e.what());
    }
}

// The bounds are exclusive, so exactly 320 gives CfcNone. FCUT 0 with PREFIL 300 gives Cfc180, but
// FCUT 500 with PREFIL 100 gives CfcNone, because PREFIL is not tried once FCUT is set.
int CData::CfcFromFrequency(double prefil, double fcut) {
    const double f = fcut != 0.0 ? fcut : prefil;
    if (f > 90.0 && f < 110.0) return Cfc60;
    if (f > 280.0 && f < 320.0) return Cfc180;
    if (f > 980.0 && f < 1020.0) return Cfc600;
    if (f > 1630.0 && f < 1700.0) return Cfc1000;
    return CfcNone;
}

}  // namespace tq
