#include "app/TorvelDoc.h"

#include "app/GridData.h"
#include "app/MhdCompensation.h"
#include "signal/Conversions.h"

CTorvelDoc::CTorvelDoc() = default;

CTorvelDoc::~CTorvelDoc() = default;

void CTorvelDoc::ApplyMhdCompensation(const std::shared_ptr<grid_data>& row) {
    tq::CNSignal& channel = *row->Signal;
    const CMhdCompensation filter(row->GetModel(), row->GetF1(), row->GetF2(), row->GetF3(),
                                  row->GetF4(), channel.GetDel());

    // GetPoints makes a fresh point for every sample, with an empty text, that only this call
    // holds: that list is the input and, with the y of every point from the third on replaced by
    // the filtered value as soon as the recursion is past it, the output. The first two points
    // are passed through; every point keeps its time and z.
    tq::PointList points;
    points.swap(channel.GetPoints());
    if (IsRadiansPerSecond(channel.GetYunits()))
        ScaleY(points.begin(), points.end(), kRadiansToDegrees);
    filter.Run(
        points.size(), [&points](std::size_t i) { return points[i]->GetY(); },
        [&points](std::size_t i, double y) { points[i]->SetY(y); });
    channel.SetPoints(points);

    channel.SetYunits("DEGREES/SEC");
    channel.SetChannelStatus("COMPUTED");
    row->SetYunits("DPS");
    row->SetDastat("CM");
    row->SetStatus(kRowComputedByProcess);
    row->SetInscom("CMP NO: " + tq::IntToString(row->GetCurno()) + " " + row->GetInscom());
}
