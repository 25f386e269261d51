#pragma once

#include <string>

#include "array1.h"
#include "units.h"

namespace pm {

constexpr int MaxBarrels = 99;       // identical barrels of one barrel group
constexpr int MaxBarrelGroups = 6;   // barrel groups of one crossing, the project's own culvert first
constexpr int MaxGroupTableRows = 20;  // rows of a group's user-defined section
constexpr int MaxCrestPoints = 15;   // station/elevation points of a road crest profile
constexpr int MaxDesignFloods = 12;  // named design discharges of one crossing
constexpr int MaxCurvePoints = 200;  // points of one performance curve
constexpr int CriterionCount = 4;    // design criteria, numbered as below

// Design criteria, 1-based as they are reported.
constexpr int CriterionHeadwater = 1;  // allowable headwater elevation, m
constexpr int CriterionHwRise = 2;     // maximum headwater-to-rise ratio
constexpr int CriterionVelocity = 3;   // maximum outlet velocity, m/s
constexpr int CriterionFreeboard = 4;  // minimum freeboard to the road, m

// A further group of identical barrels beside the project's own culvert: a complete
// barrel, with the same fields and units as the culvert of a project. Lengths and
// elevations in m.
struct BarrelGroup {
    int BarrelCount = 1;            // 1..99 identical barrels
    int ShapeCode = 1;              // 1 Round, 2 Ellipse, 3 Arch, 4 Box, 5 User Defined
    double CulvertRise = 0;         // m; for shape 5 the last depth of the table
    double CulvertSpan = 0;         // m
    double TopRadius = 0;           // m, ellipse only
    Array1<double, MaxGroupTableRows> UserDepth;     // m, rows 1..UserPairCount
    Array1<double, MaxGroupTableRows> UserTopWidth;  // m
    int UserPairCount = 0;
    double UsInvertElev = 0;        // m
    double DsInvertElev = 0;        // m
    double CulvertLength = 0;       // m
    double ManningN = 0;
    double EntranceLossCoeff = 0;
    double ExitLossCoeff = 0;
    std::string InletCode;          // inlet type of the catalogue; empty: the method's own rating

    bool operator==(const BarrelGroup&) const = default;
};

// The road crossing around the culvert: one or more groups of identical barrels (the
// project's own culvert is the first), the road that overtops, the criteria the design is
// checked against and the crossing's own list of design floods. Every datum is optional;
// at its defaults the project computes as a lone culvert.
struct Crossing {
    int BarrelCount = 1;            // 1..99 identical barrels of the project's culvert
    int MoreGroupCount = 0;         // further barrel groups, 0..MaxBarrelGroups - 1
    Array1<BarrelGroup, MaxBarrelGroups - 1> MoreGroup;  // groups 2.., 1..MoreGroupCount

    // Road: 0 none, 1 a constant crest of a given length, 2 a crest profile.
    int RoadKind = 0;
    double CrestElev = 0;           // m, constant crest
    double CrestLength = 0;         // m, constant crest, across the flow
    int CrestPointCount = 0;        // 2..15 points of a crest profile
    Array1<double, MaxCrestPoints> CrestStation;  // m, increasing
    Array1<double, MaxCrestPoints> CrestPointElev; // m
    double CrestWidth = 0;          // m, road width in the direction of flow
    int RoadSurface = 1;            // 1 paved, 2 gravel

    // Criteria: CriterionGiven(k) says whether criterion k is checked; CriterionValue(k)
    // is its limit in the unit above.
    Array1<int, CriterionCount> CriterionGiven;
    Array1<double, CriterionCount> CriterionValue;

    // Design floods: a name and a total discharge each, m3/s.
    int FloodCount = 0;
    Array1<std::string, MaxDesignFloods> FloodName;
    Array1<double, MaxDesignFloods> FloodDischarge;

    bool operator==(const Crossing&) const = default;
};

// Discharge range of a crossing's performance curve: Points equally spaced discharges from
// From to To (m3/s). Points 0 stands for the range the curve takes when none is chosen.
struct CurveRange {
    double From = 0, To = 0;
    int Points = 0;
    bool Chosen() const { return Points != 0; }
    bool operator==(const CurveRange&) const = default;
};

// True when the crossing changes the calculation: more than one barrel or barrel group, a
// road, a criterion given or a design flood. Values behind a choice left off (a crest with no
// road, the value of a criterion not given) do not count.
bool HasCrossingData(const Crossing& x);

// Machine-readable keys of the criteria 1..CriterionCount (their captions are those of the
// results, result_rows.h).
const char* CriterionKey(int k);
// What the limit of criterion k measures: an elevation, a ratio, a velocity, a length.
Dim CriterionDim(int k);

// Lowest elevation of the road crest, m (0 without a road).
double LowestCrest(const Crossing& x);

}  // namespace pm
