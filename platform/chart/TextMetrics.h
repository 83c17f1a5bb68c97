// What the chart's layout knows of its texts: how wide a text is and how tall a line is in each of
// the chart's fonts. The chart measures with its fonts' metrics; the layout's tests with metrics of
// their own. No Qt in this header.
#pragma once

#include <string>

namespace chart {

// The chart's fonts, each at a size in points.
enum class FontRole { MainTitle, Subtitle, AxisTitle, Label, Legend };
constexpr int kFontRoles = 5;
struct Font {
    FontRole role = FontRole::Label;
    double points = 9;
    bool operator==(const Font&) const = default;
};

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // The advance of a text on one line, in pixels.
    virtual double Width(const Font& font, const std::string& text) const = 0;
    // The height of a line, in pixels.
    virtual double Height(const Font& font) const = 0;
};

}  // namespace chart
