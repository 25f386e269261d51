#include "barrel_groups.h"

#include <algorithm>

namespace pm {

namespace {

// The barrel's fields that a group and the project's own culvert share, by the same names.
template <class To, class From>
void CopyBarrel(To& to, const From& from)
{
    to.ShapeCode = from.ShapeCode;
    to.CulvertRise = from.CulvertRise;
    to.CulvertSpan = from.CulvertSpan;
    to.TopRadius = from.TopRadius;
    for (int k = 1; k <= MaxGroupTableRows; ++k) {
        to.UserDepth[k] = from.UserDepth[k];
        to.UserTopWidth[k] = from.UserTopWidth[k];
    }
    to.UserPairCount = from.UserPairCount;
    to.UsInvertElev = from.UsInvertElev;
    to.DsInvertElev = from.DsInvertElev;
    to.CulvertLength = from.CulvertLength;
    to.ManningN = from.ManningN;
    to.EntranceLossCoeff = from.EntranceLossCoeff;
    to.ExitLossCoeff = from.ExitLossCoeff;
    to.InletCode = from.InletCode;
}

}  // namespace

int GroupCount(const Project& prj) { return 1 + std::clamp(prj.Xing.MoreGroupCount, 0, MaxBarrelGroups - 1); }

BarrelGroup GroupOf(const Project& prj, int g)
{
    if (g >= 2 && g <= GroupCount(prj)) return prj.Xing.MoreGroup[g - 1];
    BarrelGroup b;
    b.BarrelCount = prj.Xing.BarrelCount;
    CopyBarrel(b, prj);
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
    CopyBarrel(prj, b);
    prj.ShapeName = ShapeNameOf(b.ShapeCode);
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
