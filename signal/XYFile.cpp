#include "signal/XYFile.h"

#include "platform/os/ReplaceFile.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace tq {

namespace {

// Fixed notation with six decimals, as "%f" writes it in the classic locale.
void PutFixed(std::ostream& out, double value) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    out.write(buffer, result.ptr - buffer);
}

void PutXY(std::ostream& out, double x, double y) {
    PutFixed(out, x);
    out.put('\t');
    PutFixed(out, y);
    out.write("\r\n", 2);
}

void PutY(std::ostream& out, double y) {
    PutFixed(out, y);
    out.write("\r\n", 2);
}

// The point-file reader reads finite numbers only: a sample that is not one is refused before
// anything is written, so that a file is written whole or not at all.
void RequireFinite(bool finite, std::size_t index) {
    if (!finite) throw std::domain_error("Sample " + std::to_string(index + 1) + " is not a finite number.");
}

}  // namespace

void WriteXYLine(std::ostream& out, const CPoint& point) { PutXY(out, point.GetX(), point.GetY()); }

// Each writer stops at the first line the stream fails to take and then throws.
void WriteXYPoints(const PointList& points, std::ostream& out) {
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i]) RequireFinite(std::isfinite(points[i]->GetX()) && std::isfinite(points[i]->GetY()), i);
    for (const PointPtr& p : points) {
        if (!out) break;
        if (p) WriteXYLine(out, *p);
    }
    os::RequireWritten(out);
}

void WriteYValues(const PointList& points, std::ostream& out) {
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i]) RequireFinite(std::isfinite(points[i]->GetY()), i);
    for (const PointPtr& p : points) {
        if (!out) break;
        if (p) PutY(out, p->GetY());
    }
    os::RequireWritten(out);
}

void WriteXYLines(std::span<const double> x, std::span<const double> y, std::ostream& out) {
    if (x.size() != y.size()) throw std::logic_error("X and Y values differ in number");
    for (std::size_t i = 0; i < y.size(); ++i) RequireFinite(std::isfinite(x[i]) && std::isfinite(y[i]), i);
    for (std::size_t i = 0; i < y.size() && out; ++i) PutXY(out, x[i], y[i]);
    os::RequireWritten(out);
}

void WriteYLines(std::span<const double> y, std::ostream& out) {
    for (std::size_t i = 0; i < y.size(); ++i) RequireFinite(std::isfinite(y[i]), i);
    for (std::size_t i = 0; i < y.size() && out; ++i) PutY(out, y[i]);
    os::RequireWritten(out);
}

}  // namespace tq
