// The drawing state of a page and the printer that turns it into drawing calls: texts in the
// state's rectangle, lines, shaded boxes and bitmap files.
#pragma once

#include <cstdint>
#include <string>

#include "platform/print/DC.h"

// The drawing state of a page; copied whole by assignment.
struct PrintState {
    print::CDC* dc = nullptr;
    int left = 0;    // current column
    int top = 0;     // current row
    int right = 0;   // right limit
    int bottom = 0;  // bottom limit
    int pointSize = 10;
    std::string text;
    std::uint32_t textFlags = 0x420;
    std::uint32_t shadeFlags = 0;
    std::uint32_t penFlags = 0;
    std::string faceName = "Times New Roman";
    int pageWidth = 0;
    int pageHeight = 0;
    int lastRight = 0;
    int textLeft = 0, textTop = 0, textRight = 0, textBottom = 0;  // box of the last text
    print::TextMetric* metrics = nullptr;  // the page's text-metrics record
};

class CPrinter {
public:
    virtual ~CPrinter() = default;
    // Records the text box and the last right edge as DrawString would, without drawing.
    virtual void MeasureString(PrintState& state);
    // Draws state.text; records the text box, the last right edge and the text metrics.
    virtual void DrawString(PrintState& state);
    // A line from (left, top) to (right, bottom).
    virtual void DrawLine(PrintState& state, int width);
    // The state's rectangle, outlined and filled with the shade's brush.
    virtual void DrawBox(PrintState& state, int width);

    // The platform's drawing format, brush and pen styles for the flags.
    static unsigned TextFormat(std::uint32_t textFlags);
    static int ShadeBrush(std::uint32_t shadeFlags);
    static int LineStyle(std::uint32_t penFlags);
    static int BoxStyle(std::uint32_t penFlags);
};

// A Windows bitmap file (.bmp) printed into the state's rectangle; the file is named by
// state.text. A file that cannot be read or whose headers do not describe a drawable image
// prints nothing.
class DibFile {
public:
    static bool Print(PrintState& state);
    // Reads and checks a bitmap file's image; false when it cannot be printed.
    static bool Read(const std::string& path, print::BitmapInfo& info, std::string& bits);
};
