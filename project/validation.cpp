#include "validation.h"

#include <algorithm>
#include <string>

#include "barrel_groups.h"
#include "inlet_catalogue.h"
#include "messages.h"
#include "project_block.h"

namespace pm {

namespace {

void Fail(Project& prj, const std::string& message)
{
    ++prj.InputErrorCount;
    prj.InputErrorMessage = message;
}

// Rows 1..count of a table, bounded by the table's size.
int RowsInUse(int count) { return std::clamp(count, 0, MaxTableRows); }

bool DepthsIncrease(const Array1<double, MaxTableRows>& depth, int count)
{
    const int n = RowsInUse(count);
    for (int i = 2; i <= n; ++i)
        if (!(depth[i] > depth[i - 1])) return false;
    return true;
}

void CheckEllipseTopRadius(Project& prj)
{
    const double rise = prj.CulvertRise;
    const double span = prj.CulvertSpan;
    const double half = span / 2;

    if (span == rise && prj.TopRadius != half) {
        Fail(prj, "Invalid Top Radius - Use Round Shape Option");
        prj.TopRadius = half;
        return;
    }
    if (span > rise && prj.TopRadius < half) {
        Fail(prj, "Invalid Top Radius - Try > Span/2");
        return;
    }
    if (span < rise && prj.TopRadius > half) {
        Fail(prj, "Invalid Top Radius - Try < Span/2");
        return;
    }
    // Side radius; a top radius of exactly half the span leaves no side arc to compute.
    const double denominator = 4 * span - 8 * prj.TopRadius;
    if (denominator == 0) {
        if (span == rise)
            Fail(prj, "Invalid Top Radius - Use Round Shape Option");
        else if (span > rise)
            Fail(prj, "Invalid Top Radius - Try > Span/2");
        else
            Fail(prj, "Invalid Top Radius - Try < Span/2");
        return;
    }
    const double side = (rise * rise + span * span - 4 * rise * prj.TopRadius) / denominator;
    if (side < 0) Fail(prj, "Top radius has resulted in a negative side radius");
}

void CheckCrossing(Project& prj)
{
    const Crossing& x = prj.Xing;
    if (x.BarrelCount < 1 || x.BarrelCount > MaxBarrels)
        Fail(prj, "Number of barrels must be in the range 1 to 99");
    switch (x.RoadKind) {
    case 0:
        break;
    case 1:
        if (x.CrestLength <= 0) Fail(prj, "Road crest length must be greater than 0.");
        if (x.CrestElev <= prj.UsInvertElev)
            Fail(prj, "Road crest elevation must be greater than U/S Invert Elev.");
        break;
    case 2: {
        if (x.CrestPointCount < 2 || x.CrestPointCount > MaxCrestPoints) {
            Fail(prj, "The road crest profile needs 2 to 15 station/elevation points");
            break;
        }
        bool increase = true, above = true;
        for (int k = 1; k <= x.CrestPointCount; ++k) {
            if (k > 1 && !(x.CrestStation[k] > x.CrestStation[k - 1])) increase = false;
            if (x.CrestPointElev[k] <= prj.UsInvertElev) above = false;
        }
        if (!increase) Fail(prj, "The stations of the road crest profile must increase from row to row");
        if (!above) Fail(prj, "Road crest elevation must be greater than U/S Invert Elev.");
        break;
    }
    default:
        Fail(prj, "The road crest must be none, a constant crest or a crest profile");
        break;
    }
    if (x.RoadKind != 0) {
        if (x.CrestWidth <= 0) Fail(prj, "Road crest width must be greater than 0.");
        if (x.RoadSurface != 1 && x.RoadSurface != 2) Fail(prj, "Road surface must be paved or gravel");
    }
    if (x.CriterionGiven[CriterionHwRise] && x.CriterionValue[CriterionHwRise] <= 0)
        Fail(prj, "Maximum headwater-to-rise ratio must be greater than 0.");
    if (x.CriterionGiven[CriterionVelocity] && x.CriterionValue[CriterionVelocity] <= 0)
        Fail(prj, "Maximum outlet velocity must be greater than 0.");
    if (x.CriterionGiven[CriterionFreeboard]) {
        if (x.RoadKind == 0) Fail(prj, "A minimum freeboard to the road needs a road crest");
        if (x.CriterionValue[CriterionFreeboard] < 0)
            Fail(prj, "Minimum freeboard to the road must be 0.0 or larger");
    }
    if (x.FloodCount < 0 || x.FloodCount > MaxDesignFloods)
        Fail(prj, "Number of design floods must be in the range 0 to 12");
    const int floods = std::clamp(x.FloodCount, 0, MaxDesignFloods);
    for (int i = 1; i <= floods; ++i)
        if (!IsPlainText(x.FloodName[i])) {
            Fail(prj, "Design flood names may hold plain letters, digits and signs only");
            break;
        }
    for (int i = 1; i <= floods; ++i)
        if (!(x.FloodDischarge[i] > 0)) {
            Fail(prj, "Design flood discharges must be greater than 0.0");
            break;
        }
}

// The culvert's own data: inverts, length, roughness, losses and section.
void CheckCulvert(Project& prj, const UnitSystem& units)
{
    if (prj.UsInvertElev <= prj.DsInvertElev)
        Fail(prj, "U/S Invert Elev. must be greater than D/S Invert Elev.");
    if (prj.CulvertLength <= 0) Fail(prj, "Culvert length must be greater than 0.");
    if (prj.ManningN < 0.005 || prj.ManningN > 0.2)
        Fail(prj, "Manning coeff. must be in the range 0.005 to 0.20");
    if (prj.EntranceLossCoeff < 0 || prj.EntranceLossCoeff > 1)
        Fail(prj, "Entrance Loss Coeff. must be in the range 0 to 1.0");
    if (prj.ExitLossCoeff < 0 || prj.ExitLossCoeff > 1)
        Fail(prj, "Exit Loss Coeff. must be in the range 0 to 1.0");

    if (prj.CulvertRise <= 0)
        Fail(prj, "Culvert rise must be greater than 0.0");
    else if (prj.CulvertRise > 50)
        Fail(prj, "Culvert rise should be entered in " + std::string(units.LengthWord) +
                      "!\rThe maximum rise currently allowed is " + LimitText(50, Dim::Length, units) + ".");

    switch (prj.ShapeCode) {
    case 2:
        if (prj.CulvertSpan <= 0) Fail(prj, "Culvert span must be greater than 0.0");
        CheckEllipseTopRadius(prj);
        break;
    case 3:
        if (prj.CulvertRise <= 0.5 * prj.CulvertSpan)
            Fail(prj, "Culvert rise must be greater than 1/2 the width");
        if (prj.CulvertSpan <= 0) Fail(prj, "Culvert span must be greater than 0.0");
        break;
    case 4:
        if (prj.CulvertSpan <= 0) Fail(prj, "Culvert span must be greater than 0.0");
        break;
    case 5:
        if (prj.UserPairCount < 2) Fail(prj, "At least 2 pairs of other geometry data are required");
        if (prj.UserDepth[1] != 0) Fail(prj, "The first depth in other data geometry must be 0.0");
        if (prj.UserPairCount >= 2 && !DepthsIncrease(prj.UserDepth, prj.UserPairCount))
            Fail(prj, "The depths in other data geometry must increase from row to row");
        break;
    default:
        break;
    }
}

// The inlet type of the regression equations, when one is chosen.
void CheckInletType(Project& prj)
{
    if (prj.InletCode.empty()) return;
    const InletType* t = FindInletType(prj.InletCode);
    if (!t)
        Fail(prj, std::string("The inlet type is not one this program knows") + InletDialogHint);
    else if (t->ShapeCode != prj.ShapeCode)
        Fail(prj, std::string("The inlet type does not suit the culvert shape") + InletDialogHint);
}

// Each further barrel group is checked as the culvert is, its messages led by its number.
void CheckGroups(Project& prj, const UnitSystem& units)
{
    if (prj.Xing.MoreGroupCount < 0 || prj.Xing.MoreGroupCount > MaxBarrelGroups - 1) {
        Fail(prj, "Number of barrel groups must be in the range 1 to 6");
        return;
    }
    for (int g = 2; g <= GroupCount(prj); ++g) {
        Project one = GroupProject(prj, g);
        one.InputErrorCount = 0;
        CheckCulvert(one, units);
        CheckInletType(one);
        if (one.Xing.BarrelCount < 1 || one.Xing.BarrelCount > MaxBarrels)
            Fail(one, "Number of barrels must be in the range 1 to 99");
        prj.Xing.MoreGroup[g - 1].TopRadius = one.TopRadius;  // as the culvert's own check sets it
        if (one.InputErrorCount > 0) {
            prj.InputErrorCount += one.InputErrorCount;
            prj.InputErrorMessage = "Barrel group " + std::to_string(g) + ": " + one.InputErrorMessage;
        }
    }
}

// A tailwater rating table or an irregular channel section, when one is the source.
void CheckTailwaterSource(Project& prj)
{
    switch (prj.TailwaterSource) {
    case 0:
        return;
    case TailwaterFromRating: {
        const TailwaterRating& t = prj.TwRating;
        if (t.PairCount < 2 || t.PairCount > MaxRatingPairs) {
            Fail(prj, "The tailwater rating table needs 2 to 50 pairs of discharge and elevation");
            return;
        }
        if (t.Discharge[1] < 0) Fail(prj, "The discharges of the tailwater rating table must be 0.0 or larger");
        bool increase = true, rise = true;
        for (int k = 2; k <= t.PairCount; ++k) {
            increase = increase && t.Discharge[k] > t.Discharge[k - 1];
            rise = rise && t.Elevation[k] >= t.Elevation[k - 1];
        }
        if (!increase) Fail(prj, "The discharges of the tailwater rating table must increase from row to row");
        if (!rise) Fail(prj, "The elevations of the tailwater rating table must not fall as the discharge rises");
        return;
    }
    case TailwaterFromSection: {
        const IrregularChannel& c = prj.TwSection;
        if (c.PointCount < 2 || c.PointCount > MaxSectionPoints) {
            Fail(prj, "The irregular channel needs 2 to 100 station/elevation points");
            return;
        }
        bool increase = true;
        for (int k = 2; k <= c.PointCount; ++k) increase = increase && c.Station[k] >= c.Station[k - 1];
        const double first = c.Station[1], last = c.Station[c.PointCount];
        if (!increase)
            Fail(prj, "The stations of the irregular channel must not decrease from point to point");
        else if (!(last > first))
            Fail(prj, "The irregular channel must be wider than 0.0");
        else if (!(c.LeftBank >= first && c.LeftBank <= c.RightBank && c.RightBank <= last))
            Fail(prj, "The bank stations must lie within the irregular channel, the left one not beyond the right one");
        for (double n : {c.LeftN, c.MainN, c.RightN})
            if (!(n >= 0.005 && n <= 0.4)) {
                Fail(prj, "Manning coeff. of the irregular channel must be in the range 0.005 to 0.40");
                break;
            }
        if (!(c.Slope > 0 && c.Slope < 1))
            Fail(prj, "The slope of the irregular channel must be greater than 0. and less than 1");
        return;
    }
    default:
        Fail(prj, "The tailwater must come from the channel, given values, a rating table or an irregular channel");
        return;
    }
}

}  // namespace

void ValidateProject(Project& prj, const UnitSystem& units)
{
    prj.InputErrorCount = 0;
    CheckCulvert(prj, units);

    if (prj.DischargeCount < 1) Fail(prj, "At least 1 discharge value must be entered");
    const int discharges = std::min(prj.DischargeCount, MaxDischarges);
    for (int i = 1; i <= discharges; ++i)
        if (prj.Discharge[i] <= 0) Fail(prj, "Discharge values must be greater than or equal to 0.0");

    if (TailwaterKind(prj) == TailwaterFromChannel) {
        if (prj.ChannelBedElev <= 0) Fail(prj, "Bed Elevation must be greater than 0.0");
        if (prj.ChannelSlope <= 0 || prj.ChannelSlope >= 1)
            Fail(prj, "D/S Channel Slope must be greater than 0. and less than 1");
        if (prj.ChannelManningN < 0.005 || prj.ChannelManningN > 0.4)
            Fail(prj, "Manning coeff. must be in the range 0.005 to 0.40");
        switch (prj.ChannelShape) {
        case 1:
            if (prj.ChannelBedWidth <= 0) Fail(prj, "D/S Channel bedwidth must be greater than 0.");
            break;
        case 2:
            if (prj.ChannelBedWidth <= 0) Fail(prj, "D/S Channel bedwidth must be greater than 0.");
            if (prj.ChannelSideSlope < 0) Fail(prj, "D/S Channel side slope must be 0.0 or larger");
            break;
        case 3:
            if (prj.ChannelUserPairCount < 2)
                Fail(prj, "At least 2 pairs of user defined channel data are required");
            if (prj.ChannelUserDepth[1] != 0)
                Fail(prj, "The first depth in user defined channel data must be 0.0");
            if (prj.ChannelUserPairCount >= 2 &&
                !DepthsIncrease(prj.ChannelUserDepth, prj.ChannelUserPairCount))
                Fail(prj, "The depths in user defined channel data must increase from row to row");
            break;
        default:
            break;
        }
    } else if (TailwaterKind(prj) == TailwaterGiven) {
        for (int i = 1; i <= discharges; ++i)
            if (prj.TailwaterElev[i] < 0)
                Fail(prj, "Tailwater Head values should be greater than or equal to 0.0");
    }
    CheckTailwaterSource(prj);

    CheckInletType(prj);
    CheckCrossing(prj);
    CheckGroups(prj, units);
}

}  // namespace pm
