#pragma once

#include "array1.h"

namespace pm {

// Where the tailwater of a run comes from: the two sources of the plain project file
// (TailwaterMethod 1 and 2) and two more kept in the project-data block.
constexpr int TailwaterFromChannel = 1;    // normal flow in the prismatic downstream channel
constexpr int TailwaterGiven = 2;          // typed in for each discharge
constexpr int TailwaterFromRating = 3;     // a discharge-elevation rating table
constexpr int TailwaterFromSection = 4;    // normal flow in an irregular channel section

constexpr int MaxRatingPairs = 50;         // pairs of a tailwater rating table
constexpr int MaxSectionPoints = 100;      // station-elevation points of an irregular channel

// Tailwater elevations (m) against discharges (m3/s), rising; linear between pairs. Above
// the largest discharge the table either fails ("discharge above the tailwater rating
// table") or is extrapolated from its last two pairs.
struct TailwaterRating {
    int PairCount = 0;              // 2..MaxRatingPairs
    Array1<double, MaxRatingPairs> Discharge;  // m3/s, increasing
    Array1<double, MaxRatingPairs> Elevation;  // m, tailwater head elevation
    bool Extrapolate = false;       // above the table: extrapolate (true) or fail (false)

    bool operator==(const TailwaterRating&) const = default;
};

// A surveyed downstream channel: station-elevation points across it, looking downstream,
// the bank stations that part the left overbank, the main channel and the right overbank,
// a Manning's n for each and the bed slope. Beyond the first and last points the section
// has vertical walls.
struct IrregularChannel {
    int PointCount = 0;             // 2..MaxSectionPoints
    Array1<double, MaxSectionPoints> Station;    // m, not decreasing
    Array1<double, MaxSectionPoints> Elevation;  // m
    double LeftBank = 0;            // m, station of the left bank
    double RightBank = 0;           // m, station of the right bank
    double LeftN = 0, MainN = 0, RightN = 0;     // Manning's n of the three subsections
    double Slope = 0;               // m/m, bed slope

    bool operator==(const IrregularChannel&) const = default;
};

}  // namespace pm
