// What a widget shows of its texts, as a person reads them: the widget and its children are
// rendered onto a device that keeps every text drawn instead of its pixels, each reduced to the
// characters that lie inside the clip in force when it was drawn (a character counts when at least
// half of it does). A text cut at an edge comes out as what is left of it.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace testsupport {

struct ShownText {
    std::string drawn;  // the text as it was drawn (UTF-8)
    std::string shown;  // the part of it inside the clip
};

std::vector<ShownText> ShownTexts(QWidget* widget);

// True when `text` is the end of one of `values` but not all of it.
bool IsProperSuffixOfAny(const std::string& text, const std::vector<std::string>& values);

}  // namespace testsupport
