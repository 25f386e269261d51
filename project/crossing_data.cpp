#include "crossing_data.h"

#include <algorithm>

namespace pm {

bool HasCrossingData(const Crossing& x)
{
    if (x.BarrelCount != 1 || x.MoreGroupCount != 0 || x.RoadKind != 0 || x.FloodCount != 0) return true;
    for (int k = 1; k <= CriterionCount; ++k)
        if (x.CriterionGiven[k] != 0) return true;
    return false;
}

namespace {

constexpr const char* CriterionKeys[CriterionCount] = {
    "allowable_headwater", "max_hw_rise", "max_outlet_velocity", "min_road_freeboard"};

}  // namespace

const char* CriterionKey(int k) { return k >= 1 && k <= CriterionCount ? CriterionKeys[k - 1] : ""; }

Dim CriterionDim(int k)
{
    switch (k) {
    case CriterionHeadwater: return Dim::Elevation;
    case CriterionVelocity: return Dim::Velocity;
    case CriterionFreeboard: return Dim::Length;
    default: return Dim::Ratio;
    }
}

double LowestCrest(const Crossing& x)
{
    if (x.RoadKind == 1) return x.CrestElev;
    if (x.RoadKind == 2 && x.CrestPointCount >= 1) {
        const int n = std::min(x.CrestPointCount, MaxCrestPoints);
        double low = x.CrestPointElev[1];
        for (int k = 2; k <= n; ++k) low = std::min(low, x.CrestPointElev[k]);
        return low;
    }
    return 0;
}

}  // namespace pm
