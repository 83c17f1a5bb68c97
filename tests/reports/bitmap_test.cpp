/*
 * Builds small bitmap files byte by byte, prints them on a recorded page and checks what reaches
 * the device. The helpers assemble headers, palettes and pixel rows as strings, and each test
 * writes those to a temporary folder because both PrintBitmap and DibFile::Read take a path. A
 * readable image must give one Bitmap record; an unreadable one must leave no record at all. The
 * last test calls the reader directly first, then prints the same file, so that the two must
 * agree.
 */
#include <gtest/gtest.h>

#include "tests/reports/support/PageFixture.h"
#include "tests/support/TempDir.h"

using namespace print;
using testsupport::RecordedPage;

namespace {

// Lowest byte first, as bitmap headers store numbers: Le(40, 4) gives 28 00 00 00 in hex. The
// count must not exceed 4, because shifting a 32-bit value by 32 or more is undefined.
std::string Le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

// A 2 x 2 image of 1 bit per pixel: black and white, checkered; rows padded to 4 bytes.
const std::string kBits1 = std::string("\x80\0\0\0\x40\0\0\0", 8);

// The fields add up to the 40 bytes announced in the first one. Sizes are signed here and cast to
// unsigned, so a negative height would keep its two's complement bits.
std::string InfoHeader(std::int32_t width, std::int32_t height, int bits, std::uint32_t colorsUsed = 0,
                       std::uint32_t compression = 0) {
    return Le(40, 4) + Le(static_cast<std::uint32_t>(width), 4) + Le(static_cast<std::uint32_t>(height), 4) + Le(1, 2) +
           Le(bits, 2) + Le(compression, 4) + Le(0, 4) + Le(0, 4) + Le(0, 4) + Le(colorsUsed, 4) + Le(0, 4);
}

// Fourteen bytes: the two letters, the total size, four zero bytes and the offset of the pixels
// from the start of the file.
std::string FileHeader(std::size_t total, std::size_t offBits) {
    return "BM" + Le(static_cast<std::uint32_t>(total), 4) + Le(0, 4) + Le(static_cast<std::uint32_t>(offBits), 4);
}

// Leaves the pixel offset at 0. Files built this way still have to print, so the reader must then
// find the pixels behind the colour table itself.
std::string WithFileHeader(const std::string& rest) { return FileHeader(14 + rest.size(), 0) + rest; }

// Black, then white, in entries of four bytes. The explicit length is needed because the text
// would otherwise end at its first zero byte.
const std::string kPalette4 = std::string("\0\0\0\0\xff\xff\xff\0", 8);
// The same two colours in the three-byte entries that follow a 12-byte core header.
const std::string kPalette3 = std::string("\0\0\0\xff\xff\xff", 6);

}  // namespace

TEST(BitmapFile, CoreAndInfoHeadersWithAndWithoutFileHeaderPrintAlike) {
    testsupport::TempDir dir;
    const std::string info = InfoHeader(2, 2, 1) + kPalette4 + kBits1;
    const std::string core = Le(12, 4) + Le(2, 2) + Le(2, 2) + Le(1, 2) + Le(1, 2) + kPalette3 + kBits1;
    // Three ways to reach the same pixels: an explicit offset of 14 + 40 + 8 = 62, an offset of 0,
    // and no file header at all.
    const std::vector<std::string> files = {
        dir.write("info.bmp", FileHeader(14 + info.size(), 14 + 40 + 8) + info),
        dir.write("core.bmp", WithFileHeader(core)),
        dir.write("bare.bmp", info),
    };
    std::vector<DrawRecord> drawn;
    for (const auto& f : files) {
        RecordedPage p;
        p.page.PrintBitmap(Units(100), Units(200), Units(300), Units(600), f);
        const auto escapes = p.dc.Records(DrawRecord::Escape);
        ASSERT_EQ(escapes.size(), 1u) << f;
        EXPECT_EQ(escapes[0].escape, SET_BOUNDS);
        // PrintBitmap takes top, left, bottom, right, while Rect holds left, top, right, bottom.
        // The bounds stay in page units; the bitmap's own destination below is in device
        // coordinates.
        EXPECT_EQ(escapes[0].dest, (Rect{200, 100, 600, 300}));
        const auto bitmaps = p.dc.Records(DrawRecord::Bitmap);
        ASSERT_EQ(bitmaps.size(), 1u) << f;
        EXPECT_EQ(bitmaps[0].dest, (Rect{p.DevX(200), p.DevY(100), p.DevX(600), p.DevY(300)}));
        // The info header was written with 0 colours used, so the reader has to fill in the 2 that
        // one bit per pixel allows.
        EXPECT_EQ(bitmaps[0].info.header.biClrUsed, 2u);
        drawn.push_back(bitmaps[0]);
        EXPECT_EQ(p.page.StateDepth(), 0);
    }
    for (const auto& d : drawn) {
        EXPECT_EQ(d.info.colors, drawn[0].info.colors);
        EXPECT_EQ(d.bits, drawn[0].bits);
        // Rows are stored bottom first. The first stored byte, 0x80, is row y = 1 and makes its
        // left pixel white; 0x40 is row y = 0 and makes its right pixel white, so the diagonal x
        // == y is black.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(DibPixel(d.info, d.bits.data(), x, y), (x == y ? RGB(0, 0, 0) : RGB(255, 255, 255)));
    }
    EXPECT_EQ(drawn[1].info.header.biClrImportant, 2u);  // widened from the core form
}

TEST(BitmapFile, TrueColourRowsBottomUp) {
    testsupport::TempDir dir;
    // 2 x 2 at 24 bits: bottom row red, blue; top row green, white. Rows of 6 bytes padded to 8.
    const std::string bits = std::string("\0\0\xff\xff\0\0\0\0", 8) + std::string("\0\xff\0\xff\xff\xff\0\0", 8);
    const std::string f = dir.write("rgb.bmp", WithFileHeader(InfoHeader(2, 2, 24) + bits));
    RecordedPage p;
    p.page.PrintBitmap(Inches(1.0), Inches(1.0), Inches(2.0), Inches(2.0), f);
    const auto b = p.dc.Records(DrawRecord::Bitmap);
    ASSERT_EQ(b.size(), 1u);
    // Pixels are stored blue, green, red. The second stored row starts 00 FF 00 and is the top
    // one, so (0, 0) is green; the first stored row starts 00 00 FF, which makes (0, 1) red.
    EXPECT_EQ(DibPixel(b[0].info, b[0].bits.data(), 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(DibPixel(b[0].info, b[0].bits.data(), 1, 0), RGB(255, 255, 255));
    EXPECT_EQ(DibPixel(b[0].info, b[0].bits.data(), 0, 1), RGB(255, 0, 0));
    EXPECT_EQ(DibPixel(b[0].info, b[0].bits.data(), 1, 1), RGB(0, 0, 255));
}

TEST(BitmapFile, FilesThatDoNotDescribeAnImagePrintNothing) {
    testsupport::TempDir dir;
    std::string v4 = InfoHeader(2, 2, 1) + kPalette4 + kBits1;
    // Only the size field changes; the header itself is still 40 bytes long.
    v4.replace(0, 4, Le(108, 4));
    // Each case is meant to break one rule. The 300 colours come with all their 1200 bytes, so the
    // count has to be refused, not a missing table. The short case has 7 of the 8 pixel bytes
    // needed. The huge one would need 300000 * 100000 bytes, which does not fit in 32 bits.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"header of another size", WithFileHeader(v4)},
        {"short bits", WithFileHeader(InfoHeader(2, 2, 1) + kPalette4 + kBits1.substr(0, 7))},
        {"no colour table", WithFileHeader(InfoHeader(2, 2, 8))},
        {"too many colours", WithFileHeader(InfoHeader(2, 2, 8, 300) + std::string(1200, '\0') + std::string(8, '\0'))},
        {"more colours than the bit count", WithFileHeader(InfoHeader(2, 2, 1, 3) + std::string(12, '\0') + kBits1)},
        {"zero width", WithFileHeader(InfoHeader(0, 2, 1) + kPalette4 + kBits1)},
        {"zero height", WithFileHeader(InfoHeader(2, 0, 1) + kPalette4 + kBits1)},
        {"huge", WithFileHeader(InfoHeader(100000, 100000, 24))},
        {"compressed", WithFileHeader(InfoHeader(2, 2, 8, 2, 1) + kPalette4 + kBits1)},
        {"odd bit count", WithFileHeader(InfoHeader(2, 2, 3) + kPalette4 + kBits1)},
        {"bits offset beyond the file", FileHeader(100, 5000) + InfoHeader(2, 2, 1) + kPalette4 + kBits1},
    };
    for (const auto& [name, bytes] : cases) {
        const std::string f = dir.write("bad.bmp", bytes);
        RecordedPage p;
        p.page.PrintBitmap(Units(0), Units(0), Units(100), Units(100), f);
        EXPECT_TRUE(p.dc.Records().empty()) << name;
    }
    RecordedPage p;
    p.page.PrintBitmap(Units(0), Units(0), Units(100), Units(100), dir.dir() + "missing.bmp");
    EXPECT_TRUE(p.dc.Records().empty());
}

TEST(BitmapFile, DamagedFilesAreReadSafely) {
    // Every truncation of a valid file, and every header byte set to 0x00 and 0xFF: either nothing
    // is read, or an image whose bits are all there.
    testsupport::TempDir dir;
    const std::string info = InfoHeader(2, 2, 1) + kPalette4 + kBits1;
    const std::string good = FileHeader(14 + info.size(), 14 + 40 + 8) + info;
    const std::string path = dir.dir() + "damaged.bmp";
    // An ASSERT in here leaves only the lambda, so the loops below go on with the next damaged
    // file.
    auto check = [&](const std::string& bytes, const std::string& what) {
        dir.write("damaged.bmp", bytes);
        BitmapInfo bi;
        std::string bits;
        if (!DibFile::Read(path, bi, bits)) return;
        const auto& h = bi.header;
        // A negative height means rows stored top first, so its absolute value counts. The product
        // is taken in long long because a damaged height can be huge.
        ASSERT_GE(static_cast<long long>(bits.size()),
                  DibStride(h.biWidth, h.biBitCount) * std::llabs(static_cast<long long>(h.biHeight)))
            << what;
        ASSERT_TRUE(DibIsDrawable(bi, bits.size())) << what;
        RecordedPage p;
        p.page.PrintBitmap(Units(0), Units(0), Units(100), Units(100), path);
        ASSERT_EQ(p.dc.Records(DrawRecord::Bitmap).size(), 1u) << what;
    };
    for (std::size_t n = 0; n < good.size(); ++n) check(good.substr(0, n), "cut at " + std::to_string(n));
    // Only the two headers, 54 bytes, are damaged.
    for (std::size_t i = 0; i < 14 + 40; ++i)
        for (char v : {'\0', '\xff'}) {
            std::string bytes = good;
            bytes[i] = v;
            check(bytes, "byte " + std::to_string(i));
        }
}
