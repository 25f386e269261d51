#pragma once

#include <array>
#include <string>

#include "field_text.h"
#include "project.h"

namespace pm {

// The texts and choices of the crossing form's tailwater source: where the tailwater comes
// from, the rating table (discharge, elevation rows) with its choice above the last pair,
// and the irregular channel (station, elevation rows; bank stations, three Manning's n and
// the bed slope).
struct TailwaterFields {
    int Source = 0;  // 0: as the boundary conditions give it; TailwaterFromRating, TailwaterFromSection
    std::array<std::string, MaxRatingPairs> Textratingq, Textratingel;
    bool Extrapolate = false;  // above the last pair: extrapolate, else stop with an error
    std::array<std::string, MaxSectionPoints> Textsecstation, Textsecel;
    std::string Textleftbank, Textrightbank;
    std::string Textleftn, Textmainn, Textrightn;
    std::string Textsecslope;
};

// The fields of the project's tailwater source, shown in units; the rows in use of each
// table (a 0 in a row shows as a number, an unset bank, n or slope as an empty box).
TailwaterFields FillTailwaterForm(const Project& prj, const UnitSystem& units = SiUnits);

// Reads the source chosen, and the table and values of that source only, into prj
// (TailwaterSource, TwRating, TwSection); the other source's data stay as they were. Rows
// end at the first empty discharge or station. An entry that is not a number stops it with
// InputErrorCount 1 and its message ("Entry for Rating Discharge no. 3 is not a number"),
// prj left as it was; on success InputErrorCount is 0. Discharges, elevations and stations
// are read in units and stored SI. Returns the entry it stopped at ("Textratingq2", ...).
// Counts, order and ranges are left to the input check of a run.
FailedEntry AcceptTailwaterForm(const TailwaterFields& f, Project& prj, const UnitSystem& units = SiUnits);

}  // namespace pm
