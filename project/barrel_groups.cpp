#include "barrel_groups.h"

#include <algorithm>

namespace pm {

int GroupCount(const Project& prj) { return 1 + std::clamp(prj.Xing.MoreGroupCount, 0, MaxBarrelGroups - 1); }

BarrelGroup GroupOf(const Project& prj, int g)
{
    if (g >= 2 && g <= GroupCount(prj)) return prj.Xing.MoreGroup[g - 1];
    BarrelGroup b;
    b.BarrelCount = prj.Xing.BarrelCount;
    b.ShapeCode = prj.ShapeCode;
    b.CulvertRise = prj.CulvertRise;
    b.CulvertSpan = prj.CulvertSpan;
    b.TopRadius = prj.TopRadius;
    for (int k = 1; k <= MaxGroupTableRows; ++k) {
        b.UserDepth[k] = prj.UserDepth[k];
        b.UserTopWidth[k] = prj.UserTopWidth[k];
    }
    b.UserPairCount = prj.UserPairCount;
    b.UsInvertElev = prj.UsInvertElev;
    b.DsInvertElev = prj.DsInvertElev;
    b.CulvertLength = prj.CulvertLength;
    b.ManningN = prj.ManningN;
    b.EntranceLossCoeff = prj.EntranceLossCoeff;
    b.ExitLossCoeff = prj.ExitLossCoeff;
    b.InletCode = prj.InletCode;
    return b;
}

void SetGroup(Project& prj, int g, const BarrelGroup& b)
{
    if (g >= 2) {
        if (g > GroupCount(prj) + 1 || g > MaxBarrelGroups) return;
        prj.Xing.MoreGroup[g - 1] = b;
        prj.Xing.MoreGroupCount = std::max(prj.Xing.MoreGroupCount, g - 1);
        return;
    }
    prj.Xing.BarrelCount = b.BarrelCount;
    prj.ShapeCode = b.ShapeCode;
    prj.ShapeName = ShapeNameOf(b.ShapeCode);
    prj.CulvertRise = b.CulvertRise;
    prj.CulvertSpan = b.CulvertSpan;
    prj.TopRadius = b.TopRadius;
    for (int k = 1; k <= MaxGroupTableRows; ++k) {
        prj.UserDepth[k] = b.UserDepth[k];
        prj.UserTopWidth[k] = b.UserTopWidth[k];
    }
    prj.UserPairCount = b.UserPairCount;
    prj.UsInvertElev = b.UsInvertElev;
    prj.DsInvertElev = b.DsInvertElev;
    prj.CulvertLength = b.CulvertLength;
    prj.ManningN = b.ManningN;
    prj.EntranceLossCoeff = b.EntranceLossCoeff;
    prj.ExitLossCoeff = b.ExitLossCoeff;
    prj.InletCode = b.InletCode;
}

void RemoveGroup(Project& prj, int g)
{
    const int n = GroupCount(prj);
    if (g < 2 || g > n) return;
    for (int k = g; k < n; ++k) prj.Xing.MoreGroup[k - 1] = prj.Xing.MoreGroup[k];
    prj.Xing.MoreGroup[n - 1] = BarrelGroup{};
    prj.Xing.MoreGroupCount = n - 2;
}

Project GroupProject(const Project& prj, int g)
{
    Project one = prj;
    if (g >= 2 && g <= GroupCount(prj)) SetGroup(one, 1, prj.Xing.MoreGroup[g - 1]);
    return one;
}

}  // namespace pm
