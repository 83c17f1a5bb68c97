// The ASCII sample lines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "signal/Points.h"
#include "signal/XYFile.h"
#include "tests/support/FailingStream.h"
#include "tests/support/HostileCurves.h"

namespace xyfile_test {
namespace {

tq::PointList Points(std::initializer_list<std::pair<double, double>> xy) {
    tq::PointList points;
    for (const auto& [x, y] : xy) points.push_back(std::make_shared<tq::CPoint>(x, y, 9.0));
    return points;
}

TEST(XYFile, LinesAreFixedWithSixDecimalsAndCrLf) {
    const tq::PointList points = Points({{0.001, 2.5}, {0.00125, -12.5}, {-0.0, 1.0 / 3.0}, {1e7, -1e-9}});
    std::ostringstream xy, y;
    tq::WriteXYPoints(points, xy);
    tq::WriteYValues(points, y);
    EXPECT_EQ(xy.str(),
              "0.001000\t2.500000\r\n0.001250\t-12.500000\r\n-0.000000\t0.333333\r\n10000000.000000\t-0.000000\r\n");
    EXPECT_EQ(y.str(), "2.500000\r\n-12.500000\r\n0.333333\r\n-0.000000\r\n");

    std::ostringstream none;
    tq::WriteXYPoints({}, none);
    EXPECT_EQ(none.str(), "");
}

// What the writers write, the point-file reader reads back: every curve of finite samples, from
// denormals to the largest doubles, to the six decimals written. A curve holding a sample that is
// not a finite number is refused, naming the first such sample, and nothing is written.
TEST(XYFile, TheReaderReadsBackWhatIsWrittenAndNonFiniteSamplesAreRefused) {
    for (const testsupport::HostileCurve& c : testsupport::HostileCurves(300)) {
        SCOPED_TRACE(c.name);
        std::size_t firstBad = c.Size(), firstBadY = c.Size();
        for (std::size_t i = c.Size(); i-- > 0;) {
            if (!std::isfinite(c.y[i])) firstBadY = i;
            if (!std::isfinite(c.x[i]) || !std::isfinite(c.y[i])) firstBad = i;
        }
        tq::PointList points;
        for (std::size_t i = 0; i < c.Size(); ++i) points.push_back(std::make_shared<tq::CPoint>(c.x[i], c.y[i], 0.0));
        struct Written {
            const char* form;
            std::size_t firstBad;
            bool withX;
            std::function<void(std::ostream&)> write;
        };
        const Written forms[] = {
            {"X-Y lines", firstBad, true, [&](std::ostream& out) { tq::WriteXYLines(c.x, c.y, out); }},
            {"X-Y points", firstBad, true, [&](std::ostream& out) { tq::WriteXYPoints(points, out); }},
            {"Y lines", firstBadY, false, [&](std::ostream& out) { tq::WriteYLines(c.y, out); }},
            {"Y points", firstBadY, false, [&](std::ostream& out) { tq::WriteYValues(points, out); }},
        };
        for (const Written& form : forms) {
            SCOPED_TRACE(form.form);
            std::ostringstream out;
            if (form.firstBad < c.Size()) {
                try {
                    form.write(out);
                    ADD_FAILURE() << "written";
                } catch (const std::domain_error& e) {
                    EXPECT_EQ(std::string(e.what()),
                              "Sample " + std::to_string(form.firstBad + 1) + " is not a finite number.");
                }
                EXPECT_EQ(out.str(), "");
                continue;
            }
            form.write(out);
            tq::CPoints back;
            ASSERT_NO_THROW(back.Parse(out.str()));
            ASSERT_EQ(std::size_t(back.GetCount()), c.Size());
            const auto near = [](double read, double value) {
                return std::abs(read - value) <= 5e-7 + 1e-14 * std::abs(value);
            };
            for (std::size_t i = 0; i < c.Size(); ++i) {
                EXPECT_TRUE(near(back.GetYValues()[i], c.y[i])) << i << ": " << back.GetYValues()[i] << " " << c.y[i];
                EXPECT_TRUE(near(back.GetXValues()[i], form.withX ? c.x[i] : 0.0)) << i;
            }
        }
    }
}

// A stream that stops taking bytes partway, inside a number or at a line's end, fails every
// writer instead of leaving a shorter curve that still reads.
TEST(XYFile, AStreamThatGoesBadFailsTheWriter) {
    const std::vector<double> x{0.001, 0.002, 0.003}, y{1.5, -2.5, 3.5};
    const tq::PointList points = Points({{0.001, 1.5}, {0.002, -2.5}, {0.003, 3.5}});
    const std::pair<const char*, std::function<void(std::ostream&)>> forms[] = {
        {"X-Y lines", [&](std::ostream& out) { tq::WriteXYLines(x, y, out); }},
        {"X-Y points", [&](std::ostream& out) { tq::WriteXYPoints(points, out); }},
        {"Y lines", [&](std::ostream& out) { tq::WriteYLines(y, out); }},
        {"Y points", [&](std::ostream& out) { tq::WriteYValues(points, out); }},
    };
    for (const auto& [form, write] : forms) {
        // "0.001000\t1.500000\r\n" is 19 bytes and "1.500000\r\n" 10: cut inside the second
        // line's number and right after the first line.
        for (const std::size_t room : {std::size_t(12), std::size_t(19), std::size_t(10)}) {
            SCOPED_TRACE(std::string(form) + ", room " + std::to_string(room));
            testsupport::FailingStream out(room);
            EXPECT_THROW(write(out), std::ios_base::failure);
        }
    }
}

}  // namespace

}  // namespace xyfile_test
