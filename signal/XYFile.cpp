#include "signal/XYFile.h"

#include <charconv>

namespace tq {

namespace {

// Fixed notation with six decimals, as "%f" writes it in the classic locale.
void PutFixed(std::ostream& out, double value) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    out.write(buffer, result.ptr - buffer);
}

}  // namespace

void WriteXYLine(std::ostream& out, const CPoint& point) {
    PutFixed(out, point.GetX());
    out.put('\t');
    PutFixed(out, point.GetY());
    out.write("\r\n", 2);
}

void WriteXYPoints(const PointList& points, std::ostream& out) {
    for (const PointPtr& p : points)
        if (p) WriteXYLine(out, *p);
}

void WriteYValues(const PointList& points, std::ostream& out) {
    for (const PointPtr& p : points) {
        if (!p) continue;
        PutFixed(out, p->GetY());
        out.write("\r\n", 2);
    }
}

}  // namespace tq
