// The pens of the chart's curves.
#pragma once

#include <QtGui/QPen>

#include <cstddef>

namespace chart {

// The pen of curve `curve` (counted from 0), made from the theme's pen `pen`: each of the first ten
// curves has its own colour, chosen to stay apart for colour-blind viewers; later curves repeat
// them in rounds of ten, each round with a dash pattern of its own.
QPen CurvePen(QPen pen, std::size_t curve);

}  // namespace chart
