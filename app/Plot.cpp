#include "app/Plot.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>

#include "app/GridData.h"
#include "app/TorvelDoc.h"
#include "app/TorvelView.h"
#include "signal/Conversions.h"
#include "signal/NSignal.h"

namespace {

std::shared_ptr<grid_data> FindRow(const CTorvelDoc& document, int curveNumber) {
    for (const auto& row : document.Rows)
        if (row && row->GetCurno() == curveNumber) return row;
    return nullptr;
}

std::string XTitleOf(const std::string& xunits) {
    return xunits == "SECONDS" || xunits == "SEC" ? std::string("Time in Seconds") : xunits;
}

// A peak or its time in fixed notation with 3 decimals; a value of 10^12 or more in magnitude, whose
// fixed text would run to hundreds of digits near the largest doubles, in the exponent form with 3
// decimals ("1.000e+308").
std::string PeakText(double value) {
    if (!(std::abs(value) >= 1e12)) return tq::FormatDouble(value, 3);
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::scientific << std::setprecision(3) << value;
    return out.str();
}

std::string CurveTitle(int curveNumber) { return "Curve Number: " + tq::IntToString(curveNumber); }

// The X of a peak, in thousandths when X is in seconds. Thousandths past the largest double are
// written from the X's own digits, the exponent raised by 3.
std::string PositionText(double x, bool seconds) {
    if (!seconds) return PeakText(x);
    if (std::isfinite(x * 1000.0)) return PeakText(x * 1000.0);
    const std::string text = PeakText(x);  // the exponent form: |x| is above 1e305
    const std::size_t e = text.find('e');
    return text.substr(0, e + 2) + std::to_string(std::stoi(text.substr(e + 1)) + 3);
}

// The smallest and the largest Y that the chart draws (of the samples whose X and Y are both
// finite), each with its X.
std::string PeaksSubtitle(const tq::CNSignal& channel) {
    const tq::FiniteRange& range = channel.GetFiniteRange();
    if (!range.any) return {};
    const std::vector<double>& x = channel.GetXValues();
    const bool seconds = tq::CNSignal::IsXUnitsSeconds(channel.GetXunits());
    return "Ymin " + PeakText(range.yMin) + " @ " + PositionText(x[range.yMinAt], seconds) + ", YMax " +
           PeakText(range.yMax) + " @ " + PositionText(x[range.yMaxAt], seconds);
}

std::size_t Total(const std::vector<std::size_t>& lengths) {
    return std::accumulate(lengths.begin(), lengths.end(), std::size_t(0));
}

// A curve has something to draw while one of its samples has a finite X and a finite Y.
bool HasFiniteSample(const tq::CNSignal& channel) { return channel.GetFiniteRange().any; }

std::string NothingToDrawText(const std::vector<int>& curveNumbers) {
    std::string numbers;
    for (int number : curveNumbers) numbers += (numbers.empty() ? "" : ", ") + tq::IntToString(number);
    return curveNumbers.size() == 1 ? "Curve number " + numbers + " holds no finite sample: it is not plotted."
                                    : "Curve numbers " + numbers + " hold no finite sample: they are not plotted.";
}

// The rows' curves as the document's plot curves: a handle to each channel's samples, no copy of
// them. The message for the user, with nothing kept, when a chart cannot hold them; empty
// otherwise.
std::string HoldCurves(CTorvelDoc& document, const std::vector<std::shared_ptr<grid_data>>& rows) {
    std::vector<tq::SampleHandle> curves;
    std::vector<std::size_t> lengths;
    for (const auto& row : rows) {
        curves.push_back(row->Signal->GetSamples());
        lengths.push_back(curves.back().Count());
    }
    if (std::string error = PlotSizeError(lengths); !error.empty()) {
        document.ReleasePlotData();
        return error;
    }
    document.PlotCurves = std::move(curves);
    document.PlotCurveLengths.assign(lengths.begin(), lengths.end());
    return {};
}

}  // namespace

std::string PlotSizeError(const std::vector<std::size_t>& curveLengths) {
    const std::size_t total = Total(curveLengths), most = std::size_t(std::numeric_limits<int>::max());
    if (total <= most) return {};
    return "Too many samples to plot: " + std::to_string(total) + " in all, where a chart holds at most " +
           std::to_string(most) + ".";
}

std::string PlotMemoryError(std::size_t curves, std::size_t longest) {
    return "Not enough memory to plot " + std::to_string(curves) + " curves of " + std::to_string(longest) + " samples.";
}

PlotGathered GatherPlot(CTorvelDoc& document, const std::vector<int>& curveNumbers) {
    // A single curve without a row leaves the plot, and so the chart, as it is.
    const auto single = curveNumbers.size() == 1 ? FindRow(document, curveNumbers.front()) : nullptr;
    if (curveNumbers.size() == 1 && !single) return {PlotGathering::kStopped, {}, {}};
    document.ReleasePlotData();
    if (curveNumbers.empty()) return {PlotGathering::kNone, {}, {}};

    if (single) {
        tq::CNSignal& channel = *single->Signal;
        PlotGathered gathered{PlotGathering::kSingle, {}, {}};
        // A curve with nothing to draw leaves the plot without curves, and so the pane empty.
        if (HasFiniteSample(channel)) {
            if (std::string error = HoldCurves(document, {single}); !error.empty())
                return {PlotGathering::kNoRoom, error, {}};
        } else {
            gathered.nothingToDraw = {curveNumbers.front()};
        }
        document.PlotCurveCount = 1;
        document.PlotYTitle = channel.GetYunits();
        document.PlotXTitle = XTitleOf(channel.GetXunits());
        document.CurveTitles = {CurveTitle(curveNumbers.front())};
        document.CurveNumbers = {curveNumbers.front()};
        document.PlotSubtitle = PeaksSubtitle(channel);
        return gathered;
    }

    document.PlotSubtitle.clear();
    document.CurveTitles.clear();
    document.CurveNumbers.clear();
    PlotGathered gathered{PlotGathering::kSeveral, {}, {}};
    std::vector<std::shared_ptr<grid_data>> rows;
    for (int number : curveNumbers) {
        if (auto row = FindRow(document, number); row && HasFiniteSample(*row->Signal))
            rows.push_back(row);
        else if (row)
            gathered.nothingToDraw.push_back(number);
    }
    if (std::string error = HoldCurves(document, rows); !error.empty()) return {PlotGathering::kNoRoom, error, {}};
    bool first = true, xDifferent = false, yDifferent = false;
    std::string xReference, yReference;
    for (const auto& row : rows) {
        const tq::CNSignal& channel = *row->Signal;
        ++document.PlotCurveCount;
        document.CurveTitles.push_back(CurveTitle(row->GetCurno()));
        document.CurveNumbers.push_back(row->GetCurno());
        if (first) {
            xReference = channel.GetXunits();
            yReference = channel.GetYunits();
            first = false;
        } else {
            xDifferent = xDifferent || channel.GetXunits() != xReference;
            yDifferent = yDifferent || channel.GetYunits() != yReference;
        }
    }
    document.PlotXTitle = xDifferent ? std::string("X Axis - Different") : XTitleOf(xReference);
    document.PlotYTitle = yDifferent ? std::string("Y Axis - Different") : yReference;
    return gathered;
}

void OnPlot(CTorvelDoc* document, CTorvelView* gridView, DocumentViews* views, ui::CWnd* mainWindow) {
    if (!document || !gridView) return;
    const auto [result, error, nothingToDraw] = GatherPlot(*document, gridView->GetCheckedCurveNumbers());
    if (result == PlotGathering::kStopped || !views) return;
    // The grid's painting and the main window's updates come back however the update ends.
    auto lockedUpdate = [&](int hint) {
        struct Locked {
            DocumentViews* views;
            ui::CWnd* window;
            ~Locked() {
                if (window) window->UnlockWindowUpdate();
                views->EnableGridUpdate(true);
            }
        };
        const Locked locked{views, mainWindow};
        views->EnableGridUpdate(false);
        if (mainWindow) mainWindow->LockWindowUpdate();
        views->UpdateAllViews(hint);
    };
    switch (result) {
    case PlotGathering::kNoRoom:
        // The chart goes with the data it was drawn from; then the user is told why.
        lockedUpdate(0);
        if (DocumentDialogs* dialogs = document->GetDialogs()) dialogs->ShowError(error);
        break;
    case PlotGathering::kSingle: lockedUpdate(1); break;
    case PlotGathering::kSeveral:
        views->UpdateAllViews(1);
        lockedUpdate(1);
        break;
    default: lockedUpdate(0); break;
    }
    // The chart's own memory, known once it is built: where it is not there, the chart is gone,
    // the samples are released, and the user is told as when the samples do not fit.
    if ((result == PlotGathering::kSingle || result == PlotGathering::kSeveral) && !views->ChartFits()) {
        const std::vector<int>& lengths = document->PlotCurveLengths;
        const int longest = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
        const std::string memory = PlotMemoryError(lengths.size(), std::size_t(longest));
        document->ReleasePlotData();
        if (DocumentDialogs* dialogs = document->GetDialogs()) dialogs->ShowError(memory);
        return;
    }
    // The chart shows the others; then the user is told which curves it leaves out.
    if (result != PlotGathering::kSingle && result != PlotGathering::kSeveral) return;
    if (DocumentDialogs* dialogs = document->GetDialogs(); dialogs && !nothingToDraw.empty())
        dialogs->ShowMessage(NothingToDrawText(nothingToDraw), kIconExclamation);
}
