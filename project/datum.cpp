#include "datum.h"

#include <algorithm>

namespace pm {

void ShiftElevations(Project& prj, RunResults& res, double dz)
{
    prj.UsInvertElev += dz;
    prj.DsInvertElev += dz;
    for (int i = 1; i <= MaxDischarges; ++i) prj.TailwaterElev[i] += dz;
    prj.ChannelBedElev += dz;
    Crossing& x = prj.Xing;
    x.CrestElev += dz;
    for (int k = 1; k <= MaxCrestPoints; ++k) x.CrestPointElev[k] += dz;
    x.CriterionValue[CriterionHeadwater] += dz;

    for (int i = 1; i <= MaxDischarges; ++i) res.ResHeadwaterElev[i] += dz;
    for (int i = 1; i <= MaxDischarges; ++i) ShiftElevations(res.Xing.Point[i], dz);
    for (int i = 1; i <= MaxDesignFloods; ++i) ShiftElevations(res.Xing.Flood[i], dz);
}

void ShiftElevations(CrossingPoint& p, double dz)
{
    p.Tailwater += dz;
    p.HeadwaterElev += dz;
}

double LowestElevation(const Project& prj)
{
    double z = std::min(prj.UsInvertElev, prj.DsInvertElev);
    if (prj.TailwaterMethod == 2)
        for (int i = 1; i <= std::clamp(prj.DischargeCount, 0, MaxDischarges); ++i) z = std::min(z, prj.TailwaterElev[i]);
    if (prj.TailwaterMethod == 1) z = std::min(z, prj.ChannelBedElev);
    const Crossing& x = prj.Xing;
    if (x.RoadKind == 1) z = std::min(z, x.CrestElev);
    if (x.RoadKind == 2)
        for (int k = 1; k <= std::clamp(x.CrestPointCount, 0, MaxCrestPoints); ++k) z = std::min(z, x.CrestPointElev[k]);
    if (x.CriterionGiven[CriterionHeadwater]) z = std::min(z, x.CriterionValue[CriterionHeadwater]);
    return z;
}

}  // namespace pm
