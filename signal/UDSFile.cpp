/*
 * Parses a UDS-1992 image of 512-byte records into header fields and samples, and builds such an
 * image from them. Reading runs Parse over m_read, which points at the caller's buffer or at
 * m_image; each header step settles what the next one needs, from number format to curve header
 * position to point count. Writing goes through BuildRecords, which fills m_image in the host's
 * own number format before the file is replaced. The samples live either in a point list or in
 * arrays, own or shared, and m_listIsSamples says which of the two counts.
 */
#include "signal/UDSFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/os/ReplaceFile.h"

namespace tq {

namespace {

// A data record is a 12-byte label and 125 four-byte floats: 12 + 4 * 125 = 512, so these three
// constants can only change together.
constexpr std::size_t kRecord = 512;
constexpr std::size_t kLabel = 12;
constexpr std::size_t kValues = 125;
// Bytes of each header record up to the end of its last field, for example AIS at 379 + 1 = 380
// and CD2 at 374 + 70 = 444. They must follow the field list when it changes.
constexpr std::size_t kRecord1Used = 380;
constexpr std::size_t kRecord2Used = 186;
constexpr std::size_t kRecord3Used = 444;

// Labels are compared with what ReadTextField returns, so they must be upper case and free of
// trailing blanks. In the file they are padded to 12 bytes.
const char* const kComponentLabel = "CMP-2 HDR";
const char* const kCurveLabel = "CURVE HDR";
const char* const kXLabel = "X DATA";
const char* const kYLabel = "Y DATA";

// Tested byte by byte rather than through the C library, so the result does not depend on the
// locale. A NUL is not white space here and stops the trimming.
bool IsTrailingSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The format the numbers of this process have in memory; the conversions go through it.
UdsFloatFormat NativeFloat() {
    // Detected once per process from the real memory layout. A probe set with SetHostProbe does
    // not change it; such a probe only reaches m_hostOrder and m_hostFloat.
    static const UdsFloatFormat format = CUDSFile::DetectHostFloatFormat();
    return format;
}

// Same rule as CUDSFile::ConvertFloat, inlined for the sample loops.
inline void Convert4(const unsigned char* in, UdsFloatFormat from, unsigned char* out, UdsFloatFormat to) {
    using F = UdsFloatFormat;
    // An unknown format on either side yields four zero bytes, which read as 0.0 in each of the
    // known formats.
    if (from == F::Unknown || to == F::Unknown) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    if (from == to) {
        std::memcpy(out, in, 4);
        return;
    }
    const auto u8 = [](int v) { return static_cast<unsigned char>(v & 0xFF); };
    switch (from) {
    case F::IeeeLittle:
        if (to == F::IeeeBig) {
            out[0] = in[3], out[1] = in[2], out[2] = in[1], out[3] = in[0];
        } else if (in[3] == 0x00 || in[3] == 0x80) {
            // A top byte of 0x00 or 0x80 means an IEEE exponent field of 0 or 1, a magnitude below
            // 2^-125. These values are flushed to zero, sign included.
            out[0] = out[1] = out[2] = out[3] = 0;
        } else if (in[3] == 0x7F || in[3] == 0xFF) {
            // A top byte of 0x7F or 0xFF covers magnitudes from 2^127 up, infinities and
            // not-a-number. Adding 1 would spill into the sign bit, so the largest VAX magnitude
            // of the same sign is stored instead.
            out[0] = 0xFF, out[1] = in[3], out[2] = 0xFF, out[3] = 0xFF;
        } else {
            // VAX keeps the high 16-bit word first, each word low byte first, and for equal bits
            // its value is a quarter of the IEEE one. Adding 1 to the byte with the top seven
            // exponent bits raises the exponent by 2, which makes up the factor 4. Example: 1.0 is
            // 00 00 80 3F here and becomes 80 40 00 00.
            out[0] = in[2], out[1] = u8(in[3] + 1), out[2] = in[0], out[3] = in[1];
        }
        return;
    case F::IeeeBig:
        if (to == F::IeeeLittle) {
            out[0] = in[3], out[1] = in[2], out[2] = in[1], out[3] = in[0];
        } else if (in[0] == 0x00 || in[0] == 0x80) {
            out[0] = out[1] = out[2] = out[3] = 0;
        } else if (in[0] == 0x7F || in[0] == 0xFF) {
            out[0] = 0xFF, out[1] = in[0], out[2] = 0xFF, out[3] = 0xFF;
        } else {
            // The same mapping as from little-endian with the input indices mirrored: 3F 80 00 00
            // becomes 80 40 00 00.
            out[0] = in[1], out[1] = u8(in[0] + 1), out[2] = in[3], out[3] = in[2];
        }
        return;
    case F::Vax:
        // The exponent byte must be at least 1 below the sign bit, since the conversion takes 1
        // off it; 0x80 would otherwise turn into 0x7F, a huge positive number.
        if (in[1] == 0x00 || in[1] == 0x80) {
            out[0] = out[1] = out[2] = out[3] = 0;
        } else if (to == F::IeeeLittle) {
            // The reverse of the step to VAX: the words change places and the exponent drops by 2,
            // so 80 40 00 00 gives 00 00 80 3F, which is 1.0.
            out[0] = in[2], out[1] = in[3], out[2] = in[0], out[3] = u8(in[1] - 1);
        } else {
            out[0] = u8(in[1] - 1), out[1] = in[0], out[2] = in[3], out[3] = in[2];
        }
        return;
    case F::Unknown:
        break;
    }
    out[0] = out[1] = out[2] = out[3] = 0;
}

// Goes through the native format and widens the float exactly. Not-a-number becomes 0.0, so no
// header field or sample read from a file holds one.
inline double DecodeFloat(const unsigned char* p, UdsFloatFormat fileFormat) {
    unsigned char bytes[4];
    Convert4(p, fileFormat, bytes, NativeFloat());
    float value;
    std::memcpy(&value, bytes, 4);
    return std::isnan(value) ? 0.0 : static_cast<double>(value);
}

inline void EncodeFloat(unsigned char* p, double value, UdsFloatFormat fileFormat) {
    float f;
    if (std::isnan(value)) {
        // Not-a-number has no place in the file and is stored as zero, the value the reading side
        // would give it as well.
        f = 0.0f;
    } else if (value > static_cast<double>(FLT_MAX) || value < -static_cast<double>(FLT_MAX)) {
        // Converting a double outside the float range is undefined in C++, so the infinities are
        // chosen explicitly before the cast.
        f = value > 0 ? HUGE_VALF : -HUGE_VALF;
    } else {
        f = static_cast<float>(value);
    }
    unsigned char bytes[4];
    std::memcpy(bytes, &f, 4);
    Convert4(bytes, NativeFloat(), p, fileFormat);
}

// True when the file's floats are this machine's floats, byte for byte or byte-swapped.
bool SameOrSwapped(UdsFloatFormat fileFormat, bool& swapped) {
    const UdsFloatFormat native = NativeFloat();
    swapped = (fileFormat == UdsFloatFormat::IeeeLittle && native == UdsFloatFormat::IeeeBig) ||
              (fileFormat == UdsFloatFormat::IeeeBig && native == UdsFloatFormat::IeeeLittle);
    // Two Unknown formats are equal too, but must not count as the same: they have to take the
    // slow path, which writes zeros.
    return swapped || (fileFormat == native && native != UdsFloatFormat::Unknown);
}

// `count` (at most one record's) floats of a data block in the file's format into doubles, with
// DecodeFloat's rule (not-a-number read as 0.0). The loops are kept simple enough to vectorise.
void DecodeBlock(const unsigned char* in, std::size_t count, UdsFloatFormat fileFormat, double* out) {
    bool swapped = false;
    if (!SameOrSwapped(fileFormat, swapped)) {
        for (std::size_t i = 0; i < count; ++i) out[i] = DecodeFloat(in + 4 * i, fileFormat);
        return;
    }
    // The stack buffers hold one record, hence the limit on count. Bytes are swapped as integers,
    // so a reversed pattern is never handled as a float, and memcpy lets the input lie at any
    // alignment.
    std::uint32_t bits[kValues];
    std::memcpy(bits, in, 4 * count);
    if (swapped)
        for (std::size_t i = 0; i < count; ++i) bits[i] = __builtin_bswap32(bits[i]);
    float values[kValues];
    std::memcpy(values, bits, 4 * count);
    for (std::size_t i = 0; i < count; ++i) {
        const float f = values[i];
        // The comparison f != f holds for not-a-number alone.
        out[i] = f != f ? 0.0 : static_cast<double>(f);
    }
}

// The smallest magnitude a double rounds up from FLT_MAX to the float infinity: FLT_MAX plus half
// a float step there (2^128 - 2^103). Anything below it rounds to a finite float.
constexpr double kFloatOverflow = 340282356779733661637539395458142568448.0;
static_assert(kFloatOverflow == static_cast<double>(FLT_MAX) + 0x1p103);

// `count` (at most one record's) doubles as floats of a data block in the file's format, with
// EncodeFloat's rule (not-a-number written as 0.0, values beyond the float range as infinities),
// except that a value just above FLT_MAX that rounds to it is written as FLT_MAX. False when a
// finite value lies beyond what a float holds: the file is then not to be written. A block of
// plain values, the usual one, is checked and converted by loops simple enough to vectorise.
bool EncodeBlock(const double* in, std::size_t count, UdsFloatFormat fileFormat, unsigned char* out) {
    bool swapped = false;
    if (!SameOrSwapped(fileFormat, swapped)) {
        bool inRange = true;
        for (std::size_t i = 0; i < count; ++i) {
            // Infinities pass, because the file can hold them; only a finite value that would turn
            // into an infinity makes the block fail. The bitwise form keeps earlier failures while
            // the remaining values are still encoded.
            inRange &= !(std::fabs(in[i]) >= kFloatOverflow && std::isfinite(in[i]));
            EncodeFloat(out + 4 * i, in[i], fileFormat);
        }
        return inRange;
    }
    constexpr double kMax = static_cast<double>(FLT_MAX);
    bool plain = true;
    // A comparison with not-a-number is false, so a single one also sends the block to the slower
    // loop, as an infinity does.
    for (std::size_t i = 0; i < count; ++i) plain &= std::fabs(in[i]) <= kMax;
    bool inRange = true;
    float values[kValues];
    if (plain) {
        for (std::size_t i = 0; i < count; ++i) values[i] = static_cast<float>(in[i]);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            double v = in[i];
            if (!(std::fabs(v) <= kMax)) {
                if (v != v) {
                    v = 0.0;
                } else if (std::fabs(v) < kFloatOverflow) {
                    // Between FLT_MAX and kFloatOverflow the nearest float is FLT_MAX itself, so
                    // the value is clamped and counts as in range.
                    v = std::copysign(kMax, v);
                } else {
                    // Reached by infinities and by finite values that are too large. Only the
                    // latter clear inRange, though both are encoded as an infinity.
                    inRange &= std::isinf(v);
                    v = v > 0.0 ? HUGE_VAL : -HUGE_VAL;
                }
            }
            values[i] = static_cast<float>(v);
        }
    }
    std::uint32_t bits[kValues];
    std::memcpy(bits, values, 4 * count);
    if (swapped)
        for (std::size_t i = 0; i < count; ++i) bits[i] = __builtin_bswap32(bits[i]);
    std::memcpy(out, bits, 4 * count);
    return inRange;
}

[[noreturn]] void Fail(const std::string& text) { throw std::logic_error(text); }

// The leading decimal number of a text as the C library's string-to-int conversion reads it.
int LeadingNumber(const std::string& text) {
    // Text without a leading number gives 0, which the callers take as "no number": "12A" gives 12
    // and "A12" gives 0. The clamps matter where long is wider than int.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool IsBlank(const std::string& text) {
    for (char c : text)
        if (!IsTrailingSpace(static_cast<unsigned char>(c))) return false;
    return true;
}

// A text as a field of `width` holds it: upper-cased, trailing white space removed, cut.
std::string WrittenText(const std::string& value, int width) {
    // Trimming comes before cutting, so blanks at the end do not use up the width, while a cut
    // text may itself end in a blank: "ab cd" in a field of 3 gives "AB ".
    std::string text = value;
    for (char& c : text) c = Upper(c);
    while (!text.empty() && IsTrailingSpace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (text.size() > static_cast<std::size_t>(width)) text.resize(static_cast<std::size_t>(width));
    return text;
}

int WidenYear(int year) {
    // Two-digit years pivot at 50: 49 becomes 2049 and 50 becomes 1950. Zero, negative and longer
    // years stay as they are, so applying this twice does no harm.
    if (year >= 1 && year <= 99) return year < 50 ? year + 2000 : year + 1900;
    return year;
}

}  // namespace

// The first three names are the NUMFORM values ReadFileHeader recognises, so both places must
// change together. BuildRecords fails before a header with the last name is written.
const char* UdsFloatFormatName(UdsFloatFormat format) {
    switch (format) {
    case UdsFloatFormat::IeeeLittle: return "IEEE";
    case UdsFloatFormat::IeeeBig: return "SUN";
    case UdsFloatFormat::Vax: return "VAX";
    case UdsFloatFormat::Unknown: break;
    }
    return "UKNOWN";
}

CUDS1992::CUDS1992()
    : m_valuesPerRecord(static_cast<int>(kValues)),
      m_intSize(4),
      m_floatSize(4),
      m_recordSize(static_cast<int>(kRecord)),
      m_labelWidth(static_cast<int>(kLabel)),
      m_firstOffset(0) {
    // Offsets are summed up from the widths in list order. Record 1 starts at 0 because FILEVER
    // itself fills the first 12 bytes; records 2 and 3 start behind their label, so Vehicle2Number
    // lands at 12 and Vehicle2ComponentType at 12 + 4 = 16.
    const auto& fields = CUDSFields::Fields();
    int record = 0;
    int offset = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].record != record) {
            record = fields[i].record;
            offset = record == 1 ? m_firstOffset : m_labelWidth;
        }
        m_widths[i] = fields[i].width;
        m_offsets[i] = offset;
        offset += fields[i].width;
    }
}

// The field readers return zero while a host format is Unknown, so the host is probed before
// anything can be read.
CUDSFile::CUDSFile() { ProbeHost(); }

UdsByteOrder CUDSFile::ByteOrderFromProbeBytes(const unsigned char b[4]) {
    // These are the bytes of the probe 0x6386 from DetectHostByteOrder, lowest byte first; the
    // next test has them reversed. Changing the probe means changing both patterns.
    if (b[0] == 0x86 && b[1] == 0x63 && b[2] == 0x00 && b[3] == 0x00) return UdsByteOrder::LittleEndian;
    if (b[0] == 0x00 && b[1] == 0x00 && b[2] == 0x63 && b[3] == 0x86) return UdsByteOrder::BigEndian;
    return UdsByteOrder::Unknown;
}

UdsFloatFormat CUDSFile::FloatFormatFromProbeBytes(const unsigned char b[4]) {
    // The patterns are the probe value of DetectHostFloatFormat in three layouts. Big-endian is
    // the exact reverse of little-endian; the VAX one has its words exchanged and 0x35 raised to
    // 0x36, as in Convert4.
    const auto is = [b](unsigned char a0, unsigned char a1, unsigned char a2, unsigned char a3) {
        return b[0] == a0 && b[1] == a1 && b[2] == a2 && b[3] == a3;
    };
    if (is(0xC7, 0xC0, 0x9A, 0x35)) return UdsFloatFormat::IeeeLittle;
    if (is(0x35, 0x9A, 0xC0, 0xC7)) return UdsFloatFormat::IeeeBig;
    if (is(0x9A, 0x36, 0xC7, 0xC0)) return UdsFloatFormat::Vax;
    return UdsFloatFormat::Unknown;
}

UdsByteOrder CUDSFile::DetectHostByteOrder() {
    const std::int32_t probe = 0x6386;
    unsigned char bytes[4];
    std::memcpy(bytes, &probe, 4);
    return ByteOrderFromProbeBytes(bytes);
}

UdsFloatFormat CUDSFile::DetectHostFloatFormat() {
    const float probe = 1.153e-6f;
    unsigned char bytes[4];
    std::memcpy(bytes, &probe, 4);
    return FloatFormatFromProbeBytes(bytes);
}

void CUDSFile::ConvertFloat(const unsigned char in[4], UdsFloatFormat from, unsigned char out[4],
                            UdsFloatFormat to) {
    Convert4(in, from, out, to);
}

// The new probe takes effect at once and is asked again by BuildRecords before each write. An
// empty probe brings back the detection from memory.
void CUDSFile::SetHostProbe(HostProbe probe) {
    m_probe = std::move(probe);
    ProbeHost();
}

// ---- samples ----------------------------------------------------------------------------------

const PointList& CUDSFile::GetPoints() const {
    // The list is built only when asked for, and from then on it is the store: the arrays are
    // freed and sharing ends. The const call may do this because it changes how the samples are
    // held and not their values.
    if (!m_listIsSamples) {
        const std::vector<double>&xs = Xs(), &ys = Ys();
        PointList points;
        points.reserve(ys.size());
        for (std::size_t i = 0; i < ys.size(); ++i)
            points.push_back(std::make_shared<CPoint>(xs[i], ys[i], m_zs.empty() ? 0.0 : m_zs[i]));
        // The list is complete before it is swapped in, so a failed allocation leaves the arrays
        // as the valid store.
        m_points.swap(points);
        m_listIsSamples = true;
        std::vector<double>().swap(m_xs);
        std::vector<double>().swap(m_ys);
        std::vector<double>().swap(m_zs);
        m_sharedX.reset();
        m_sharedY.reset();
    }
    return m_points;
}

// The caller may edit the returned list. Such edits count because the list has become the store,
// and SyncArrays carries them over when arrays are asked for.
PointList& CUDSFile::GetPoints() {
    static_cast<const CUDSFile&>(*this).GetPoints();
    return m_points;
}

// The list is copied but its points are not: a later change to a point through the caller's
// pointer shows in the samples here too.
void CUDSFile::SetPoints(const PointList& points) {
    m_points = points;
    m_listIsSamples = true;
    std::vector<double>().swap(m_xs);
    std::vector<double>().swap(m_ys);
    std::vector<double>().swap(m_zs);
    m_sharedX.reset();
    m_sharedY.reset();
}

void CUDSFile::SetSamples(std::vector<double> x, std::vector<double> y, std::vector<double> z) {
    // Both checks come before the first change, so a refused call leaves the former samples in
    // place. An empty z is accepted and stands for zero at every point.
    if (x.size() != y.size()) Fail("X and Y values differ in number");
    if (!z.empty() && z.size() != y.size()) Fail("X, Y and Z values differ in number");
    m_xs = std::move(x);
    m_ys = std::move(y);
    m_zs = std::move(z);
    m_sharedX.reset();
    m_sharedY.reset();
    PointList().swap(m_points);
    m_listIsSamples = false;
}

void CUDSFile::ShareSamples(std::shared_ptr<const std::vector<double>> x, std::shared_ptr<const std::vector<double>> y) {
    // A missing array counts as empty, so two null pointers simply clear the samples, while null
    // next to a filled array is refused. Unlike in SetSamples, there is no Z array to hand over.
    if ((x ? x->size() : 0) != (y ? y->size() : 0)) Fail("X and Y values differ in number");
    ClearSamples();
    if (x && y) {
        m_sharedX = std::move(x);
        m_sharedY = std::move(y);
    }
}

void CUDSFile::TakeSamples(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z) {
    // Edits made in the point list must reach the arrays before these are handed out. Afterwards
    // this object has no samples, whether the arrays were moved or copied.
    SyncArrays();
    if (m_sharedX) {
        // Arrays the owner shares stay as they are: the caller gets copies.
        x = *m_sharedX;
        y = *m_sharedY;
    } else {
        x = std::move(m_xs);
        y = std::move(m_ys);
    }
    z = std::move(m_zs);
    ClearSamples();
}

void CUDSFile::TakeSamples(std::vector<double>& x, std::vector<double>& y) {
    std::vector<double> z;
    TakeSamples(x, y, z);
}

void CUDSFile::SyncArrays() const {
    // While the list is the store, it stays so after the copy: the arrays are only a snapshot, and
    // each call fills them again.
    if (!m_listIsSamples) return;
    m_xs.resize(m_points.size());
    m_ys.resize(m_points.size());
    m_zs.clear();
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        m_xs[i] = m_points[i]->GetX();
        m_ys[i] = m_points[i]->GetY();
        if (const double z = m_points[i]->GetZ(); z != 0.0) {
            // The Z array comes into being with the first non-zero Z, the points before it getting
            // 0.0: 0, 0, 5 yields three entries, while all zeros leave it empty. Later resizes do
            // nothing.
            m_zs.resize(m_points.size());
            m_zs[i] = z;
        }
    }
}

const std::vector<double>& CUDSFile::GetXValues() const {
    SyncArrays();
    return Xs();
}

const std::vector<double>& CUDSFile::GetYValues() const {
    SyncArrays();
    return Ys();
}

const std::vector<double>& CUDSFile::GetZValues() const {
    SyncArrays();
    return m_zs;
}

// Swapping with empty containers gives the memory back, which clear() would not do. The flag ends
// up on the arrays, so "no samples" means empty arrays.
void CUDSFile::ClearSamples() {
    std::vector<double>().swap(m_xs);
    std::vector<double>().swap(m_ys);
    std::vector<double>().swap(m_zs);
    m_sharedX.reset();
    m_sharedY.reset();
    PointList().swap(m_points);
    m_listIsSamples = false;
}

void CUDSFile::ProbeHost() {
    // A probe, when set, replaces both detections together.
    if (m_probe) {
        const UdsHostFormats formats = m_probe();
        m_hostOrder = formats.byteOrder;
        m_hostFloat = formats.floatFormat;
    } else {
        m_hostOrder = DetectHostByteOrder();
        m_hostFloat = DetectHostFloatFormat();
    }
}

// ---- field conversions ------------------------------------------------------------------------

int CUDSFile::ReadIntField(std::size_t pos) const {
    // The value is put together by shifts in the file's order, so the host's order does not affect
    // it; an unknown order on either side gives 0. Big-endian bytes 00 00 00 7D read as 125.
    if (m_fileOrder == UdsByteOrder::Unknown || m_hostOrder == UdsByteOrder::Unknown) return 0;
    const unsigned char* p = m_read + pos;
    std::uint32_t v;
    if (m_fileOrder == UdsByteOrder::LittleEndian)
        v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    else
        v = std::uint32_t(p[3]) | std::uint32_t(p[2]) << 8 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[0]) << 24;
    return static_cast<std::int32_t>(v);
}

// The image must already reach beyond pos + 4, as nothing here enlarges it. With an unknown order,
// zero is written, matching what ReadIntField returns.
void CUDSFile::WriteIntField(std::size_t pos, int value) {
    unsigned char* p = m_image.data() + pos;
    if (m_fileOrder == UdsByteOrder::Unknown || m_hostOrder == UdsByteOrder::Unknown) value = 0;
    const auto v = static_cast<std::uint32_t>(value);
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    if (m_fileOrder == UdsByteOrder::BigEndian)
        p[0] = b[3], p[1] = b[2], p[2] = b[1], p[3] = b[0];
    else
        std::memcpy(p, b, 4);
}

double CUDSFile::ReadFloatField(std::size_t pos) const {
    if (m_hostFloat == UdsFloatFormat::Unknown) return 0.0;
    return DecodeFloat(m_read + pos, m_fileFloat);
}

void CUDSFile::WriteFloatField(std::size_t pos, double value) {
    // An unknown host format is passed on as an unknown file format, which makes the conversion
    // write four zero bytes.
    const UdsFloatFormat format = m_hostFloat == UdsFloatFormat::Unknown ? UdsFloatFormat::Unknown : m_fileFloat;
    EncodeFloat(m_image.data() + pos, value, format);
}

// Only trailing white space goes; leading blanks are kept. A field of blanks gives an empty text.
std::string CUDSFile::ReadTextField(std::size_t pos, int width) const {
    const char* p = reinterpret_cast<const char*>(m_read + pos);
    std::size_t n = static_cast<std::size_t>(width);
    while (n > 0 && IsTrailingSpace(static_cast<unsigned char>(p[n - 1]))) --n;
    std::string text(p, n);
    for (char& c : text) c = Upper(c);
    return text;
}

void CUDSFile::WriteTextField(std::size_t pos, int width, const std::string& value) {
    const std::string text = WrittenText(value, width);
    const std::size_t w = static_cast<std::size_t>(width);
    unsigned char* p = m_image.data() + pos;
    // Blanks first, then the text over them: WrittenText returns at most width bytes, so the copy
    // stays inside the field and the rest is padding.
    std::memset(p, ' ', w);
    std::memcpy(p, text.data(), text.size());
}

// The field's member type picks the conversion, and the value is stored straight into the member.
// The caller has checked that the record reaches this far.
void CUDSFile::ReadField(const UdsFieldInfo& f, std::size_t recordStart) {
    CUDSFields& header = *this;
    const std::size_t pos = recordStart + static_cast<std::size_t>(f.offset);
    if (const auto text = f.As<std::string>())
        header.*text = ReadTextField(pos, f.width);
    else if (const auto integer = f.As<std::int32_t>())
        header.*integer = ReadIntField(pos);
    else if (const auto real = f.As<double>())
        header.*real = static_cast<float>(ReadFloatField(pos));
}

void CUDSFile::WriteField(const UdsFieldInfo& f, std::size_t recordStart) {
    const CUDSFields& header = *this;
    const std::size_t pos = recordStart + static_cast<std::size_t>(f.offset);
    if (const auto text = f.As<std::string>())
        WriteTextField(pos, f.width, header.*text);
    else if (const auto integer = f.As<std::int32_t>())
        WriteIntField(pos, header.*integer);
    else if (const auto real = f.As<double>())
        WriteFloatField(pos, header.*real);
}

// ---- reading ----------------------------------------------------------------------------------

void CUDSFile::RequireLength(std::size_t needed) const {
    if (m_readLength < needed) Fail("Data buffer too small");
}

// Depends on m_componentHeader, so that flag must be settled before any use: the curve header is
// at byte 1024 with a component header and at 512 without.
std::size_t CUDSFile::CurveHeaderStart() const { return m_componentHeader ? 2 * kRecord : kRecord; }

void CUDSFile::ReleaseImage() {
    // decltype keeps the exact container type for the swap that frees the memory. m_read is
    // cleared with it, since it may point into the image or into a buffer the caller is about to
    // release.
    decltype(m_image)().swap(m_image);
    m_read = nullptr;
    m_readLength = 0;
}

void CUDSFile::ReadFromBuffer(const void* bytes, std::size_t length) {
    if (length % kRecord != 0) Fail("File size not a multiple of 512 bytes.");
    // The caller's bytes stay unchanged while they are parsed, so they are read where they lie.
    static const unsigned char kNone = 0;
    // An empty buffer may come with a null pointer; kNone gives m_read a valid address, and the
    // first length check in Parse then reports the missing data.
    m_read = length > 0 ? static_cast<const unsigned char*>(bytes) : &kNone;
    m_readLength = length;
    Parse();
}

void CUDSFile::ReadFile(const std::string& fullPath) {
    if (fullPath.empty()) Fail("Failure read file due to empty path and file name.");
    const std::string openFailure = "Failure to open file: " + fullPath + " for reading.";
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(openFailure);
    // Closes the descriptor on each way out, including the exceptions thrown by Fail.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Size and type are asked of the open descriptor, so they belong to the very file being read
    // even if the path is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) Fail("Failure to get file information: " + fullPath);
    if (!S_ISREG(st.st_mode)) Fail(openFailure);
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size % kRecord != 0) Fail("File size not a multiple of 512 bytes.");
    m_image.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, m_image.data() + done, size - done);
        // A read may be interrupted by a signal or deliver only a part, so the loop goes on until
        // all bytes are there. A result of 0 means the file became shorter than its reported size
        // and counts as failure.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ReleaseImage();
            Fail(openFailure);
        }
        done += static_cast<std::size_t>(got);
    }
    m_read = m_image.data();
    m_readLength = m_image.size();
    Parse();
}

// The order is fixed: the file header gives the number format, the component header gives the
// position of the curve header, and that gives the point range. The image is released on success
// and failure alike; header fields read before a failure keep their new values.
void CUDSFile::Parse() {
    try {
        ReadFileHeader();
        ReadComponentHeader();
        ReadCurveHeader();
        ReadDataRecords();
        SetVehicle1Year(WidenYear(GetVehicle1Year()));
    } catch (...) {
        ReleaseImage();
        throw;
    }
    ReleaseImage();
}

void CUDSFile::ReadFileHeader() {
    RequireLength(kRecord1Used);
    const auto& fields = Fields();
    // FILEVER, then FILEFORM, NUMFORM and DIMSYS, which decide how the numbers are read.
    ReadField(fields[0], 0);
    if (GetFilever() != "UDS-1992") Fail("Not a UDS-1992 Signal File");
    for (int i = 2; i <= 4; ++i) ReadField(fields[static_cast<std::size_t>(i)], 0);
    // NUMFORM decides only while neither format is set. With a name not listed here both stay
    // Unknown, integers read as 0, and the file is later refused because NFP and NLP are equal.
    if (m_fileOrder == UdsByteOrder::Unknown && m_fileFloat == UdsFloatFormat::Unknown) {
        const std::string& numform = GetNumform();
        if (numform == "IEEE") {
            m_fileOrder = UdsByteOrder::LittleEndian;
            m_fileFloat = UdsFloatFormat::IeeeLittle;
        } else if (numform == "VAX") {
            m_fileOrder = UdsByteOrder::LittleEndian;
            m_fileFloat = UdsFloatFormat::Vax;
        } else if (numform == "SUN") {
            m_fileOrder = UdsByteOrder::BigEndian;
            m_fileFloat = UdsFloatFormat::IeeeBig;
        }
    }
    for (const auto& f : fields) {
        if (f.record != 1) break;
        // Skips the four fields already read above; NCHAN, index 1, is a number and had to wait
        // for the format.
        if (f.index == 0 || (f.index >= 2 && f.index <= 4)) continue;
        ReadField(f, 0);
    }
}

void CUDSFile::ReadComponentHeader() {
    RequireLength(kRecord + kRecord2Used);
    // The record is optional and known by its label alone. Without it the second record is the
    // curve header, and the fields of record 2 keep the values they had.
    m_componentHeader = ReadTextField(kRecord, static_cast<int>(kLabel)) == kComponentLabel;
    if (!m_componentHeader) return;
    for (const auto& f : Fields())
        if (f.record == 2) ReadField(f, kRecord);
}

void CUDSFile::ReadCurveHeader() {
    const std::size_t start = CurveHeaderStart();
    // This check also covers the start of the data: the length is a multiple of 512, so a file
    // reaching 444 bytes into this record holds all of it, and the subtraction in ReadDataRecords
    // cannot go below zero.
    RequireLength(start + kRecord3Used);
    const std::string label = ReadTextField(start, static_cast<int>(kLabel));
    if (label != kCurveLabel) Fail("Invalid 3rd Record Header");
    for (const auto& f : Fields())
        if (f.record == 3) ReadField(f, start);
}

void CUDSFile::ReadDataRecords() {
    const int nfp = GetNfp();
    const int nlp = GetNlp();
    if (nfp == nlp) Fail("Equal array indices, NFP = NLP in file");
    if (nfp > nlp) Fail("Crossed array indices, NFP > NLP in file");

    const std::size_t start = CurveHeaderStart() + kRecord;
    // Both ends count, and the 64-bit arithmetic keeps wide ranges from overflowing int. NFP = 1
    // and NLP = 130 give 130 points, padded to 250 because blocks are whole records of 125.
    const auto n = static_cast<std::uint64_t>(static_cast<std::int64_t>(nlp) - nfp + 1);
    const std::uint64_t padded = (n + kValues - 1) / kValues * kValues;
    const std::uint64_t records = (m_readLength - start) / kRecord;
    const std::string& form = GetFileform();
    // Anything but "Y" is measured like "X-Y", and an unknown form is refused further down. In the
    // example, "X-Y" needs 500 values, which is four records.
    const std::uint64_t needed = form == "Y" ? padded : 2 * padded;
    const std::uint64_t held = kValues * records;
    // The exact match also bounds count by the bytes present, so the arrays below are never sized
    // from NFP and NLP alone.
    if (held > needed) Fail("File size too large");
    if (held < needed) Fail("File size too small - Insufficient data points");

    const unsigned char* data = m_read + start;
    const UdsFloatFormat format = m_hostFloat == UdsFloatFormat::Unknown ? UdsFloatFormat::Unknown : m_fileFloat;
    const auto count = static_cast<std::size_t>(n);
    const auto labelOf = [&](std::size_t r) { return ReadTextField(start + r * kRecord, static_cast<int>(kLabel)); };
    // From here on a failure also drops the samples held before, whereas the checks above leave
    // them.
    const auto fail = [this](const char* text) {
        ClearSamples();
        Fail(text);
    };

    std::vector<double> xs, ys;
    if (form == "X-Y") {
        xs.resize(count);
        ys.resize(count);
        std::size_t xn = 0, yn = 0;
        for (std::size_t r = 0; r < records; ++r) {
            const std::string label = labelOf(r);
            const bool y = label == kYLabel;
            if (!y && label != kXLabel) fail("Unknown Data Block");
            // X and Y blocks may come in any order, since each kind has its own fill count. The
            // last block of a kind gives up only the values still wanted: with 130 points, 125 and
            // then 5.
            std::size_t& filled = y ? yn : xn;
            const std::size_t take = std::min(kValues, count - filled);
            DecodeBlock(data + r * kRecord + kLabel, take, format, (y ? ys : xs).data() + filled);
            filled += take;
        }
        // Each Y value needs an X value. Surplus X values are cut off, so both arrays end up
        // equally long, as the rest of the class expects.
        if (xn < yn) fail("Insufficient X data points");
        xs.resize(yn);
        ys.resize(yn);
    } else if (form == "Y") {
        for (std::size_t r = 0; r < records; ++r)
            if (labelOf(r) != kYLabel) fail("Unknown Data Block");
        ys.resize(count);
        xs.resize(count);
        for (std::size_t done = 0, r = 0; done < count; done += kValues, ++r)
            DecodeBlock(data + r * kRecord + kLabel, std::min(kValues, count - done), format, ys.data() + done);
        // X is not stored in this form but computed in float precision from the point number: NFP
        // = -10 and DEL = 0.5 give -5.0, -4.5 and so on.
        const auto del = static_cast<float>(GetDel());
        for (std::size_t i = 0; i < count; ++i)
            xs[i] = static_cast<double>(static_cast<float>(nfp + static_cast<int>(i)) * del);
    } else {
        fail("Format is not known.");
    }
    // The former samples are replaced only now that all blocks are decoded. The format carries no
    // Z values, so an earlier Z array is dropped.
    m_xs.swap(xs);
    m_ys.swap(ys);
    std::vector<double>().swap(m_zs);
    m_sharedX.reset();
    m_sharedY.reset();
    PointList().swap(m_points);
    m_listIsSamples = false;
}

// ---- writing ----------------------------------------------------------------------------------

void CUDSFile::WriteFile(const std::string& fullPath) {
    if (fullPath.empty()) Fail("Failure to write file due to empty path and file name.");
    if (GetNlp() < GetNfp()) Fail("Crossed array indices, NFP > NLP");
    if (GetNlp() == GetNfp()) Fail("Equal array indices, NFP = NLP");
    // Any file of that name is replaced only by the complete image; memory that runs out on the
    // way fails this file, naming it.
    try {
        // The samples are checked against the file's float range as they are encoded. A sample
        // beyond it is named by RequireFloatRange, which also goes first when the image cannot be
        // built for another reason, so that the user is told of the sample in either case.
        // The curve is named by its number as it stood before the header was written.
        const int curno = GetCurno();
        bool inRange = false;
        try {
            inRange = BuildRecords();
        } catch (const std::logic_error&) {
            RequireFloatRange(fullPath, curno);
            throw;
        }
        if (!inRange) RequireFloatRange(fullPath, curno);
        os::WriteFileReplacing(fullPath, {reinterpret_cast<const char*>(m_image.data()), m_image.size()});
    } catch (const os::ReplaceFileError& e) {
        ReleaseImage();
        Fail(e.Describe("Failure to open file for writing."));
    } catch (const std::bad_alloc&) {
        ReleaseImage();
        Fail("Failure to write file: " + fullPath + " (" + std::strerror(ENOMEM) + ").");
    } catch (...) {
        ReleaseImage();
        throw;
    }
    ReleaseImage();
}

void CUDSFile::RequireFloatRange(const std::string& fullPath, int curno) const {
    // Uses the form as the file would hold it, as WriteDataRecords does, so both agree on which
    // samples count. With another form no sample is written and none is checked.
    const std::string form = WrittenText(GetFileform(), 10);
    const bool xy = form == "X-Y";
    if (!xy && form != "Y") return;
    const std::size_t count = GetSampleCount();
    const std::vector<double>&xs = Xs(), &ys = Ys();
    for (std::size_t i = 0; i < count; ++i) {
        // Reads from the store in use instead of calling SyncArrays, which would copy the whole
        // list just for the check.
        const double y = m_listIsSamples ? m_points[i]->GetY() : ys[i];
        const double x = !xy ? 0.0 : m_listIsSamples ? m_points[i]->GetX() : xs[i];
        // Y goes before X within a sample, and the first sample out of range ends the search.
        // Infinities and not-a-number are passed over because EncodeBlock can write them.
        for (const double v : {y, x}) {
            if (!std::isfinite(v) || std::fabs(v) < kFloatOverflow) continue;
            char value[32];
            const auto end = std::to_chars(value, value + sizeof value, v).ptr;
            Fail("Error with curve number: " + std::to_string(curno) + "\nSample " + std::to_string(i + 1) +
                 " (" + std::string(value, end) + ") is beyond the range of the file's 4-byte floats. The file " +
                 fullPath + " is not written.");
        }
    }
}

bool CUDSFile::BuildRecords() {
    ProbeHost();
    // Files are written in the host's own format and NUMFORM records which one that is, so the
    // usual conversion is a plain copy.
    m_fileOrder = m_hostOrder;
    m_fileFloat = m_hostFloat;
    SetNumform(UdsFloatFormatName(m_hostFloat));
    if (m_hostOrder == UdsByteOrder::Unknown || m_hostFloat == UdsFloatFormat::Unknown)
        Fail("Couldn't set byte order of float format.");
    SetVehicle1Year(WidenYear(GetVehicle1Year()));

    // Must come before the first CurveHeaderStart call below. A vehicle number or an occupant type
    // is enough to write the component header; other record 2 values alone are not.
    m_componentHeader = GetVehicle2Number() != 0 || !IsBlank(GetOccupant2Type());
    // The header records first; the data records (X and Y, Y alone, or none: see WriteDataRecords)
    // are added once the point count is checked, into the room reserved for them here.
    const std::string form = WrittenText(GetFileform(), 10);
    const std::size_t blockSets = form == "X-Y" ? 2 : form == "Y" ? 1 : 0;
    // Example: 250 X-Y points without a component header need 1024 + 2 * 2 * 512 = 3072 bytes.
    m_image.reserve(CurveHeaderStart() + kRecord + blockSets * ((GetSampleCount() + kValues - 1) / kValues) * kRecord);
    // Zero-fills the header records, so bytes that belong to no field are defined in the file.
    m_image.assign(CurveHeaderStart() + kRecord, 0);
    WriteFileHeader();
    WriteComponentHeader();
    WriteCurveHeader();
    return WriteDataRecords();
}

void CUDSFile::WriteFileHeader() {
    // The number is derived before the fields are written, or the file would still hold 0. A name
    // such as "1234" gives 1234; the default "0" changes nothing.
    if (GetTstno() == 0) {
        const int number = LeadingNumber(GetTstnam());
        if (number != 0) SetTstno(number);
    }
    for (const auto& f : Fields())
        if (f.record == 1) WriteField(f, 0);
}

void CUDSFile::WriteComponentHeader() {
    if (!m_componentHeader) return;
    WriteTextField(kRecord, static_cast<int>(kLabel), kComponentLabel);
    for (const auto& f : Fields())
        if (f.record == 2) WriteField(f, kRecord);
}

void CUDSFile::WriteCurveHeader() {
    // The same rule for the curve number. It alters CURNO in this object, and WriteFile therefore
    // notes the old value for its messages beforehand.
    if (GetCurno() == 0) {
        const int number = LeadingNumber(GetCurnam());
        if (number != 0) SetCurno(number);
    }
    const std::size_t start = CurveHeaderStart();
    WriteTextField(start, static_cast<int>(kLabel), kCurveLabel);
    for (const auto& f : Fields())
        if (f.record == 3) WriteField(f, start);
}

bool CUDSFile::WriteDataRecords() {
    // Widened before subtracting, so extreme NFP and NLP values cannot overflow int.
    const std::int64_t n = static_cast<std::int64_t>(GetNlp()) - GetNfp() + 1;
    const auto count = GetSampleCount();
    const auto m = static_cast<std::int64_t>(count);
    if (n != m)
        Fail("NLP - NFP + 1: " + std::to_string(n) + " does not equal to array size: " + std::to_string(m));
    // The form as it stands in the written header.
    const std::string form = WrittenText(GetFileform(), 10);
    const bool xy = form == "X-Y";
    // With any other form the file consists of its header records, and there is no value that
    // could be out of range.
    if (!xy && form != "Y") return true;

    const std::size_t blockRecords = (count + kValues - 1) / kValues;
    const std::size_t start = m_image.size();
    // Done once before any block is written, because growing the image could move it and
    // invalidate the record pointers taken below.
    m_image.resize(start + (xy ? 2 : 1) * blockRecords * kRecord);  // every byte written below
    const UdsFloatFormat format = m_fileFloat;
    std::array<double, kValues> buffer{};
    bool inRange = true;
    const auto writeBlock = [&](std::size_t first, const char* label, bool x) {
        unsigned char labelBytes[kLabel];
        const std::string text = WrittenText(label, static_cast<int>(kLabel));
        std::memset(labelBytes, ' ', kLabel);
        std::memcpy(labelBytes, text.data(), text.size());
        for (std::size_t r = 0; r < blockRecords; ++r) {
            unsigned char* record = m_image.data() + first + r * kRecord;
            std::memcpy(record, labelBytes, kLabel);
            const std::size_t from = r * kValues;
            // The last record may be partly filled: for 130 points the second one takes 5 values
            // and the remaining 120 are zeroed as 480 bytes.
            const std::size_t take = std::min(kValues, count - from);
            const double* values;
            // Points are gathered through a one-record buffer; arrays are encoded where they lie,
            // without a copy.
            if (m_listIsSamples) {
                for (std::size_t k = 0; k < take; ++k) {
                    const CPoint& point = *m_points[from + k];
                    buffer[k] = x ? point.GetX() : point.GetY();
                }
                values = buffer.data();
            } else {
                values = (x ? Xs() : Ys()).data() + from;
            }
            // Results are collected rather than acted on, so the image is finished in any case and
            // the caller decides whether it reaches the disk.
            inRange &= EncodeBlock(values, take, format, record + kLabel);
            std::memset(record + kLabel + 4 * take, 0, 4 * (kValues - take));
        }
    };
    // All Y records come first and the X records follow. ReadDataRecords tells them apart by label
    // and does not rely on this order.
    writeBlock(start, kYLabel, false);
    if (xy) writeBlock(start + blockRecords * kRecord, kXLabel, true);
    return inRange;
}

}  // namespace tq
