// ASCII sample files: X-Y lines (x, a TAB, y) and Y lines (y alone), both fixed-point with six
// decimals, one line per point, with the CR LF line ends the program's text files carry. A file
// is streamed whole into the replacing writer (os::WriteTextReplacing, platform/os/ReplaceFile.h).
// The point-file reader (signal/Points.h) reads every line these write back; a sample that is not
// a finite number (NaN, an infinity) has no such line: each writer then throws std::domain_error,
// naming the first one, before it writes anything. A stream that fails to take a line makes each
// writer throw std::ios_base::failure.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "signal/Point.h"

namespace tq {

// One point as one X-Y line: "0.001250\t-12.500000\r\n".
void WriteXYLine(std::ostream& out, const CPoint& point);
// One X-Y line per point, in order.
void WriteXYPoints(const PointList& points, std::ostream& out);
// One line per point holding its y alone: "-1.250000\r\n".
void WriteYValues(const PointList& points, std::ostream& out);

// The same lines straight from a channel's sample arrays: one X-Y line per index (x and y of equal
// length), one Y line per value.
void WriteXYLines(std::span<const double> x, std::span<const double> y, std::ostream& out);
void WriteYLines(std::span<const double> y, std::ostream& out);

}  // namespace tq
