#include "app/Plot.h"

#include <memory>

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

std::string CurveTitle(int curveNumber) { return "Curve Number: " + tq::IntToString(curveNumber); }

void AppendPoints(CTorvelDoc& document, tq::CNSignal& channel) {
    const tq::PointList points = channel.GetPoints();
    document.PlotPoints.insert(document.PlotPoints.end(), points.begin(), points.end());
    document.PlotCurveLengths.push_back(static_cast<int>(points.size()));
}

}  // namespace

PlotGathering GatherPlot(CTorvelDoc& document, const std::vector<int>& curveNumbers) {
    document.PlotCurveCount = 0;
    document.PlotPoints.clear();
    document.PlotCurveLengths.clear();
    if (curveNumbers.empty()) return PlotGathering::kNone;

    if (curveNumbers.size() == 1) {
        const auto row = FindRow(document, curveNumbers.front());
        if (!row) return PlotGathering::kStopped;
        tq::CNSignal& channel = *row->Signal;
        AppendPoints(document, channel);
        document.PlotCurveCount = 1;
        document.PlotYTitle = channel.GetYunits();
        document.PlotXTitle = XTitleOf(channel.GetXunits());
        document.CurveTitles = {CurveTitle(curveNumbers.front())};
        double minY = 0, minX = 0, maxY = 0, maxX = 0;
        channel.GetPeaks(minY, minX, maxY, maxX);
        document.PlotSubtitle = "Ymin " + tq::FormatDouble(minY, 3) + " @ " + tq::FormatDouble(minX, 3) + ", YMax " +
                                tq::FormatDouble(maxY, 3) + " @ " + tq::FormatDouble(maxX, 3);
        return PlotGathering::kSingle;
    }

    document.PlotSubtitle.clear();
    document.CurveTitles.clear();
    std::size_t total = 0;
    std::vector<std::shared_ptr<grid_data>> rows;
    for (int number : curveNumbers)
        if (auto row = FindRow(document, number)) {
            total += row->Signal->GetSampleCount();
            rows.push_back(row);
        }
    document.PlotPoints.reserve(total);
    bool first = true, xDifferent = false, yDifferent = false;
    std::string xReference, yReference;
    for (const auto& row : rows) {
        tq::CNSignal& channel = *row->Signal;
        AppendPoints(document, channel);
        ++document.PlotCurveCount;
        document.CurveTitles.push_back(CurveTitle(row->GetCurno()));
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
    return PlotGathering::kSeveral;
}

void OnPlot(CTorvelDoc* document, CTorvelView* gridView, DocumentViews* views, ui::CWnd* mainWindow) {
    if (!document || !gridView) return;
    const PlotGathering result = GatherPlot(*document, gridView->GetCheckedCurveNumbers());
    if (result == PlotGathering::kStopped || !views) return;
    auto lockedUpdate = [&](int hint) {
        views->EnableGridUpdate(false);
        if (mainWindow) mainWindow->LockWindowUpdate();
        views->UpdateAllViews(hint);
        if (mainWindow) mainWindow->UnlockWindowUpdate();
        views->EnableGridUpdate(true);
    };
    switch (result) {
    case PlotGathering::kSingle: lockedUpdate(1); break;
    case PlotGathering::kSeveral:
        views->UpdateAllViews(1);
        lockedUpdate(1);
        break;
    default: lockedUpdate(0); break;
    }
}
