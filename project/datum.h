#pragma once

// Elevations on another datum: every elevation a project holds or its results report, moved
// by one amount. An inventory whose elevations lie on a local datum (at or below 0, which the
// input checks refuse) is calculated raised and reported back on its own datum.

#include "project.h"
#include "results.h"

namespace pm {

// Adds dz (m) to every elevation of prj (inverts, tailwater entries, channel bed, road crest
// and its profile, the allowable headwater) and of res (headwater of each discharge, the
// tailwater and headwater of each crossing point and design flood). Depths, lengths and
// differences of elevation stay.
void ShiftElevations(Project& prj, RunResults& res, double dz);

// Adds dz (m) to the elevations of one crossing point (its tailwater and headwater).
void ShiftElevations(CrossingPoint& p, double dz);

// The lowest elevation prj holds (inverts, tailwater entries 1..DischargeCount when given,
// the channel bed when the tailwater comes from it, the road crest, the allowable headwater).
double LowestElevation(const Project& prj);

}  // namespace pm
