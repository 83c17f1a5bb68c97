// Text metrics for the layout's tests: every character is 0.6 of the font's size in points wide,
// every line 1.5 of it tall (at 10 points, 6 and 15 pixels).
#pragma once

#include <string>

#include "platform/chart/TextMetrics.h"

namespace testsupport {

class FixedMetrics final : public chart::TextMetrics {
public:
    double Width(const chart::Font& font, const std::string& text) const override {
        return 0.6 * font.points * double(text.size());
    }
    double Height(const chart::Font& font) const override { return 1.5 * font.points; }
};

}  // namespace testsupport
