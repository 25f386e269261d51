#pragma once

#include <string>
#include <vector>

#include "array1.h"
#include "project.h"

namespace pm {

constexpr int MaxStations = 21;  // the station rule yields 11..21 stations

// One criterion at one discharge: whether it is checked, whether it holds, and by how
// much (the limit less the value for a maximum, the value less the limit for a minimum;
// negative when it fails).
struct CriterionCheck {
    bool Given = false;
    bool Pass = true;
    double Margin = 0;
};

// What a tailwater took beyond its data: bits of the notes under the results.
enum TailwaterNote : int {
    TailwaterHeldAbove = 1,     // above the largest discharge entered, its tailwater held
    TailwaterHeldBelow = 2,     // below the smallest discharge entered or of the rating, its tailwater held
    TailwaterExtrapolated = 4,  // above the rating table, extrapolated from its last two pairs
};

// One barrel group at one crossing point, at the crossing's headwater.
struct GroupFlow {
    double Flow = 0;                // m3/s, all barrels of the group
    double FlowPerBarrel = 0;       // m3/s
    double OutletVelocity = 0;      // m/s, one barrel
    double HwRiseRatio = 0;         // headwater depth above the group's upstream invert over its rise
    std::string FlowDescription;    // one barrel; "No Flow" when the headwater gives the group none
};

// Inlet or outlet control, as a flow description names it.
bool InletControlled(const std::string& flowDescription);
// "inlet", "outlet", or "none" for a group that carries no flow: the control as the
// machine-readable outputs name it.
const char* ControlWord(const std::string& flowDescription);

// The crossing at one total discharge: the split between the barrels and the road at
// one headwater. A point that could not be computed has Ok false and Message set. With one
// barrel group the per-barrel quantities are those of its barrels; with several, the flow
// per barrel and the flow type are those of the first group (the project's culvert), the
// outlet velocity and HW/rise the largest of any group (the criteria check those).
struct CrossingPoint {
    bool Ok = false;
    std::string Message;
    double Discharge = 0;           // m3/s, total
    double Tailwater = 0;           // m, tailwater head elevation
    double HeadwaterElev = 0;       // m, the common headwater
    double BarrelFlow = 0;          // m3/s, all barrels
    double FlowPerBarrel = 0;       // m3/s
    double RoadFlow = 0;            // m3/s over the road
    double OvertopDepth = 0;        // m above the lowest crest point, 0 below it
    double RoadFreeboard = 0;       // m, lowest crest less headwater (negative when overtopped)
    double OutletVelocity = 0;      // m/s, one barrel
    double HwRiseRatio = 0;         // headwater depth over the rise
    std::string FlowDescription;    // one barrel
    int Warnings = 0;               // HeadwaterWarning bits of one barrel (below)
    Array1<CriterionCheck, CriterionCount> Check;
    int GroupCount = 0;             // barrel groups computed (0 when the point failed)
    Array1<GroupFlow, MaxBarrelGroups> Group;  // 1..GroupCount
    int FastestGroup = 0;           // the group of the largest outlet velocity
    int HighestGroup = 0;           // the group of the largest HW/rise
    int TailwaterNotes = 0;         // TailwaterNote bits of the tailwater of the point
};

// Outcome of a capacity search: 0 not asked (no road / criterion not given), 1 found,
// 2 not reached within the search range, 3 already reached at the smallest discharge.
struct CapacityAnswer {
    int Status = 0;
    double Discharge = 0;           // m3/s, when found
};

struct CrossingCapacity {
    CapacityAnswer Overtopping;     // the road just overtops
    Array1<CapacityAnswer, CriterionCount> Criterion;  // each criterion first exceeded
};

// Crossing results of a run; Present only when the project holds crossing data.
struct CrossingResults {
    bool Present = false;
    Array1<CrossingPoint, MaxDischarges> Point;    // 1..DischargeCount
    Array1<CrossingPoint, MaxDesignFloods> Flood;  // 1..FloodCount
    CrossingCapacity Capacity;
    int TailwaterNotes = 0;         // TailwaterNote bits of the design floods' tailwater
};

// Where the specified method gives a headwater materially below what the refined method
// needs (by a closed-form check of the cause): bits of ResWarnings.
enum HeadwaterWarning : int {
    WarnFullInletWithoutPressure = 1,  // steep barrel filled to the inlet by a submerged outlet
    WarnOutletDepthDropped = 2,        // outlet depth taken as 0 under a tailwater above the crown
    WarnInletControlSkipped = 4,       // tailwater above the inlet crown: inlet control not checked
    WarnInletControlMild = 8,          // mild barrel: inlet control not checked
    WarnFullOutletBelowCrown = 16,     // full barrel whose outlet head is a tailwater below the crown
    WarnUserRoofLeftOut = 32,          // full reach of a closed user-defined section: roof friction left out
    WarnBelowFreeInlet = 64,           // headwater below that of the free inlet (critical depth inside it)
};

// The warning bits in the order the outputs list them.
inline constexpr int HeadwaterWarningBits[] = {WarnFullInletWithoutPressure, WarnOutletDepthDropped,
                                               WarnInletControlSkipped,      WarnInletControlMild,
                                               WarnFullOutletBelowCrown,     WarnUserRoofLeftOut,
                                               WarnBelowFreeInlet};

// The texts of the warnings set in flags, in the order of the bits.
std::vector<std::string> HeadwaterWarningTexts(int flags);

// Results of the last calculation, one row per discharge (1..DischargeCount).
// Stations run from 1 at the outlet to StationCount at the inlet.
struct RunResults {
    Array1<std::string, MaxDischarges> ResFlowDescription;
    Array1<double, MaxDischarges> ResHeadwaterElev;   // m
    Array1<double, MaxDischarges> ResFreeboard;       // m
    Array1<double, MaxDischarges> ResHeadLoss;        // m
    Array1<double, MaxDischarges> ResNormalDepth;     // m
    Array1<double, MaxDischarges> ResCriticalDepth;   // m
    Array1<double, MaxDischarges> ResStationCount;    // held as a real number
    Array2<double, MaxDischarges, MaxStations> ResStationX;         // m from the outlet
    Array2<double, MaxDischarges, MaxStations> ResStationDepth;     // m
    Array2<double, MaxDischarges, MaxStations> ResStationVelocity;  // m/s
    Array1<int, MaxDischarges> ResWarnings;           // HeadwaterWarning bits, 0 for none

    // Stations and slope as the discharge computed last left them.
    int StationCount = 0;
    Array1<double, MaxStations> StationX;   // m from the outlet
    double CulvertSlope = 0;                // m/m

    // The crossing around the culvert; the rows above are then those of one barrel of the
    // first group, GroupRows[g - 2] those of one barrel of group g (2..).
    CrossingResults Xing;
    std::vector<RunResults> GroupRows;

    // TailwaterNote bits of the tailwater of the discharges (those of the design floods are
    // in Xing).
    int TailwaterNotes = 0;
};

constexpr int MaxSectionRows = 30;

// Cross-section property table: rows 1..XsTableCount of depth and properties.
struct SectionTable {
    Array1<double, MaxSectionRows> XsTableDepth;      // m
    Array1<double, MaxSectionRows> XsTableArea;       // m2
    Array1<double, MaxSectionRows> XsTablePerimeter;  // m
    Array1<double, MaxSectionRows> XsTableTopWidth;   // m
    int XsTableCount = 0;
    std::string Title;   // as the property window and the command line show it
};

}  // namespace pm
