// A curve reduced from its samples, and columns drawn as the spans of what the curve takes in them.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/reduction/Columns.h"
#include "platform/reduction/ReductionWork.h"

namespace chart::reduction {

// Each column drawn as its span, low to high (none where low > high): from one column to the
// next at a value both hold, where the curve passes the edge between them (at each value its
// segments take there, which lies in both spans).
void EmitSpans(const std::vector<double>& low, const std::vector<double>& high, const CurveSummary::Columns& columns,
               std::vector<double>& outX, std::vector<double>& outY, WorkCount& work);

// A curve reduced from its samples: of each run of consecutive samples in one column its first,
// smallest, largest and last, while that keeps at most `runsPerColumn` runs a column on the
// average; else each column's span.
void ReduceSamples(const double* x, const double* y, std::size_t n, const CurveSummary::Columns& columns,
                   std::size_t runsPerColumn, std::vector<double>& outX, std::vector<double>& outY, WorkCount& work);

}  // namespace chart::reduction
