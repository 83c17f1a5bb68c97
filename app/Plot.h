// Plot: the channels of the ticked grid lines become the document's plot data (the points of
// every curve, the axis titles, the subtitle with the peaks of a single curve and one legend text
// per curve); then every view is updated with hint 1, and the chart view draws them.
#pragma once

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
    kOutOfMemory,  // the samples did not fit in memory: nothing gathered (the document's PlotShortage)
};

// Fills the document's plot fields from the rows with these curve numbers (in this order): the
// samples of each channel go straight into PlotX and PlotY, curve after curve, with each curve's
// length in PlotCurveLengths. A curve without a sample whose X and Y are both finite has nothing
// to draw and is left out (a single one leaves the arrays empty).
PlotGathering GatherPlot(CTorvelDoc& document, const std::vector<int>& curveNumbers);

// The Plot button: gathers the ticked curves of the grid view and updates the views, with the
// grid's painting off and the main window's updates locked around it. Does nothing without a
// document or a grid view. When the samples do not fit in memory, the chart is cleared and the
// user is told so. The chart shows the curves that have something to draw, and the user is told
// which ticked curves have nothing.
void OnPlot(CTorvelDoc* document, CTorvelView* gridView, DocumentViews* views, ui::CWnd* mainWindow);
