// Plot: the channels of the ticked grid lines become the document's plot data (the points of
// every curve, the axis titles, the subtitle with the peaks of a single curve and one legend text
// per curve); then every view is updated with hint 1, and the chart view draws them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CTorvelDoc;
class CTorvelView;
class DocumentViews;
namespace ui {
class CWnd;
}

enum class PlotGathering {
    kNone,     // no curve ticked: the views are updated with hint 0
    kSingle,   // one curve
    kSeveral,  // two or more ticked
    kStopped,  // one ticked curve without a row: nothing changes, nothing to update
    kNoRoom,   // more samples than a chart holds: nothing gathered
};

// What GatherPlot did, and with kNoRoom the message that tells the user why.
struct PlotGathered {
    PlotGathering result;
    std::string error;
    // The ticked curves with a row but nothing to draw, in tick order (left out of the chart).
    std::vector<int> nothingToDraw;
};

// Fills the document's plot fields from the rows with these curve numbers (in this order): each
// channel's samples are held in PlotCurves as they are, with no copy, and each curve's length in
// PlotCurveLengths. A curve without a sample whose X and Y are both finite has nothing to draw and
// is left out (a single one leaves PlotCurves empty). The subtitle of a single curve holds the
// smallest and largest Y that the chart draws.
PlotGathered GatherPlot(CTorvelDoc& document, const std::vector<int>& curveNumbers);

// The message for curves of these lengths that are more samples than a chart holds (it counts its
// points in ints); empty when it holds them.
std::string PlotSizeError(const std::vector<std::size_t>& curveLengths);

// The message for a Plot of `curves` curves, the longest of `longest` samples, that does not fit
// in memory.
std::string PlotMemoryError(std::size_t curves, std::size_t longest);

// The Plot button: gathers the ticked curves of the grid view and updates the views, with the
// grid's painting off and the main window's updates locked around it. Does nothing without a
// document or a grid view. When the samples do not fit, the chart is cleared and the user is told
// why. The chart shows the curves that have something to draw, and the user is told which ticked
// curves have nothing.
void OnPlot(CTorvelDoc* document, CTorvelView* gridView, DocumentViews* views, ui::CWnd* mainWindow);
