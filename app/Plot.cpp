#include "app/Plot.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <memory>
#include <new>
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

std::size_t Total(const std::vector<std::size_t>& lengths) {
    return std::accumulate(lengths.begin(), lengths.end(), std::size_t(0));
}

std::size_t CurveLength(const tq::CNSignal& channel) {
    return std::min(channel.GetXValues().size(), channel.GetYValues().size());
}

// A curve has something to draw while one of its samples has a finite X and a finite Y.
bool HasFiniteSample(const tq::CNSignal& channel) {
    const std::vector<double>& x = channel.GetXValues();
    const std::vector<double>& y = channel.GetYValues();
    for (std::size_t i = 0, n = CurveLength(channel); i < n; ++i)
        if (std::isfinite(x[i]) && std::isfinite(y[i])) return true;
    return false;
}

std::string NothingToDrawText(const std::vector<int>& curveNumbers) {
    std::string numbers;
    for (int number : curveNumbers) numbers += (numbers.empty() ? "" : ", ") + tq::IntToString(number);
    return curveNumbers.size() == 1 ? "Curve number " + numbers + " holds no finite sample: it is not plotted."
                                    : "Curve numbers " + numbers + " hold no finite sample: they are not plotted.";
}

// Appends the channel's samples to the document's X and Y arrays as one curve.
void AppendCurve(CTorvelDoc& document, const tq::CNSignal& channel) {
    const std::vector<double>& x = channel.GetXValues();
    const std::vector<double>& y = channel.GetYValues();
    const std::size_t n = CurveLength(channel);
    document.PlotX.insert(document.PlotX.end(), x.begin(), x.begin() + std::ptrdiff_t(n));
    document.PlotY.insert(document.PlotY.end(), y.begin(), y.begin() + std::ptrdiff_t(n));
    document.PlotCurveLengths.push_back(static_cast<int>(n));
}

// Makes room for every sample of the rows' channels in the document's X and Y arrays at once, so
// that filling them allocates nothing more. The message for the user, with the arrays released,
// when the chart or the memory cannot hold them; empty otherwise.
std::string ReserveCurves(CTorvelDoc& document, const std::vector<std::shared_ptr<grid_data>>& rows) {
    std::vector<std::size_t> lengths;
    for (const auto& row : rows) lengths.push_back(CurveLength(*row->Signal));
    std::string error = PlotSizeError(lengths);
    if (error.empty()) {
        try {
            const std::size_t total = Total(lengths);
            // The memory of the last Plot serves again while it is not much larger than needed, so
            // that a repeated Plot touches no fresh pages.
            if (document.PlotX.capacity() > 2 * total) document.ReleasePlotData();
            document.PlotX.reserve(total);
            document.PlotY.reserve(total);
            document.PlotCurveLengths.reserve(rows.size());
            return error;
        } catch (const std::bad_alloc&) {
            const std::size_t longest = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
            error = PlotMemoryError(rows.size(), longest);
        }
    }
    document.ReleasePlotData();
    return error;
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
    // The chart on screen reads its samples from the document's arrays: a single curve without a
    // row leaves them, and so the chart, as they are.
    const auto single = curveNumbers.size() == 1 ? FindRow(document, curveNumbers.front()) : nullptr;
    if (curveNumbers.size() == 1 && !single) return {PlotGathering::kStopped, {}, {}};
    document.PlotCurveCount = 0;
    document.PlotX.clear();
    document.PlotY.clear();
    document.PlotCurveLengths.clear();
    if (curveNumbers.empty()) {
        document.ReleasePlotData();
        return {PlotGathering::kNone, {}, {}};
    }

    if (single) {
        tq::CNSignal& channel = *single->Signal;
        PlotGathered gathered{PlotGathering::kSingle, {}, {}};
        // A curve with nothing to draw leaves the arrays empty, and so the pane.
        if (HasFiniteSample(channel)) {
            if (std::string error = ReserveCurves(document, {single}); !error.empty())
                return {PlotGathering::kNoRoom, error, {}};
            AppendCurve(document, channel);
        } else {
            gathered.nothingToDraw = {curveNumbers.front()};
        }
        document.PlotCurveCount = 1;
        document.PlotYTitle = channel.GetYunits();
        document.PlotXTitle = XTitleOf(channel.GetXunits());
        document.CurveTitles = {CurveTitle(curveNumbers.front())};
        document.CurveNumbers = {curveNumbers.front()};
        double minY = 0, minX = 0, maxY = 0, maxX = 0;
        channel.GetPeaks(minY, minX, maxY, maxX);
        document.PlotSubtitle =
            "Ymin " + PeakText(minY) + " @ " + PeakText(minX) + ", YMax " + PeakText(maxY) + " @ " + PeakText(maxX);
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
    if (std::string error = ReserveCurves(document, rows); !error.empty()) return {PlotGathering::kNoRoom, error, {}};
    bool first = true, xDifferent = false, yDifferent = false;
    std::string xReference, yReference;
    for (const auto& row : rows) {
        tq::CNSignal& channel = *row->Signal;
        AppendCurve(document, channel);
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
    auto lockedUpdate = [&](int hint) {
        views->EnableGridUpdate(false);
        if (mainWindow) mainWindow->LockWindowUpdate();
        views->UpdateAllViews(hint);
        if (mainWindow) mainWindow->UnlockWindowUpdate();
        views->EnableGridUpdate(true);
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
