#pragma once

#include <array>
#include <string>
#include <vector>

#include "field_text.h"
#include "project.h"

namespace pm {

// The texts and selections as shown on the crossing form.
struct CrossingFields {
    std::string Textbarrels;                 // number of identical barrels
    int RoadOption = 0;                      // 0 no road, 1 constant crest, 2 crest profile
    std::string Textcrest, Textcrestlen;     // constant crest: elevation, length
    std::array<std::string, MaxCrestPoints> Textstation, Textcrestel;  // profile rows 1..15
    std::string Textwidth;                   // crest width
    bool Gravel = false;                     // surface: paved unless gravel
    std::array<bool, CriterionCount> Checkcrit{};          // criteria 1..4 at index 0..3
    std::array<std::string, CriterionCount> Textcrit;
    std::array<std::string, MaxDesignFloods> Textfloodname, Textfloodq;  // flood rows 1..12
    // Edited in dialogs of their own (group_fields.h, tailwater_fields.h), stored SI.
    std::vector<BarrelGroup> MoreGroups;     // barrel groups 2..
    int TailwaterSource = 0;                 // 0: as the boundary conditions; TailwaterFromRating, ..Section
    TailwaterRating TwRating;
    IrregularChannel TwSection;
};

// The fields of a freshly loaded form for the project, shown in units.
CrossingFields FillCrossingForm(const Project& prj, const UnitSystem& units = SiUnits);

// The OK button: reads every entry into prj.Xing, the further barrel groups and the
// tailwater source with it. An entry that is not a number stops it
// with InputErrorCount 1 and its message ("Entry for Crest Width is not a number"), and
// prj.Xing is left as it was; on success InputErrorCount is 0. Profile rows end at the
// first empty station, design floods at the first empty discharge; fields of a road
// option not chosen and of a criterion not ticked are not read. Elevations, lengths,
// velocities and discharges are read in units and stored SI. Returns the entry it stopped
// at (its text box: "Textcrest", "Textstation1", ...).
FailedEntry AcceptCrossingForm(const CrossingFields& f, Project& prj, const UnitSystem& units = SiUnits);

// The warning for a road crest, as the fields give it in units, below the inlet crown at
// `crown` (m): the road then carries flow before the barrels run full. Empty without a road,
// without a crest that reads as a number, when the crest is at or above the crown, or when no
// crown is known (crown not above 0: the culvert is not entered yet). Elevations in units.
std::string CrestBelowCrownText(const CrossingFields& f, double crown, const UnitSystem& units = SiUnits);

}  // namespace pm
