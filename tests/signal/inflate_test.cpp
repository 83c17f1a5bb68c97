#include <gtest/gtest.h>

#include <stdexcept>

#include "signal/TqInflate.h"
#include "tests/support/Deflate.h"

namespace {

using testsupport::Compress;

std::string FailureOf(const std::string& compressed, std::size_t limit = tq::tqzip::kMaxPlainBytes) {
    tq::tqzip::CTqInflate inflate;
    std::string plain = "kept";
    try {
        inflate.Uncompress(compressed, plain, limit);
    } catch (const std::logic_error& e) {
        EXPECT_EQ(plain, "kept");
        return e.what();
    }
    return "no failure";
}

TEST(Inflate, RoundTripsBytesIncludingZeros) {
    std::string plain("TSTNO|00042\n", 12);
    plain += std::string("\0\x01\xff", 3);
    plain += "Test text with a ^ and a |";
    tq::tqzip::CTqInflate inflate;
    std::string out = "old content";
    inflate.Uncompress(Compress(plain), out);
    EXPECT_EQ(out, plain);
}

TEST(Inflate, Failures) {
    const std::string good = Compress(std::string(500, 'x') + "abcdefghij");
    EXPECT_EQ(FailureOf(""), "inflate - The input data was corrupted.");
    EXPECT_EQ(FailureOf(good.substr(0, good.size() / 2)), "inflate - The input data was corrupted.");
    EXPECT_EQ(FailureOf("this is not zlib data"), "inflate - The input data was corrupted.");
    EXPECT_EQ(FailureOf(Compress(std::string(100000, 'a'))),
              "inflate - There was not enough room in the output buffer.");
}

// Output many times larger than its input, and larger than any first guess of its size: the
// output grows while inflating and still comes back whole; cut short, it still fails as corrupt.
TEST(Inflate, LargeOutputGrowsToItsFullSize) {
    std::string plain;
    for (int i = 0; i < 40000; ++i)
        plain += "CURNO|" + std::to_string(i % 997) + "|ACCELERATION|G|HEAD CG|X|AS MEASURED\n";
    const std::string compressed = Compress(plain);
    ASSERT_GT(plain.size(), 8 * compressed.size());
    tq::tqzip::CTqInflate inflate;
    std::string out;
    inflate.Uncompress(compressed, out);
    EXPECT_EQ(out, plain);
    EXPECT_EQ(FailureOf(compressed.substr(0, compressed.size() - 10)),
              "inflate - The input data was corrupted.");
}

// Whatever room a hundredfold of the input would give, the output never grows past the limit:
// an answer that would is refused whole, one that fits it exactly comes back.
TEST(Inflate, OutputIsBoundedAbsolutely) {
    std::string plain;
    for (int i = 0; plain.size() < 60000; ++i) plain += "CURNO|" + std::to_string(i * 7919 % 100003) + "|\n";
    const std::string compressed = Compress(plain);
    ASSERT_LT(plain.size(), 100 * compressed.size());   // within the hundredfold room

    EXPECT_EQ(FailureOf(compressed, plain.size() - 1),
              "inflate - The decompressed data exceed the limit of " + std::to_string(plain.size() - 1) +
                  " bytes.");
    EXPECT_EQ(FailureOf(compressed, 1000), "inflate - The decompressed data exceed the limit of 1000 bytes.");
    std::string out;
    tq::tqzip::CTqInflate().Uncompress(compressed, out, plain.size());
    EXPECT_EQ(out, plain);

    // Where the hundredfold is the smaller room, its text stays.
    EXPECT_EQ(FailureOf(Compress(std::string(100000, 'a')), 50000),
              "inflate - There was not enough room in the output buffer.");
}

}  // namespace
