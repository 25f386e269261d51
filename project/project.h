#pragma once

#include <string>
#include <vector>

#include "array1.h"
#include "crossing_data.h"
#include "tailwater_data.h"
#include "units.h"

namespace pm {

constexpr int MaxDischarges = 5;   // entries of Discharge and TailwaterElev
constexpr int MaxTableRows = 20;   // rows of each depth/top-width table
constexpr int QuantityCount = 8;   // rating-curve quantities

// How the hydraulics of a run are computed.
enum class CalcMethod { Specified, Refined };

// One design of a project's crossing: the data that may differ from one variant to the
// next, under the same names as in Project. Everything else (the description, the
// downstream boundary with the discharges and tailwater, the design floods, the display
// data) is the project's and shared by every variant (variants.h).
struct Variant {
    std::string Name;               // printable ASCII, unique within the project

    // The culvert
    int ShapeCode = 1;
    std::string ShapeName = "Round";
    double UsInvertElev = 0, DsInvertElev = 0, CulvertLength = 0;   // m
    double ManningN = 0, EntranceLossCoeff = 0, ExitLossCoeff = 0;
    double CulvertRise = 0, CulvertSpan = 0, TopRadius = 0;        // m
    Array1<double, MaxTableRows> UserDepth;     // m, rows 1..UserPairCount
    Array1<double, MaxTableRows> UserTopWidth;  // m
    int UserPairCount = 0;

    // How it is calculated, and the crossing around it
    CalcMethod Method = CalcMethod::Specified;
    std::string InletCode;
    Crossing Xing;                  // barrels, road and criteria; no design floods (FloodCount 0)

    bool operator==(const Variant&) const = default;
};

// Everything the user enters, the input status and the view state of the plots.
// Lengths and elevations in m, discharges in m3/s; counts and codes are small integers.
struct Project {
    // Culvert
    std::string ProjectDescription;
    double UsInvertElev = 0;        // m
    double DsInvertElev = 0;        // m
    double CulvertLength = 0;       // m
    double ManningN = 0;
    double EntranceLossCoeff = 0;
    double ExitLossCoeff = 0;
    int ShapeCode = 1;              // 1 Round, 2 Ellipse, 3 Arch, 4 Box, 5 User Defined
    std::string ShapeName = "Round";
    double CulvertRise = 0;         // m; for shape 5 the last depth of the culvert table
    double CulvertSpan = 0;         // m
    double TopRadius = 0;           // m, ellipse only
    Array1<double, MaxTableRows> UserDepth;     // m, rows 1..UserPairCount
    Array1<double, MaxTableRows> UserTopWidth;  // m
    int UserPairCount = 0;

    // Downstream boundary
    int TailwaterMethod = 1;        // 1 calculated from the channel, 2 specified
    int DischargeCount = 0;
    Array1<double, MaxDischarges> Discharge;      // m3/s, 1..DischargeCount
    Array1<double, MaxDischarges> TailwaterElev;  // m, tailwater head elevation
    int ChannelShape = 1;           // 1 rectangular, 2 trapezoidal, 3 user-defined
    double ChannelBedElev = 0;      // m
    double ChannelSlope = 0;        // m/m
    double ChannelManningN = 0;
    double ChannelBedWidth = 0;     // m
    double ChannelSideSlope = 0;    // H:V
    Array1<double, MaxTableRows> ChannelUserDepth;     // m, rows 1..ChannelUserPairCount
    Array1<double, MaxTableRows> ChannelUserTopWidth;  // m
    int ChannelUserPairCount = 0;

    // Kept in the project-data block after the plain project file (project_block.h)
    int TailwaterSource = 0;        // 0: TailwaterMethod says; TailwaterFromRating or TailwaterFromSection
    TailwaterRating TwRating;       // the rating table of TailwaterFromRating
    IrregularChannel TwSection;     // the channel section of TailwaterFromSection
    CalcMethod Method = CalcMethod::Specified;
    std::string InletCode;          // inlet type of the catalogue; empty: the method's own rating
    Crossing Xing;                  // barrels, road, criteria and design floods
    CurveRange Curve;               // range of the performance curve as last chosen
    UnitSystemId DisplayUnits = UnitSystemId::SI;  // units the forms show and take; values stay SI

    // Variants of the design (variants.h). Empty for a project of one design; else one entry
    // per variant (2..MaxVariants), in order, the first being the project's own plain data.
    // The fields of a Variant above are those of variant CurrentVariant: its entry keeps its
    // name only, the others keep their data. Readers set CurrentVariant to 1; the desktop
    // moves it, and every writer takes the variants in their order whatever it is.
    std::vector<Variant> Variants;
    int CurrentVariant = 1;

    // Input status
    int InputErrorCount = 0;        // 0 means success
    std::string InputErrorMessage;  // text of the last failure

    Project();
};

// Where the tailwater of the project comes from: TailwaterSource when the block names one,
// else TailwaterMethod (TailwaterFromChannel .. TailwaterFromSection).
int TailwaterKind(const Project& prj);

// Shape name of a shape code 1..5 ("Round" .. "User Defined"); empty for any other code.
std::string ShapeNameOf(int shapeCode);

// Sets the project to its defaults; leaves InputErrorMessage alone.
void ResetProject(Project& prj);

}  // namespace pm
