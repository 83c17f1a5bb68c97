// The ASCII sample lines.
#include <gtest/gtest.h>

#include <sstream>

#include "signal/XYFile.h"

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

}  // namespace

}  // namespace xyfile_test
