#include "results.h"

#include <algorithm>

#include "numbers.h"

namespace pm {

namespace {

constexpr int WarningBits[] = {WarnFullInletWithoutPressure, WarnOutletDepthDropped, WarnInletControlSkipped,
                               WarnInletControlMild, WarnFullOutletBelowCrown, WarnUserRoofLeftOut,
                               WarnBelowFreeInlet};

std::string WarningText(int bit)
{
    switch (bit) {
    case WarnFullInletWithoutPressure:
        return "Headwater may be too low: the barrel runs full to the inlet from a submerged outlet on a steep "
               "slope, and its pressure head is left out";
    case WarnOutletDepthDropped:
        return "Headwater may be too low: the outlet depth was taken as 0 under a tailwater above the outlet "
               "crown, as if the outlet were free";
    case WarnInletControlSkipped:
        return "Headwater may be too low: the tailwater is above the inlet crown, so inlet control was not checked";
    case WarnInletControlMild:
        return "Headwater may be too low: inlet control was not checked on a mild barrel, and the inlet needs more "
               "head";
    case WarnFullOutletBelowCrown:
        return "Headwater may be too low: the barrel runs full to its outlet, but the outlet head is taken from a "
               "tailwater below the crown";
    case WarnUserRoofLeftOut:
        return "Headwater may be too low: the friction of the barrel running full leaves out the flat roof of the "
               "user-defined section";
    case WarnBelowFreeInlet:
        return "Headwater may be too low: it is below the headwater of the free inlet, with critical depth just "
               "inside it";
    default:
        return {};
    }
}

}  // namespace

std::vector<std::string> HeadwaterWarningTexts(int flags)
{
    std::vector<std::string> out;
    for (int bit : WarningBits)
        if (flags & bit) out.push_back(WarningText(bit));
    return out;
}

std::vector<std::string> HeadwaterWarningLines(const Project& prj, const RunResults& res)
{
    std::vector<std::string> out;
    const int n = std::clamp(prj.DischargeCount, 0, MaxDischarges);
    for (int bit : WarningBits) {
        std::string qs;
        for (int i = 1; i <= n; ++i)
            if (res.ResWarnings[i] & bit) qs += (qs.empty() ? "" : ", ") + FixedText(prj.Discharge[i], 2);
        if (!qs.empty()) out.push_back("Q = " + qs + " cms : " + WarningText(bit));
    }
    if (!res.Xing.Present) return out;
    const int floods = std::clamp(prj.Xing.FloodCount, 0, MaxDesignFloods);
    for (int bit : WarningBits) {
        std::string names;
        for (int i = 1; i <= floods; ++i)
            if (res.Xing.Flood[i].Ok && (res.Xing.Flood[i].Warnings & bit))
                names += (names.empty() ? "" : ", ") + prj.Xing.FloodName[i];
        if (!names.empty()) out.push_back("Design floods " + names + " : " + WarningText(bit));
    }
    return out;
}

std::vector<std::string> CurveWarningLines(const std::vector<CrossingPoint>& points)
{
    std::vector<std::string> out;
    for (int bit : WarningBits) {
        std::string qs;
        for (const CrossingPoint& p : points)
            if (p.Ok && (p.Warnings & bit)) qs += (qs.empty() ? "" : ", ") + FixedText(p.Discharge, 2);
        if (!qs.empty()) out.push_back("Q = " + qs + " cms : " + WarningText(bit));
    }
    return out;
}

}  // namespace pm
