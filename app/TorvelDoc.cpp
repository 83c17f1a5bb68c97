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

    // The channel's fresh point list is both the input and, replaced from the third point on,
    // the output: the first two output points are the input points themselves, every later one
    // a new point with the time and z of its input point. Each input point is released as soon
    // as its value has been read.
    tq::PointList points;
    points.swap(channel.GetPoints());
    if (IsRadiansPerSecond(channel.GetYunits()))
        ScaleY(points.begin(), points.end(), kRadiansToDegrees);
    filter.Run(
        points.size(), [&points](std::size_t i) { return points[i]->GetY(); },
        [&points](std::size_t i, double y) {
            const tq::CPoint& input = *points[i];
            points[i] = std::make_shared<tq::CPoint>(input.GetX(), y, input.GetZ());
        });
    channel.SetPoints(points);

    channel.SetYunits("DEGREES/SEC");
    channel.SetChannelStatus("COMPUTED");
    row->SetYunits("DPS");
    row->SetDastat("CM");
    row->SetStatus(kRowComputedByProcess);
    row->SetInscom("CMP NO: " + tq::IntToString(row->GetCurno()) + " " + row->GetInscom());
}
