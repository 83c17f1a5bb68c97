// What a widget shows of its texts, as a person reads them: the widget and its children are
// rendered onto a device that keeps every text drawn instead of its pixels, each reduced to the
// characters that lie inside the clip in force when it was drawn (a character counts when at least
// half of it does). A text cut at an edge comes out as what is left of it.
#pragma once

#include <string>
#include <vector>

#include <QtGui/QImage>

class QWidget;

namespace testsupport {

struct ShownText {
    std::string drawn;  // the text as it was drawn (UTF-8)
    std::string shown;  // the part of it inside the clip
    // The box of the whole text on the device, in pixels.
    double left = 0, top = 0, right = 0, bottom = 0;
};

std::vector<ShownText> ShownTexts(QWidget* widget);

// Whether a text shows whole: nothing of it lies outside the clip, and it holds no "..." or "\u2026"
// that a widget draws in place of what did not fit.
bool ShowsWhole(const ShownText& text);

// What a person should see of a widget that holds the texts `values`: every text drawn shows whole
// (nothing cut at an edge), none reads as the end of a value but not all of it, and each is one of
// the values or the beginning of one followed by an ellipsis ("\u2026"). `faults` describes each
// text that breaks this; `elided` counts the texts drawn with an ellipsis.
struct ShownCheck {
    std::vector<std::string> faults;
    int elided = 0;
};
ShownCheck CheckShownTexts(QWidget* widget, const std::vector<std::string>& values);

// What a widget draws itself (no background, no children) on a transparent image of its size: a
// pixel with alpha 0 is one it leaves alone.
QImage InkOf(QWidget* widget);

}  // namespace testsupport
