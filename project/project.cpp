#include "project.h"

namespace pm {

Project::Project() { ResetProject(*this); }

int TailwaterKind(const Project& prj)
{
    return prj.TailwaterSource == TailwaterFromRating || prj.TailwaterSource == TailwaterFromSection
               ? prj.TailwaterSource
               : prj.TailwaterMethod;
}

std::string ShapeNameOf(int shapeCode)
{
    switch (shapeCode) {
    case 1: return "Round";
    case 2: return "Ellipse";
    case 3: return "Arch";
    case 4: return "Box";
    case 5: return "User Defined";
    default: return {};
    }
}

void ResetProject(Project& prj)
{
    prj.ProjectDescription.clear();

    prj.UsInvertElev = 0;
    prj.DsInvertElev = 0;
    prj.CulvertLength = 0;
    prj.ManningN = 0;
    prj.EntranceLossCoeff = 0;
    prj.ExitLossCoeff = 0;
    prj.CulvertRise = 0;
    prj.CulvertSpan = 0;
    prj.TopRadius = 0;

    prj.ShapeCode = 1;
    prj.ShapeName = "Round";

    prj.UserDepth.fill(0);
    prj.UserTopWidth.fill(0);
    prj.UserPairCount = 0;

    prj.Discharge.fill(0);
    prj.TailwaterElev.fill(0);
    prj.DischargeCount = 0;

    prj.TailwaterMethod = 1;
    prj.ChannelShape = 1;

    prj.ChannelBedWidth = 0;
    prj.ChannelSideSlope = 0;
    prj.ChannelSlope = 0;
    prj.ChannelManningN = 0;
    prj.ChannelBedElev = 0;

    prj.ChannelUserDepth.fill(0);
    prj.ChannelUserTopWidth.fill(0);
    prj.ChannelUserPairCount = 0;

    prj.TailwaterSource = 0;
    prj.TwRating = TailwaterRating{};
    prj.TwSection = IrregularChannel{};
    prj.Method = CalcMethod::Specified;
    prj.InletCode.clear();
    prj.InputErrorCount = 0;
    prj.Xing = Crossing{};
    prj.Curve = CurveRange{};
    prj.DisplayUnits = UnitSystemId::SI;
    prj.Variants.clear();
    prj.CurrentVariant = 1;
}

}  // namespace pm
