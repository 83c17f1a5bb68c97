// UDS-1992 signal files: the record layout and one file held in memory (header values and
// samples), read from a file or a buffer and written back in this machine's number format.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "signal/Point.h"
#include "signal/UDSFields.h"

namespace tq {

enum class UdsByteOrder : int { BigEndian = 1, LittleEndian = 2, Unknown = 3 };

enum class UdsFloatFormat : int { IeeeLittle = 1, IeeeBig = 2, Vax = 3, Unknown = 4 };

// "IEEE", "SUN", "VAX" or "UKNOWN": the NUMFORM text of a float format.
const char* UdsFloatFormatName(UdsFloatFormat format);

// The fixed layout of the format: record sizes, labels and the width and offset of every header
// field (offsets are running sums of the widths within each record).
class CUDS1992 {
public:
    CUDS1992();
    virtual ~CUDS1992() = default;

    int GetValuesPerRecord() const { return m_valuesPerRecord; }
    int GetIntSize() const { return m_intSize; }
    int GetFloatSize() const { return m_floatSize; }
    int GetRecordSize() const { return m_recordSize; }
    int GetLabelWidth() const { return m_labelWidth; }
    int GetFirstOffset() const { return m_firstOffset; }
    // Width and offset within its record of header field `index` (0 to 92, in file order).
    int GetFieldWidth(int index) const { return m_widths.at(static_cast<std::size_t>(index)); }
    int GetFieldOffset(int index) const { return m_offsets.at(static_cast<std::size_t>(index)); }

protected:
    int m_valuesPerRecord;
    int m_intSize;
    int m_floatSize;
    int m_recordSize;
    int m_labelWidth;
    int m_firstOffset;
    std::array<int, CUDSFields::kFieldCount> m_widths{};
    std::array<int, CUDSFields::kFieldCount> m_offsets{};
};

// An allocator that leaves the bytes a vector grows by uninitialised: the file image writes or
// reads every byte before it is used.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

struct UdsHostFormats {
    UdsByteOrder byteOrder = UdsByteOrder::Unknown;
    UdsFloatFormat floatFormat = UdsFloatFormat::Unknown;
};

class CUDSFile : public CUDS1992, public CUDSFields {
public:
    // Answers the host formats; replaces the machine probe (tests use it to write the other
    // number formats and to play a machine of unknown format).
    using HostProbe = std::function<UdsHostFormats()>;

    CUDSFile();
    ~CUDSFile() override = default;

    // Parses a whole file image held in memory.
    void ReadFromBuffer(const void* bytes, std::size_t length);
    // Loads and parses a file.
    void ReadFile(const std::string& fullPath);
    // Builds the image from the header and the points and writes it, replacing any file there
    // only once the whole image is on disk (os::WriteFileReplacing). A curve holding a finite
    // sample that a 4-byte float cannot hold (beyond FLT_MAX once rounded) is refused, naming the
    // curve, the sample and the file, before anything is written.
    void WriteFile(const std::string& fullPath);

    // The samples as points. The image keeps its samples as arrays and makes this list when it is
    // first asked for it; from then on, until the next read, SetPoints or SetSamples, that list
    // (whose points the caller may change) is the image's samples, for WriteFile and
    // CData::CopyFromUDSFile alike.
    PointList& GetPoints();
    const PointList& GetPoints() const;
    void SetPoints(const PointList& points);
    // True while the point list is the image's samples (see GetPoints).
    bool HasPointList() const { return m_listIsSamples; }

    // The samples as arrays: X and Y of equal length (taken from the point list while that is
    // the image's samples), and Z: as many, or none while every Z value is 0.0. A UDS-1992 file
    // holds no Z: a file read has none, and writing leaves them out.
    const std::vector<double>& GetXValues() const;
    const std::vector<double>& GetYValues() const;
    const std::vector<double>& GetZValues() const;
    std::size_t GetSampleCount() const { return m_listIsSamples ? m_points.size() : Ys().size(); }
    // Replaces the samples (an empty z means zeros); arrays of unequal length fail with a logic
    // error and change nothing.
    void SetSamples(std::vector<double> x, std::vector<double> y, std::vector<double> z = {});
    // Replaces the samples with arrays their owner (a channel) shares: the image reads them where
    // they lie and never changes them, so no sample is copied; it holds them until its samples are
    // next replaced, taken or handed out as points (TakeSamples and GetPoints copy them). A null
    // array counts as empty; arrays of unequal length fail with a logic error and change nothing.
    void ShareSamples(std::shared_ptr<const std::vector<double>> x, std::shared_ptr<const std::vector<double>> y);
    // Moves the samples out into x, y and z (whatever those held is dropped; without z the Z
    // values are dropped too); the image is left without samples.
    void TakeSamples(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z);
    void TakeSamples(std::vector<double>& x, std::vector<double>& y);

    const std::string& GetFileName() const { return m_fileName; }
    void SetFileName(const std::string& value) { m_fileName = value; }
    const std::string& GetPath() const { return m_path; }
    void SetPath(const std::string& value) { m_path = value; }
    const std::string& GetSensorAttachment() const { return m_sensorAttachment; }
    void SetSensorAttachment(const std::string& value) { m_sensorAttachment = value; }

    bool HasComponentHeader() const { return m_componentHeader; }
    UdsByteOrder GetFileByteOrder() const { return m_fileOrder; }
    UdsFloatFormat GetFileFloatFormat() const { return m_fileFloat; }
    UdsByteOrder GetHostByteOrder() const { return m_hostOrder; }
    UdsFloatFormat GetHostFloatFormat() const { return m_hostFloat; }

    // Installs a replacement for the machine probe and runs it; an empty function restores the
    // machine probe.
    void SetHostProbe(HostProbe probe);

    // The machine probe: 0x6386 and 1.153e-6 stored and their bytes inspected.
    static UdsByteOrder DetectHostByteOrder();
    static UdsFloatFormat DetectHostFloatFormat();
    static UdsByteOrder ByteOrderFromProbeBytes(const unsigned char bytes[4]);
    static UdsFloatFormat FloatFormatFromProbeBytes(const unsigned char bytes[4]);

    // Converts the four bytes of a float from one format to another (all zero when either
    // format is unknown).
    static void ConvertFloat(const unsigned char in[4], UdsFloatFormat from, unsigned char out[4],
                             UdsFloatFormat to);

protected:
    void ReadFileHeader();
    void ReadComponentHeader();
    void ReadCurveHeader();
    void ReadDataRecords();
    // Both false when a finite sample lies beyond the file's 4-byte floats.
    bool BuildRecords();
    void WriteFileHeader();
    void WriteComponentHeader();
    void WriteCurveHeader();
    bool WriteDataRecords();

    int ReadIntField(std::size_t pos) const;
    void WriteIntField(std::size_t pos, int value);
    double ReadFloatField(std::size_t pos) const;
    void WriteFloatField(std::size_t pos, double value);
    std::string ReadTextField(std::size_t pos, int width) const;
    void WriteTextField(std::size_t pos, int width, const std::string& value);

private:
    // Fails naming the first sample beyond the file's floats, and the curve by `curno`.
    void RequireFloatRange(const std::string& fullPath, int curno) const;
    void ProbeHost();
    void Parse();
    void ReleaseImage();
    void ReadField(const UdsFieldInfo& field, std::size_t recordStart);
    void WriteField(const UdsFieldInfo& field, std::size_t recordStart);
    void RequireLength(std::size_t needed) const;
    std::size_t CurveHeaderStart() const;

    bool m_componentHeader = false;
    UdsByteOrder m_fileOrder = UdsByteOrder::Unknown;
    UdsFloatFormat m_fileFloat = UdsFloatFormat::Unknown;
    UdsByteOrder m_hostOrder = UdsByteOrder::Unknown;
    UdsFloatFormat m_hostFloat = UdsFloatFormat::Unknown;
    HostProbe m_probe;
    std::vector<unsigned char, UninitialisedAllocator<unsigned char>> m_image;  // written, or a file read
    const unsigned char* m_read = nullptr;  // the image being parsed
    std::size_t m_readLength = 0;
    void ClearSamples();
    void SyncArrays() const;
    // The X and Y arrays: the shared ones while the image reads those, else its own.
    const std::vector<double>& Xs() const { return m_sharedX ? *m_sharedX : m_xs; }
    const std::vector<double>& Ys() const { return m_sharedY ? *m_sharedY : m_ys; }

    // The samples: the arrays (its own, or its owner's shared ones, which it holds while it reads
    // them; both set or neither), or the point list once it has been handed out.
    mutable std::vector<double> m_xs;
    mutable std::vector<double> m_ys;
    mutable std::shared_ptr<const std::vector<double>> m_sharedX;
    mutable std::shared_ptr<const std::vector<double>> m_sharedY;
    mutable std::vector<double> m_zs;   // empty while every Z value is 0.0
    mutable PointList m_points;
    mutable bool m_listIsSamples = false;
    std::string m_fileName;
    std::string m_path;
    std::string m_sensorAttachment;
};

}  // namespace tq
