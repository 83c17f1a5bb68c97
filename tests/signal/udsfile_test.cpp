/*
 * Runs CUDSFile over UDS-1992 images in memory and on disk, in both directions. For reading, a
 * CurveSpec goes through BuildCurve, a test may patch bytes at fixed offsets, and the image is
 * handed to ReadFromBuffer or ReadFile. For writing, a CUDSFile is filled by its setters,
 * WriteFile produces a file, and its bytes are compared with ones made independently by IntBytes
 * and FloatBytes before a second CUDSFile reads it back. A host probe set before the read or write
 * stands in for another machine's number formats. NFP, NLP and the number of points have to agree,
 * or WriteFile throws, so each test sets them together.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "signal/UDSFile.h"
#include "tests/signal/support/UdsImage.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace udsfile_test {
namespace {

using testsupport::BuildCurve;
using testsupport::CurveSpec;
using testsupport::FloatBytes;
using testsupport::IntBytes;
using testsupport::NumberForm;
using tq::CUDSFile;
using tq::UdsByteOrder;
using tq::UdsFloatFormat;

// Each value is computed from its index, not by adding to the one before, so rounding does not
// build up along the curve.
std::vector<float> Ramp(std::size_t n, float start, float step) {
    std::vector<float> v;
    for (std::size_t i = 0; i < n; ++i) v.push_back(start + step * static_cast<float>(i));
    return v;
}

void Read(CUDSFile& file, const std::string& image) { file.ReadFromBuffer(image.data(), image.size()); }

// Gives the message of the std::logic_error a read throws, or "no error" if it succeeds, so that a
// case can compare texts directly. An exception of another type passes through and fails the test.
std::string ReadError(CUDSFile& file, const std::string& image) {
    try {
        Read(file, image);
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "no error";
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

tq::PointList MakePoints(std::size_t n, double x0, double dx, double y0, double dy) {
    tq::PointList points;
    for (std::size_t i = 0; i < n; ++i)
        points.push_back(std::make_shared<tq::CPoint>(x0 + dx * static_cast<double>(i), y0 + dy * static_cast<double>(i), 0.0));
    return points;
}

// A probe that reports the given formats instead of examining the machine. Both values are
// captured by copy, so it can outlive this call.
CUDSFile::HostProbe Host(UdsByteOrder order, UdsFloatFormat format) {
    return [order, format] { return tq::UdsHostFormats{order, format}; };
}

TEST(UDS1992, LayoutOffsetsAreRunningSumsOfTheWidths) {
    const tq::CUDS1992 layout;
    // A data record is filled exactly: the 12 label bytes and 125 floats of 4 bytes make 512.
    EXPECT_EQ(layout.GetValuesPerRecord(), 125);
    EXPECT_EQ(layout.GetRecordSize(), 512);
    EXPECT_EQ(layout.GetLabelWidth(), 12);
    EXPECT_EQ(layout.GetIntSize(), 4);
    EXPECT_EQ(layout.GetFloatSize(), 4);
    const auto& fields = tq::CUDSFields::Fields();
    // The layout is asked by flat index, counted through the three records in table order, and
    // must agree with the offsets and widths the table itself holds.
    for (int i = 0; i < tq::CUDSFields::kFieldCount; ++i) {
        const auto& f = fields[static_cast<std::size_t>(i)];
        EXPECT_EQ(layout.GetFieldOffset(i), f.offset) << f.code;
        EXPECT_EQ(layout.GetFieldWidth(i), f.width) << f.code;
    }
    // The last fields of the three records end where the used part of each record ends.
    EXPECT_EQ(layout.GetFieldOffset(37) + layout.GetFieldWidth(37), 380);
    // Index 54 is the last of record 2, 38 + 17 - 1, and 92 the last of record 3, 55 + 38 - 1.
    EXPECT_EQ(layout.GetFieldOffset(54) + layout.GetFieldWidth(54), 186);
    EXPECT_EQ(layout.GetFieldOffset(92) + layout.GetFieldWidth(92), 444);
}

TEST(UDSFile, HostProbeRecognisesTheThreeFormats) {
    // The bytes of the integer 0x6386 as a little-endian and a big-endian machine hold it. The
    // third order matches neither and has to come out as Unknown, not as a nearest guess.
    const unsigned char little[4] = {0x86, 0x63, 0, 0}, big[4] = {0, 0, 0x63, 0x86}, odd[4] = {0x63, 0x86, 0, 0};
    EXPECT_EQ(CUDSFile::ByteOrderFromProbeBytes(little), UdsByteOrder::LittleEndian);
    EXPECT_EQ(CUDSFile::ByteOrderFromProbeBytes(big), UdsByteOrder::BigEndian);
    EXPECT_EQ(CUDSFile::ByteOrderFromProbeBytes(odd), UdsByteOrder::Unknown);
    // The same float in three forms, 0x359AC0C7 in IEEE. The VAX form swaps the 16-bit halves and
    // has an exponent larger by 2, which turns the byte 0x35 into 0x36.
    const unsigned char ieee[4] = {0xC7, 0xC0, 0x9A, 0x35}, sun[4] = {0x35, 0x9A, 0xC0, 0xC7},
                        vax[4] = {0x9A, 0x36, 0xC7, 0xC0}, other[4] = {1, 2, 3, 4};
    EXPECT_EQ(CUDSFile::FloatFormatFromProbeBytes(ieee), UdsFloatFormat::IeeeLittle);
    EXPECT_EQ(CUDSFile::FloatFormatFromProbeBytes(sun), UdsFloatFormat::IeeeBig);
    EXPECT_EQ(CUDSFile::FloatFormatFromProbeBytes(vax), UdsFloatFormat::Vax);
    EXPECT_EQ(CUDSFile::FloatFormatFromProbeBytes(other), UdsFloatFormat::Unknown);
    // This build machine.
    const CUDSFile file;
    // These two hold only where the tests run on a little-endian IEEE machine.
    EXPECT_EQ(file.GetHostByteOrder(), UdsByteOrder::LittleEndian);
    EXPECT_EQ(file.GetHostFloatFormat(), UdsFloatFormat::IeeeLittle);
    // The file's formats are unknown until something has been read or written.
    EXPECT_EQ(file.GetFileByteOrder(), UdsByteOrder::Unknown);
    EXPECT_EQ(file.GetFileFloatFormat(), UdsFloatFormat::Unknown);
    EXPECT_STREQ(tq::UdsFloatFormatName(UdsFloatFormat::Unknown), "UKNOWN");
}

TEST(UDSFile, ConvertFloatBetweenFormats) {
    using F = UdsFloatFormat;
    struct Case {
        const char* in;
        F from;
        F to;
        const char* out;
    };
    // Turns eight hex digits into four bytes in the order written, so the cases below show bytes
    // as they lie in a file, not as a number.
    const auto bytes = [](const char* hex) {
        std::string b;
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(std::stoi(std::string(hex + 2 * i, 2), nullptr, 16)));
        return b;
    };
    // The VAX bytes 80 40 00 00 form the word 0x4080, whose exponent is 129, and 0.5 * 2^(129 -
    // 128) is 1.0. Equal known formats copy the bytes unchanged, but an Unknown on the target side
    // gives zero even when the source is Unknown too. VAX has no infinity, so an infinity or a NaN
    // pattern becomes the largest magnitude with its sign kept.
    const Case cases[] = {
        {"0000803F", F::IeeeLittle, F::IeeeBig, "3F800000"},  // 1.0
        {"3F800000", F::IeeeBig, F::IeeeLittle, "0000803F"},
        {"80400000", F::Vax, F::IeeeLittle, "0000803F"},
        {"80400000", F::Vax, F::IeeeBig, "3F800000"},
        {"0000803F", F::IeeeLittle, F::Vax, "80400000"},
        {"3F800000", F::IeeeBig, F::Vax, "80400000"},
        {"C7C09A35", F::IeeeLittle, F::Vax, "9A36C7C0"},       // the probe value
        {"12345678", F::Vax, F::Vax, "12345678"},
        {"12001234", F::Vax, F::IeeeLittle, "00000000"},       // f1 = 0x00 or 0x80 gives 0
        {"12801234", F::Vax, F::IeeeBig, "00000000"},
        {"01020380", F::IeeeLittle, F::Vax, "00000000"},       // tiny
        {"0000807F", F::IeeeLittle, F::Vax, "FF7FFFFF"},       // +inf: the largest VAX value
        {"FFFFFFFF", F::IeeeLittle, F::Vax, "FFFFFFFF"},
        {"FF800000", F::IeeeBig, F::Vax, "FFFFFFFF"},
        {"0000803F", F::IeeeLittle, F::Unknown, "00000000"},
        {"0000803F", F::Unknown, F::Unknown, "00000000"},
    };
    for (const auto& c : cases) {
        const std::string in = bytes(c.in);
        unsigned char out[4];
        CUDSFile::ConvertFloat(reinterpret_cast<const unsigned char*>(in.data()), c.from, out, c.to);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 4), bytes(c.out)) << c.in << " " << int(c.from) << "->" << int(c.to);
    }
}

// The parameter selects the number form of the image, and the expected values stay the same for
// each form.
class ReadInEachForm : public ::testing::TestWithParam<NumberForm> {};

TEST_P(ReadInEachForm, YCurveHeaderAndSamples) {
    CurveSpec s;
    s.form = GetParam();
    s.nfp = 100;
    s.nlp = 229;  // 130 points: two records, the second partly used
    s.del = 0.0001f;
    s.y = Ramp(130, -20.5f, 0.25f);
    // The second data record uses only its first five value slots, for values 125 to 129. The 999
    // put in 8 bytes before the end falls into slot 123 and must not turn up as a sample.
    std::string image = BuildCurve(s);
    // Bytes after the last value are ignored.
    image.replace(image.size() - 8, 4, FloatBytes(999.0f, s.form));

    CUDSFile file;
    Read(file, image);
    EXPECT_EQ(file.GetNumform(), testsupport::NumformText(s.form));
    EXPECT_EQ(file.GetDimsys(), "MET");
    EXPECT_EQ(file.GetTstno(), 4711);
    EXPECT_EQ(file.GetNchan(), 1);
    // The image stores mixed case with trailing blanks here and the year as 87, so these lines
    // also see the trimming, the upper-casing and the widening of the year.
    EXPECT_EQ(file.GetVehicle1Make(), "TARVON");
    EXPECT_EQ(file.GetVehicle1Year(), 1987);
    EXPECT_DOUBLE_EQ(file.GetClsspd(), 56.5);
    EXPECT_DOUBLE_EQ(file.GetHic(), 812.25);
    EXPECT_DOUBLE_EQ(file.GetClip3m(), 3.5);
    EXPECT_FALSE(file.HasComponentHeader());
    EXPECT_EQ(file.GetCurno(), 41);
    EXPECT_EQ(file.GetYtype(), "ANGULAR VELOCITY");
    EXPECT_EQ(file.GetYunits(), "DEG/SEC");
    EXPECT_EQ(file.GetStatus(), "AM");
    EXPECT_EQ(file.GetCurveHeaderLabel(), "");  // the label is the data agents' to set
    EXPECT_EQ(file.GetNfp(), 100);
    EXPECT_EQ(file.GetNlp(), 229);
    // The file holds a 4-byte float, so the getter returns that float widened to double, which
    // differs from the double 0.0001.
    EXPECT_DOUBLE_EQ(file.GetDel(), static_cast<double>(0.0001f));
    EXPECT_DOUBLE_EQ(file.GetPrefil(), 1650.0);
    EXPECT_DOUBLE_EQ(file.GetFcut(), 300.0);
    EXPECT_DOUBLE_EQ(file.GetRd1(), 1.0);
    EXPECT_DOUBLE_EQ(file.GetRd5(), 5.0);

    const auto& points = file.GetPoints();
    ASSERT_EQ(points.size(), 130u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The "Y" form stores no X values. They are computed as (NFP + i) * DEL, and the product
        // has to be taken in float: a double product would differ in the last digits and fail the
        // exact comparison.
        const float x = static_cast<float>(100 + static_cast<int>(i)) * 0.0001f;
        EXPECT_EQ(points[i]->GetX(), static_cast<double>(x)) << i;
        EXPECT_EQ(points[i]->GetY(), static_cast<double>(s.y[i])) << i;
        EXPECT_EQ(points[i]->GetZ(), 0.0);
    }
    // The VAX form shares the little-endian integers. Only its floats differ, so byte order and
    // float format are separate settings.
    EXPECT_EQ(file.GetFileByteOrder(), s.form == NumberForm::Sun ? UdsByteOrder::BigEndian : UdsByteOrder::LittleEndian);
}

TEST_P(ReadInEachForm, XYCurveWithRecordsInAnyOrderAndComponentHeader) {
    CurveSpec s;
    s.form = GetParam();
    s.fileform = "X-Y";
    s.component = true;
    // A negative NFP is allowed: 130 - (-5) + 1 gives the 136 points.
    s.nfp = -5;
    s.nlp = 124 + 6;  // 136 points
    // With X values in the file DEL has no part in the result, so zero does no harm.
    s.del = 0.0f;
    s.y = Ramp(136, 1.0f, -0.5f);
    s.x = Ramp(136, -0.005f, 0.00025f);
    // Puts the X records ahead of the Y records, so the reader has to go by the label of each
    // record and not by its position.
    s.xFirst = true;
    CUDSFile file;
    Read(file, BuildCurve(s));
    EXPECT_TRUE(file.HasComponentHeader());
    EXPECT_EQ(file.GetVehicle2Number(), 2);
    // Unlike the first vehicle's year, this one is left as stored.
    EXPECT_EQ(file.GetVehicle2Year(), 99);
    EXPECT_DOUBLE_EQ(file.GetVehicle2Weight(), 1475.0);
    EXPECT_EQ(file.GetOccupant2Type(), "H3");
    // With a component header the curve header moves from byte 512 to 1024, and CURNO is still
    // found.
    EXPECT_EQ(file.GetCurno(), 41);
    const auto& points = file.GetPoints();
    ASSERT_EQ(points.size(), 136u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i]->GetX(), static_cast<double>(s.x[i])) << i;
        EXPECT_EQ(points[i]->GetY(), static_cast<double>(s.y[i])) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, ReadInEachForm, ::testing::Values(NumberForm::Ieee, NumberForm::Sun, NumberForm::Vax));

TEST(UDSFile, UnknownNumformReadsEveryNumberAsZero) {
    CurveSpec s;
    // A blank NUMFORM leaves both the byte order and the float format unknown, so neither integers
    // nor floats can be decoded.
    s.useNumform = false;
    s.nfp = 0;
    s.nlp = 1;
    s.y = {1.0f, 2.0f};
    std::string image = BuildCurve(s);
    // With NFP and NLP read as 0 the point count check fails; the header numbers are 0 already.
    CUDSFile file;
    EXPECT_EQ(ReadError(file, image), "Equal array indices, NFP = NLP in file");
    EXPECT_EQ(file.GetTstno(), 0);
    EXPECT_EQ(file.GetHic(), 0.0);
    // Texts need no number format, so they are read all the same, and the header keeps them
    // although the read threw.
    EXPECT_EQ(file.GetYunits(), "DEG/SEC");
}

TEST(UDSFile, HostOfUnknownFormatReadsNumbersAsZero) {
    CurveSpec s;
    s.nfp = 0;
    s.nlp = 1;
    s.y = {1.0f, 2.0f};
    const std::string image = BuildCurve(s);
    CUDSFile floats;
    // Only the floats are lost here. NFP and NLP are still read as 0 and 1, so the read succeeds
    // and gives two points whose Y is zero.
    floats.SetHostProbe(Host(UdsByteOrder::LittleEndian, UdsFloatFormat::Unknown));
    Read(floats, image);
    EXPECT_EQ(floats.GetTstno(), 4711);
    EXPECT_EQ(floats.GetHic(), 0.0);
    ASSERT_EQ(floats.GetPoints().size(), 2u);
    EXPECT_EQ(floats.GetPoints()[1]->GetY(), 0.0);
    CUDSFile ints;
    // The reverse case: with integers read as zero, NFP equals NLP and the read throws, but HIC, a
    // float, has been read by then.
    ints.SetHostProbe(Host(UdsByteOrder::Unknown, UdsFloatFormat::IeeeLittle));
    EXPECT_EQ(ReadError(ints, image), "Equal array indices, NFP = NLP in file");
    EXPECT_EQ(ints.GetTstno(), 0);
    EXPECT_EQ(ints.GetHic(), 812.25);
}

TEST(UDSFile, TextsAreTrimmedOfWhiteSpaceOnlyAndUpperCased) {
    CurveSpec s;
    s.nfp = 0;
    s.nlp = 1;
    s.y = {1.0f, 2.0f};
    std::string image = BuildCurve(s);
    // The tab inside the text stays, while the blanks, the carriage return and the line feed
    // behind it go.
    std::string desc = "Sled\tTest \r\n";
    desc.resize(70, ' ');
    image.replace(512 + 208, 70, desc);  // DESC
    // The explicit length is needed, since a string made from the literal alone would end at its
    // first zero byte. The bytes are 0x7FC00000 in little-endian order, which is a NaN, and it is
    // read as 0.0.
    image.replace(355, 4, std::string("\x00\x00\xC0\x7F", 4));  // HIC: not a number
    CUDSFile file;
    Read(file, image);
    EXPECT_EQ(file.GetDesc(), "SLED\tTEST");
    EXPECT_EQ(file.GetHic(), 0.0);

    // NUL is not white space, so it is not trimmed and the version text no longer equals
    // "UDS-1992".
    std::string nul = image;
    nul.replace(8, 4, std::string(4, '\0'));  // "UDS-1992" followed by NULs
    CUDSFile other;
    EXPECT_EQ(ReadError(other, nul), "Not a UDS-1992 Signal File");
}

TEST(UDSFile, VehicleYearsOfTwoDigitsAreWidened) {
    // Stored and expected years: 1 to 49 belong to 2000 and 50 to 99 to 1900. Zero, 100 and
    // negative values are outside that range and stay as they are.
    const std::pair<int, int> years[] = {{49, 2049}, {50, 1950}, {99, 1999}, {1, 2001}, {0, 0}, {100, 100}, {-3, -3}};
    for (const auto& [stored, read] : years) {
        CurveSpec s;
        // The second vehicle's year lies in the component header, so the image needs one for the
        // check that it is not widened.
        s.component = true;
        s.nfp = 0;
        s.nlp = 1;
        s.y = {1.0f, 2.0f};
        std::string image = BuildCurve(s);
        image.replace(257, 4, IntBytes(stored, NumberForm::Ieee));
        CUDSFile file;
        Read(file, image);
        EXPECT_EQ(file.GetVehicle1Year(), read) << stored;
        EXPECT_EQ(file.GetVehicle2Year(), 99);
    }
}

TEST(UDSFile, ReadFailures) {
    // Ten points, NFP 0 to NLP 9, fit one data record. The cases below start from this valid curve
    // or its X-Y variant, or use plain filler bytes, and expect the message of one particular
    // check.
    CurveSpec good;
    good.nfp = 0;
    good.nlp = 9;
    good.y = Ramp(10, 0.0f, 1.0f);
    const std::string y = BuildCurve(good);  // 3 records

    struct Case {
        const char* name;
        std::string image;
        const char* error;
    };
    std::string badCurve = y;
    // Replacement labels are padded to 12 characters so that the image keeps its size and the size
    // checks do not answer first.
    badCurve.replace(512, 12, "CURVE HEAD  ");
    std::string equal = y, crossed = y, tooLarge = y, unknownBlock = y, notAForm = y;
    // NLP lies at offset 282 of the curve header. With NFP 0, storing 0 makes the two equal and
    // storing -1 crosses them.
    equal.replace(512 + 282, 4, IntBytes(0, NumberForm::Ieee));
    crossed.replace(512 + 282, 4, IntBytes(-1, NumberForm::Ieee));
    // One more record than ten points call for.
    tooLarge.append(512, '\0');
    unknownBlock.replace(1024, 12, "X DATA      ");
    CurveSpec xy = good;
    xy.fileform = "X-Y";
    xy.x = Ramp(10, 0.0f, 0.1f);
    std::string wrongForm = BuildCurve(xy);
    wrongForm.replace(16, 10, "XY        ");
    std::string onlyY = BuildCurve(xy);
    // The number of records still fits an X-Y curve, so the fault shows only once the blocks have
    // been sorted by label.
    onlyY.replace(1536, 12, "Y DATA      ");  // X block relabelled: no X values at all
    std::string component = y;
    // The second record now passes as a component header, so the curve header is looked for at
    // byte 1024, where "Y DATA" stands.
    component.replace(512, 12, "CMP-2 HDR   ");  // record 3 would then start at 1024
    // An empty image is a multiple of 512 and so gets past the first size check to the next one.
    // Two records are enough for the headers but leave no data.
    const Case cases[] = {
        {"600 bytes", std::string(600, ' '), "File size not a multiple of 512 bytes."},
        {"empty", std::string(), "Data buffer too small"},
        {"one record", y.substr(0, 512), "Data buffer too small"},
        {"two records", y.substr(0, 1024), "File size too small - Insufficient data points"},
        {"not UDS", std::string(1536, 'A'), "Not a UDS-1992 Signal File"},
        {"curve label", badCurve, "Invalid 3rd Record Header"},
        {"NFP = NLP", equal, "Equal array indices, NFP = NLP in file"},
        {"NFP > NLP", crossed, "Crossed array indices, NFP > NLP in file"},
        {"too large", tooLarge, "File size too large"},
        {"X block in Y form", unknownBlock, "Unknown Data Block"},
        {"other form", wrongForm, "Format is not known."},
        {"no X values", onlyY, "Insufficient X data points"},
        {"record 3 missing behind record 2", component, "Invalid 3rd Record Header"},
    };
    for (const auto& c : cases) {
        // A new object for each case, so that nothing from an earlier failure carries over.
        CUDSFile file;
        EXPECT_EQ(ReadError(file, c.image), c.error) << c.name;
    }
}

TEST(UDSFile, FailedDataBlocksEmptyThePointsAndKeepTheHeader) {
    CurveSpec good;
    good.nfp = 0;
    good.nlp = 9;
    good.y = Ramp(10, 0.0f, 1.0f);
    std::string bad = BuildCurve(good);
    bad.replace(1024, 12, "Z DATA      ");
    CUDSFile file;
    // Reads a good curve into the same object first, so that there are points to lose.
    Read(file, BuildCurve(good));
    ASSERT_EQ(file.GetPoints().size(), 10u);
    EXPECT_EQ(ReadError(file, bad), "Unknown Data Block");
    EXPECT_TRUE(file.GetPoints().empty());
    EXPECT_EQ(file.GetTstno(), 4711);

    // A size failure leaves the points of the earlier read alone.
    Read(file, BuildCurve(good));
    EXPECT_EQ(ReadError(file, BuildCurve(good) + std::string(512, '\0')), "File size too large");
    EXPECT_EQ(file.GetPoints().size(), 10u);
}

TEST(UDSFile, ReadFileFromDisk) {
    testsupport::TempDir dir;
    CurveSpec s;
    s.form = NumberForm::Vax;
    s.nfp = 0;
    s.nlp = 2;
    // 1e-3f has no exact binary value, so it is compared below as the float widened to double. The
    // other two are exact.
    s.y = {1.5f, -2.25f, 1e-3f};
    const std::string path = dir.write("v01234_041.uds", BuildCurve(s));
    CUDSFile file;
    file.ReadFile(path);
    ASSERT_EQ(file.GetPoints().size(), 3u);
    EXPECT_EQ(file.GetPoints()[1]->GetY(), -2.25);
    EXPECT_EQ(file.GetPoints()[2]->GetY(), static_cast<double>(1e-3f));

    const auto error = [](const std::string& p) {
        try {
            CUDSFile f;
            f.ReadFile(p);
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(error(""), "Failure read file due to empty path and file name.");
    EXPECT_EQ(error(dir.dir() + "missing.uds"), "Failure to open file: " + dir.dir() + "missing.uds for reading.");
    // A folder is reported with the same message as a missing file.
    EXPECT_EQ(error(dir.dir()), "Failure to open file: " + dir.dir() + " for reading.");
    EXPECT_EQ(error(dir.write("odd.uds", std::string(600, 'x'))), "File size not a multiple of 512 bytes.");
}

// The formats the probe reports, and the number form in which the test helpers build the expected
// bytes. The two have to describe the same format, or the byte comparisons fail.
struct WriteCase {
    UdsByteOrder order;
    UdsFloatFormat format;
    NumberForm form;
};

class WriteInEachForm : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteInEachForm, BytesFollowTheLayoutAndReadBack) {
    const WriteCase wc = GetParam();
    testsupport::TempDir dir;
    CUDSFile out;
    // A file is written in the format of the host, so the probe decides which of the three forms
    // comes out.
    out.SetHostProbe(Host(wc.order, wc.format));
    out.SetFileform("y");
    out.SetNfp(10);
    out.SetNlp(135);  // 126 points
    out.SetDel(0.0001f);
    out.SetTstno(321);
    out.SetTitle("sled test   ");
    out.SetHic(-812.25f);
    out.SetVehicle1Year(99);
    for (int k = 1; k <= 5; ++k) {
        using Setter = void (tq::CUDSFields::*)(float);
        const Setter setters[] = {&tq::CUDSFields::SetRd1, &tq::CUDSFields::SetRd2, &tq::CUDSFields::SetRd3,
                                  &tq::CUDSFields::SetRd4, &tq::CUDSFields::SetRd5};
        (out.*setters[k - 1])(static_cast<float>(k));
    }
    out.SetFcut(std::numeric_limits<float>::quiet_NaN());
    // 135 - 10 + 1 gives 126 points, one more than a record holds. That makes two data records
    // behind two headers, the 2048 bytes expected below.
    out.SetPoints(MakePoints(126, 0.001, 0.0001, -3.0, 0.5));
    const std::string path = dir.dir() + "out.uds";
    out.WriteFile(path);
    // WriteFile also sets NUMFORM and the file format in the object it writes, not only in the
    // file.
    EXPECT_EQ(out.GetNumform(), testsupport::NumformText(wc.form));
    EXPECT_EQ(out.GetFileFloatFormat(), wc.format);

    const std::string b = Slurp(path);
    ASSERT_EQ(b.size(), 2048u);
    EXPECT_EQ(b.substr(0, 12), "UDS-1992    ");
    EXPECT_EQ(b.substr(16, 10), "Y         ");
    EXPECT_EQ(b.substr(26, 5), std::string(testsupport::NumformText(wc.form)) + std::string(5 - std::strlen(testsupport::NumformText(wc.form)), ' '));
    EXPECT_EQ(b.substr(49, 4), IntBytes(321, wc.form));
    EXPECT_EQ(b.substr(65, 70), "SLED TEST" + std::string(61, ' '));
    // The year was set as 99, so widening is done on writing too.
    EXPECT_EQ(b.substr(257, 4), IntBytes(1999, wc.form));
    EXPECT_EQ(b.substr(355, 4), FloatBytes(-812.25f, wc.form));
    // Record 1 uses 380 bytes, and the 132 up to 512 are zeros, not blanks.
    EXPECT_EQ(b.substr(380, 132), std::string(132, '\0'));
    EXPECT_EQ(b.substr(512, 12), "CURVE HDR   ");
    EXPECT_EQ(b.substr(512 + 278, 4), IntBytes(10, wc.form));
    EXPECT_EQ(b.substr(512 + 286, 4), FloatBytes(0.0001f, wc.form));
    EXPECT_EQ(b.substr(512 + 298, 4), std::string(4, '\0'));  // NaN is written as 0.0
    // RD4 is the fourth of five floats that start at 334, so it lies at 334 + 3 * 4 = 346.
    EXPECT_EQ(b.substr(512 + 346, 4), FloatBytes(4.0f, wc.form));
    EXPECT_EQ(b.substr(512 + 444, 68), std::string(68, '\0'));
    EXPECT_EQ(b.substr(1024, 12), "Y DATA      ");
    EXPECT_EQ(b.substr(1024 + 12, 4), FloatBytes(-3.0f, wc.form));
    EXPECT_EQ(b.substr(1536, 12), "Y DATA      ");
    // The first value of the second data record is point 125: -3.0 + 125 * 0.5 = 59.5. The slots
    // behind it are zero.
    EXPECT_EQ(b.substr(1536 + 12, 4), FloatBytes(59.5f, wc.form));  // point 125
    EXPECT_EQ(b.substr(1536 + 16, 4), std::string(4, '\0'));

    // This object keeps the machine's own probe, so a file in another form has to be converted on
    // the way in.
    CUDSFile in;
    in.ReadFile(path);
    EXPECT_EQ(in.GetTstno(), 321);
    EXPECT_EQ(in.GetTitle(), "SLED TEST");
    EXPECT_EQ(in.GetVehicle1Year(), 1999);
    EXPECT_DOUBLE_EQ(in.GetHic(), -812.25);
    for (int k = 0; k < 5; ++k)
        EXPECT_DOUBLE_EQ((in.*std::array{&tq::CUDSFields::GetRd1, &tq::CUDSFields::GetRd2, &tq::CUDSFields::GetRd3,
                                         &tq::CUDSFields::GetRd4, &tq::CUDSFields::GetRd5}[static_cast<std::size_t>(k)])(),
                         k + 1.0);
    ASSERT_EQ(in.GetPoints().size(), 126u);
    EXPECT_EQ(in.GetPoints()[125]->GetY(), 59.5);
    // X is not stored in the "Y" form. It comes back as NFP * DEL in float, not as the X that was
    // set.
    EXPECT_EQ(in.GetPoints()[0]->GetX(), static_cast<double>(10.0f * 0.0001f));
}

TEST_P(WriteInEachForm, XYCurveWithComponentHeaderReadsBack) {
    const WriteCase wc = GetParam();
    testsupport::TempDir dir;
    CUDSFile out;
    out.SetHostProbe(Host(wc.order, wc.format));
    out.SetFileform("X-Y");
    out.SetNfp(1);
    out.SetNlp(126);
    // A second vehicle number other than zero is what causes the component header to be written.
    out.SetVehicle2Number(7);
    out.SetVehicle2Year(99);
    out.SetPoints(MakePoints(126, -0.0125, 0.00025, 100.0, -1.5));
    const std::string path = dir.dir() + "xy.uds";
    out.WriteFile(path);
    EXPECT_TRUE(out.HasComponentHeader());
    const std::string b = Slurp(path);
    // Record 1, the component header and the curve header, then two Y and two X records for the
    // 126 points.
    ASSERT_EQ(b.size(), 512u * (1 + 1 + 1 + 4));
    EXPECT_EQ(b.substr(512, 12), "CMP-2 HDR   ");
    EXPECT_EQ(b.substr(512 + 12, 4), IntBytes(7, wc.form));
    EXPECT_EQ(b.substr(512 + 186, 326), std::string(326, '\0'));
    EXPECT_EQ(b.substr(1024, 12), "CURVE HDR   ");
    EXPECT_EQ(b.substr(1536, 12), "Y DATA      ");
    EXPECT_EQ(b.substr(2048, 12), "Y DATA      ");
    EXPECT_EQ(b.substr(2560, 12), "X DATA      ");
    EXPECT_EQ(b.substr(3072, 12), "X DATA      ");
    EXPECT_EQ(b.substr(2560 + 12, 4), FloatBytes(static_cast<float>(-0.0125), wc.form));

    CUDSFile in;
    in.ReadFile(path);
    EXPECT_TRUE(in.HasComponentHeader());
    EXPECT_EQ(in.GetVehicle2Number(), 7);
    EXPECT_EQ(in.GetVehicle2Year(), 99);
    ASSERT_EQ(in.GetPoints().size(), 126u);
    for (std::size_t i = 0; i < 126; ++i) {
        // X comes back rounded to float, so the expected value takes the same rounding. The Y
        // values are multiples of 0.5 and small enough for a float to hold exactly.
        EXPECT_EQ(in.GetPoints()[i]->GetX(), static_cast<double>(static_cast<float>(-0.0125 + 0.00025 * static_cast<double>(i))));
        EXPECT_EQ(in.GetPoints()[i]->GetY(), 100.0 - 1.5 * static_cast<double>(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, WriteInEachForm,
                         ::testing::Values(WriteCase{UdsByteOrder::LittleEndian, UdsFloatFormat::IeeeLittle, NumberForm::Ieee},
                                           WriteCase{UdsByteOrder::BigEndian, UdsFloatFormat::IeeeBig, NumberForm::Sun},
                                           WriteCase{UdsByteOrder::LittleEndian, UdsFloatFormat::Vax, NumberForm::Vax}));

TEST(UDSFile, WriteSizesAndRecordTwoDecision) {
    testsupport::TempDir dir;
    struct Case {
        const char* form;
        int vehicle2;
        const char* occupant2;
        std::size_t size;
    };
    // Two headers and two Y records make 2048 bytes, and X records add 1024. A second vehicle
    // number or a second occupant type that is not blank adds 512 for record 2. The form "Z" is
    // written without data records, which leaves the two headers.
    const Case cases[] = {
        {"Y", 0, "", 2048}, {"X-Y", 0, "", 3072}, {"Y", 7, "", 2560}, {"Y", 0, "H3", 2560}, {"Y", 0, "   ", 2048},
        {"Z", 0, "", 1024},
    };
    for (const auto& c : cases) {
        CUDSFile out;
        out.SetFileform(c.form);
        out.SetVehicle2Number(c.vehicle2);
        out.SetOccupant2Type(c.occupant2);
        out.SetNfp(0);
        out.SetNlp(125);
        out.SetPoints(MakePoints(126, 0.0, 0.001, 0.0, 1.0));
        // The cases share one path, so a shorter file follows a longer one, and bytes left from
        // the earlier write would show in the size.
        const std::string path = dir.dir() + "s.uds";
        out.WriteFile(path);
        EXPECT_EQ(std::filesystem::file_size(path), c.size) << c.form << " " << c.vehicle2 << " '" << c.occupant2 << "'";
    }
}

TEST(UDSFile, WriteTakesNumbersFromNamesWhenTheyAreZero) {
    testsupport::TempDir dir;
    struct Case {
        int tstno;
        const char* tstnam;
        int curno;
        const char* curnam;
        int wantTstno;
        int wantCurno;
    };
    // A name supplies its leading integer: "  77abc" gives 77, "-3" gives -3, and "ABC" or "X7"
    // gives 0. A number that is already set wins over the name, as in the last case.
    const Case cases[] = {
        {0, "12345", 0, "41", 12345, 41}, {0, "0", 0, "0", 0, 0}, {0, "ABC", 0, "X7", 0, 0},
        {0, "  77abc", 0, "-3", 77, -3}, {5, "12345", 9, "41", 5, 9},
    };
    for (const auto& c : cases) {
        CUDSFile out;
        out.SetTstno(c.tstno);
        out.SetTstnam(c.tstnam);
        out.SetCurno(c.curno);
        out.SetCurnam(c.curnam);
        out.SetFileform("Y");
        out.SetNfp(0);
        out.SetNlp(1);
        out.SetPoints(MakePoints(2, 0.0, 1.0, 0.0, 1.0));
        const std::string path = dir.dir() + "n.uds";
        out.WriteFile(path);
        CUDSFile in;
        in.ReadFile(path);
        EXPECT_EQ(in.GetTstno(), c.wantTstno) << c.tstnam;
        EXPECT_EQ(in.GetCurno(), c.wantCurno) << c.curnam;
    }
}

TEST(UDSFile, WriteFailuresLeaveAnExistingFileAlone) {
    testsupport::TempDir dir;
    const std::string path = dir.write("keep.uds", "old contents");
    const auto error = [](CUDSFile& f, const std::string& p) {
        try {
            f.WriteFile(p);
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The number of points is passed separately from NFP and NLP, so that a curve whose counts
    // disagree can be made.
    const auto curve = [](int nfp, int nlp, std::size_t points) {
        auto f = std::make_unique<CUDSFile>();
        f->SetFileform("Y");
        f->SetNfp(nfp);
        f->SetNlp(nlp);
        f->SetPoints(MakePoints(points, 0.0, 1.0, 0.0, 1.0));
        return f;
    };
    // A curve from 0 to 4 needs five points. The next three calls each break one rule: NFP above
    // NLP, NFP equal to NLP, and one point too few.
    EXPECT_EQ(error(*curve(0, 4, 5), ""), "Failure to write file due to empty path and file name.");
    EXPECT_EQ(error(*curve(5, 4, 5), path), "Crossed array indices, NFP > NLP");
    EXPECT_EQ(error(*curve(4, 4, 5), path), "Equal array indices, NFP = NLP");
    EXPECT_EQ(error(*curve(0, 4, 4), path), "NLP - NFP + 1: 5 does not equal to array size: 4");
    auto unknown = curve(0, 4, 5);
    // An unknown float format or byte order refuses the write, whereas a read carries on with
    // zeros.
    unknown->SetHostProbe(Host(UdsByteOrder::LittleEndian, UdsFloatFormat::Unknown));
    EXPECT_EQ(error(*unknown, path), "Couldn't set byte order of float format.");
    auto unknownOrder = curve(0, 4, 5);
    unknownOrder->SetHostProbe(Host(UdsByteOrder::Unknown, UdsFloatFormat::IeeeLittle));
    EXPECT_EQ(error(*unknownOrder, path), "Couldn't set byte order of float format.");
    EXPECT_EQ(Slurp(path), "old contents");

    const std::string missing = dir.dir() + "no/such/folder/x.uds";
    EXPECT_EQ(error(*curve(0, 4, 5), missing),
              "Failure to open file for writing: " + missing + " (" + std::strerror(ENOENT) + ").");
    EXPECT_EQ(error(*curve(0, 4, 5), dir.dir()),
              "Failure to open file for writing: " + dir.dir() + " (" + std::strerror(EISDIR) + ").");
    {  // The disk fills up partway through the image.
        // The image is three records, 1536 bytes, so the limit stops the write after part of it
        // has gone out.
        testsupport::FileSizeLimit limit(1000);
        EXPECT_EQ(error(*curve(0, 4, 5), path), "Failure to write file: " + path + " (" + std::strerror(EFBIG) + ").");
    }
    EXPECT_EQ(Slurp(path), "old contents");
    // One entry means that the failed writes left no partial or temporary file beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// The samples are 4-byte floats in the file: a finite sample that would be stored as an infinity
// refuses the whole curve, naming it, the sample and the file, and leaves any file there alone.
TEST(UDSFile, SamplesBeyondTheFloatRangeRefuseTheCurve) {
    testsupport::TempDir dir;
    const std::string path = dir.write("v1_uds.025", "old contents");
    // 2^128 - 2^103: the first double that rounds to the float infinity.
    const double overflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    // asPoints chooses between SetPoints and SetSamples, since both ways in have to be checked.
    // inX puts the value among the X values, and shown is the number as the message prints it.
    struct Case {
        const char* form;
        bool asPoints;
        bool inX;
        double value;
        const char* shown;
    };
    // The largest float is 2^128 - 2^104, so 2^128 - 2^103 lies halfway between it and 2^128. The
    // tie rounds to even, which here is upwards to infinity. Cases with the value in X use the
    // "X-Y" form, the one that stores X.
    const Case cases[] = {
        {"Y", false, false, 1e39, "1e+39"},
        {"Y", true, false, -1e300, "-1e+300"},
        {"Y", false, false, overflow, "3.4028235677973366e+38"},
        {"Y", false, false, -overflow, "-3.4028235677973366e+38"},
        {"X-Y", false, true, 4e38, "4e+38"},
        {"X-Y", true, true, -DBL_MAX, "-1.7976931348623157e+308"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.shown);
        // Index 2 receives the bad value, and the message counts from 1, hence "Sample 3".
        std::vector<double> x{0.0, 0.001, 0.002, 0.003}, y{1.0, 2.0, 3.0, 4.0};
        (c.inX ? x : y)[2] = c.value;
        CUDSFile out;
        out.SetFileform(c.form);
        out.SetCurno(25);
        out.SetNfp(0);
        out.SetNlp(3);
        if (c.asPoints) {
            tq::PointList points;
            for (std::size_t i = 0; i < x.size(); ++i) points.push_back(std::make_shared<tq::CPoint>(x[i], y[i], 0.0));
            out.SetPoints(points);
        } else {
            out.SetSamples(x, y);
        }
        try {
            out.WriteFile(path);
            ADD_FAILURE() << "written";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), "Error with curve number: 25\nSample 3 (" + std::string(c.shown) +
                                                 ") is beyond the range of the file's 4-byte floats. The file " +
                                                 path + " is not written.");
        }
        EXPECT_EQ(Slurp(path), "old contents");
        // The refusal must not leave a second file in the folder either.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
    // The curve is named by the number it had, not by the one the written header would take
    // from its name.
    CUDSFile unnumbered;
    unnumbered.SetFileform("Y");
    // On a successful write CURNO 0 would be filled from this name as 42. The message has to show
    // 0.
    unnumbered.SetCurnam("42 HEAD ACCEL");
    unnumbered.SetNfp(0);
    unnumbered.SetNlp(1);
    unnumbered.SetSamples({0.0, 0.001}, {1.0, 1e39});
    try {
        unnumbered.WriteFile(path);
        ADD_FAILURE() << "written";
    } catch (const std::logic_error& e) {
        // rfind with position 0 finds the text only at the very start, so this compares the
        // beginning of the message and leaves the rest open.
        EXPECT_EQ(std::string(e.what()).rfind("Error with curve number: 0\nSample 2 (1e+39)", 0), 0u) << e.what();
    }
    EXPECT_EQ(Slurp(path), "old contents");
}

// Up to the float range every sample is written as the float nearest to it and read back so:
// FLT_MAX and what rounds to it, denormals, values too small for a float (zero), ordinary values.
TEST(UDSFile, SamplesWithinTheFloatRangeAreWrittenAndReadBack) {
    testsupport::TempDir dir;
    const double flt = FLT_MAX;
    // Doubles just under 2^128 are 2^75 apart, so this is the last one before the halfway point,
    // and it rounds down to FLT_MAX.
    const double below = std::ldexp(1.0, 128) - std::ldexp(1.0, 103) - std::ldexp(1.0, 75);
    // Pairs of the sample given and the value read back. 1e-46 is less than half the smallest
    // float denormal and becomes zero, while -1.4e-45 lands on that denormal.
    const std::vector<std::pair<double, double>> cases = {
        {flt, flt},          {-flt, -flt},      {below, flt},  {-below, -flt},
        {flt + std::ldexp(1.0, 100), flt},      {1e-40, 9.99994610111476e-41},
        {-1.4e-45, -1.401298464324817e-45},     {1e-46, 0.0},  {-1e-46, -0.0},
        {12.5, 12.5},        {-0.1, -0.100000001490116119384765625},
    };
    std::vector<double> x, y;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        y.push_back(cases[i].first);
        // X takes the negated values, so in the "X-Y" form each case is tried with both signs.
        x.push_back(-cases[i].first);
    }
    for (const char* form : {"Y", "X-Y"}) {
        SCOPED_TRACE(form);
        CUDSFile out;
        out.SetFileform(form);
        out.SetNfp(0);
        out.SetNlp(static_cast<int>(cases.size()) - 1);
        out.SetSamples(x, y);
        const std::string path = dir.dir() + "within.uds";
        out.WriteFile(path);
        CUDSFile in;
        in.ReadFile(path);
        const auto& back = in.GetPoints();
        ASSERT_EQ(back.size(), cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].first);
            EXPECT_EQ(back[i]->GetY(), cases[i].second);
            // 0.0 and -0.0 compare equal, so the sign of a value that became zero needs its own
            // check.
            EXPECT_EQ(std::signbit(back[i]->GetY()), std::signbit(cases[i].second));
            // In the "Y" form X is computed from NFP and DEL, so only the other form can return
            // the X values given.
            if (std::string(form) == "X-Y") {
                EXPECT_EQ(back[i]->GetX(), -cases[i].second);
            }
        }
    }
}

TEST(UDSFile, WrittenTextsAreUpperCasedTrimmedAndCut) {
    testsupport::TempDir dir;
    CUDSFile out;
    out.SetFileform("Y");
    out.SetNfp(0);
    out.SetNlp(1);
    out.SetPoints(MakePoints(2, 0.0, 1.0, 0.0, 1.0));
    out.SetTstnam("abcdefghijklmnop");  // 16 characters into 12
    out.SetCurnam("left\t ");
    const std::string path = dir.dir() + "t.uds";
    out.WriteFile(path);
    const std::string b = Slurp(path);
    EXPECT_EQ(b.substr(53, 12), "ABCDEFGHIJKL");
    EXPECT_EQ(b.substr(512 + 30, 12), "LEFT        ");
    // Cutting and upper-casing apply to the bytes written, and the object keeps the name as it was
    // set.
    EXPECT_EQ(out.GetTstnam(), "abcdefghijklmnop");
}

}  // namespace

}  // namespace udsfile_test
